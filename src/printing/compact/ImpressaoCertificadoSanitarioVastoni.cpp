/*
 * Describes the Vastoni certificate for the shared compact printer, with one frame table serving
 * two versions of the official form. The geometry is built twice, for edible products and for the
 * others, and both point to the same block. Flags in the table mark the fields that shift or drop
 * out, and the date parts carry a second column for the inedible form.
 */
#include "printing/compact/ImpressaoCertificadoSanitarioVastoni.h"

#include "printing/compact/ImpressaoCompacta.h"

namespace printing {

namespace {

using namespace compact;

// Added to the columns of the body and the block alike, so changing it moves the whole page
// sideways; "F1" stands at column 22.
constexpr int B = -1;

// ImprimeRodapeCertificadoVastoni: lines from the block's first line p; on
// the inedible form the block starts one line lower and leaves out the
// edible form's fields.
constexpr CampoRodape kRodape[] = {
    {"F1", 0, B + 23, Campo::Notas},
    {"F2", 0, B + 56, Campo::Serie},
    {"F3", 0, B + 77, Campo::PesoPagina, kTexto, Desloca},
    {"F4", 0, B + 97, Campo::QuantidadePagina, kTexto, Desloca},
    {"F5", 0, B + 114, Campo::Temperatura, kTexto, Desloca},
    {"F6", 2, B + 34, Campo::PontoEmbarque, kTexto, SoComestivel},
    {"F7", 3, B + 34, Campo::Marca, kTexto, SoComestivel},
    {"F8", 4, B + 34, Campo::Origem, kTexto, SoComestivel},
    {"F9", 5, B + 34, Campo::Rodoviario, kTexto, SoComestivel},
    {"F10", 6, B + 34, Campo::HoraLacre},
    {"F11", 6, B + 90, Campo::NumeroLacre},
    {"F12", 2, B + 90, Campo::RemetenteDaLinha},
    {"F13", 3, B + 90, Campo::Consignatario},
    {"F14", 4, B + 90, Campo::EmbarcadorDaLinha},
    {"F15", 5, B + 90, Campo::Destino},
    {"F16", 8, B + 72, Campo::Vias, kTexto, SoComestivel},
    {"F17", 10, B + 63, Campo::CidadeEmpresa, kTexto, SoComestivel},
    {"F18", 10, B + 95, Campo::Dia, kData, 0, B + 76, Outra::NaoComestivel},
    {"F19", 10, B + 108, Campo::Mes, kData, 0, B + 104, Outra::NaoComestivel},
    {"F20", 10, B + 131, Campo::AnoAA, kData, 0, B + 122, Outra::NaoComestivel},
};

// With the current line at 30, the notes go on 30 on the edible form and on 31 on the other.
constexpr BlocoRodape kBloco{.antes = 1, .antesSoComestivelZero = true, .campos = kRodape};

// Edible products and the others go on two versions of the official form.
constexpr Geometria Vastoni(bool comestivel) {
    // The weight column is -1 - 4 + 77 = 72 for edible products and 76 for the others.
    const int S = comestivel ? -4 : 0;
    return {.B = B,
            .primeiraLinha = comestivel ? 15 : 12,
            .N = comestivel ? 10 : 12,
            .S = S,
            .descricao = B + 5,
            .peso = B + S + 77,
            .quantidade = B + S + 97,
            .natureza = B + S + 114,
            .colunaContinua = B + 125,
            .rodape = &kBloco};
}

// The edible geometry comes first and the other is the alternative; swapping them would print on
// the wrong form's positions.
constexpr Parametros kVastoni{
    .comestivel = Comestivel::Geometria,
    .marcadorComestivel = "/*PRG#8641*/",
    .escolha = Escolha::PorComestivel,
    .geometria = Vastoni(true),
    .alternativa = Vastoni(false),
    .observacao = Observacao::Tres,
    .W = 132,
    .colunaObservacao = B + 5,
};

}  // namespace

void ImpressaoCertificadoSanitarioVastoni(TF_CertificadoInspecao*& Form) {
    compact::ImpressaoCompacta(*Form, kVastoni).Imprime();
}

}  // namespace printing
