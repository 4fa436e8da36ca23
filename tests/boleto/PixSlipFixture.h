#pragma once
// A slip's PIX settings for the bank's stand-in (pixtest::StandInDeployment
// points the facade at it).
#include "PixFixture.h"
#include "boleto/Titulo.h"

namespace pixslip {

// Bank 341 in the sandbox, the demo receiver and payer, a due date, an
// amount, a fine and an interest.
inline void PreencherPix(boleto::TEmissaoQrCode& e, const standin::BankStandIn& bank) {
    e.Gerar = 1;
    e.ChavePIX = "financeiro@vorla.com.br";
    e.RecebedorNome = "Frigorífico Vorla Ltda";
    e.RecebedorCEP = "38064-750";
    e.RecebedorCidade = "Uberaba";
    e.RecebedorUF = "MG";
    e.Ambiente = 0;
    e.TimeOut = 5000;
    e.CodigoBanco = 341;
    e.ClientID = bank.ClientId;
    e.ClientSecret = bank.ClientSecret;
    e.CompradorNome = "Açougue São João";
    e.CompradorDocumento = "123.456.789-09";
    e.Vencimento = rtl::EncodeDate(2025, 3, 10);
    e.DiasPagarAposVenc = 30;
    e.ValorOriginal = 1234.56;
    e.MultaModaliade = 2;
    e.MultaValorPerc = 2;
    e.JurosModaliade = 2;
    e.JurosValorPerc = 0.033;
    e.TempoExpiracao = 86400;
}

}  // namespace pixslip
