// The two justification dialogs of the freight screens, driven as the user
// does: typing into the memo and pressing the tool bar's buttons. The
// reopening dialog writes the justification of the detail of the list's
// current row (a romaneio or a carrier trip); the planned-versus-actual one
// takes only a text of at least 10 characters that is not blank.
#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <string>

#include "FreightFixture.h"
#include "freight/FechamentoFreteDetalhesJustificativaFreteRealizadoPrevisto.h"
#include "freight/FechamentoFreteDetalhesJustificativaVendas.h"
#include "freight/FechamentoFreteVendasDetalhe.h"
#include "support/ParamNames.h"
#include "support/WindowWait.h"

namespace {

using freight::TF_FechamentoFreteDetalhesJustificativaFreteRealizadoPrevisto;
using freight::TF_FechamentoFreteDetalhesJustificativaVendas;
using freighttest::kHoje;
using freighttest::WhenShown;
using Reabertura = TF_FechamentoFreteDetalhesJustificativaVendas;
using Divergencia = TF_FechamentoFreteDetalhesJustificativaFreteRealizadoPrevisto;

const char* const kInforme = "Informe a justificativa corretamente !";
const char* const kCurta = "Justificativa não informada corretamente !";

class Justificativa : public freighttest::RomaneioDetail {
protected:
    void SetUp() override {
        RomaneioDetail::SetUp();
        Open();
        Search(true, false, kHoje - 7, kHoje, "0");
    }

    Reabertura& DialogoReabertura() {
        return *form->F_FechamentoFreteVendasDetalhe->F_FechamentoFreteDetalhesJustificativaVendas;
    }

    // Runs `inside` on the dialog of type T once it shows; closes it
    // afterwards through its close box when `inside` left it open.
    template <class T>
    void Quando(const std::function<void(T&)>& inside) {
        WhenShown<T>([inside](T& t) {
            ASSERT_TRUE(testsupport::WaitUntilActive(&t));
            inside(t);
            if (t.isVisible()) t.Close();
        });
    }

    static void Digita(ui::Memo* memo, const std::string& texto) {
        memo->setFocus(Qt::OtherFocusReason);
        freighttest::TeclaTexto(memo, texto);
    }
};

namespace {

struct TextoCase {
    const char* nome;
    const char* texto;
    const char* recusa;  // nullptr: accepted
};

void PrintTo(const TextoCase& c, std::ostream* os) { *os << c.nome; }

const TextoCase kTextos[] = {
    {"exactly ten", "Frete alto", nullptr},
    {"nine and a blank", "123456789 ", nullptr},  // 10 as typed
    {"longer", "Diária extra na entrega", nullptr},
    {"ten blanks", "          ", kInforme},  // 10 blanks are blank
    {"empty", "", kInforme},
    {"nine", "123456789", kCurta},
    {"eight with leading blanks", "  Avaria", kCurta},  // blanks count, 8 in all
};

class JustificativaTexto : public Justificativa, public ::testing::WithParamInterface<TextoCase> {};

}  // namespace

TEST_P(JustificativaTexto, PlannedVersusActualTakesTenCharactersThatAreNotAllBlank) {
    const TextoCase& c = GetParam();
    std::string justificativa;
    Divergencia dialogo(form->F_FechamentoFreteVendasDetalhe, justificativa);
    bool aberto = false;
    Quando<Divergencia>([&](Divergencia& d) {
        Digita(d.M_justificativa, c.texto);
        if (c.recusa) dialogs.ExpectMessage(c.recusa, ui::mtInformation, ui::mrOk);
        d.B_Grava->Click();
        aberto = d.isVisible();
    });
    dialogo.ShowModal();
    EXPECT_EQ(aberto, c.recusa != nullptr);
    EXPECT_EQ(justificativa, c.recusa ? "" : c.texto);
    EXPECT_TRUE(dialogs.Done());
}

INSTANTIATE_TEST_SUITE_P(Texts, JustificativaTexto, ::testing::ValuesIn(kTextos), testsupport::PrintedName());

TEST_F(Justificativa, PlannedVersusActualCancelledLeavesTheJustificationEmptyAndKeepsAtMost250Characters) {
    std::string justificativa;
    {
        Divergencia dialogo(form->F_FechamentoFreteVendasDetalhe, justificativa);
        EXPECT_EQ(dialogo.Caption(), "Informe a Jusficativa Frete Realizado maior que o Previsto");
        EXPECT_FALSE(dialogo.B_Novo->isVisibleTo(&dialogo));
        EXPECT_EQ(dialogo.B_Sair->Caption(), "&Cancelar");
        Quando<Divergencia>([&](Divergencia& d) {
            Digita(d.M_justificativa, "Uma justificativa suficiente");
            d.B_Sair->Click();
        });
        dialogo.ShowModal();
    }
    EXPECT_EQ(justificativa, "");

    // Typed past the limit: the characters beyond it are dropped; so is the
    // end of a paste that would pass it.
    {
        Divergencia dialogo(form->F_FechamentoFreteVendasDetalhe, justificativa);
        Quando<Divergencia>([&](Divergencia& d) {
            Digita(d.M_justificativa, std::string(245, 'a') + "bcdefghij");
            EXPECT_EQ(d.M_justificativa->Text(), std::string(245, 'a') + "bcdef");
            d.M_justificativa->moveCursor(QTextCursor::Start);
            d.M_justificativa->insertPlainText("XY");
            EXPECT_EQ(d.M_justificativa->Text(), std::string(245, 'a') + "bcdef");
            d.B_Grava->Click();
        });
        dialogo.ShowModal();
    }
    EXPECT_EQ(justificativa, std::string(245, 'a') + "bcdef");
}

TEST_F(Justificativa, ReopeningTakesAnyTextThatIsNotEmpty) {
    Reabertura& dialogo = DialogoReabertura();
    EXPECT_EQ(dialogo.Caption(), "Justificativa");
    EXPECT_EQ(dialogo.B_Novo->Caption(), "&OK");
    EXPECT_FALSE(dialogo.B_Grava->isVisibleTo(&dialogo));
    EXPECT_FALSE(dialogo.B_Sair->isVisibleTo(&dialogo));
    ASSERT_TRUE(GoTo("R513"));
    std::string& destino = form->F_FechamentoFreteVendasDetalhe->Justificativa;

    // Empty is refused and the dialog stays; one blank is a justification.
    Quando<Reabertura>([&](Reabertura& d) {
        dialogs.ExpectMessage(kInforme, ui::mtInformation, ui::mrOk);
        d.B_Novo->Click();
        EXPECT_TRUE(d.isVisible());
        Digita(d.memo_justificativa, " ");
        d.Novo1->Click();  // the Insert key's item, as "&OK"
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(dialogo.Solicita(destino));
    EXPECT_EQ(destino, " ");

    // Each asking starts empty; closed by its close box it writes nothing.
    Quando<Reabertura>([&](Reabertura& d) { EXPECT_EQ(d.memo_justificativa->Text(), ""); });
    EXPECT_FALSE(dialogo.Solicita(destino));
    EXPECT_EQ(destino, "");

    // Lines kept as typed.
    Quando<Reabertura>([&](Reabertura& d) {
        Digita(d.memo_justificativa, "Diárias lançadas depois");
        QTest::keyClick(d.memo_justificativa, Qt::Key_Return);
        QTest::keyClicks(d.memo_justificativa, "do fechamento");
        d.B_Novo->Click();
    });
    EXPECT_TRUE(dialogo.Solicita(destino));
    EXPECT_EQ(destino, "Diárias lançadas depois\ndo fechamento");
}

TEST_F(Justificativa, ReopeningShowsTheServersDateAndTheUserAndAnswersTheDetailOfTheCurrentRow) {
    Reabertura& dialogo = DialogoReabertura();
    server.SetServerClockOffset(2);
    std::string viagem = "da viagem";
    dialogo.JustificativaViagem = &viagem;
    std::string& romaneio = form->F_FechamentoFreteVendasDetalhe->Justificativa;

    // A trip's row: the trip detail's justification, the romaneio's untouched.
    std::string trip;
    for (const std::string& linha : Listed())
        if (linha[0] == 'V') trip = linha;
    ASSERT_FALSE(trip.empty());
    ASSERT_TRUE(GoTo(trip));
    romaneio = "anterior";
    Quando<Reabertura>([&](Reabertura& d) {
        EXPECT_EQ(d.lbl_Data->Caption(), "19/12/2026");
        EXPECT_EQ(d.lbl_Usuario->Caption(), "DEMO");
        Digita(d.memo_justificativa, "Pedágio esquecido");
        d.B_Novo->Click();
    });
    EXPECT_TRUE(dialogo.Solicita(viagem));
    EXPECT_EQ(viagem, "Pedágio esquecido");
    EXPECT_EQ(romaneio, "anterior");

    // A romaneio's row: the romaneio detail's.
    ASSERT_TRUE(GoTo("R510"));
    Quando<Reabertura>([&](Reabertura& d) {
        Digita(d.memo_justificativa, "Valor do CT-e corrigido");
        d.B_Novo->Click();
    });
    EXPECT_TRUE(dialogo.Solicita(romaneio));
    EXPECT_EQ(romaneio, "Valor do CT-e corrigido");
    EXPECT_EQ(viagem, "Pedágio esquecido");
}

}  // namespace
