// The romaneio's freight calculation: the invoices and the vehicle checked,
// the romaneio row saved, the expense header written, the automatic entries
// of an earlier calculation (tolls excepted) replaced by the server's
// calculation, and everything read again.
#include <exception>

#include "frame/Rotinas.h"
#include "freight/FechamentoFreteVendas.h"
#include "freight/FechamentoFreteVendasDetalhe.h"
#include "freight/LancamentosDespesa.h"
#include "freight/ParametrosDeCampo.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/rtl/Exceptions.h"

namespace freight {

namespace {

const char* const kInsereCabecalho = R"(INSERT INTO VORLA_FRO.LANCAMENTO_DESPESA
  (SEQUENCIAL_CONTROLE, CODIGO_EQUIPAMENTO, CODIGO_PROPRIETARIO, DATA_VIAGEM, DATA_FINAL_VIAGEM, CODIGO_FUNCIONARIO,
   QUANTIDADE_ENTREGA, KM_INICIAL, KM_FINAL, SEQUENCIAL_ROMANEIO, ID_CATEGORIA_VIAGEM)
VALUES
  (VORLA_FRO.SQ_LANCAMENTO_DESPESA.NEXTVAL, :CODIGO_EQUIPAMENTO, :CODIGO_PROPRIETARIO, :DATA_VIAGEM,
   :DATA_FINAL_VIAGEM, decode(:CODIGO_FUNCIONARIO,0,null,:CODIGO_FUNCIONARIO), :QUANTIDADE_ENTREGA, :KM_INICIAL,
   :KM_FINAL, :SEQUENCIAL_ROMANEIO, :ID_CATEGORIA_VIAGEM))";

const char* const kAtualizaCabecalho = R"(UPDATE VORLA_FRO.LANCAMENTO_DESPESA
   SET CODIGO_EQUIPAMENTO = :CODIGO_EQUIPAMENTO,
       DATA_FINAL_VIAGEM = :DATA_FINAL_VIAGEM,
       CODIGO_FUNCIONARIO = decode(:CODIGO_FUNCIONARIO,0,null,:CODIGO_FUNCIONARIO),
       QUANTIDADE_ENTREGA = :QUANTIDADE_ENTREGA,
       KM_INICIAL = :KM_INICIAL,
       KM_FINAL = :KM_FINAL
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)";

// The automatic entries of an earlier calculation, a complement among them;
// the company's toll entries stay, and so do the manual ones.
const char* const kExcluiAutomaticos = R"(DELETE FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA
 WHERE SEQUENCIAL_CONTROLE = :SEQUENCIAL_CONTROLE
   AND ORIGEM = 'A'
   AND NOT EXISTS (SELECT 1
                     FROM VORLA_VEN.PARAMETROS P
                    WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA
                      AND P.ID_TIPO_DESPESA_PEDAGIO = VORLA_FRO.ITEM_LANCAMENTO_DESPESA.SEQUENCIAL_TIPO_DESPESA))";

const char* const kMesmoVeiculo = R"(SELECT R.SEQUENCIAL_ROMANEIO
  FROM VORLA_VEN.ROMANEIO R
 WHERE R.DATA_FECHAMENTO_FRETE = TRUNC(SYSDATE)
   AND R.PLACA_VEICULO = :P_PLACA_VEICULO
   AND R.SEQUENCIAL_ROMANEIO NOT IN (:P_SEQUENCIAL_ROMANEIO))";

const char* const kCalculaFrete = "BEGIN\r\n   VORLA_VEN.PKG_ROMANEIO.CALCULAR_FRETE(:SEQUENCIAL_ROMANEIO);\r\nEND;";

// What the header takes from the romaneio on insert and on update alike. A
// romaneio without driver gives 0, which the statement turns into null.
void DadosComuns(db::Query& q, const db::Query& r) {
    ParametroNumero(q, "CODIGO_EQUIPAMENTO", r.FieldByName("CODIGO_VEICULO"));
    ParametroData(q, "DATA_FINAL_VIAGEM", r.FieldByName("DATA_RETORNO"));
    q.ParamByName("CODIGO_FUNCIONARIO").AsFloat = r.FieldByName("CODIGO_MOTORISTA").AsFloat();
    ParametroNumero(q, "QUANTIDADE_ENTREGA", r.FieldByName("ENTREGAS"));
    ParametroNumero(q, "KM_INICIAL", r.FieldByName("KM_INICIAL"));
    ParametroNumero(q, "KM_FINAL", r.FieldByName("KM_FINAL"));
    q.ParamByName("SEQUENCIAL_ROMANEIO").AsFloat = r.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
}

}  // namespace

void TF_FechamentoFreteVendasDetalhe::b_CalcularClick() {
    if (nNotas_Impressas < nPedidos) {
        ui::MessageDlg(
            "Atenção! Para calcular o frete é necessário que todos os pedidos do Romaneio estejam faturados "
            "e com as Notas Autorizadas!",
            ui::mtWarning, {ui::mbOK});
        return;
    }
    if (nPedidos == 0) {
        ui::MessageDlg("Atenção! Não existe nenhum Pedido faturado dentro deste Romaneio!", ui::mtWarning, {ui::mbOK});
        return;
    }
    {
        db::Query q("Data_Base");
        q.SQL.Text(kMesmoVeiculo);
        q.ParamByName("P_PLACA_VEICULO").AsString = Romaneio().FieldByName("PLACA_VEICULO").AsString();
        q.ParamByName("P_SEQUENCIAL_ROMANEIO").AsFloat = Romaneio().FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
        q.Open();
        if (!q.IsEmpty() && ui::MessageDlg("Já existe o romaneio \"" + q.FieldByName("SEQUENCIAL_ROMANEIO").AsString() +
                                               "\" com frete fechado para este veículo. Deseja continuar?",
                                           ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
            return;
    }
    CalcularFreteRomaneio();
}

void TF_FechamentoFreteVendasDetalhe::CalcularFreteRomaneio() {
    db::Query& r = Romaneio();
    // The row, saved in a transaction of its own, with what the focused
    // control holds (the tool bar's buttons take no focus), as the base
    // form's own save does.
    ExecutaOnExit();
    if (!Editando()) r.Edit();
    Grava();
    // The trip category the calculation books under, from the sales
    // parameters.
    Categoria_Viagem = CategoriaViagemDosParametros();
    r.Edit();
    // Without a vehicle there is nothing to price.
    if (r.FieldByName("CODIGO_VEICULO").IsNull()) {
        ui::MessageDlg("Código do Veículo não Informado no Romaneio !", ui::mtError, {ui::mbOK});
        DBEdit1->SetFocus();
        throw rtl::EAbort();
    }
    // The header, kept whatever the calculation does: a romaneio the
    // price tables cannot price still takes entries by hand.
    Q_VerificaLancamento->Close();
    Q_VerificaLancamento->ParamByName("SEQUENCIAL_ROMANEIO").AsFloat = r.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
    Q_VerificaLancamento->Open();
    const bool cabecalho = !Q_VerificaLancamento->IsEmpty();
    const double controle = Q_VerificaLancamento->FieldByName("SEQUENCIAL_CONTROLE").AsFloat();
    if (cabecalho) AtualizaCabecalhoDespesa();
    else InsereCabecalhoDespesa();
    r.Edit();

    // The old automatic entries go only with a calculation that writes
    // new ones: a failed calculation leaves them, and the freight value
    // that stands for them, as they were.
    std::exception_ptr falha;
    try {
        db::JoinOrOwnTransaction calculo(r.GetDatabase());
        if (cabecalho) {
            db::Query q("Data_Base");
            q.SQL.Text(kExcluiAutomaticos);
            q.ParamByName("SEQUENCIAL_CONTROLE").AsFloat = controle;
            q.ParamByName("CODIGO_EMPRESA").AsFloat = r.FieldByName("CODIGO_EMPRESA").AsFloat();
            q.ExecSQL();
            r.Edit();
        }
        db::Query bloco("Data_Base");
        bloco.SQL.Text(kCalculaFrete);
        bloco.ParamByName("SEQUENCIAL_ROMANEIO").AsFloat = r.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
        bloco.ExecSQL();
        calculo.Commit();
    } catch (...) {
        falha = std::current_exception();
    }
    // What the calculation changed, also after a failure; then the failure
    // goes on to the error form.
    ReleCalculo();
    if (falha) std::rethrow_exception(falha);
}

void TF_FechamentoFreteVendasDetalhe::InsereCabecalhoDespesa() {
    const db::Query& r = Romaneio();
    // A vehicle without owner cannot have a header: the missing owner does
    // not convert to a number.
    const rtl::Variant proprietario =
        frame::ConsultaCampo("VORLA_FRO.EQUIPAMENTO", "CODIGO_PROPRIETARIO", "CODIGO_EQUIPAMENTO", "",
                             r.FieldByName("CODIGO_VEICULO").Value());
    if (proprietario.IsNull()) throw rtl::EConvertError("Could not convert variant of type (Null) into type (Double)");
    db::Query q("Data_Base");
    q.SQL.Text(kInsereCabecalho);
    DadosComuns(q, r);
    q.ParamByName("CODIGO_PROPRIETARIO").AsFloat = proprietario.AsFloat();
    ParametroData(q, "DATA_VIAGEM", r.FieldByName("DATA_SAIDA"));
    q.ParamByName("ID_CATEGORIA_VIAGEM").AsFloat = Categoria_Viagem;
    q.ExecSQL();
}

void TF_FechamentoFreteVendasDetalhe::AtualizaCabecalhoDespesa() {
    db::Query q("Data_Base");
    q.SQL.Text(kAtualizaCabecalho);
    DadosComuns(q, Romaneio());
    q.ExecSQL();
}

void TF_FechamentoFreteVendasDetalhe::ReleCalculo() {
    db::Query& r = Romaneio();
    const std::int64_t chave = r.FieldByName("SEQUENCIAL_ROMANEIO").AsInteger();
    r.Close();
    r.Open();
    if (r.FieldByName("SEQUENCIAL_ROMANEIO").AsInteger() != chave) r.Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(chave));
    r.Edit();
    Q_VerificaLancamento->Close();
    Q_VerificaLancamento->Open();
    Controle = Q_VerificaLancamento->FieldByName("SEQUENCIAL_CONTROLE").AsFloat();
    Categoria_Lanc_Despesa = Q_VerificaLancamento->FieldByName("ID_CATEGORIA_VIAGEM").AsFloat();
    ReabreLancamentos(*Q_Item_Lancamento_Despesa, *Q_Valores);
    Q_TabelaPreco->Close();
    Q_TabelaPreco->Open();
}

}  // namespace freight
