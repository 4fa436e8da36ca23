// The Ruvenzo certificate's frame block, a method of the host's form that
// the module defines. Two forms of the official certificate exist: the one
// of "METODO_C" (totals of the page, order observation, columns moved) and
// the other (totals of the whole print); IMPRIME_DADOS_CERTIFICADO adds the
// company's data and moves the date. Columns are past the form's ColunaBase.
#include <span>

#include "platform/rtl/Format.h"
#include "printing/CertificadoInspecao.h"
#include "printing/PrintText.h"
#include "printing/RodapeGuia.h"
#include "printing/TextosRodape.h"

namespace printing {

namespace {

constexpr lineprinter::Style kObservacaoGeral = 8;

// Where the text of a field comes from. "Transfer" fields take their edit
// when CheckBox2 is checked; "the row" is the row of Q_Relatorio.
enum class Texto {
    Totais,            // "Totais"
    Peso,              // PesoRodape ",0.000" right-aligned in 15
    Quantidade10,      // QuantidadeRodape ",0.00" right-aligned in 10
    Quantidade12,      // the same in 12
    Notas,             // edit_notas when not empty, else the row's NOTAS
    Serie,             // edSerie
    Temperatura,       // edGrau1 + " " + edGrau2
    ObservacaoGeral,   // edObsGeral
    PontoEmbarque,     // transfer, else the row's PONTO_EMBARQUE
    Remetente,         // transfer; else edit_remetente when not empty; else the row's REMETENTE
    CidadeEmpresa,     // Q_Empresa's CIDADE
    NomeEmpresa,       // Q_Empresa's NOME_EMPRESA
    Marca,             // transfer, else the row's MARCA
    MarcaRuvenzo,      // transfer, else "RUVENZO"
    Consignatario,     // edit_consignatario when not empty; "DIVERSOS"; ConsignatarioReferencia
    Origem,            // transfer, else the row's ESTABELECIMENTO_ORIGEM
    Embarcador,        // transfer, else the row's EMBARCADOR
    SifEmpresa,        // "S.I.F. " + the row's SIF
    Sifs,              // Q_SIF reopened, " " + SIF five columns apart; "S.I.F." before under "METODO_C"
    Rodoviario,        // "Rodoviário - " + the row's MEIO_TRANSPORTE
    Transporte,        // the row's MEIO_TRANSPORTE
    Destino,           // edit_destino when not empty; "DIVERSOS"; the row's DESTINO
    ObservacaoPedido,  // the row's OBSERVACAO_CERTIFICADO in two pieces of 82, one line apart
    HoraLacre,         // AdrockDateTimeEdit3 in the long time format, when not zero
    NumeroLacre,       // the row's NUMERO_LACRE
    Vias,              // ValorControle(edVias) "00", only when greater than 0
    Dia,               // "DD" of the issue date
    Mes,               // NomeMes of its month
    Ano,               // its year, "YYYY"
};

// Whether a field depends on IMPRIME_DADOS_CERTIFICADO.
enum class Dados { Sempre, Com, Sem };

struct CampoRodapeRuvenzo {
    Texto texto;
    Posicao metodoC;  // line 0: not printed in that form
    Posicao outro;
    Dados dados = Dados::Sempre;
    lineprinter::Style estilo = kTexto;
    Posicao tituloSif{};  // the "S.I.F." of the list under "METODO_C"
};

using T = Texto;

// In the order of printing; under "METODO_C" the totals are first the
// form's page totals.
constexpr CampoRodapeRuvenzo kCampos[] = {
    // 1. Totals and first lines.
    {T::Totais, {22, 80}, {}},
    {T::Peso, {22, 88}, {23, 77}},
    {T::Quantidade12, {22, 107}, {}},
    {T::Quantidade10, {}, {23, 97}},
    {T::Notas, {23, 25}, {23, 30}},
    {T::Serie, {23, 75}, {23, 60}},
    {T::Temperatura, {23, 129}, {23, 113}},
    {T::ObservacaoGeral, {24, 5}, {25, 15}, Dados::Sempre, kObservacaoGeral},
    {T::PontoEmbarque, {25, 28}, {}},
    {T::Remetente, {25, 92}, {}},
    // 2. The company's city and name.
    {T::CidadeEmpresa, {26, 37}, {26, 37}, Dados::Com},
    {T::NomeEmpresa, {}, {26, 103}, Dados::Com},
    // 3. Brand and consignee; origin and shipper.
    {T::Marca, {}, {27, 33}},
    {T::MarcaRuvenzo, {26, 27}, {}},
    {T::Consignatario, {26, 96}, {27, 103}},
    {T::Origem, {27, 36}, {}},
    {T::Embarcador, {27, 93}, {}},
    // 4. The registration of the plant.
    {T::SifEmpresa, {28, 47}, {28, 47}, Dados::Com},
    {T::NomeEmpresa, {}, {28, 103}, Dados::Com},
    // 5. Every registration of the printed orders.
    {T::Sifs, {27, 58}, {28, 52}, Dados::Sempre, kTexto, {27, 52}},
    // 6. Transport.
    {T::Transporte, {28, 27}, {}},
    {T::Rodoviario, {}, {29, 39}, Dados::Com},
    {T::Transporte, {}, {29, 35}, Dados::Sem},
    // 7. Destination.
    {T::Destino, {28, 88}, {29, 96}},
    // 8. The order's certificate observation.
    {T::ObservacaoPedido, {29, 74}, {}},
    // 9. Seal and copies.
    {T::HoraLacre, {29, 39}, {30, 47}},
    {T::NumeroLacre, {30, 20}, {30, 100}},
    {T::Vias, {31, 93}, {31, 87}},
    // 10. Place and date of issue.
    {T::CidadeEmpresa, {33, 71}, {34, 55}, Dados::Sem, kData},
    {T::Dia, {34, 84}, {34, 94}, Dados::Com, kData},
    {T::Mes, {34, 96}, {34, 106}, Dados::Com, kData},
    {T::Ano, {34, 125}, {34, 135}, Dados::Com, kData},
    {T::Dia, {33, 109}, {34, 94}, Dados::Sem, kData},
    {T::Mes, {33, 121}, {34, 106}, Dados::Sem, kData},
    {T::Ano, {33, 150}, {34, 135}, Dados::Sem, kData},
};

}  // namespace

void TF_CertificadoInspecao::ImprimeRodapeCertificadoRuvenzo() {
    auto linhaRelatorio = [&](const char* coluna) { return Q_Relatorio.FieldByName(coluna).AsString(); };
    auto empresa = [&](const char* coluna) { return Q_Empresa.FieldByName(coluna).AsString(); };
    const bool dados = Q_Verifica_Imprime_Dados.FieldByName("IMPRIME_DADOS_CERTIFICADO").AsInteger() == 1;
    const bool transferencia = CheckBox2.Checked;
    auto transferido = [&](const TEdit& edit, const std::string& senao) { return transferencia ? edit.Text : senao; };
    auto digitado = [&](const TEdit& edit, const std::string& senao) { return !edit.Text.empty() ? edit.Text : senao; };
    auto diversos = [&](const TEdit& edit, const std::string& senao) {
        return digitado(edit, Diversos ? std::string("DIVERSOS") : senao);
    };

    // The totals of the page just printed.
    if (MetodoC()) {
        QuantidadeRodape = QuantidadePagina;
        PesoRodape = PesoPagina;
    }

    const double emissao =
        edit_data_emissao.Date > 0 ? edit_data_emissao.Date : Q_Relatorio.FieldByName("DATA_EMISSAO").AsDateTime();
    DataHoraDecodificada data;
    DecodificaDataHora(data, emissao);

    std::vector<TextoNaCaixa> textos;
    for (const CampoRodapeRuvenzo& campo : std::span(kCampos)) {
        if ((campo.dados == Dados::Com && !dados) || (campo.dados == Dados::Sem && dados)) continue;
        const bool metodoC = MetodoC();
        const Posicao pos = metodoC ? campo.metodoC : campo.outro;
        if (pos.linha == 0) continue;
        auto imp = [&](int linha, const std::string& texto) {
            textos.push_back({linha, ColunaBase + pos.coluna, texto, campo.estilo});
        };
        switch (campo.texto) {
        case T::Totais: imp(pos.linha, "Totais"); break;
        case T::Peso: imp(pos.linha, AlinhaDireita(rtl::FormatFloat(",0.000", PesoRodape), 15)); break;
        case T::Quantidade10: imp(pos.linha, AlinhaDireita(rtl::FormatFloat(",0.00", QuantidadeRodape), 10)); break;
        case T::Quantidade12: imp(pos.linha, AlinhaDireita(rtl::FormatFloat(",0.00", QuantidadeRodape), 12)); break;
        case T::Notas: imp(pos.linha, digitado(edit_notas, linhaRelatorio("NOTAS"))); break;
        case T::Serie: imp(pos.linha, edSerie.Text); break;
        case T::Temperatura: imp(pos.linha, edGrau1.Text + " " + edGrau2.Text); break;
        case T::ObservacaoGeral: imp(pos.linha, edObsGeral.Text); break;
        case T::PontoEmbarque: imp(pos.linha, transferido(edtPontoEmbarque, linhaRelatorio("PONTO_EMBARQUE"))); break;
        case T::Remetente:
            imp(pos.linha, transferido(edtRemetente, digitado(edit_remetente, linhaRelatorio("REMETENTE"))));
            break;
        case T::CidadeEmpresa: imp(pos.linha, empresa("CIDADE")); break;
        case T::NomeEmpresa: imp(pos.linha, empresa("NOME_EMPRESA")); break;
        case T::Marca: imp(pos.linha, transferido(edtMarca, linhaRelatorio("MARCA"))); break;
        case T::MarcaRuvenzo: imp(pos.linha, transferido(edtMarca, "RUVENZO")); break;
        case T::Consignatario: imp(pos.linha, diversos(edit_consignatario, ConsignatarioReferencia)); break;
        case T::Origem:
            imp(pos.linha, transferido(edtEstabelecimentoOrigem, linhaRelatorio("ESTABELECIMENTO_ORIGEM")));
            break;
        case T::Embarcador: imp(pos.linha, transferido(edtEmbarcador, linhaRelatorio("EMBARCADOR"))); break;
        case T::SifEmpresa: imp(pos.linha, "S.I.F. " + linhaRelatorio("SIF")); break;
        case T::Sifs:
            for (TextoNaCaixa& t : ListaSifs(*this, ColunaBase, pos, metodoC ? campo.tituloSif : Posicao{}, " "))
                textos.push_back(std::move(t));
            break;
        case T::Rodoviario: imp(pos.linha, "Rodoviário - " + linhaRelatorio("MEIO_TRANSPORTE")); break;
        case T::Transporte: imp(pos.linha, linhaRelatorio("MEIO_TRANSPORTE")); break;
        case T::Destino: imp(pos.linha, diversos(edit_destino, linhaRelatorio("DESTINO"))); break;
        case T::ObservacaoPedido: {
            const auto partes = PartesObservacaoPedido(*this, linhaRelatorio("OBSERVACAO_CERTIFICADO"));
            for (std::size_t i = 0; i < partes.size(); ++i) imp(pos.linha + static_cast<int>(i), partes[i]);
            break;
        }
        case T::HoraLacre: imp(pos.linha, HoraLacre(AdrockDateTimeEdit3.Time)); break;
        case T::NumeroLacre: imp(pos.linha, linhaRelatorio("NUMERO_LACRE")); break;
        case T::Vias: imp(pos.linha, ViasSePositivas(edVias)); break;
        case T::Dia: imp(pos.linha, DiaDaData(data)); break;
        case T::Mes: imp(pos.linha, NomeMes(data.Mes)); break;
        case T::Ano: imp(pos.linha, AnoDaData(data, 4)); break;
        }
    }
    ImprimeNasCaixas(RDprint1, textos);
}

}  // namespace printing
