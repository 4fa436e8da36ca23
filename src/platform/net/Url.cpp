/*
 * Resolves and splits URLs with libcurl's URL handles. Both public functions parse their argument
 * into a fresh handle held by a smart pointer and read text back through one helper, so a failed
 * step throws and the handle is still released.
 */
#include "platform/net/Url.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>

#include "platform/net/NetError.h"

namespace net {

namespace {

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

void Check(CURLUcode rc) {
    if (rc != CURLUE_OK) throw Error(curl_url_strerror(rc), rc);
}

UrlHandle Parse(const std::string& url) {
    UrlHandle u(curl_url());
    if (!u) throw Error("curl_url falhou");
    // Any scheme is parsed: which ones may be spoken is the caller's rule.
    Check(curl_url_set(u.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME));
    return u;
}

std::string Part(CURLU* u, CURLUPart part, unsigned flags = 0) {
    char* text = nullptr;
    const CURLUcode rc = curl_url_get(u, part, &text, flags);
    // A missing port or host reads as empty text; other failures throw.
    if (rc == CURLUE_NO_PORT || rc == CURLUE_NO_HOST) return {};
    Check(rc);
    // Copied first, because curl_free releases libcurl's own buffer.
    std::string out = text;
    curl_free(text);
    return out;
}

std::string Lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::string ResolveUrl(const std::string& base, const std::string& reference) {
    UrlHandle u = Parse(base);
    // Setting a URL on a handle that holds one resolves it as a reference.
    Check(curl_url_set(u.get(), CURLUPART_URL, reference.c_str(), CURLU_NON_SUPPORT_SCHEME));
    return Part(u.get(), CURLUPART_URL);
}

Origin OriginOf(const std::string& url) {
    UrlHandle u = Parse(url);
    // HTTPS on host Example.COM with no port gives "https", "example.com" and "443", equal to the
    // origin that writes port 443 out.
    return {Lower(Part(u.get(), CURLUPART_SCHEME)), Lower(Part(u.get(), CURLUPART_HOST)),
            Part(u.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT)};
}

}  // namespace net
