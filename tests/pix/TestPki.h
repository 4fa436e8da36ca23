#pragma once
// A certificate authority, server and client certificates made at test time,
// kept in memory and written as files into a fresh temporary folder.
#include <openssl/x509.h>

#include <string>
#include <vector>

#include "platform/net/Crypto.h"

namespace testpki {

struct KeyAndCert {
    net::PrivateKey key;
    net::Certificate cert;
    std::string keyPem, certPem;
    std::string keyFile, certFile;
};

net::PrivateKey NewKey();

class Authority {
public:
    // A new CA named `name`, its certificate written to <folder>/<name>-ca.pem.
    explicit Authority(const std::string& name);

    const std::string& CaFile() const { return caFile_; }
    const std::string& CaPem() const { return caPem_; }
    X509* CaCert() const { return ca_.cert.get(); }

    // Server certificate for the given DNS names and IP addresses.
    KeyAndCert Server(const std::string& file, const std::vector<std::string>& dns,
                      const std::vector<std::string>& ips) const;
    KeyAndCert Client(const std::string& file, const std::string& commonName) const;
    // A certificate for the request's subject and key, signed by this CA.
    net::Certificate Sign(X509_REQ* request) const;
    // PKCS#12 bundle of a key and certificate.
    static std::string Pfx(const KeyAndCert& kc, const std::string& password);

private:
    KeyAndCert Issue(const std::string& file, X509_NAME* subject, EVP_PKEY* key, const std::string& san,
                     bool client) const;
    KeyAndCert ca_;
    std::string caFile_, caPem_;
};

// Folder of this test run's files, made once.
const std::string& Folder();
void WriteFile(const std::string& path, const std::string& data);

}  // namespace testpki
