#pragma once
// A provider that authenticates with OAuth client credentials and presents a
// TLS client certificate (PFX, or certificate and private key), each given as
// a file or as content.
#include <string>

#include "pix/PixCDPSP.h"

namespace pix {

class TCindraPSPCertificate : public TPixCDPSP {
public:
    std::string ClassName() const override { return "TCindraPSPCertificate"; }

    std::string ClientID() const { return GetClientID(); }
    void SetClientID(const std::string& value) { TPixCDPSP::SetClientID(value); }
    std::string ClientSecret() const { return GetClientSecret(); }
    void SetClientSecret(const std::string& value) { TPixCDPSP::SetClientSecret(value); }

    const std::string& ArquivoPFX() const { return fArquivoPFX; }
    void SetArquivoPFX(const std::string& value);
    const std::string& PFX() const { return fPFX; }
    void SetPFX(const std::string& value);
    std::string SenhaPFX() const { return fSenhaPFX.Get(); }
    void SetSenhaPFX(const std::string& value);
    const std::string& ArquivoCertificado() const { return fArquivoCertificado; }
    void SetArquivoCertificado(const std::string& value);
    const std::string& Certificado() const { return fCertificado; }
    void SetCertificado(const std::string& value);
    const std::string& ArquivoChavePrivada() const { return fArquivoChavePrivada; }
    void SetArquivoChavePrivada(const std::string& value);
    const std::string& ChavePrivada() const { return fChavePrivada; }
    void SetChavePrivada(const std::string& value);

    // Whether each credential goes with a request to AURL.
    virtual bool UsarPFX(const std::string& Method, const std::string& AURL);
    virtual bool UsarCertificado(const std::string& Method, const std::string& AURL);
    virtual bool UsarChavePrivada(const std::string& Method, const std::string& AURL);

protected:
    void ConfigurarHeaders(const std::string& Method, const std::string& AURL) override;
    std::vector<std::string> Segredos() const override;

private:
    std::string fArquivoPFX, fPFX, fArquivoCertificado, fCertificado, fArquivoChavePrivada, fChavePrivada;
    TextoOfuscado fSenhaPFX;
};

}  // namespace pix
