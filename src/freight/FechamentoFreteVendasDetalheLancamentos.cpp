// The expense entries of the romaneio: defaults and checks of a manual entry,
// adding, changing or viewing and deleting through the entry dialog.
#include "frame/Rotinas.h"
#include "frame/baseforms/HabilitaControles.h"
#include "freight/FechamentoFreteVendas.h"
#include "freight/FechamentoFreteVendasDetalhe.h"
#include "freight/FechamentoFreteVendasDetalheItem.h"
#include "freight/LancamentosDespesa.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

namespace freight {

bool TF_FechamentoFreteVendasDetalhe::TemLancamento() const {
    return Q_Item_Lancamento_Despesa->Active() && !Q_Item_Lancamento_Despesa->IsEmpty();
}

double TF_FechamentoFreteVendasDetalhe::CategoriaViagemDosParametros() {
    db::Query q("Data_Base");
    q.SQL.Add("SELECT p.id_categoria_viagem ");
    q.SQL.Add("  FROM vorla_ven.parametros p ");
    q.SQL.Add(" WHERE p.codigo_empresa = :codigo_empresa ");
    q.ParamByName("codigo_empresa").AsFloat = Romaneio().FieldByName("codigo_empresa").AsFloat();
    q.Open();
    if (q.IsEmpty() || q.FieldByName("id_categoria_viagem").IsNull()) {
        ui::MessageDlg("Não foi configurado a Categoria de Viagem no Parametros de Vendas !", ui::mtError, {ui::mbOK});
        throw rtl::EAbort();
    }
    return q.FieldByName("id_categoria_viagem").AsFloat();
}

// ---------------------------------------------------------------- a manual entry

void TF_FechamentoFreteVendasDetalhe::Q_Item_Lancamento_DespesaAfterInsert(db::DataSet& DataSet) {
    DataSet.FieldByName("SEQUENCIAL_CONTROLE").AsFloat = Controle;
    DataSet.FieldByName("SEQUENCIAL_ITEM_LANCAMENTO").AsFloat =
        frame::ProximoSequencial("VORLA_FRO.SQ_ITEM_LANCAMENTO_DESPESA");
    DataSet.FieldByName("ORIGEM").AsString = "M";
    DataSet.FieldByName("CODIGO_FORNECEDOR").AsFloat = Romaneio().FieldByName("sequencial_transportadora").AsFloat();
}

void TF_FechamentoFreteVendasDetalhe::Q_Item_Lancamento_DespesaBeforePost(db::DataSet& DataSet) {
    VerificaLancamento(DataSet, *F_FechamentoFreteVendasDetalheItem);
}

void TF_FechamentoFreteVendasDetalhe::Q_Item_Lancamento_DespesaBeforeDelete(db::DataSet& DataSet) {
    if (DataSet.FieldByName("PEDAGIO_AUTOMATICO").AsInteger() == 1) {
        ui::MessageDlg(
            "OPERAÇÃO NÃO PERMITIDA! O Lançamento de Pedágio foi gerado pela Importação Pathfind e não "
            "porderá ser excluído!",
            ui::mtError, {ui::mbOK});
        throw rtl::EAbort();
    }
}

// ---------------------------------------------------------------- the buttons

void TF_FechamentoFreteVendasDetalhe::b_adicionaClick() {
    // The right of this moment, before the header is written for the entry.
    VerificaDireitoInclusao();
    // The header gets the company's trip category; as long as it is not read
    // again, every add gives it again.
    if (Categoria_Lanc_Despesa == 0) {
        Categoria_Viagem = CategoriaViagemDosParametros();
        db::Query q("Data_Base");
        q.SQL.Add("UPDATE VORLA_FRO.LANCAMENTO_DESPESA SET ID_CATEGORIA_VIAGEM = :ID_CATEGORIA_VIAGEM");
        q.SQL.Add("WHERE SEQUENCIAL_CONTROLE = :SEQUENCIAL_CONTROLE");
        q.ParamByName("ID_CATEGORIA_VIAGEM").AsFloat = Categoria_Viagem;
        q.ParamByName("SEQUENCIAL_CONTROLE").AsFloat = Controle;
        q.ExecSQL();
    }
    TF_FechamentoFreteVendasDetalheItem& item = *F_FechamentoFreteVendasDetalheItem;
    frame::HabilitaControles(&item, true);
    item.p_OrigemM = true;
    item.MainTable = Q_Item_Lancamento_Despesa;
    item.NovoRegistro(*Q_Item_Lancamento_Despesa);
    ReabreLancamentos(*Q_Item_Lancamento_Despesa, *Q_Valores);
}

void TF_FechamentoFreteVendasDetalhe::b_modificaClick() {
    if (!TemLancamento()) return;
    TF_FechamentoFreteVendasDetalheItem& item = *F_FechamentoFreteVendasDetalheItem;
    item.MainTable = Q_Item_Lancamento_Despesa;
    if (Q_Item_Lancamento_Despesa->FieldByName("ORIGEM").AsString() != "M" || p_fechado || NO_Update) {
        // An automatic entry, or any of a closed romaneio or of a user
        // without the update right, is only seen.
        frame::HabilitaControles(&item, false);
        item.B_Sair->SetEnabled(true);
        item.p_OrigemM = false;
        item.ShowModal();
    } else {
        frame::HabilitaControles(&item, true);
        item.p_OrigemM = true;
        Q_Item_Lancamento_Despesa->Edit();
        item.AlteraRegistro(*Q_Item_Lancamento_Despesa);
        Q_Valores->Close();
        Q_Valores->Open();
    }
    Q_Item_Lancamento_Despesa->Close();
    Q_Item_Lancamento_Despesa->Open();
}

void TF_FechamentoFreteVendasDetalhe::b_excluiClick() {
    if (!TemLancamento()) return;
    TF_FechamentoFreteVendasDetalheItem& item = *F_FechamentoFreteVendasDetalheItem;
    // An automatic entry takes the romaneio's freight with it, in the same
    // transaction as its own deletion.
    const bool automatico = Q_Item_Lancamento_Despesa->FieldByName("ORIGEM").AsString() == "A";
    const double romaneio = Romaneio().FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
    item.OnCommit = [automatico, romaneio](int operacao) {
        if (operacao != 1 || !automatico) return;
        db::Query q("Data_Base");
        q.SQL.Add("UPDATE VORLA_VEN.ROMANEIO SET VALOR_FRETE = 0 WHERE SEQUENCIAL_ROMANEIO = :sequencial_romaneio");
        q.ParamByName("sequencial_romaneio").AsFloat = romaneio;
        q.ExecSQL();
    };
    struct Restaura {
        TF_FechamentoFreteVendasDetalheItem& item;
        ~Restaura() { item.OnCommit = frame::TF_DetailGrid5::OnCommitPadrao; }
    } restaura{item};
    item.ExcluiRegistro(*Q_Item_Lancamento_Despesa, true, ui::mrNo);
    Q_Valores->Close();
    Q_Valores->Open();
}

void TF_FechamentoFreteVendasDetalhe::DBGrid2DblClick() {
    // Also on a closed romaneio, whose buttons are disabled: the entry is seen.
    b_modifica->Click();
}

}  // namespace freight
