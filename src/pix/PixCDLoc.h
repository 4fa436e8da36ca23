#pragma once
// The PIX client component: receiver data, environment, time-out, proxy and
// log settings. Its provider (PSP) runs the HTTP exchanges; the two are
// linked both ways and setting either side sets the other.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/rtl/Currency.h"

namespace pix {

class TPixCDPSP;
class ECindraPixException;
struct TCindraPIXQRCodeBase;

enum TCindraPixCDAmbienteLoc { ambTeste, ambProducao, ambPreProducao };

class TCindraPixRecebedor {
public:
    const std::string& Nome() const { return fNome; }
    const std::string& Cidade() const { return fCidade; }
    const std::string& UF() const { return fUF; }
    const std::string& CEP() const { return fCEP; }
    int CodCategoriaComerciante() const { return fCodCategoriaComerciante; }

    void SetNome(const std::string& value);      // trimmed, 25 characters, no accents
    void SetCidade(const std::string& value);    // trimmed, 15 characters, no accents
    void SetUF(const std::string& value);        // a valid state or empty
    void SetCEP(const std::string& value);       // digits only
    void SetCodCategoriaComerciante(int value);  // 0 or 100..9999

    void Clear();
    void Assign(const TCindraPixRecebedor& other) { *this = other; }

private:
    std::string fNome, fCidade, fUF, fCEP;
    int fCodCategoriaComerciante = 0;
};

struct TCindraPixDadosAutomacao {
    std::string NomeSoftwareHouse;
    std::string CNPJSoftwareHouse;
    std::string NomeAplicacao;
    std::string VersaoAplicacao;
    void Clear() { *this = {}; }
};

struct TCindraHttpProxy {
    std::string Host;
    std::string Port;
    std::string User;
    std::string Pass;
    void Clear() { *this = {}; }
};

class TPixCDLoc {
public:
    TPixCDLoc();
    ~TPixCDLoc();
    TPixCDLoc(const TPixCDLoc&) = delete;
    TPixCDLoc& operator=(const TPixCDLoc&) = delete;

    std::string Name;  // component name, written in the log when a PSP is linked

    TCindraPixRecebedor& Recebedor() { return fRecebedor; }
    void SetRecebedor(const TCindraPixRecebedor& value) { fRecebedor.Assign(value); }
    TCindraPixDadosAutomacao& DadosAutomacao() { return fDadosAutomacao; }
    void SetDadosAutomacao(const TCindraPixDadosAutomacao& value) { fDadosAutomacao = value; }
    TCindraHttpProxy& Proxy() { return fProxy; }
    void SetProxy(const TCindraHttpProxy& value) { fProxy = value; }

    int TimeOut = 90000;  // milliseconds; 0 keeps the HTTP client's own
    // Largest answer, in bytes, as read and as a compressed answer grows:
    // an answer could otherwise fill the memory.
    std::size_t LimiteDescompactacao = 32 * 1024 * 1024;
    TCindraPixCDAmbienteLoc Ambiente = ambTeste;
    std::string ArqLOG;
    std::uint8_t NivelLog = 1;
    // Receives every log line; setting Tratado keeps the line out of the file.
    std::function<void(const std::string& ALogLine, bool& Tratado)> QuandoGravarLog;

    TPixCDPSP* PSP() const { return fPSP; }
    void SetPSP(TPixCDPSP* value);

    void RegistrarLog(const std::string& ALinha, int aNivelLog = 1);

    // Raises, logged, "Nome do Recebedor não informado" and "Cidade do
    // Recebedor não informada" (a line each) when the receiver has no name
    // or no city in the plain letters a payload is written in.
    void VerificarRecebedor();

    // BR Code payloads with this component's receiver. Both need the
    // receiver's name and city; the static one a valid PIX key. What is
    // missing, and whatever else the payload's rules refuse, is raised as one
    // ECindraPixException, a line per message. The dynamic payload points at
    // a location URL, with the amount when given; its transaction id is only
    // logged: field 62-05 of a dynamic payload is always "***".
    std::string GerarQRCodeDinamico(const std::string& Location, const std::string& TxID, rtl::Currency Valor);
    std::string GerarQRCodeEstatico(const std::string& ChavePix, rtl::Currency Valor, const std::string& infoAdicional,
                                    const std::string& TxId);
    // With the provider's key; raises "Componente CindraPSP não atribuido" without a provider.
    std::string GerarQRCodeEstatico(rtl::Currency Valor, const std::string& infoAdicional, const std::string& TxId);

private:
    [[noreturn]] void DispararExcecao(const ECindraPixException& e);
    // The receiver's missing name and city, a line each.
    std::string FaltasDoRecebedor() const;
    void PreencherRecebedor(TCindraPIXQRCodeBase& qr) const;
    template <typename QRCode>
    std::string Montar(const QRCode& qr);                      // the payload, or its refusal logged and raised
    std::string RegistrarPayload(const std::string& payload);  // logs it, gives it back

    friend class TPixCDPSP;
    // Called by a linked provider that is being destroyed.
    void PSPDestruido(TPixCDPSP* psp);

    TCindraPixRecebedor fRecebedor;
    TCindraPixDadosAutomacao fDadosAutomacao;
    TCindraHttpProxy fProxy;
    TPixCDPSP* fPSP = nullptr;
    std::string fPSPClasse;  // the linked provider's class, for the log when it goes
};

}  // namespace pix
