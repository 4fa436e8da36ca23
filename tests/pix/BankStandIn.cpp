/*
 * Runs an HTTP or HTTPS server on a loopback port in a thread of its own and passes requests for
 * any path to Dispatch. Dispatch records the request, applies a matching failure rule and
 * otherwise lets Handle choose who answers: a scripted handler, Pix, the token service or the
 * certificate service. Tokens issued by the token service are what ValidBearer later accepts. The
 * test's thread and the server's threads share the records, tokens, scripts and rules under
 * mutex_, which is not held while a handler runs.
 */
#include "BankStandIn.h"

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace standin {

namespace {

// Walks the pairs between ampersands and decodes the value of the first match, plus signs as
// spaces: for "b", the body "a=1&b=x%20y" gives "x y". A missing name and an empty value both give
// an empty string.
std::string FormValue(const std::string& body, const std::string& name) {
    size_t start = 0;
    while (start <= body.size()) {
        const auto amp = body.find('&', start);
        const std::string pair = body.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        const auto eq = pair.find('=');
        if (eq != std::string::npos && pair.substr(0, eq) == name)
            return httplib::detail::decode_url(pair.substr(eq + 1), true);
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return {};
}

std::string Bearer(const httplib::Request& req) {
    const std::string auth = req.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    return auth.rfind(prefix, 0) == 0 ? auth.substr(prefix.size()) : std::string();
}

// OpenSSL allocates the UTF-8 buffer and the caller must free it. On failure the length is
// negative and the text comes back empty.
std::string EntryText(X509_NAME* name, int i) {
    ASN1_STRING* data = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, i));
    unsigned char* utf8 = nullptr;
    const int len = ASN1_STRING_to_UTF8(&utf8, data);
    std::string out = len >= 0 ? std::string(reinterpret_cast<char*>(utf8), static_cast<size_t>(len)) : "";
    OPENSSL_free(utf8);
    return out;
}

}  // namespace

void Problem(httplib::Response& res, int status, const std::string& title, const std::string& detail) {
    res.status = status;
    res.set_content(nlohmann::json{{"type", "https://pix.example/erro"},
                                   // clang-format off
                                   {"title", title},
                                   {"status", status},
                                   {"detail", detail}}  // clang-format on
                        .dump(),
                    "application/problem+json");
}

std::string Recorded::Header(const std::string& name) const {
    const auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

// Keeps a pointer to `clientCa`, which must outlive this object because Certificate signs with it
// on later requests.
BankStandIn::BankStandIn(const testpki::KeyAndCert& server, const testpki::Authority& clientCa) : ca_(&clientCa) {
    X509* cert = server.cert.get();
    EVP_PKEY* key = server.key.get();
    X509* caCert = clientCa.CaCert();
    server_ = std::make_unique<httplib::SSLServer>([cert, key, caCert](SSL_CTX& ctx) {
        if (SSL_CTX_use_certificate(&ctx, cert) != 1 || SSL_CTX_use_PrivateKey(&ctx, key) != 1) return false;
        // Puts the test CA among the trusted issuers. With SSL_VERIFY_PEER, a client certificate
        // that does not verify against them fails the handshake.
        X509_STORE_add_cert(SSL_CTX_get_cert_store(&ctx), caCert);
        // Ask for a client certificate, accept requests without one, and keep
        // no sessions: each request shows what it presented itself.
        SSL_CTX_set_verify(&ctx, SSL_VERIFY_PEER, nullptr);
        SSL_CTX_set_session_cache_mode(&ctx, SSL_SESS_CACHE_OFF);
        // Tickets keep the session on the client's side, so switching off the server's cache is
        // not enough to prevent resumption.
        SSL_CTX_set_options(&ctx, SSL_OP_NO_TICKET);
        return true;
    });
    Start();
}

BankStandIn::BankStandIn() {
    server_ = std::make_unique<httplib::Server>();
    Start();
}

void BankStandIn::Start() {
    if (!server_->is_valid()) throw std::runtime_error("stand-in server not valid");
    auto dispatch = [this](const httplib::Request& req, httplib::Response& res) { Dispatch(req, res); };
    server_->Get(".*", dispatch);
    server_->Post(".*", dispatch);
    server_->Put(".*", dispatch);
    server_->Patch(".*", dispatch);
    server_->Delete(".*", dispatch);
    // One request per connection: the next request needs a new handshake, and so presents its
    // certificate anew.
    server_->set_keep_alive_max_count(1);
    // The system picks the port. Binding before the thread starts means port_ is set when the
    // constructor returns, and a failure throws there with no thread left to join.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("stand-in could not bind");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop that comes before the server runs would be lost and the thread
    // would never end.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The order matters: waking the paused handlers first lets them return, so that the join does not
// sit out their delays. The flag is set under the lock so that a Pause about to wait cannot miss
// the wake-up.
BankStandIn::~BankStandIn() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    stopping_.notify_all();
    server_->stop();
    thread_.join();
}

std::string BankStandIn::Url(const std::string& host) const {
    const bool tls = dynamic_cast<httplib::SSLServer*>(server_.get()) != nullptr;
    return std::string(tls ? "https://" : "http://") + host + ":" + std::to_string(port_);
}

std::vector<std::string> BankStandIn::Tokens() const {
    std::lock_guard lock(mutex_);
    return tokens_;
}

std::string BankStandIn::LastToken() const {
    std::lock_guard lock(mutex_);
    return tokens_.empty() ? std::string() : tokens_.back();
}

// TemporaryTokens are looked at first, so RevokeTokens does not touch them. Takes mutex_, which is
// not recursive: call it without the lock.
bool BankStandIn::ValidBearer(const httplib::Request& req) const {
    const std::string token = Bearer(req);
    std::lock_guard lock(mutex_);
    if (std::find(TemporaryTokens.begin(), TemporaryTokens.end(), token) != TemporaryTokens.end()) return true;
    return !token.empty() && std::find(tokens_.begin(), tokens_.end(), token) != tokens_.end() &&
           std::find(revoked_.begin(), revoked_.end(), token) == revoked_.end();
}

void BankStandIn::RevokeTokens() {
    std::lock_guard lock(mutex_);
    // Copies the list and leaves tokens_ as it is, because its size numbers the next token. After
    // two tokens are revoked the next is the third, which is not in revoked_ and so is valid.
    revoked_ = tokens_;
}

void BankStandIn::On(const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    scripted_[path] = std::move(handler);
}

void BankStandIn::Pause(int ms) {
    std::unique_lock lock(mutex_);
    stopping_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopped_; });
}

std::vector<Recorded> BankStandIn::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// Compares the path without its query, so a request for "/cob?x=1" is found under "/cob". Works on
// the copy from Requests, so the lock is not held during the search.
std::vector<Recorded> BankStandIn::RequestsTo(const std::string& path) const {
    std::vector<Recorded> out;
    for (auto& r : Requests())
        if (r.path == path) out.push_back(r);
    return out;
}

std::vector<CsrCheck> BankStandIn::Csrs() const {
    std::lock_guard lock(mutex_);
    return csrs_;
}

void BankStandIn::Dispatch(const httplib::Request& req, httplib::Response& res) {
    Recorded r;
    r.method = req.method;
    r.path = req.path;
    r.target = req.target;
    r.body = req.body;
    r.headers = req.headers;
    if (req.ssl) {
        // The call returns a reference of our own, hence the X509_free below. It is null when the
        // client sent no certificate, and clientCert then stays false.
        if (X509* peer = SSL_get1_peer_certificate(const_cast<SSL*>(req.ssl))) {
            r.clientCert = true;
            X509_NAME* name = X509_get_subject_name(peer);
            const int i = X509_NAME_get_index_by_NID(name, NID_commonName, -1);
            if (i >= 0) r.clientCertCN = EntryText(name, i);
            X509_free(peer);
        }
    }
    Failure failure;
    {
        std::lock_guard lock(mutex_);
        // Recorded before any failure or handler runs, so a request whose answer is lost or
        // refused still counts as received.
        requests_.push_back(r);
        // The loop goes on after a match, so the last matching rule in failures_ wins. With none,
        // `failure` keeps its defaults: no delay and status 0, which lead to Handle.
        for (const auto& f : failures_)
            if (f.method == req.method && req.path.rfind(f.prefix, 0) == 0) failure = f.failure;
    }
    if (failure.then == Failure::Answer) {
        if (failure.delayMs) Pause(failure.delayMs);
        if (failure.status) {
            res.status = failure.status;
            res.set_content(failure.body, failure.body.rfind("{", 0) == 0 ? "application/problem+json" : "text/plain");
            return;
        }
    }
    Handle(req, res);
    // Both cases come after Handle, so its effects, such as a token issued, remain although the
    // client gets no usable answer. Garbling cuts a body of 41 bytes to 20.
    if (failure.then == Failure::Lose) Pause(failure.delayMs);
    if (failure.then == Failure::Garble) res.body.resize(res.body.size() / 2);
}

void BankStandIn::Handle(const httplib::Request& req, httplib::Response& res) {
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        // The handler is copied out and run without the lock, since it may itself call ValidBearer
        // or Pause, which take mutex_.
        if (const auto it = scripted_.find(req.path); it != scripted_.end()) handler = it->second;
    }
    if (handler) {
        handler(req, res);
        return;
    }
    const std::string& p = req.path;
    if (Pix(req, res)) return;
    if (req.method == "POST" && (p == "/as/token.oauth2" || p == "/api/jwt")) Token(req, res);
    else if (req.method == "POST" && (p.ends_with("/certificado/solicitacao") || p.ends_with("/certificado/renovacao")))
        Certificate(req, res);
    else Problem(res, 404, "Não Encontrado", "Recurso inexistente: " + p);
}

void BankStandIn::Token(const httplib::Request& req, httplib::Response& res) {
    // The content type must match exactly; one with a charset added is answered 401 like wrong
    // credentials.
    if (req.get_header_value("Content-Type") != "application/x-www-form-urlencoded" ||
        FormValue(req.body, "grant_type") != "client_credentials" || FormValue(req.body, "client_id") != ClientId ||
        FormValue(req.body, "client_secret") != ClientSecret) {
        Problem(res, 401, "Não autorizado", "Credenciais inválidas");
        return;
    }
    std::string token;
    {
        std::lock_guard lock(mutex_);
        // Number and insertion share one lock, so two requests at the same time cannot get the
        // same token.
        token = "tok-" + std::to_string(tokens_.size() + 1) + "-a81c55e0";
        tokens_.push_back(token);
    }
    res.set_content(nlohmann::json{{"access_token", token},
                                   {"token_type", "Bearer"},
                                   {"expires_in", ExpiresIn},
                                   {"refresh_token", "ref-" + token}}
                        .dump(),
                    "application/json");
}

// Checks the bearer before it reads the body. An unreadable signing request is answered 400 and
// leaves no CsrCheck; one with a bad signature is noted first and then refused.
void BankStandIn::Certificate(const httplib::Request& req, httplib::Response& res) {
    if (!ValidBearer(req)) {
        Problem(res, 401, "Não autorizado", "Token ausente ou inválido");
        return;
    }
    CsrCheck check;
    BIO* bio = BIO_new_mem_buf(req.body.data(), static_cast<int>(req.body.size()));
    X509_REQ* csr = PEM_read_bio_X509_REQ(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!csr) {
        Problem(res, 400, "Requisição inválida", "CSR ilegível");
        return;
    }
    EVP_PKEY* pub = X509_REQ_get0_pubkey(csr);
    // Verified with the key inside the request itself, which shows that the sender holds the
    // private key. `pub` belongs to `csr` and is not freed separately.
    check.signatureValid = pub && X509_REQ_verify(csr, pub) == 1;
    // Noted for the test to check; another algorithm does not cause a refusal here.
    check.sha512 = X509_REQ_get_signature_nid(csr) == NID_sha512WithRSAEncryption;
    X509_NAME* name = X509_REQ_get_subject_name(csr);
    for (int i = 0; i < X509_NAME_entry_count(name); ++i) {
        const int nid = OBJ_obj2nid(X509_NAME_ENTRY_get_object(X509_NAME_get_entry(name, i)));
        // An attribute that occurs twice keeps its last value: two OU entries leave the second.
        check.subject[OBJ_nid2sn(nid)] = EntryText(name, i);
    }
    {
        std::lock_guard lock(mutex_);
        csrs_.push_back(check);
    }
    if (!check.signatureValid) {
        X509_REQ_free(csr);
        Problem(res, 400, "Requisição inválida", "Assinatura do CSR inválida");
        return;
    }
    net::Certificate issued = ca_->Sign(csr);
    X509_REQ_free(csr);
    res.set_content(net::CertificateToPem(issued.get()), "text/plain");
}

}  // namespace standin
