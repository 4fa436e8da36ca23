// What a layout leaves out of an observation, and the question the clerk
// answers before anything of such a document is printed or marked.
#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "printing/ObservacaoCortada.h"
#include "support/ScriptedServices.h"

using printing::CaracteresDeixados;
using printing::ConfirmaObservacaoCortada;
using printing::ConfirmaObservacoesCortadas;
using printing::PerguntaObservacaoCortada;

TEST(ObservacaoCortada, CountsTheCharactersAfterWhatIsPrintedOfTheText) {
    struct Case {
        const char* texto;
        const char* impresso;
        int deixados;
    };
    const Case cases[] = {
        // clang-format off
        {"", "", 0},
        {"CARGA LACRADA", "CARGA LACRADA", 0},
        {"CARGA LACRADA", "CARGA LACRADAXXXXXXXX", 0},       // fill after the text
        {"CARGA LACRADA", "CARGALAC", 4},                     // "RADA"; blanks are not compared
        {"CARGA LACRADA NA ORIGEM", "CARGA LACRADA", 9},      // " NA ORIGEM" trimmed
        {"CARGA\r\nLACRADA", "CARGA", 7},                     // the break itself is not left out
        {"CARGA\r\nLACRADA\r\nNA ORIGEM", "CARGA", 17},       // a break inside what is left counts as one blank
        {"  CARGA  ", "CARGA", 0},
        {"CARGA", "", 5},
        {"AÇÃO CONFERIDA", "AÇÃO", 9},                        // characters, not bytes
        {"AB CD", "AB XX", 2},                                // printed text that differs stops the match
        // clang-format on
    };
    for (const auto& c : cases) EXPECT_EQ(CaracteresDeixados(c.texto, c.impresso), c.deixados) << c.texto;
}

TEST(ObservacaoCortada, TheClerkIsAskedWithNaoAsTheDefaultAndNaoCancels) {
    EXPECT_EQ(PerguntaObservacaoCortada({12, 42}),
              "A observação do pedido 12 não cabe no documento: 42 caracteres não serão impressos.\n"
              "Imprimir assim mesmo?");
    EXPECT_EQ(PerguntaObservacaoCortada({7, 1}),
              "A observação do pedido 7 não cabe no documento: 1 caractere não será impresso.\n"
              "Imprimir assim mesmo?");
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.ExpectMessage(PerguntaObservacaoCortada({12, 42}), ui::mtConfirmation, ui::mrYes,
                              ui::MsgDlgButtons{ui::mbNo, ui::mbYes});
        EXPECT_NO_THROW(ConfirmaObservacaoCortada({12, 42}));
    }
    for (const int answer : {ui::mrNo, ui::mrCancel, ui::mrNone}) {
        testsupport::ScriptedDialogs dialogs;
        dialogs.ExpectMessage(PerguntaObservacaoCortada({12, 42}), ui::mtConfirmation, answer);
        EXPECT_THROW(ConfirmaObservacaoCortada({12, 42}), rtl::EAbort) << answer;
    }
    {
        testsupport::ScriptedDialogs dialogs;  // nothing left out: no question
        EXPECT_NO_THROW(ConfirmaObservacaoCortada({12, 0}));
    }
}

// The question names the text that loses the characters: the order's, the
// one the clerk typed, or both when the cut runs through the order's text
// into the typed one before it.
TEST(ObservacaoCortada, TheQuestionNamesTheTextThatIsCut) {
    using printing::Cortada;
    using printing::CorteDaObservacao;
    struct Caso {
        const char* digitada;
        const char* doPedido;
        int deixados;
        Cortada cortada;
        const char* pergunta;
    };
    // clang-format off
    const Caso casos[] = {
        {"", "MANTER RESFRIADO", 6, Cortada::DoPedido, "A observação do pedido 40 não cabe no documento: 6 caracteres"},
        {"CARGA LACRADA", "", 6, Cortada::Digitada, "A observação digitada não cabe no documento: 6 caracteres"},
        {"CARGA LACRADA", "   ", 6, Cortada::Digitada, "A observação digitada não cabe no documento: 6 caracteres"},
        {"CARGA LACRADA", "MANTER RESFRIADO", 16, Cortada::DoPedido, "A observação do pedido 40 não cabe"},
        {"CARGA LACRADA", "MANTER RESFRIADO", 17, Cortada::Ambas,
         "A observação digitada e a do pedido 40 não cabem no documento: 17 caracteres"},
    };
    // clang-format on
    for (const Caso& c : casos) {
        const auto corte = CorteDaObservacao(40, c.digitada, c.doPedido, c.deixados);
        EXPECT_EQ(corte.cortada, c.cortada) << c.digitada << " / " << c.doPedido << " / " << c.deixados;
        EXPECT_EQ(PerguntaObservacaoCortada(corte).rfind(c.pergunta, 0), 0u) << PerguntaObservacaoCortada(corte);
    }
}

TEST(ObservacaoCortada, EachTextIsAskedAboutOnce) {
    testsupport::ScriptedDialogs dialogs;
    dialogs.ExpectMessage(PerguntaObservacaoCortada({1, 10}), ui::mtConfirmation, ui::mrYes)
        .ExpectMessage(PerguntaObservacaoCortada({2, 5}), ui::mtConfirmation, ui::mrYes)
        .ExpectMessage(PerguntaObservacaoCortada({2, 5, printing::Cortada::Digitada}), ui::mtConfirmation, ui::mrYes);
    ConfirmaObservacoesCortadas({{1, 10}, {3, 0}, {1, 10}, {2, 5}, {2, 5, printing::Cortada::Digitada}});
}
