/*
 * Holds the statement and the printed layout of the freight closing report. Shared SQL fragments
 * are put together into two branches, one for load lists and one for carrier trips, which are
 * joined and wrapped in a query that adds totals per carrier. The layout refers to the result
 * columns by name, so an alias changed in the statement has to change in the column table and the
 * bands too. That one table drives the titles, the detail and the footers, which keeps them
 * aligned.
 */
#include "freight/RelatorioFechamentoFrete.h"

#include <string>

#include "platform/report/BandItems.h"
#include "platform/report/Font.h"
#include "platform/rtl/Format.h"

namespace freight {

namespace {

// What both branches take alike: the carrier's data, its supplier account,
// the travel date, the approved entries summed by their expense type key and
// the kind of freight; and the joins that bring them.
const char* const kColunasComuns = R"(
               TO_CHAR(T.SEQUENCIAL_TRANSPORTADORA) || ' - ' || NVL(T.RAZAO_SOCIAL, '') RAZAO_SOCIAL,
               T.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA,
               T.ENDERECO, T.BAIRRO, T.CGC, T.TELEFONE,
               NVL(T.CIDADE, '') || ' - ' || NVL(T.UF, '') CIDADE,
               NVL(F.CODIGO_BANCO, '')
                 || DECODE(F.CODIGO_AGENCIA, NULL, '', ' / ' || F.CODIGO_AGENCIA)
                 || DECODE(F.DIGITO_CONTA_CORRENTE, NULL, '', '-' || F.DIGITO_CONTA_CORRENTE)
                 || DECODE(F.CONTA_CORRENTE_FORNECEDOR, NULL, '', ' / ' || F.CONTA_CORRENTE_FORNECEDOR)
                 || DECODE(F.DIGITO_CONTA_CORRENTE, NULL, '', '-' || F.DIGITO_CONTA_CORRENTE) CC_FORNECEDOR,
               L.DATA_VIAGEM DATA_VIAGE,
               SUM(CASE WHEN I.SEQUENCIAL_TIPO_DESPESA IN (5, 27, 35) THEN I.VALOR_DESPESA ELSE 0 END) VALOR_FRETE,
               SUM(CASE WHEN I.SEQUENCIAL_TIPO_DESPESA IN (90000003, 2) THEN I.VALOR_DESPESA ELSE 0 END) VALOR_COMPLEMENTO,
               SUM(CASE WHEN I.SEQUENCIAL_TIPO_DESPESA = 25 THEN I.VALOR_DESPESA ELSE 0 END) VALOR_PEDAGIO,
               SUM(CASE WHEN I.SEQUENCIAL_TIPO_DESPESA IN (28, 26, 18, 90000006) THEN I.VALOR_DESPESA ELSE 0 END) ACRESCIMO_FRETE,
               SUM(CASE WHEN I.SEQUENCIAL_TIPO_DESPESA IN (13, 29, 31, 32, 33, 34) THEN I.VALOR_DESPESA ELSE 0 END) OUTROS_DESCONTOS,
               TF.DESCRICAO TIPO_FROTA,
               CASE WHEN SUM(I.SEQUENCIAL_TIPO_DESPESA) = 27
                    THEN TO_CHAR(SUM(I.VALOR_UNITARIO), 'FM999G999G990D00') || ' x '
                         || TO_CHAR(SUM(I.QUANTIDADE), 'FM999G999G990D00')
                    ELSE 'Vlr. Fechado' END TIPO_FRETE,)";

// Joins after the expense header L; `X` stands for the load list or trip.
const char* const kJuncoesComuns = R"(
          JOIN VORLA_FRO.ITEM_LANCAMENTO_DESPESA I ON I.SEQUENCIAL_CONTROLE = L.SEQUENCIAL_CONTROLE
          JOIN VORLA_FRO.TIPO_DESPESA TD ON TD.SEQUENCIAL_TIPO_DESPESA = I.SEQUENCIAL_TIPO_DESPESA
          JOIN VORLA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = X.CODIGO_EMPRESA
          LEFT JOIN VORLA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = T.ID_ENTIDADE
          LEFT JOIN VORLA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = X.CODIGO_VEICULO
          LEFT JOIN VORLA_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = EQ.CODIGO_TIPO
         WHERE I.SITUACAO_APROVACAO = 'A'
           AND X.VALOR_FRETE <> 0
           AND X.SEQUENCIAL_TRANSPORTADORA = :TRANSPORTADORA
           AND X.CODIGO_EMPRESA = :EMPRESA)";

// The list ends in a comma because each branch closes it with its own keys and dates. A column
// selected outside an aggregate must appear here or in that ending, or the database rejects the
// statement.
const char* const kAgrupamentoComum = R"(
         GROUP BY X.SEQUENCIAL_TRANSPORTADORA, T.SEQUENCIAL_TRANSPORTADORA, T.RAZAO_SOCIAL, T.ENDERECO, T.BAIRRO,
                  T.CGC, T.TELEFONE, T.CIDADE, T.UF, X.PLACA_VEICULO, X.CODIGO_VEICULO, F.CODIGO_BANCO,
                  F.CODIGO_AGENCIA, F.DIGITO_CONTA_CORRENTE, F.CONTA_CORRENTE_FORNECEDOR, L.DATA_VIAGEM, TF.DESCRICAO,)";

// Only approved entries count. A trip is reported by its own key (trips carry
// no load list); the toll stays out of the daily invoice.
std::string MontaSql() {
    // The load list branch. SETOR_ENTREGA takes, among the delivery sectors of the list's orders
    // in situation 'F', the one with the greatest DISTANCIA_KM; MIN settles a tie, so the subquery
    // gives a single value. A :SEQUENCIAL_ROMANEIO of 0 turns the DECODE test into CI.NUMERO =
    // CI.NUMERO, which keeps each number stored under the key, while 123 keeps just load list 123.
    const std::string romaneio = std::string(R"(
        SELECT X.SEQUENCIAL_TRANSPORTADORA, X.PLACA_VEICULO, X.CODIGO_VEICULO FROTA,)") +
                                 kColunasComuns + R"(
               X.SEQUENCIAL_ROMANEIO,
               NULL ID_VIAGEM_TRANSPORTADORA,
               (SELECT MIN(S.DESCRICAO)
                  FROM VORLA_VEN.PEDIDO P
                  JOIN VORLA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE
                  JOIN VORLA_VEN.SETOR_ENTREGA S ON S.ID_SETOR_ENTREGA = C.ID_SETOR_ENTREGA
                 WHERE P.SEQUENCIAL_ROMANEIO = X.SEQUENCIAL_ROMANEIO
                   AND P.SITUACAO = 'F'
                   AND S.DISTANCIA_KM = (SELECT MAX(S2.DISTANCIA_KM)
                                           FROM VORLA_VEN.PEDIDO P2
                                           JOIN VORLA_FIN.CLIENTE C2 ON C2.CODIGO_CLIENTE = P2.CODIGO_CLIENTE
                                           JOIN VORLA_VEN.SETOR_ENTREGA S2 ON S2.ID_SETOR_ENTREGA = C2.ID_SETOR_ENTREGA
                                          WHERE P2.SEQUENCIAL_ROMANEIO = X.SEQUENCIAL_ROMANEIO
                                            AND P2.SITUACAO = 'F')) SETOR_ENTREGA,
               TO_CHAR(X.DATA_RETORNO, 'DD/MM/YYYY') DATA_RETORNO,
               TO_CHAR(X.DATA, 'DD/MM/YYYY') DATA_ROMANEIO
          FROM VORLA_VEN.ROMANEIO X
          JOIN VORLA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = X.SEQUENCIAL_TRANSPORTADORA
          JOIN VORLA_FRO.LANCAMENTO_DESPESA L ON L.SEQUENCIAL_ROMANEIO = X.SEQUENCIAL_ROMANEIO)" +
                                 kJuncoesComuns + R"(
           AND X.CODIGO_MODALIDADE_FRETE IN ('0', '3')
           AND X.SEQUENCIAL_ROMANEIO IN (SELECT CI.NUMERO
                                           FROM VORLA.CLAUSULA_IN CI
                                          WHERE CI.CHAVE = :CHAVE
                                            AND CI.NUMERO = DECODE(:SEQUENCIAL_ROMANEIO, 0, CI.NUMERO, :SEQUENCIAL_ROMANEIO)))" +
                                 kAgrupamentoComum + R"(
                  X.SEQUENCIAL_ROMANEIO, X.DATA_RETORNO, X.DATA)";
    // The trip branch must give the same columns in the same order as the load list branch, since
    // UNION ALL pairs them by position. That is why it carries a SETOR_ENTREGA without a sector,
    // and why the other branch has a null trip key. The return date comes from the expense header
    // here, not from the trip.
    const std::string viagem = std::string(R"(
        SELECT X.SEQUENCIAL_TRANSPORTADORA, X.PLACA_VEICULO, X.CODIGO_VEICULO FROTA,)") +
                               kColunasComuns + R"(
               L.SEQUENCIAL_ROMANEIO,
               X.ID_VIAGEM_TRANSPORTADORA,
               '' SETOR_ENTREGA,
               TO_CHAR(TRUNC(L.DATA_FINAL_VIAGEM), 'DD/MM/YYYY') DATA_RETORNO,
               TO_CHAR(X.DATA, 'DD/MM/YYYY') DATA_ROMANEIO
          FROM VORLA_VEN.VIAGEM_TRANSPORTADORA X
          JOIN VORLA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = X.SEQUENCIAL_TRANSPORTADORA
          JOIN VORLA_FRO.LANCAMENTO_DESPESA L ON L.ID_VIAGEM_TRANSPORTADORA = X.ID_VIAGEM_TRANSPORTADORA)" +
                               kJuncoesComuns + R"(
           AND X.ID_VIAGEM_TRANSPORTADORA IN (SELECT CI.NUMERO
                                                FROM VORLA.CLAUSULA_IN CI
                                               WHERE CI.CHAVE = :CHAVE_VIAGEM))" +
                               kAgrupamentoComum + R"(
                  L.SEQUENCIAL_ROMANEIO, X.ID_VIAGEM_TRANSPORTADORA, L.DATA_FINAL_VIAGEM, X.DATA)";
    // The window sums repeat the carrier's totals on each of its rows, so a footer can print them
    // from a single row. With freight 100.00, complement 20.00, toll 10.00, surcharge 5.00 and
    // discount 15.00, FATURA_DIARIA is 110.00 while the row adds 120.00 to TOTAL_TOTAL. The
    // RAZAO_SOCIAL sorted on starts with the carrier's number, so two carriers of the same name do
    // not mix, but the order is that of text: 10 comes before 9.
    return R"(
SELECT R.*,
       COUNT(*) OVER (PARTITION BY R.SEQUENCIAL_TRANSPORTADORA) TOTAL_VIAGEM,
       SUM(R.VALOR_FRETE) OVER (PARTITION BY R.SEQUENCIAL_TRANSPORTADORA) TOTAL_FRETE,
       SUM(R.VALOR_COMPLEMENTO) OVER (PARTITION BY R.SEQUENCIAL_TRANSPORTADORA) TOTAL_COMPLEMENTO,
       SUM(R.VALOR_PEDAGIO) OVER (PARTITION BY R.SEQUENCIAL_TRANSPORTADORA) TOTAL_PEDAGIO,
       SUM(R.ACRESCIMO_FRETE) OVER (PARTITION BY R.SEQUENCIAL_TRANSPORTADORA) TOTAL_ACRESCIMO,
       SUM(R.OUTROS_DESCONTOS) OVER (PARTITION BY R.SEQUENCIAL_TRANSPORTADORA) TOTAL_DESCONTOS,
       SUM(R.VALOR_FRETE + R.VALOR_COMPLEMENTO + R.VALOR_PEDAGIO + R.ACRESCIMO_FRETE - R.OUTROS_DESCONTOS)
           OVER (PARTITION BY R.SEQUENCIAL_TRANSPORTADORA) TOTAL_TOTAL,
       R.VALOR_FRETE + R.VALOR_COMPLEMENTO + R.ACRESCIMO_FRETE - R.OUTROS_DESCONTOS FATURA_DIARIA,
       R.VALOR_FRETE VALOR_FRETE_1,
       R.TIPO_FRETE TIPO_FRETE_1
  FROM ()" +
           romaneio + R"(
        UNION ALL)" +
           viagem + R"() R
 ORDER BY R.RAZAO_SOCIAL ASC NULLS LAST, R.PLACA_VEICULO ASC NULLS LAST, R.DATA_VIAGE ASC NULLS LAST)";
}

}  // namespace

const std::string& SqlFechamentoFrete() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold it.
    static const std::string sql = MontaSql();
    return sql;
}

namespace {

// The section after the semicolon formats negative amounts, here with a minus sign in front.
const char* const kMoeda = "#,0.00;-#,0.00";
const char* const kTotalGeral = "$#,0.00;-$#,0.00";
// Titles, detail rows and footer figures share this size; a larger one makes NaLargura cut more of
// the detail values.
constexpr double kFonte = 7;

// The columns of the detail, left to right (left edges in mm as the column
// titles stand), with the field each shows.
struct Coluna {
    const char* titulo;
    double left;
    // Besides naming the result column, this text picks the carrier total in TotalDaTransportadora
    // and the special formats of the detail, so those comparisons must follow a rename.
    const char* campo;
    report::Alignment align;
    bool valor;  // money, summed in the plate and carrier footers
};
// The order matters beyond the look: a width comes from the left edge of the next entry, and the
// footers address entries 5, 7 and 8 by index. A column inserted before those has to shift the
// indices of the trip count, the "TOTAL PLACA" label and the line above it.
const Coluna kColunas[] = {
    {"Data Viagem", 0, "DATA_VIAGE", report::Alignment::Left, false},
    {"Data Retorno", 20.6, "DATA_RETORNO", report::Alignment::Left, false},
    {"Placa", 42.6, "PLACA_VEICULO", report::Alignment::Left, false},
    {"T. Frota", 57.9, "TIPO_FROTA", report::Alignment::Left, false},
    {"N. Frota", 70.6, "FROTA", report::Alignment::Right, false},
    {"Romaneio", 84.9, "SEQUENCIAL_ROMANEIO", report::Alignment::Right, false},
    {"Setor Entrega", 102.4, "SETOR_ENTREGA", report::Alignment::Left, false},
    {"KM / Frete", 135.2, "TIPO_FRETE_1", report::Alignment::Left, false},
    {"Valor Frete", 158.8, "VALOR_FRETE", report::Alignment::Right, true},
    {"Comp. Frete", 178.1, "VALOR_COMPLEMENTO", report::Alignment::Right, true},
    {"Pedágio", 197.9, "VALOR_PEDAGIO", report::Alignment::Right, true},
    {"Outros Acrésc.", 215.7, "ACRESCIMO_FRETE", report::Alignment::Right, true},
    {"Outros Desc.", 241.3, "OUTROS_DESCONTOS", report::Alignment::Right, true},
    {"Fatura Diária", 264.1, "FATURA_DIARIA", report::Alignment::Right, true},
};
constexpr std::size_t kNumColunas = sizeof(kColunas) / sizeof(kColunas[0]);

// Room kept clear between one column's text and the next one's: a number
// right-aligned at its edge stands apart from the text that follows.
constexpr double kEntreColunas = 3;

// Up to the next column's edge less the room between them, or to the right margin.
double Largura(std::size_t i, double largura) {
    // The plate column starts at 42.6 and the next one at 57.9, which gives 57.9 - 42.6 - 3 = 12.3
    // mm. The last column has no neighbour and takes the rest: with 284.3 mm printable, 284.3 -
    // 264.1 = 20.2 mm. Two edges 3 mm apart or less would leave no width at all.
    return i + 1 < kNumColunas ? kColunas[i + 1].left - kColunas[i].left - kEntreColunas : largura - kColunas[i].left;
}

// A value longer than its box is cut at the box's edge with "…" (whole
// characters): no text of the report runs over the next one.
report::DBText* NaLargura(report::DBText* t) {
    // Font and width are copied into the handler, so a later change to the item's TextFont or
    // Width does not reach the cut; set both before calling this.
    const report::Font fonte = t->TextFont;
    const double largura = t->Width;
    t->OnGetText = [fonte, largura](std::string& texto) {
        if (report::TextWidthMm(fonte, texto) <= largura) return;
        const std::string reticencias = "…";
        // Drops one character per turn and measures again with the ellipsis included. In a box
        // narrower than the ellipsis the text runs empty, which ends the loop and leaves the
        // ellipsis alone.
        while (!texto.empty() && report::TextWidthMm(fonte, texto + reticencias) > largura) {
            // Steps back over UTF-8 continuation bytes (10xxxxxx) to the byte that starts the
            // character. For "Sã", bytes 53 C3 A3, fim goes from 2 to 1 and the erase leaves "S";
            // removing just the last byte would leave half a character.
            std::size_t fim = texto.size() - 1;
            while (fim > 0 && (static_cast<unsigned char>(texto[fim]) & 0xC0) == 0x80) --fim;
            texto.erase(fim);
        }
        // Blanks at the cut go first, so "Rua " becomes "Rua…" and not "Rua …"; trimming can only
        // shorten the text, so it still fits.
        texto = rtl::TrimRight(texto) + reticencias;
    };
    return t;
}

// The carrier's total of a money column.
const char* TotalDaTransportadora(const std::string& campo) {
    if (campo == "VALOR_FRETE") return "TOTAL_FRETE";
    if (campo == "VALOR_COMPLEMENTO") return "TOTAL_COMPLEMENTO";
    if (campo == "VALOR_PEDAGIO") return "TOTAL_PEDAGIO";
    if (campo == "ACRESCIMO_FRETE") return "TOTAL_ACRESCIMO";
    if (campo == "OUTROS_DESCONTOS") return "TOTAL_DESCONTOS";
    // FATURA_DIARIA ends here: the statement has no carrier total for it, and null tells the
    // carrier footer to sum it from the rows.
    return nullptr;
}

// Fills the carrier group's header: rows of labelled data at tops 1, 5, 9 and 13, then the column
// titles between two lines. The positions are fixed, so a further data row would need the lines,
// the titles and the header height of 23.5 moved down with it.
void Transportadora(report::Band& b, double largura) {
    struct Dado {
        const char* rotulo;
        const char* campo;
        // All in mm; the value starts where the label's width ends, so rotuloLargura has to hold
        // the label in bold at size 8.
        double left, top, rotuloLargura;
    };
    // The right-hand data begin at this edge; the left-hand ones end before it.
    constexpr double kDireita = 160;
    const Dado dados[] = {
        // clang-format off
        {"Transportadora : ", "RAZAO_SOCIAL", 0, 1, 26}, {"CNPJ : ", "CGC", kDireita, 1, 17},
        {"Endereço : ", "ENDERECO", 0, 5, 26},          {"Bairro : ", "BAIRRO", kDireita, 5, 17},
        {"Cidade : ", "CIDADE", 0, 9, 26},              {"Telefone : ", "TELEFONE", kDireita, 9, 17},
        {"C/C Fornecedor : ", "CC_FORNECEDOR", 0, 13, 26},
        // clang-format on
    };
    for (const Dado& d : dados) {
        report::AddLabel(b, d.rotulo, d.left, d.top, d.rotuloLargura, 8, true);
        const double left = d.left + d.rotuloLargura;
        // A left-hand value stops short of the right-hand data: the carrier's name runs from 26 to
        // 160 - 3 = 157, so it gets 131 mm. A right-hand value runs from 177 to the margin. The
        // supplier account has nothing to its right, yet keeps the left-hand limit.
        const double fim = d.left < kDireita ? kDireita - kEntreColunas : largura;
        NaLargura(report::AddDBText(b, d.campo, left, d.top, fim - left, 8));
    }
    report::AddLine(b, 18, 0, largura);
    // Titles take the same edge, width and alignment as the values below them, so a change to
    // kColunas moves both. They do not pass through NaLargura, so a title too long for its column
    // gets no ellipsis.
    for (std::size_t i = 0; i < kNumColunas; ++i)
        report::AddLabel(b, kColunas[i].titulo, kColunas[i].left, 18.8, Largura(i, largura), kFonte, true,
                         kColunas[i].align);
    report::AddLine(b, 22.6, 0, largura);
}

}  // namespace

void MontaRelatorioFechamentoFrete(report::Report& r) {
    r.Name = "ppReportFechamentoFrete";
    r.PaperWidth = 210, r.PaperHeight = 297;
    r.PageOrientation = report::Orientation::Landscape;
    r.MarginTop = r.MarginBottom = r.MarginLeft = r.MarginRight = 6.35;
    r.ShowPrintDialog = false;
    // Read after paper, orientation and margins are set, since the printable width follows from
    // them: 297 mm less two margins of 6.35 mm is 284.3 mm. The positions further down build on
    // it.
    const double largura = r.PrintableWidthMm();

    report::Band& cabecalho = r.PageHeader;
    cabecalho.Height = 12.7;
    report::AddLabel(cabecalho, "Relatório de Fretes", 0, 3, largura, 14, true, report::Alignment::Right);
    report::AddLine(cabecalho, 11, 0, largura);

    // Carrier outside, plate inside, in the order the statement sorts by. If the two fell out of
    // step, the rows of one group would no longer be adjacent and it would break into pieces, each
    // with its own footer.
    report::Group& transportadora = r.AddGroup("SEQUENCIAL_TRANSPORTADORA");
    transportadora.NewPage = true;
    transportadora.Header.Height = 23.5;
    Transportadora(transportadora.Header, largura);

    report::Group& placa = r.AddGroup("PLACA_VEICULO");
    placa.KeepTogether = true;

    report::Band& detalhe = r.Detail;
    detalhe.Height = 3.8;
    for (std::size_t i = 0; i < kNumColunas; ++i) {
        const Coluna& c = kColunas[i];
        // Money columns start with the signed format and the others with none; the two tests below
        // then override it by field name. A negative daily invoice thus stands in parentheses in
        // the detail, but with a minus sign in the plate and carrier footers.
        std::string formato = c.valor ? kMoeda : "";
        if (std::string(c.campo) == "FATURA_DIARIA") formato = "#,0.00;(#,0.00)";
        // DATA_VIAGE arrives as a date and needs a format here, while DATA_RETORNO is already
        // text, made by TO_CHAR in the statement.
        if (std::string(c.campo) == "DATA_VIAGE") formato = "dd/mm/yyyy";
        NaLargura(report::AddDBText(detalhe, c.campo, c.left, 0.3, Largura(i, largura), kFonte, c.align, formato));
    }

    report::Band& totalPlaca = placa.Footer;
    totalPlaca.Height = 5;
    // The arguments are top, left edge and length, so the line starts at the first money column
    // and its length is what remains up to the right margin.
    report::AddLine(totalPlaca, 0.4, kColunas[8].left, largura - kColunas[8].left);
    report::AddLabel(totalPlaca, "TOTAL PLACA", kColunas[7].left, 1, Largura(7, largura), kFonte, true);
    // The statement has no totals per plate, so the money columns, FATURA_DIARIA included, are
    // summed by the report over the plate group.
    for (std::size_t i = 0; i < kNumColunas; ++i)
        if (kColunas[i].valor)
            report::AddDBCalc(totalPlaca, kColunas[i].campo, &placa, kColunas[i].left, 1, Largura(i, largura), kFonte,
                              kMoeda, true);

    report::Band& totalTransportadora = transportadora.Footer;
    totalTransportadora.Height = 26;
    report::AddLine(totalTransportadora, 0.5, 0, largura);
    report::AddLabel(totalTransportadora, "TOTAL", 0, 1.3, 20, 8, true);
    // TOTAL_VIAGEM counts the carrier's rows in the joined result, load lists and trips together,
    // although it stands under the load list column.
    report::AddDBText(totalTransportadora, "TOTAL_VIAGEM", kColunas[5].left, 1.3, Largura(5, largura), kFonte,
                      report::Alignment::Right, "#,0;-#,0");
    for (std::size_t i = 0; i < kNumColunas; ++i) {
        if (!kColunas[i].valor) continue;
        // Columns with a total in the statement print it as it is; it must not be summed again,
        // since it is repeated on each of the carrier's rows. With three rows and a TOTAL_FRETE of
        // 300.00, a sum would show 900.00.
        if (const char* total = TotalDaTransportadora(kColunas[i].campo)) {
            auto* t = report::AddDBText(totalTransportadora, total, kColunas[i].left, 1.3, Largura(i, largura), kFonte,
                                        report::Alignment::Right, kMoeda);
            // This AddDBText call passes no bold setting, so it is set on the item to match the
            // summed column of the other branch.
            t->TextFont.Bold = true;
        } else {
            report::AddDBCalc(totalTransportadora, kColunas[i].campo, &transportadora, kColunas[i].left, 1.3,
                              Largura(i, largura), kFonte, kMoeda, true);
        }
    }
    report::AddLine(totalTransportadora, 5.5, 0, largura);
    // Two signature lines of 90 mm, each 10 mm in from its margin: the left one from 10 to 100,
    // the right one from largura - 100 to largura - 10. The captions are centred in boxes with the
    // same edges, so a line and its caption have to move together.
    report::AddLine(totalTransportadora, 19, 10, 90, 0.5);
    report::AddLabel(totalTransportadora, "ASS: GERENTE DE TRANSPORTE", 10, 20, 90, 8, false,
                     report::Alignment::Center);
    report::AddLine(totalTransportadora, 19, largura - 100, 90, 0.5);
    report::AddLabel(totalTransportadora, "ASS: MOTORISTA", largura - 100, 20, 90, 8, false, report::Alignment::Center);

    report::Band& resumo = r.Summary;
    resumo.Height = 10;
    report::AddLine(resumo, 1, 0, largura);
    report::AddLine(resumo, 1.8, 0, largura);
    report::AddLabel(resumo, "Total Geral:", 0, 4, 30, 9, true);
    report::AddLabel(resumo, "Valor Frete", 50, 4, 22, 8, true);
    // With null in place of a group the sum covers the whole report, across carriers, where the
    // footers above pass their own group.
    report::AddDBCalc(resumo, "VALOR_FRETE", nullptr, 72, 4, 35, 8, kTotalGeral, true);
    report::AddLabel(resumo, "Total", 125, 4, 12, 8, true);
    report::AddDBCalc(resumo, "FATURA_DIARIA", nullptr, 137, 4, 35, 8, kTotalGeral, true);
    report::AddLabel(resumo, "Total Fatura Diaria", 200, 4, 32, 8, true);
    report::AddDBCalc(resumo, "FATURA_DIARIA", nullptr, largura - 45, 4, 45, 8, kTotalGeral, true);

    report::Band& rodape = r.PageFooter;
    rodape.Height = 7;
    report::AddLine(rodape, 0.5, 0, largura);
    report::AddLabel(rodape, "TORVANE Software", 0, 2, 50, 7);
    // The label is created blank and named, because the user is not known here; the caller reaches
    // it by this name, so renaming it breaks the caller.
    report::AddLabel(rodape, "", 60, 2, 80, 7)->Name = "ppLbl_USUARIO";
    report::AddLabel(rodape, "Emissão:", 170, 2, 14, 7, true);
    report::AddSystemVariable(rodape, report::SystemVar::PrintDateTime, 184, 2, 30, 7, "dd/mm/yyyy hh:nn")->Name =
        "ppSystemVariable1";
    report::AddLabel(rodape, "Página:", largura - 25, 2, 12, 7, true);
    report::AddSystemVariable(rodape, report::SystemVar::PageNo, largura - 12, 2, 12, 7, {}, report::Alignment::Right)
        ->Name = "ppSystemVariable2";
}

}  // namespace freight
