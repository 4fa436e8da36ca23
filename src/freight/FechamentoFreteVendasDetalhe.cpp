/*
 * Shows one romaneio of the freight-closing list with its expense entries, price table, totals and
 * linked CT-e, and lets an open one be edited. The romaneio controls are bound to the list's own
 * query, so what is typed here lands in the list's current row. The constructor creates the
 * queries, sets their SQL, builds the panels and wires the events, and each showing then reads the
 * data in order. The expense header gives Controle, which selects the entries and totals, and the
 * price table gives the key of the km factor. Closing the form reopens the list's query.
 */
#include "freight/FechamentoFreteVendasDetalhe.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <string>

#include "frame/PastaTemporaria.h"
#include "frame/Rotinas.h"
#include "frame/baseforms/HabilitaControles.h"
#include "frame/lookup/PesquisaGlobal5.h"
#include "frame/lookup/PesquisasGlobais.h"
#include "freight/ControlesFrete.h"
#include "freight/FechamentoFreteDetalhesJustificativaVendas.h"
#include "freight/FechamentoFreteVendas.h"
#include "freight/FechamentoFreteVendasDetalheItem.h"
#include "freight/LancamentosDespesa.h"
#include "freight/PesquisasFrete.h"
#include "freight/VerificaVeiculo.h"
#include "freight/VinculoCte.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

namespace freight {

namespace {

// ---------------------------------------------------------------- the price table

// The romaneio's kinds and the sectors the price tables are looked up for.
const char* const kSemTransbordo = "NVL(R.TRANSBORDO_CARGA, 0) = 0 AND NVL(R.POSSUI_ROMANEIO_TRANSBORDO, 0) = 0";
// The three kinds exclude one another: TRANSBORDO_CARGA must be 0 in two of them and 1 in the
// third, and the second flag separates the first two. NVL counts a null flag as 0, so a romaneio
// with both flags null falls under the kind without transshipment.
const char* const kPossuiTransbordo = "NVL(R.TRANSBORDO_CARGA, 0) = 0 AND NVL(R.POSSUI_ROMANEIO_TRANSBORDO, 0) = 1";
// The second flag is not looked at here, so a transshipment load stays of this kind even when
// POSSUI_ROMANEIO_TRANSBORDO is 1.
const char* const kCargaTransbordo = "NVL(R.TRANSBORDO_CARGA, 0) = 1";
// A sector of an order of the romaneio or of a romaneio it is the master of:
// that romaneio's own sector, else the customer's.
const char* const kSetorDosPedidos = R"(EXISTS (SELECT 1
                  FROM VORLA_VEN.PEDIDO PE
                  JOIN VORLA_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = PE.SEQUENCIAL_ROMANEIO
                  LEFT JOIN VORLA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = PE.CODIGO_CLIENTE
                 WHERE (RO.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO OR RO.SEQUENCIAL_ROMANEIO_MESTRE = R.SEQUENCIAL_ROMANEIO)
                   AND NVL(RO.ID_SETOR_ENTREGA, CL.ID_SETOR_ENTREGA) = S.ID_SETOR_ENTREGA))";
// With a null ID_SETOR_ENTREGA on the romaneio this comparison is not true, so the join to the
// sectors finds nothing and a branch that uses it gives no row.
const char* const kSetorProprio = "S.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA";

// The planned distance of a km-band table: the routing's, else the sector's.
const char* const kDistanciaPrevista =
    "CASE WHEN NVL(R.KM_TOTAL_VIAGEM_ROTEIRIZACAO, 0) = 0 THEN S.DISTANCIA_KM ELSE R.KM_TOTAL_VIAGEM_ROTEIRIZACAO END";

// One branch of the price query, turned into SQL by RamoTabela. The text members go into the
// statement as they are, calculo as a column name of the carrier row T, so they must be constant
// SQL text. At least one of the two sector flags must be set, or the sector join is left without a
// condition; with both set, a sector has to meet both.
struct Ramo {
    bool faixasKm;         // km-band table (TIPO_CALCULO_FRETE 1), else a price table
    const char* romaneio;  // the romaneio kind
    const char* calculo;   // the carrier's calculation used
    bool setorProprio;     // the romaneio's own sector
    bool setorDosPedidos;  // a sector of its orders
};

// The position in this array becomes the RAMO number, and the final ordering starts with it, so
// the order here is the order of precedence for the first row. A romaneio with
// POSSUI_ROMANEIO_TRANSBORDO 1 whose table has TIPO_CALCULO_FRETE 1, for example, is served by the
// fifth entry: RAMO 5, the calculation ID_CALCULO_TRANSBORDO and the romaneio's own sector.
const Ramo kRamos[] = {
    {false, kSemTransbordo, "ID_CALCULO_FRETE", false, true},
    {false, kPossuiTransbordo, "ID_CALCULO_TRANSBORDO", true, false},
    {false, kCargaTransbordo, "ID_CALCULO_TRANSBORDO", false, true},
    {true, kSemTransbordo, "ID_CALCULO_FRETE", true, true},
    {true, kPossuiTransbordo, "ID_CALCULO_TRANSBORDO", true, false},
    {true, kCargaTransbordo, "ID_CALCULO_TRANSBORDO", true, true},
};

// Puts one SELECT together from the keys, the value columns of the table kind, the columns and
// joins common to both kinds, the joins of the table kind and the romaneio kind. UNION ALL matches
// columns by position, so the two value blocks must list the same columns in the same order; a
// column added to one needs a counterpart in the other, if only NULL or 0.
std::string RamoTabela(int numero, const Ramo& r) {
    std::string setor;
    if (r.setorProprio) setor = kSetorProprio;
    // With both flags set the text becomes the own-sector comparison, AND, the EXISTS: the
    // romaneio's sector then counts only if it is also a sector of its orders. With this flag
    // alone the EXISTS stands without a leading AND.
    if (r.setorDosPedidos) setor += std::string(setor.empty() ? "" : " AND ") + kSetorDosPedidos;
    std::string sql = "SELECT " + std::to_string(numero) + " RAMO, R.SEQUENCIAL_ROMANEIO,\n";
    if (r.faixasKm) {
        // A km-band table has no bonuses and no weight limit, so those columns are NULL and the
        // value is the band's tariff. The band's id travels in the column that holds the fleet
        // price id in the other branches. The fixed type 'V' is what later makes MostraLinhaTarifa
        // show the band and its value per km.
        sql +=
            "       FD.ID_FRETE_DESTINO_FAIXA_KM ID_PRECO_FRETE_DESTINO_FROTA, 'V' TIPO_VALOR, FD.VALOR_TARIFA VALOR,\n"
            "       NULL VALOR_BONUS_KM, NULL VALOR_BONUS_KM_PESO, FD.DISTANCIA_KM_VIAGEM FAIXA_KM_INICIAL,\n"
            "       NULL PESO_MAXIMO, " +
            std::string(kDistanciaPrevista) +
            " KM_PREVISTO,\n"
            "       FD.VALOR_TARIFA, FD.DISTANCIA_KM_VIAGEM, FD.VALOR_KM,\n";
    } else {
        // Here the type and value come from the price table, and the km band is optional: without
        // one its columns are NULL. The tariff columns are 0 because only the km-band branches
        // fill them. A price with several km bands gives one row per band.
        sql +=
            "       F.ID_PRECO_FRETE_DESTINO_FROTA, P.TIPO_VALOR, F.VALOR,\n"
            "       KM.VALOR_BONUS_KM, KM.VALOR_BONUS_KM_PESO, KM.FAIXA_KM_INICIAL,\n"
            "       F.PESO_MAXIMO, R.KM_FINAL KM_PREVISTO,\n"
            "       0 VALOR_TARIFA, 0 DISTANCIA_KM_VIAGEM, 0 VALOR_KM,\n";
    }
    // The distance is the odometer difference, not the planned one: 45,000 at the start and 45,350
    // at the end give 350 for both KM_RODADOS and DISTANCIA_KM. The net weight adds up the items
    // of this romaneio's own orders and is 0 without any. The carrier and its calculation are
    // outer-joined, but the price table is not, so a carrier without a calculation leaves the
    // branch empty.
    sql += R"(       TF.DESCRICAO DESCRICAO_FROTA, PF.ID_PRECO_FRETE_DESTINO, PF.DESCRICAO,
       E.CAPACIDADE_CARGA, TF.CAPACIDADE_KG,
       NVL(R.KM_FINAL, 0) - NVL(R.KM_INICIAL, 0) KM_RODADOS,
       NVL(R.KM_FINAL, 0) - NVL(R.KM_INICIAL, 0) DISTANCIA_KM,
       NVL((SELECT SUM(IP.QUANTIDADE_PESO)
              FROM VORLA_VEN.PEDIDO PE
              JOIN VORLA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO
             WHERE PE.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO), 0) PESO_LIQUIDO_ROMANEIO
  FROM VORLA_VEN.ROMANEIO R
  LEFT JOIN VORLA_VEN.TRANSPORTADORA_FRETE_VENDA T
    ON T.CODIGO_EMPRESA = R.CODIGO_EMPRESA AND T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
  LEFT JOIN VORLA_VEN.CALCULO_FRETE C ON C.ID_CALCULO_FRETE = T.)" +
           std::string(r.calculo) + R"(
  JOIN VORLA_VEN.PRECO_FRETE_DESTINO PF ON PF.ID_PRECO_FRETE_DESTINO = C.ID_PRECO_FRETE_DESTINO
  JOIN VORLA_FRO.EQUIPAMENTO E ON E.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO
  JOIN VORLA_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = E.CODIGO_TIPO
  LEFT JOIN VORLA_FRO.TIPO_DESPESA TD ON TD.SEQUENCIAL_TIPO_DESPESA = C.SEQUENCIAL_TIPO_DESPESA
  JOIN VORLA_VEN.SETOR_ENTREGA S ON )" +
           setor + "\n";
    if (r.faixasKm) {
        // The band is chosen by the planned distance, both ends included: a planned 180 km falls
        // in a band from 151 to 200. When the routing's distance is null or 0, the sector's
        // distance is compared instead.
        sql +=
            "  JOIN VORLA_VEN.V_FRETE_DESTINO_FAIXA_KM FD\n"
            "    ON FD.ID_PRECO_FRETE_DESTINO = C.ID_PRECO_FRETE_DESTINO AND FD.TIPO_FROTA = TF.CODIGO_TIPO\n"
            "   AND " +
            std::string(kDistanciaPrevista) +
            " BETWEEN FD.DISTANCIA_INICIAL AND FD.DISTANCIA_KM_VIAGEM\n"
            " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND PF.TIPO_CALCULO_FRETE = 1\n";
    } else {
        // The price is found in two steps, first the table's item for the sector, then that item's
        // price for the vehicle's fleet type; a sector or fleet type missing from the table gives
        // no row. A null TIPO_CALCULO_FRETE counts as 0 and belongs here, so the two table kinds
        // cannot both match the same table.
        sql +=
            "  JOIN VORLA_VEN.PRECO_FRETE_DESTINO_ITEM P\n"
            "    ON P.ID_PRECO_FRETE_DESTINO = C.ID_PRECO_FRETE_DESTINO AND P.ID_SETOR_ENTREGA = S.ID_SETOR_ENTREGA\n"
            "  JOIN VORLA_VEN.PRECO_FRETE_DESTINO_FROTA F\n"
            "    ON F.ID_PRECO_FRETE_DESTINO_ITEM = P.ID_PRECO_FRETE_DESTINO_ITEM AND F.TIPO_FROTA = TF.CODIGO_TIPO\n"
            "  LEFT JOIN VORLA_VEN.PRECO_FRETE_FAIXA_KM KM ON KM.ID_PRECO_FRETE_DESTINO_FROTA = F.ID_PRECO_FRETE_DESTINO_FROTA\n"
            " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND NVL(PF.TIPO_CALCULO_FRETE, 0) = 0\n";
    }
    // Both table kinds end in a WHERE clause, so the romaneio kind can be added as one more
    // condition whichever was built.
    sql += "   AND " + std::string(r.romaneio);
    return sql;
}

// Three levels: the six branches; the table's description, the value type's
// and the weight-band value with the gross weight; the bonuses and the total.
// The form shows the first row.
std::string TabelaPreco() {
    // The branches are joined with UNION ALL between them and none before the first, and numbered
    // from 1 as they come. The result is the innermost level of the statement below, under the
    // alias X.
    std::string ramos;
    int numero = 0;
    for (const Ramo& r : kRamos) {
        if (numero > 0) ramos += "\n UNION ALL\n";
        ++numero;
        ramos += RamoTabela(numero, r);
    }
    // The levels are needed because a column alias cannot be used in the SELECT list that defines
    // it: the bonuses need the gross weight, and the total needs the bonuses. With a km band
    // starting at 100, 150 km run and a km bonus of 2.00, BONUS_KM is 2.00 * 50 = 100.00. The
    // weight bonus multiplies the same 50 km, but only when a maximum weight is set and the gross
    // weight exceeds it. For type 'K' the value is that of the band holding the net weight, and
    // NULL when none does.
    return R"(SELECT W.*, W.VALOR + W.BONUS_KM + W.BONUS_PESO VALOR_TOTAL_FRETE
  FROM (SELECT Y.*,
               CASE WHEN Y.FAIXA_KM_INICIAL < Y.DISTANCIA_KM
                    THEN Y.VALOR_BONUS_KM * (Y.DISTANCIA_KM - Y.FAIXA_KM_INICIAL) ELSE 0 END BONUS_KM,
               CASE WHEN NVL(Y.PESO_MAXIMO, 0) > 0 AND Y.PESO_MAXIMO < Y.PESO_BRUTO_ROMANEIO
                    THEN Y.VALOR_BONUS_KM_PESO * (Y.DISTANCIA_KM - Y.FAIXA_KM_INICIAL) ELSE 0 END BONUS_PESO,
               '(Acima Peso Combinado ' || NVL(TRIM(TO_CHAR(Y.PESO_MAXIMO, 'FM999G999G999G990D000')), '') || ' Kg)' LABEL_PESO_ACIMA
          FROM (SELECT X.RAMO, X.SEQUENCIAL_ROMANEIO, X.ID_PRECO_FRETE_DESTINO_FROTA, X.TIPO_VALOR,
                       CASE WHEN X.TIPO_VALOR = 'K'
                            THEN (SELECT MAX(KG.VALOR)
                                    FROM VORLA_VEN.PRECO_FRETE_FAIXA_KG KG
                                   WHERE KG.ID_PRECO_FRETE_DESTINO_FROTA = X.ID_PRECO_FRETE_DESTINO_FROTA
                                     AND X.PESO_LIQUIDO_ROMANEIO BETWEEN KG.FAIXA_KG_INICIAL AND KG.FAIXA_KG_FINAL)
                            ELSE X.VALOR END VALOR,
                       X.VALOR_BONUS_KM, X.VALOR_BONUS_KM_PESO, X.FAIXA_KM_INICIAL, X.PESO_MAXIMO, X.KM_PREVISTO,
                       X.VALOR_TARIFA, X.DISTANCIA_KM_VIAGEM, X.VALOR_KM, X.DESCRICAO_FROTA, X.ID_PRECO_FRETE_DESTINO,
                       X.DESCRICAO, X.CAPACIDADE_CARGA, X.CAPACIDADE_KG, X.KM_RODADOS, X.DISTANCIA_KM,
                       X.PESO_LIQUIDO_ROMANEIO,
                       NVL(TO_CHAR(X.ID_PRECO_FRETE_DESTINO), '') || ' - ' || NVL(X.DESCRICAO, '') DESCRICAO_TABELA,
                       DECODE(X.TIPO_VALOR, 'F', 'Valor Fechado', 'P', 'Peso', 'C', 'Combinado', 'K', 'Faixa Kg',
                              'M', 'Faixa Km', 'V', 'Tarifa: R$') DESCRICAO_TIPO_VALOR,
                       NVL((SELECT SUM(NVL(IP.QUANTIDADE_PESO_BRUTO,
                                           NVL(IP.QUANTIDADE_FATURAR, 0)
                                           + CASE WHEN PR.TIPO_CLASSIFICACAO <> 'CCO'
                                                  THEN (NVL(PR.EMBALAGEM_INDIVIDUAL, 0) * NVL(PR.QUANTIDADE_EMBALAGEM, 0)
                                                        + NVL(EM.PESO, 0) + NVL(PR.TARA_PRODUCAO, 0))
                                                       * NVL(IP.QUANTIDADE_FATURAR, 0)
                                                  ELSE 0 END))
                              FROM VORLA_VEN.PEDIDO PE
                              JOIN VORLA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO
                              JOIN VORLA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO
                              LEFT JOIN VORLA_VEN.EMBALAGEM EM ON EM.SEQUENCIAL_EMBALAGEM = PR.SEQUENCIAL_EMBALAGEM
                             WHERE PE.SEQUENCIAL_ROMANEIO = X.SEQUENCIAL_ROMANEIO), 0) PESO_BRUTO_ROMANEIO
                  FROM ()" +
           ramos + R"() X) Y) W
 ORDER BY W.RAMO, W.FAIXA_KM_INICIAL NULLS FIRST)";
}

// Both ends of the band count, so 100 km is found in a band from 0 to 100. A null parameter makes
// the conditions fail and the result is empty, which MostraLinhaValor handles by leaving its text
// alone.
const char* const kFator = R"(SELECT FAIXA_KM_INICIAL, FAIXA_KM_FINAL, FATOR, TIPO
  FROM VORLA_VEN.PRECO_FRETE_FAIXA_KM
 WHERE ID_PRECO_FRETE_DESTINO_FROTA = :ID_DESTINO_FROTA
   AND :KM_RODADOS BETWEEN FAIXA_KM_INICIAL AND FAIXA_KM_FINAL)";

// Orders of the romaneio (or of the romaneios it is the master of) with
// something to invoice; an order counts once per invoice.
const char* const kPedidos = R"(SELECT NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE,RO.SEQUENCIAL_ROMANEIO) SEQUENCIAL_ROMANEIO,
       SUM(DECODE(PEDIDO.SITUACAO,'F',1,0)) PEDIDOS_FATURADOS,
       SUM(DECODE(PEDIDO.SITUACAO,'C',0,1)) PEDIDOS,
       SUM(DECODE(N.SITUACAO,'I',1,0)) NOTAS_IMPRESSAS
  FROM VORLA_VEN.PEDIDO PEDIDO
  JOIN VORLA_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = PEDIDO.SEQUENCIAL_ROMANEIO
  LEFT JOIN VORLA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO
 WHERE EXISTS (SELECT 1 FROM VORLA_VEN.ITEM_PEDIDO IP
                WHERE IP.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO
                  AND IP.QUANTIDADE_FATURAR > 0)
   AND ((NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE,RO.SEQUENCIAL_ROMANEIO) = :ROMANEIO) OR (RO.SEQUENCIAL_ROMANEIO = :ROMANEIO))
 GROUP BY NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE,RO.SEQUENCIAL_ROMANEIO))";

// ---------------------------------------------------------------- entries

const char* const kVerificaLancamento =
    "SELECT *\r\n  FROM VORLA_FRO.LANCAMENTO_DESPESA\r\n"
    " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO";

// Oracle takes a start position of 0 in SUBSTR as 1, so the grid gets the first 70 characters of
// the note while the full text stays in OBSERVACAO. The DECODE names 'M' as manual and everything
// else, a null origin included, as automatic. PEDAGIO_AUTOMATICO is 1 only for an entry of origin
// 'A' whose expense type is the toll type of the parameters.
const char* const kItemLancamento = R"(SELECT V.*,
       SUBSTR(V.OBSERVACAO, 0, 70) OBSERV_TRUNC,
       G.DESCRICAO DESCRICAO_GRUPO,
       CASE WHEN V.ORIGEM = 'A'
             AND EXISTS (SELECT 1 FROM VORLA_VEN.PARAMETROS P
                          WHERE P.ID_TIPO_DESPESA_PEDAGIO = V.SEQUENCIAL_TIPO_DESPESA)
            THEN 1 ELSE 0 END PEDAGIO_AUTOMATICO,
       DECODE(V.ORIGEM, 'M', 'Manual', 'Automático') ORIGEM_DESCRICAO
  FROM VORLA_FRO.V_ITEM_LANCAMENTO_DESPESA V
  LEFT JOIN VORLA_FRO.GRUPO_DESPESA G ON G.ID_GRUPO_DESPESA = V.ID_GRUPO_DESPESA
 WHERE V.SEQUENCIAL_CONTROLE = :SEQUENCIAL_CONTROLE)";

// The totals of the header's entries.
const char* const kValoresDoCabecalho = "         WHERE I.sequencial_controle = :sequencial_controle";

// ---------------------------------------------------------------- parameters and CT-e

const char* const kParametros = R"(select nvl(p.validar_frete_prev_realizado,0)validar_frete_prev_realizado,
       p.categoria_entrada_frete,
       p.tipo_despesa_complemento,
       p.aprovar_frete_divergente
  from vorla_ven.parametros p
 where p.codigo_empresa = :codigo_empresa)";

// The carrier's closed CT-e linked to the romaneio, through an outgoing
// invoice or by hand, so that a manual link is listed and counted like the
// others.
std::string Cte() {
    // The outer level adds the total as a window sum, which keeps the rows: two CT-e of 300.00 and
    // 200.00 give two rows that both carry 500.00 in VALOR_TOTAL_CTE, so the total can be read
    // from the current row. The link condition is the shared fragment kCteVinculadoAoRomaneio, put
    // in as the last condition of the inner query; it is also where the SEQUENCIAL_ROMANEIO
    // parameter comes from, as the rest of the text has only the carrier's.
    return std::string(R"(SELECT X.*,
       SUM(X.VALOR_TOTAL) OVER () VALOR_TOTAL_CTE,
       SUM(CASE WHEN X.SITUACAO = 'A' THEN 1 ELSE 0 END) OVER () QTDE_NOTA_ABERTA
  FROM (SELECT NE.SEQUENCIAL_NOTA_ENTRADA, NE.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, NE.NOTA_ENTRADA, NE.ESPECIE,
               NE.SERIE, NE.DATA_EMISSAO, NE.DATA_ENTRADA, NE.VALOR_TOTAL, NE.SITUACAO,
               DECODE(NE.SITUACAO, 'A', 'Abertas', 'F', 'Fechada', 'C', 'Cancelada', 'R', 'Denegada',
                      'D', 'Divergencias', 'V', 'Advertencias', 'O', 'Ag.Analise', 'L', 'Analisado') DESCRICAO_SITUACAO
          FROM VORLA_MAT.NOTA_ENTRADA NE
          JOIN VORLA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR
         WHERE NE.CODIGO_FORNECEDOR = :SEQUENCIAL_TRANSPORTADORA
           AND UPPER(NE.ESPECIE) = 'CTE'
           AND NE.SITUACAO = 'F'
           AND )") +
           kCteVinculadoAoRomaneio + R"() X
 ORDER BY X.SEQUENCIAL_NOTA_ENTRADA)";
}

// The planned freight: the total of the header's automatic entries on
// every row; the first row's group goes to a complement entry.
const char* const kTotalDespesa = R"(SELECT SUM(T.VALOR_DESPESA)OVER() VALOR_DESPESA,
       T.ID_GRUPO_DESPESA
  FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA T
 WHERE T.ORIGEM = 'A'
   AND T.SEQUENCIAL_CONTROLE = :SEQUENCIAL_CONTROLE)";

// Reads one expense type by its key. The constructor gives this query no BeforeOpen handler, so
// the key must be bound by the code that opens it.
const char* const kTipoDespesa = R"(SELECT SEQUENCIAL_TIPO_DESPESA, CODIGO_MATERIAL, CODIGO_DESPESA, ID_GRUPO_DESPESA,
       DESCRICAO, NECESSITA_APROVACAO
  FROM VORLA_FRO.TIPO_DESPESA
 WHERE SEQUENCIAL_TIPO_DESPESA = :SEQUENCIAL_TIPO_DESPESA)";

// ---------------------------------------------------------------- lookups

const char* const kPesquisaSetor = R"(SELECT descricao "Descrição", codigo_setor_entrega "Código"
  FROM VORLA_VEN.SETOR_ENTREGA
 ORDER BY descricao)";

// Given to L_PorKm, a plain label whose text is composed in code because no single field holds it.
const char* const kDado = "color: navy; font-weight: bold;";

}  // namespace

// ---------------------------------------------------------------- construction

TF_FechamentoFreteVendasDetalhe::TF_FechamentoFreteVendasDetalhe(TF_FechamentoFreteVendas* lista)
    : frame::TF_DetailGrid5(lista, "F_FechamentoFreteVendasDetalhe"), lista_(lista) {
    SetCaption("Detalhe do Fechamento de Frete de Vendas");
    SetClientSize(1020, 660);

    // The queries and data sources are created before any panel, because the Build methods hand
    // the data sources to the controls. Where a query feeds controls, its data source is created
    // right after it.
    Q_TabelaPreco = Own<db::Query>("Data_Base");
    Q_TabelaPreco->Name = "Q_TabelaPreco";
    DS_TabelaPreco = Own<db::DataSource>(Q_TabelaPreco);
    Q_Fator = Own<db::Query>("Data_Base");
    Q_Fator->Name = "Q_Fator";
    Q_VerificaLancamento = Own<db::Query>("Data_Base");
    Q_VerificaLancamento->Name = "Q_VerificaLancamento";
    Q_Item_Lancamento_Despesa = Own<db::Query>("Data_Base");
    Q_Item_Lancamento_Despesa->Name = "Q_Item_Lancamento_Despesa";
    Upd_Item_Lancamento_Despesa = Own<db::UpdateSql>();
    DS_Item_Lancamento_Despesa = Own<db::DataSource>(Q_Item_Lancamento_Despesa);
    Q_Valores = Own<db::Query>("Data_Base");
    Q_Valores->Name = "Q_Valores";
    DS_Valores = Own<db::DataSource>(Q_Valores);
    Qr_Parametros = Own<db::Query>("Data_Base");
    Qr_Parametros->Name = "Qr_Parametros";
    Qr_Item_Lancamento_Cte = Own<db::Query>("Data_Base");
    Qr_Item_Lancamento_Cte->Name = "Qr_Item_Lancamento_Cte";
    DS_Item_Lancamento_Cte = Own<db::DataSource>(Qr_Item_Lancamento_Cte);
    Qr_TotalDespesa = Own<db::Query>("Data_Base");
    Qr_TotalDespesa->Name = "Qr_TotalDespesa";
    Qr_TipoDespesa = Own<db::Query>("Data_Base");
    Qr_TipoDespesa->Name = "Qr_TipoDespesa";
    // All the queries and the update object must exist by now, since SetStatements dereferences
    // each of them.
    SetStatements();

    // Tool bar: nothing is created or saved here but through the list's row.
    B_Novo->SetVisible(false);
    // The base form's save button and its menu item are taken away together, so that the action
    // cannot be reached from the menu when the button is hidden.
    B_Grava->SetVisible(false);
    Novo1->SetEnabled(false);
    Novo1->SetVisible(false);
    Grava1->SetEnabled(false);
    Grava1->SetVisible(false);
    // Calculating and closing are each offered twice, as a button and as a menu item with a
    // shortcut. Both members of a pair get the same click handler further down, and their enabling
    // has to be kept in step: FormShow does it for the calculation, Q_VerificaLancamentoAfterOpen
    // for the closing.
    Separador_Calculo = ToolBar1->AddSeparator("ToolButton1");
    b_Calcular = ToolBar1->AddButton("b_Calcular", "&Calcular", "Calcular o frete do romaneio");
    b_FecharFrete = ToolBar1->AddButton("b_FecharFrete", "&Fechar", "Fechar ou reabrir o frete do romaneio");
    Calcular1 = PopupMenu1->Add("Calcular1", "Calcular", "Ctrl+C");
    FecharFrete1 = PopupMenu1->Add("FecharFrete1", "Fechar Frete", "Ctrl+F");

    auto* layout = new QVBoxLayout(Client);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* top = new QHBoxLayout();
    // Each Build method creates its panel and stores it in a member, so it has to run before the
    // line that adds that panel to a layout.
    BuildRomaneioPanel(Client);
    top->addWidget(pnRomaneio, 1);
    auto* direita = new QVBoxLayout();
    BuildTabelaPanel(Client);
    direita->addWidget(pnTabela);
    BuildSituacaoPanel(Client);
    direita->addWidget(gbSituacaoLancamentos);
    direita->addStretch(1);
    top->addLayout(direita);
    layout->addLayout(top);
    PageControl1 = new ui::PageControl(Client, "PageControl1");
    TbS_Lancamento = PageControl1->AddPage("TbS_Lancamento", "Lançamentos");
    TbS_Cte = PageControl1->AddPage("TbS_Cte", "CT-e");
    BuildLancamentos(TbS_Lancamento);
    BuildCte(TbS_Cte);
    layout->addWidget(PageControl1, 1);

    // The list names controls of the romaneio panel, so it must come after BuildRomaneioPanel. It
    // starts with the delivery sector, which FormCreate also makes the first field.
    Form::SetTabOrder({edtSetorEntrega, DBEdit1, DBEdit2, DBEdit6, DBEdit3, DBEdit4, AdrockDBDateTimeEdit3, DBDateEdit3,
                       AdrockDBDateTimeEdit4, DBEdit5, DBMemo1});

    // The bindings of the form resource.
    OnShow = [this] { FormShow(); };
    // The action goes through by reference, so the base form can turn a close into a refusal and
    // FormClose can see it.
    OnClose = [this](ui::CloseAction& a) { FormClose(a); };
    edtSetorEntrega->OnExit = [this] { edtSetorEntregaExit(); };
    edtSetorEntrega->OnKeyDown = [this](int& k, ui::ShiftState s) { edtSetorEntregaKeyDown(k, s); };
    b_setor_entrega->OnClick = [this] { b_setor_entregaClick(); };
    DBEdit1->OnExit = [this] { DBEdit1Exit(); };
    DBEdit1->OnKeyDown = [this](int& k, ui::ShiftState s) { DBEdit1KeyDown(k, s); };
    b_veiculo->OnClick = [this] { b_veiculoClick(); };
    DBEdit2->OnExit = [this] { DBEdit2Exit(); };
    DBEdit2->OnKeyDown = [this](int& k, ui::ShiftState s) { DBEdit2KeyDown(k, s); };
    b_motorista->OnClick = [this] { b_motoristaClick(); };
    DBEdit3->OnExit = [this] { DBEdit3Exit(); };
    DBEdit4->OnExit = [this] { DBEdit4Exit(); };
    // The planned distance shares the final kilometre's handler, so leaving it would also
    // recompute the kilometres run and read the factor again.
    DBEdit6->OnExit = [this] { DBEdit4Exit(); };
    // The BeforeOpen handlers bind the parameters from the current row or from Controle, so a
    // plain Close and Open is enough to refresh those queries. Q_TabelaPreco has no such handler:
    // FormShow binds its key by hand, and any other place that opens it must see to the key as
    // well.
    Q_Fator->BeforeOpen = [this](db::DataSet& ds) { Q_FatorBeforeOpen(ds); };
    Q_TabelaPreco->AfterOpen = [this](db::DataSet& ds) { Q_TabelaPrecoAfterOpen(ds); };
    PageControl1->OnChange = [this] { PageControl1Change(); };
    Q_VerificaLancamento->BeforeOpen = [this](db::DataSet& ds) { Q_VerificaLancamentoBeforeOpen(ds); };
    Q_VerificaLancamento->AfterOpen = [this](db::DataSet& ds) { Q_VerificaLancamentoAfterOpen(ds); };
    Q_Item_Lancamento_Despesa->BeforeOpen = [this](db::DataSet& ds) { Q_Item_Lancamento_DespesaBeforeOpen(ds); };
    Q_Item_Lancamento_Despesa->AfterOpen = [this](db::DataSet& ds) { Q_Item_Lancamento_DespesaAfterOpen(ds); };
    Q_Valores->BeforeOpen = [this](db::DataSet& ds) { Q_ValoresBeforeOpen(ds); };
    Q_Valores->AfterOpen = [this](db::DataSet& ds) { Q_ValoresAfterOpen(ds); };
    Qr_Parametros->BeforeOpen = [this](db::DataSet& ds) { Qr_ParametrosBeforeOpen(ds); };
    Qr_Item_Lancamento_Cte->BeforeOpen = [this](db::DataSet& ds) { Qr_Item_Lancamento_CteBeforeOpen(ds); };
    Qr_Item_Lancamento_Cte->AfterOpen = [this](db::DataSet& ds) { Qr_Item_Lancamento_CteAfterOpen(ds); };
    btnAdicionaArquivo->OnClick = [this] { btnAdicionaArquivoClick(); };
    btnExcluiArquivo->OnClick = [this] { btnExcluiArquivoClick(); };
    txtArquivo->OnClick = [this] { txtArquivoClick(); };
    txtArquivo->OnMouseEnter = [this] { txtArquivoMouseEnter(); };
    txtArquivo->OnMouseLeave = [this] { txtArquivoMouseLeave(); };
    txtArquivo->OnMouseDown = [this] { txtArquivoMouseDown(); };
    txtArquivo->OnMouseUp = [this] { txtArquivoMouseUp(); };
    Q_Item_Lancamento_Despesa->AfterInsert = [this](db::DataSet& ds) { Q_Item_Lancamento_DespesaAfterInsert(ds); };
    Q_Item_Lancamento_Despesa->BeforePost = [this](db::DataSet& ds) { Q_Item_Lancamento_DespesaBeforePost(ds); };
    // The inserts, posts and deletes of entries pass through handlers on the dataset, not on the
    // buttons, so they also run for changes that start somewhere other than the three side
    // buttons.
    Q_Item_Lancamento_Despesa->BeforeDelete = [this](db::DataSet& ds) { Q_Item_Lancamento_DespesaBeforeDelete(ds); };
    b_adiciona->OnClick = [this] { b_adicionaClick(); };
    b_modifica->OnClick = [this] { b_modificaClick(); };
    b_exclui->OnClick = [this] { b_excluiClick(); };
    DBGrid2->OnDblClick = [this] { DBGrid2DblClick(); };
    b_Calcular->OnClick = [this] { b_CalcularClick(); };
    Calcular1->OnClick = [this] { b_CalcularClick(); };
    SpB_AdicionarCTE->OnClick = [this] { SpB_AdicionarCTEClick(); };
    SpB_RemoverCTE->OnClick = [this] { SpB_RemoverCTEClick(); };
    b_FecharFrete->OnClick = [this] { b_FecharFreteClick(); };
    FecharFrete1->OnClick = [this] { b_FecharFreteClick(); };
    Qr_TotalDespesa->BeforeOpen = [this](db::DataSet& ds) { Qr_TotalDespesaBeforeOpen(ds); };

    // Comes last because it uses what was built above: the first field for the focus and the
    // entries' data source for the item dialog.
    FormCreate();
}

// FormDestroy runs while the form's own members are still alive; Qt deletes the child widgets
// later, in the base destructors.
TF_FechamentoFreteVendasDetalhe::~TF_FechamentoFreteVendasDetalhe() { FormDestroy(); }

// Sets every query's SQL once, at creation. The statements are constant for the life of the form,
// and only their parameters change between showings.
void TF_FechamentoFreteVendasDetalhe::SetStatements() {
    Q_TabelaPreco->SQL.Text(TabelaPreco());
    Q_Fator->SQL.Text(kFator);
    Q_VerificaLancamento->SQL.Text(kVerificaLancamento);
    Q_Item_Lancamento_Despesa->SQL.Text(kItemLancamento);
    // The entries are read from a view joined to the expense groups, with computed columns, so the
    // query is paired here with the update object that holds the statements for its changes.
    GravaLancamentosPor(*Q_Item_Lancamento_Despesa, *Upd_Item_Lancamento_Despesa);
    Q_Valores->SQL.Text(ValoresLancamentos(kValoresDoCabecalho));
    Qr_Parametros->SQL.Text(kParametros);
    Qr_Item_Lancamento_Cte->SQL.Text(Cte());
    // Changes to the CT-e rows are held in the query's cache and are not written when a row is
    // posted.
    Qr_Item_Lancamento_Cte->CachedUpdates = true;
    Qr_TotalDespesa->SQL.Text(kTotalDespesa);
    Qr_TipoDespesa->SQL.Text(kTipoDespesa);
}

// Everything here is bound to the list's DS_Romaneio. The form keeps no copy of the romaneio: a
// value typed here is at once the value of the list's current row, and it can be typed only while
// that row is in edit state, which FormShow sees to for an open romaneio.
void TF_FechamentoFreteVendasDetalhe::BuildRomaneioPanel(QWidget* parent) {
    db::DataSource* ds = lista_->DS_Romaneio;
    pnRomaneio = new ui::GroupBox(parent, "pnRomaneio", "Romaneio");
    auto* grid = new QGridLayout(pnRomaneio);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    int row = 0;
    // Adds one line to the grid, the caption in column 0 and the controls side by side in column
    // 1, and moves the shared counter on. Since row is captured by reference, the order of the
    // calls is the order on screen, and the lines added by hand further down continue the same
    // count.
    auto linha = [&](const std::string& name, const std::string& caption, std::initializer_list<QWidget*> controls,
                     int stretchAfter = 1) {
        grid->addWidget(new ui::Label(pnRomaneio, name, caption), row, 0);
        auto* h = new QHBoxLayout();
        h->setSpacing(4);
        for (QWidget* c : controls) h->addWidget(c);
        if (stretchAfter) h->addStretch(1);
        grid->addLayout(h, row++, 1);
    };
    auto* p = pnRomaneio;

    DBText2 = Dado(p, "DBText2", ds, "SEQUENCIAL_ROMANEIO");
    DBText2->setMinimumWidth(70);
    auto* lblTransportadora = new ui::Label(p, "Label3", "Transportadora");
    DBText3 = Dado(p, "DBText3", ds, "SEQUENCIAL_TRANSPORTADORA");
    DBText4 = Nome(p, "DBText4", ds, "RAZAO_SOCIAL");
    linha("Label1", "Romaneio", {DBText2, lblTransportadora, DBText3, DBText4});

    // The user types the sector's code, not its internal id. The name beside it and the id in the
    // row are filled in by edtSetorEntregaExit.
    edtSetorEntrega = Ligado(new ui::DBEdit(p, "edtSetorEntrega"), ds, "CODIGO_SETOR_ENTREGA");
    edtSetorEntrega->setFixedWidth(70);
    b_setor_entrega = BotaoPesquisa(p, "b_setor_entrega");
    txtSetorEntrega = Nome(p, "txtSetorEntrega", ds, "DESCRICAO_SETOR_ENTREGA");
    linha("Label4", "Setor Entrega", {edtSetorEntrega, b_setor_entrega, txtSetorEntrega});

    DBEdit1 = Ligado(new ui::DBEdit(p, "DBEdit1"), ds, "CODIGO_VEICULO");
    DBEdit1->setFixedWidth(70);
    b_veiculo = BotaoPesquisa(p, "b_veiculo");
    DBText6 = Nome(p, "DBText6", ds, "VEICULO_DESCRICAO");
    DBText6->setMinimumWidth(220);
    auto* lblPlaca = new ui::Label(p, "Label6", "Placa");
    txtPlaca = Dado(p, "txtPlaca", ds, "PLACA_VEICULO");
    linha("Label5", "Veículo", {DBEdit1, b_veiculo, DBText6, lblPlaca, txtPlaca});

    DBEdit2 = Ligado(new ui::DBEdit(p, "DBEdit2"), ds, "CODIGO_MOTORISTA");
    DBEdit2->setFixedWidth(70);
    b_motorista = BotaoPesquisa(p, "b_motorista");
    DBText7 = Nome(p, "DBText7", ds, "MOTORISTA_NOME");
    linha("Label7", "Motorista", {DBEdit2, b_motorista, DBText7});

    DBEdit6 = Ligado(new ui::DBEdit(p, "DBEdit6"), ds, "KM_TOTAL_VIAGEM_ROTEIRIZACAO");
    DBEdit6->setFixedWidth(70);
    DBEdit6->SetEnabled(false);  // the routing's figure: never typed here
    DBEdit3 = Ligado(new ui::DBEdit(p, "DBEdit3"), ds, "KM_INICIAL");
    DBEdit3->setFixedWidth(80);
    DBEdit4 = Ligado(new ui::DBEdit(p, "DBEdit4"), ds, "KM_FINAL");
    DBEdit4->setFixedWidth(80);
    // Display only: the kilometres run are computed in DBEdit3Exit from the two odometer readings
    // to the left.
    DBText5 = Dado(p, "DBText5", ds, "KM_RODADOS");
    linha("Label8", "KM Previsto",
          {DBEdit6, new ui::Label(p, "Label9", "KM Inicial"), DBEdit3, new ui::Label(p, "Label10", "KM Final"), DBEdit4,
           new ui::Label(p, "Label11", "KM Rodados"), DBText5});

    DBText8 = Dado(p, "DBText8", ds, "DATA_SAIDA");
    DBText8->setMinimumWidth(76);
    AdrockDBDateTimeEdit3 = Ligado(new ui::DBTimeEdit(p, "AdrockDBDateTimeEdit3"), ds, "HORA_SAIDA");
    DBDateEdit3 = Ligado(new ui::DBDateEdit(p, "DBDateEdit3"), ds, "DATA_RETORNO");
    AdrockDBDateTimeEdit4 = Ligado(new ui::DBTimeEdit(p, "AdrockDBDateTimeEdit4"), ds, "HORA_RETORNO");
    linha("Label12", "Data/Hora Saída",
          {DBText8, AdrockDBDateTimeEdit3, new ui::Label(p, "Label13", "Data/Hora Retorno"), DBDateEdit3,
           AdrockDBDateTimeEdit4});

    DBEdit5 = Ligado(new ui::DBEdit(p, "DBEdit5"), ds, "NUMERO_VALE");
    DBEdit5->setFixedWidth(90);
    DBT_Peso_Romaneio = Dado(p, "DBT_Peso_Romaneio", ds, "PESO_ROMANEIO");
    DBText1 = Dado(p, "DBText1", ds, "PESO_ROMANEIO_BRUTO");
    linha("Label14", "Número Vale", {DBEdit5});
    // The weights get a line without a caption in column 0, so this line is built by hand instead
    // of through linha.
    auto* pesos = new QHBoxLayout();
    pesos->setSpacing(6);
    for (QWidget* w :
         std::initializer_list<QWidget*>{new ui::Label(p, "Label15", "Peso Líquido Romaneio"), DBT_Peso_Romaneio,
                                         new ui::Label(p, "Label16", "Peso Bruto Romaneio"), DBText1})
        pesos->addWidget(w);
    pesos->addStretch(1);
    grid->addLayout(pesos, row++, 1);

    // The colour is set for the enabled state only, so a disabled button keeps the style's grey
    // and can be told apart.
    btnAdicionaArquivo = new ui::SpeedButton(p, "btnAdicionaArquivo", "+");
    btnAdicionaArquivo->setStyleSheet("QToolButton { font-weight: bold; } QToolButton:enabled { color: navy; }");
    btnAdicionaArquivo->setFixedWidth(24);
    btnExcluiArquivo = new ui::SpeedButton(p, "btnExcluiArquivo", "-");
    btnExcluiArquivo->setStyleSheet("QToolButton { font-weight: bold; } QToolButton:enabled { color: red; }");
    btnExcluiArquivo->setFixedWidth(24);
    txtArquivo = new ui::Label(p, "txtArquivo", "Nenhum");
    txtArquivo->SetElide(true);
    LinkArquivo();
    // The label uses the current row without advancing it; the layout added afterwards takes the
    // same row and then moves the counter on. The order matters, or the caption and its controls
    // would land on different lines.
    grid->addWidget(lblArquivo = new ui::Label(p, "lblArquivo", "Arquivo"), row, 0);
    auto* arquivo = new QHBoxLayout();
    arquivo->addWidget(btnAdicionaArquivo);
    arquivo->addWidget(btnExcluiArquivo);
    arquivo->addWidget(txtArquivo);
    arquivo->addStretch(1);
    grid->addLayout(arquivo, row++, 1);

    DBMemo1 = Ligado(new ui::DBMemo(p, "DBMemo1"), ds, "OBSERVACOES");
    DBMemo1->setMinimumHeight(44);
    grid->addWidget(new ui::Label(p, "Label17", "Observações"), row, 0, Qt::AlignTop);
    grid->addWidget(DBMemo1, row++, 1);
    grid->setColumnStretch(1, 1);
}

// Shows the first row of the price query. The controls for the different value types are all
// created here, and the showing decides which are visible: the plain value, the factor text for
// 'M', the tariff line for 'V' or the bonus panel for 'FB'. The heights are fixed, so FormShow
// must enlarge the panel when the bonuses appear.
void TF_FechamentoFreteVendasDetalhe::BuildTabelaPanel(QWidget* parent) {
    pnTabela = new ui::Panel(parent, "pnTabela");
    pnTabela->setFixedWidth(400);
    pnTabela->setFixedHeight(250);
    auto* outer = new QVBoxLayout(pnTabela);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new ui::GroupBox(pnTabela, "gbTabelaFrete", "Tabela Frete");
    outer->addWidget(box);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(6, 6, 6, 6);
    v->setSpacing(3);
    db::DataSource* ds = DS_TabelaPreco;
    auto linha = [&](std::initializer_list<QWidget*> controls) {
        auto* h = new QHBoxLayout();
        h->setSpacing(4);
        for (QWidget* c : controls) h->addWidget(c);
        h->addStretch(1);
        v->addLayout(h);
    };
    DBText21 = Nome(box, "DBText21", ds, "DESCRICAO_TABELA");
    linha({new ui::Label(box, "Label20", "Tabela"), DBText21});
    DBText22 = Nome(box, "DBText22", ds, "DESCRICAO_FROTA");
    linha({new ui::Label(box, "Label21", "Tipo Frota"), DBText22});
    // Two controls in one place: the vehicle's capacity, or the fleet type's without a vehicle.
    DBT_CapacidadeCarga = Dado(box, "DBT_CapacidadeCarga", ds, "CAPACIDADE_CARGA");
    // Only one of the two capacities may be visible at a time. FormShow chooses by whether the
    // romaneio has a vehicle, and DBEdit1Exit switches them when the vehicle is entered or
    // emptied.
    DBT_CapacidadeKg = Dado(box, "DBT_CapacidadeKg", ds, "CAPACIDADE_KG");
    linha({new ui::Label(box, "Label22", "Capacidade Kg"), DBT_CapacidadeCarga, DBT_CapacidadeKg});
    DBText26 = Dado(box, "DBText26", ds, "DESCRICAO_TIPO_VALOR");
    DBText25 = Dado(box, "DBText25", ds, "VALOR");
    // Stands in the place of DBText25 for type 'M', where the factor is shown instead of a value.
    // It starts hidden and empty, and MostraLinhaValor fills it.
    L_PorKm = new ui::Label(box, "L_PorKm", "");
    L_PorKm->setStyleSheet(kDado);
    L_PorKm->SetVisible(false);
    linha({DBText26, DBText25, L_PorKm});
    // This line belongs to the tariff, and its six controls are shown and hidden together by
    // MostraLinhaTarifa. A control added to the line must be added there too.
    Lbl_DistanciaKmViagem = new ui::Label(box, "Lbl_DistanciaKmViagem", "Faixa:");
    DBText28 = Dado(box, "DBText28", ds, "DISTANCIA_KM_VIAGEM");
    Lbl_DistanciaKm = new ui::Label(box, "Lbl_DistanciaKm", "Km");
    Lbl_DistanciaRS = new ui::Label(box, "Lbl_DistanciaRS", "R$");
    DBText29 = Dado(box, "DBText29", ds, "VALOR_KM");
    Lbl_DistanciaPorKM = new ui::Label(box, "Lbl_DistanciaPorKM", "por Km");
    linha({Lbl_DistanciaKmViagem, DBText28, Lbl_DistanciaKm, Lbl_DistanciaRS, DBText29, Lbl_DistanciaPorKM});

    pnBonusKm = new ui::Panel(box, "pnBonusKm");
    auto* bonus = new QGridLayout(pnBonusKm);
    bonus->setContentsMargins(0, 4, 0, 0);
    bonus->setVerticalSpacing(2);
    // Bound to the same VALOR field as DBText25 above. When this panel shows, DBText25 is
    // therefore hidden, or the amount would appear twice.
    DBText30 = Dado(pnBonusKm, "DBText30", ds, "VALOR");
    DBText31 = Dado(pnBonusKm, "DBText31", ds, "BONUS_KM");
    DBText32 = Dado(pnBonusKm, "DBText32", ds, "BONUS_PESO");
    lbPesoAcima = Dado(pnBonusKm, "lbPesoAcima", ds, "LABEL_PESO_ACIMA");
    lbPesoAcima->setStyleSheet("color: maroon;");
    DBText33 = Dado(pnBonusKm, "DBText33", ds, "VALOR_TOTAL_FRETE");
    for (ui::DBText* t : {DBText30, DBText31, DBText32, DBText33}) t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bonus->addWidget(new ui::Label(pnBonusKm, "Label23", "Valor Fechado"), 0, 0);
    bonus->addWidget(DBText30, 0, 1);
    bonus->addWidget(new ui::Label(pnBonusKm, "Label24", "Bônus KM"), 1, 0);
    bonus->addWidget(DBText31, 1, 1);
    bonus->addWidget(new ui::Label(pnBonusKm, "Label25", "Bônus Peso"), 2, 0);
    bonus->addWidget(DBText32, 2, 1);
    // The weight bonus's note, under it: the whole text fits the panel's width.
    bonus->addWidget(lbPesoAcima, 3, 0, 1, 3);
    auto* regua = new ui::Bevel(pnBonusKm, "Bevel1");
    bonus->addWidget(regua, 4, 0, 1, 3);
    bonus->addWidget(new ui::Label(pnBonusKm, "Label26", "Total Frete"), 5, 0);
    bonus->addWidget(DBText33, 5, 1);
    bonus->setColumnStretch(2, 1);
    v->addWidget(pnBonusKm);
    v->addStretch(1);
}

void TF_FechamentoFreteVendasDetalhe::BuildSituacaoPanel(QWidget* parent) {
    // The helper receives the addresses of the form's members and sets them to the controls it
    // creates. The rows are pending, approved, rejected and total, and the order within a row is
    // credit, debit and the third figure, so the order of the addresses decides which total each
    // member holds.
    gbSituacaoLancamentos = SituacaoLancamentos(parent, DS_Valores,
                                                {{{&DBT_PendenteCredito, &DBT_PendenteDebito, &DBT_PendenteDemons},
                                                  {&DBT_AprovadoCredito, &DBT_AprovadoDebito, &DBT_AprovadoDemons},
                                                  {&DBT_ReprovadoCredito, &DBT_ReprovadoDebito, &DBT_ReprovadoDemons},
                                                  {&DBT_TotalCredito, &DBT_TotalDebito, &DBT_TotalDemons}}});
}

// The grid's columns are all read-only, so entries are changed through the buttons beside it and
// not in the cells. The totals under it come from Q_Valores, a separate query, and do not follow
// the grid by themselves: both queries have to be reopened after a change.
void TF_FechamentoFreteVendasDetalhe::BuildLancamentos(QWidget* page) {
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(4, 4, 4, 4);
    auto* h = new QHBoxLayout();
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    DBGrid2 = GradeLancamentos(
        page, DS_Item_Lancamento_Despesa,
        {ui::ReadOnlyColumn("DBGrid2CODIGO_DESPESA", "Código", "CODIGO_DESPESA", 62),
         ui::ReadOnlyColumn("DBGrid2DESCRICAO_DESPESA", "Descrição", "DESCRICAO_DESPESA", 237),
         ui::ReadOnlyColumn("DBGrid2DESC_TIPO_DESPESA", "Tipo", "DESC_TIPO_DESPESA", 101),
         ui::ReadOnlyColumn("DBGrid2QUANTIDADE", "Quantidade", "QUANTIDADE", 85, direita),
         ui::ReadOnlyColumn("DBGrid2VALOR_UNITARIO", "Valor Unitário", "VALOR_UNITARIO", 81, direita),
         ui::ReadOnlyColumn("DBGrid2VALOR_DESPESA", "Valor Total", "VALOR_DESPESA", 85, direita),
         ui::ReadOnlyColumn("DBGrid2DESCRICAO_SITUACAO_APROVACAO", "Situação", "DESCRICAO_SITUACAO_APROVACAO", 90),
         ui::ReadOnlyColumn("DBGrid2ORIGEM_DESCRICAO", "Origem", "ORIGEM_DESCRICAO", 70),
         ui::ReadOnlyColumn("DBGrid2OBSERV_TRUNC", "Observação", "OBSERV_TRUNC", 500)});
    h->addWidget(DBGrid2, 1);
    // The buttons are created in the helper and handed back through the pointers. They must exist
    // before the constructor assigns their click handlers.
    h->addLayout(BotoesLancamentos(page, &b_adiciona, &b_modifica, &b_exclui));
    v->addLayout(h, 1);

    v->addLayout(TotaisLancamentos(page, DS_Valores, &DBT_ValorBruto, &DBT_ValorDespesa, &DBT_ValorLiquido));
}

void TF_FechamentoFreteVendasDetalhe::BuildCte(QWidget* page) {
    auto* h = new QHBoxLayout(page);
    h->setContentsMargins(4, 4, 4, 4);
    Grd_Cte = new ui::Grid(page, "Grd_Cte");
    Grd_Cte->ReadOnly = true;
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    // The column is taken by value because the elements of an initializer list are const, and the
    // total's column still needs its footer set before it is added.
    for (ui::GridColumn c :
         {ui::ReadOnlyColumn("View_CteESPECIE", "Espécie", "ESPECIE", 65),
          ui::ReadOnlyColumn("View_CteSERIE", "Série", "SERIE", 50),
          ui::ReadOnlyColumn("View_CteNOTA_ENTRADA", "Documento", "NOTA_ENTRADA", 85, direita),
          ui::ReadOnlyColumn("View_CteDESCRICAO_SITUACAO", "Situação", "DESCRICAO_SITUACAO", 120),
          ui::ReadOnlyColumn("View_CteCODIGO_FORNECEDOR", "Fornecedor", "CODIGO_FORNECEDOR", 80, direita),
          ui::ReadOnlyColumn("View_CteRAZAO_SOCIAL", "Razão Social", "RAZAO_SOCIAL", 220),
          ui::ReadOnlyColumn("View_CteDATA_EMISSAO", "Emissão", "DATA_EMISSAO", 99),
          ui::ReadOnlyColumn("View_CteDATA_ENTRADA", "Entrada", "DATA_ENTRADA", 99),
          ui::ReadOnlyColumn("View_CteVALOR_TOTAL", "Valor Total", "VALOR_TOTAL", 101, direita)}) {
        // The footer adds up the rows shown, so the total under the grid follows the list without
        // another query.
        if (c.FieldName == "VALOR_TOTAL") {
            c.Footer = ui::SummaryKind::Sum;
            c.FooterFormat = kFormatoValor;
        }
        Grd_Cte->AddColumn(c);
    }
    Grd_Cte->FooterVisible = true;
    Grd_Cte->ColumnAutoWidth = true;
    Grd_Cte->WidenToContents = true;
    Grd_Cte->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    Grd_Cte->SetDataSource(DS_Item_Lancamento_Cte);
    Grd_Cte->setMinimumWidth(300);  // the columns share the width there is
    h->addWidget(Grd_Cte, 1);
    auto* botoes = new QVBoxLayout();
    SpB_AdicionarCTE = new ui::SpeedButton(page, "SpB_AdicionarCTE", "+");
    SpB_AdicionarCTE->SetHint("Vincular CT-e ao romaneio");
    SpB_RemoverCTE = new ui::SpeedButton(page, "SpB_RemoverCTE", "-");
    SpB_RemoverCTE->SetHint("Remover o vínculo manual do CT-e");
    for (auto* b : {SpB_AdicionarCTE, SpB_RemoverCTE}) {
        b->setFixedSize(28, 26);
        b->setStyleSheet(kBotaoLateral);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    h->addLayout(botoes);
}

// ---------------------------------------------------------------- lifecycle

void TF_FechamentoFreteVendasDetalhe::FormCreate() {
    // The base form's step ran in its constructor.
    FirstTabField = edtSetorEntrega;
    // The dialog works on the same data source as the entries grid, so it edits the grid's current
    // entry and needs no key passed to it.
    F_FechamentoFreteVendasDetalheItem = new TF_FechamentoFreteVendasDetalheItem(this, DS_Item_Lancamento_Despesa);
    F_FechamentoFreteDetalhesJustificativaVendas = new TF_FechamentoFreteDetalhesJustificativaVendas(this);
    // The dialog gets the address of the form's own Justificativa, so both use one value. The
    // address is valid only while the form's members live, and the dialog must not use it after
    // that.
    F_FechamentoFreteDetalhesJustificativaVendas->JustificativaRomaneio = &Justificativa;
}

void TF_FechamentoFreteVendasDetalhe::FormDestroy() {
    // The dialogs are children of the form and go with it.
    F_FechamentoFreteVendasDetalheItem = nullptr;
    // Only the pointers are cleared here. Deleting the dialogs as well would destroy them ahead of
    // their parent for no gain.
    F_FechamentoFreteDetalhesJustificativaVendas = nullptr;
}

// The list's query itself, not a copy, so edits, closes and reopens made through it act on the
// list. The list form must outlive this one.
db::Query& TF_FechamentoFreteVendasDetalhe::Romaneio() const { return *lista_->Q_Romaneio; }

// Tells whether the romaneio row accepts values. Assigning to a field outside these two states is
// an error in the dataset model used here, so handlers that can run on a row that is only shown
// ask this first.
bool TF_FechamentoFreteVendasDetalhe::Editando() const {
    const db::DataSetState s = Romaneio().State();
    return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

// Enables a button only if it has a click handler, so a button without an action stays grey
// whatever the rights and the state say. The handlers must be assigned before this is called.
void TF_FechamentoFreteVendasDetalhe::Habilita(ui::SpeedButton* button, bool on) {
    button->SetEnabled(on && static_cast<bool>(button->OnClick));
}

// The same rule for menu items, which matters for their shortcuts: a disabled item is not
// triggered from the keyboard.
void TF_FechamentoFreteVendasDetalhe::Habilita(ui::MenuItem* item, bool on) {
    item->SetEnabled(on && static_cast<bool>(item->OnClick));
}

// Only switches off, never on. It catches the buttons and menu items that did not pass through
// Habilita, and must run after the handlers are assigned, or it would disable working ones.
void TF_FechamentoFreteVendasDetalhe::DesabilitaSemAcao() {
    // SpeedButton declares no meta-object of its own, so findChildren would
    // hand back every tool button (Qt's own among them) as one: ask each.
    for (QToolButton* t : findChildren<QToolButton*>())
        if (auto* b = dynamic_cast<ui::SpeedButton*>(t); b && !b->OnClick) b->SetEnabled(false);
    // Menu items are not tool buttons, so the search above does not find them and they are taken
    // from the menu's own list.
    for (ui::MenuItem* m : PopupMenu1->Items())
        if (!m->OnClick) m->SetEnabled(false);
}

// Prepares the form for the list's current romaneio on every showing, as one instance serves many
// romaneios and nothing may remain from the last. Two flags steer it: p_fechado is set when the
// form is opened on a closed romaneio, which is then not put into edit, and p_fechou locks the
// entries and the CT-e links. The steps depend on one another: the header before entries and
// totals, the price table before the factor, and the rights last because they override what the
// earlier steps enabled.
void TF_FechamentoFreteVendasDetalhe::FormShow() {
    db::Query& romaneio = Romaneio();
    const double chave = romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();

    // Orders to invoice and authorised invoices, counted per order and
    // invoice: they decide what the closing may do.
    {
        // Uses its own query, destroyed at the end of the block, so only the two counts survive.
        // On a master romaneio the orders of its dependent romaneios are counted too.
        db::Query q("Data_Base");
        q.SQL.Text(kPedidos);
        q.ParamByName("ROMANEIO").AsFloat = chave;
        q.Open();
        // No row means no order with something to invoice, and both counts become 0. An order with
        // two invoices, one of them with status 'I', gives NOTAS_IMPRESSAS 1 and PEDIDOS 2,
        // because the join repeats the order for each invoice.
        nNotas_Impressas = q.IsEmpty() ? 0 : static_cast<int>(q.FieldByName("NOTAS_IMPRESSAS").AsInteger());
        nPedidos = q.IsEmpty() ? 0 : static_cast<int>(q.FieldByName("PEDIDOS").AsInteger());
    }
    // The expense header and its entries, which the totals and the entry
    // buttons follow; a closed romaneio's were read by the opener.
    Categoria_Lanc_Despesa = 0;
    // For a closed romaneio the whole block is skipped: no edit state, and the header key bound by
    // the opener is left as it is.
    if (!p_fechado) {
        // The romaneio is open: an earlier showing of a closed one must not
        // keep its entry buttons disabled.
        p_fechou = false;
        // The row goes into edit at once, because the exit handlers write fields such as
        // KM_RODADOS and the driver's name without switching the state themselves.
        romaneio.Edit();
        Q_VerificaLancamento->Close();
        // Opening the header also runs Q_VerificaLancamentoAfterOpen, which sets the entry and
        // closing buttons from whether a header exists. That is why p_fechou is reset before this
        // line.
        Q_VerificaLancamento->Open();
        // Both values have to be taken before the query is closed below, and Controle before the
        // entries are reopened, since their BeforeOpen handlers bind it.
        Controle = Q_VerificaLancamento->FieldByName("SEQUENCIAL_CONTROLE").AsFloat();
        Categoria_Lanc_Despesa = Q_VerificaLancamento->FieldByName("ID_CATEGORIA_VIAGEM").AsFloat();
        Q_VerificaLancamento->Close();
        ReabreLancamentos(*Q_Item_Lancamento_Despesa, *Q_Valores);
    }
    // The return date and time can be entered only once the romaneio has an
    // outgoing invoice.
    if (romaneio.FieldByName("data_fechamento_frete").IsNull()) {
        // The question goes to the list form with the romaneio's key. On a romaneio already closed
        // these two editors are left as they are.
        const bool retorno = lista_->VerificaHabilitaDataRetorno(chave);
        DBDateEdit3->SetEnabled(retorno);
        AdrockDBDateTimeEdit4->SetEnabled(retorno);
    }
    HabilitaHoras();
    // The price table, the capacity shown (the vehicle's, or the table's
    // without one) and the km factor the value lines use.
    Q_TabelaPreco->Close();
    // The key is bound by hand here, after the close, because this query has no handler that would
    // do it. Without it the query would read the previous romaneio's prices.
    Q_TabelaPreco->ParamByName("SEQUENCIAL_ROMANEIO").AsFloat = chave;
    Q_TabelaPreco->Open();
    const bool semVeiculo = romaneio.FieldByName("CODIGO_VEICULO").IsNull();
    DBT_CapacidadeKg->SetVisible(semVeiculo);
    DBT_CapacidadeCarga->SetVisible(!semVeiculo);
    Q_Fator->Close();
    // Must follow the opening of the price table: Q_FatorBeforeOpen takes the fleet price id from
    // its first row.
    Q_Fator->Open();
    // The value line and the tariff line, from what was just read.
    MostraLinhaValor();
    // Decides the tariff line from TIPO_VALOR alone, so it can run before or after the value line,
    // but not before the price table is open.
    MostraLinhaTarifa();
    // The stored document's name, or "Nenhum" without one.
    const std::string arquivo = romaneio.FieldByName("NOME_ARQUIVO_TERMO_COMPROMISSO").AsString();
    txtArquivo->SetCaption(rtl::Trim(arquivo).empty() ? "Nenhum" : frame::NomeDoArquivo(arquivo));
    // The bonus panel shows only for a closed value with bonuses.
    const bool bonus = Q_TabelaPreco->FieldByName("TIPO_VALOR").AsString() == "FB";
    pnTabela->setFixedHeight(bonus ? 308 : 250);
    pnBonusKm->SetVisible(bonus);
    // MostraLinhaValor has just made this value visible for every type except 'M', so it is hidden
    // again here. DBEdit4Exit makes the same exception for 'FB'.
    if (bonus) DBText25->SetVisible(false);
    // The CT-e tab shows only where the company checks planned against
    // actual freight.
    Qr_Parametros->Close();
    // The company is bound in Qr_ParametrosBeforeOpen from the romaneio, so the setting follows
    // the romaneio's company even if the list was filtered for another one since.
    Qr_Parametros->Open();
    ValidarFretePrevistoRealizado =
        static_cast<int>(Qr_Parametros->FieldByName("VALIDAR_FRETE_PREV_REALIZADO").AsInteger());
    // Only the value 1 shows the tab; a null parameter is read as 0 and hides it. The entries page
    // is then made active, so the form does not open on a page that may be hidden.
    PageControl1->SetTabVisible(TbS_Cte, ValidarFretePrevistoRealizado == 1);
    PageControl1->SetActivePage(TbS_Lancamento);
    // The CT-e links, and whether one can be removed.
    Qr_Item_Lancamento_Cte->Close();
    // Comes after the page was chosen, because PageControl1Change closes this list whenever the
    // active page is not the CT-e one.
    Qr_Item_Lancamento_Cte->Open();
    HabilitaRemoverCte();

    DesabilitaSemAcao();
    // Without the update right the romaneio is only looked at: its editors
    // are read-only as on a closed one (the base form switches the rest).
    if (NO_Update) {
        frame::HabilitaControles(this, false);
        // Switching off all the controls takes the exit button with it, so it is enabled again to
        // leave the user a way out.
        B_Sair->SetEnabled(true);
        HabilitaHoras();
    }
    HabilitaArquivo();
    // The menu's calculation follows the button: a read-only (closed)
    // romaneio is not calculated from the keyboard either.
    Habilita(Calcular1, b_Calcular->Enabled());
}

// The base form decides first whether the form may close. When it refuses, the romaneio stays open
// and in edit, so nothing is closed or reread and the user's work is kept.
void TF_FechamentoFreteVendasDetalhe::FormClose(ui::CloseAction& Action) {
    frame::TF_DetailGrid5::FormClose(Action);
    if (Action == ui::caNone) return;
    // The list shows the stored state.
    Q_VerificaLancamento->Close();
    // Closing and reopening drops the row's edit state and the display values written from here,
    // such as names and plate, and reads the list again with its own parameters.
    Romaneio().Close();
    Romaneio().Open();
}

// ---------------------------------------------------------------- price table

void TF_FechamentoFreteVendasDetalhe::Q_TabelaPrecoAfterOpen(db::DataSet& DataSet) {
    for (const char* campo : {"CAPACIDADE_KG", "CAPACIDADE_CARGA"})
        DataSet.FieldByName(campo).DisplayFormat = "#,###,###,##0.000";
    // The format is set on the fields, so each control bound to one of them shows the same number
    // of decimals. Fields are addressed again at each opening, which is why this is done here and
    // not once at creation.
    for (const char* campo :
         {"VALOR", "BONUS_KM", "BONUS_PESO", "VALOR_TOTAL_FRETE", "DISTANCIA_KM_VIAGEM", "VALOR_KM"})
        DataSet.FieldByName(campo).DisplayFormat = kFormatoValor;
    FormatosMudaram(*DS_TabelaPreco);
}

// Binds the price found and the kilometres run. Either one missing is bound as null, not as 0:
// null matches no row, whereas 0 km would lie inside a band that starts at 0.
void TF_FechamentoFreteVendasDetalhe::Q_FatorBeforeOpen(db::DataSet&) {
    db::Param& destino = Q_Fator->ParamByName("ID_DESTINO_FROTA");
    if (Q_TabelaPreco->Active() && !Q_TabelaPreco->IsEmpty() &&
        !Q_TabelaPreco->FieldByName("ID_PRECO_FRETE_DESTINO_FROTA").IsNull())
        destino.AsFloat = Q_TabelaPreco->FieldByName("ID_PRECO_FRETE_DESTINO_FROTA").AsFloat();
    else destino.Clear();
    db::Field& km = Romaneio().FieldByName("KM_RODADOS");
    if (km.IsNull()) Q_Fator->ParamByName("KM_RODADOS").Clear();
    else Q_Fator->ParamByName("KM_RODADOS").AsFloat = km.AsFloat();
}

// Shows either the value or the factor text. For type 'M' the text names the factor and what it
// applies to: with FATOR 1,5 and TIPO 'C' it reads "- Fator:1,5 Capacidade Frota", and with 'R' it
// speaks of the real gross weight. Every other type shows the plain value, and callers hide it
// afterwards for 'FB'.
void TF_FechamentoFreteVendasDetalhe::MostraLinhaValor() {
    if (Q_TabelaPreco->FieldByName("TIPO_VALOR").AsString() != "M") {
        DBText25->SetVisible(true);
        L_PorKm->SetVisible(false);
        return;
    }
    DBText25->SetVisible(false);
    L_PorKm->SetVisible(true);
    // Without a factor row of either kind the text stays as it was.
    if (Q_Fator->IsEmpty()) return;
    // The display text is used, not the number, so the factor appears with the field's own
    // formatting.
    const std::string fator = Q_Fator->FieldByName("FATOR").DisplayText();
    const std::string tipo = Q_Fator->FieldByName("TIPO").AsString();
    if (tipo == "R") L_PorKm->SetCaption("- Fator:" + fator + " Peso Real(Bruto) qdo acima da capacidade");
    else if (tipo == "C") L_PorKm->SetCaption("- Fator:" + fator + " Capacidade Frota");
}

// Shows the band, its distance and the value per km for a tariff ('V') and hides them for the
// other types. The other five controls copy the visibility of DBText28, so the line appears or
// disappears as a whole.
void TF_FechamentoFreteVendasDetalhe::MostraLinhaTarifa() {
    DBText28->SetVisible(Q_TabelaPreco->FieldByName("TIPO_VALOR").AsString() == "V");
    for (QWidget* w : std::initializer_list<QWidget*>{Lbl_DistanciaKmViagem, Lbl_DistanciaKm, Lbl_DistanciaRS, DBText29,
                                                      Lbl_DistanciaPorKM})
        w->setVisible(DBText28->Visible());
}

// ---------------------------------------------------------------- kilometres

void TF_FechamentoFreteVendasDetalhe::DBEdit3Exit() {
    if (p_fechado) return;
    db::Query& r = Romaneio();
    r.FieldByName("KM_RODADOS").AsFloat = r.FieldByName("KM_FINAL").AsFloat() - r.FieldByName("KM_INICIAL").AsFloat();
}

// Recomputes the kilometres first and then reads the factor, in that order, because
// Q_FatorBeforeOpen binds KM_RODADOS from the row. The value line is set again afterwards, as the
// new distance may fall in another band.
void TF_FechamentoFreteVendasDetalhe::DBEdit4Exit() {
    if (!p_fechado) DBEdit3Exit();
    // Open or closed, the factor follows the kilometres.
    Q_Fator->Close();
    Q_Fator->Open();
    const std::string tipo = Q_TabelaPreco->FieldByName("TIPO_VALOR").AsString();
    if (tipo != "M") {
        // A closed value with bonuses shows its amount in the bonus panel, so the plain value
        // stays hidden for 'FB' and shows for the other types.
        DBText25->SetVisible(tipo != "FB");
        L_PorKm->SetVisible(false);
        return;
    }
    MostraLinhaValor();
}

// ---------------------------------------------------------------- delivery sector

void TF_FechamentoFreteVendasDetalhe::b_setor_entregaClick() {
    // The focus goes to the editor first, so it is there when the search closes, whether or not
    // something was chosen.
    edtSetorEntrega->SetFocus();
    const rtl::Variant codigo = frame::F_PesquisaGlobal5->Open(kPesquisaSetor, 2, 1, 1, frame::pgWordSearch, "");
    // A null answer means that nothing was chosen, and the row keeps its sector.
    if (codigo.IsNull()) return;
    Romaneio().FieldByName("CODIGO_SETOR_ENTREGA").AsFloat = codigo.AsFloat();
    // Assigning the field in code does not raise the editor's exit event, so the handler is called
    // to fill in the name and the id at once.
    edtSetorEntregaExit();
}

// Resolves the typed code into two values: the name to show and id_setor_entrega, the key by which
// the price query joins sectors. Both must change together, or the row would show one sector and
// be priced by another. A null, zero or negative code clears both.
void TF_FechamentoFreteVendasDetalhe::edtSetorEntregaExit() {
    if (!Editando()) return;
    db::Query& r = Romaneio();
    db::Field& codigo = r.FieldByName("CODIGO_SETOR_ENTREGA");
    if (!codigo.IsNull() && codigo.AsFloat() > 0) {
        // One variant holds the code for both lookups, so the name and the id are sought by the
        // same value.
        const rtl::Variant valor(codigo.AsFloat());
        r.FieldByName("DESCRICAO_SETOR_ENTREGA").Value =
            frame::ConsultaCampo("vorla_ven.setor_entrega", "descricao", "codigo_setor_entrega", "", valor);
        r.FieldByName("id_setor_entrega").Value =
            frame::ConsultaCampo("vorla_ven.setor_entrega", "id_setor_entrega", "codigo_setor_entrega", "", valor);
    } else {
        r.FieldByName("DESCRICAO_SETOR_ENTREGA").Clear();
        r.FieldByName("id_setor_entrega").Clear();
    }
}

void TF_FechamentoFreteVendasDetalhe::edtSetorEntregaKeyDown(int& Key, ui::ShiftState) {
    // A disabled button (a closed romaneio) opens no lookup.
    if (Key == ui::VK_F3 && b_setor_entrega->Enabled()) b_setor_entrega->Click();
}

// ---------------------------------------------------------------- vehicle

void TF_FechamentoFreteVendasDetalhe::b_veiculoClick() {
    // Works as the sector's search does: focus, search, and on a choice the code is written and
    // the exit handler called to complete the row.
    DBEdit1->SetFocus();
    const rtl::Variant codigo = frame::F_PesquisaGlobal5->Open(kPesquisaVeiculo, 2, 1, 1, frame::pgWordSearch, "");
    if (codigo.IsNull()) return;
    Romaneio().FieldByName("codigo_veiculo").AsFloat = codigo.AsFloat();
    DBEdit1Exit();
}

// Fills the plate and the description from the vehicle's code and switches the capacity shown. An
// emptied editor clears both texts and falls back to the fleet type's capacity.
void TF_FechamentoFreteVendasDetalhe::DBEdit1Exit() {
    if (p_fechado) return;
    db::Query& r = Romaneio();
    // The editor's text is tested, not the field, so blanks count as empty.
    if (rtl::Trim(DBEdit1->Text()).empty()) {
        r.FieldByName("PLACA_VEICULO").Clear();
        r.FieldByName("VEICULO_DESCRICAO").Clear();
        DBT_CapacidadeCarga->SetVisible(false);
        DBT_CapacidadeKg->SetVisible(true);
        return;
    }
    // The check gets the romaneio row, the code and a callback that puts the focus back on the
    // vehicle, so the shared routine needs to know nothing of this form. Its result supplies the
    // two display fields.
    const Veiculo v = VerificaVeiculo(r, r.FieldByName("codigo_veiculo").AsInteger(), [this] { DBEdit1->SetFocus(); });
    r.FieldByName("veiculo_descricao").Value = v.Descricao;
    r.FieldByName("PLACA_VEICULO").Value = v.Placa;
    DBT_CapacidadeCarga->SetVisible(true);
    DBT_CapacidadeKg->SetVisible(false);
}

void TF_FechamentoFreteVendasDetalhe::DBEdit1KeyDown(int& Key, ui::ShiftState) {
    // F3 opens the search as the button would, and only while the button is enabled, so the key
    // cannot change a vehicle on a read-only romaneio.
    if (Key == ui::VK_F3 && b_veiculo->Enabled()) b_veiculo->Click();
}

// ---------------------------------------------------------------- driver

void TF_FechamentoFreteVendasDetalhe::b_motoristaClick() {
    DBEdit2->SetFocus();
    const rtl::Variant codigo = frame::F_PesquisaGlobal5->Open(kPesquisaMotorista, 2, 1, 1, frame::pgWordSearch, "");
    if (codigo.IsNull()) return;
    Romaneio().FieldByName("CODIGO_MOTORISTA").AsFloat = codigo.AsFloat();
    DBEdit2Exit();
}

void TF_FechamentoFreteVendasDetalhe::DBEdit2Exit() {
    if (p_fechado) return;
    db::Query& r = Romaneio();
    // The name is looked up afresh on each exit, so it cannot remain from a driver entered before.
    // The code is passed as the field's variant and not as a number, which keeps a null
    // distinguishable from 0.
    r.FieldByName("MOTORISTA_NOME").Value = frame::ConsultaCampo("VORLA_RH.FUNCIONARIO", "NOME", "CODIGO_FUNCIONARIO",
                                                                 "", r.FieldByName("CODIGO_MOTORISTA").Value());
}

void TF_FechamentoFreteVendasDetalhe::DBEdit2KeyDown(int& Key, ui::ShiftState) {
    if (Key == ui::VK_F3 && b_motorista->Enabled()) b_motorista->Click();
}

// ---------------------------------------------------------------- header, entries, totals

void TF_FechamentoFreteVendasDetalhe::Q_VerificaLancamentoBeforeOpen(db::DataSet&) {
    // A closed romaneio's opener binds the key itself.
    if (!p_fechado)
        Q_VerificaLancamento->ParamByName("SEQUENCIAL_ROMANEIO").AsFloat =
            Romaneio().FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
}

// Sets everything that depends on the expense header each time it is read. A romaneio not yet
// calculated has no header, so entries and closing stay unavailable until the calculation has made
// one and the query is opened again.
void TF_FechamentoFreteVendasDetalhe::Q_VerificaLancamentoAfterOpen(db::DataSet& DataSet) {
    // Entries need the header the calculation makes, and an open freight;
    // adding, deleting and closing the user's rights too.
    const bool habilita = !DataSet.IsEmpty() && !p_fechou;
    Habilita(b_adiciona, habilita && !NO_Insert && !NO_Update);
    // The change button asks for no right, only for a header and an open freight, unlike those
    // that add and delete.
    Habilita(b_modifica, habilita);
    Habilita(b_exclui, habilita && !NO_Delete && !NO_Update);
    Habilita(b_FecharFrete, habilita && !NO_Update);
    Habilita(FecharFrete1, habilita && !NO_Update);
    // Must be set before the entries and totals are opened, since both bind it as their key.
    Controle = DataSet.FieldByName("SEQUENCIAL_CONTROLE").AsFloat();
    Categoria_Lanc_Despesa = DataSet.FieldByName("ID_CATEGORIA_VIAGEM").AsFloat();
}

void TF_FechamentoFreteVendasDetalhe::Q_Item_Lancamento_DespesaBeforeOpen(db::DataSet&) {
    // Entries belong to the expense header, not directly to the romaneio, so the key is Controle.
    // The totals bind the same value, which keeps them on the same set of entries as the grid.
    Q_Item_Lancamento_Despesa->ParamByName("SEQUENCIAL_CONTROLE").AsFloat = Controle;
}

void TF_FechamentoFreteVendasDetalhe::Q_Item_Lancamento_DespesaAfterOpen(db::DataSet& DataSet) {
    DataSet.FieldByName("valor_unitario").DisplayFormat = kFormatoValor;
    DataSet.FieldByName("valor_despesa").DisplayFormat = kFormatoValor;
    FormatosMudaram(*DS_Item_Lancamento_Despesa);
}

void TF_FechamentoFreteVendasDetalhe::Q_ValoresBeforeOpen(db::DataSet&) {
    Q_Valores->ParamByName("sequencial_controle").AsFloat = Controle;
}

void TF_FechamentoFreteVendasDetalhe::Q_ValoresAfterOpen(db::DataSet& DataSet) {
    // The totals query returns amounts only, so the one format is applied to all of its fields,
    // whatever their number.
    for (int i = 0; i < DataSet.FieldCount(); ++i) DataSet.Fields(i).DisplayFormat = kFormatoValor;
    FormatosMudaram(*DS_Valores);
}

// ---------------------------------------------------------------- parameters and CT-e

void TF_FechamentoFreteVendasDetalhe::Qr_ParametrosBeforeOpen(db::DataSet&) {
    Qr_Parametros->ParamByName("codigo_empresa").AsFloat = Romaneio().FieldByName("CODIGO_EMPRESA").AsFloat();
}

void TF_FechamentoFreteVendasDetalhe::Qr_Item_Lancamento_CteBeforeOpen(db::DataSet&) {
    // The carrier's number is compared with the supplier code of the incoming invoices, so both
    // parameters come from the same romaneio row and a changed carrier calls for reopening the
    // list.
    db::Query& r = Romaneio();
    Qr_Item_Lancamento_Cte->ParamByName("SEQUENCIAL_ROMANEIO").AsFloat = r.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
    Qr_Item_Lancamento_Cte->ParamByName("SEQUENCIAL_TRANSPORTADORA").AsFloat =
        r.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsFloat();
}

void TF_FechamentoFreteVendasDetalhe::Qr_Item_Lancamento_CteAfterOpen(db::DataSet& DataSet) {
    DataSet.FieldByName("VALOR_TOTAL").DisplayFormat = "###,###,##0.00";
    FormatosMudaram(*DS_Item_Lancamento_Cte);
    // Runs after each opening, since a reread list may have become empty or have got its first
    // row.
    HabilitaRemoverCte();
}

// A link can be removed only when the list is open and has a row, the freight is not closed and
// the user may update. The list is tested for being active first, because it is closed while
// another page shows.
void TF_FechamentoFreteVendasDetalhe::HabilitaRemoverCte() {
    Habilita(SpB_RemoverCTE,
             Qr_Item_Lancamento_Cte->Active() && !Qr_Item_Lancamento_Cte->IsEmpty() && !p_fechou && !NO_Update);
}

void TF_FechamentoFreteVendasDetalhe::PageControl1Change() {
    // The CT-e list is read while its tab shows.
    Qr_Item_Lancamento_Cte->Close();
    if (PageControl1->ActivePage() == TbS_Cte) Qr_Item_Lancamento_Cte->Open();
}

}  // namespace freight
