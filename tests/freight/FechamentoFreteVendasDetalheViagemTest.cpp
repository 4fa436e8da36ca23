// The carrier-trip detail through the list: new trips from the list's
// button, open and closed trips from its detail button, driven by their
// controls while they show, with the dialogs answered by script; the rows
// are checked by SQL afterwards.
#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "FreightFixture.h"
#include "frame/lookup/PesquisaGlobal5.h"
#include "freight/FechamentoFreteDetalhesJustificativaVendas.h"
#include "freight/FechamentoFreteVendasDetalhe.h"
#include "freight/FechamentoFreteVendasDetalheItem.h"
#include "freight/FechamentoFreteVendasDetalheViagem.h"
#include "support/ParamNames.h"
#include "support/WindowWait.h"

namespace {

using freighttest::kHoje;
using freighttest::WhenShown;
using Viagem = freight::TF_FechamentoFreteVendasDetalheViagem;
using Item = freight::TF_FechamentoFreteVendasDetalheItem;
using Reabertura = freight::TF_FechamentoFreteDetalhesJustificativaVendas;

const char* const kPergunta = "Dados alterados. Deseja gravar o registro?";

// The header of a trip of the demo.
std::string Cabecalho(int viagem) {
    // The subquery comes in parentheses so that it can stand as a value inside a larger statement,
    // in a condition, a select list or an insert. It counts on the trip having no more than one
    // header.
    return "(SELECT SEQUENCIAL_CONTROLE FROM VORLA_FRO.LANCAMENTO_DESPESA WHERE ID_VIAGEM_TRANSPORTADORA = " +
           std::to_string(viagem) + ")";
}

// Adds to the romaneio fixture the ways into a trip's detail and its entry dialog. Its tests start
// with the list open and searched, so rows changed by SQL in a test are changed behind a list that
// has already been read.
class TripDetail : public freighttest::RomaneioDetail {
protected:
    // The order is fixed: the base prepares the server and the form, the list is opened, and the
    // search then widens the range and includes closed trips. Without the search the older and
    // closed trips could not be found by `GoTo`.
    void SetUp() override {
        RomaneioDetail::SetUp();
        Open();
        // Trip 3 is ten days old, trip 2 closed yesterday.
        Search(true, true, kHoje - 10, kHoje, "0");
    }

    // Opens the detail of a trip of the list with the list's button.
    void NaViagem(const std::string& row, const std::function<void(Viagem&)>& inside) {
        // A missing row ends this helper before the button is pressed, since the button would
        // otherwise open the detail on whatever row is current.
        ASSERT_TRUE(GoTo(row)) << row;
        Enquanto<Viagem>([&] { form->b_detalhe->Click(); }, inside, row);
    }

    // Opens the detail on a new trip with the list's "&Novo".
    void NovaViagem(const std::function<void(Viagem&)>& inside) {
        Enquanto<Viagem>([&] { form->B_Localiza->Click(); }, inside, "new trip");
    }

    // Runs `inside` on the entry dialog as soon as it shows; closes it
    // afterwards, its entry dropped, when `inside` left it open.
    void NoDialogo(const std::function<void(Item&)>& inside) {
        // The flag is cleared here and set when the dialog shows. Tests check it afterwards,
        // because a dialog that never opened would skip all the checks inside the callback without
        // failing.
        dialogoAberto_ = false;
        // The callback runs after this function has returned, so `inside` is captured by copy; a
        // reference would point at an argument that may be gone.
        WhenShown<Item>([this, inside](Item& i) {
            dialogoAberto_ = true;
            ASSERT_TRUE(testsupport::WaitUntilActive(&i));
            inside(i);
            if (!i.isVisible()) return;
            // The unfinished entry is cancelled before the window is closed, so that closing finds
            // no changes to ask about. `done(0)` is the last resort for a dialog that stays open
            // after `Close()`, which would otherwise block the test.
            if (i.MainTable && i.MainTable->State() != db::DataSetState::Browse) i.MainTable->Cancel();
            i.Close();
            if (i.isVisible()) i.done(0);
        });
    }

    static bool NaEntrada(Viagem& d, int tipo) {
        // Returns false when the trip has no entry of that expense type; callers assert it, since
        // the buttons act on the current entry.
        return d.Q_Item_Lancamento_Despesa->Locate("SEQUENCIAL_TIPO_DESPESA", rtl::Variant(tipo));
    }

    // An automatic entry under trip 1's header.
    void EntradaAutomatica(int tipo, double valor) {
        // The row gets the fixed number 900, so tests can find it by that, and a test can add only
        // one. Its state P puts the amount among the pending credits, and origin A is what marks
        // it as automatic.
        server.Exec(
            "INSERT INTO VORLA_FRO.ITEM_LANCAMENTO_DESPESA (SEQUENCIAL_ITEM_LANCAMENTO, SEQUENCIAL_CONTROLE, "
            "SEQUENCIAL_TIPO_DESPESA, CODIGO_FORNECEDOR, DATA_OCORRENCIA, QUANTIDADE, VALOR_UNITARIO, "
            "VALOR_DESPESA, ID_GRUPO_DESPESA, ORIGEM, SITUACAO_APROVACAO) SELECT 900, " +
            Cabecalho(1) + ", " + std::to_string(tipo) + ", 201, NULL, 1, " + std::to_string(valor) + ", " +
            std::to_string(valor) + ", 2, 'A', 'P' FROM DUAL");
    }

    // Columns come back joined by "|", with null written as "null". `Campo` writes a null as
    // "<null>" instead, so the two can't be swapped without changing the expected texts.
    std::string Viagens(int id, const std::string& colunas) {
        return Linhas("SELECT " + colunas +
                      " FROM VORLA_VEN.VIAGEM_TRANSPORTADORA WHERE ID_VIAGEM_TRANSPORTADORA = " + std::to_string(id));
    }

    // True once the callback of the last `NoDialogo` has begun to run.
    bool dialogoAberto_ = false;
};

// ---------------------------------------------------------------- opening

TEST_F(TripDetail, EachKindOfTripOpensInItsState) {
    // `ok` stands apart from `editavel` because the save button is enabled for a new trip alone:
    // an open stored trip can be edited, yet its b_OK stays disabled.
    struct Case {
        const char* row;  // "" for a new trip
        const char* caption;
        bool editavel, ok, fechou;
        int lancamentos;
    };
    // The form is made once: each showing starts from what the last one left.
    const Case cases[] = {
        // clang-format off
        {"V2", "&Desfaz Fechamento", false, false, true, 1},
        {"V1", "&Fechar Frete", true, false, false, 2},
        {"", "&Fechar Frete", true, true, false, 0},
        {"V2", "&Desfaz Fechamento", false, false, true, 1},
        {"V3", "&Fechar Frete", true, false, false, 0},
        // clang-format on
    };
    for (const auto& c : cases) {
        const std::string what = *c.row ? c.row : "new";
        auto inside = [&](Viagem& d) {
            EXPECT_EQ(d.Caption(), "Detalhe do Fechamento de Frete de Vendas");
            EXPECT_EQ(d.b_FecharFrete->Caption(), c.caption) << what;
            EXPECT_EQ(d.p_fechou, c.fechou) << what;
            EXPECT_EQ(d.p_fechado, c.fechou) << what;
            EXPECT_EQ(d.b_OK->Enabled(), c.ok) << what;
            EXPECT_EQ(d.DBEdit1->ReadOnly(), !c.editavel) << what;
            EXPECT_EQ(d.DBMemo1->isEnabled(), c.editavel) << what;
            EXPECT_EQ(d.b_veiculo->Enabled(), c.editavel) << what;
            EXPECT_EQ(d.AdrockDBDateTimeEdit3->isEnabled(), c.editavel) << what;
            EXPECT_EQ(d.AdrockDBDateTimeEdit4->isEnabled(), c.editavel) << what;
            EXPECT_EQ(d.b_adiciona->Enabled(), c.editavel) << what;
            // Closing needs entries; changing and deleting an entry to act on.
            EXPECT_EQ(d.b_FecharFrete->Enabled(), c.fechou || c.lancamentos > 0) << what;
            EXPECT_EQ(d.b_modifica->Enabled(), c.editavel && c.lancamentos > 0) << what;
            EXPECT_EQ(d.b_exclui->Enabled(), c.editavel && c.lancamentos > 0) << what;
            EXPECT_TRUE(d.B_Sair->Enabled()) << what;
            EXPECT_FALSE(d.B_Novo->Visible());
            EXPECT_FALSE(d.B_Grava->Visible());
            EXPECT_EQ(d.Q_Item_Lancamento_Despesa->RecordCount(), c.lancamentos) << what;
            // An open trip is edited in place; a closed one only looked at.
            EXPECT_EQ(form->Q_Romaneio->State() != db::DataSetState::Browse, c.editavel) << what;
        };
        // `inside` is the same for both ways in, so a new trip is held to the same list of checks
        // as the stored ones.
        if (*c.row) NaViagem(c.row, inside);
        else NovaViagem(inside);
    }
}

TEST_F(TripDetail, OpenTripShowsItsDataAndTotals) {
    NaViagem("V1", [&](Viagem& d) {
        EXPECT_EQ(d.DBText1->Caption(), freighttest::kTransportadora102);
        EXPECT_EQ(d.txtPlaca->Caption(), "QBC2D34");
        EXPECT_EQ(freighttest::TextosCortados(*d.DBGrid2), std::vector<std::string>{});
        EXPECT_EQ(d.DBText7->Caption(), "José Almeida");
        EXPECT_EQ(d.DBText2->Caption(), "Transferência entre Filiais");
        EXPECT_EQ(d.DBText5->Caption(), "330");
        // The weight is shown with three decimals and a point for thousands, even inside the edit.
        EXPECT_EQ(d.DBEdit9->Text(), "4.200,000");
        // 1,450.00 pending and 92.60 approved, both credits.
        EXPECT_EQ(d.DBT_PendenteCredito->Caption(), "1.450,00");
        EXPECT_EQ(d.DBT_AprovadoCredito->Caption(), "92,60");
        EXPECT_EQ(d.DBT_TotalCredito->Caption(), "1.542,60");
        EXPECT_EQ(d.DBT_ValorLiquido->Caption(), "1.542,60");
        // Row 0, column 5 holds the first entry's amount, formatted like the totals above.
        EXPECT_EQ(d.DBGrid2->CellText(0, 5), "1.450,00");
    });
}

// ---------------------------------------------------------------- the trip's fields

TEST_F(TripDetail, KilometresRunFollowEitherEdit) {
    // Pointers to members let the table name the edits before any detail exists; they are applied
    // to the form once it shows.
    struct Case {
        ui::DBEdit* Viagem::*primeiro;
        const char* valorPrimeiro;
        ui::DBEdit* Viagem::*segundo;
        const char* valorSegundo;
    };
    // Both orders must end at 1,480 - 1,250 = 230. Trip 1 is stored with 40,500 and 40,830, so
    // after the first edit the distance is meaningless for a moment, and the second edit has to
    // compute it again from both readings.
    const Case cases[] = {{&Viagem::DBEdit3, "1250", &Viagem::DBEdit4, "1480"},
                          {&Viagem::DBEdit4, "1480", &Viagem::DBEdit3, "1250"}};
    for (const auto& c : cases) {
        NaViagem("V1", [&](Viagem& d) {
            Digita(d.*c.primeiro, c.valorPrimeiro, d.DBEdit8);
            Digita(d.*c.segundo, c.valorSegundo, d.DBEdit8);
            EXPECT_EQ(d.DBText5->Caption(), "230") << (d.*c.segundo)->objectName().toStdString();
        });
    }
}

TEST_F(TripDetail, VehicleCodeFillsClearsOrIsRefusedWithTheRowAsItWas) {
    NaViagem("V1", [&](Viagem& d) {
        db::Query& v = *form->Q_Romaneio;
        // A good code comes first to give the row a plate and a description that the refusals
        // below must leave alone.
        Digita(d.DBEdit1, "31", d.DBEdit2);
        EXPECT_EQ(d.txtPlaca->Caption(), "QBA1C23");
        EXPECT_EQ(d.DBText6->Caption(), "Carreta Volvo FH 460 Frigorífi");  // the first 30 characters

        // Inactive: warned, and the row keeps the plate and description it had.
        dialogs.ExpectMessage("Atenção! Veículo encontra-se Inativo no sistema. Verifique!", ui::mtWarning, ui::mrOk);
        // The new code was typed, but plate and description still belong to vehicle 31. The
        // romaneio detail clears them for the same code and shows its message as information, not
        // as a warning.
        Digita(d.DBEdit1, "34", d.DBEdit2);
        EXPECT_EQ(v.FieldByName("PLACA_VEICULO").AsString(), "QBA1C23");
        EXPECT_EQ(d.DBText6->Caption(), "Carreta Volvo FH 460 Frigorífi");

        dialogs.ExpectMessage("Atenção! Veículo não localizado. Verifique!", ui::mtWarning, ui::mrOk);
        // An unknown code sends the focus back to the edit, so the next step starts from there and
        // replaces the text.
        Digita(d.DBEdit1, "99", d.DBEdit2);
        EXPECT_EQ(d.ActiveControl(), d.DBEdit1);  // back on the code

        // Clearing the code is allowed without a message and takes the plate and description with
        // it, unlike the two refusals.
        Digita(d.DBEdit1, "", d.DBEdit2);
        EXPECT_TRUE(v.FieldByName("PLACA_VEICULO").IsNull());
        EXPECT_TRUE(v.FieldByName("VEICULO_DESCRICAO").IsNull());
        EXPECT_EQ(d.txtPlaca->Caption(), "");
    });
}

TEST_F(TripDetail, CarrierDriverAndCategoryCodesFillTheirNames) {
    struct Case {
        ui::DBEdit* Viagem::*edit;
        const char* codigo;
        ui::DBText* Viagem::*nome;
        const char* esperado;
    };
    // Each good code is followed by an unknown one in the same edit, so the blank name shows a
    // real clearing. No message is scripted: an unknown code is not reported when the edit is
    // left.
    const Case cases[] = {
        {&Viagem::DBEdit5, "101", &Viagem::DBText1, "Transportes Rápido Pantanal Ltda"},
        {&Viagem::DBEdit5, "999", &Viagem::DBText1, ""},
        {&Viagem::DBEdit2, "12", &Viagem::DBText7, "Marcos Oliveira"},
        {&Viagem::DBEdit2, "99", &Viagem::DBText7, ""},
        {&Viagem::DBEdit7, "3", &Viagem::DBText2, "Coleta de Embalagens"},
        {&Viagem::DBEdit7, "9", &Viagem::DBText2, ""},
    };
    NaViagem("V1", [&](Viagem& d) {
        for (const auto& c : cases) {
            Digita(d.*c.edit, c.codigo, d.DBEdit8);
            EXPECT_EQ((d.*c.nome)->Caption(), c.esperado) << c.codigo;
        }
    });
}

TEST_F(TripDetail, CategoryLookupLeavesOutTheSalesCategoryOfTheTripsCompany) {
    NaViagem("V1", [&](Viagem& d) {
        std::set<long long> oferecidas;
        // The lookup's rows are gathered while it is open, because its query belongs to the
        // dialog. The set lives outside the callback and is compared after the click has returned.
        WhenShown<frame::TF_PesquisaGlobal5>([&](frame::TF_PesquisaGlobal5& p) {
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                oferecidas.insert(p.Query->FieldByName("Código").AsInteger());
            ASSERT_TRUE(p.Query->Locate("Código", rtl::Variant(3)));
            p.B_OKClick();
        });
        d.b_Categoria->Click();
        // Company 1 sells under category 1.
        EXPECT_EQ(oferecidas, (std::set<long long>{2, 3}));
        EXPECT_EQ(d.DBText2->Caption(), "Coleta de Embalagens");

        // F3 on the code looks up too; cancelled, nothing changes.
        WhenShown<frame::TF_PesquisaGlobal5>([](frame::TF_PesquisaGlobal5& p) { p.B_CancelaClick(); });
        // Category 3 was chosen just before, so a cancelled lookup must leave that code in the row
        // and not the one the trip was stored with.
        d.DBEdit7->setFocus();
        QTest::keyClick(d.DBEdit7, Qt::Key_F3);
        EXPECT_EQ(form->Q_Romaneio->FieldByName("COD_CATEGORIA").AsInteger(), 3);

        WhenShown<frame::TF_PesquisaGlobal5>([](frame::TF_PesquisaGlobal5& p) {
            ASSERT_TRUE(p.Query->Locate("Código", rtl::Variant(101)));
            p.B_OKClick();
        });
        // The carrier's lookup is tried last on the same row, to show that its button fills the
        // carrier's name from the chosen code.
        d.b_Transportadora->Click();
        EXPECT_EQ(d.DBText1->Caption(), "Transportes Rápido Pantanal Ltda");
    });
}

// ---------------------------------------------------------------- new trips

TEST_F(TripDetail, ANewTripIsCheckedThenStoredWithItsWeight) {
    NovaViagem([&](Viagem& d) {
        // The trip is given a date and a carrier, so that the first save gets past those checks
        // and stops at the category, which is the company's own sales category.
        d.AdrockDBDateTimeEdit1->SetDate(kHoje - 2);
        Digita(d.DBEdit5, "103", d.DBEdit1);
        Digita(d.DBEdit1, "35", d.DBEdit2);
        Digita(d.DBEdit7, "1", d.DBEdit3);
        // The decimal comma is typed as a user would type it and must arrive on the server as
        // 2750.5, not as 27505.
        Digita(d.DBEdit9, "2750,5", d.DBMemo1);
        // The sales category is refused by the row check, with the focus on the category.
        dialogs.ExpectMessage("Categoria de Viagem Inválida ou Está configurada no Cadastro de Parâmetros de Vendas !",
                              ui::mtError, ui::mrOk);
        d.b_OK->Click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.ActiveControl(), d.DBEdit7);
        // The demo has three trips, so a new one would be number 4. A refused save must not leave
        // it behind.
        EXPECT_EQ(server.Count("FROM VORLA_VEN.VIAGEM_TRANSPORTADORA WHERE ID_VIAGEM_TRANSPORTADORA = 4"), 0);

        // Typed and not left: the save takes it all the same.
        d.DBEdit7->setFocus();
        // Ctrl+A and plain typing replace the text while the focus stays in the edit. `Digita`
        // would move on afterwards and so would not show that the save itself takes over
        // unfinished text.
        QTest::keyClick(d.DBEdit7, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d.DBEdit7, "3");
        d.b_OK->Click();
        EXPECT_FALSE(d.isVisible());
    });
    // The plate was never typed: it came from vehicle 35 and is stored along with the code. The
    // closing date stays null because saving does not close the trip.
    EXPECT_EQ(Viagens(4,
                      "CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA, CODIGO_VEICULO, PLACA_VEICULO, "
                      "ID_CATEGORIA_VIAGEM, PESO_ROMANEIO, DATA_FECHAMENTO_FRETE"),
              "1|103|35|QBF5G67|3|2750,5|null");
    // The list shows the stored state, the new trip among the rows.
    EXPECT_TRUE(GoTo("V4"));
    // After the save the list must be at rest; a row left in edit or insert would be caught up in
    // whatever is opened next.
    EXPECT_EQ(form->Q_Romaneio->State(), db::DataSetState::Browse);
}

TEST_F(TripDetail, CancellingANewTripLeavesNoRowAndCancelOnTheQuestionKeepsItOpen) {
    NovaViagem([&](Viagem& d) {
        // A date and a carrier make the new row a real change, so leaving has something to ask
        // about.
        d.AdrockDBDateTimeEdit1->SetDate(kHoje);
        Digita(d.DBEdit5, "101", d.DBEdit1);
        dialogs.ExpectMessage(kPergunta, ui::mtConfirmation, ui::mrCancel, ui::mbYesNoCancel);
        d.B_Sair->Click();
        // Still there, with what was typed, on the same new row.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.DBText1->Caption(), "Transportes Rápido Pantanal Ltda");
        // Still in insert state after Cancel: the question must not post or drop the row before it
        // has been answered with Yes or No.
        EXPECT_EQ(form->Q_Romaneio->State(), db::DataSetState::Insert);

        dialogs.ExpectMessage(kPergunta, ui::mtConfirmation, ui::mrNo, ui::mbYesNoCancel);
        d.B_Sair->Click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(server.Count("FROM VORLA_VEN.VIAGEM_TRANSPORTADORA"), 3);
    // The row is gone from the list too, not just absent from the server, and nothing stays
    // pending that a later save could insert.
    EXPECT_FALSE(GoTo("V4"));
    EXPECT_FALSE(form->Q_Romaneio->UpdatesPending());
}

// Without an expense header (a romaneio never calculated, a trip without
// entries, a new trip) there is nothing to sum: every total shows 0,00.
TEST_F(TripDetail, WithoutAHeaderEveryTotalShowsZero) {
    // All fifteen totals are passed at each use. The control's name is added to the message, since
    // the failures would otherwise look alike.
    auto zeros = [](const std::string& what, std::initializer_list<ui::DBText*> totais) {
        for (ui::DBText* t : totais) EXPECT_EQ(t->Caption(), "0,00") << what << " " << t->Name();
    };
    // The romaneio detail has its own set of the same totals, so it is held to the same rule as
    // the trips.
    NoDetalhe("R511", [&](freight::TF_FechamentoFreteVendasDetalhe& d) {
        zeros("R511", {d.DBT_PendenteCredito, d.DBT_PendenteDebito, d.DBT_PendenteDemons, d.DBT_AprovadoCredito,
                       d.DBT_AprovadoDebito, d.DBT_AprovadoDemons, d.DBT_ReprovadoCredito, d.DBT_ReprovadoDebito,
                       d.DBT_ReprovadoDemons, d.DBT_TotalCredito, d.DBT_TotalDebito, d.DBT_TotalDemons,
                       d.DBT_ValorBruto, d.DBT_ValorDespesa, d.DBT_ValorLiquido});
    });
    auto viagem = [&](const std::string& what) {
        // The inner lambda outlives this call, so it keeps its own copy of `what`; the outer
        // parameter is gone by the time the detail shows. `zeros` belongs to the test and can be
        // taken by reference.
        return [&, what](Viagem& d) {
            zeros(what, {d.DBT_PendenteCredito, d.DBT_PendenteDebito, d.DBT_PendenteDemons, d.DBT_AprovadoCredito,
                         d.DBT_AprovadoDebito, d.DBT_AprovadoDemons, d.DBT_ReprovadoCredito, d.DBT_ReprovadoDebito,
                         d.DBT_ReprovadoDemons, d.DBT_TotalCredito, d.DBT_TotalDebito, d.DBT_TotalDemons,
                         d.DBT_ValorBruto, d.DBT_ValorDespesa, d.DBT_ValorLiquido});
        };
    };
    NaViagem("V3", viagem("V3"));
    NovaViagem(viagem("new trip"));
}

// A trip is found by its date and carrier: without either it is not stored,
// whichever button stores it, and the message names the field to fill.
struct ChaveCase {
    const char* what;
    bool data;
    const char* transportadora;  // typed; "" for none
    bool adiciona;               // "+" instead of "&Grava"
    const char* mensagem;
    bool focoNaTransportadora;  // else on the date
};
// Gives GoogleTest a readable text for the case in place of the struct's raw bytes.
void PrintTo(const ChaveCase& c, std::ostream* os) { *os << c.what; }

class ChavesDaViagem : public TripDetail, public ::testing::WithParamInterface<ChaveCase> {};

TEST_P(ChavesDaViagem, ATripIsStoredOnlyWithItsDateAndACarrier) {
    const ChaveCase& c = GetParam();
    NovaViagem([&](Viagem& d) {
        if (c.data) d.AdrockDBDateTimeEdit1->SetDate(kHoje);
        if (*c.transportadora) Digita(d.DBEdit5, c.transportadora, d.DBEdit8);
        // A voucher is typed in all cases, so the row has been edited and is still refused for its
        // missing key. It also leaves the focus away from the fields the message has to lead back
        // to.
        Digita(d.DBEdit8, "V-SEM-CHAVE", d.DBEdit9);
        dialogs.ExpectMessage(c.mensagem, ui::mtError, ui::mrOk);
        (c.adiciona ? d.b_adiciona : d.b_OK)->Click();
        EXPECT_TRUE(d.isVisible());
        // The refusal must come before the row is posted: it stays a new row and can be completed
        // and saved from the same window.
        EXPECT_EQ(form->Q_Romaneio->State(), db::DataSetState::Insert);
        // The two edits are of different classes, so both are cast to `QWidget*` to give the
        // conditional a single type.
        EXPECT_EQ(d.ActiveControl(), c.focoNaTransportadora ? static_cast<QWidget*>(d.DBEdit5)
                                                            : static_cast<QWidget*>(d.AdrockDBDateTimeEdit1));
    });
    EXPECT_EQ(server.Count("FROM VORLA_VEN.VIAGEM_TRANSPORTADORA"), 3);
    // The "+" button creates an expense header as well as the trip. A refused trip must not leave
    // one that belongs to no trip.
    EXPECT_EQ(server.Count("FROM VORLA_FRO.LANCAMENTO_DESPESA WHERE ID_VIAGEM_TRANSPORTADORA > 3"), 0);
    EXPECT_TRUE(dialogs.Done());
}

const char* const kSemData = "É necessário informar a Data da viagem!";
const char* const kSemTransportadora = "É necessário informar a Transportadora da viagem!";
// The date is checked before the carrier: the empty trip lacks both and gets the date's message.
// Code 999 is not missing but unknown, so it gets a message of its own, and not until the trip is
// stored.
const ChaveCase kChaves[] = {
    // clang-format off
    {"Empty trip saved", false, "", false, kSemData, false},
    {"Empty trip given an entry", false, "", true, kSemData, false},
    {"Carrier without date", false, "101", false, kSemData, false},
    {"Date without carrier", true, "", false, kSemTransportadora, true},
    {"Date without carrier given an entry", true, "", true, kSemTransportadora, true},
    {"Carrier there is not", true, "999", false, "Transportadora Inválida! ", true},
    // clang-format on
};

INSTANTIATE_TEST_SUITE_P(Casos, ChavesDaViagem, ::testing::ValuesIn(kChaves), testsupport::PrintedName());

// ---------------------------------------------------------------- entries

TEST_F(TripDetail, TheFirstEntryOfATripWithoutHeaderGivesItOneAfterTheTripIsSaved) {
    // `preenche` fills the trip before the "+" button is pressed, and `cabecalho` is the header
    // row expected afterwards, column by column.
    struct Case {
        const char* what;
        const char* row;  // "" for a new trip
        std::function<void(Viagem&)> preenche;
        int viagem;
        const char* cabecalho;  // vehicle|owner|departure|return|driver|km|km|category
    };
    // The order decides the numbers: the first new trip becomes 4 and the second 5. The header's
    // date is the departure where there is one, 15/12, and the trip's own date, 14/12, where there
    // is none.
    const Case cases[] = {
        {"new trip with a vehicle and a departure", "",
         [&](Viagem& d) {
             d.AdrockDBDateTimeEdit1->SetDate(kHoje - 3);
             Digita(d.DBEdit5, "101", d.DBEdit1);
             Digita(d.DBEdit1, "35", d.DBEdit2);
             Digita(d.DBEdit2, "12", d.DBEdit7);
             Digita(d.DBEdit7, "2", d.DBEdit3);
             Digita(d.DBEdit3, "1250", d.DBEdit4);
             Digita(d.DBEdit4, "1480", d.DBEdit8);
             d.DBDateEdit1->SetDate(kHoje - 2);
             d.DBDateEdit3->SetDate(kHoje - 1);
         },
         4, "35|101|15/12/2026|16/12/2026|12|1250|1480|2"},
        // Without a vehicle, driver or departure: no owner, the trip's own date.
        {"new trip with a carrier only", "",
         [&](Viagem& d) {
             d.AdrockDBDateTimeEdit1->SetDate(kHoje - 3);
             Digita(d.DBEdit5, "102", d.DBEdit8);
         },
         5, "null|null|14/12/2026|null|null|null|null|null"},
        {"trip 3", "V3", [](Viagem&) {}, 3, "33|103|08/12/2026|null|null|20290|20410|3"},
        // A header there is stays as it is.
        {"trip 1", "V1", [](Viagem&) {}, 1, "32|102|17/12/2026|null|11|40500|40830|2"},
    };
    for (const auto& c : cases) {
        auto inside = [&](Viagem& d) {
            c.preenche(d);
            // The checks run while the entry dialog is open, when the entry itself is not stored
            // yet. That is the moment at which trip and header must already be on the server.
            NoDialogo([&](Item& i) {
                // The trip and its header are there before the entry.
                EXPECT_EQ(server.Count("FROM VORLA_VEN.VIAGEM_TRANSPORTADORA WHERE ID_VIAGEM_TRANSPORTADORA = " +
                                       std::to_string(c.viagem)),
                          1)
                    << c.what;
                // The new entry must carry the number of the header just created, or it would be
                // stored under no trip.
                EXPECT_EQ(d.Q_Item_Lancamento_Despesa->FieldByName("SEQUENCIAL_CONTROLE").AsString(),
                          Campo("SELECT " + Cabecalho(c.viagem) + " FROM DUAL"))
                    << c.what;
                EXPECT_FALSE(i.DBEdit2->ReadOnly());
            });
            d.b_adiciona->Click();
            // Confirms that the dialog did open; without it a "+" that did nothing could pass for
            // the trips that already had a header.
            EXPECT_TRUE(dialogoAberto_) << c.what;
        };
        if (*c.row) NaViagem(c.row, inside);
        else NovaViagem(inside);
        // Cancelling the entry keeps the trip and its one header.
        EXPECT_EQ(Linhas("SELECT CODIGO_EQUIPAMENTO, CODIGO_PROPRIETARIO, DATA_VIAGEM, DATA_FINAL_VIAGEM, "
                         "CODIGO_FUNCIONARIO, KM_INICIAL, KM_FINAL, ID_CATEGORIA_VIAGEM "
                         "FROM VORLA_FRO.LANCAMENTO_DESPESA WHERE ID_VIAGEM_TRANSPORTADORA = " +
                         std::to_string(c.viagem)),
                  c.cabecalho)
            << c.what;
    }
}

// Follows one entry from the "+" button to the server, including a refused save in between.
TEST_F(TripDetail, AnEntryIsCheckedByTheTripAndStoredUnderItsHeader) {
    NaViagem("V3", [&](Viagem& d) {
        // Typed and not left: the trip is saved with it before the entry.
        d.DBEdit8->setFocus();
        // The voucher is typed without leaving the edit. It is compared after the detail has
        // closed, and must be stored although no save button of the trip is pressed.
        QTest::keyClicks(d.DBEdit8, "V-4410");
        NoDialogo([&](Item& i) {
            // The entry starts with the trip's carrier as its supplier, so the name is there
            // before anything is typed.
            EXPECT_EQ(i.DBText1->Caption(), freighttest::kTransportadora103);  // the carrier
            Digita(i.DBEdit2, "25", i.DBEdit9);
            Digita(i.DBEdit6, "48,5", i.DBEdit8);
            // The unknown supplier clears the name when the edit is left and is reported only when
            // the entry is saved. The dialog then stays open on that edit, and a good code lets
            // the same entry through.
            Digita(i.DBEdit8, "999", i.DBMemo1);
            EXPECT_EQ(i.DBText1->Caption(), "");  // no supplier: no name, no message
            dialogs.ExpectMessage("Fornecedor Inválido! ", ui::mtError, ui::mrOk);
            i.B_Grava->Click();
            EXPECT_TRUE(i.isVisible());
            EXPECT_EQ(i.ActiveControl(), i.DBEdit8);
            Digita(i.DBEdit8, "201", i.DBMemo1);
            i.B_Grava->Click();
            EXPECT_FALSE(i.isVisible());
        });
        d.b_adiciona->Click();
        EXPECT_EQ(d.Q_Item_Lancamento_Despesa->RecordCount(), 1);
        EXPECT_EQ(d.DBT_ValorBruto->Caption(), "48,50");
    });
    EXPECT_EQ(Viagens(3, "NUMERO_VALE"), "V-4410");
    // An entry typed by hand is stored with origin M, as against A for the automatic ones. The
    // amount typed goes to the total value, while the unit value stays 0.
    EXPECT_EQ(Linhas("SELECT CODIGO_FORNECEDOR, VALOR_DESPESA, VALOR_UNITARIO, ORIGEM FROM "
                     "VORLA_FRO.ITEM_LANCAMENTO_DESPESA WHERE SEQUENCIAL_CONTROLE = " +
                     Cabecalho(3)),
              "201|48,5|0|M");
}

TEST_F(TripDetail, AnOpenTripsAutomaticEntryIsChangedAClosedTripsEntryOnlySeen) {
    // The added entry is of type 25 and pending, which takes the pending credits of trip 1 from
    // 1,450.00 to 1,520.00 before the test changes it.
    EntradaAutomatica(25, 70);
    NaViagem("V1", [&](Viagem& d) {
        ASSERT_TRUE(d.Q_Item_Lancamento_Despesa->Locate("SEQUENCIAL_ITEM_LANCAMENTO", rtl::Variant(900)));
        NoDialogo([&](Item& i) {
            EXPECT_FALSE(i.DBEdit6->ReadOnly());
            EXPECT_TRUE(i.B_Grava->Enabled());
            // Raising 70 to 75 must show at once in the detail: 1,450.00 + 75.00 = 1,525.00. An
            // automatic origin alone does not lock the entry.
            Digita(i.DBEdit6, "75", i.DBMemo1);
            i.B_Grava->Click();
        });
        d.b_modifica->Click();
        EXPECT_EQ(d.DBT_PendenteCredito->Caption(), "1.525,00");
    });
    EXPECT_EQ(
        Campo("SELECT VALOR_DESPESA FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA WHERE SEQUENCIAL_ITEM_LANCAMENTO = 900"),
        "75");

    NaViagem("V2", [&](Viagem& d) {
        EXPECT_FALSE(d.b_modifica->Enabled());
        // On a closed trip the modify button is disabled, but the double click on the grid still
        // opens the entry, with its amount read-only and no way to save it.
        NoDialogo([&](Item& i) {
            EXPECT_TRUE(i.DBEdit6->ReadOnly());
            EXPECT_FALSE(i.B_Grava->Enabled());
            EXPECT_TRUE(i.B_Sair->Enabled());
            EXPECT_EQ(i.DBText2->Caption(), "Frete Tabela");
            i.B_Sair->Click();
        });
        d.DBGrid2DblClick();
        EXPECT_TRUE(dialogoAberto_);
    });
}

TEST_F(TripDetail, DeletingAnAutomaticEntryLeavesTheTripsFreightAlone) {
    // The entry and the trip's own freight value are given the same amount, 600, so that a
    // deletion which also cleared or reduced the freight would be noticed.
    EntradaAutomatica(5, 600);
    server.Exec("UPDATE VORLA_VEN.VIAGEM_TRANSPORTADORA SET VALOR_FRETE = 600 WHERE ID_VIAGEM_TRANSPORTADORA = 1");
    NaViagem("V1", [&](Viagem& d) {
        ASSERT_TRUE(d.Q_Item_Lancamento_Despesa->Locate("SEQUENCIAL_ITEM_LANCAMENTO", rtl::Variant(900)));
        // No is answered first and must leave all three entries, the trip's two and the added one,
        // ready for the second attempt.
        dialogs.ExpectMessage("Deseja excluir registro?", ui::mtConfirmation, ui::mrNo);
        d.b_exclui->Click();
        EXPECT_EQ(d.Q_Item_Lancamento_Despesa->RecordCount(), 3);

        dialogs.ExpectMessage("Deseja excluir registro?", ui::mtConfirmation, ui::mrYes);
        d.b_exclui->Click();
        EXPECT_EQ(d.Q_Item_Lancamento_Despesa->RecordCount(), 2);
        // With the 600.00 gone, the credits are back to the trip's own 1,450.00 + 92.60.
        EXPECT_EQ(d.DBT_TotalCredito->Caption(), "1.542,60");
    });
    EXPECT_EQ(server.Count("FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA WHERE SEQUENCIAL_ITEM_LANCAMENTO = 900"), 0);
    EXPECT_EQ(Viagens(1, "VALOR_FRETE"), "600");
}

TEST_F(TripDetail, AnInactiveSuppliersNameShowsWithoutAMessage) {
    // The supplier is made the inactive 202 by SQL, as an older entry might have it, since the
    // point is what happens when such an entry is opened again.
    server.Exec(
        "UPDATE VORLA_FRO.ITEM_LANCAMENTO_DESPESA SET CODIGO_FORNECEDOR = 202 WHERE SEQUENCIAL_TIPO_DESPESA = 25 "
        "AND SEQUENCIAL_CONTROLE = " +
        Cabecalho(1));
    NaViagem("V1", [&](Viagem& d) {
        ASSERT_TRUE(NaEntrada(d, 25));
        NoDialogo([&](Item& i) {
            EXPECT_EQ(i.DBText1->Caption(), "Borracharia Estrela ME");
            // The focus is on the dialog's first edit, not sent to the supplier as it is when a
            // supplier is refused.
            EXPECT_EQ(i.ActiveControl(), i.DBEdit2);
        });
        d.b_modifica->Click();
        EXPECT_TRUE(dialogoAberto_);
    });
}

// ---------------------------------------------------------------- closing

TEST_F(TripDetail, ClosingNeedsThePermissionAndAnEntry) {
    const char* const kSemPermissao = "Usuário não possui permissão para fechar ou desfazer o frete !";
    struct Case {
        const char* what;
        const char* row;
        const char* permissao;  // the user's row: SQL to run first
        const char* mensagem;
        ui::MsgDlgType tipo;
    };
    // The cases build on one another's SQL. The third renames the user's row, so the fourth has to
    // find it by employee code to give back both the name and the permission; otherwise it would
    // stop at the permission and never reach the check for entries.
    const Case cases[] = {
        {"permission 0", "V1",
         "UPDATE VORLA_RH.FUNCIONARIO SET PERMITE_FECHAMENTO_FRETE_VENDA = 0 WHERE USERNAME = 'DEMO'", kSemPermissao,
         ui::mtInformation},
        {"permission null", "V1",
         "UPDATE VORLA_RH.FUNCIONARIO SET PERMITE_FECHAMENTO_FRETE_VENDA = NULL WHERE USERNAME = 'DEMO'", kSemPermissao,
         ui::mtInformation},
        {"no employee", "V2", "UPDATE VORLA_RH.FUNCIONARIO SET USERNAME = 'OUTRO' WHERE USERNAME = 'DEMO'",
         kSemPermissao, ui::mtInformation},
        {"no entries", "V3",
         "UPDATE VORLA_RH.FUNCIONARIO SET PERMITE_FECHAMENTO_FRETE_VENDA = 1, USERNAME = 'DEMO' "
         "WHERE CODIGO_FUNCIONARIO = 1",
         "Não existe nenhum lançamento de despesa para o fechamento do frete! ", ui::mtError},
    };
    for (const auto& c : cases) {
        server.Exec(c.permissao);
        NaViagem(c.row, [&](Viagem& d) {
            const std::string caption = d.b_FecharFrete->Caption();
            dialogs.ExpectMessage(c.mensagem, c.tipo, ui::mrOk);
            // Trip 3 has no entries and its button is disabled, yet `Click()` still runs the
            // handler. The handler must therefore make the check itself and not count on the
            // button's state.
            d.b_FecharFrete->Click();
            EXPECT_EQ(d.b_FecharFrete->Caption(), caption) << c.what;
        });
    }
    // Trip 2 is the one closed trip, before and after. No routine was called either, so the
    // refusals happen before the server is asked to do anything.
    EXPECT_EQ(server.Count("FROM VORLA_VEN.VIAGEM_TRANSPORTADORA WHERE DATA_FECHAMENTO_FRETE IS NOT NULL"), 1);
    EXPECT_EQ(server.State().CallCount("VORLA_VEN.PKG_ROMANEIO.FECHAR_FRETE"), 0);
    EXPECT_EQ(server.State().CallCount("VORLA_VEN.PKG_ROMANEIO.DESFAZ_FECHAMENTO_FRETE"), 0);
}

TEST_F(TripDetail, ClosingMakesTheTripReadOnlyAndTheListShowsItClosed) {
    NaViagem("V1", [&](Viagem& d) {
        // No message is scripted: closing asks for no confirmation, and success shows in the
        // controls alone.
        d.b_FecharFrete->Click();
        EXPECT_EQ(d.b_FecharFrete->Caption(), "&Desfaz Fechamento");
        EXPECT_TRUE(d.p_fechou);
        EXPECT_TRUE(d.p_fechado);
        EXPECT_TRUE(d.DBEdit1->ReadOnly());
        EXPECT_FALSE(d.AdrockDBDateTimeEdit3->isEnabled());
        EXPECT_FALSE(d.AdrockDBDateTimeEdit4->isEnabled());
        EXPECT_FALSE(d.b_adiciona->Enabled());
        EXPECT_TRUE(d.b_FecharFrete->Enabled());
        EXPECT_TRUE(d.B_Sair->Enabled());
        // The entries stay as they were shown.
        EXPECT_EQ(d.Q_Item_Lancamento_Despesa->RecordCount(), 2);
        d.B_Sair->Click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(Viagens(1, "DATA_FECHAMENTO_FRETE"), "17/12/2026");
    // Closing adds one history row of type F that names the trip and leaves the romaneio null, so
    // trips and romaneios can be told apart in the shared table.
    EXPECT_EQ(Linhas("SELECT TIPO FROM VORLA_VEN.HISTORICO_FECHAMENTO_FRETE WHERE ID_VIAGEM_TRANSPORTADORA = 1 "
                     "AND SEQUENCIAL_ROMANEIO IS NULL"),
              "F");
    // The list was read again: trip 1 is closed there too.
    ASSERT_TRUE(GoTo("V1"));
    // The list's own copy is checked, not the server's: its delete button depends on the closing
    // date in the current row.
    EXPECT_FALSE(form->Q_Romaneio->FieldByName("DATA_FECHAMENTO_FRETE").IsNull());
    EXPECT_FALSE(form->b_Exclui->Enabled());
}

TEST_F(TripDetail, ReopeningWithoutConfirmingChangesNothing) {
    NaViagem("V2", [&](Viagem& d) {
        bool perguntou = false;
        // `perguntou` is checked after the click, because the expectations inside would be skipped
        // without a trace if the window never came up.
        WhenShown<Reabertura>([&](Reabertura& j) {
            perguntou = true;
            ASSERT_TRUE(testsupport::WaitUntilActive(&j));
            EXPECT_EQ(j.lbl_Data->Caption(), "17/12/2026");
            EXPECT_EQ(j.lbl_Usuario->Caption(), "DEMO");
            EXPECT_EQ(j.memo_justificativa->Text(), "");
            // Text is typed before the window is closed, so it is the missing confirmation, and
            // not an empty justification, that keeps the trip closed.
            QTest::keyClicks(j.memo_justificativa, "Sem confirmar");
            j.Close();  // the close box
        });
        d.b_FecharFrete->Click();
        EXPECT_TRUE(perguntou);
        EXPECT_EQ(d.b_FecharFrete->Caption(), "&Desfaz Fechamento");
        EXPECT_TRUE(d.p_fechou);
        EXPECT_TRUE(d.DBEdit1->ReadOnly());
    });
    EXPECT_EQ(Viagens(2, "DATA_FECHAMENTO_FRETE"), "17/12/2026");
    EXPECT_EQ(server.State().CallCount("VORLA_VEN.PKG_ROMANEIO.DESFAZ_FECHAMENTO_FRETE"), 0);
}

TEST_F(TripDetail, ReopeningWithAJustificationOpensTheTripAndTheListShowsItPending) {
    NaViagem("V2", [&](Viagem& d) {
        WhenShown<Reabertura>([&](Reabertura& j) {
            ASSERT_TRUE(testsupport::WaitUntilActive(&j));
            QTest::keyClicks(j.memo_justificativa, "Coleta lancada em duplicidade");
            // B_Novo is the confirming button of this window; the text is then left in the
            // detail's `Justificativa` and passed on to the server.
            j.B_Novo->Click();
        });
        d.b_FecharFrete->Click();
        EXPECT_EQ(d.Justificativa, "Coleta lancada em duplicidade");
        EXPECT_EQ(d.b_FecharFrete->Caption(), "&Fechar Frete");
        EXPECT_FALSE(d.p_fechou);
        EXPECT_FALSE(d.p_fechado);
        EXPECT_FALSE(d.DBEdit1->ReadOnly());
        EXPECT_TRUE(d.AdrockDBDateTimeEdit3->isEnabled());
        EXPECT_TRUE(d.AdrockDBDateTimeEdit4->isEnabled());
        EXPECT_TRUE(d.b_adiciona->Enabled());
        // A reopened trip behaves like any stored open trip: it is editable, but b_OK stays
        // disabled.
        EXPECT_FALSE(d.b_OK->Enabled());
        EXPECT_EQ(form->Q_Romaneio->State(), db::DataSetState::Edit);
        // Open again: its code edits fill their names. (The window system
        // gives the focus back to the window under the closed dialog.)
        d.activateWindow();
        ASSERT_TRUE(testsupport::WaitUntilActive(&d));
        Digita(d.DBEdit2, "12", d.DBEdit8);
        EXPECT_EQ(d.DBText7->Caption(), "Marcos Oliveira");
        // The driver typed above is dropped, so the detail can close without the question about
        // changed data, for which no answer is scripted.
        form->Q_Romaneio->Cancel();
    });
    EXPECT_EQ(Viagens(2, "DATA_FECHAMENTO_FRETE"), "null");
    // Reopening adds a row of type C with its justification and keeps the earlier F. Ordering by
    // the history id gives them in the order they happened.
    EXPECT_EQ(Linhas("SELECT TIPO, JUSTIFICATIVA_CANCELAMENTO FROM VORLA_VEN.HISTORICO_FECHAMENTO_FRETE "
                     "WHERE ID_VIAGEM_TRANSPORTADORA = 2 ORDER BY ID_HISTORICO_FECHAMENTO_FRETE"),
              "F|null C|Coleta lancada em duplicidade");
    // The second flag is off this time, so closed trips are left out. Finding trip 2 therefore
    // shows that the list counts it as pending.
    Search(true, false, kHoje - 10, kHoje, "0");
    EXPECT_TRUE(GoTo("V2"));
}

TEST_F(TripDetail, EitherBlockTheServerRefusesLeavesTheTripAsItWas) {
    struct Case {
        // `rotina` is the name the server is told to fail, `chamada` the call as it stands in the
        // block sent, and `fechada` the state the trip starts in and must keep.
        const char* row;
        const char* rotina;
        const char* chamada;
        const char* caption;
        bool fechada;
    };
    const Case cases[] = {
        {"V1", "VORLA_VEN.PKG_ROMANEIO.FECHAR_FRETE",
         "VORLA_VEN.PKG_ROMANEIO.Fechar_Frete(NULL, :id_viagem_transportadora, :data_saida);", "&Fechar Frete", false},
        {"V2", "VORLA_VEN.PKG_ROMANEIO.DESFAZ_FECHAMENTO_FRETE",
         "VORLA_VEN.PKG_ROMANEIO.Desfaz_Fechamento_Frete(NULL, :id_viagem_transportadora, :JUSTIFICATIVA);",
         "&Desfaz Fechamento", true},
    };
    for (const auto& c : cases) {
        // The failure is set before the detail opens, so the checks on this side all pass and the
        // refusal comes from the server itself.
        server.FailRoutine(c.rotina, "ORA-20001: Viagem bloqueada");
        NaViagem(c.row, [&](Viagem& d) {
            if (c.fechada)
                WhenShown<Reabertura>([&](Reabertura& j) {
                    ASSERT_TRUE(testsupport::WaitUntilActive(&j));
                    QTest::keyClicks(j.memo_justificativa, "Reabrir");
                    j.B_Novo->Click();
                });
            // The message is the server's error followed by the whole block that was sent, with
            // its line ends. A change in how the block is put together has to be repeated here.
            dialogs.ExpectMessage(
                std::string("ORA-20001: Viagem bloqueada\nBegin \r\n") + c.chamada + "\r\nCommit; \r\nEnd; \r\n",
                ui::mtError, ui::mrOk);
            d.b_FecharFrete->Click();
            // The caption, both flags and the controls are set after the server has agreed. Had
            // they been set before, a refusal would leave the detail showing a state the trip
            // isn't in.
            EXPECT_EQ(d.b_FecharFrete->Caption(), c.caption) << c.row;
            EXPECT_EQ(d.p_fechou, c.fechada) << c.row;
            EXPECT_EQ(d.p_fechado, c.fechada) << c.row;
            EXPECT_EQ(d.DBEdit1->ReadOnly(), c.fechada) << c.row;
            EXPECT_EQ(d.b_adiciona->Enabled(), !c.fechada) << c.row;
        });
        // `c.row + 1` skips the letter, so "V1" gives trip number 1.
        EXPECT_EQ(Viagens(std::stoi(c.row + 1), "DATA_FECHAMENTO_FRETE"), c.fechada ? "17/12/2026" : "null") << c.row;
        EXPECT_FALSE(database.InTransaction());
    }
}

TEST_F(TripDetail, EditsTypedBeforeAClosingAreWrittenWithItAndNothingIsLeftForAfter) {
    // A closed trip takes no more changes of its row, as a server that guards
    // closed freight refuses them.
    server.Exec(R"(CREATE TRIGGER GUARDA_VIAGEM_FECHADA BEFORE UPDATE ON "VORLA_VEN.VIAGEM_TRANSPORTADORA"
                   WHEN OLD.DATA_FECHAMENTO_FRETE IS NOT NULL AND NEW.DATA_FECHAMENTO_FRETE IS NOT NULL
                   BEGIN SELECT RAISE(ABORT, 'ORA-20010: viagem com frete fechado'); END)");
    // The trigger fires when the closing date is set both before and after an update. Closing and
    // reopening change it from or to null and pass; a second write of the row after the closing
    // would be refused.
    NaViagem("V1", [&](Viagem& d) {
        Digita(d.DBEdit4, "40900", d.DBEdit8);
        // End puts the cursor behind the stored V-3315, so "-A" is added to it and gives V-3315-A.
        // The focus stays in the edit while the button is pressed.
        QTest::keyClick(d.DBEdit8, Qt::Key_End);
        QTest::keyClicks(d.DBEdit8, "-A");  // typed and not left
        d.b_FecharFrete->Click();
        EXPECT_EQ(d.b_FecharFrete->Caption(), "&Desfaz Fechamento");
        // The km, the voucher still being typed and the closing date are all on the server at
        // once. The edits can't be left for later, because the guarded row would no longer accept
        // them.
        EXPECT_EQ(Viagens(1, "KM_FINAL, NUMERO_VALE, DATA_FECHAMENTO_FRETE"), "40900|V-3315-A|17/12/2026");
        EXPECT_FALSE(form->Q_Romaneio->UpdatesPending());
        // Nothing for the close question to save.
        d.B_Sair->Click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(Viagens(1, "KM_FINAL, NUMERO_VALE, DATA_FECHAMENTO_FRETE"), "40900|V-3315-A|17/12/2026");

    // The trip is opened once more to be reopened. This must not bring the earlier edits back as
    // pending changes, which closing the detail would then ask about.
    NaViagem("V1", [&](Viagem& d) {
        WhenShown<Reabertura>([&](Reabertura& j) {
            ASSERT_TRUE(testsupport::WaitUntilActive(&j));
            QTest::keyClicks(j.memo_justificativa, "Conferir o vale");
            j.B_Novo->Click();
        });
        d.b_FecharFrete->Click();
        EXPECT_EQ(d.b_FecharFrete->Caption(), "&Fechar Frete");
        EXPECT_FALSE(form->Q_Romaneio->UpdatesPending());
        d.B_Sair->Click();
        EXPECT_FALSE(d.isVisible());
    });
    // Reopening removes the closing date and nothing else: the km and the voucher written with the
    // closing remain.
    EXPECT_EQ(Viagens(1, "KM_FINAL, NUMERO_VALE, DATA_FECHAMENTO_FRETE"), "40900|V-3315-A|null");
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(TripDetail, AClosingWhoseRowCannotBeWrittenClosesNothing) {
    // This trigger refuses one particular voucher, so the row's own update fails while the closing
    // routine itself would have worked.
    server.Exec(R"(CREATE TRIGGER RECUSA_VALE BEFORE UPDATE ON "VORLA_VEN.VIAGEM_TRANSPORTADORA"
                   WHEN NEW.NUMERO_VALE = 'RECUSADO' BEGIN SELECT RAISE(ABORT, 'ORA-20002: vale recusado'); END)");
    NaViagem("V1", [&](Viagem& d) {
        Digita(d.DBEdit8, "RECUSADO", d.DBEdit4);
        // The error is followed by the text of the update statement that failed. It is taken from
        // the form, so a change in that statement doesn't break the test.
        dialogs.ExpectMessage("ORA-20002: vale recusado\n" + form->Upd_Romaneio->ModifySQL.Text(), ui::mtError,
                              ui::mrOk);
        d.b_FecharFrete->Click();
        EXPECT_TRUE(dialogs.Done());
        EXPECT_FALSE(database.InTransaction());
        EXPECT_EQ(d.b_FecharFrete->Caption(), "&Fechar Frete");
        EXPECT_FALSE(d.p_fechado);
        EXPECT_FALSE(d.DBEdit8->ReadOnly());
        // The row stays in edit with the refused text still in it, so the user can correct the
        // voucher and try again.
        EXPECT_EQ(form->Q_Romaneio->State(), db::DataSetState::Edit);
        EXPECT_EQ(form->Q_Romaneio->FieldByName("NUMERO_VALE").AsString(), "RECUSADO");
    });
    EXPECT_EQ(Viagens(1, "NUMERO_VALE, DATA_FECHAMENTO_FRETE"), "V-3315|null");
    // The row is written before the closing routine is called. Because that write failed, the
    // routine was never reached, and the trip can't end up closed without its edits.
    EXPECT_EQ(server.State().CallCount("VORLA_VEN.PKG_ROMANEIO.FECHAR_FRETE"), 0);
}

// ---------------------------------------------------------------- the list's statements

TEST_F(TripDetail, EachRowIsWrittenToItsOwnTable) {
    struct Case {
        const char* row;
        const char* tabela;
        const char* chave;
    };
    // Trips and romaneios share one list and one query, so the update has to be chosen by the kind
    // of row. Going back to V1 after R513 shows that the choice is made anew and not kept from the
    // previous save.
    const Case cases[] = {
        {"V1", "VORLA_VEN.VIAGEM_TRANSPORTADORA", "ID_VIAGEM_TRANSPORTADORA = 1"},
        {"R513", "VORLA_VEN.ROMANEIO", "SEQUENCIAL_ROMANEIO = 513"},
        {"V1", "VORLA_VEN.VIAGEM_TRANSPORTADORA", "ID_VIAGEM_TRANSPORTADORA = 1"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The vouchers are V-901, V-902 and V-903. As V1 is saved twice, a repeated value would
        // let the third case pass on what the first one wrote.
        const std::string vale = "V-90" + std::to_string(++n);
        // Taking the edit, the next control and the form as parameters lets both kinds of detail
        // go through the same steps: type, close, and answer Yes.
        auto altera = [&](ui::DBEdit* edit, QWidget* proximo, ui::Form& d) {
            Digita(edit, vale.c_str(), proximo);
            dialogs.ExpectMessage(kPergunta, ui::mtConfirmation, ui::mrYes, ui::mbYesNoCancel);
            d.Close();
            EXPECT_FALSE(d.isVisible()) << c.row;
        };
        // The first letter of the row tells which window will open. The voucher is DBEdit8 in the
        // trip's detail and DBEdit5 in the romaneio's.
        if (c.row[0] == 'V') NaViagem(c.row, [&](Viagem& d) { altera(d.DBEdit8, d.DBEdit9, d); });
        else NoDetalhe(c.row, [&](freight::TF_FechamentoFreteVendasDetalhe& d) { altera(d.DBEdit5, d.DBEdit3, d); });
        EXPECT_EQ(Campo(std::string("SELECT NUMERO_VALE FROM ") + c.tabela + " WHERE " + c.chave), vale) << c.row;
    }
}

}  // namespace
