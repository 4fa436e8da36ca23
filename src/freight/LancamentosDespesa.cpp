// What the romaneio and the trip details share of their expense entries:
// the statements that write an entry, the totals by kind and approval state,
// and the checks before an entry is stored.
#include "freight/LancamentosDespesa.h"

#include <QString>

#include <memory>

#include "freight/FechamentoFreteVendasDetalheItem.h"
#include "platform/db/Query.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

namespace freight {

namespace {

const char* const kInsereItem = R"(INSERT INTO VORLA_FRO.ITEM_LANCAMENTO_DESPESA
  (SEQUENCIAL_ITEM_LANCAMENTO, SEQUENCIAL_CONTROLE, SEQUENCIAL_TIPO_DESPESA, CODIGO_FORNECEDOR, DATA_OCORRENCIA,
   QUANTIDADE, VALOR_DESPESA, ID_GRUPO_DESPESA, VALOR_UNITARIO, OBSERVACAO)
VALUES
  (:SEQUENCIAL_ITEM_LANCAMENTO, :SEQUENCIAL_CONTROLE, :SEQUENCIAL_TIPO_DESPESA, :CODIGO_FORNECEDOR, :DATA_OCORRENCIA,
   :QUANTIDADE, :VALOR_DESPESA, :ID_GRUPO_DESPESA, :VALOR_UNITARIO, :OBSERVACAO))";

const char* const kModificaItem = R"(UPDATE VORLA_FRO.ITEM_LANCAMENTO_DESPESA SET
       SEQUENCIAL_TIPO_DESPESA = :SEQUENCIAL_TIPO_DESPESA,
       CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR,
       DATA_OCORRENCIA = :DATA_OCORRENCIA,
       QUANTIDADE = :QUANTIDADE,
       VALOR_DESPESA = :VALOR_DESPESA,
       ID_GRUPO_DESPESA = :ID_GRUPO_DESPESA,
       VALOR_UNITARIO = :VALOR_UNITARIO,
       OBSERVACAO = :OBSERVACAO
WHERE SEQUENCIAL_ITEM_LANCAMENTO = :OLD_SEQUENCIAL_ITEM_LANCAMENTO)";

const char* const kExcluiItem =
    "DELETE FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA\r\nWHERE SEQUENCIAL_ITEM_LANCAMENTO = :OLD_SEQUENCIAL_ITEM_LANCAMENTO";

}  // namespace

void GravaLancamentosPor(db::Query& itens, db::UpdateSql& gravacao) {
    itens.CachedUpdates = true;
    itens.UpdateObject = &gravacao;
    gravacao.InsertSQL.Text(kInsereItem);
    gravacao.ModifySQL.Text(kModificaItem);
    gravacao.DeleteSQL.Text(kExcluiItem);
}

void ReabreLancamentos(db::Query& itens, db::Query& valores) {
    itens.Close();
    itens.Open();
    valores.Close();
    valores.Open();
}

// Sums by kind (credit 'C' or none, debit 'D', demonstrative 'M') and
// approval state; a rejected entry counts only in its kind's rejected and
// total cells, an entry of another kind nowhere. Without entries (or without
// a header to hold them) every total is 0.
std::string ValoresLancamentos(const std::string& entradas) {
    return R"(SELECT NVL(SUM(CASE WHEN NVL(X.TIPO_DESPESA, 'C') = 'C' AND NVL(X.SITUACAO_APROVACAO, ' ') <> 'R' THEN X.VALOR ELSE 0 END), 0) VALOR_BRUTO,
       NVL(SUM(CASE WHEN X.TIPO_DESPESA = 'D' AND NVL(X.SITUACAO_APROVACAO, ' ') <> 'R' THEN X.VALOR ELSE 0 END), 0) VALOR_DESPESA,
       NVL(SUM(CASE WHEN NVL(X.TIPO_DESPESA, 'C') = 'C' AND NVL(X.SITUACAO_APROVACAO, ' ') <> 'R' THEN X.VALOR ELSE 0 END), 0)
     - NVL(SUM(CASE WHEN X.TIPO_DESPESA = 'D' AND NVL(X.SITUACAO_APROVACAO, ' ') <> 'R' THEN X.VALOR ELSE 0 END), 0) VALOR_LIQUIDO,
       NVL(SUM(CASE WHEN NVL(X.TIPO_DESPESA, 'C') = 'C' AND X.SITUACAO_APROVACAO IN ('P', 'V') THEN X.VALOR ELSE 0 END), 0) VALOR_PENDENTE_CREDITO,
       NVL(SUM(CASE WHEN X.TIPO_DESPESA = 'D' AND X.SITUACAO_APROVACAO IN ('P', 'V') THEN X.VALOR ELSE 0 END), 0) VALOR_PENDENTE_DEBITO,
       NVL(SUM(CASE WHEN X.TIPO_DESPESA = 'M' AND X.SITUACAO_APROVACAO IN ('P', 'V') THEN X.VALOR ELSE 0 END), 0) VALOR_PENDENTE_DEMONS,
       NVL(SUM(CASE WHEN NVL(X.TIPO_DESPESA, 'C') = 'C' AND X.SITUACAO_APROVACAO = 'A' THEN X.VALOR ELSE 0 END), 0) VALOR_APROVADO_CREDITO,
       NVL(SUM(CASE WHEN X.TIPO_DESPESA = 'D' AND X.SITUACAO_APROVACAO = 'A' THEN X.VALOR ELSE 0 END), 0) VALOR_APROVADO_DEBITO,
       NVL(SUM(CASE WHEN X.TIPO_DESPESA = 'M' AND X.SITUACAO_APROVACAO = 'A' THEN X.VALOR ELSE 0 END), 0) VALOR_APROVADO_DEMONS,
       NVL(SUM(CASE WHEN NVL(X.TIPO_DESPESA, 'C') = 'C' AND X.SITUACAO_APROVACAO = 'R' THEN X.VALOR ELSE 0 END), 0) VALOR_REPROVADO_CREDITO,
       NVL(SUM(CASE WHEN X.TIPO_DESPESA = 'D' AND X.SITUACAO_APROVACAO = 'R' THEN X.VALOR ELSE 0 END), 0) VALOR_REPROVADO_DEBITO,
       NVL(SUM(CASE WHEN X.TIPO_DESPESA = 'M' AND X.SITUACAO_APROVACAO = 'R' THEN X.VALOR ELSE 0 END), 0) VALOR_REPROVADO_DEMONS,
       NVL(SUM(CASE WHEN NVL(X.TIPO_DESPESA, 'C') = 'C' AND X.SITUACAO_APROVACAO IN ('P', 'V', 'A', 'R') THEN X.VALOR ELSE 0 END), 0) VALOR_TOTAL_CREDITO,
       NVL(SUM(CASE WHEN X.TIPO_DESPESA = 'D' AND X.SITUACAO_APROVACAO IN ('P', 'V', 'A', 'R') THEN X.VALOR ELSE 0 END), 0) VALOR_TOTAL_DEBITO,
       NVL(SUM(CASE WHEN X.TIPO_DESPESA = 'M' AND X.SITUACAO_APROVACAO IN ('P', 'V', 'A', 'R') THEN X.VALOR ELSE 0 END), 0) VALOR_TOTAL_DEMONS
  FROM (SELECT T.TIPO_DESPESA, I.SITUACAO_APROVACAO, NVL(SUM(I.VALOR_DESPESA), 0) VALOR
          FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA I
          JOIN VORLA_FRO.TIPO_DESPESA T ON T.SEQUENCIAL_TIPO_DESPESA = I.SEQUENCIAL_TIPO_DESPESA
)" + entradas +
           R"(
         GROUP BY T.TIPO_DESPESA, I.SITUACAO_APROVACAO) X)";
}

namespace {

// Refuses the entry being stored: the message, the focus where the user
// mends it, the silent abort.
[[noreturn]] void Recusa(const std::string& texto, QWidget* foco) {
    ui::MessageDlg(texto, ui::mtError, {ui::mbOK});
    if (foco && foco->isEnabled() && foco->isVisible()) foco->setFocus(Qt::OtherFocusReason);
    throw rtl::EAbort();
}

// The rows of a table whose column equals the entry's field of the same name.
std::unique_ptr<db::Query> Abre(const std::string& select, const std::string& coluna, const db::DataSet& entrada) {
    auto q = std::make_unique<db::Query>("Data_Base");
    q->SQL.Add(select);
    q->SQL.Add(" WHERE " + coluna + " = :" + coluna);
    q->ParamByName(coluna).AsFloat = entrada.FieldByName(coluna).AsFloat();
    q->Open();
    return q;
}

}  // namespace

void VerificaLancamento(db::DataSet& DataSet, TF_FechamentoFreteVendasDetalheItem& item) {
    // The unit value follows the total and the quantity.
    const double total = DataSet.FieldByName("VALOR_DESPESA").AsFloat();
    const double quantidade = DataSet.FieldByName("QUANTIDADE").AsFloat();
    DataSet.FieldByName("VALOR_UNITARIO").AsFloat = total <= 0 || quantidade <= 0 ? 0 : total / quantidade;

    // The expense type, which must take manual entries.
    const auto tipo = Abre("SELECT SEQUENCIAL_TIPO_DESPESA, LIBERA_LANCAMENTO_MANUAL FROM VORLA_FRO.TIPO_DESPESA",
                           "CODIGO_DESPESA", DataSet);
    if (tipo->IsEmpty()) Recusa("Tipo de Despesa Inválido! ", item.DBEdit2);
    if (tipo->FieldByName("LIBERA_LANCAMENTO_MANUAL").AsFloat() == 0)
        Recusa(
            "ATENÇÃO: A Despesa informada NÃO esta Liberada para ser feito Lançamento Manual. Cadastro de "
            "Tipo Despesa campo \"Permite Lançamento Manual! ",
            item.DBEdit2);
    DataSet.FieldByName("SEQUENCIAL_TIPO_DESPESA").AsFloat = tipo->FieldByName("SEQUENCIAL_TIPO_DESPESA").AsFloat();
    // The group and the supplier.
    if (Abre("SELECT ID_GRUPO_DESPESA FROM VORLA_FRO.GRUPO_DESPESA", "ID_GRUPO_DESPESA", DataSet)->IsEmpty())
        Recusa("Grupo de Despesa Inválido! ", item.DBEdit9);
    if (Abre("SELECT CODIGO_FORNECEDOR FROM VORLA_MAT.FORNECEDOR", "CODIGO_FORNECEDOR", DataSet)->IsEmpty())
        Recusa("Fornecedor Inválido! ", item.DBEdit8);
    // The observation the type may require.
    const auto obriga =
        Abre("SELECT OBRIGA_OBSERVACAO_FECH_FRETE FROM VORLA_FRO.TIPO_DESPESA", "SEQUENCIAL_TIPO_DESPESA", DataSet);
    if (!obriga->IsEmpty() && obriga->FieldByName("OBRIGA_OBSERVACAO_FECH_FRETE").AsFloat() == 1) {
        const std::string observacao = DataSet.FieldByName("OBSERVACAO").AsString();
        if (rtl::Trim(observacao).empty()) Recusa("É necessário informar a observação!", item.DBMemo1);
        // Characters, not bytes.
        if (QString::fromStdString(observacao).size() < 15)
            Recusa("A observação deve ter no mínimo 15 caracteres!", item.DBMemo1);
    }
}

}  // namespace freight
