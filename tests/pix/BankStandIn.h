#pragma once
// A stand-in for the bank's PIX services on loopback: HTTPS (cpp-httplib over
// OpenSSL) with a server certificate of the test CA, asking for a client
// certificate without requiring one. It issues tokens, answers certificate
// requests and renewals (checking the signing request), runs scripted
// answers, and records every request it receives.
#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "TestPki.h"

namespace standin {

struct Recorded {
    std::string method;
    std::string path;
    std::string target;  // path and query as sent
    std::string body;
    httplib::Headers headers;
    bool clientCert = false;
    std::string clientCertCN;

    bool Has(const std::string& name) const { return headers.find(name) != headers.end(); }
    std::string Header(const std::string& name) const;
};

// What the stand-in found in a certificate signing request.
struct CsrCheck {
    bool signatureValid = false;
    bool sha512 = false;
    std::map<std::string, std::string> subject;  // short names: CN, O, OU, L, ST, C, emailAddress
};

using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

class BankStandIn {
public:
    // HTTPS with the given server certificate; client certificates of `clientCa` are accepted.
    BankStandIn(const testpki::KeyAndCert& server, const testpki::Authority& clientCa);
    // Plain HTTP.
    BankStandIn();
    ~BankStandIn();

    int Port() const { return port_; }
    std::string Url(const std::string& host = "localhost") const;

    // Token service.
    std::string ClientId = "cliente-teste";
    std::string ClientSecret = "segredo-do-cliente-9f3a";
    int ExpiresIn = 300;
    std::vector<std::string> TemporaryTokens;  // also accepted as bearer
    std::vector<std::string> Tokens() const;
    std::string LastToken() const;
    bool ValidBearer(const httplib::Request& req) const;
    void RevokeTokens();

    // Scripted answer for a path (any method); replaces the built-in one.
    void On(const std::string& path, Handler handler);
    // Sleeps up to `ms`, waking early when the stand-in stops.
    void Pause(int ms);

    // PIX receipts ("/loc", "/cob", "/cobv" under either base path), with
    // state: locations by id, charges by transaction id. Every request needs
    // a valid bearer, and a body that breaks the interface's names and
    // formats (a payer's CPF or CNPJ with wrong check digits included) is
    // answered 400 with the violations.
    struct Failure {
        // What becomes of the request: answered with `status` and `body`
        // after `delayMs` (or handled as usual after it when `status` is 0);
        // or handled as usual, and its answer then lost (held back `delayMs`:
        // longer than the client's time-out, the bank did the work and the
        // client never hears of it) or garbled (cut to its first half, which
        // cannot be read).
        enum Then { Answer, Lose, Garble };
        int status = 0;    // answer with this status and body (0: answer as usual)
        std::string body;  // a problem body, or any text
        int delayMs = 0;   // wait before answering: longer than the client's time-out is a time-out
        Then then = Answer;
    };
    // Every request with this method whose path starts with `pathPrefix`
    // (the token's included) fails so until ClearFailures.
    void Fail(const std::string& method, const std::string& pathPrefix, Failure failure);
    void ClearFailures();
    // The payer pays the charge: it becomes CONCLUIDA with one payment.
    void Conclude(const std::string& txid, const std::string& valor, const std::string& endToEndId,
                  const std::string& horario);
    // A charge as the stand-in holds it; null when there is none.
    nlohmann::json Charge(const std::string& txid) const;
    nlohmann::json Location(long long id) const;
    // Makes a location as POST "/loc" would; returns its id.
    long long AddLocation(const std::string& tipoCob);
    long long NextLocationId = 1;
    bool SendCopiaECola = true;  // answers carry "pixCopiaECola"
    // The merchant data of the payloads the stand-in builds.
    std::string MerchantName = "VORLA ALIMENTOS";
    std::string MerchantCity = "ARACATUBA";

    std::vector<Recorded> Requests() const;
    std::vector<Recorded> RequestsTo(const std::string& path) const;
    std::vector<CsrCheck> Csrs() const;

private:
    void Start();
    void Dispatch(const httplib::Request& req, httplib::Response& res);
    void Handle(const httplib::Request& req, httplib::Response& res);
    void Token(const httplib::Request& req, httplib::Response& res);
    void Certificate(const httplib::Request& req, httplib::Response& res);
    bool Pix(const httplib::Request& req, httplib::Response& res);
    nlohmann::json NewLocation(const std::string& tipoCob);  // with the lock held
    std::string Payload(const std::string& location) const;

    std::unique_ptr<httplib::Server> server_;
    const testpki::Authority* ca_ = nullptr;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    std::vector<Recorded> requests_;
    std::vector<CsrCheck> csrs_;
    std::vector<std::string> tokens_;
    std::vector<std::string> revoked_;
    std::map<std::string, Handler> scripted_;
    struct FailureRule {
        std::string method;
        std::string prefix;
        Failure failure;
    };
    std::vector<FailureRule> failures_;
    std::map<long long, nlohmann::json> locations_;
    std::map<std::string, nlohmann::json> charges_;  // by txid
};

void Problem(httplib::Response& res, int status, const std::string& title, const std::string& detail);

// A BR Code payload closed by its CRC16-CCITT, built field by field.
std::string EmvField(const std::string& id, const std::string& value);
std::string EmvCrc(const std::string& payloadWith6304);

}  // namespace standin
