// The main function of every GoogleTest suite: runs the tests and, when all that ran passed but
// some were skipped (no tmpfs mount allowed, no sound engine, ...), names them and ends with
// SkippedExitCode, which ctest shows as "Skipped" instead of "Passed".
#include <cstdio>
#include <gtest/gtest.h>

namespace {

constexpr int SkippedExitCode = 77; // also in cmake/VelloriaTesting.cmake

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (result != 0) return result;
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    if (unit.skipped_test_count() == 0) return 0;
    std::fprintf(stderr, "Skipped, so not shown to work here:\n");
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& test = *suite.GetTestInfo(t);
            if (test.result()->Skipped()) std::fprintf(stderr, "  %s.%s\n", suite.name(), test.name());
        }
    }
    return SkippedExitCode;
}
