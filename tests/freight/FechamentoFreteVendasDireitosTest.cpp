// The user's rights on the freight details, read each time a detail shows:
// without the update right a romaneio or a trip is only looked at (nothing
// typed, calculated, closed, linked, stored or saved on closing); without the
// insert or delete right no entry is added or removed. And the document
// label of a romaneio that cannot be changed only opens what it stores.
#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "FreightFixture.h"
#include "freight/FechamentoFreteVendasDetalhe.h"
#include "freight/FechamentoFreteVendasDetalheItem.h"
#include "freight/FechamentoFreteVendasDetalheViagem.h"
#include "support/ParamNames.h"
#include "support/WindowWait.h"

namespace {

using freighttest::kHoje;
using freighttest::WhenShown;
using Detalhe = freight::TF_FechamentoFreteVendasDetalhe;
using Viagem = freight::TF_FechamentoFreteVendasDetalheViagem;
using Item = freight::TF_FechamentoFreteVendasDetalheItem;

// Shared base of the suites here. The list is opened and searched before a test body runs, so a
// test calls SetRights afterwards and the details it then opens have to read the rights by
// themselves.
class Direitos : public freighttest::RomaneioDetail {
protected:
    // The date range has to reach back to trip 3: narrowing it would take V3 out of the list, and
    // the deletion step of TheRightsOfEachShowingAreTheUsersOfThatMoment looks for that row.
    void SetUp() override {
        RomaneioDetail::SetUp();
        Open();
        // Trip 3 is ten days old; 520 and trip 2 are closed.
        Search(true, true, kHoje - 10, kHoje, "0");
    }

    // Selects the row in the list, opens it through b_detalhe and runs the checks on the trip
    // window that this brings up.
    void NaViagem(const std::string& row, const std::function<void(Viagem&)>& inside) {
        // The assertion leaves only this helper. When the row is missing the checks are skipped,
        // the failure is recorded and the calling test goes on.
        ASSERT_TRUE(GoTo(row)) << row;
        Enquanto<Viagem>([&] { form->b_detalhe->Click(); }, inside, row);
    }

    // Joins what a change could touch into one text, read from the table and not from the form's
    // dataset, so a pending edit does not show in it. With no voucher and 21530 as final km the
    // text starts "-|21530|", and a single comparison before and after covers the three columns.
    std::string Romaneio513() {
        return Campo(
            "SELECT NVL(NUMERO_VALE, '-') || '|' || KM_FINAL || '|' || NVL(NOME_ARQUIVO_TERMO_COMPROMISSO, "
            "'-') FROM VORLA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 513");
    }
    // Same idea for trip 1, with no file name among the columns. Its voucher is V-3315, so the
    // text starts with "V-3315|".
    std::string Viagem1() {
        return Campo(
            "SELECT NVL(NUMERO_VALE, '-') || '|' || KM_FINAL FROM VORLA_VEN.VIAGEM_TRANSPORTADORA "
            "WHERE ID_VIAGEM_TRANSPORTADORA = 1");
    }
};

// Tries three ways to change the romaneio: typing into the edits, using the commands, and writing
// the field behind the edits. The stored text taken beforehand must come out the same after all of
// them.
TEST_F(Direitos, WithoutTheUpdateRightARomaneioIsOnlyLookedAt) {
    // The arguments stand for insert, update and delete in that order, and a 1 denies the right.
    // So (0, 1, 0) leaves inserting and deleting allowed.
    server.SetRights(0, 1, 0);
    const std::string antes = Romaneio513();
    NoDetalhe("R513", [&](Detalhe& d) {
        // Shown with its data.
        EXPECT_EQ(d.DBText2->Caption(), "513");
        EXPECT_EQ(d.DBEdit5->Text(), "");
        EXPECT_EQ(d.DBEdit4->Text(), "21530");
        // Typed into, nothing changes.
        Digita(d.DBEdit5, "V-999", d.DBEdit4);
        Digita(d.DBEdit4, "21600", d.DBEdit5);
        EXPECT_EQ(d.DBEdit5->Text(), "");
        EXPECT_EQ(d.DBEdit4->Text(), "21530");
        // The casts to QWidget give the list one element type. The cast back to QLineEdit is not
        // checked at run time, so only widgets derived from QLineEdit may be added here.
        for (QWidget* w : {static_cast<QWidget*>(d.edtSetorEntrega), static_cast<QWidget*>(d.DBEdit1),
                           static_cast<QWidget*>(d.DBEdit3), static_cast<QWidget*>(d.DBEdit5)})
            EXPECT_TRUE(static_cast<QLineEdit*>(w)->isReadOnly()) << w->objectName().toStdString();
        EXPECT_FALSE(d.DBMemo1->isEnabled());
        EXPECT_FALSE(d.AdrockDBDateTimeEdit3->isEnabled());
        // Nothing is calculated, closed, stored, linked or entered.
        for (ui::SpeedButton* b : {d.b_Calcular, d.b_FecharFrete, d.btnAdicionaArquivo, d.btnExcluiArquivo,
                                   d.b_adiciona, d.b_exclui, d.SpB_AdicionarCTE, d.SpB_RemoverCTE, d.b_veiculo})
            EXPECT_FALSE(b->Enabled()) << b->objectName().toStdString();
        // Calcular1 and FecharFrete1 are objects apart from b_Calcular and b_FecharFrete, so
        // disabling the buttons alone would still leave these two usable.
        EXPECT_FALSE(d.Calcular1->Enabled());
        EXPECT_FALSE(d.FecharFrete1->Enabled());
        EXPECT_TRUE(d.B_Sair->Enabled());
        EXPECT_TRUE(d.Sair1->Enabled());
        // Whatever the row holds, closing asks nothing and saves nothing.
        form->Q_Romaneio->FieldByName("NUMERO_VALE").AsString = "V-999";
        // The row now holds a voucher that differs from the stored one, put there past the
        // read-only edits. Leaving therefore has a real change in hand, which it must drop in
        // silence.
        d.B_Sair->Click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(Romaneio513(), antes);
    // Comparing the columns would not reveal a closing that left them alone, so the calls to the
    // closing procedure are counted as well.
    EXPECT_EQ(server.State().CallCount("VORLA_VEN.PKG_ROMANEIO.FECHAR_FRETE"), 0);
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(Direitos, WithoutTheUpdateRightTheEntriesAreStillSeen) {
    server.SetRights(0, 1, 0);
    NoDetalhe("R513", [&](Detalhe& d) {
        // The double click opens the entry the dataset stands on, so the position has to be set
        // first.
        ASSERT_TRUE(d.Q_Item_Lancamento_Despesa->Locate("SEQUENCIAL_TIPO_DESPESA", rtl::Variant(26)));  // manual
        // The checks on the entry run only if its window shows. Without this flag a double click
        // that opened nothing would let the test pass.
        bool visto = false;
        // Registered before the double click, because the window appears and is closed again from
        // here while that call is still running.
        WhenShown<Item>([&](Item& i) {
            visto = true;
            ASSERT_TRUE(testsupport::WaitUntilActive(&i));
            EXPECT_TRUE(i.DBEdit6->ReadOnly());
            EXPECT_TRUE(i.B_Sair->Enabled());
            EXPECT_FALSE(i.p_OrigemM);
            i.B_Sair->Click();
        });
        d.DBGrid2DblClick();
        EXPECT_TRUE(visto);
    });
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(Direitos, WithoutTheUpdateRightATripIsOnlyLookedAt) {
    server.SetRights(0, 1, 0);
    const std::string antes = Viagem1();
    NaViagem("V1", [&](Viagem& d) {
        EXPECT_EQ(d.DBEdit8->Text(), "V-3315");
        Digita(d.DBEdit8, "V-999", d.DBEdit4);
        EXPECT_EQ(d.DBEdit8->Text(), "V-3315");
        EXPECT_TRUE(d.DBEdit4->ReadOnly());
        EXPECT_FALSE(d.DBMemo1->isEnabled());
        for (ui::SpeedButton* b : {d.b_FecharFrete, d.b_OK, d.b_adiciona, d.b_exclui, d.b_veiculo})
            EXPECT_FALSE(b->Enabled()) << b->objectName().toStdString();
        EXPECT_TRUE(d.B_Sair->Enabled());
        // Trips and romaneios share the list's dataset, so the voucher of the open trip is written
        // through Q_Romaneio too.
        form->Q_Romaneio->FieldByName("NUMERO_VALE").AsString = "V-999";
        d.B_Sair->Click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(Viagem1(), antes);
    EXPECT_TRUE(dialogs.Done());
}

// Counterpart of the test above: the same rights that lock a stored trip leave a new one fully
// editable, so the lock must depend on whether the trip is already stored and not on the update
// right alone.
TEST_F(Direitos, WithoutTheUpdateRightANewTripIsStillEntered) {
    // Entering a trip is inserting it, which the user may.
    server.SetRights(0, 1, 0);
    Enquanto<Viagem>([&] { form->B_Localiza->Click(); },
                     [&](Viagem& d) {
                         EXPECT_FALSE(d.DBEdit8->ReadOnly());
                         EXPECT_TRUE(d.DBMemo1->isEnabled());
                         EXPECT_TRUE(d.AdrockDBDateTimeEdit3->isEnabled());
                         EXPECT_TRUE(d.b_OK->Enabled());
                         EXPECT_TRUE(d.b_veiculo->Enabled());
                     },
                     "new trip");
    EXPECT_TRUE(dialogs.Done());
}

// ---------------------------------------------------------------- a stored trip, on every path

struct CaminhoCase {
    const char* what;
    // "V1": the stored trip opened; "+" or "&Grava": a new trip stored by that button.
    const char* caminho;
    const char* vale;  // the voucher stored before the user's change
};
// GoogleTest finds this through the argument's type, so it has to stay in the namespace of
// CaminhoCase. It makes a case print as its description.
void PrintTo(const CaminhoCase& c, std::ostream* os) { *os << c.what; }

class SemAlterar : public Direitos, public ::testing::WithParamInterface<CaminhoCase> {
protected:
    // Reads the voucher from the table, so text that is only typed in the window does not count as
    // stored.
    std::string Vale(int viagem) {
        return Campo("SELECT NUMERO_VALE FROM VORLA_VEN.VIAGEM_TRANSPORTADORA WHERE ID_VIAGEM_TRANSPORTADORA = " +
                     std::to_string(viagem));
    }
    // Typing a new voucher and pressing "&Grava" as the user does, then
    // "&Sair": nothing is taken, stored or asked.
    void TentaAlterar(Viagem& d) {
        // Expects a stored trip showing to a user without the update right, and leaves the window
        // closed. The callers get there by opening the trip or by having just stored it.
        EXPECT_TRUE(d.DBEdit8->ReadOnly());
        EXPECT_FALSE(d.DBMemo1->isEnabled());
        EXPECT_FALSE(d.b_OK->Enabled());
        EXPECT_FALSE(d.b_FecharFrete->Enabled());
        // Taken from the window because the voucher depends on the path: V-3315 for trip 1,
        // V-ANTES for a trip made by the test.
        const std::string antes = d.DBEdit8->Text();
        Digita(d.DBEdit8, "V-DEPOIS", d.DBEdit4);
        EXPECT_EQ(d.DBEdit8->Text(), antes);
        // A real mouse event, which a disabled button ignores. Click() would not do here, since it
        // reaches the handler of a disabled button too, as the test on the insert and delete
        // rights relies on.
        QTest::mouseClick(d.b_OK, Qt::LeftButton);
        d.B_Sair->Click();
        EXPECT_FALSE(d.isVisible());
    }
};

TEST_P(SemAlterar, WithoutTheUpdateRightAStoredTripIsNeverChanged) {
    const CaminhoCase& c = GetParam();
    server.SetRights(0, 1, 0);
    // Held as std::string so that the comparisons below compare the text and not the pointers.
    const std::string caminho = c.caminho;
    int viagem = 1;
    if (caminho == "V1") {
        NaViagem("V1", [&](Viagem& d) { TentaAlterar(d); });
    } else {
        // Three trips exist beforehand, numbered 1 to 3, so the one stored here is expected to
        // become number 4 and row V4.
        viagem = 4;
        Enquanto<Viagem>([&] { form->B_Localiza->Click(); },
                         [&](Viagem& d) {
                             d.AdrockDBDateTimeEdit1->SetDate(kHoje);
                             Digita(d.DBEdit5, "101", d.DBEdit8);
                             Digita(d.DBEdit8, c.vale, d.DBEdit9);
                             // Saving closes the window, so on this path the attempt to change the
                             // trip waits until it is opened again from the list, after this
                             // block.
                             if (caminho == "&Grava") {
                                 d.b_OK->Click();
                                 EXPECT_FALSE(d.isVisible());
                                 return;
                             }
                             // The entry needs the trip stored: from then on it is a stored trip.
                             bool entrada = false;
                             // The entry itself is not wanted: it is cancelled before closing so
                             // that nothing of it is left to save. What matters is that asking for
                             // it has already stored the trip.
                             WhenShown<Item>([&](Item& i) {
                                 entrada = true;
                                 ASSERT_TRUE(testsupport::WaitUntilActive(&i));
                                 i.MainTable->Cancel();
                                 i.Close();
                             });
                             d.b_adiciona->Click();
                             EXPECT_TRUE(entrada);
                             // The trip stays stored although its entry was cancelled.
                             // TentaAlterar then runs in this same showing, which began as an
                             // editable new trip and must have become read-only in the meantime.
                             EXPECT_EQ(Vale(viagem), c.vale);
                             TentaAlterar(d);
                         },
                         c.what);
        // The second showing of the new trip, now reached from the list like any stored one.
        if (caminho == "&Grava") NaViagem("V4", [&](Viagem& d) { TentaAlterar(d); });
    }
    EXPECT_EQ(Vale(viagem), c.vale);
    EXPECT_TRUE(dialogs.Done());
}

// For V1 the voucher is the one the trip already has; for the other two paths it is typed into the
// new trip. In each case it must still be stored at the end.
const CaminhoCase kCaminhos[] = {
    {"Opened stored", "V1", "V-3315"},
    {"New then add", "+", "V-ANTES"},
    {"New then save", "&Grava", "V-ANTES"},
};

INSTANTIATE_TEST_SUITE_P(Caminhos, SemAlterar, ::testing::ValuesIn(kCaminhos), testsupport::PrintedName());

// ---------------------------------------------------------------- a new trip on leaving

struct SaidaCase {
    const char* what;
    // Handed to SetRights as it is: 1 denies the update right, 0 grants it.
    double noUpdate;
    int resposta;  // to the question on leaving
    bool gravada;
};
void PrintTo(const SaidaCase& c, std::ostream* os) { *os << c.what; }

class SaidaNovaViagem : public Direitos, public ::testing::WithParamInterface<SaidaCase> {};

// Without the update right a stored trip closes in silence, but a new one holds typed data the
// user may insert, so leaving it has to ask and obey the answer whatever the update right is.
TEST_P(SaidaNovaViagem, ANewTripTheUserMayInsertIsNeverDroppedWithoutTheQuestion) {
    const SaidaCase& c = GetParam();
    server.SetRights(0, c.noUpdate, 0);
    Enquanto<Viagem>([&] { form->B_Localiza->Click(); },
                     [&](Viagem& d) {
                         d.AdrockDBDateTimeEdit1->SetDate(kHoje);
                         Digita(d.DBEdit5, "101", d.DBEdit8);
                         Digita(d.DBEdit8, "V-NOVA", d.DBEdit9);
                         // The expected question and its answer are queued before the click,
                         // because the question comes up while B_Sair is being handled.
                         dialogs.ExpectMessage("Dados alterados. Deseja gravar o registro?", ui::mtConfirmation,
                                               c.resposta, ui::mbYesNoCancel);
                         d.B_Sair->Click();
                         EXPECT_FALSE(d.isVisible());
                     },
                     c.what);
    // V-NOVA is used by no other step, so the count is 1 when the answer stored the trip and 0
    // when it was dropped. A trip stored twice would fail as well.
    EXPECT_EQ(server.Count("FROM VORLA_VEN.VIAGEM_TRANSPORTADORA WHERE NUMERO_VALE = 'V-NOVA'"), c.gravada ? 1 : 0);
    EXPECT_TRUE(dialogs.Done());
}

// The first two cases differ only in the update right and must end alike; the last two differ only
// in the answer.
const SaidaCase kSaidas[] = {
    {"With the update right Yes stores it", 0, ui::mrYes, true},
    {"Without the update right Yes stores it", 1, ui::mrYes, true},
    {"Without the update right No drops it", 1, ui::mrNo, false},
};

INSTANTIATE_TEST_SUITE_P(Respostas, SaidaNovaViagem, ::testing::ValuesIn(kSaidas), testsupport::PrintedName());

// ---------------------------------------------------------------- the insert right before any write

TEST_F(Direitos, TheInsertRightOfTheMomentIsCheckedBeforeAnythingIsWrittenForAnEntry) {
    const char* const kSemPermissao = "Usuário sem permissão para incluir registros.";
    // A header without category gets one written for the first entry.
    server.Exec("UPDATE VORLA_FRO.LANCAMENTO_DESPESA SET ID_CATEGORIA_VIAGEM = NULL WHERE SEQUENCIAL_ROMANEIO = 513");
    const long long entradas = server.Count("FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA");
    NoDetalhe("R513", [&](Detalhe& d) {
        // The button was enabled by the rights read at showing and is not relied on after they
        // change, so the refusal has to come from a new check made on the click.
        ASSERT_TRUE(d.b_adiciona->Enabled());
        // The right taken away while the detail shows.
        server.SetRights(1, 0, 0);
        dialogs.ExpectMessage(kSemPermissao, ui::mtWarning, ui::mrOk);
        d.b_adiciona->Click();
    });
    // The category was set to null above, so "0" means the header was not touched. A check made
    // only when the entry is inserted would come after that write and leave a category here.
    EXPECT_EQ(Campo("SELECT NVL(ID_CATEGORIA_VIAGEM, 0) FROM VORLA_FRO.LANCAMENTO_DESPESA "
                    "WHERE SEQUENCIAL_ROMANEIO = 513"),
              "0");

    // A new trip is not stored for its entry, nor its header made.
    server.SetRights(0, 0, 0);
    Enquanto<Viagem>([&] { form->B_Localiza->Click(); },
                     [&](Viagem& d) {
                         d.AdrockDBDateTimeEdit1->SetDate(kHoje);
                         Digita(d.DBEdit5, "101", d.DBEdit8);
                         server.SetRights(1, 0, 0);
                         dialogs.ExpectMessage(kSemPermissao, ui::mtWarning, ui::mrOk);
                         d.b_adiciona->Click();
                         // Still in insert state: the refusal came before the trip was posted, and
                         // the typed data stays in the window.
                         EXPECT_EQ(form->Q_Romaneio->State(), db::DataSetState::Insert);
                     },
                     "new trip");
    EXPECT_EQ(server.Count("FROM VORLA_VEN.VIAGEM_TRANSPORTADORA"), 3);
    // 4 is the number the trip would have received, so a header made for it ahead of the refusal
    // would be found here.
    EXPECT_EQ(server.Count("FROM VORLA_FRO.LANCAMENTO_DESPESA WHERE ID_VIAGEM_TRANSPORTADORA = 4"), 0);
    EXPECT_EQ(server.Count("FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA"), entradas);
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(Direitos, TheRightsOfEachShowingAreTheUsersOfThatMoment) {
    // One detail instance serves every romaneio: a read-only showing leaves
    // nothing behind for the next user, and the next user's rights hold.
    struct Case {
        double noUpdate;
        bool editavel;
    };
    // The order matters. The second showing fails if the read-only state of the first lingers, and
    // the third fails if the editable state of the second does.
    const Case cases[] = {{1, false}, {0, true}, {1, false}};
    for (const auto& c : cases) {
        server.SetRights(0, c.noUpdate, 0);
        NoDetalhe("R513", [&](Detalhe& d) {
            EXPECT_EQ(d.DBEdit5->ReadOnly(), !c.editavel);
            EXPECT_EQ(d.b_Calcular->Enabled(), c.editavel);
            EXPECT_EQ(d.b_FecharFrete->Enabled(), c.editavel);
            EXPECT_EQ(d.btnAdicionaArquivo->Enabled(), c.editavel);
            EXPECT_EQ(d.b_adiciona->Enabled(), c.editavel);
        });
        NaViagem("V1", [&](Viagem& d) {
            EXPECT_EQ(d.DBEdit8->ReadOnly(), !c.editavel);
            EXPECT_EQ(d.b_FecharFrete->Enabled(), c.editavel);
            EXPECT_EQ(d.b_adiciona->Enabled(), c.editavel);
        });
    }
    // A trip deleted by a user who may delete but not change does not make
    // the next showing read-only for a user who may.
    server.SetRights(0, 1, 0);
    ASSERT_TRUE(GoTo("V3"));
    dialogs.ExpectMessage("Deseja excluir registro?", ui::mtConfirmation, ui::mrYes, ui::mbYesNo);
    // Deletes from the list, without opening the trip, under rights that deny only the update. The
    // showing of V1 that follows must not inherit anything from this.
    form->b_Exclui->Click();
    EXPECT_EQ(server.Count("FROM VORLA_VEN.VIAGEM_TRANSPORTADORA WHERE ID_VIAGEM_TRANSPORTADORA = 3"), 0);
    server.SetRights(0, 0, 0);
    NaViagem("V1", [&](Viagem& d) { EXPECT_FALSE(d.DBEdit8->ReadOnly()); });
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(Direitos, WithoutTheInsertOrDeleteRightNoEntryIsAddedOrRemoved) {
    const long long entradas = server.Count("FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA");
    server.SetRights(1, 0, 1);
    NoDetalhe("R513", [&](Detalhe& d) {
        EXPECT_FALSE(d.b_adiciona->Enabled());
        EXPECT_FALSE(d.b_exclui->Enabled());
        // Changing an entry goes by the update right, which is granted here, so b_modifica stays
        // usable while its two neighbours are disabled.
        EXPECT_TRUE(d.b_modifica->Enabled());
        EXPECT_TRUE(d.b_Calcular->Enabled());
        // Reached all the same (a key, a script): refused before anything is written.
        dialogs.ExpectMessage("Usuário sem permissão para incluir registros.", ui::mtWarning, ui::mrOk);
        // Click() gets to the handler even though the button is disabled, so the message proves
        // that the handler checks the right by itself.
        d.b_adiciona->Click();
        dialogs.ExpectMessage("Usuário sem permissão para excluir registros.", ui::mtWarning, ui::mrOk);
        d.b_exclui->Click();
        // Checked while the detail still shows, so both refusals must have come from the two
        // clicks and not from closing the window.
        EXPECT_TRUE(dialogs.Done());
    });
    NaViagem("V1", [&](Viagem& d) {
        EXPECT_FALSE(d.b_adiciona->Enabled());
        EXPECT_FALSE(d.b_exclui->Enabled());
        EXPECT_TRUE(d.b_modifica->Enabled());
    });
    EXPECT_EQ(server.Count("FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA"), entradas);
    EXPECT_TRUE(dialogs.Done());
}

// ---------------------------------------------------------------- the document label

struct RotuloCase {
    const char* what;
    // A letter for the kind of row followed by its number; the test drops the letter to get the
    // key, so "R511" gives 511.
    const char* row;
    double noUpdate;
    bool escolhe;  // the file chooser opens (and stores the file)
    bool abre;     // the stored document opens
};
void PrintTo(const RotuloCase& c, std::ostream* os) { *os << c.what; }

class Rotulo : public Direitos, public ::testing::WithParamInterface<RotuloCase> {};

TEST_P(Rotulo, OnlyARomaneioThatCanBeChangedStoresAFile) {
    const RotuloCase& c = GetParam();
    // Records what would be opened, so the test can count the documents without starting a program
    // for them.
    testsupport::RecordingShell shell;
    const std::string arquivo = (std::filesystem::path(server.Folder()) / "Termo Novo.txt").string();
    // The temporary stream is closed at the end of the statement, so the file is complete on disk
    // before the chooser hands it over.
    std::ofstream(arquivo) << "termo";
    const std::string romaneio = std::string(c.row).substr(1);
    const std::string guardado =
        "SELECT NVL(NOME_ARQUIVO_TERMO_COMPROMISSO, '-') FROM VORLA_VEN.ROMANEIO "
        "WHERE SEQUENCIAL_ROMANEIO = " +
        romaneio;
    const std::string antes = Campo(guardado);
    server.SetRights(0, c.noUpdate, 0);
    NoDetalhe(c.row, [&](Detalhe& d) {
        if (c.escolhe) dialogs.ExpectOpen(arquivo);
        QTest::mouseClick(d.txtArquivo, Qt::LeftButton);
        EXPECT_TRUE(dialogs.Done());
        // Counts the dialogs that really appeared, so a chooser that opens in a case that queues
        // none is noticed too.
        EXPECT_EQ(dialogs.Shown().size(), c.escolhe ? 1u : 0u);
    });
    // Only the file name is stored, without its folder. Where nothing is chosen the column must
    // keep its earlier value, "-" standing for no document.
    EXPECT_EQ(Campo(guardado), c.escolhe ? "Termo Novo.txt" : antes);
    EXPECT_EQ(shell.opened.size(), c.abre ? 1u : 0u);
}

// A chooser opens only when the romaneio is open, may be updated and has no document; a document
// opens when there is one and the romaneio cannot be changed. So R511 moves from choosing to
// nothing once the update right goes.
const RotuloCase kRotulos[] = {
    {"OpenWithoutDocumentChooses", "R511", 0, true, false},
    {"ClosedWithoutDocumentDoesNothing", "R520", 0, false, false},
    {"ClosedWithDocumentOpensIt", "R514", 0, false, true},
    {"WithoutTheUpdateRightDoesNothing", "R511", 1, false, false},
    {"WithoutTheUpdateRightOpensAStoredOne", "R513", 1, false, true},
};

INSTANTIATE_TEST_SUITE_P(Casos, Rotulo, ::testing::ValuesIn(kRotulos), testsupport::PrintedName());

// "+", "-" and the name enabled, and the name a link, only where they act.
struct LinhaArquivoCase {
    const char* what;
    const char* row;
    double noUpdate;
    bool adiciona, exclui;
    bool link;  // a click opens the stored document or chooses one
};
void PrintTo(const LinhaArquivoCase& c, std::ostream* os) { *os << c.what; }

class LinhaArquivo : public Direitos, public ::testing::WithParamInterface<LinhaArquivoCase> {};

TEST_P(LinhaArquivo, OnlyWhatCanActIsEnabledAndLooksLikeALink) {
    const LinhaArquivoCase& c = GetParam();
    server.SetRights(0, c.noUpdate, 0);
    NoDetalhe(c.row, [&](Detalhe& d) {
        EXPECT_EQ(d.btnAdicionaArquivo->Enabled(), c.adiciona);
        EXPECT_EQ(d.btnExcluiArquivo->Enabled(), c.exclui);
        EXPECT_EQ(d.txtArquivo->font().underline(), c.link);
        EXPECT_EQ(d.txtArquivo->cursor().shape(), c.link ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // The pointer over a name that is no link changes nothing of it.
        d.txtArquivoMouseEnter();
        EXPECT_EQ(d.txtArquivo->font().bold(), c.link);
        d.txtArquivoMouseLeave();
    });
}

// "+" needs an open romaneio and the update right; "-" needs a stored document besides. The name
// is a link when there is a document to open or when "+" may act: R514 is closed, so both buttons
// are off, yet its document still makes the name a link.
const LinhaArquivoCase kLinhasArquivo[] = {
    // clang-format off
    {"Open without document", "R511", 0, true, false, true},
    {"Open with document", "R513", 0, true, true, true},
    {"Closed without document", "R520", 0, false, false, false},
    {"Closed with document", "R514", 0, false, false, true},
    {"Without the update right without document", "R511", 1, false, false, false},
    {"Without the update right with document", "R513", 1, false, false, true},
    // clang-format on
};

INSTANTIATE_TEST_SUITE_P(Casos, LinhaArquivo, ::testing::ValuesIn(kLinhasArquivo), testsupport::PrintedName());

}  // namespace
