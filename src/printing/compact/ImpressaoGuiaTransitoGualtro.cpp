#include "printing/compact/ImpressaoGuiaTransitoGualtro.h"

#include "printing/compact/ImpressaoGuiaObservacaoPorLinha.h"

namespace printing {

namespace {

using namespace compact;

// clang-format off
constexpr ParametrosGuiaPorLinha kGualtro{
    .compacta = {.partes = Partes::PrimeiraLinha,
                 .geometria = {.primeiraLinha = 11, .N = 12, .descricao = 10, .peso = 68, .quantidade = 92,
                               .natureza = 108},
                 .continua = Continua::Nenhum,
                 .W = 73,  // the closing line's asterisks, at column 8
                 .colunaObservacao = 8},
    .regraDadosCertificado = true,
    .rodape = &TF_CertificadoInspecao::ImprimeRodapeGuiaGualtro,
    .observacaoPedidoNoRodape = true,
};
// clang-format on

}  // namespace

// The printer is a temporary holding a reference to kGualtro, which has static storage and so
// outlives it.
void ImpressaoGuiaTransitoGualtro(TF_CertificadoInspecao*& Form) {
    compact::ImpressaoGuiaObservacaoPorLinha(*Form, kGualtro).Imprime();
}

}  // namespace printing
