// MsgWindowProc: what each message number does once the port delivers it.
#include "core/CommandTable.h"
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

// The port hands the dispatcher only the listed numbers: every other number, posted as a user
// message, changes nothing of what the listed ones would change.
TEST_F(MessageProc, NumbersOutsideTheTableChangeNothing) {
    AddEntry(HeaderEntry, QStringLiteral("/m"), QStringLiteral("» /m"));
    AddEntry(StreamSong, QStringLiteral("/m/a.mp3"), QStringLiteral("    a.mp3"));
    AddEntry(StreamSong, QStringLiteral("/m/b.mp3"), QStringLiteral("    b.mp3"));
    p().playlist.CurrentEntry = 1;
    const Settings& s = p().settings;
    auto state = [&] {
        return QStringList{QString::number(s.Volume),
                           QString::number(s.RepeatMode),
                           QString::number(s.Fading),
                           QString::number(s.ShowSpectrum),
                           QString::number(s.GetFileInfos),
                           QString::number(s.EndSongMode),
                           QString::number(s.RemoveMissingSongs),
                           QString::number(s.RemovePlayedSongs),
                           QString::number(p().timer.TimerMode),
                           QString::number(p().timer.TimerShutdown),
                           QString::number(p().play.Playing),
                           QString::number(p().playlist.CurrentEntry),
                           QString::number(p().playlist.EntryCount()),
                           QString::number(p().playlist.SelectedRows().size()),
                           QString::number(static_cast<int>(view.Shown)),
                           QString::number(view.CountdownOpen),
                           QString::number(sound.Calls.size())}
            .join(u',');
    };
    const QString before = state();
    int unlisted = 0;
    for (int n = -5; n <= 1100; ++n) {
        if (FindCommand(n) && FindCommand(n)->remote) continue;
        ++unlisted;
        messages.Deliver(1024, n);
        messages.Deliver(273, n);
        ASSERT_EQ(state(), before) << "number " << n;
    }
    EXPECT_GT(unlisted, 900);
    messages.Deliver(1024, 230); // volume 0 %: a listed number does act
    EXPECT_NE(state(), before);
}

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
