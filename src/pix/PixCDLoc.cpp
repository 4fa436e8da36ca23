/*
 * Holds the receiver's data and the client settings, writes the log, and builds static and dynamic
 * BR Code payloads. The receiver's setters normalise or refuse values as they arrive; a payload
 * call then checks name and city, copies the receiver into a QR code object, has it render itself
 * and logs the text. Refusals met while building a payload pass through DispararExcecao, so they
 * are logged before they are raised, whereas the setters throw directly. Component and provider
 * point at each other without ownership, and both pointers have to change together.
 */
#include "pix/PixCDLoc.h"

#include <cstdio>
#include <fstream>

#include "pix/BRCode.h"
#include "pix/PixCDPSP.h"
#include "pix/PixExceptions.h"
#include "pix/PixUtils.h"
#include "platform/rtl/DateTime.h"

namespace pix {

// The equality test compares the raw input with the stored, normalised text, so " Ana " is worked
// through again even when "Ana" is already held; the result is the same.
void TCindraPixRecebedor::SetNome(const std::string& value) {
    if (value == fNome) return;
    fNome = RemoverAcentos(PrimeirosCaracteres(Trim(value), 25));
}

void TCindraPixRecebedor::SetCidade(const std::string& value) {
    if (value == fCidade) return;
    fCidade = RemoverAcentos(PrimeirosCaracteres(Trim(value), 15));
}

// Validation comes before the assignment, so a refused state leaves the old one in place. Blank
// input trims to empty, skips validation and clears the field.
void TCindraPixRecebedor::SetUF(const std::string& value) {
    if (value == fUF) return;
    const std::string uf = Trim(value);
    if (!uf.empty()) {
        const std::string erro = ValidarUF(uf);
        if (!erro.empty()) throw ECindraPixException(erro);
    }
    fUF = uf;
}

void TCindraPixRecebedor::SetCEP(const std::string& value) {
    if (value == fCEP) return;
    fCEP = OnlyNumbers(value);
}

void TCindraPixRecebedor::SetCodCategoriaComerciante(int value) {
    if (value == fCodCategoriaComerciante) return;
    // 0 stands for no category and bypasses the range test: 99 is refused, 100 and 9999 pass.
    if (value != 0 && (value < 100 || value > 9999)) throw ECindraPixException("MCC fora da Faixa, 0100-9999");
    fCodCategoriaComerciante = value;
}

void TCindraPixRecebedor::Clear() {
    fNome.clear();
    fCidade.clear();
    fUF.clear();
    fCEP.clear();
    fCodCategoriaComerciante = 0;
}

TPixCDLoc::TPixCDLoc() = default;

// The provider outlives the component, so its back pointer is reset here; otherwise its next log
// line would go through a dangling pointer. The field is written directly, which avoids a call
// back into SetPSP.
TPixCDLoc::~TPixCDLoc() {
    if (fPSP) {
        TPixCDPSP* psp = fPSP;
        fPSP = nullptr;
        psp->fpCindraPixCD = nullptr;
    }
}

void TPixCDLoc::SetPSP(TPixCDPSP* value) {
    if (value == fPSP) return;
    if (value) RegistrarLog("Atribuindo PSP: " + value->ClassName() + ", Nome: " + value->Name);
    else RegistrarLog("Atribuindo PSP: Nil");
    // The own pointer is cleared before the old provider is told. Its SetCindraPixCD then sees
    // that PSP() is no longer itself and does not call back, which ends the recursion.
    if (fPSP) {
        TPixCDPSP* old = fPSP;
        fPSP = nullptr;
        old->SetCindraPixCD(nullptr);
    }
    fPSP = value;
    fPSPClasse = value ? value->ClassName() : std::string();
    // The provider finds PSP() already equal to itself and stops there. If it was linked to
    // another component, it detaches from that one first.
    if (value) value->SetCindraPixCD(this);
}

void TPixCDLoc::PSPDestruido(TPixCDPSP* psp) {
    if (psp != fPSP) return;
    // The provider is inside its destructor: its class comes from the link.
    RegistrarLog("Removendo PSP: " + fPSPClasse + ", Nome: " + psp->Name);
    fPSP = nullptr;
}

void TPixCDLoc::RegistrarLog(const std::string& ALinha, int aNivelLog) {
    bool tratado = false;
    // The handler runs before the level is tested: with NivelLog 2, a level 3 line still reaches
    // it but not the file.
    if (QuandoGravarLog) QuandoGravarLog(ALinha, tratado);
    if (tratado || NivelLog < aNivelLog || ArqLOG.empty()) return;
    int y, mo, d, h, mi, s, ms;
    rtl::DecodeDateTime(rtl::Now(), y, mo, d, h, mi, s, ms);
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%02d/%02d/%02d %02d:%02d:%02d:%03d - ", d, mo, y % 100, h, mi, s, ms);
    // A log that cannot be written must not break the operation.
    std::ofstream out(ArqLOG, std::ios::app | std::ios::binary);
    if (out) out << stamp << Utf8ToAnsi(ALinha) << "\r\n";
}

void TPixCDLoc::DispararExcecao(const ECindraPixException& e) {
    RegistrarLog(e.ClassName() + ": " + e.Message());
    throw e;
}

std::string TPixCDLoc::FaltasDoRecebedor() const {
    // Judged as the payload writes them: a name of no Latin letter at all
    // ("東京商店") is no name in a BR Code.
    std::string erros;
    if (TextoPlanoBRCode(fRecebedor.Nome()).empty()) erros += "Nome do Recebedor não informado\r\n";
    if (TextoPlanoBRCode(fRecebedor.Cidade()).empty()) erros += "Cidade do Recebedor não informada\r\n";
    return erros;
}

void TPixCDLoc::VerificarRecebedor() {
    const std::string erros = FaltasDoRecebedor();
    if (!erros.empty()) DispararExcecao(ECindraPixException(erros));
}

void TPixCDLoc::PreencherRecebedor(TCindraPIXQRCodeBase& qr) const {
    qr.NomeRecebedor = fRecebedor.Nome();
    qr.CidadeRecebedor = fRecebedor.Cidade();
    qr.CEPRecebedor = fRecebedor.CEP();
    qr.CodigoCategoriaComerciante = fRecebedor.CodCategoriaComerciante();
}

template <typename QRCode>
std::string TPixCDLoc::Montar(const QRCode& qr) {
    try {
        return qr.AsString();
    } catch (const ECindraPixException& e) {
        DispararExcecao(e);  // logged as the component's own refusals are
    }
}

std::string TPixCDLoc::RegistrarPayload(const std::string& payload) {
    if (NivelLog >= 1) RegistrarLog("   " + payload);
    return payload;
}

// Valor is passed on even when it is zero; only the logged arguments leave it out.
std::string TPixCDLoc::GerarQRCodeDinamico(const std::string& Location, const std::string& TxID, rtl::Currency Valor) {
    if (NivelLog >= 1) {
        std::string args = Location;
        if (!TxID.empty()) args += ", " + TxID;
        if (Valor > rtl::Currency()) args += ", " + Valor.ToString('.');
        RegistrarLog("GerarQRCodeDinamico( " + args + " )");
    }
    VerificarRecebedor();

    TCindraPIXQRCodeDinamico qr;
    PreencherRecebedor(qr);
    qr.URL = Location;
    qr.Valor = Valor;
    return RegistrarPayload(Montar(qr));
}

std::string TPixCDLoc::GerarQRCodeEstatico(const std::string& ChavePix, rtl::Currency Valor,
                                           const std::string& infoAdicional, const std::string& TxId) {
    if (NivelLog >= 1)
        RegistrarLog("GerarQRCodeEstatico( " + Valor.ToString('.') + ", " + ChavePix + ", " + infoAdicional + ", " +
                     TxId + " )");
    std::string erros = FaltasDoRecebedor();
    // Key faults are added to the receiver's, so one exception lists everything to correct.
    if (Trim(ChavePix).empty()) erros += "Chave Pix não informada\r\n";
    else if (DetectarTipoChave(ChavePix) == tchNenhuma) erros += "Chave Pix inválida\r\n";
    if (!erros.empty()) DispararExcecao(ECindraPixException(erros));

    TCindraPIXQRCodeEstatico qr;
    PreencherRecebedor(qr);
    qr.ChavePix = ChavePix;
    qr.Valor = Valor;
    qr.InfoAdicional = infoAdicional;
    qr.TxId = TxId;
    return RegistrarPayload(Montar(qr));
}

std::string TPixCDLoc::GerarQRCodeEstatico(rtl::Currency Valor, const std::string& infoAdicional,
                                           const std::string& TxId) {
    // DispararExcecao does not return, so fPSP is set on the next line.
    if (!fPSP) DispararExcecao(ECindraPixException(kComponenteNaoAtribuido));
    return GerarQRCodeEstatico(fPSP->ChavePIX(), Valor, infoAdicional, TxId);
}

}  // namespace pix
