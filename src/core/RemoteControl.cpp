#include "core/RemoteControl.h"

#include "core/Player.h"

bool RemoteControl::Start() {
    return false;
}

void RemoteControl::Stop() {}
