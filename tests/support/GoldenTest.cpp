// The golden-file helper: what a test reports, and what is left on disk,
// with and without the update switch.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "support/Golden.h"
#include "support/ParamNames.h"

namespace {

namespace fs = std::filesystem;

// A missing file reads as empty, so the test checks existence separately.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sets or clears VORLA_UPDATE_GOLDEN for one case and puts back what the
// run had (a run that rewrites goldens also runs this test).
class UpdateSwitch {
public:
    explicit UpdateSwitch(bool on) {
        // The value is copied because the setenv or unsetenv that follows may invalidate the
        // pointer from getenv.
        if (const char* v = std::getenv(kName)) before_ = v;
        if (on) setenv(kName, "1", 1);
        else unsetenv(kName);
    }
    ~UpdateSwitch() {
        if (before_) setenv(kName, before_->c_str(), 1);
        else unsetenv(kName);
    }
    UpdateSwitch(const UpdateSwitch&) = delete;
    UpdateSwitch& operator=(const UpdateSwitch&) = delete;

private:
    static constexpr const char* kName = "VORLA_UPDATE_GOLDEN";
    // Empty when the variable was not set at all, which the destructor restores by unsetting it; a
    // variable set to "" is put back as "".
    std::optional<std::string> before_;
};

// One row of the table: the switch and the files before the comparison, then the result reported
// and the files left after it.
struct Case {
    const char* name;
    bool update;                             // the switch is set
    const char* golden;                      // the file before the comparison (nullptr: none)
    bool staleActual;                        // a NAME.actual of an earlier run is there
    const char* text;                        // what the code made
    testing::TestPartResult::Type reported;  // the one result the comparison reports (kSuccess: none)
    const char* goldenAfter;                 // nullptr: none
    const char* actualAfter;                 // nullptr: none
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name instead of its raw
// bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

using R = testing::TestPartResult;

// In OtherTextFailsAndLeavesIt, "a\nc\n" meets a golden "a\nb\n": one non-fatal failure, the
// golden untouched, the new text in page.actual. The update rows expect a skip even when the text
// is the same, and no page.actual afterwards.
const Case kCases[] = {
    {"SameTextPasses", false, "a\nb\n", false, "a\nb\n", R::kSuccess, "a\nb\n", nullptr},
    {"SameTextRemovesAStaleActual", false, "a\n", true, "a\n", R::kSuccess, "a\n", nullptr},
    {"OtherTextFailsAndLeavesIt", false, "a\nb\n", false, "a\nc\n", R::kNonFatalFailure, "a\nb\n", "a\nc\n"},
    {"OtherLineEndsFail", false, "a\n", false, "a\r\n", R::kNonFatalFailure, "a\n", "a\r\n"},
    {"MissingFileFailsAndLeavesTheText", false, nullptr, false, "a\n", R::kNonFatalFailure, nullptr, "a\n"},
    {"UpdateWritesTheFileAndSkips", true, "old\n", true, "new\n", R::kSkip, "new\n", nullptr},
    {"UpdateOfTheSameTextStillSkips", true, "a\n", false, "a\n", R::kSkip, "a\n", nullptr},
    {"UpdateMakesAMissingFile", true, nullptr, false, "new\n", R::kSkip, "new\n", nullptr},
};

class GoldenFile : public testing::TestWithParam<Case> {};

// Sets up the files of the case, runs the comparison with its results captured, then checks the
// captured result and what is on disk.
TEST_P(GoldenFile, ReportsAndLeaves) {
    const Case& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path golden = fs::path(dir.path().toStdString()) / "page.txt";
    const fs::path actual = fs::path(dir.path().toStdString()) / "page.actual";
    // Ties the path built by hand here to the helper's own naming, so the later checks look at the
    // file it really writes.
    ASSERT_EQ(testsupport::ActualPath(golden.string()), actual.string());
    // The unnamed stream is destroyed at the end of the statement, so the content is on disk
    // before the comparison reads it.
    if (c.golden) std::ofstream(golden, std::ios::binary) << c.golden;
    if (c.staleActual) std::ofstream(actual, std::ios::binary) << "stale";

    testing::TestPartResultArray results;
    {
        const UpdateSwitch update(c.update);
        // Catches the failure or skip the helper reports, so that it does not count for this test.
        // The block ends before the expectations below, whose own failures must reach the real
        // reporter.
        const testing::ScopedFakeTestPartResultReporter intercept(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        testsupport::ExpectGoldenFile(golden.string(), c.text);
    }

    // A passing comparison records no result at all, so kSuccess in the table is checked as an
    // empty array.
    if (c.reported == R::kSuccess) {
        EXPECT_EQ(results.size(), 0);
    } else {
        ASSERT_EQ(results.size(), 1);
        EXPECT_EQ(results.GetTestPartResult(0).type(), c.reported) << results.GetTestPartResult(0).message();
    }
    // The message has to name both files, since the reader is meant to diff them.
    if (c.reported == R::kNonFatalFailure) {
        const std::string message = results.GetTestPartResult(0).message();
        EXPECT_NE(message.find(golden.string()), std::string::npos) << message;
        EXPECT_NE(message.find(actual.string()), std::string::npos) << message;
    }
    // Existence is compared first, so that a missing file is not mistaken for an empty one.
    EXPECT_EQ(fs::exists(golden), c.goldenAfter != nullptr);
    if (c.goldenAfter) {
        EXPECT_EQ(Read(golden), c.goldenAfter);
    }
    EXPECT_EQ(fs::exists(actual), c.actualAfter != nullptr);
    if (c.actualAfter) {
        EXPECT_EQ(Read(actual), c.actualAfter);
    }
    // The part file must be gone whether the golden was written or only compared.
    EXPECT_FALSE(fs::exists(golden.string() + ".part"));
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenFile, testing::ValuesIn(kCases), testsupport::PrintedName());

// The first differing line is named, so a long page dump need not be
// compared by eye.
TEST(GoldenFileMessage, NamesTheFirstDifferingLine) {
    QTemporaryDir dir;
    const std::string golden = dir.filePath("dump.txt").toStdString();
    std::ofstream(golden, std::ios::binary) << "one\ntwo\nthree\n";
    testing::TestPartResultArray results;
    {
        // Off even when the whole run rewrites goldens; otherwise the helper would overwrite
        // dump.txt and report a skip instead of the difference.
        const UpdateSwitch update(false);
        const testing::ScopedFakeTestPartResultReporter intercept(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        testsupport::ExpectGoldenFile(golden, "one\ntwo\nTHREE\n");
    }
    ASSERT_EQ(results.size(), 1);
    const std::string message = results.GetTestPartResult(0).message();
    EXPECT_NE(message.find("line 3\n  golden: three\n  actual: THREE"), std::string::npos) << message;
}

}  // namespace
