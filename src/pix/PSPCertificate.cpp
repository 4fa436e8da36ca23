/*
 * Chooses the client credentials that each exchange presents in TLS: a PFX bundle, or else a
 * certificate and a private key, each optional. Each credential is held as content or as a file
 * path, and setting one form erases the other, so the last setter called wins. ConfigurarHeaders
 * applies the choice to the provider's HTTP client and lists what it used in fpCredenciaisTLS,
 * naming file paths but not showing key or certificate content.
 */
#include "pix/PSPCertificate.h"

#include <algorithm>
#include <iterator>

#include "platform/net/Crypto.h"

namespace pix {

namespace {

// PEM text goes to the TLS layer in DER form; anything else as it is.
struct Conteudo {
    std::string dados;
    net::CredentialFormat formato;
};

// Content with "BEGIN" and a later "END" counts as PEM and is converted; if the conversion yields
// nothing, the text is passed on unchanged, marked PEM. Without both words, as in binary DER, the
// format is left to be detected.
Conteudo ParaTLS(const std::string& content) {
    const auto begin = content.find("BEGIN");
    if (begin != std::string::npos && content.find("END", begin) != std::string::npos) {
        std::string der = net::PemToDer(content);
        if (!der.empty()) return {std::move(der), net::CredentialFormat::DER};
        return {content, net::CredentialFormat::PEM};
    }
    return {content, net::CredentialFormat::Auto};
}

}  // namespace

// Paths are trimmed, but content is stored byte for byte, since binary data may end in bytes that
// look like blanks. An empty value also erases the other form.
void TCindraPSPCertificate::SetArquivoPFX(const std::string& value) {
    fArquivoPFX = Trim(value);
    fPFX.clear();
}
void TCindraPSPCertificate::SetPFX(const std::string& value) {
    fPFX = value;
    fArquivoPFX.clear();
}
void TCindraPSPCertificate::SetSenhaPFX(const std::string& value) {
    // An equal password is not stored again.
    if (!fSenhaPFX.Equals(value)) fSenhaPFX.Set(value);
}
void TCindraPSPCertificate::SetArquivoCertificado(const std::string& value) {
    fArquivoCertificado = Trim(value);
    fCertificado.clear();
}
void TCindraPSPCertificate::SetCertificado(const std::string& value) {
    fCertificado = value;
    fArquivoCertificado.clear();
}
void TCindraPSPCertificate::SetArquivoChavePrivada(const std::string& value) {
    fArquivoChavePrivada = Trim(value);
    fChavePrivada.clear();
}
void TCindraPSPCertificate::SetChavePrivada(const std::string& value) {
    fChavePrivada = value;
    fArquivoChavePrivada.clear();
}

// Adds the password to the base list of secrets; it may be empty, which MascararValores skips.
std::vector<std::string> TCindraPSPCertificate::Segredos() const {
    std::vector<std::string> segredos = TPixCDPSP::Segredos();
    segredos.push_back(SenhaPFX());
    return segredos;
}

// The method and URL play no part here: having content or a path is enough.
bool TCindraPSPCertificate::UsarPFX(const std::string&, const std::string&) {
    return !fPFX.empty() || !fArquivoPFX.empty();
}
bool TCindraPSPCertificate::UsarCertificado(const std::string&, const std::string&) {
    return !fCertificado.empty() || !fArquivoCertificado.empty();
}
bool TCindraPSPCertificate::UsarChavePrivada(const std::string&, const std::string&) {
    return !fChavePrivada.empty() || !fArquivoChavePrivada.empty();
}

void TCindraPSPCertificate::ConfigurarHeaders(const std::string& Method, const std::string& AURL) {
    TPixCDPSP::ConfigurarHeaders(Method, AURL);
    // Credentials are decided afresh for every exchange: they differ by URL.
    auto& http = Http();
    // Without this, a credential set for the previous exchange could still be presented in this
    // one.
    http.ClearClientCredentials();
    fpCredenciaisTLS.clear();

    const std::string senha = SenhaPFX();
    if (UsarPFX(Method, AURL)) {
        if (!fPFX.empty()) {
            http.SetClientCertificate(fPFX, net::CredentialFormat::PFX);
            fpCredenciaisTLS.push_back("Http.Sock.SSL.PFX: <conteúdo definido>");
        } else {
            http.SetClientCertificateFile(fArquivoPFX, net::CredentialFormat::PFX);
        }
        if (!senha.empty()) http.SetKeyPassword(senha);
        // A PFX carries both certificate and key, so the separate ones are ignored even when set.
        return;
    }
    const bool usarCertificado = UsarCertificado(Method, AURL);
    const bool usarChave = UsarChavePrivada(Method, AURL);
    if (usarCertificado) {
        if (!fCertificado.empty()) {
            const Conteudo c = ParaTLS(fCertificado);
            http.SetClientCertificate(c.dados, c.formato);
            fpCredenciaisTLS.push_back("Http.Sock.SSL.Certificate: <conteúdo definido>");
        } else {
            http.SetClientCertificateFile(fArquivoCertificado, net::CredentialFormat::Auto);
            fpCredenciaisTLS.push_back("Http.Sock.SSL.CertificateFile: " + fArquivoCertificado);
        }
    }
    if (usarChave) {
        if (!fChavePrivada.empty()) {
            const Conteudo c = ParaTLS(fChavePrivada);
            http.SetPrivateKey(c.dados, c.formato);
            fpCredenciaisTLS.push_back("Http.Sock.SSL.PrivateKey: <conteúdo definido>");
        } else {
            http.SetPrivateKeyFile(fArquivoChavePrivada, net::CredentialFormat::Auto);
            fpCredenciaisTLS.push_back("Http.Sock.SSL.PrivateKeyFile: " + fArquivoChavePrivada);
        }
        // The PFX password doubles as the private key's password; with a certificate alone it is
        // not set.
        if (!senha.empty()) http.SetKeyPassword(senha);
    }
    // The report lists the credentials in a fixed order.
    static const char* const kOrdem[] = {"Http.Sock.SSL.PFX", "Http.Sock.SSL.PrivateKey:", "Http.Sock.SSL.Certificate:",
                                         "Http.Sock.SSL.PrivateKeyFile", "Http.Sock.SSL.CertificateFile"};
    // The colon in "PrivateKey:" and "Certificate:" keeps these prefixes from matching the "File"
    // lines. With both read from files, the certificate is added first but the key's line, at
    // position 3, sorts before the certificate's, at 4; an unlisted line would get 5 and go last.
    auto posicao = [](const std::string& line) {
        for (size_t i = 0; i < std::size(kOrdem); ++i)
            if (line.rfind(kOrdem[i], 0) == 0) return i;
        return std::size(kOrdem);
    };
    std::stable_sort(fpCredenciaisTLS.begin(), fpCredenciaisTLS.end(),
                     [&](const std::string& a, const std::string& b) { return posicao(a) < posicao(b); });
}

}  // namespace pix
