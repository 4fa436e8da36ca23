#pragma once
// A title ready to print, a fixed clock and a temporary folder of its own for
// the slip layout and output tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "boleto/Titulo.h"
#include "boleto/layouts/RelatorioBoleto.h"

namespace slips {

// The account data of SlipFixture plus the demo plant as assignor and its
// demo payer (server/demo/DemoSlips.h: "Frigorífico Vorla Ltda" with its
// address line, "Açougue São João" in Ribeirão Preto), document NF-4711,
// document date 2025-02-20.
void PreencherParaImpressao(boleto::TboTitulo& t, const std::string& banco);

// Text of a label's caption or of a memo's lines (joined by line breaks).
std::string Conteudo(const boleto::TRelatorioBoleto& r, const std::string& componente);

// The processing date printed by the fixture's clock.
inline constexpr const char* kHoje = "14/12/2026";

class Layout : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path pasta;  // TMPDIR of the test: the slips' temporary folder

private:
    std::string tmpdirAntes_;
    bool tinhaTmpdir_ = false;
};

}  // namespace slips
