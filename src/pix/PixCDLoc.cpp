#include "pix/PixCDLoc.h"

#include <cstdio>
#include <fstream>

#include "pix/PixCDPSP.h"
#include "pix/PixExceptions.h"
#include "pix/PixUtils.h"
#include "platform/rtl/DateTime.h"

namespace pix {

void TCindraPixRecebedor::SetNome(const std::string& value) {
    if (value == fNome) return;
    fNome = RemoverAcentos(PrimeirosCaracteres(Trim(value), 25));
}

void TCindraPixRecebedor::SetCidade(const std::string& value) {
    if (value == fCidade) return;
    fCidade = RemoverAcentos(PrimeirosCaracteres(Trim(value), 15));
}

void TCindraPixRecebedor::SetUF(const std::string& value) {
    if (value == fUF) return;
    const std::string uf = Trim(value);
    if (!uf.empty()) {
        const std::string erro = ValidarUF(uf);
        if (!erro.empty())
            throw ECindraPixException(erro);
    }
    fUF = uf;
}

void TCindraPixRecebedor::SetCEP(const std::string& value) {
    if (value == fCEP) return;
    fCEP = OnlyNumbers(value);
}

void TCindraPixRecebedor::SetCodCategoriaComerciante(int value) {
    if (value == fCodCategoriaComerciante) return;
    if (value != 0 && (value < 100 || value > 9999))
        throw ECindraPixException("MCC fora da Faixa, 0100-9999");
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

TPixCDLoc::~TPixCDLoc() {
    if (fPSP) {
        TPixCDPSP* psp = fPSP;
        fPSP = nullptr;
        psp->fpCindraPixCD = nullptr;
    }
}

void TPixCDLoc::SetPSP(TPixCDPSP* value) {
    if (value == fPSP) return;
    if (value)
        RegistrarLog("Atribuindo PSP: " + value->ClassName() + ", Nome: " + value->Name);
    else
        RegistrarLog("Atribuindo PSP: Nil");
    if (fPSP) {
        TPixCDPSP* old = fPSP;
        fPSP = nullptr;
        old->SetCindraPixCD(nullptr);
    }
    fPSP = value;
    fPSPClasse = value ? value->ClassName() : std::string();
    if (value)
        value->SetCindraPixCD(this);
}

void TPixCDLoc::PSPDestruido(TPixCDPSP* psp) {
    if (psp != fPSP) return;
    // The provider is inside its destructor: its class comes from the link.
    RegistrarLog("Removendo PSP: " + fPSPClasse + ", Nome: " + psp->Name);
    fPSP = nullptr;
}

void TPixCDLoc::RegistrarLog(const std::string& ALinha, int aNivelLog) {
    bool tratado = false;
    if (QuandoGravarLog)
        QuandoGravarLog(ALinha, tratado);
    if (tratado || NivelLog < aNivelLog || ArqLOG.empty())
        return;
    int y, mo, d, h, mi, s, ms;
    rtl::DecodeDateTime(rtl::Now(), y, mo, d, h, mi, s, ms);
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%02d/%02d/%02d %02d:%02d:%02d:%03d - ", d, mo, y % 100, h, mi,
                  s, ms);
    // A log that cannot be written must not break the operation.
    std::ofstream out(ArqLOG, std::ios::app | std::ios::binary);
    if (out)
        out << stamp << Utf8ToAnsi(ALinha) << "\r\n";
}

}  // namespace pix
