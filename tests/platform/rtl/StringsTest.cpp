/*
 * Checks trimming, case mapping, replacing and character positions on UTF-8 text. Accented samples
 * run through the tests because their letters take two bytes, so code that counted or mapped
 * single bytes would give other results.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Format.h"

using namespace rtl;

namespace {

TEST(Strings, TrimRemovesControlCharactersAndBlanks) {
    EXPECT_EQ(Trim("\t  abc d \r\n"), "abc d");
    // The literal is split because \x01a would be read as one hex escape.
    EXPECT_EQ(Trim(std::string("\x01"
                               "a\x1f",
                               3)),
              "a");
    EXPECT_EQ(Trim(" \t\n"), "");
    EXPECT_EQ(TrimLeft("  a  "), "a  ");
    EXPECT_EQ(TrimRight("  a  "), "  a");
    EXPECT_EQ(Trim(" ação "), "ação");
}

TEST(Strings, CaseMapsOneCharacterToOne) {
    const struct {
        const char* lower;
        const char* upper;
    } pairs[] = {
        {"ação", "AÇÃO"},
        {"éíóú àâêô ü ñ", "ÉÍÓÚ ÀÂÊÔ Ü Ñ"},
        {"abc-123", "ABC-123"},
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(UpperCase(p.lower), p.upper);
        EXPECT_EQ(LowerCase(p.upper), p.lower);
    }
    // No character turns into two.
    EXPECT_EQ(UpperCase("straße"), "STRAßE");
    EXPECT_EQ(Utf8Length(UpperCase("straße")), 6u);
    // Bytes that are not UTF-8 pass through untouched.
    EXPECT_EQ(UpperCase("a\xff"
                        "b"),
              "A\xff"
              "B");
    EXPECT_TRUE(SameText("Ação", "AÇÃO"));
    // Case is ignored but accents aren't.
    EXPECT_FALSE(SameText("Ação", "ACAO"));
}

TEST(Strings, StringReplaceHonoursTheFlags) {
    const std::string s = "Ação ação AÇÃO";
    EXPECT_EQ(StringReplace(s, "ação", "x", rfReplaceAll | rfIgnoreCase), "x x x");
    EXPECT_EQ(StringReplace(s, "ação", "x", rfReplaceAll), "Ação x AÇÃO");
    EXPECT_EQ(StringReplace(s, "AÇÃO", "x", rfIgnoreCase), "x ação AÇÃO");
    // Inserted text isn't searched again; otherwise this replacement would never end.
    EXPECT_EQ(StringReplace("aaa", "a", "aa", rfReplaceAll), "aaaaaa");
    // An empty pattern matches nothing and leaves the text as it was.
    EXPECT_EQ(StringReplace("abc", "", "x", rfReplaceAll), "abc");
    EXPECT_EQ(StringReplace("a'b'c", "'", "''", rfReplaceAll), "a''b''c");
}

TEST(Strings, PositionsAndLengthsCountCharacters) {
    EXPECT_EQ(Utf8Length("ação"), 4u);
    EXPECT_EQ(Pos("ç", "ação"), 2u);
    EXPECT_EQ(Pos("o", "ação"), 4u);
    EXPECT_EQ(Pos("x", "abc"), 0u);
    // The third argument is where the search starts, but the result still counts from the start of
    // the text.
    EXPECT_EQ(Pos("a", "banana", 3), 4u);
    EXPECT_EQ(Pos("", "abc"), 0u);
    EXPECT_EQ(Copy("ação", 2, 2), "çã");
    // A start of 0 is taken as 1 without shortening the count, and a count past the end is cut to
    // what is there.
    EXPECT_EQ(Copy("abc", 0, 2), "ab");
    EXPECT_EQ(Copy("abc", 3, 10), "c");
    EXPECT_EQ(Copy("abc", 5, 1), "");
    EXPECT_EQ(Copy("abc", 2, -1), "");
    EXPECT_EQ(QuotedStr("it's"), "'it''s'");
    EXPECT_EQ(QuotedStr(""), "''");
}

}  // namespace
