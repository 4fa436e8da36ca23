#pragma once
// PIX service provider of bank 341: base URLs per environment, the OAuth2
// client-credentials token, the bank's headers, the sandbox status-code
// query, the client-certificate rule, and the request and renewal of the
// client certificate with a certificate signing request.
#include <functional>
#include <string>

#include "pix/PSPCertificate.h"

namespace pix {

enum TCindraOpenSSLCredential { crePrivKey, crePubKey, creCertX509, crePFXData, creSenhaPFX };

// Hosts of the bank's services, scheme included, without a trailing "/".
struct TPixItauHosts {
    std::string SegurancaProducao = "https://sts.itau.com.br";  // token, certificate
    std::string PixProducao = "https://secure.api.itau";        // PIX receipts interface
    std::string Portal = "https://devportal.itau.com.br";       // sandbox, every endpoint
};

class TPixCDPSPItau : public TCindraPSPCertificate {
public:
    TPixCDPSPItau();
    std::string ClassName() const override { return "TPixCDPSPItau"; }

    std::function<void(TCindraOpenSSLCredential TipoCredencial, std::string& Resposta)> QuandoNecessitarCredenciais;
    std::string xCorrelationID;
    std::string SandboxStatusCode;
    TPixItauHosts Hosts;

    std::string SolicitarCertificado(const std::string& TokenTemporario);
    std::string RenovarCertificado();
    std::string GerarCertificadoCSR();

    void Autenticar() override;
    bool UsarCertificado(const std::string& Method, const std::string& AURL) override;
    bool UsarChavePrivada(const std::string& Method, const std::string& AURL) override;

    // URLs of the token, certificate request and renewal for the environment.
    std::string URLToken() const;
    std::string URLSolicitacao() const;
    std::string URLRenovacao() const;

protected:
    std::string ObterURLAmbiente(TCindraPixCDAmbienteLoc Ambiente) override;
    void ConfigurarHeaders(const std::string& Method, const std::string& AURL) override;
    void ConfigurarParametrosConsulta(const std::string& Method, const std::string& EndPoint) override;
    std::vector<std::string> Segredos() const override;

private:
    bool Producao() const;
    std::string EnviarPedidoCertificado(const std::string& url, const std::string& csr);
    // Posts the request as prepared; an answer other than 200 raises with the status and URL.
    std::string Postar(const std::string& url);

    std::string fTokenTemporario;  // the bearer of a certificate request while it runs
};

}  // namespace pix
