#pragma once
// HTTPS client on libcurl. One object, reused for many exchanges: the caller
// fills the request, calls Send, and reads the answer. Redirections are not
// followed and answers are not decompressed here; callers that need either
// do it themselves. The server's certificate chain and host name are always
// verified: there is no switch to turn that off.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/NetError.h"

namespace net {

// Form of a client certificate or key handed over as content or file.
enum class CredentialFormat { Auto, PEM, DER, PFX };

struct Proxy {
    std::string Host;
    std::string Port;
    std::string User;
    std::string Pass;
};

class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Request. Header lines are "Name: value" (or "Name:value").
    std::vector<std::string> Headers;
    std::string Body;
    std::string MimeType;  // sent as Content-Type when not empty
    std::string UserName;  // basic authentication when not empty
    std::string Password;

    // Empties the request and the last answer; connection settings (proxy,
    // time-out, CA, client credentials) stay.
    void Clear();

    // Connection settings.
    void SetProxy(const Proxy& proxy) { proxy_ = proxy; }
    // Milliseconds for the whole exchange, connection included; 0 keeps the
    // library's own time-outs.
    void SetTimeout(int milliseconds) { timeoutMs_ = milliseconds; }
    // Largest body, in bytes, an answer may bring; reading stops beyond it
    // and Send throws BodyTooLarge. 0: no limit.
    void SetMaxBodySize(std::size_t bytes) { maxBody_ = bytes; }

    // Trusted certificate authorities: a PEM file. When none is set the
    // system's store is used.
    void SetCAFile(const std::string& path) { caFile_ = path; }

    // Client credentials, as content or as file. A PFX carries certificate
    // and key together. The password opens the PFX or the key.
    void SetClientCertificate(const std::string& content, CredentialFormat format);
    void SetClientCertificateFile(const std::string& path, CredentialFormat format);
    void SetPrivateKey(const std::string& content, CredentialFormat format);
    void SetPrivateKeyFile(const std::string& path, CredentialFormat format);
    void SetKeyPassword(const std::string& password) { keyPassword_ = password; }
    void ClearClientCredentials();

    // Runs one exchange. Throws net::Error with the library's message when no
    // answer came (connection, TLS, time-out). Any HTTP status is an answer.
    void Send(const std::string& method, const std::string& url);

    // Last answer.
    int ResultCode = 0;
    std::string ResultString;                  // reason phrase of the status line
    std::vector<std::string> ResponseHeaders;  // header lines of the final answer
    std::string ResponseBody;

private:
    struct Credential {
        std::string content;
        std::string file;
        CredentialFormat format = CredentialFormat::Auto;
        bool IsSet() const { return !content.empty() || !file.empty(); }
    };
    struct Handle;

    std::unique_ptr<Handle> handle_;
    Proxy proxy_;
    int timeoutMs_ = 0;
    std::size_t maxBody_ = 0;
    std::string caFile_;
    Credential cert_;
    Credential key_;
    std::string keyPassword_;
};

// Value of the first header line named `name` (matched without regard to
// case), trimmed; empty when absent.
std::string HeaderValue(const std::vector<std::string>& lines, const std::string& name);

}  // namespace net
