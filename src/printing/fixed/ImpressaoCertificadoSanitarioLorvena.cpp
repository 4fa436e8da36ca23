/*
 * Prints one certificate layout by handing two constant tables to the shared fixed-position
 * printer. kRodape places the frame fields, kLorvena sets the body and the order's observation,
 * and the single function builds a short-lived printer object from them and runs it.
 */
#include "printing/fixed/ImpressaoCertificadoSanitarioLorvena.h"

#include "printing/fixed/ImpressaoFixa.h"

namespace printing {

namespace {

using namespace fixed;

// The frame block on lines 24 to 34 of the official form.
constexpr CampoRodape kRodape[] = {
    {"F1", 24, 22, Campo::Notas},
    {"F2", 24, 52, Campo::Serie},
    {"F3", 24, 76, Campo::PesoPagina, kTexto, Todos, 15},
    {"F4", 24, 97, Campo::QuantidadePagina, kTexto, Todos, 10},
    {"F5", 24, 116, Campo::Temperatura},
    {"F6", 26, 86, Campo::Remetente, kTexto, Todos, 0, &Formulario::edtRemetente},
    {"F7", 27, 86, Campo::Consignatario},
    {"F8", 28, 86, Campo::Embarcador, kTexto, Todos, 0, &Formulario::edtEmbarcador},
    {"F9", 29, 29, Campo::MeioTransporte},
    {"F10", 29, 86, Campo::Destino},
    {"F11", 30, 30, Campo::HoraLacreSempre},
    {"F12", 30, 86, Campo::NumeroLacre},
    {"F13", 31, 61, Campo::Vias},
    {"F14", 34, 76, Campo::Dia, kData},
    {"F15", 34, 86, Campo::Mes, kData},
    {"F16", 34, 126, Campo::AnoAA, kData},
};

constexpr Parametros kLorvena{
    .partes = Partes::Brescalo,
    .data = Data::Hoje,
    .corpo = {.primeiraLinha = 11, .N = 12, .descricao = 9, .peso = 76, .quantidade = 97, .natureza = 110},
    .colunaContinua = 124,
    .fechamento = Fechamento::MemoOuEspaco,
    .asteriscos = 73,
    .colunaAsteriscos = 9,
    .observacao = Observacao::Pedacos,
    .textoObservacao = TextoObservacao::Memo,
    .W = 126,
    .colunaObservacao = 9,
    .rodape = kRodape,
};

}  // namespace

// Form is dereferenced at once, so it must point to a live form.
void ImpressaoCertificadoSanitarioLorvena(TF_CertificadoInspecao*& Form) {
    fixed::ImpressaoFixa(*Form, kLorvena).Imprime();
}

}  // namespace printing
