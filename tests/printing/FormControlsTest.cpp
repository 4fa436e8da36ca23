/*
 * Checks how a memo breaks its text into shown lines and how writing those lines back turns wraps
 * into typed breaks.
 */
#include <gtest/gtest.h>

#include "printing/FormControls.h"

using namespace printing;

TEST(Memo, ShowsTypedLinesBrokenAtItsWidth) {
    TMemo memo("Memo1", 10);
    memo.Text = "CARNE BOVINA RESFRIADA\r\nLOTE 12\r\n\r\nUMAPALAVRAMUITOLONGA";
    EXPECT_EQ(memo.Lines(),
              (std::vector<std::string>{"CARNE ", "BOVINA ", "RESFRIADA", "LOTE 12", "", "UMAPALAVRA", "MUITOLONGA"}));
    // Only typed breaks count now, the empty line included; the long word stays whole.
    memo.WordWrap = false;
    EXPECT_EQ(memo.Lines().size(), 4u);
}

TEST(Memo, LinesWrittenBackBecomeTypedLines) {
    TMemo memo("Memo1", 8);
    memo.Text = "UM DOIS TRES QUATRO";
    auto lines = memo.Lines();
    ASSERT_EQ(lines, (std::vector<std::string>{"UM DOIS ", "TRES ", "QUATRO"}));
    lines.resize(2);
    memo.SetLines(lines);
    // Each line written back ends in a break, the last one too.
    EXPECT_EQ(memo.Text, "UM DOIS \r\nTRES \r\n");
    EXPECT_EQ(memo.Lines(), (std::vector<std::string>{"UM DOIS ", "TRES "}));
    memo.Text.clear();
    EXPECT_TRUE(memo.Lines().empty());
}
