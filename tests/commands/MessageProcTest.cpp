// MsgWindowProc: what each message number does once the port delivers it.
#include "support/FakeServices.h"
#include "support/PlayerFixture.h"

namespace {

class MessageProc : public PlayerFixture {
protected:
    MessageProc() : messages(log) {
        p().system.messages = &messages;
        EXPECT_TRUE(p().remoteControl.Start());
    }
    ServiceLog log;
    FakeMessageService messages;
};

TEST_F(MessageProc, AColourChangeTakesTheNewHighlightColour) {
    view.Highlight = 0xFF102030u;
    messages.Deliver(21, 0);
    EXPECT_EQ(p().remoteControl.HighlightColor, 0xFF102030u);
}

TEST_F(MessageProc, CommandsHotKeysAndOtherMessages) {
    p().settings.RepeatMode = 1;
    messages.Deliver(1024, 401);
    EXPECT_EQ(p().settings.RepeatMode, 0);
    messages.Deliver(273, 402);
    EXPECT_EQ(p().settings.RepeatMode, 1);
    messages.Deliver(786, 0xBF00 + 68); // Ctrl+Alt+D
    EXPECT_EQ(p().settings.RepeatMode, 2);
    messages.Deliver(786, 401);  // not a key id
    messages.Deliver(1024, 511); // in the guards' range, not a command
    messages.Deliver(512, 401);  // another message
    EXPECT_EQ(p().settings.RepeatMode, 2);
    EXPECT_EQ(p().timer.TimerMode, TimerOff);
    EXPECT_FALSE(p().remoteControl.InHook);
}

TEST_F(MessageProc, ANestedMessageRunsAtOnceAndTheFlagHoldsUntilTheOuterOneEnds) {
    // Command 601 minimizes the window; while the window does so, events run and another message
    // arrives.
    bool nestedActed = false, stillRunning = false, delivered = false;
    view.OnShow = [&](WindowShow) {
        if (delivered) return;
        delivered = true;
        messages.Deliver(1024, 401);
        nestedActed = p().settings.RepeatMode == 0;
        stillRunning = p().remoteControl.InHook;
    };
    p().settings.RepeatMode = 1;
    messages.Deliver(1024, 601);
    EXPECT_TRUE(nestedActed);
    EXPECT_TRUE(stillRunning); // the outer message is still being handled
    EXPECT_FALSE(p().remoteControl.InHook);
}

} // namespace
