/*
 * Runs HTTP exchanges one at a time on a libcurl handle that lives as long as the client. Send
 * resets the handle, sets its options anew from the public request fields and the stored
 * connection settings, and performs the transfer. Meanwhile OnHeader and OnBody fill a local
 * Answer, which is moved to the public result fields only after success, so a failed exchange
 * leaves them empty. The handle, its header list and its error buffer are shared by successive
 * calls, so two Sends on one object must not overlap.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>

namespace net {

namespace {

void GlobalInit() {
    // A function-local static, so the initialisation runs once even with several threads. The
    // result is kept, and after a failure each later client throws as well.
    static const CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (rc != CURLE_OK) throw Error(curl_easy_strerror(rc), rc);
}

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// The sizes are compared first because std::equal takes its length from a alone and would read
// past a shorter b.
bool IEquals(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool LooksLikePem(const std::string& data) { return data.find("-----BEGIN") != std::string::npos; }

std::string FileHead(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error("Arquivo não encontrado: " + path);
    std::string head(64, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than 64 bytes gives a shorter sample, without zero padding.
    head.resize(static_cast<size_t>(in.gcount()));
    return head;
}

const char* CurlType(CredentialFormat format, const std::string& sample) {
    switch (format) {
    case CredentialFormat::PEM: return "PEM";
    case CredentialFormat::DER: return "DER";
    case CredentialFormat::PFX: return "P12";
    case CredentialFormat::Auto: break;
    }
    // Auto tells only PEM from DER. A PFX has to be named by the caller, as it would come out as
    // DER here.
    return LooksLikePem(sample) ? "PEM" : "DER";
}

}  // namespace

// Owns the libcurl handle and what it points to. libcurl keeps the addresses of the header list
// and the error buffer, so both have to live through the transfer.
struct HttpClient::Handle {
    CURL* curl = nullptr;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Handle() {
        GlobalInit();
        curl = curl_easy_init();
        if (!curl) throw Error("curl_easy_init falhou");
    }
    ~Handle() {
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
    }

    // curl_easy_setopt is variadic and converts nothing, so T must be exactly the type the option
    // expects; that is why callers write 1L or cast to long or curl_off_t.
    template <typename T>
    void Set(CURLoption option, T value) {
        const CURLcode rc = curl_easy_setopt(curl, option, value);
        if (rc != CURLE_OK) throw Error(curl_easy_strerror(rc), rc);
    }
    void SetBlob(CURLoption option, const std::string& data) {
        // CURL_BLOB_COPY makes libcurl take its own copy, so neither blob nor data has to outlive
        // this call.
        curl_blob blob{const_cast<char*>(data.data()), data.size(), CURL_BLOB_COPY};
        Set(option, &blob);
    }
    // One more line of the request's header list.
    void AppendHeader(const std::string& line) {
        curl_slist* next = curl_slist_append(headers, line.c_str());
        if (!next) throw Error("curl_slist_append falhou");
        // Assigned only after the check: a failed append returns null, and the old list must stay
        // reachable to be freed.
        headers = next;
    }
    // A client certificate or key, given as content or as file, with its
    // type as given or as its first bytes show.
    void SetCredential(const Credential& credential, CURLoption type, CURLoption blob, CURLoption file) {
        if (!credential.IsSet()) return;
        const std::string sample =
            credential.file.empty() ? credential.content.substr(0, 64) : FileHead(credential.file);
        Set(type, CurlType(credential.format, sample));
        // The setters fill either content or file, so the sample above comes from the same source
        // that is sent.
        if (!credential.content.empty()) SetBlob(blob, credential.content);
        else Set(file, credential.file.c_str());
    }
};

HttpClient::HttpClient() : handle_(std::make_unique<Handle>()) {}

// Defined here because unique_ptr needs the complete Handle type to delete it, and the header only
// declares it.
HttpClient::~HttpClient() = default;

void HttpClient::Clear() {
    Headers.clear();
    Body.clear();
    MimeType.clear();
    UserName.clear();
    Password.clear();
    ResultCode = 0;
    ResultString.clear();
    ResponseHeaders.clear();
    ResponseBody.clear();
}

void HttpClient::SetClientCertificate(const std::string& content, CredentialFormat format) {
    // Replacing the whole struct also empties the file path of an earlier call, so the two sources
    // never mix.
    cert_ = Credential{content, {}, format};
}
void HttpClient::SetClientCertificateFile(const std::string& path, CredentialFormat format) {
    cert_ = Credential{{}, path, format};
}
void HttpClient::SetPrivateKey(const std::string& content, CredentialFormat format) {
    key_ = Credential{content, {}, format};
}
void HttpClient::SetPrivateKeyFile(const std::string& path, CredentialFormat format) {
    key_ = Credential{{}, path, format};
}
void HttpClient::ClearClientCredentials() {
    cert_ = {};
    key_ = {};
    keyPassword_.clear();
}

namespace {

struct Answer {
    int code = 0;
    std::string reason;
    std::vector<std::string> headers;
    std::string body;
    size_t limit = 0;  // 0: none
    bool tooLarge = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* answer = static_cast<Answer*>(user);
    const size_t n = size * count;
    // The body never exceeds the limit, so this subtraction cannot wrap, while adding n to the
    // size could. With a limit of 100 and 90 bytes held, 10 more fit and 11 are refused.
    if (answer->limit && n > answer->limit - answer->body.size()) {
        answer->tooLarge = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    answer->body.append(data, n);
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* answer = static_cast<Answer*>(user);
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.rfind("HTTP/", 0) == 0) {
        // A new status line (interim answer, proxy tunnel): only the final
        // answer's headers are kept.
        answer->headers.clear();
        answer->reason.clear();
        // In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, which gives code 404 and reason
        // "Not Found". Without a second space the code runs to the end of the line and the reason
        // stays empty.
        const auto sp1 = line.find(' ');
        if (sp1 != std::string::npos) {
            const auto sp2 = line.find(' ', sp1 + 1);
            answer->code = std::atoi(line.substr(sp1 + 1, sp2 - sp1 - 1).c_str());
            if (sp2 != std::string::npos) answer->reason = Trim(line.substr(sp2 + 1));
        }
    } else if (!line.empty()) {
        answer->headers.push_back(line);
    }
    // Any other count would make libcurl abort the transfer.
    return size * count;
}

}  // namespace

void HttpClient::Send(const std::string& method, const std::string& url) {
    Handle& h = *handle_;
    // Puts the options back to their defaults, so that a HEAD, a password or a certificate of the
    // previous request does not carry over.
    curl_easy_reset(h.curl);
    curl_slist_free_all(h.headers);
    h.headers = nullptr;
    ResultCode = 0;
    ResultString.clear();
    ResponseHeaders.clear();
    ResponseBody.clear();
    h.errorBuffer[0] = '\0';

    h.Set(CURLOPT_ERRORBUFFER, h.errorBuffer);
    h.Set(CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for time-outs, which would affect the whole process when
    // several threads run.
    h.Set(CURLOPT_NOSIGNAL, 1L);
    h.Set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    h.Set(CURLOPT_FOLLOWLOCATION, 0L);
    h.Set(CURLOPT_PROTOCOLS_STR, "http,https");
    h.Set(CURLOPT_SSL_VERIFYPEER, 1L);
    h.Set(CURLOPT_SSL_VERIFYHOST, 2L);
    // Every exchange on a fresh connection and a fresh TLS session: the client
    // certificate in use may differ from one request to the next, and neither
    // a kept connection nor a resumed session may carry an earlier one.
    h.Set(CURLOPT_FRESH_CONNECT, 1L);
    h.Set(CURLOPT_FORBID_REUSE, 1L);
    h.Set(CURLOPT_SSL_SESSIONID_CACHE, 0L);

    if (!caFile_.empty()) h.Set(CURLOPT_CAINFO, caFile_.c_str());

    // The proxy is the one configured, nothing from the environment: an empty
    // one keeps the proxy variables out, and no exception list applies.
    h.Set(CURLOPT_NOPROXY, "");
    std::string proxy;
    if (!proxy_.Host.empty()) proxy = proxy_.Port.empty() ? proxy_.Host : proxy_.Host + ":" + proxy_.Port;
    h.Set(CURLOPT_PROXY, proxy.c_str());
    if (!proxy.empty() && !proxy_.User.empty()) {
        h.Set(CURLOPT_PROXYUSERNAME, proxy_.User.c_str());
        h.Set(CURLOPT_PROXYPASSWORD, proxy_.Pass.c_str());
    }

    if (timeoutMs_ > 0) {
        // Both limits get the same value: connecting may use up all the time, but the exchange as
        // a whole gets no more.
        h.Set(CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs_));
        h.Set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutMs_));
    }

    h.SetCredential(cert_, CURLOPT_SSLCERTTYPE, CURLOPT_SSLCERT_BLOB, CURLOPT_SSLCERT);
    h.SetCredential(key_, CURLOPT_SSLKEYTYPE, CURLOPT_SSLKEY_BLOB, CURLOPT_SSLKEY);
    if (!keyPassword_.empty() && (cert_.IsSet() || key_.IsSet())) h.Set(CURLOPT_KEYPASSWD, keyPassword_.c_str());

    if (!UserName.empty()) {
        h.Set(CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        h.Set(CURLOPT_USERNAME, UserName.c_str());
        h.Set(CURLOPT_PASSWORD, Password.c_str());
    }

    // Headers as given; libcurl adds Host, Content-Length and Accept.
    for (const auto& line : Headers) {
        // libcurl takes "X-Test:" as an order to remove that header, so an empty value is
        // rewritten as "X-Test;", which sends the header without a value.
        const auto colon = line.find(':');
        if (colon != std::string::npos && Trim(line.substr(colon + 1)).empty())
            h.AppendHeader(line.substr(0, colon) + ";");  // libcurl's form of an empty header
        else h.AppendHeader(line);
    }
    h.AppendHeader("Expect:");  // no "Expect: 100-continue" round trip before a body
    if (!MimeType.empty()) h.AppendHeader("Content-Type: " + MimeType);
    h.Set(CURLOPT_HTTPHEADER, h.headers);

    // This changes only the method word. HEAD also needs CURLOPT_NOBODY, or libcurl would wait for
    // a body that does not come.
    h.Set(CURLOPT_CUSTOMREQUEST, method.c_str());
    if (method == "HEAD") h.Set(CURLOPT_NOBODY, 1L);
    else if (!Body.empty() || method == "POST" || method == "PUT" || method == "PATCH") {
        // libcurl does not copy these bytes, so Body must stay unchanged until the transfer ends.
        // The explicit size allows zero bytes and an empty POST. If no Content-Type is given,
        // libcurl adds its form type.
        h.Set(CURLOPT_POSTFIELDS, Body.data());
        h.Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(Body.size()));
    }

    Answer answer;
    answer.limit = maxBody_;
    h.Set(CURLOPT_WRITEFUNCTION, &OnBody);
    h.Set(CURLOPT_WRITEDATA, &answer);
    h.Set(CURLOPT_HEADERFUNCTION, &OnHeader);
    h.Set(CURLOPT_HEADERDATA, &answer);

    const CURLcode rc = curl_easy_perform(h.curl);
    // Checked before rc, because the refused chunk also shows up as a write error and would
    // otherwise be thrown as a plain Error.
    if (answer.tooLarge) throw BodyTooLarge("resposta maior que " + std::to_string(maxBody_) + " bytes", rc);
    if (rc != CURLE_OK) {
        // The buffer holds the detailed message when libcurl wrote one; the general text for rc
        // stands in when it is empty.
        const std::string detail = h.errorBuffer[0] ? h.errorBuffer : curl_easy_strerror(rc);
        throw Error(detail, rc);
    }
    long code = 0;
    curl_easy_getinfo(h.curl, CURLINFO_RESPONSE_CODE, &code);
    ResultCode = code ? static_cast<int>(code) : answer.code;
    ResultString = answer.reason;
    ResponseHeaders = std::move(answer.headers);
    ResponseBody = std::move(answer.body);
}

std::string HeaderValue(const std::vector<std::string>& lines, const std::string& name) {
    for (const auto& line : lines) {
        // Splitting at the first colon keeps later ones in the value: "X-Time: 10:20" gives
        // "10:20".
        const auto colon = line.find(':');
        if (colon != std::string::npos && IEquals(Trim(line.substr(0, colon)), name))
            return Trim(line.substr(colon + 1));
    }
    return {};
}

}  // namespace net
