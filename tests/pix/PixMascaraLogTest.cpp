// What the log may show of bodies and headers: the values of secret members
// and fields masked, whatever the JSON spelling, the rest as it came.
#include <gtest/gtest.h>

#include "pix/MascaraLog.h"

using pix::MascararCabecalhos;
using pix::MascararCorpo;

TEST(PixMascaraLog, SecretMembersAndFieldsLoseTheirValues) {
    struct Case {
        std::string body;
        std::string logged;
    };
    const Case cases[] = {
        {R"({"access_token":"tok","expires_in":300})", R"({"access_token":"********","expires_in":300})"},
        {R"({"access\u005ftoken":"X"})", R"({"access\u005ftoken":"********"})"},
        {R"({"refresh_token" : "a\"b", "x":1})", R"({"refresh_token" : "********", "x":1})"},
        {R"({"access_token": 12345})", R"({"access_token": ********})"},
        {R"({"access_token": ["X", {"y": "Z]"}], "k": 1})", R"({"access_token": "********", "k": 1})"},
        {R"({"access_token":"abc)", R"({"access_token":"********)"},
        {R"({"title":"access_token","detail":"client_secret=sem segredo"})",
         R"({"title":"access_token","detail":"client_secret=sem segredo"})"},
        {"grant_type=client_credentials&client_id=c&client_secret=s%20x",
         "grant_type=client_credentials&client_id=c&client_secret=********"},
        {"client%5Fsecret=abc&x=1", "client%5Fsecret=********&x=1"},
        {"?access_token=abc", "?access_token=********"},
        {"", ""},
        // Found by fuzzing: an escaped line break inside the value hid it, and
        // text right after a masked container ran into the mask.
        {"\"access_token\":\"&client_secret=\\\n&\"", R"("access_token":"********")"},
        {R"("access_token":{}f)", R"("access_token":"********"f)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MascararCorpo(c.body), c.logged) << c.body;
        EXPECT_EQ(MascararCorpo(c.logged), c.logged) << "masked twice: " << c.body;
    }
}

TEST(PixMascaraLog, CredentialHeadersAreMasked) {
    struct Case {
        std::string line;
        std::string logged;
    };
    const Case cases[] = {
        {"Authorization:Bearer tok-1", "Authorization: ********"},
        {"x-sandbox-token: tok-1", "x-sandbox-token: ********"},
        {"Proxy-Authorization: Basic dXN1YXJpbzpzM25oYQ==", "Proxy-Authorization: ********"},
        {"  PROXY-AUTHORIZATION :Basic x", "  PROXY-AUTHORIZATION : ********"},
        {"Accept-Encoding: gzip, compress, deflate", "Accept-Encoding: gzip, compress, deflate"},
    };
    for (const auto& c : cases) EXPECT_EQ(MascararCabecalhos({c.line}), c.logged) << c.line;
    EXPECT_EQ(MascararCabecalhos({"A: 1", "Authorization: x"}), "A: 1\r\nAuthorization: ********");
}

TEST(PixMascaraLog, SecretsTheClientHoldsAreMaskedWhereverTheyStandAndHoweverTheyTravel) {
    struct Case {
        std::string text;
        std::vector<std::string> secrets;
        std::string logged;
    };
    const Case cases[] = {
        // clang-format off
        {R"({"detail":"segredo s3 recusado","eco":"s3"})", {"s3"}, R"({"detail":"segredo ******** recusado","eco":"********"})"},
        {"client_secret=a%20b%2Fc&x=a b/c", {"a b/c"}, "client_secret=********&x=********"},
        {R"({"t":"a\/b","u":"a\"q"})", {"a/b", "a\"q"}, R"({"t":"********","u":"********"})"},
        {"abcdef abc", {"abc", "abcdef"}, "******** ********"},
        {"Location: https://h/cb?code=tok-9", {"tok-9", ""}, "Location: https://h/cb?code=********"},
        {"nada a esconder", {"", "xyz"}, "nada a esconder"},
        // Some servers escape ordinary characters: the secret is matched with
        // every escape read, and its whole escaped span is masked.
        {R"({"detail":"\u0073\u0065\u0067\u0072\u0065\u0064\u006F"})", {"segredo"}, R"({"detail":"********"})"},
        {R"({"x":"a\u002Bb\/c","y":"a\u002bb/c"})", {"a+b/c"}, R"({"x":"********","y":"********"})"},
        {R"({"eco":"pre-seg\u0072edo-pos"})", {"segredo"}, R"({"eco":"pre-********-pos"})"},
        {R"({"s":"x\ud83d\ude00y","t":"\u00e7\u00E3o"})", {"x😀y", "ção"}, R"({"s":"********","t":"********"})"},
        {R"({"s":"tab\there"})", {"tab\there"}, R"({"s":"********"})"},
        {R"(a\qb \u12 \ud83d fim)", {"qb", "12"}, R"(a\******** \u******** \ud83d fim)"},
        // Percent-encoded as other libraries write it: lower-case hex, only
        // some characters encoded, UTF-8 bytes, encoded twice, "+" for a blank.
        {"s=segredo%2bcliente%2f9f3a&t=1", {"segredo+cliente/9f3a"}, "s=********&t=1"},
        {"https://h/cb?s=segredo%2Bcliente/9f3a", {"segredo+cliente/9f3a"}, "https://h/cb?s=********"},
        {"p=a%C3%A7%C3%A3o&q=a%E7%E3o&r=a%c3%a7%c3%a3o", {"ação"}, "p=********&q=********&r=********"},
        {"s=segredo%252Bcliente%252F9f3a", {"segredo+cliente/9f3a"}, "s=********"},
        {"s=um+dois&t=um%20dois", {"um dois"}, "s=********&t=********"},
        // JSON inside a JSON string: escaped twice, alone or around a
        // percent-encoded form.
        {R"({"corpo":"{\"eco\":\"se\\\"gr\\u0065do\"}"})", {"se\"gredo"}, R"({"corpo":"{\"eco\":\"********\"}"})"},
        {R"({"corpo":"{\"eco\":\"a\\u002Bb\\\/c\"}"})", {"a+b/c"}, R"({"corpo":"{\"eco\":\"********\"}"})"},
        {R"({"corpo":"{\"url\":\"?s=a%2bb\\\/c\"}"})", {"a+b/c"}, R"({"corpo":"{\"url\":\"?s=********\"}"})"},
        // clang-format on
    };
    for (const auto& c : cases) EXPECT_EQ(pix::MascararValores(c.text, c.secrets), c.logged) << c.text;
}
