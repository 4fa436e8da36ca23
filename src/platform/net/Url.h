#pragma once
// URLs through libcurl's URL API: a reference resolved against a base as a
// browser does (RFC 3986), and the origin of a URL.
#include <string>

namespace net {

// `reference` (absolute, scheme-relative, absolute path, relative path or
// query) resolved against the absolute URL `base`. Throws
// net::Error with the library's message when either cannot be parsed.
std::string ResolveUrl(const std::string& base, const std::string& reference);

// Scheme, host and port of an absolute URL: scheme and host in lower case,
// the scheme's default port when none is written.
struct Origin {
    std::string scheme;
    std::string host;
    std::string port;
    bool operator==(const Origin&) const = default;
};
Origin OriginOf(const std::string& url);

}  // namespace net
