// The token service's answer: token, refresh token and the validity its
// lifetime gives, whatever form the lifetime takes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "pix/RespostaToken.h"

using pix::LerRespostaToken;

// Each row checks one rule for the lifetime: quoted numbers count, fractions are cut (12.9 gives
// 12), negative or null gives 0, and huge values stop at the ceiling. A token that is not text, or
// a body that is an array, reads as empty.
TEST(PixRespostaToken, LifetimeInAnyFormGivesAValidityWithinRange) {
    // The ceiling is 3,162,240,000 seconds, more than 32 bits hold, so the LL makes the whole
    // product 64-bit.
    constexpr long long kCemAnos = 100LL * 366 * 24 * 3600;
    struct Case {
        std::string body;
        std::string token;
        long long seconds;
    };
    const Case cases[] = {
        {R"({"access_token":"t","expires_in":300,"refresh_token":"r"})", "t", 300},
        {R"({"access_token":"t","expires_in":"3600"})", "t", 3600},
        {R"({"access_token":"t","expires_in":12.9})", "t", 12},
        {R"({"access_token":"t","expires_in":-5})", "t", 0},
        {R"({"access_token":"t","expires_in":1e300})", "t", kCemAnos},
        {R"({"access_token":"t","expires_in":18446744073709551615})", "t", kCemAnos},
        {R"({"access_token":"t","expires_in":9223372036854775807})", "t", kCemAnos},
        {R"({"access_token":"t","expires_in":null})", "t", 0},
        {R"({"access_token":7,"expires_in":300})", "", 300},
        {R"([{"access_token":"t"}])", "", 0},
        // Found by fuzzing: a lifetime beyond every integer overflowed.
        {R"({"access_toke~":"t","expires_in":"36000000000000000000000000000000000000"})", "", kCemAnos},
    };
    const rtl::TDateTime lido = rtl::EncodeDateTime(2024, 5, 10, 10, 0, 0);
    for (const auto& c : cases) {
        const pix::TRespostaToken r = LerRespostaToken(c.body);
        EXPECT_EQ(r.access_token, c.token) << c.body;
        // Comparing whole milliseconds avoids the rounding of a date held as fractional days.
        EXPECT_EQ(rtl::DateTimeToMilliseconds(r.Validade(lido)) - rtl::DateTimeToMilliseconds(lido), c.seconds * 1000)
            << c.body;
    }
    EXPECT_EQ(LerRespostaToken(R"({"access_token":"t","refresh_token":"r"})").refresh_token, "r");
    // Text that is not JSON throws, while JSON of the wrong shape gives an empty token.
    EXPECT_THROW(LerRespostaToken("<html>erro</html>"), nlohmann::json::exception);
}
