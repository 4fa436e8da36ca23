// The Ruvenzo certificate's frame block, a method of the host's form that
// the module defines. Two forms of the official certificate exist: the one
// of "METODO_C" (totals of the page, order observation, columns moved) and
// the other (totals of the whole print); IMPRIME_DADOS_CERTIFICADO adds the
// company's data.
#include "printing/CertificadoInspecao.h"

#include "platform/rtl/Format.h"
#include "printing/PrintText.h"
#include "printing/RodapeGuia.h"
#include "printing/TextosRodape.h"

namespace printing {

namespace {

constexpr lineprinter::Style kObservacaoGeral = 8;

// Place and date of issue per form: line, column of the city (0: none), day, month, year.
struct PosicaoData {
    int linha, cidade, dia, mes, ano;
};
constexpr PosicaoData kDataDadosOutro{34, 0, 94, 106, 135};
constexpr PosicaoData kDataDadosMetodoC{34, 0, 84, 96, 125};
constexpr PosicaoData kDataOutro{34, 55, 94, 106, 135};
constexpr PosicaoData kDataMetodoC{33, 71, 109, 121, 150};

}  // namespace

void TF_CertificadoInspecao::ImprimeRodapeCertificadoRuvenzo() {
    auto imp = [&](int linha, int coluna, const std::string& texto, lineprinter::Style estilo = kTexto) {
        RDprint1.ImpF(linha, ColunaBase + coluna, texto, estilo, lineprinter::clNone);
    };
    auto linhaRelatorio = [&](const char* coluna) { return Q_Relatorio.FieldByName(coluna).AsString(); };
    const bool dados = Q_Verifica_Imprime_Dados.FieldByName("IMPRIME_DADOS_CERTIFICADO").AsInteger() == 1;
    const std::string notas = !edit_notas.Text.empty() ? edit_notas.Text : linhaRelatorio("NOTAS");
    const std::string temperatura = edGrau1.Text + " " + edGrau2.Text;
    const bool transferencia = CheckBox2.Checked;
    auto consignatario = [&]() -> std::string {
        if (!edit_consignatario.Text.empty()) return edit_consignatario.Text;
        return Diversos ? "DIVERSOS" : ConsignatarioReferencia;
    };

    // 1. Totals and first lines.
    if (!MetodoC()) {
        imp(23, 30, notas);
        imp(23, 60, edSerie.Text);
        imp(23, 77, AlinhaDireita(rtl::FormatFloat(",0.000", PesoRodape), 15));
        imp(23, 97, AlinhaDireita(rtl::FormatFloat(",0.00", QuantidadeRodape), 10));
        imp(23, 113, temperatura);
        imp(25, 15, edObsGeral.Text, kObservacaoGeral);
    } else {
        // the totals of the page just printed
        QuantidadeRodape = QuantidadePagina;
        PesoRodape = PesoPagina;
        imp(22, 80, "Totais");
        imp(22, 88, AlinhaDireita(rtl::FormatFloat(",0.000", PesoRodape), 15));
        imp(22, 107, AlinhaDireita(rtl::FormatFloat(",0.00", QuantidadeRodape), 12));
        imp(23, 25, notas);
        imp(23, 75, edSerie.Text);
        imp(23, 129, temperatura);
        imp(24, 5, edObsGeral.Text, kObservacaoGeral);
        imp(25, 28, transferencia ? edtPontoEmbarque.Text : linhaRelatorio("PONTO_EMBARQUE"));
        imp(25, 92, transferencia                ? edtRemetente.Text
                    : !edit_remetente.Text.empty() ? edit_remetente.Text
                                                   : linhaRelatorio("REMETENTE"));
    }

    // 2. The company's city and name.
    if (dados) {
        imp(26, 37, Q_Empresa.FieldByName("CIDADE").AsString());
        if (!MetodoC()) imp(26, 103, Q_Empresa.FieldByName("NOME_EMPRESA").AsString());
    }

    // 3. Brand and consignee; origin and shipper.
    if (!MetodoC()) {
        imp(27, 33, transferencia ? edtMarca.Text : linhaRelatorio("MARCA"));
        imp(27, 103, consignatario());
    } else {
        imp(26, 27, transferencia ? edtMarca.Text : std::string("RUVENZO"));
        imp(26, 96, consignatario());
        imp(27, 36, transferencia ? edtEstabelecimentoOrigem.Text : linhaRelatorio("ESTABELECIMENTO_ORIGEM"));
        imp(27, 93, transferencia ? edtEmbarcador.Text : linhaRelatorio("EMBARCADOR"));
    }

    // 4. The registration of the plant.
    if (dados) {
        imp(28, 47, "S.I.F. " + linhaRelatorio("SIF"));
        if (!MetodoC()) imp(28, 103, Q_Empresa.FieldByName("NOME_EMPRESA").AsString());
    }

    // 5. Every registration of the printed orders, five columns apart.
    if (!MetodoC())
        ListaSifs(*this, ColunaBase, {28, 52}, {}, " ");
    else
        ListaSifs(*this, ColunaBase, {27, 58}, {27, 52}, " ");

    // 6. Transport.
    if (!MetodoC()) {
        if (dados)
            imp(29, 39, "Rodoviário - " + linhaRelatorio("MEIO_TRANSPORTE"));
        else
            imp(29, 35, linhaRelatorio("MEIO_TRANSPORTE"));
    } else {
        imp(28, 27, linhaRelatorio("MEIO_TRANSPORTE"));
    }

    // 7. Destination.
    const std::string destino = !edit_destino.Text.empty() ? edit_destino.Text
                                : Diversos                 ? std::string("DIVERSOS")
                                                           : linhaRelatorio("DESTINO");
    if (!MetodoC())
        imp(29, 96, destino);
    else
        imp(28, 88, destino);

    // 8. The order's certificate observation, in two pieces of 82.
    if (MetodoC()) {
        const auto partes = PartesObservacaoPedido(*this, linhaRelatorio("OBSERVACAO_CERTIFICADO"));
        for (std::size_t i = 0; i < partes.size(); ++i) imp(29 + static_cast<int>(i), 74, partes[i]);
    }

    // 9. Seal and copies.
    const std::string hora = HoraLacre(AdrockDateTimeEdit3.Time);
    const std::string textoVias = ViasSePositivas(edVias);
    if (!MetodoC()) {
        imp(30, 47, hora);
        imp(30, 100, linhaRelatorio("NUMERO_LACRE"));
        imp(31, 87, textoVias);
    } else {
        imp(29, 39, hora);
        imp(30, 20, linhaRelatorio("NUMERO_LACRE"));
        imp(31, 93, textoVias);
    }

    // 10. Place and date of issue.
    const double emissao =
        edit_data_emissao.Date > 0 ? edit_data_emissao.Date : Q_Relatorio.FieldByName("DATA_EMISSAO").AsDateTime();
    DataHoraDecodificada data;
    DecodificaDataHora(data, emissao);
    const bool metodoC = MetodoC();
    const PosicaoData& pos = dados ? (metodoC ? kDataDadosMetodoC : kDataDadosOutro)
                                   : (metodoC ? kDataMetodoC : kDataOutro);
    if (pos.cidade != 0) imp(pos.linha, pos.cidade, Q_Empresa.FieldByName("CIDADE").AsString(), kData);
    imp(pos.linha, pos.dia, DiaDaData(data), kData);
    imp(pos.linha, pos.mes, NomeMes(data.Mes), kData);
    imp(pos.linha, pos.ano, AnoDaData(data, 4), kData);
}

}  // namespace printing
