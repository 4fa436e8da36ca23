/*
 * Checks what a variant gives back when it is read as another kind: null reads, text output, text
 * parsing, numeric conversion and equality. Each test builds values and reads them through the As
 * methods. The expected texts use a decimal comma and day/month/year order, so they hold only
 * under format settings of that kind, which no test here sets.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Variant.h"

using namespace rtl;

namespace {

TEST(Variant, NullReadsAsEmptyValues) {
    const Variant v;
    EXPECT_TRUE(v.IsNull());
    EXPECT_EQ(v.Type(), VarType::Null);
    EXPECT_EQ(v.AsString(), "");
    EXPECT_EQ(v.AsInteger(), 0);
    EXPECT_EQ(v.AsFloat(), 0);
    EXPECT_EQ(v.AsCurrency(), Currency());
    EXPECT_FALSE(v.AsBoolean());
    EXPECT_EQ(v, Variant::Null());
    // Null reads as 0 through AsInteger, yet it is not equal to an integer 0, because equality
    // also looks at the kind.
    EXPECT_NE(v, Variant(0));
}

TEST(Variant, KindsConvertToText) {
    // A whole day prints as the date alone. The same day with a time fraction added prints both
    // parts.
    const TDateTime d = EncodeDate(2026, 3, 4);
    const struct {
        Variant v;
        VarType type;
        const char* text;
    } cases[] = {
        {Variant(42), VarType::Integer, "42"},
        {Variant(-1.5), VarType::Float, "-1,5"},
        {Variant(Currency::FromString("1234.5")), VarType::Currency, "1234,5"},
        {Variant("ação"), VarType::Text, "ação"},
        {Variant::FromDate(d), VarType::Date, "04/03/2026"},
        {Variant::FromDate(d + EncodeTime(15, 6, 7)), VarType::Date, "04/03/2026 15:06:07"},
        {Variant(true), VarType::Boolean, "True"},
        {Variant(Bytes{'a', 'b'}), VarType::Blob, "ab"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.v.Type(), c.type) << c.text;
        EXPECT_FALSE(c.v.IsNull());
        EXPECT_EQ(c.v.AsString(), c.text);
    }
}

TEST(Variant, TextConvertsWithTheSettingsOrRaises) {
    EXPECT_EQ(Variant("1,5").AsFloat(), 1.5);
    EXPECT_EQ(Variant(" 12 ").AsInteger(), 12);
    // Halves round away from zero, so 2,5 gives 3 and -2,5 gives -3. Rounding to even would give 2
    // and -2.
    EXPECT_EQ(Variant("2,5").AsInteger(), 3);
    EXPECT_EQ(Variant("-2,5").AsInteger(), -3);
    // Raw counts ten-thousandths, so 12,3456 is held as 123456.
    EXPECT_EQ(Variant("12,3456").AsCurrency().Raw(), 123456);
    EXPECT_EQ(Variant("04/03/2026 10:00").AsDateTime(), EncodeDateTime(2026, 3, 4, 10, 0, 0));
    EXPECT_TRUE(Variant("true").AsBoolean());
    EXPECT_FALSE(Variant("FALSE").AsBoolean());
    EXPECT_TRUE(Variant("1").AsBoolean());
    EXPECT_THROW(Variant("abc").AsFloat(), EConvertError);
    EXPECT_THROW(Variant("abc").AsInteger(), EConvertError);
    // A dot is not taken as the decimal separator, and it is not skipped as a group mark either.
    EXPECT_THROW(Variant("1.5").AsCurrency(), EConvertError);
    EXPECT_THROW(Variant("31/02/2026").AsDateTime(), EConvertError);
    EXPECT_THROW(Variant("sim").AsBoolean(), EConvertError);
    EXPECT_THROW(Variant(Bytes{1}).AsInteger(), EConvertError);
    EXPECT_THROW(Variant(true).AsDateTime(), EConvertError);
}

TEST(Variant, NumbersConvertAcrossKinds) {
    EXPECT_EQ(Variant(2.5).AsInteger(), 3);
    EXPECT_EQ(Variant(-2.5).AsInteger(), -3);
    EXPECT_EQ(Variant(Currency::FromString("7.5")).AsInteger(), 8);
    EXPECT_EQ(Variant(Currency::FromString("-7.4999")).AsInteger(), -7);
    // 1.23456 is 12345.6 ten-thousandths, which rounds to 12346.
    EXPECT_EQ(Variant(1.23456).AsCurrency().Raw(), 12346);
    EXPECT_EQ(Variant(3).AsCurrency(), Currency(3));
    EXPECT_EQ(Variant(3).AsDateTime(), 3);
    EXPECT_EQ(Variant::FromDate(1.5).AsFloat(), 1.5);
    EXPECT_TRUE(Variant(0.1).AsBoolean());
    EXPECT_EQ(Variant(true).AsInteger(), 1);
    EXPECT_THROW(Variant(1e300).AsInteger(), EOverflow);
    // Same value in another kind is another variant.
    EXPECT_NE(Variant(1), Variant(1.0));
    EXPECT_EQ(Variant("a"), Variant(std::string("a")));
}

}  // namespace
