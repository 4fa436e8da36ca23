/*
 * Creates throwaway certificates for tests under a self-signed root. Building an Authority makes
 * the root key and certificate; Server, Client and Sign then all pass through Issue, which fills
 * in and signs a leaf with that root. Server and Client also generate the leaf's key, while Sign
 * takes the public key from a request. PEM files go to one temporary folder per process, created
 * on first use and removed at normal exit.
 */
#include "TestPki.h"

#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace testpki {

namespace {

struct NameFree {
    void operator()(X509_NAME* n) const { X509_NAME_free(n); }
};
using Name = std::unique_ptr<X509_NAME, NameFree>;

Name MakeName(const std::string& cn) {
    Name name(X509_NAME_new());
    X509_NAME_add_entry_by_txt(name.get(), "C", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("BR"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name.get(), "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(cn.c_str()), -1,
                               -1, 0);
    return name;
}

// OpenSSL reports failure as zero or a negative number, and some calls return a size on success,
// so any positive value passes.
void Check(int ok, const char* what) {
    if (ok <= 0) throw std::runtime_error(net::OpenSslError(what));
}

// The context supplies the certificates that some values are computed from: "hash" digests the
// public key of cert, which must therefore be set beforehand. X509_add_ext stores a copy, so ext
// is freed here.
void AddExt(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    Check(ext != nullptr, "X509V3_EXT_conf_nid");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// Shared by all authorities in the process, so no two certificates get the same serial; the first
// is 1001.
long NextSerial() {
    static std::atomic<long> serial{1000};
    return ++serial;
}

}  // namespace

const std::string& Folder() {
    // Never destroyed, so that the clean-up at exit can still read it.
    static const std::string* folder = [] {
        // mkdtemp replaces the six X characters in place, so tmpl then holds the real path.
        std::string tmpl = (std::filesystem::temp_directory_path() / "vorla-pix-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        return new std::string(tmpl);
    }();
    // Being static, this registers the handler once. The handler can call Folder() again because
    // both statics are set by then, and the error_code overload keeps a failed removal from
    // throwing during exit.
    static const bool cleanup = [] {
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Folder(), ignored);
        });
        return true;
    }();
    (void)cleanup;
    return *folder;
}

void WriteFile(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
}

net::PrivateKey NewKey() {
    net::PrivateKey key(EVP_RSA_gen(2048));
    Check(key != nullptr, "EVP_RSA_gen");
    return key;
}

Authority::Authority(const std::string& name) {
    ca_.key = NewKey();
    ca_.cert.reset(X509_new());
    X509* c = ca_.cert.get();
    // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), NextSerial());
    // Starting an hour in the past tolerates small clock differences; the end lies 30 days ahead.
    X509_gmtime_adj(X509_getm_notBefore(c), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c), 86400L * 30);
    Name subject = MakeName(name + " Test CA");
    X509_set_subject_name(c, subject.get());
    X509_set_issuer_name(c, subject.get());
    X509_set_pubkey(c, ca_.key.get());
    AddExt(c, c, NID_basic_constraints, "critical,CA:TRUE");
    AddExt(c, c, NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExt(c, c, NID_subject_key_identifier, "hash");
    // Signing comes last because the signature covers every field and extension set above.
    Check(X509_sign(c, ca_.key.get(), EVP_sha256()), "X509_sign");
    caPem_ = net::CertificateToPem(c);
    caFile_ = Folder() + "/" + name + "-ca.pem";
    WriteFile(caFile_, caPem_);
}

// Borrows subject and key, and leaves the key fields of the result for the caller to fill. An
// empty file name keeps the certificate in memory only.
KeyAndCert Authority::Issue(const std::string& file, X509_NAME* subject, EVP_PKEY* key, const std::string& san,
                            bool client) const {
    KeyAndCert kc;
    kc.cert.reset(X509_new());
    X509* c = kc.cert.get();
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), NextSerial());
    X509_gmtime_adj(X509_getm_notBefore(c), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c), 86400L * 30);
    X509_set_subject_name(c, subject);
    X509_set_issuer_name(c, X509_get_subject_name(ca_.cert.get()));
    X509_set_pubkey(c, key);
    AddExt(c, ca_.cert.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExt(c, ca_.cert.get(), NID_ext_key_usage, client ? "clientAuth" : "serverAuth");
    if (!san.empty()) AddExt(c, ca_.cert.get(), NID_subject_alt_name, san);
    Check(X509_sign(c, ca_.key.get(), EVP_sha256()), "X509_sign");
    kc.certPem = net::CertificateToPem(c);
    if (!file.empty()) {
        kc.certFile = Folder() + "/" + file + "-cert.pem";
        WriteFile(kc.certFile, kc.certPem);
    }
    return kc;
}

// Needs at least one entry in dns or ips, as the common name comes from the first DNS name or else
// the first IP. For dns {"localhost", "b.test"} the list becomes "DNS:localhost,DNS:b.test" and
// the common name "localhost".
KeyAndCert Authority::Server(const std::string& file, const std::vector<std::string>& dns,
                             const std::vector<std::string>& ips) const {
    std::string san;
    for (const auto& d : dns) san += (san.empty() ? "" : ",") + std::string("DNS:") + d;
    for (const auto& i : ips) san += (san.empty() ? "" : ",") + std::string("IP:") + i;
    net::PrivateKey key = NewKey();
    Name subject = MakeName(dns.empty() ? ips.front() : dns.front());
    KeyAndCert kc = Issue(file, subject.get(), key.get(), san, false);
    kc.keyPem = net::PrivateKeyToPem(key.get());
    // Moved only after the PEM is made, since key is null from here on.
    kc.key = std::move(key);
    kc.keyFile = Folder() + "/" + file + "-key.pem";
    WriteFile(kc.keyFile, kc.keyPem);
    return kc;
}

KeyAndCert Authority::Client(const std::string& file, const std::string& commonName) const {
    net::PrivateKey key = NewKey();
    Name subject = MakeName(commonName);
    KeyAndCert kc = Issue(file, subject.get(), key.get(), "", true);
    kc.keyPem = net::PrivateKeyToPem(key.get());
    kc.key = std::move(key);
    kc.keyFile = Folder() + "/" + file + "-key.pem";
    WriteFile(kc.keyFile, kc.keyPem);
    return kc;
}

net::Certificate Authority::Sign(X509_REQ* request) const {
    // X509_REQ_get_pubkey returns a new reference, which pub releases; the subject name still
    // belongs to the request.
    net::PrivateKey pub(X509_REQ_get_pubkey(request));
    KeyAndCert kc = Issue("", X509_REQ_get_subject_name(request), pub.get(), "", true);
    return std::move(kc.cert);
}

std::string Authority::Pfx(const KeyAndCert& kc, const std::string& password) {
    PKCS12* p12 = PKCS12_create(password.c_str(), "cliente", kc.key.get(), kc.cert.get(), nullptr, 0, 0, 0, 0, 0);
    Check(p12 != nullptr, "PKCS12_create");
    unsigned char* der = nullptr;
    // With der null, i2d_PKCS12 allocates the buffer itself, hence OPENSSL_free below. The result
    // is binary, so the string is built from the length.
    const int len = i2d_PKCS12(p12, &der);
    PKCS12_free(p12);
    Check(len, "i2d_PKCS12");
    std::string out(reinterpret_cast<char*>(der), static_cast<size_t>(len));
    OPENSSL_free(der);
    return out;
}

}  // namespace testpki
