#pragma once
// Keys, certificates, PFX files and certificate signing requests on OpenSSL.
// Handles are owned by unique_ptr; every failure raises net::Error with
// OpenSSL's own message.
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/net/NetError.h"

namespace net {

struct PrivateKeyFree {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct CertificateFree {
    void operator()(X509* p) const { X509_free(p); }
};
using PrivateKey = std::unique_ptr<EVP_PKEY, PrivateKeyFree>;
using Certificate = std::unique_ptr<X509, CertificateFree>;

// Whatever a credential file or content held.
struct Credentials {
    PrivateKey Key;
    Certificate Cert;
    std::vector<Certificate> Chain;
};

// Text of OpenSSL's error queue (emptied), or `fallback` when it is empty.
std::string OpenSslError(const std::string& fallback);

std::string ReadFile(const std::string& path);

// A private key in PEM (traditional, PKCS#8, encrypted PKCS#8) or DER form.
PrivateKey LoadPrivateKey(const std::string& data, const std::string& password = {});
PrivateKey LoadPrivateKeyFile(const std::string& path, const std::string& password = {});
// An X.509 certificate in PEM or DER form.
Certificate LoadCertificate(const std::string& data);
// A PKCS#12 (PFX) bundle.
Credentials LoadPfx(const std::string& data, const std::string& password);
// PEM text (key and/or certificate), a DER certificate, PFX data or a DER key.
Credentials LoadCredentials(const std::string& data, const std::string& password = {});

// The first PEM block of `pem`, base64-decoded; empty when there is none.
std::string PemToDer(const std::string& pem);
// DER bytes wrapped as PEM with the given label ("CERTIFICATE", "PRIVATE KEY"...).
std::string DerToPem(const std::string& der, const std::string& label);

std::string CertificateToPem(X509* cert);
std::string CertificateToDer(X509* cert);
std::string PrivateKeyToPem(EVP_PKEY* key);  // unencrypted PKCS#8
std::string PrivateKeyToDer(EVP_PKEY* key);  // unencrypted PKCS#8

enum class Digest { SHA1, SHA256, SHA384, SHA512 };

struct CsrSubject {
    std::string CommonName;
    std::string Organization;
    std::string OrganizationalUnit;
    std::string Locality;
    std::string State;
    std::string Country;
    std::string Email;  // left out when empty
};

// A certificate signing request signed with `key`, as PEM text. Texts are
// UTF-8; empty fields are left out of the subject.
std::string MakeCsr(EVP_PKEY* key, const CsrSubject& subject, Digest digest);

}  // namespace net
