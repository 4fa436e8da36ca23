#include "printing/compact/ImpressaoCertificadoSanitarioOstrani.h"

#include "printing/compact/ImpressaoCompacta.h"
#include "printing/compact/RodapeOstrani.h"

namespace printing {

namespace {

using namespace compact;

constexpr int B = -5;

// A row may take two lines (its production and validity line), so the page
// is full once 22 lines or more are used.
constexpr Parametros kOstrani{
    .marcadorLotes = "/*PRG# 6111*/",
    .partes = Partes::Guardadas,
    .geometria = {.B = B,
                  .primeiraLinha = 15,
                  .N = 22,
                  .cheiaAoPassar = true,
                  .descricao = B + 12,
                  .peso = B + 98,
                  .quantidade = B + 118,
                  .larguraQuantidade = 12,
                  .natureza = B + 135,
                  .colunaContinua = 135,
                  .rodape = &kRodapeOstrani},
    .continua = Continua::UltimoProdutoNoCorpo,
    .observacao = Observacao::SoMemo,
    .W = 150,
    .colunaObservacao = 7,
    .linhaProducaoValidade = true,
    .data = DataRodape::Emissao,
};

}  // namespace

void ImpressaoCertificadoSanitarioOstrani(TF_CertificadoInspecao*& Form) {
    compact::ImpressaoCompacta(*Form, kOstrani).Imprime();
}

}  // namespace printing
