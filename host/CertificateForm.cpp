/*
 * Turns a list of chosen orders into a certificate form ready to print. MissingOrders and
 * DescribeMissingOrders let a caller refuse unknown orders first; PrepareCertificateForm does not
 * check them itself. It stores the orders in VORLA.CLAUSULA_IN under key 0, and the form's queries
 * find them there, so those rows must be in place before a dataset is opened. The selection,
 * references and footer totals are then read from the opened datasets.
 */
#include "host/CertificateForm.h"

#include "host/QueryDataSet.h"
#include "platform/db/Query.h"

namespace host {

namespace {

// The report rows: one per order and product of the invoices in situation
// 'G' or 'I' of the chosen orders. Invoice numbers, consignee and destination
// are those of the whole print; the number of volumes is the invoiced
// quantity and the packing the product's (its kind of volume when it has
// none). `extra` adds columns that only some exports' statements carry.
std::string Relatorio(const std::string& extra) {
    // RESUMO is a single row of minimums and maximums over all chosen invoices, cross joined so
    // that every report row carries the same values. Equal ends mean one common value: invoices
    // 101 to 105 print as "101 a 105", a lone 101 as "101", and two different consignees as
    // DIVERSOS. `extra` lands between two columns, so it must be empty or end with its own comma.
    // PROD.DIAS_VALIDADE is grouped, though not selected here, because the subquery passed as
    // `extra` reads it.
    return R"(
SELECT NVL(PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO_FATURAMENTO) DESCRICAO,
       SUM(ITEM.PESO) PESO,
       SUM(ITEM.QUANTIDADE) QUANTIDADE,
       PROD.ESPECIE_VOLUME NATUREZA_VOLUME,
       DECODE(RESUMO.PRIMEIRA_NOTA, RESUMO.ULTIMA_NOTA, TO_CHAR(RESUMO.PRIMEIRA_NOTA),
              TO_CHAR(RESUMO.PRIMEIRA_NOTA) || ' a ' || TO_CHAR(RESUMO.ULTIMA_NOTA)) NOTAS,
       DECODE(RESUMO.CONSIGNATARIO_INI, RESUMO.CONSIGNATARIO_FIM, RESUMO.CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO,
       DECODE(RESUMO.DESTINO_INI, RESUMO.DESTINO_FIM, RESUMO.DESTINO_INI, 'DIVERSOS') DESTINO,
       EMP.RAZAO_SOCIAL REMETENTE,
       EMP.RAZAO_SOCIAL EMBARCADOR,
       NVL(EMP.CIDADE, ' ') || ' - ' || NVL(EMP.UF, ' ') PONTO_EMBARQUE,
       EMP.CIDADE,
       MAX(NVL(NOTA.MARCA, ' ')) MARCA,
       EMP.ESTABELECIMENTO_ORIGEM,
       TO_CHAR(PROD.SIF) SIF,
       TO_CHAR(EMP.SIF) SIF_EMPRESA,
       'RODOVIARIO - PLACA: ' || NVL(ROM.PLACA_VEICULO, ' ') MEIO_TRANSPORTE,
       ROM.PLACA_VEICULO,
       DECODE(ROM.PLACA_REBOQUE, NULL, ROM.PLACA_VEICULO, NVL(ROM.PLACA_VEICULO, ' ') || '/' || ROM.PLACA_REBOQUE) PLACAS,
       TO_CHAR(ROM.DATA_SAIDA, 'HH24:MI') HORA_LACRE,
       ROM.NUMERO_LACRE,
       MAX(NOTA.DATA_EMISSAO) DATA_EMISSAO,
       PED.OBSERVACAO_CERTIFICADO,)" +
           extra + R"(
       PED.SEQUENCIAL_PEDIDO,
       PROD.SEQUENCIAL_PRODUTO,
       NOTA.CODIGO_EMPRESA,
       EMP.NOME_FANTASIA,
       SUM(ITEM.QUANTIDADE) NUMERO_VOLUMES,
       NVL(EMB.DESCRICAO, PROD.ESPECIE_VOLUME) EMBALAGEM
  FROM VORLA_MAT.NOTA_SAIDA NOTA
  JOIN VORLA_VEN.ITEM_SAIDA_PRODUTO ITEM ON ITEM.SEQUENCIAL_NOTA_SAIDA = NOTA.SEQUENCIAL_NOTA_SAIDA
  JOIN VORLA_VEN.PRODUTO PROD ON PROD.SEQUENCIAL_PRODUTO = ITEM.SEQUENCIAL_PRODUTO
  LEFT JOIN VORLA_VEN.EMBALAGEM EMB ON EMB.SEQUENCIAL_EMBALAGEM = PROD.SEQUENCIAL_EMBALAGEM
  JOIN VORLA_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = NOTA.SEQUENCIAL_PEDIDO
  JOIN VORLA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = NOTA.CODIGO_EMPRESA
  LEFT JOIN VORLA_VEN.ROMANEIO ROM ON ROM.SEQUENCIAL_ROMANEIO = NOTA.SEQUENCIAL_ROMANEIO
 CROSS JOIN (SELECT MIN(N.NOTA_SAIDA) PRIMEIRA_NOTA, MAX(N.NOTA_SAIDA) ULTIMA_NOTA,
                    MIN(C.RAZAO_SOCIAL) CONSIGNATARIO_INI, MAX(C.RAZAO_SOCIAL) CONSIGNATARIO_FIM,
                    MIN(NVL(C.CIDADE, ' ') || ' - ' || NVL(C.UF, ' ')) DESTINO_INI,
                    MAX(NVL(C.CIDADE, ' ') || ' - ' || NVL(C.UF, ' ')) DESTINO_FIM
               FROM VORLA_MAT.NOTA_SAIDA N
               JOIN VORLA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE
              WHERE N.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VORLA.CLAUSULA_IN WHERE CHAVE = 0)
                AND N.SITUACAO IN ('G', 'I')) RESUMO
 WHERE NOTA.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VORLA.CLAUSULA_IN WHERE CHAVE = 0)
   AND NOTA.SITUACAO IN ('G', 'I')
 GROUP BY PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO_FATURAMENTO, PROD.ESPECIE_VOLUME, PROD.SIF,
          PROD.SEQUENCIAL_PRODUTO, PROD.DIAS_VALIDADE, RESUMO.PRIMEIRA_NOTA, RESUMO.ULTIMA_NOTA,
          RESUMO.CONSIGNATARIO_INI, RESUMO.CONSIGNATARIO_FIM, RESUMO.DESTINO_INI, RESUMO.DESTINO_FIM,
          EMP.RAZAO_SOCIAL, EMP.CIDADE, EMP.UF, EMP.ESTABELECIMENTO_ORIGEM, EMP.SIF, ROM.PLACA_VEICULO,
          ROM.PLACA_REBOQUE, ROM.DATA_SAIDA, ROM.NUMERO_LACRE, PED.OBSERVACAO_CERTIFICADO, PED.SEQUENCIAL_PEDIDO,
          NOTA.CODIGO_EMPRESA, EMP.NOME_FANTASIA, EMB.DESCRICAO
 ORDER BY DESCRICAO, PED.SEQUENCIAL_PEDIDO)";
}

// Production and validity of the row's product: the earliest production day
// of the lots that the order's item of the product shipped, and that day plus
// the product's shelf life; nothing when either is unknown.
const char* const kProducaoValidade = R"(
       (SELECT CASE WHEN MIN(LE.DATA_PRODUCAO) IS NULL OR PROD.DIAS_VALIDADE IS NULL THEN NULL
                    ELSE 'PRODUCAO: ' || TO_CHAR(MIN(LE.DATA_PRODUCAO), 'DD/MM/YYYY') ||
                         '  VALIDADE: ' || TO_CHAR(MIN(LE.DATA_PRODUCAO) + PROD.DIAS_VALIDADE, 'DD/MM/YYYY')
               END
          FROM VORLA_VEN.ITEM_PEDIDO IP
          JOIN VORLA_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO
          JOIN VORLA_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE
         WHERE IP.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO
           AND IP.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO) PRODUCAO_VALIDADE_PRODUTO,)";

// The exports whose layouts print a product's production and validity.
bool ComProducaoValidade(std::string_view exportName) {
    // The match is exact, case included. For other names the report has no
    // PRODUCAO_VALIDADE_PRODUTO column at all, so a further layout that reads it has to be added
    // here.
    return exportName == "ex_impressao_certificado_sanitario_ostrani" ||
           exportName == "ex_impressao_guia_transito_ostrani";
}

// The company of the print: that of the first chosen order.
const char* const kEmpresaDaImpressao =
    "(SELECT MIN(P.CODIGO_EMPRESA) FROM VORLA_VEN.PEDIDO P"
    " WHERE P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VORLA.CLAUSULA_IN WHERE CHAVE = 0))";

// Closes first, so a dataset still open from an earlier print can take the new statement. No
// parameters are bound: the text must be complete as passed.
void open(printing::FormDataSet& q, const std::string& sql) {
    q.Close();
    q.SQL.Text(sql);
    q.Open();
}

}  // namespace

// Looks the orders up one at a time with a single parameterised query, closed before each new
// value is bound. The result keeps the order of the input, and a missing number given twice is
// listed twice.
std::vector<long long> MissingOrders(const std::vector<long long>& orders) {
    db::Query pedido;
    pedido.SQL.Text("SELECT SEQUENCIAL_PEDIDO FROM VORLA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO");
    std::vector<long long> missing;
    for (long long order : orders) {
        pedido.Close();
        pedido.ParamByName("PEDIDO").AsInteger = order;
        pedido.Open();
        if (pedido.IsEmpty()) missing.push_back(order);
    }
    return missing;
}

// Expects at least one number, as it words a refusal whatever it is given. For 12 and 15 the text
// begins "orders 12, 15 do not exist", for 12 alone "order 12 does not exist".
std::string DescribeMissingOrders(const std::vector<long long>& missing) {
    std::string orders;
    for (long long order : missing) orders += (orders.empty() ? "" : ", ") + std::to_string(order);
    return (missing.size() == 1 ? "order " + orders + " does not exist" : "orders " + orders + " do not exist") +
           ": the print is refused, nothing was printed or marked";
}

void PrepareCertificateForm(printing::TF_CertificadoInspecao& form, const std::vector<long long>& orders,
                            int certificate, bool guide, std::string_view exportName) {
    db::Query clausula;
    // Orders left under key 0 by an earlier print would otherwise be selected together with the
    // new ones.
    clausula.SQL.Text("DELETE FROM VORLA.CLAUSULA_IN WHERE CHAVE = 0");
    clausula.ExecSQL();
    clausula.SQL.Text("INSERT INTO VORLA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :NUMERO)");
    for (long long order : orders) {
        clausula.ParamByName("NUMERO").AsInteger = order;
        clausula.ExecSQL();
    }

    // The production and validity subquery is added only for the exports that print it; the others
    // are spared its cost per row.
    open(form.Q_Relatorio, Relatorio(ComProducaoValidade(exportName) ? kProducaoValidade : ""));
    open(form.Q_Empresa, std::string("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_EMPRESA, CIDADE,"
                                     " NVL(CIDADE, ' ') || ' - ' || NVL(UF, ' ') DESCRICAO_CIDADE"
                                     " FROM VORLA_FIS.EMPRESA WHERE CODIGO_EMPRESA = ") +
                             kEmpresaDaImpressao);
    open(form.Q_Verifica_Imprime_Dados,
         std::string(
             "SELECT IMPRIME_DADOS_CERTIFICADO, SOMA_FRETE_NOTA FROM VORLA_FIS.EMPRESA WHERE CODIGO_EMPRESA = ") +
             kEmpresaDaImpressao);
    // Lists every order on the load lists of the chosen orders, not just the chosen ones, so the
    // grid can hold more rows than are selected below. An order without a load list does not
    // appear, because a null never matches IN.
    open(form.Q_Pedidos,
         "SELECT SEQUENCIAL_PEDIDO, OBSERVACAO_CERTIFICADO FROM VORLA_VEN.PEDIDO"
         " WHERE SEQUENCIAL_ROMANEIO IN (SELECT SEQUENCIAL_ROMANEIO FROM VORLA_VEN.PEDIDO"
         " WHERE SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VORLA.CLAUSULA_IN WHERE CHAVE = 0))"
         " ORDER BY SEQUENCIAL_PEDIDO");
    // The form's datasets are the host's own queries.
    // The user selects the chosen orders in the orders grid, the form
    // standing on the first of them.
    db::Query& pedidos = static_cast<QueryDataSet&>(form.Q_Pedidos).Query();
    // The form may have been prepared before, and bookmarks of the previous result must not stay
    // selected.
    form.DBGrid2.SelectedRows.clear();
    // Locate moves the cursor to the order, and the bookmark is taken from that position. An order
    // not in the grid's result adds no bookmark. The key passes through a double, which is exact
    // for whole numbers up to 2^53.
    for (long long order : orders)
        if (pedidos.Locate("SEQUENCIAL_PEDIDO", rtl::Variant(static_cast<double>(order))))
            form.DBGrid2.SelectedRows.push_back(pedidos.GetBookmark());
    // The loop leaves the cursor on the last order it found, so the first is located again
    // afterwards. The check for an empty list is needed because front() has no element to return
    // then.
    if (!orders.empty()) pedidos.Locate("SEQUENCIAL_PEDIDO", rtl::Variant(static_cast<double>(orders.front())));
    // DISTINCT gives one row per SIF number: two chosen orders of the same company yield a single
    // row.
    open(form.Q_SIF,
         "SELECT DISTINCT TO_CHAR(E.SIF) SIF FROM VORLA_VEN.PEDIDO P"
         " JOIN VORLA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
         " WHERE P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VORLA.CLAUSULA_IN WHERE CHAVE = 0)");

    form.AdrockRadioGroup1.ItemIndex = guide ? 0 : 1;
    form.NumeroCertificado = certificate;
    // Counts the entries of the list, so an order passed twice counts as two.
    form.QtdePedidos = static_cast<int>(orders.size());
    form.ModeloGuia = 0;
    form.ColunaBase = 0;
    // Both flags start false on each preparation, so nothing found during an earlier print of the
    // same form carries over.
    form.Diversos = false;
    form.DiversosVerificado = false;

    // The references of the "DIVERSOS" rule and the footer totals, from the
    // report as the host shows it.
    auto& r = form.Q_Relatorio;
    // The first row is enough for both references, as consignee and destination are the same on
    // every row of the report.
    r.First();
    form.ConsignatarioReferencia = r.FieldByName("CONSIGNATARIO").AsString();
    form.DestinoReferencia = r.FieldByName("DESTINO").AsString();
    // Cleared before summing, since the form may still hold the totals of an earlier print. Rows
    // of 10 volumes at 250.5 and 5 at 100 give 15 and 350.5; a report without rows leaves both at
    // 0.
    form.QuantidadeRodape = 0;
    form.PesoRodape = 0;
    for (; !r.Eof(); r.Next()) {
        form.QuantidadeRodape += r.FieldByName("QUANTIDADE").AsFloat();
        form.PesoRodape += r.FieldByName("PESO").AsFloat();
    }
    // The summing loop ends past the last row, so the cursor is put back for whoever reads the
    // report from its current position.
    r.First();
}

}  // namespace host
