#include "printing/compact/LotesEntrada.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/rtl/Exceptions.h"

#include <cstdint>
#include <vector>

namespace printing {

int ConsultaComestivel(const std::string& marker) {
    db::Query q;
    q.SQL.Add("SELECT " + marker + " DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL");
    q.SQL.Add("  FROM VORLA_MAT.NOTA_SAIDA NOTA");
    q.SQL.Add("  JOIN VORLA_VEN.ITEM_SAIDA_PRODUTO ITEM ON NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA");
    q.SQL.Add("  JOIN VORLA_VEN.PRODUTO PROD ON ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO");
    q.SQL.Add(" WHERE NOTA.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VORLA.CLAUSULA_IN WHERE CHAVE = 0)");
    q.Open();
    if (q.IsEmpty()) {
        ui::MessageDlg("Não há produtos para imprimir!", ui::mtError, {ui::mbOK});
        throw rtl::EAbort();
    }
    return q.FieldByName("COMESTIVEL").AsInteger();
}

void MarcaLotesEntrada(TF_CertificadoInspecao& Form, const std::string& marker) {
    const std::string tipo = Form.AdrockRadioGroup1.ItemIndex == 0 ? "G" : "C";

    // the lots first, then one update per lot: the loop the server would run
    db::Query lotes;
    lotes.SQL.Add("SELECT " + marker + (marker.empty() ? "" : " ") + "LE.ID_LOTE_ENTRADA");
    lotes.SQL.Add("  FROM VORLA_FIS.EMPRESA E");
    lotes.SQL.Add("  JOIN VORLA_VEN.PEDIDO P ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA");
    lotes.SQL.Add("  JOIN VORLA_VEN.ITEM_PEDIDO IP ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO");
    lotes.SQL.Add("  JOIN VORLA_VEN.ITEM_PEDIDO_LOTE IPL ON IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO");
    lotes.SQL.Add("  JOIN VORLA_PCP.LOTE_ENTRADA LE ON IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE");
    lotes.SQL.Add(" WHERE TO_CHAR(E.SIF) = LE.CODIGO_SIF");
    lotes.SQL.Add("   AND IP.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VORLA.CLAUSULA_IN WHERE CHAVE = 0)");

    db::Query marca;
    marca.SQL.Add("UPDATE VORLA_PCP.LOTE_ENTRADA");
    marca.SQL.Add("   SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO, NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO");
    marca.SQL.Add(" WHERE ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA");

    db::JoinOrOwnTransaction marcacao(lotes.GetDatabase());
    lotes.Open();
    std::vector<std::int64_t> ids;
    for (; !lotes.Eof(); lotes.Next()) ids.push_back(lotes.FieldByName("ID_LOTE_ENTRADA").AsInteger());
    lotes.Close();
    for (const auto id : ids) {
        marca.ParamByName("TIPO_DOCUMENTO").AsString = tipo;
        marca.ParamByName("NUMERO_DOCUMENTO").AsInteger = Form.NumeroCertificado;
        marca.ParamByName("ID_LOTE_ENTRADA").AsInteger = id;
        marca.ExecSQL();
    }
    marcacao.Commit();
}

}  // namespace printing
