#include "printing/compact/ImpressaoGuiaTransitoRuvenzo.h"

#include "printing/compact/ImpressaoGuiaObservacaoPorLinha.h"

namespace printing {

namespace {

using namespace compact;

// The consignee typed in edit_consignatario, as typed, when it holds more
// than blanks; else the first row's.
// clang-format off
constexpr ParametrosGuiaPorLinha kRuvenzo{
    .compacta = {.partes = Partes::Guardadas,
                 .geometria = {.primeiraLinha = 13, .N = 9, .descricao = 10, .peso = 71, .quantidade = 92,
                               .natureza = 108},
                 .continua = Continua::Nenhum,
                 .W = 73,  // the closing line's asterisks, at column 8
                 .colunaObservacao = 8},
    .regraDadosCertificado = true,
    .rodape = &TF_CertificadoInspecao::ImprimeRodapeGuiaRuvenzo,
    .observacaoPedidoNoRodape = true,
};
// clang-format on

}  // namespace

void ImpressaoGuiaTransitoRuvenzo(TF_CertificadoInspecao*& Form) {
    compact::ImpressaoGuiaObservacaoPorLinha(*Form, kRuvenzo).Imprime();
}

}  // namespace printing
