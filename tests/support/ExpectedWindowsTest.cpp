// The guard of the modal windows a test waits for: one nobody waits for
// fails the test and is closed at once; one awaited is left to the test.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include "support/ExpectedWindows.h"

namespace {

using testsupport::ExpectedWindows;

constexpr int kNeverAnswered = 99;

// Shows the dialog modally; a dialog still open after a long while is
// ended with kNeverAnswered, so that a guard that does nothing fails
// instead of hanging the run.
int ShowModal(QDialog& dialog) {
    QTimer::singleShot(60000, &dialog, [&dialog] { dialog.done(kNeverAnswered); });
    return dialog.exec();
}

TEST(ExpectedWindowsGuard, AWindowNobodyWaitsForFailsTheTestAndIsClosed) {
    testing::TestPartResultArray results;
    int result = 0;
    ExpectedWindows guard;
    QDialog dialog;
    dialog.setObjectName("Surpresa");
    dialog.setWindowTitle("Não esperada");
    {
        const testing::ScopedFakeTestPartResultReporter intercept(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        result = ShowModal(dialog);
    }
    EXPECT_EQ(result, QDialog::Rejected);
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results.GetTestPartResult(0).type(), testing::TestPartResult::kNonFatalFailure);
    EXPECT_NE(std::string(results.GetTestPartResult(0).message()).find("Surpresa \"Não esperada\""), std::string::npos)
        << results.GetTestPartResult(0).message();
    EXPECT_EQ(guard.Unexpected(), std::vector<std::string>{"Surpresa \"Não esperada\""});
}

TEST(ExpectedWindowsGuard, AnAwaitedWindowIsLeftToTheTestWhileItShows) {
    testing::TestPartResultArray results;
    ExpectedWindows guard;
    QDialog dialog;
    const int ticket = ExpectedWindows::Await([&dialog](QWidget* w) { return w == &dialog; });
    ASSERT_NE(ticket, 0);
    // The test takes it, and answers it after the guard has looked at it a
    // number of times.
    QTimer::singleShot(10, &dialog, [&] {
        ExpectedWindows::Taken(ticket, &dialog);
        QTimer::singleShot(200, &dialog, [&dialog] { dialog.done(QDialog::Accepted); });
    });
    int result = 0;
    {
        const testing::ScopedFakeTestPartResultReporter intercept(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        result = ShowModal(dialog);
    }
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(results.size(), 0);
    EXPECT_TRUE(guard.Unexpected().empty());

    // Taken once and closed: shown again without a new ticket, it is unexpected.
    {
        const testing::ScopedFakeTestPartResultReporter intercept(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        result = ShowModal(dialog);
    }
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(results.size(), 1);
}

TEST(ExpectedWindowsGuard, ADroppedTicketNoLongerCovers) {
    testing::TestPartResultArray results;
    ExpectedWindows guard;
    QDialog dialog;
    ExpectedWindows::Dropped(ExpectedWindows::Await([](QWidget*) { return true; }));
    int result = 0;
    {
        const testing::ScopedFakeTestPartResultReporter intercept(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        result = ShowModal(dialog);
    }
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(results.size(), 1);
}

TEST(ExpectedWindowsGuard, WithoutAGuardNothingIsAwaited) {
    EXPECT_EQ(ExpectedWindows::Await([](QWidget*) { return true; }), 0);
}

}  // namespace
