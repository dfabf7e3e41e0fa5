// The main function of every GoogleTest suite: runs the tests in a home of their own and, when all
// that ran passed but some were skipped (no tmpfs mount allowed, no sound engine, ...), names them
// and ends with SkippedExitCode, which ctest shows as "Skipped" instead of "Passed".
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr int SkippedExitCode = 77; // also in cmake/VelloriaTesting.cmake

} // namespace

// The suite's own XDG folders (settings, data, cache), so that no test reads or writes the files of
// the user who runs it, and suites running at once never share them. Removed at the end.
struct PrivateHome {
    std::filesystem::path root;
    PrivateHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velloria-test-home-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        root = pattern;
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            const std::filesystem::path folder = root / name;
            std::filesystem::create_directories(folder);
            setenv(name, folder.c_str(), 1);
        }
    }
    ~PrivateHome() {
        std::error_code ignored;
        if (!root.empty()) std::filesystem::remove_all(root, ignored);
    }
};

int main(int argc, char** argv) {
    const PrivateHome home;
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
