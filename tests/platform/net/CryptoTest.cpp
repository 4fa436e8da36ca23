// Keys, certificates, PFX and signing requests.
#include <gtest/gtest.h>
#include <openssl/pem.h>

#include "TestPki.h"
#include "platform/net/Crypto.h"

namespace {

struct Material {
    testpki::Authority ca{"net"};
    testpki::KeyAndCert client = ca.Client("net-cliente", "Cliente Net");
    static Material& Get() {
        static Material m;
        return m;
    }
};

}  // namespace

TEST(NetCrypto, PemAndDerFormsCarryTheSameCertificateAndKey) {
    const auto& m = Material::Get();
    const std::string der = net::PemToDer(m.client.certPem);
    EXPECT_EQ(der, net::CertificateToDer(m.client.cert.get()));
    EXPECT_EQ(net::DerToPem(der, "CERTIFICATE"), m.client.certPem);
    EXPECT_EQ(X509_cmp(net::LoadCertificate(der).get(), m.client.cert.get()), 0);
    EXPECT_EQ(net::PemToDer("no pem here"), "");

    const std::string keyDer = net::PemToDer(m.client.keyPem);
    net::PrivateKey key = net::LoadPrivateKey(keyDer);
    EXPECT_EQ(EVP_PKEY_eq(key.get(), m.client.key.get()), 1);
    EXPECT_THROW(net::LoadPrivateKey("-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n"), net::Error);
}

TEST(NetCrypto, CredentialsLoadFromPemPfxOrDer) {
    const auto& m = Material::Get();
    struct Case {
        const char* what;
        std::string data;
        std::string password;
        bool key;
        bool cert;
    };
    const Case cases[] = {
        {"PEM key and certificate", m.client.keyPem + m.client.certPem, "", true, true},
        {"PFX", testpki::Authority::Pfx(m.client, "s3nha"), "s3nha", true, true},
        {"DER certificate", net::CertificateToDer(m.client.cert.get()), "", false, true},
        {"DER key", net::PrivateKeyToDer(m.client.key.get()), "", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        net::Credentials got = net::LoadCredentials(c.data, c.password);
        EXPECT_EQ(got.Key != nullptr, c.key);
        EXPECT_EQ(got.Cert != nullptr, c.cert);
        if (c.key) {
            EXPECT_EQ(EVP_PKEY_eq(got.Key.get(), m.client.key.get()), 1);
        }
        if (c.cert) {
            EXPECT_EQ(X509_cmp(got.Cert.get(), m.client.cert.get()), 0);
        }
    }
    try {
        net::LoadPfx(testpki::Authority::Pfx(m.client, "s3nha"), "errada");
        ADD_FAILURE();
    } catch (const net::Error& e) {
        EXPECT_FALSE(std::string(e.what()).empty());
    }
}

TEST(NetCrypto, SigningRequestCarriesSubjectDigestAndAValidSignature) {
    const auto& m = Material::Get();
    net::CsrSubject subject;
    subject.CommonName = "cliente-1";
    subject.Organization = "Frigorífico São João";
    subject.OrganizationalUnit = "Expedição";
    subject.Locality = "Araçatuba";
    subject.State = "SP";
    subject.Country = "BR";
    const std::string pem = net::MakeCsr(m.client.key.get(), subject, net::Digest::SHA512);

    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    X509_REQ* req = PEM_read_bio_X509_REQ(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(X509_REQ_verify(req, m.client.key.get()), 1);
    EXPECT_EQ(X509_REQ_get_signature_nid(req), NID_sha512WithRSAEncryption);
    X509_NAME* name = X509_REQ_get_subject_name(req);
    EXPECT_EQ(X509_NAME_entry_count(name), 6);
    EXPECT_EQ(X509_NAME_get_index_by_NID(name, NID_pkcs9_emailAddress, -1), -1);
    ASN1_STRING* org =
        X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, X509_NAME_get_index_by_NID(name, NID_organizationName, -1)));
    unsigned char* utf8 = nullptr;
    const int len = ASN1_STRING_to_UTF8(&utf8, org);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(utf8), static_cast<size_t>(len)), "Frigorífico São João");
    OPENSSL_free(utf8);
    X509_REQ_free(req);

    EXPECT_THROW(net::MakeCsr(nullptr, subject, net::Digest::SHA512), net::Error);
}
