// A slip whose PIX charge the bank's stand-in created, printed: the QR code
// on the PDF reads back to the bank's payload.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../PixSlipFixture.h"
#include "LayoutFixture.h"
#include "support/BRCodeCheck.h"
#include "support/LeitorBRCode.h"
#include "support/PdfTools.h"

using namespace boleto;

class PixBoleto : public slips::Layout {
protected:
    standin::BankStandIn bank{pixtest::Pki::Get().server, pixtest::Pki::Get().ca};
    // Built from bank, so it must stay declared after it: members are constructed in declaration
    // order and destroyed in reverse.
    pixtest::StandInDeployment implantacao{bank};
};

TEST_F(PixBoleto, TheQrCodeOfTheBanksChargePrintsOnTheSlip) {
    TboTitulo t;
    slips::PreencherParaImpressao(t, "341");
    pixslip::PreencherPix(t.EmissaoQrCode, bank);
    const TQrCodePIX& qr = t.GerarCobrancaPix();
    ASSERT_FALSE(qr.IdTX.empty());
    const std::string payload = bank.Charge(qr.IdTX)["pixCopiaECola"];
    ASSERT_EQ(qr.QrCode, payload);
    const auto lido = testsupport::LerBRCode(payload);
    EXPECT_TRUE(lido.crcValido) << payload;
    EXPECT_TRUE(testsupport::BRCodeValido(payload));
    EXPECT_EQ(lido.campos["26"]["25"], qr.Location);

    rtl::TStringList linhas;
    const std::string pdf = t.GerarPDF("", "A", linhas);
    const std::filesystem::path png = testsupport::PdfPagePng(pdf, 1);
    ASSERT_FALSE(png.empty()) << "pdftoppm wrote no page";
    std::istringstream simbolos(testsupport::ImageSymbols(png));
    std::vector<std::string> qrs;
    // Symbols of other kinds are skipped; substr(8) drops the eight characters of "QR-Code:" and
    // leaves the payload.
    for (std::string linha; std::getline(simbolos, linha);)
        if (linha.rfind("QR-Code:", 0) == 0) qrs.push_back(linha.substr(8));
    // With no QR code found, the loop below would compare nothing and pass.
    ASSERT_FALSE(qrs.empty()) << "no QR code on the page";
    for (const auto& q : qrs) EXPECT_EQ(q, payload) << "every QR image of the slip is the charge's";
}
