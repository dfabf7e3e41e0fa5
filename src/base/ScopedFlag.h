// Sets a guard or re-entry flag for the length of a block and gives it back its earlier value when
// the block ends, whichever way it ends (an early return included).
//     if (InClockTick) return;
//     const ScopedFlag tick(InClockTick);
#pragma once

class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~ScopedFlag() { flag_ = before_; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& flag_;
    bool before_;
};
