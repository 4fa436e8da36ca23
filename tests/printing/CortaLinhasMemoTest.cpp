// A guide keeps the first lines of its memo as the memo shows them: the text
// of the lines kept stays as it was typed, the rest goes.
#include <gtest/gtest.h>

#include "printing/fixed/ImpressaoFixa.h"

namespace {

struct Case {
    const char* text;
    int width;
    std::size_t keep;
    const char* expected;
};

const Case kCases[] = {
    // a wrapped line keeps its first pieces, the blank at a break included
    {"AAA BBB CCC", 4, 2, "AAA BBB "},
    // typed lines keep their breaks between them, not after the last
    {"L1\r\nL2\r\nL3", 10, 2, "L1\r\nL2"},
    // an empty typed line counts as a line
    {"A\r\n\r\nB", 10, 2, "A\r\n"},
    // a typed line wrapped over the limit keeps what fits
    {"L1\r\nAAAA BBBB CCCC", 5, 3, "L1\r\nAAAA BBBB "},
    // as many lines as the limit or fewer: the text as it is
    {"L1\r\nL2\r\n", 10, 2, "L1\r\nL2\r\n"},
    {"", 10, 2, ""},
};

}  // namespace

TEST(CortaLinhasMemo, KeepsTheShownLinesAndDropsTheRest) {
    for (const auto& c : kCases) {
        printing::TMemo memo("Memo1", c.width);
        memo.Text = c.text;
        printing::fixed::CortaLinhasMemo(memo, c.keep);
        EXPECT_EQ(memo.Text, c.expected) << c.text;
        EXPECT_LE(memo.Lines().size(), c.keep) << c.text;
    }
}
