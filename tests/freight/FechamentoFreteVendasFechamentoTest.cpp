// Closing and reopening a romaneio's freight through its detail: the checks
// before either, the planned-versus-actual check with its complement entry,
// the server's routines each one calls, and a routine that fails leaving the
// tables and the form as they were. The rows are checked by SQL afterwards.
//
// 513 of the demo: an automatic freight entry of 2,115.00 (type 5, group 1),
// two manual entries (a pending unloading of 180.00 and an approved toll),
// and the third carrier's CT-e 7007 of 2,480.00 linked through an invoice.
#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FreightFixture.h"
#include "freight/FechamentoFreteDetalhesJustificativaFreteRealizadoPrevisto.h"
#include "freight/FechamentoFreteDetalhesJustificativaVendas.h"
#include "freight/FechamentoFreteVendasDetalhe.h"
#include "freight/FechamentoFreteVendasHistorico.h"
#include "support/ParamNames.h"

namespace {

using freighttest::kHoje;
using freighttest::WhenShown;
using Detalhe = freight::TF_FechamentoFreteVendasDetalhe;
using Divergencia = freight::TF_FechamentoFreteDetalhesJustificativaFreteRealizadoPrevisto;
using Reabertura = freight::TF_FechamentoFreteDetalhesJustificativaVendas;

const char* const kFechar = "VORLA_VEN.PKG_ROMANEIO.FECHAR_FRETE";
const char* const kAprovar = "VORLA_VEN.PKG_ROMANEIO.APROVAR_LANCAMENTO";
const char* const kCancelar = "VORLA_VEN.PKG_ROMANEIO.CANCELAR_LANCAMENTO";
const char* const kDesfaz = "VORLA_VEN.PKG_ROMANEIO.DESFAZ_FECHAMENTO_FRETE";
const char* const kSemLancamento = "Não existe(m) lançamento(s) para realização deste processo !";
const char* const kSemPermissao = "Usuário não possui permissão para fechar ou desfazer o frete !";

// The statement of each routine's block, as the error form shows it after the server's text.
std::string Bloco(const std::string& rotina) {
    if (rotina == kFechar)
        return "BEGIN\r\n  VORLA_VEN.PKG_ROMANEIO.FECHAR_FRETE(:SEQUENCIAL_ROMANEIO, NULL, :DATA_SAIDA);\r\nEND;\r\n";
    if (rotina == kDesfaz)
        return "BEGIN\r\n  VORLA_VEN.PKG_ROMANEIO.DESFAZ_FECHAMENTO_FRETE(:SEQUENCIAL_ROMANEIO, NULL, :JUSTIFICATIVA);"
               "\r\nEND;\r\n";
    return "BEGIN\r\n  " + rotina + "(:SEQUENCIAL_ROMANEIO, NULL);\r\nEND;\r\n";
}

class Fechamento : public freighttest::RomaneioDetail {
public:
    // For the tables of cases.
    void Sql(const std::string& sql) { server.Exec(sql); }
    void Usuario(const std::string& usuario) { server.SetUser(usuario); }
    static std::string Controle(int romaneio) {
        return "(SELECT SEQUENCIAL_CONTROLE FROM VORLA_FRO.LANCAMENTO_DESPESA WHERE SEQUENCIAL_ROMANEIO = " +
               std::to_string(romaneio) + ")";
    }

protected:
    void SetUp() override {
        RomaneioDetail::SetUp();
        Open();
        Busca();
    }

    void Busca(bool pendentes = true, bool fechados = false) { Search(pendentes, fechados, kHoje - 7, kHoje, "0"); }

    // 513's planned freight and CT-e total.
    void Valores(double previsto, double lancado) {
        server.Exec("UPDATE VORLA_FRO.ITEM_LANCAMENTO_DESPESA SET VALOR_DESPESA = " + std::to_string(previsto) +
                    ", VALOR_UNITARIO = " + std::to_string(previsto) +
                    " WHERE ORIGEM = 'A' AND SEQUENCIAL_CONTROLE = " + Controle(513));
        server.Exec("UPDATE VORLA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = " + std::to_string(lancado) +
                    " WHERE SEQUENCIAL_NOTA_ENTRADA = 7007");
    }

    // The romaneio package's routines called since the last look.
    std::vector<std::string> Chamadas() {
        std::vector<std::string> chamadas;
        for (const std::string& c : server.State().calls)
            if (c.rfind("VORLA_VEN.PKG_ROMANEIO.", 0) == 0) chamadas.push_back(c);
        server.State().calls.clear();
        return chamadas;
    }

    // Presses the closing button; a justification answers the
    // planned-versus-actual dialog that must come ("" closes it unanswered).
    void Fecha(Detalhe& d, const char* justificativa = nullptr) {
        bool perguntou = false;
        if (justificativa)
            WhenShown<Divergencia>([&, justificativa](Divergencia& j) {
                perguntou = true;
                if (!*justificativa) return j.B_Sair->Click();
                j.M_justificativa->setFocus();
                freighttest::TeclaTexto(j.M_justificativa, justificativa);
                j.B_Grava->Click();
            });
        d.b_FecharFrete->Click();
        EXPECT_EQ(perguntou, justificativa != nullptr);
    }

    // Presses the button to reopen and answers the justification ("": the
    // dialog closed unanswered).
    void Reabre(Detalhe& d, const std::string& justificativa) {
        bool perguntou = false;
        WhenShown<Reabertura>([&](Reabertura& j) {
            perguntou = true;
            if (justificativa.empty()) return j.Close();
            j.memo_justificativa->setFocus();
            freighttest::TeclaTexto(j.memo_justificativa, justificativa);
            j.B_Novo->Click();
        });
        d.b_FecharFrete->Click();
        EXPECT_TRUE(perguntou);
    }

    // What closing and reopening change: the closing date, the approval
    // states of the entries in key order, the complements, and the
    // complement type's approval.
    std::string Estado(int romaneio) {
        return Campo(
                   "SELECT NVL(TO_CHAR(DATA_FECHAMENTO_FRETE - TRUNC(SYSDATE)), 'aberto') FROM VORLA_VEN.ROMANEIO "
                   "WHERE SEQUENCIAL_ROMANEIO = " +
                   std::to_string(romaneio)) +
               " " +
               Linhas("SELECT SITUACAO_APROVACAO FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA WHERE SEQUENCIAL_CONTROLE = " +
                      Controle(romaneio) + " ORDER BY SEQUENCIAL_ITEM_LANCAMENTO") +
               " complementos:" +
               std::to_string(server.Count("FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA WHERE COMPLEMENTO_CTE = 1")) +
               " tipo:" +
               Campo("SELECT NECESSITA_APROVACAO FROM VORLA_FRO.TIPO_DESPESA WHERE SEQUENCIAL_TIPO_DESPESA = 2");
    }

    static void EsperaAberto(Detalhe& d) {
        EXPECT_FALSE(d.p_fechou);
        EXPECT_FALSE(d.p_fechado);
        EXPECT_EQ(d.b_FecharFrete->Caption(), "&Fechar");
        EXPECT_TRUE(d.b_Calcular->Enabled());
        EXPECT_TRUE(d.Calcular1->Enabled());
        EXPECT_TRUE(d.b_adiciona->Enabled());
        EXPECT_FALSE(d.DBEdit3->ReadOnly());
        EXPECT_TRUE(d.AdrockDBDateTimeEdit3->isEnabled());
    }

    static void EsperaFechado(Detalhe& d) {
        EXPECT_TRUE(d.p_fechou);
        EXPECT_TRUE(d.p_fechado);
        EXPECT_EQ(d.b_FecharFrete->Caption(), "&Reabrir");
        EXPECT_TRUE(d.b_FecharFrete->Enabled());
        EXPECT_TRUE(d.FecharFrete1->Enabled());
        EXPECT_TRUE(d.B_Sair->Enabled());
        EXPECT_FALSE(d.b_Calcular->Enabled());
        EXPECT_FALSE(d.Calcular1->Enabled());
        EXPECT_FALSE(d.b_adiciona->Enabled());
        EXPECT_FALSE(d.SpB_RemoverCTE->Enabled());
        EXPECT_TRUE(d.DBEdit3->ReadOnly());
        // The time editors too: a time typed would be written to a closed romaneio.
        EXPECT_FALSE(d.AdrockDBDateTimeEdit3->isEnabled());
        EXPECT_FALSE(d.AdrockDBDateTimeEdit4->isEnabled());
    }
};

TEST_F(Fechamento, WithTheCheckOffClosingAndReopeningOnlyCallTheServer) {
    server.Exec("UPDATE VORLA_VEN.PARAMETROS SET VALIDAR_FRETE_PREV_REALIZADO = NULL WHERE CODIGO_EMPRESA = 1");
    const std::string antes = Estado(513);
    NoDetalhe("R513", [&](Detalhe& d) {
        EXPECT_EQ(d.FecharFrete1->Caption(), "Fechar Frete");
        Chamadas();
        // The CT-e above the planned freight are not looked at.
        Fecha(d);
        EXPECT_EQ(Chamadas(), std::vector<std::string>{kFechar});
        EsperaFechado(d);
        EXPECT_EQ(d.FecharFrete1->Caption(), "&Reabrir");
        EXPECT_EQ(Estado(513), "0 A P A complementos:0 tipo:1");

        Reabre(d, "Reaberto para conferência");
        EXPECT_EQ(Chamadas(), std::vector<std::string>{kDesfaz});
        EsperaAberto(d);
        EXPECT_EQ(d.FecharFrete1->Caption(), "&Fechar");
        EXPECT_EQ(form->Q_Romaneio->State(), db::DataSetState::Edit);
    });
    EXPECT_EQ(Estado(513), antes);

    // The list's history shows both, the reopening with its justification.
    ASSERT_TRUE(GoTo("R513"));
    std::vector<std::string> historico;
    WhenShown<freight::TF_FechamentoFreteVendasHistorico>([&](freight::TF_FechamentoFreteVendasHistorico& h) {
        db::Query& q = *h.Q_HistoricoFechamento;
        for (q.First(); !q.Eof(); q.Next())
            historico.push_back(q.FieldByName("DESCRICAO_TIPO").AsString() + "|" +
                                q.FieldByName("JUSTIFICATIVA").AsString());
        h.Close();
    });
    form->B_Historico->Click();
    std::sort(historico.begin(), historico.end());
    EXPECT_EQ(historico, (std::vector<std::string>{"CANCELADO|Reaberto para conferência", "FECHADO|"}));
}

TEST_F(Fechamento, TheMenuItemOfTheReusedDetailTellsTheNextRomaneiosAction) {
    server.Exec("UPDATE VORLA_VEN.PARAMETROS SET VALIDAR_FRETE_PREV_REALIZADO = NULL WHERE CODIGO_EMPRESA = 1");
    NoDetalhe("R513", [&](Detalhe& d) {
        Fecha(d);
        EXPECT_EQ(d.FecharFrete1->Caption(), "&Reabrir");
    });
    // The same form shows an open romaneio, then the closed 513 again.
    NoDetalhe("R510", [&](Detalhe& d) {
        EsperaAberto(d);
        EXPECT_EQ(d.FecharFrete1->Caption(), "&Fechar");
    });
    Busca(false, true);
    NoDetalhe("R513", [&](Detalhe& d) {
        EsperaFechado(d);
        EXPECT_EQ(d.FecharFrete1->Caption(), "&Reabrir");
    });
}

TEST_F(Fechamento, CteEqualToThePlannedFreightCloseAndApproveWithoutComplement) {
    Valores(2215, 2215);
    NoDetalhe("R513", [&](Detalhe& d) {
        Chamadas();
        Fecha(d);
        EXPECT_EQ(Chamadas(), (std::vector<std::string>{kFechar, kAprovar}));
        EsperaFechado(d);
        // The entries and totals show the approval the server gave.
        std::string situacoes;
        db::Query& e = *d.Q_Item_Lancamento_Despesa;
        for (e.First(); !e.Eof(); e.Next()) situacoes += e.FieldByName("SITUACAO_APROVACAO").AsString();
        EXPECT_EQ(situacoes, "AAA");
        EXPECT_EQ(d.DBT_PendenteCredito->Caption(), "0,00");
    });
    EXPECT_EQ(Estado(513), "0 A A A complementos:0 tipo:1");
}

TEST_F(Fechamento, CteAboveThePlannedFreightBookThePlannedFreightAsComplement) {
    Valores(800, 1000);
    NoDetalhe("R513", [&](Detalhe& d) {
        // Typed and not left: the closing takes it all the same.
        d.DBEdit4->setFocus();
        d.DBEdit4->selectAll();
        QTest::keyClicks(d.DBEdit4, "21545");
        Chamadas();
        Fecha(d, "Cliente pediu reentrega");
        EXPECT_EQ(Chamadas(), (std::vector<std::string>{kFechar, kAprovar}));
        EsperaFechado(d);
        EXPECT_EQ(d.Q_Item_Lancamento_Despesa->RecordCount(), 4);  // the complement among the entries
        // The reading was written with the closing: nothing is left to ask about.
        d.B_Sair->Click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(Campo("SELECT KM_FINAL FROM VORLA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 513"), "21545");
    EXPECT_EQ(Linhas("SELECT SEQUENCIAL_TIPO_DESPESA, CODIGO_FORNECEDOR, DATA_OCORRENCIA - TRUNC(SYSDATE), QUANTIDADE, "
                     "VALOR_DESPESA, VALOR_UNITARIO, ID_GRUPO_DESPESA, ORIGEM, SITUACAO_APROVACAO "
                     "FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA WHERE COMPLEMENTO_CTE = 1"),
              "2|103|0|1|800|800|1|A|A");
    // The planned and the CT-e freight, the fleet type of the price table,
    // the planned distance (the sector's, without routing) and the final
    // reading as typed, and after a carriage return the justification.
    EXPECT_EQ(Campo("SELECT OBSERVACAO FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA WHERE COMPLEMENTO_CTE = 1"),
              "Divergência entre Frete Previsto R$ 800,00 e CTe Lançado R$ 1.000,00. Tipo Veículo: Truck.  Distância "
              "Prevista: 215 Km / Distância Realizada: 21545 Km.\rCliente pediu reentrega");
}

TEST_F(Fechamento, TheComplementTypeTakesTheCompanysApproval) {
    Valores(800, 1000);
    server.Exec("UPDATE VORLA_VEN.PARAMETROS SET APROVAR_FRETE_DIVERGENTE = 0 WHERE CODIGO_EMPRESA = 1");
    // Approved at once without approval needed; the approval routine leaves it so.
    NoDetalhe("R513", [&](Detalhe& d) { Fecha(d, "Cliente pediu reentrega"); });
    EXPECT_EQ(Estado(513), "0 A A A A complementos:1 tipo:0");
}

TEST_F(Fechamento, ClosingAgainAfterAReopeningBooksOneComplement) {
    Valores(800, 1000);
    NoDetalhe("R513", [&](Detalhe& d) {
        Fecha(d, "Primeira justificativa");
        EXPECT_EQ(Estado(513), "0 A A A A complementos:1 tipo:1");
        Chamadas();
        Reabre(d, " ");  // one blank is a justification
        EXPECT_EQ(Chamadas(), (std::vector<std::string>{kCancelar, kDesfaz}));
        // Approvals cancelled (the unloading back to pending), the complement gone.
        EXPECT_EQ(Estado(513), "aberto A P A complementos:0 tipo:1");
        EXPECT_EQ(d.Q_Item_Lancamento_Despesa->RecordCount(), 3);
        EsperaAberto(d);
        Fecha(d, "Segunda justificativa");
        EsperaFechado(d);
    });
    EXPECT_EQ(Estado(513), "0 A A A A complementos:1 tipo:1");
    EXPECT_EQ(Campo("SELECT JUSTIFICATIVA_CANCELAMENTO FROM VORLA_VEN.HISTORICO_FECHAMENTO_FRETE "
                    "WHERE SEQUENCIAL_ROMANEIO = 513 AND TIPO = 'C'"),
              " ");
    EXPECT_NE(Campo("SELECT OBSERVACAO FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA WHERE COMPLEMENTO_CTE = 1")
                  .find("\rSegunda justificativa"),
              std::string::npos);
}

struct Recusa {
    const char* what;
    std::function<void(Fechamento&)> antes;   // before the detail opens
    std::function<void(Fechamento&)> dentro;  // in the detail, before the press
    const char* mensagem;                     // nullptr: none
    ui::MsgDlgType tipo;
    const char* justificativa;  // the planned-versus-actual dialog, answered so
};
void PrintTo(const Recusa& c, std::ostream* os) { *os << c.what; }

class FechamentoRecusado : public Fechamento, public ::testing::WithParamInterface<Recusa> {};

TEST_P(FechamentoRecusado, ChangesNothing) {
    const Recusa& c = GetParam();
    if (c.antes) c.antes(*this);
    const std::string antes = Estado(513);
    Busca();
    NoDetalhe("R513", [&](Detalhe& d) {
        if (c.dentro) c.dentro(*this);
        Chamadas();
        if (c.mensagem) dialogs.ExpectMessage(c.mensagem, c.tipo, ui::mrOk);
        Fecha(d, c.justificativa);
        EXPECT_TRUE(Chamadas().empty());
        EsperaAberto(d);
        EXPECT_TRUE(dialogs.Done());
    });
    EXPECT_EQ(Estado(513), antes);
}

const Recusa kRecusas[] = {
    {"PermissionNull",
     [](Fechamento& f) {
         f.Sql("UPDATE VORLA_RH.FUNCIONARIO SET PERMITE_FECHAMENTO_FRETE_VENDA = NULL WHERE USERNAME = 'DEMO'");
     },
     nullptr, kSemPermissao, ui::mtInformation, nullptr},
    {"PermissionZero", nullptr, [](Fechamento& f) { f.Usuario("BRUNO"); }, kSemPermissao, ui::mtInformation, nullptr},
    {"NoEmployeeRow", nullptr, [](Fechamento& f) { f.Usuario("CARLA"); }, kSemPermissao, ui::mtInformation, nullptr},
    {"OpenCteLinked",
     [](Fechamento& f) {
         f.Sql("UPDATE VORLA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 7007");
     },
     nullptr, "Atenção! existe(m) nota(s) Ct-e com situação em aberto!", ui::mtWarning, nullptr},
    {"NoPlannedFreight",
     [](Fechamento& f) {
         f.Sql("DELETE FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA WHERE ORIGEM = 'A' AND SEQUENCIAL_CONTROLE = " +
               Fechamento::Controle(513));
     },
     nullptr, "Divergência: Frete Previsto R$ 0,00 e CTe Lançado R$ 2.480,00", ui::mtWarning, nullptr},
    {"JustificationNotGiven", nullptr, nullptr, nullptr, ui::mtWarning, ""},
    {"NoEntries",
     [](Fechamento& f) {
         f.Sql("DELETE FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA WHERE SEQUENCIAL_CONTROLE = " +
               Fechamento::Controle(513));
     },
     nullptr, kSemLancamento, ui::mtInformation, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Casos, FechamentoRecusado, ::testing::ValuesIn(kRecusas), testsupport::PrintedName());

TEST_F(Fechamento, AReopeningRefusedChangesNothing) {
    Busca(false, true);
    NoDetalhe("R514", [&](Detalhe& d) {
        Chamadas();
        Reabre(d, "");  // the dialog closed unanswered
        EXPECT_TRUE(Chamadas().empty());
        EsperaFechado(d);
    });
    server.Exec("DELETE FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA WHERE SEQUENCIAL_CONTROLE = " + Controle(514));
    NoDetalhe("R514", [&](Detalhe& d) {
        dialogs.ExpectMessage(kSemLancamento, ui::mtInformation, ui::mrOk);
        d.FecharFrete1->Click();  // Ctrl+F
        EXPECT_TRUE(Chamadas().empty());
        EsperaFechado(d);
    });
    EXPECT_EQ(
        Campo("SELECT DATA_FECHAMENTO_FRETE - TRUNC(SYSDATE) FROM VORLA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 514"),
        "0");
}

TEST_F(Fechamento, ARoutineThatFailsLeavesTheTablesAndTheFormAsTheyWere) {
    // The complement type would change its approval: a failure undoes that too.
    server.Exec("UPDATE VORLA_VEN.PARAMETROS SET APROVAR_FRETE_DIVERGENTE = 0 WHERE CODIGO_EMPRESA = 1");
    Valores(800, 1000);
    for (const char* rotina : {kFechar, kAprovar}) {
        SCOPED_TRACE(rotina);
        const std::string antes = Estado(513);
        server.FailRoutine(rotina, "ORA-20001: Falha simulada");
        NoDetalhe("R513", [&](Detalhe& d) {
            dialogs.ExpectMessage("ORA-20001: Falha simulada\n" + Bloco(rotina), ui::mtError, ui::mrOk);
            Fecha(d, "Cliente pediu reentrega");
            EXPECT_FALSE(database.InTransaction());
            EsperaAberto(d);
            EXPECT_EQ(d.Q_Item_Lancamento_Despesa->RecordCount(), 3);
        });
        server.ClearFailures();
        EXPECT_EQ(Estado(513), antes);
        EXPECT_EQ(server.Count("FROM VORLA_VEN.HISTORICO_FECHAMENTO_FRETE WHERE SEQUENCIAL_ROMANEIO = 513"), 0);
    }

    // Closed with its complement, then reopened with each routine failing.
    NoDetalhe("R513", [&](Detalhe& d) { Fecha(d, "Cliente pediu reentrega"); });
    Busca(false, true);
    for (const char* rotina : {kCancelar, kDesfaz}) {
        SCOPED_TRACE(rotina);
        const std::string antes = Estado(513);
        EXPECT_EQ(antes, "0 A A A A complementos:1 tipo:0");
        server.FailRoutine(rotina, "ORA-20001: Falha simulada");
        NoDetalhe("R513", [&](Detalhe& d) {
            dialogs.ExpectMessage("ORA-20001: Falha simulada\n" + Bloco(rotina), ui::mtError, ui::mrOk);
            Reabre(d, "Reabrir para corrigir");
            EXPECT_FALSE(database.InTransaction());
            EsperaFechado(d);
        });
        server.ClearFailures();
        EXPECT_EQ(Estado(513), antes);
    }
}

}  // namespace

namespace {

// A romaneio whose freight is closed takes no more changes of its row, as a
// server that guards closed freight refuses them.
const char* const kGuardaFechado =
    R"(CREATE TRIGGER GUARDA_ROMANEIO_FECHADO BEFORE UPDATE ON "VORLA_VEN.ROMANEIO"
       WHEN OLD.DATA_FECHAMENTO_FRETE IS NOT NULL AND NEW.DATA_FECHAMENTO_FRETE IS NOT NULL
       BEGIN SELECT RAISE(ABORT, 'ORA-20010: romaneio com frete fechado'); END)";

TEST_F(Fechamento, EditsTypedBeforeAClosingAreWrittenWithItAndNothingIsLeftForAfter) {
    server.Exec("UPDATE VORLA_VEN.PARAMETROS SET VALIDAR_FRETE_PREV_REALIZADO = NULL WHERE CODIGO_EMPRESA = 1");
    server.Exec(kGuardaFechado);
    const std::string dados =
        "SELECT KM_FINAL, NUMERO_VALE, NVL(TO_CHAR(DATA_FECHAMENTO_FRETE - TRUNC(SYSDATE)), "
        "'aberto') FROM VORLA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 513";
    NoDetalhe("R513", [&](Detalhe& d) {
        Digita(d.DBEdit4, "21600", d.DBEdit5);
        // Typed and not left: the closing takes it all the same.
        QTest::keyClicks(d.DBEdit5, "V-4242");
        Chamadas();
        Fecha(d);
        EXPECT_EQ(Chamadas(), std::vector<std::string>{kFechar});
        EsperaFechado(d);
        EXPECT_EQ(Linhas(dados), "21600|V-4242|0");
        EXPECT_FALSE(form->Q_Romaneio->UpdatesPending());
        EXPECT_EQ(form->Q_Romaneio->State(), db::DataSetState::Browse);
        // Nothing for the close question to save.
        d.B_Sair->Click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(Linhas(dados), "21600|V-4242|0");

    // Reopened, the romaneio is open with what it stores, and nothing pending.
    Busca(false, true);
    NoDetalhe("R513", [&](Detalhe& d) {
        Reabre(d, "Conferir o vale");
        EsperaAberto(d);
        EXPECT_FALSE(form->Q_Romaneio->UpdatesPending());
        EXPECT_EQ(d.DBEdit5->Text(), "V-4242");
        d.B_Sair->Click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(Linhas(dados), "21600|V-4242|aberto");
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(Fechamento, AClosingWhoseRowCannotBeWrittenClosesNothing) {
    server.Exec("UPDATE VORLA_VEN.PARAMETROS SET VALIDAR_FRETE_PREV_REALIZADO = NULL WHERE CODIGO_EMPRESA = 1");
    server.Exec(R"(CREATE TRIGGER RECUSA_VALE BEFORE UPDATE ON "VORLA_VEN.ROMANEIO" WHEN NEW.NUMERO_VALE = 'RECUSADO'
                   BEGIN SELECT RAISE(ABORT, 'ORA-20002: vale recusado'); END)");
    const std::string antes = Estado(513);
    NoDetalhe("R513", [&](Detalhe& d) {
        Digita(d.DBEdit5, "RECUSADO", d.DBEdit4);
        Chamadas();
        dialogs.ExpectMessage("ORA-20002: vale recusado\n" + form->Upd_Romaneio->ModifySQL.Text(), ui::mtError,
                              ui::mrOk);
        Fecha(d);
        EXPECT_TRUE(Chamadas().empty());
        EXPECT_FALSE(database.InTransaction());
        EsperaAberto(d);
        // The user's input stays, in editing, to be corrected.
        EXPECT_EQ(form->Q_Romaneio->State(), db::DataSetState::Edit);
        EXPECT_EQ(form->Q_Romaneio->FieldByName("NUMERO_VALE").AsString(), "RECUSADO");
        EXPECT_TRUE(dialogs.Done());
    });
    EXPECT_EQ(Estado(513), antes);
    EXPECT_EQ(Campo("SELECT NVL(NUMERO_VALE, 'vazio') FROM VORLA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 513"),
              "vazio");
}

}  // namespace
