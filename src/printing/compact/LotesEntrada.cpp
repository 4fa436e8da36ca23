/*
 * Runs two queries over the orders listed under key 0 of VORLA.CLAUSULA_IN, so that list has to be
 * filled before either function is called. One reads the products' edible flag or refuses the
 * print, the other selects entry lots and passes them on to be marked.
 */
#include "printing/compact/LotesEntrada.h"

#include "platform/db/Query.h"
#include "printing/MarcaLotes.h"

namespace printing {

int ConsultaComestivel(const std::string& marker) {
    db::Query q;
    q.SQL.Add("SELECT " + marker + " DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL");
    q.SQL.Add("  FROM VORLA_MAT.NOTA_SAIDA NOTA");
    q.SQL.Add("  JOIN VORLA_VEN.ITEM_SAIDA_PRODUTO ITEM ON NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA");
    q.SQL.Add("  JOIN VORLA_VEN.PRODUTO PROD ON ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO");
    q.SQL.Add(" WHERE NOTA.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VORLA.CLAUSULA_IN WHERE CHAVE = 0)");
    q.Open();
    // This has to leave the function by ending the print, as there is no row to read below.
    if (q.IsEmpty()) RecusaSemProdutos();
    // DISTINCT gives one row per flag value, a null flag counting as 0, and only the first row is
    // read.
    return q.FieldByName("COMESTIVEL").AsInteger();
}

void MarcaLotesEntrada(TF_CertificadoInspecao& Form, const std::string& marker) {
    db::Query lotes;
    lotes.SQL.Add("SELECT " + marker + (marker.empty() ? "" : " ") + "LE.ID_LOTE_ENTRADA");
    lotes.SQL.Add("  FROM VORLA_FIS.EMPRESA E");
    lotes.SQL.Add("  JOIN VORLA_VEN.PEDIDO P ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA");
    lotes.SQL.Add("  JOIN VORLA_VEN.ITEM_PEDIDO IP ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO");
    lotes.SQL.Add("  JOIN VORLA_VEN.ITEM_PEDIDO_LOTE IPL ON IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO");
    lotes.SQL.Add("  JOIN VORLA_PCP.LOTE_ENTRADA LE ON IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE");
    // Limits the lots to those whose code is the SIF of the order's own company; the comparison is
    // made as text.
    lotes.SQL.Add(" WHERE TO_CHAR(E.SIF) = LE.CODIGO_SIF");
    lotes.SQL.Add("   AND IP.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VORLA.CLAUSULA_IN WHERE CHAVE = 0)");
    GravaMarcaLotes(lotes, TipoDocumento(Form), Form.NumeroCertificado);
}

}  // namespace printing
