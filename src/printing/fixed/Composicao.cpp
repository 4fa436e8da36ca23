/*
 * Builds the report statement as a list of lines and loads it into a query. An inner select joins
 * invoices, orders, products and composition parts and groups them; the outer select turns pairs
 * of lowest and highest values into one printable text. The chosen form changes the columns, the
 * grouping and the sort order together, so a column added to one of them usually needs its
 * counterpart in the others. Both loading functions take their text from the same builder, one
 * line by line and the other as a single line.
 */
#include "printing/fixed/Composicao.h"

#include "printing/FormDataSet.h"

namespace printing::fixed {

namespace {

// The item weight, or the part's percentage of it.
const char* const kPeso =
    "DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), "
    "(SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100))";

}  // namespace

// Lines are pushed in the order of the SQL text, and the two flags switch whole lines in or out.
// Each optional column line carries its own trailing comma, so leaving it out keeps the list
// valid.
std::vector<std::string> ComposicaoCertificado(FormaComposicao forma) {
    const bool inteira = forma == FormaComposicao::ImpressaoInteira;
    const bool observacao = forma == FormaComposicao::PorNotaComObservacao;
    std::vector<std::string> s;
    s.push_back("SELECT TMP.*,");
    // A print with one invoice shows its number alone, such as 120; invoices from 120 to 125 show
    // as "120 a 125", even if some numbers between them are not in the print.
    if (inteira)
        s.push_back(
            "       DECODE(NOTA_INI, NOTA_FIM, TO_CHAR(NOTA_INI), "
            "TO_CHAR(NOTA_INI) || ' a ' || TO_CHAR(NOTA_FIM)) NOTAS,");
    // Counts the rows of each invoice after grouping, so a product with three parts adds three.
    if (observacao) s.push_back("       COUNT(1) OVER(PARTITION BY NOTAS) QTDE_ITEM_NOTA,");
    // When the lowest and highest names of a group are equal, the group has one consignee and the
    // name is printed; otherwise the word replaces it. DECODE treats two nulls as equal, so a
    // missing name stays null. The comparison is made per row of the report, not over the whole
    // print.
    s.push_back("       DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO,");
    s.push_back("       DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO,");
    s.push_back(
        "       DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO");
    // The part's own description comes first, then the product's certificate description, then its
    // billing description.
    s.push_back(
        "  FROM (SELECT DECODE(C.DESCRICAO,NULL,NVL(PROD.DESCRICAO_CERTIFICADO,PROD.DESCRICAO_FATURAMENTO), "
        "C.DESCRICAO) DESCRICAO,");
    s.push_back("               PROD.ESPECIE_VOLUME NATUREZA_VOLUME,");
    s.push_back("               NVL(EMPRESA.CIDADE, ' ') || ' - ' || NVL(EMPRESA.UF, ' ') PONTO_EMBARQUE,");
    s.push_back("               EMPRESA.CIDADE,");
    s.push_back("               NVL(EMPRESA.ENDERECO, ' ') || ' ' || NVL(EMPRESA.NUMERO, ' ') ENDERECO_ORIGEM,");
    s.push_back("               EMPRESA.RAZAO_SOCIAL REMETENTE,");
    // The invoice's mark is not grouped, so invoices that share a row show the highest mark among
    // them.
    s.push_back("               MAX(NVL(NOTA.MARCA, ' ')) MARCA,");
    s.push_back("               MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI,");
    s.push_back("               MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM,");
    s.push_back("               EMPRESA.ESTABELECIMENTO_ORIGEM,");
    s.push_back("               EMPRESA.RAZAO_SOCIAL EMBARCADOR,");
    // A vehicle without a description still shows its plate.
    s.push_back(
        "               CASE WHEN VORLA_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO) IS NULL THEN ' PLACA: '");
    s.push_back(
        "                    ELSE SUBSTR(VORLA_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO), 1, 100) || ' PLACA: '");
    s.push_back("               END || NVL(ROMANEIO.PLACA_VEICULO, ' ') MEIO_TRANSPORTE,");
    s.push_back("               ROMANEIO.PLACA_VEICULO,");
    s.push_back("               MIN(NVL(CLIENTE.CIDADE, ' ') || ' - ' || NVL(CLIENTE.UF, ' ')) DESTINO_INI,");
    s.push_back("               MAX(NVL(CLIENTE.CIDADE, ' ') || ' - ' || NVL(CLIENTE.UF, ' ')) DESTINO_FIM,");
    s.push_back(
        "               MIN(NVL(CLIENTE.ENDERECO, ' ') || ' ' || NVL(CLIENTE.NUMERO, ' ')) ENDERECO_DESTINO_INI,");
    s.push_back(
        "               MAX(NVL(CLIENTE.ENDERECO, ' ') || ' ' || NVL(CLIENTE.NUMERO, ' ')) ENDERECO_DESTINO_FIM,");
    s.push_back("               TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE,");
    s.push_back("               ROMANEIO.NUMERO_LACRE,");
    if (inteira) {
        // The inner MIN works on each group and the outer one, with an empty OVER, on all groups,
        // so every row carries the lowest invoice of the whole print.
        s.push_back("               MIN(MIN(NOTA.NOTA_SAIDA)) OVER() NOTA_INI,");
        s.push_back("               MAX(MAX(NOTA.NOTA_SAIDA)) OVER() NOTA_FIM,");
    } else {
        s.push_back("               NOTA.NOTA_SAIDA NOTAS,");
    }
    // A part's quantity multiplies the item's: 10 units with 2 per product give 20. A null or zero
    // quantity leaves the 10 unchanged, which also covers products without composition.
    s.push_back(
        "               DECODE(NVL(C.QUANTIDADE,0), 0, SUM(ITEM.QUANTIDADE), "
        "SUM(ITEM.QUANTIDADE) * NVL(C.QUANTIDADE,0)) QUANTIDADE,");
    // An item of 200 with a part of 30 percent gives 60; with a null or zero percentage the row
    // shows the full 200.
    s.push_back(std::string("               ") + kPeso + " PESO,");
    // Window functions run after the grouping, so this counts the report's rows, not units of
    // product.
    s.push_back("               COUNT(1) OVER() QUANTIDADE_TOTAL,");
    // Adds the weights as the rows show them. Parts of 30 and 70 percent of 200 give 60 + 140 =
    // 200, while parts without a percentage each add the full 200.
    s.push_back(std::string("               SUM(") + kPeso + ") OVER() PESO_TOTAL,");
    s.push_back("               NOTA.DATA_EMISSAO,");
    // The source of SIF changes with the form, and the GROUP BY below has to name the same column
    // or Oracle rejects the statement.
    s.push_back(inteira ? "               EMPRESA.SIF," : "               PROD.SIF,");
    s.push_back("               PROD.CODIGO_PRODUTO,");
    if (inteira) s.push_back("               PROD.SEQUENCIAL_PRODUTO,");
    if (observacao) s.push_back("               PED.OBSERVACAO_CERTIFICADO,");
    s.push_back("               PED.SEQUENCIAL_PEDIDO");
    s.push_back("          FROM VORLA_MAT.NOTA_SAIDA NOTA");
    s.push_back("          JOIN VORLA_FIN.CLIENTE CLIENTE ON CLIENTE.CODIGO_CLIENTE = NOTA.CODIGO_CLIENTE");
    s.push_back("          JOIN VORLA_FIS.EMPRESA EMPRESA ON EMPRESA.CODIGO_EMPRESA = NOTA.CODIGO_EMPRESA");
    s.push_back(
        "          JOIN VORLA_VEN.ROMANEIO ROMANEIO ON ROMANEIO.SEQUENCIAL_ROMANEIO = NOTA.SEQUENCIAL_ROMANEIO");
    s.push_back(
        "          JOIN VORLA_VEN.ITEM_SAIDA_PRODUTO ITEM ON ITEM.SEQUENCIAL_NOTA_SAIDA = NOTA.SEQUENCIAL_NOTA_SAIDA");
    s.push_back("          JOIN VORLA_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = NOTA.SEQUENCIAL_PEDIDO");
    // The order must belong to the same ROMANEIO as its invoice, otherwise the invoice is dropped.
    s.push_back("                                   AND PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO");
    s.push_back("          JOIN VORLA_VEN.PRODUTO PROD ON PROD.SEQUENCIAL_PRODUTO = ITEM.SEQUENCIAL_PRODUTO");
    // A product with several parts gives a row per part, one without any a row.
    s.push_back(
        "          LEFT JOIN VORLA_VEN.COMPOSICAO_CERTIFICADO C ON C.SEQUENCIAL_PRODUTO = ITEM.SEQUENCIAL_PRODUTO");
    s.push_back("         WHERE PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VORLA.CLAUSULA_IN WHERE CHAVE=0)");
    s.push_back("           AND NOTA.SITUACAO IN ('G', 'I')");
    s.push_back(
        "         GROUP BY PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO_FATURAMENTO, PROD.ESPECIE_VOLUME, "
        "PROD.CODIGO_PRODUTO,");
    s.push_back("                  NVL(EMPRESA.CIDADE, ' ') || ' - ' || NVL(EMPRESA.UF, ' '), EMPRESA.CIDADE,");
    s.push_back(
        "                  NVL(EMPRESA.ENDERECO, ' ') || ' ' || NVL(EMPRESA.NUMERO, ' '), EMPRESA.RAZAO_SOCIAL, "
        "EMPRESA.RAZAO_SOCIAL,");
    s.push_back(
        "                  EMPRESA.ESTABELECIMENTO_ORIGEM, ROMANEIO.NUMERO_LACRE, ROMANEIO.DATA_SAIDA, "
        "ROMANEIO.CODIGO_VEICULO,");
    // The whole-print form leaves NOTA_SAIDA out, which lets invoices share a row, but only those
    // with the same issue date, order and vehicle plate, since these remain grouped.
    s.push_back(inteira ? "                  ROMANEIO.PLACA_VEICULO, NOTA.DATA_EMISSAO, PED.SEQUENCIAL_PEDIDO, "
                          "PROD.SEQUENCIAL_PRODUTO, EMPRESA.SIF,"
                        : "                  ROMANEIO.PLACA_VEICULO, NOTA.DATA_EMISSAO, NOTA.NOTA_SAIDA, "
                          "PED.SEQUENCIAL_PEDIDO, PROD.SIF,");
    if (observacao) s.push_back("                  PED.OBSERVACAO_CERTIFICADO,");
    // Grouping by the part's columns keeps parts with different values on separate rows.
    s.push_back("                  C.QUANTIDADE, C.PERCENTUAL, C.DESCRICAO) TMP");
    // In the whole-print form NOTAS is the same on every row, so sorting by it would change
    // nothing.
    s.push_back(inteira ? " ORDER BY CODIGO_PRODUTO" : " ORDER BY NOTAS, CODIGO_PRODUTO");
    return s;
}

void AbreComposicao(FormDataSet& relatorio, FormaComposicao forma) {
    relatorio.SQL.Clear();
    for (const std::string& linha : ComposicaoCertificado(forma)) relatorio.SQL.Add(linha);
    relatorio.Open();
}

void RecarregaRelatorioComposicao(FormDataSet& relatorio) {
    std::string texto;
    for (const std::string& linha : ComposicaoCertificado(FormaComposicao::ImpressaoInteira)) {
        if (!texto.empty()) texto += ' ';
        texto += linha;
    }
    // The query is closed before its statement is replaced, as it may still be open on an earlier
    // one.
    relatorio.Close();
    relatorio.SQL.Clear();
    relatorio.SQL.Add(texto);
    relatorio.Open();
}

}  // namespace printing::fixed
