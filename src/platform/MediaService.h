// The desktop's media-player interface (MPRIS on Linux): desktop media keys and tools such as
// playerctl drive the player through it.
#pragma once

class MediaControl;

class MediaService {
public:
    virtual ~MediaService() = default;
    // Publishes the player; false when it cannot be registered.
    virtual bool Open(MediaControl& control) = 0;
    virtual void Close() = 0;
    // Compares what is published with the player's state and announces what changed.
    virtual void Refresh() = 0;
};
