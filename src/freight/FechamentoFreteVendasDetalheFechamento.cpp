// Closing and reopening a romaneio's freight through the server's romaneio
// package. With the company's planned-versus-actual check on, closing
// compares the planned freight (the automatic entries) with the CT-e linked
// to the romaneio, books a complement with the user's justification when the
// CT-e are higher, and has the server approve the entries; reopening cancels
// that approval and removes the complement. Each closing and each reopening
// writes everything or nothing: its statements and the server's routines run
// in one transaction, committed after the last of them.
#include <cmath>

#include "frame/Rotinas.h"
#include "frame/baseforms/HabilitaControles.h"
#include "freight/FechamentoFreteDetalhesJustificativaFreteRealizadoPrevisto.h"
#include "freight/FechamentoFreteDetalhesJustificativaVendas.h"
#include "freight/FechamentoFreteVendas.h"
#include "freight/FechamentoFreteVendasDetalhe.h"
#include "freight/LancamentosDespesa.h"
#include "freight/VinculoCte.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

namespace freight {

namespace {

const char* const kFormatoCte = "###,###,##0.00";

// The server's routines without a COMMIT of their own: the closing's or the
// reopening's transaction commits them with the rest.
const char* const kFecharFrete =
    "BEGIN\r\n  VORLA_VEN.PKG_ROMANEIO.FECHAR_FRETE(:SEQUENCIAL_ROMANEIO, NULL, :DATA_SAIDA);\r\nEND;";
const char* const kAprovarLancamento =
    "BEGIN\r\n  VORLA_VEN.PKG_ROMANEIO.APROVAR_LANCAMENTO(:SEQUENCIAL_ROMANEIO, NULL);\r\nEND;";
const char* const kCancelarLancamento =
    "BEGIN\r\n  VORLA_VEN.PKG_ROMANEIO.CANCELAR_LANCAMENTO(:SEQUENCIAL_ROMANEIO, NULL);\r\nEND;";
const char* const kDesfazFechamento =
    "BEGIN\r\n  VORLA_VEN.PKG_ROMANEIO.DESFAZ_FECHAMENTO_FRETE(:SEQUENCIAL_ROMANEIO, NULL, :JUSTIFICATIVA);\r\nEND;";

// The complement entries of an earlier check: automatic entries of the
// company's complement type.
const char* const kExcluiComplemento = R"(DELETE FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA
 WHERE SEQUENCIAL_CONTROLE = :SEQUENCIAL_CONTROLE
   AND ORIGEM = 'A'
   AND EXISTS (SELECT 1
                 FROM VORLA_VEN.PARAMETROS P
                WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA
                  AND P.TIPO_DESPESA_COMPLEMENTO = VORLA_FRO.ITEM_LANCAMENTO_DESPESA.SEQUENCIAL_TIPO_DESPESA))";

const char* const kNecessitaAprovacao = R"(UPDATE VORLA_FRO.TIPO_DESPESA
   SET NECESSITA_APROVACAO = :NECESSITA_APROVACAO
 WHERE SEQUENCIAL_TIPO_DESPESA = :SEQUENCIAL_TIPO_DESPESA)";

const char* const kInsereComplemento = R"(INSERT INTO VORLA_FRO.ITEM_LANCAMENTO_DESPESA
  (SEQUENCIAL_ITEM_LANCAMENTO, SEQUENCIAL_CONTROLE, SEQUENCIAL_TIPO_DESPESA, CODIGO_FORNECEDOR, DATA_OCORRENCIA,
   QUANTIDADE, VALOR_DESPESA, VALOR_UNITARIO, ID_GRUPO_DESPESA, OBSERVACAO, ORIGEM, COMPLEMENTO_CTE)
VALUES
  (VORLA_FRO.SQ_ITEM_LANCAMENTO_DESPESA.NEXTVAL, :SEQUENCIAL_CONTROLE, :SEQUENCIAL_TIPO_DESPESA, :CODIGO_FORNECEDOR,
   :DATA_OCORRENCIA, :QUANTIDADE, :VALOR_DESPESA, :VALOR_UNITARIO, :ID_GRUPO_DESPESA, :OBSERVACAO, :ORIGEM,
   :COMPLEMENTO_CTE))";

// The carrier's CT-e linked to the romaneio that are still open: not yet
// actual freight.
std::string CtesAbertos() {
    return std::string(R"(SELECT COUNT(*) QTDE_NOTA_ABERTA
  FROM VORLA_MAT.NOTA_ENTRADA NE
 WHERE NE.CODIGO_FORNECEDOR = :SEQUENCIAL_TRANSPORTADORA
   AND UPPER(NE.ESPECIE) = 'CTE'
   AND NE.SITUACAO = 'A'
   AND )") +
           kCteVinculadoAoRomaneio;
}

void Numero(db::Query& q, const char* param, const db::Field& f) {
    if (f.IsNull()) q.ParamByName(param).Clear();
    else q.ParamByName(param).AsFloat = f.AsFloat();
}

// Money compared as it is shown: to the cent.
long long Centavos(double valor) { return std::llround(valor * 100); }

[[noreturn]] void Recusa(const std::string& texto, ui::MsgDlgType tipo) {
    ui::MessageDlg(texto, tipo, {ui::mbOK});
    throw rtl::EAbort();
}

}  // namespace

void TF_FechamentoFreteVendasDetalhe::Qr_TotalDespesaBeforeOpen(db::DataSet&) {
    Qr_TotalDespesa->ParamByName("SEQUENCIAL_CONTROLE").AsFloat = Controle;
}

void TF_FechamentoFreteVendasDetalhe::b_FecharFreteClick() {
    // What the focused control holds belongs to the romaneio being closed
    // (its final odometer reading goes into a complement's observation).
    ExecutaOnExit();
    if (Q_Item_Lancamento_Despesa->Active() && Q_Item_Lancamento_Despesa->IsEmpty())
        Recusa("Não existe(m) lançamento(s) para realização deste processo !", ui::mtInformation);
    {
        db::Query q("Data_Base");
        q.SQL.Add("SELECT PERMITE_FECHAMENTO_FRETE_VENDA FROM VORLA_RH.FUNCIONARIO");
        q.SQL.Add(" WHERE USERNAME = USER");
        q.Open();
        if (q.IsEmpty() || q.FieldByName("PERMITE_FECHAMENTO_FRETE_VENDA").AsFloat() == 0)
            Recusa("Usuário não possui permissão para fechar ou desfazer o frete !", ui::mtInformation);
    }
    if (p_fechou) ReabrirFrete();
    else FecharFrete();
}

void TF_FechamentoFreteVendasDetalhe::FecharFrete() {
    db::Query& r = Romaneio();
    const bool validar = ValidarFretePrevistoRealizado == 1;
    bool complemento = false;
    if (validar) {
        Qr_TotalDespesa->Close();
        Qr_TotalDespesa->Open();
        Qr_Item_Lancamento_Cte->Close();
        Qr_Item_Lancamento_Cte->Open();
        db::Query abertos("Data_Base");
        abertos.SQL.Text(CtesAbertos());
        abertos.ParamByName("SEQUENCIAL_ROMANEIO").AsFloat = r.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
        abertos.ParamByName("SEQUENCIAL_TRANSPORTADORA").AsFloat = r.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsFloat();
        abertos.Open();
        if (abertos.FieldByName("QTDE_NOTA_ABERTA").AsInteger() > 0)
            Recusa("Atenção! existe(m) nota(s) Ct-e com situação em aberto!", ui::mtWarning);
        complemento = LancarComplementoCte();
    }
    // The freight is closed on what the user sees: the row's edits are
    // written in the closing's transaction, before the server closes it.
    PostaRomaneio();
    try {
        db::JoinOrOwnTransaction fechamento(r.GetDatabase());
        if (complemento) GravaComplementoCte();
        AplicaRomaneio();
        db::Query bloco("Data_Base");
        bloco.SQL.Text(kFecharFrete);
        bloco.ParamByName("SEQUENCIAL_ROMANEIO").AsFloat = r.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
        const db::Field& saida = r.FieldByName("DATA_SAIDA");
        if (saida.IsNull()) bloco.ParamByName("DATA_SAIDA").Clear();
        else bloco.ParamByName("DATA_SAIDA").AsDateTime = saida.AsDateTime();
        bloco.ExecSQL();
        if (validar) {
            bloco.SQL.Text(kAprovarLancamento);
            bloco.ExecSQL();
        }
        fechamento.Commit();
    } catch (...) {
        // Rolled back: the user's input stays on screen, still to be saved.
        r.Edit();
        throw;
    }
    r.CommitUpdates();
    // The entries show the server's approval, and the complement once it is
    // stored: a closed romaneio's entries and totals are not shown pending.
    if (validar) ReabreLancamentos(*Q_Item_Lancamento_Despesa, *Q_Valores);
    MostraFechado(true);
}

bool TF_FechamentoFreteVendasDetalhe::LancarComplementoCte() {
    const double lancado =
        Qr_Item_Lancamento_Cte->IsEmpty() ? 0 : Qr_Item_Lancamento_Cte->FieldByName("VALOR_TOTAL_CTE").AsFloat();
    const double previsto = Qr_TotalDespesa->IsEmpty() ? 0 : Qr_TotalDespesa->FieldByName("VALOR_DESPESA").AsFloat();
    if (Centavos(previsto) >= Centavos(lancado)) return false;
    if (Centavos(previsto) == 0)
        Recusa("Divergência: Frete Previsto R$ " + rtl::FormatFloat(kFormatoCte, previsto) + " e CTe Lançado R$ " +
                   rtl::FormatFloat(kFormatoCte, lancado),
               ui::mtWarning);
    V_JustificativaFreteRealizado.clear();
    {
        TF_FechamentoFreteDetalhesJustificativaFreteRealizadoPrevisto justificativa(this,
                                                                                    V_JustificativaFreteRealizado);
        justificativa.ShowModal();
    }
    if (V_JustificativaFreteRealizado.empty()) throw rtl::EAbort();
    return true;
}

void TF_FechamentoFreteVendasDetalhe::GravaComplementoCte() {
    db::Query& r = Romaneio();
    const double chave = r.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
    const double lancado =
        Qr_Item_Lancamento_Cte->IsEmpty() ? 0 : Qr_Item_Lancamento_Cte->FieldByName("VALOR_TOTAL_CTE").AsFloat();
    const double previsto = Qr_TotalDespesa->IsEmpty() ? 0 : Qr_TotalDespesa->FieldByName("VALOR_DESPESA").AsFloat();
    const db::Field& tipoComplemento = Qr_Parametros->FieldByName("TIPO_DESPESA_COMPLEMENTO");

    // The header: its earlier complements go; a missing one is made as
    // the calculation makes it.
    Q_VerificaLancamento->Close();
    Q_VerificaLancamento->ParamByName("SEQUENCIAL_ROMANEIO").AsFloat = chave;
    Q_VerificaLancamento->Open();
    if (!Q_VerificaLancamento->IsEmpty()) {
        db::Query q("Data_Base");
        q.SQL.Text(kExcluiComplemento);
        q.ParamByName("SEQUENCIAL_CONTROLE").AsFloat =
            Q_VerificaLancamento->FieldByName("SEQUENCIAL_CONTROLE").AsFloat();
        q.ParamByName("CODIGO_EMPRESA").AsFloat = r.FieldByName("CODIGO_EMPRESA").AsFloat();
        q.ExecSQL();
    } else {
        InsereCabecalhoDespesa();
        Q_VerificaLancamento->Close();
        Q_VerificaLancamento->Open();
    }
    const double controle = Q_VerificaLancamento->FieldByName("SEQUENCIAL_CONTROLE").AsFloat();

    // The complement type needs approval as the company says.
    Qr_TipoDespesa->Close();
    Numero(*Qr_TipoDespesa, "SEQUENCIAL_TIPO_DESPESA", tipoComplemento);
    Qr_TipoDespesa->Open();
    const db::Field& divergente = Qr_Parametros->FieldByName("APROVAR_FRETE_DIVERGENTE");
    if (Qr_TipoDespesa->FieldByName("NECESSITA_APROVACAO").AsInteger() != divergente.AsInteger()) {
        db::Query q("Data_Base");
        q.SQL.Text(kNecessitaAprovacao);
        Numero(q, "NECESSITA_APROVACAO", divergente);
        Numero(q, "SEQUENCIAL_TIPO_DESPESA", tipoComplemento);
        q.ExecSQL();
    }

    // What was planned, what the CT-e say, the vehicle, the distances and why.
    const std::string observacao = "Divergência entre Frete Previsto R$ " + rtl::FormatFloat(kFormatoCte, previsto) +
                                   " e CTe Lançado R$ " + rtl::FormatFloat(kFormatoCte, lancado) +
                                   ". Tipo Veículo: " + Q_TabelaPreco->FieldByName("DESCRICAO_FROTA").AsString() +
                                   ". " +
                                   " Distância Prevista: " + r.FieldByName("KM_TOTAL_VIAGEM_ROTEIRIZACAO").AsString() +
                                   " Km / Distância Realizada: " + r.FieldByName("KM_FINAL").AsString() + " Km." +
                                   "\r" + V_JustificativaFreteRealizado;

    // The complement books the planned freight.
    db::Query q("Data_Base");
    q.SQL.Text(kInsereComplemento);
    q.ParamByName("SEQUENCIAL_CONTROLE").AsFloat = controle;
    Numero(q, "SEQUENCIAL_TIPO_DESPESA", tipoComplemento);
    Numero(q, "CODIGO_FORNECEDOR", r.FieldByName("SEQUENCIAL_TRANSPORTADORA"));
    q.ParamByName("DATA_OCORRENCIA").AsDateTime = rtl::Date();
    q.ParamByName("QUANTIDADE").AsInteger = 1;
    q.ParamByName("VALOR_DESPESA").AsFloat = previsto;
    q.ParamByName("VALOR_UNITARIO").AsFloat = previsto;
    Numero(q, "ID_GRUPO_DESPESA", Qr_TotalDespesa->FieldByName("ID_GRUPO_DESPESA"));
    q.ParamByName("OBSERVACAO").AsString = observacao;
    q.ParamByName("ORIGEM").AsString = "A";
    q.ParamByName("COMPLEMENTO_CTE").AsInteger = 1;
    q.ExecSQL();
}

void TF_FechamentoFreteVendasDetalhe::ReabrirFrete() {
    db::Query& r = Romaneio();
    if (!F_FechamentoFreteDetalhesJustificativaVendas->Solicita(Justificativa)) throw rtl::EAbort();
    const bool validar = ValidarFretePrevistoRealizado == 1;
    const double chave = r.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
    // What the row still holds is written with the reopening, never after it.
    PostaRomaneio();
    try {
        db::JoinOrOwnTransaction reabertura(r.GetDatabase());
        AplicaRomaneio();
        db::Query bloco("Data_Base");
        if (validar) {
            // The header read again apart from the form's header query, whose
            // opening would switch the form's buttons before the reopening is done.
            db::Query cabecalho("Data_Base");
            cabecalho.SQL.Text(Q_VerificaLancamento->SQL.Text());
            cabecalho.ParamByName("SEQUENCIAL_ROMANEIO").AsFloat = chave;
            cabecalho.Open();
            bloco.SQL.Text(kCancelarLancamento);
            bloco.ParamByName("SEQUENCIAL_ROMANEIO").AsFloat = chave;
            bloco.ExecSQL();
            db::Query q("Data_Base");
            q.SQL.Text(kExcluiComplemento);
            Numero(q, "SEQUENCIAL_CONTROLE", cabecalho.FieldByName("SEQUENCIAL_CONTROLE"));
            q.ParamByName("CODIGO_EMPRESA").AsFloat = r.FieldByName("CODIGO_EMPRESA").AsFloat();
            q.ExecSQL();
        }
        bloco.SQL.Text(kDesfazFechamento);
        bloco.ParamByName("SEQUENCIAL_ROMANEIO").AsFloat = chave;
        bloco.ParamByName("JUSTIFICATIVA").AsString = Justificativa;
        bloco.ExecSQL();
        reabertura.Commit();
    } catch (...) {
        if (r.UpdatesPending()) r.Edit();
        throw;
    }
    r.CommitUpdates();
    if (validar) ReabreLancamentos(*Q_Item_Lancamento_Despesa, *Q_Valores);
    MostraFechado(false);
    r.Edit();
}

void TF_FechamentoFreteVendasDetalhe::PostaRomaneio() {
    // Before the transaction: the list's row check may refuse with a message.
    if (Editando()) Romaneio().Post();
}

void TF_FechamentoFreteVendasDetalhe::AplicaRomaneio() {
    if (Romaneio().UpdatesPending()) Romaneio().ApplyUpdates();
}

void TF_FechamentoFreteVendasDetalhe::MostraFechado(bool fechado) {
    const char* caption = fechado ? "&Reabrir" : "&Fechar";
    b_FecharFrete->SetCaption(caption);
    FecharFrete1->SetCaption(caption);
    p_fechou = fechado;
    p_fechado = fechado;
    frame::HabilitaControles(this, !fechado);
    HabilitaHoras();
    if (fechado) {
        b_FecharFrete->SetEnabled(true);
        FecharFrete1->SetEnabled(true);
        B_Sair->SetEnabled(true);
    }
    // What follows the state besides the controls: the menu's calculation
    // and the removal of a CT-e link.
    Habilita(Calcular1, b_Calcular->Enabled());
    HabilitaRemoverCte();
    HabilitaArquivo();
}

void TF_FechamentoFreteVendasDetalhe::HabilitaHoras() {
    const bool editavel = !p_fechado && !NO_Update;
    AdrockDBDateTimeEdit3->SetEnabled(editavel);
    AdrockDBDateTimeEdit4->SetEnabled(editavel && DBDateEdit3->isEnabled());
}

}  // namespace freight
