// References resolved against a URL, and origins, through libcurl's URL API.
#include <gtest/gtest.h>

#include "platform/net/NetError.h"
#include "platform/net/Url.h"

TEST(NetUrl, ReferencesResolveAgainstTheBase) {
    struct Case {
        const char* base;
        const char* reference;
        const char* url;
    };
    const Case cases[] = {
        {"https://h/a/b", "?q=1", "https://h/a/b?q=1"},
        {"https://h/a/b?x=1", "?q=1", "https://h/a/b?q=1"},
        {"https://h/a/b", "c", "https://h/a/c"},
        {"https://h/a/b/", "c", "https://h/a/b/c"},
        {"https://h/a/b", "../c", "https://h/c"},
        {"https://h/a/b", "/c?d=1", "https://h/c?d=1"},
        {"https://h:8443/a/b", "//outro/c", "https://outro/c"},
        {"https://h/a/b", "http://outro:81/c", "http://outro:81/c"},
        {"https://h", "c", "https://h/c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(net::ResolveUrl(c.base, c.reference), c.url) << c.base << " + " << c.reference;

    EXPECT_THROW(net::ResolveUrl("sem esquema", "c"), net::Error);
    EXPECT_THROW(net::ResolveUrl("https://h/a", "https://[::1"), net::Error);
}

TEST(NetUrl, OriginIsSchemeHostAndPortWithTheDefaultPortWritten) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        // clang-format off
        {"https://h/a", "https://h:443/b?c=1", true},
        {"HTTPS://H.Exemplo/a", "https://h.exemplo/b", true},
        {"https://u:s@h/a", "https://h/b", true},
        {"https://h/a", "http://h/a", false},
        {"http://h/a", "http://h:80/b", true},
        {"https://h/a", "https://h:8443/a", false},
        {"https://h/a", "https://h.exemplo/a", false},
        {"https://[::1]:8443/a", "https://[::1]:8443/b", true},
        // clang-format on
    };
    for (const auto& c : cases) EXPECT_EQ(net::OriginOf(c.a) == net::OriginOf(c.b), c.same) << c.a << " " << c.b;
    const net::Origin o = net::OriginOf("HTTPS://Banco.Exemplo/pix");
    EXPECT_EQ(o, (net::Origin{"https", "banco.exemplo", "443"}));
}
