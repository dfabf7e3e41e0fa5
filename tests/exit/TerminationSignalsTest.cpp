// SIGTERM, SIGINT and SIGHUP become events on the event loop; nothing runs inside the handler.
#include "platform/linux/TerminationSignals.h"

#include "support/TestApplication.h"
#include "support/ToolRun.h"

#include <QCoreApplication>
#include <csignal>
#include <gtest/gtest.h>
#include <vector>

namespace {

QCoreApplication& App() {
    return TestApplication<QCoreApplication>("exit_tests");
}

TEST(TerminationSignals, ArriveOnTheEventLoop) {
    App();
    std::vector<int> seen;
    {
        TerminationSignals signalsCaught;
        signalsCaught.SetHandler([&](int s) { seen.push_back(s); });
        ASSERT_EQ(raise(SIGTERM), 0);
        EXPECT_TRUE(seen.empty()); // only noted by the handler
        ASSERT_TRUE(SpinUntil([&] { return !seen.empty(); }, 5000));
        EXPECT_EQ(seen, std::vector<int>{SIGTERM});

        seen.clear();
        raise(SIGHUP);
        raise(SIGINT); // several in a row: one report, the last one
        ASSERT_TRUE(SpinUntil([&] { return !seen.empty(); }, 5000));
        // A later signal's report comes after any the two could still have made.
        raise(SIGTERM);
        ASSERT_TRUE(SpinUntil([&] { return seen.back() == SIGTERM; }, 5000));
        EXPECT_EQ(seen, (std::vector<int>{SIGINT, SIGTERM}));
    }
    struct sigaction now {};
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL); // given back when the catcher ends
}

} // namespace
