/*
 * Reads keys, certificates and PKCS#12 bundles from bytes in memory, writes them back as PEM or
 * DER, and builds signing requests. Input passes through a read-only memory BIO from MemoryIn;
 * output collects in one from MemoryOut and is copied out by Drain. OpenSSL's per-thread error
 * queue is shared state: the loaders clear it on entry so that the text OpenSslError puts in an
 * exception belongs to the current call. LoadCredentials sits on top, recognises the format by
 * trying the parsers in turn, and hands over to LoadPfx or LoadPrivateKey where they fit.
 */
#include "platform/net/Crypto.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace net {

namespace {

struct BioFree {
    void operator()(BIO* p) const { BIO_free(p); }
};
struct ReqFree {
    void operator()(X509_REQ* p) const { X509_REQ_free(p); }
};
struct Pkcs12Free {
    void operator()(PKCS12* p) const { PKCS12_free(p); }
};
// Frees the stack together with the certificates still in it, so a certificate that gets another
// owner has to be taken off the stack first.
struct StackFree {
    void operator()(STACK_OF(X509) * p) const { sk_X509_pop_free(p, X509_free); }
};
using Bio = std::unique_ptr<BIO, BioFree>;

// The BIO reads straight from data without copying it, so the string must outlive the BIO. Reading
// also uses the BIO up, which is why each format attempt below opens a new one.
Bio MemoryIn(const std::string& data) {
    Bio bio(BIO_new_mem_buf(data.data(), static_cast<int>(data.size())));
    if (!bio) throw Error(OpenSslError("BIO_new_mem_buf falhou"));
    return bio;
}

Bio MemoryOut() {
    Bio bio(BIO_new(BIO_s_mem()));
    if (!bio) throw Error(OpenSslError("BIO_new falhou"));
    return bio;
}

// The pointer leads into the BIO's own buffer, so the bytes are copied before the caller frees it.
// The explicit size keeps zero bytes in DER output.
std::string Drain(BIO* bio) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<size_t>(size));
}

bool IsPem(const std::string& data) { return data.find("-----BEGIN") != std::string::npos; }

// Gives OpenSSL the password held in the string behind user; without a callback it would prompt on
// the terminal. The returned length counts, so no terminator is written, and at most size bytes
// are copied.
int PasswordCallback(char* buf, int size, int, void* user) {
    const auto* password = static_cast<const std::string*>(user);
    const int n = std::min(size, static_cast<int>(password->size()));
    std::copy_n(password->data(), n, buf);
    return n;
}

const EVP_MD* DigestOf(Digest digest) {
    switch (digest) {
    case Digest::SHA1: return EVP_sha1();
    case Digest::SHA256: return EVP_sha256();
    case Digest::SHA384: return EVP_sha384();
    case Digest::SHA512: return EVP_sha512();
    }
    return EVP_sha512();
}

}  // namespace

// ERR_get_error removes each entry, oldest first, and several are joined with "; ". A second call
// straight after gets the fallback, because the queue is then empty.
std::string OpenSslError(const std::string& fallback) {
    std::string text;
    while (const unsigned long code = ERR_get_error()) {
        char buf[256];
        ERR_error_string_n(code, buf, sizeof buf);
        if (!text.empty()) text += "; ";
        text += buf;
    }
    return text.empty() ? fallback : text;
}

std::string ReadFile(const std::string& path) {
    // Binary mode keeps DER bytes from being altered by line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error("Arquivo não encontrado: " + path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

PrivateKey LoadPrivateKey(const std::string& data, const std::string& password) {
    ERR_clear_error();
    // The callback argument is a plain void pointer, which a const string cannot be passed as,
    // hence the copy.
    std::string pw = password;
    if (IsPem(data)) {
        Bio bio = MemoryIn(data);
        PrivateKey key(PEM_read_bio_PrivateKey(bio.get(), nullptr, &PasswordCallback, &pw));
        if (!key) throw Error(OpenSslError("Chave privada inválida"));
        return key;
    }
    {
        // Unencrypted DER is tried first, as it needs no password. A failure leaves its errors
        // queued, so if the encrypted form fails too, the message covers both attempts.
        Bio bio = MemoryIn(data);
        if (PrivateKey key{d2i_PrivateKey_bio(bio.get(), nullptr)}) return key;
    }
    // Encrypted PKCS#8 in DER form.
    Bio bio = MemoryIn(data);
    PrivateKey key(d2i_PKCS8PrivateKey_bio(bio.get(), nullptr, &PasswordCallback, &pw));
    if (!key) throw Error(OpenSslError("Chave privada inválida"));
    // Drops what the failed first attempt left in the queue, so that it does not turn up in a
    // later error text.
    ERR_clear_error();
    return key;
}

PrivateKey LoadPrivateKeyFile(const std::string& path, const std::string& password) {
    return LoadPrivateKey(ReadFile(path), password);
}

Certificate LoadCertificate(const std::string& data) {
    ERR_clear_error();
    Bio bio = MemoryIn(data);
    // From PEM text with several certificates, the first one is returned.
    Certificate cert(IsPem(data) ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)
                                 : d2i_X509_bio(bio.get(), nullptr));
    if (!cert) throw Error(OpenSslError("Certificado inválido"));
    return cert;
}

Credentials LoadPfx(const std::string& data, const std::string& password) {
    ERR_clear_error();
    Bio bio = MemoryIn(data);
    std::unique_ptr<PKCS12, Pkcs12Free> p12(d2i_PKCS12_bio(bio.get(), nullptr));
    if (!p12) throw Error(OpenSslError("PFX inválido"));
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    STACK_OF(X509)* chain = nullptr;
    // On success the key, the certificate and the chain belong to the caller. Any of them may be
    // null if the bundle does not hold it, so callers check the fields of the result.
    if (!PKCS12_parse(p12.get(), password.c_str(), &key, &cert, &chain))
        throw Error(OpenSslError("PFX inválido ou senha incorreta"));
    Credentials out;
    out.Key.reset(key);
    out.Cert.reset(cert);
    // Shifting from the front keeps the stack's order and moves each certificate into Chain; owned
    // then frees only the emptied stack. A bundle without further certificates may give a null
    // chain, which the loop condition allows for.
    std::unique_ptr<STACK_OF(X509), StackFree> owned(chain);
    while (owned && sk_X509_num(owned.get()) > 0) out.Chain.emplace_back(sk_X509_shift(owned.get()));
    return out;
}

Credentials LoadCredentials(const std::string& data, const std::string& password) {
    ERR_clear_error();
    Credentials out;
    if (IsPem(data)) {
        std::string pw = password;
        Bio bio = MemoryIn(data);
        // Reads all the blocks in one pass, so key and certificates may come in any order.
        STACK_OF(X509_INFO)* infos = PEM_X509_INFO_read_bio(bio.get(), nullptr, &PasswordCallback, &pw);
        if (infos) {
            for (int i = 0; i < sk_X509_INFO_num(infos); ++i) {
                X509_INFO* info = sk_X509_INFO_value(infos, i);
                if (info->x509) {
                    // X509_INFO_free drops the entry's own reference below, so an extra one is
                    // taken for the pointer kept in out. The key further down is treated the same
                    // way.
                    X509_up_ref(info->x509);
                    // The first certificate becomes Cert and later ones go to Chain: for A, B, C,
                    // Cert is A and Chain holds B and C. The certificate meant for use must
                    // therefore come first in the text.
                    if (!out.Cert) out.Cert.reset(info->x509);
                    else out.Chain.emplace_back(info->x509);
                }
                if (info->x_pkey && info->x_pkey->dec_pkey && !out.Key) {
                    EVP_PKEY_up_ref(info->x_pkey->dec_pkey);
                    out.Key.reset(info->x_pkey->dec_pkey);
                }
            }
            sk_X509_INFO_pop_free(infos, X509_INFO_free);
        }
        // Second chance for a key the pass above did not decode. The search also matches labels
        // such as "ENCRYPTED PRIVATE KEY", and an exception from LoadPrivateKey ends the whole
        // load, even when a certificate was found.
        if (!out.Key && data.find("PRIVATE KEY") != std::string::npos) out.Key = LoadPrivateKey(data, password);
        if (!out.Key && !out.Cert) throw Error(OpenSslError("Conteúdo PEM inválido"));
        ERR_clear_error();
        return out;
    }
    {
        Bio bio = MemoryIn(data);
        if (Certificate cert{d2i_X509_bio(bio.get(), nullptr)}) {
            out.Cert = std::move(cert);
            ERR_clear_error();
            return out;
        }
    }
    {
        Bio bio = MemoryIn(data);
        // This parse only recognises the container and needs no password; LoadPfx parses the data
        // again. A wrong password is thus reported as a PFX error instead of the data being tried
        // as a key.
        if (std::unique_ptr<PKCS12, Pkcs12Free> p12{d2i_PKCS12_bio(bio.get(), nullptr)}) {
            ERR_clear_error();
            return LoadPfx(data, password);
        }
    }
    ERR_clear_error();
    out.Key = LoadPrivateKey(data, password);
    return out;
}

std::string PemToDer(const std::string& pem) {
    const auto begin = pem.find("-----BEGIN");
    if (begin == std::string::npos) return {};
    const auto bodyStart = pem.find('\n', begin);
    const auto end = pem.find("-----END", begin);
    // A BEGIN line without a line break or an END marker after it counts as no block and gives an
    // empty result.
    if (bodyStart == std::string::npos || end == std::string::npos || end < bodyStart) return {};
    std::string b64;
    for (size_t i = bodyStart; i < end; ++i) {
        const char c = pem[i];
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=') b64 += c;
    }
    // Encrypted traditional keys carry "Proc-Type:" lines: those cannot be
    // handed over as DER and are left to the caller as PEM.
    if (pem.substr(bodyStart, end - bodyStart).find(':') != std::string::npos) return {};
    // Four characters decode to three bytes, and the padding is taken off afterwards. "TWE=" gives
    // n = 3, and its one "=" brings size down to 2.
    std::string der((b64.size() / 4) * 3 + 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(der.data()),
                                  reinterpret_cast<const unsigned char*>(b64.data()), static_cast<int>(b64.size()));
    if (n < 0) throw Error(OpenSslError("Base64 inválido no PEM"));
    size_t size = static_cast<size_t>(n);
    // EVP_DecodeBlock counts padding as data.
    for (auto it = b64.rbegin(); it != b64.rend() && *it == '='; ++it) --size;
    der.resize(size);
    return der;
}

std::string DerToPem(const std::string& der, const std::string& label) {
    // Each started group of three bytes takes four characters, plus one for the terminator
    // EVP_EncodeBlock writes but does not count. For 50 bytes the buffer is 69, n is 68, and the
    // body lines hold 64 and 4 characters.
    std::string b64(((der.size() + 2) / 3) * 4 + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()),
                                  reinterpret_cast<const unsigned char*>(der.data()), static_cast<int>(der.size()));
    b64.resize(static_cast<size_t>(n));
    std::string out = "-----BEGIN " + label + "-----\n";
    for (size_t i = 0; i < b64.size(); i += 64) out += b64.substr(i, 64) + "\n";
    out += "-----END " + label + "-----\n";
    return out;
}

std::string CertificateToPem(X509* cert) {
    Bio bio = MemoryOut();
    if (!PEM_write_bio_X509(bio.get(), cert)) throw Error(OpenSslError("PEM_write_bio_X509 falhou"));
    return Drain(bio.get());
}

std::string CertificateToDer(X509* cert) {
    Bio bio = MemoryOut();
    if (!i2d_X509_bio(bio.get(), cert)) throw Error(OpenSslError("i2d_X509_bio falhou"));
    return Drain(bio.get());
}

std::string PrivateKeyToPem(EVP_PKEY* key) {
    Bio bio = MemoryOut();
    if (!PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr))
        throw Error(OpenSslError("PEM_write_bio_PrivateKey falhou"));
    return Drain(bio.get());
}

std::string PrivateKeyToDer(EVP_PKEY* key) {
    Bio bio = MemoryOut();
    if (!i2d_PKCS8PrivateKey_bio(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr))
        throw Error(OpenSslError("i2d_PKCS8PrivateKey_bio falhou"));
    return Drain(bio.get());
}

std::string MakeCsr(EVP_PKEY* key, const CsrSubject& subject, Digest digest) {
    if (!key) throw Error("Chave privada não carregada");
    ERR_clear_error();
    std::unique_ptr<X509_REQ, ReqFree> req(X509_REQ_new());
    // The value 0 stands for version 1, the one PKCS#10 defines.
    if (!req || !X509_REQ_set_version(req.get(), 0)) throw Error(OpenSslError("X509_REQ_new falhou"));
    // The name stays owned by req, so it is filled in place and not freed here.
    X509_NAME* name = X509_REQ_get_subject_name(req.get());
    // The order of this table is the order of the fields in the subject.
    const std::pair<const char*, const std::string*> entries[] = {
        // clang-format off
        {"C", &subject.Country},       {"ST", &subject.State},
        {"L", &subject.Locality},      {"O", &subject.Organization},
        {"OU", &subject.OrganizationalUnit}, {"CN", &subject.CommonName},
        {"emailAddress", &subject.Email},
        // clang-format on
    };
    for (const auto& [field, value] : entries) {
        if (value->empty()) continue;
        // The first -1 has the length taken from the terminator, the second appends at the end,
        // and 0 starts a new name component. OpenSSL enforces its own limits: a Country of "BRA"
        // is refused, since C takes two characters, and the exception names the field.
        if (!X509_NAME_add_entry_by_txt(name, field, MBSTRING_UTF8,
                                        reinterpret_cast<const unsigned char*>(value->c_str()), -1, -1, 0))
            throw Error(OpenSslError(std::string("Campo inválido no pedido: ") + field));
    }
    if (!X509_REQ_set_pubkey(req.get(), key)) throw Error(OpenSslError("X509_REQ_set_pubkey falhou"));
    // Signing comes last because the signature covers the subject and the public key; a change
    // after it would make the signature invalid.
    if (X509_REQ_sign(req.get(), key, DigestOf(digest)) <= 0) throw Error(OpenSslError("X509_REQ_sign falhou"));
    Bio bio = MemoryOut();
    if (!PEM_write_bio_X509_REQ(bio.get(), req.get())) throw Error(OpenSslError("PEM_write_bio_X509_REQ falhou"));
    return Drain(bio.get());
}

}  // namespace net
