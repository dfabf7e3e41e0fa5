// The system services the player uses, each behind its interface. By default every one is inert
// (nothing registered, nothing reported, nothing switched off); the application hands in the Linux
// implementations, tests hand in fakes or the real ones on a private bus or display.
#pragma once

#include "platform/GlobalKeyGrabber.h"
#include "platform/MediaService.h"
#include "platform/MessageService.h"
#include "platform/SessionControl.h"

struct SystemServices {
    SystemServices();

    MessageService* messages;
    MediaService* media;
    GlobalKeyGrabber* keys;
    SessionControl* session;
};
