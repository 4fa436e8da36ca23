#include "printing/compact/ImpressaoGuiaTransitoOstrani.h"

#include "printing/compact/ImpressaoCompacta.h"
#include "printing/compact/RodapeOstrani.h"

namespace printing {

namespace {

using namespace compact;

// Product rows break at 21 lines or more, so that line 36 is left to the
// observation and the closing lines, which fill the page to 22 lines.
constexpr Parametros kOstrani{
    .partes = Partes::Guardadas,
    .geometria = {.B = -5,
                  .primeiraLinha = 15,
                  .N = 21,
                  .nObservacao = 22,
                  .cheiaAoPassar = true,
                  .descricao = 7,
                  .peso = 93,
                  .quantidade = 113,
                  .natureza = 130,
                  .colunaContinua = 135,
                  .rodape = &kRodapeOstrani},
    .continua = Continua::LinhaAtual,
    .observacao = Observacao::SoMemo,
    .W = 150,
    .colunaObservacao = 7,
    .linhaProducaoValidade = true,
    .data = DataRodape::Emissao,
};

}  // namespace

void ImpressaoGuiaTransitoOstrani(TF_CertificadoInspecao*& Form) {
    compact::ImpressaoCompacta(*Form, kOstrani).Imprime();
}

}  // namespace printing
