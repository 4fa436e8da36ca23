// Every request of a slip's PIX charge is safe to repeat. Five flows (a
// due-date charge made or replaced, an immediate charge made, replaced or
// reused), each with one of its requests failing in one of three ways (the
// bank answers 503; the bank does the work and its answer comes after the
// client's time-out; the bank does the work and its answer cannot be read),
// each followed by one retry in either way a caller retries (with the ids
// it copied from QRCodePix, or with the settings as the slip left them). At
// every step the bank holds at most one payable charge of the slip and the
// slip shows that charge's code or none; no failure is reported as success,
// and the retry gives the slip its charge.
#include <algorithm>
#include <ostream>
#include <vector>

#include "PixSlipFixture.h"
#include "support/ParamNames.h"

using boleto::TQrCodePIX;
using nlohmann::json;
using pixtest::Sandbox;
using Falha = standin::BankStandIn::Failure;

namespace {

enum class Fluxo { VencimentoNova, VencimentoSubstituida, ImediataNova, ImediataSubstituida, ImediataReusada };
enum class Pedido { Token, Consulta, Remocao, Criacao };
enum class Tipo { Indisponivel, RespostaPerdida, RespostaIlegivel };
enum class Retentativa { ComIdsCopiados, ComoOTituloDeixou };

struct Caso {
    Fluxo fluxo;
    Pedido pedido;
    Tipo tipo;
    Retentativa como;
};

bool Vencimento(Fluxo f) { return f == Fluxo::VencimentoNova || f == Fluxo::VencimentoSubstituida; }
bool HaCobrancaAntes(Fluxo f) { return f != Fluxo::VencimentoNova && f != Fluxo::ImediataNova; }

// The requests a flow sends, in order.
std::vector<Pedido> PedidosDo(Fluxo f) {
    switch (f) {
    case Fluxo::VencimentoNova:
    case Fluxo::ImediataNova: return {Pedido::Token, Pedido::Criacao};
    case Fluxo::VencimentoSubstituida:
    case Fluxo::ImediataSubstituida: return {Pedido::Token, Pedido::Consulta, Pedido::Remocao, Pedido::Criacao};
    case Fluxo::ImediataReusada: return {Pedido::Token, Pedido::Consulta};
    }
    return {};
}

std::vector<Caso> Casos() {
    std::vector<Caso> casos;
    for (Fluxo f : {Fluxo::VencimentoNova, Fluxo::VencimentoSubstituida, Fluxo::ImediataNova,
                    Fluxo::ImediataSubstituida, Fluxo::ImediataReusada})
        for (Pedido p : PedidosDo(f))
            for (Tipo t : {Tipo::Indisponivel, Tipo::RespostaPerdida, Tipo::RespostaIlegivel})
                for (Retentativa r : {Retentativa::ComIdsCopiados, Retentativa::ComoOTituloDeixou})
                    casos.push_back({f, p, t, r});
    return casos;
}

void PrintTo(const Caso& c, std::ostream* os) {
    static const char* const kFluxos[] = {"due date new", "due date replaced", "immediate new", "immediate replaced",
                                          "immediate reused"};
    static const char* const kPedidos[] = {"token", "GET", "PATCH", "PUT"};
    static const char* const kTipos[] = {"503", "answer lost", "answer garbled"};
    static const char* const kRetentativas[] = {"retried with copied ids", "retried as left"};
    *os << kFluxos[static_cast<int>(c.fluxo)] << " " << kPedidos[static_cast<int>(c.pedido)] << " "
        << kTipos[static_cast<int>(c.tipo)] << " " << kRetentativas[static_cast<int>(c.como)];
}

class PixRetry : public ::testing::TestWithParam<Caso> {
protected:
    standin::BankStandIn bank{pixtest::Pki::Get().server, pixtest::Pki::Get().ca};
    pixtest::StandInDeployment implantacao{bank};
    boleto::TboTitulo t;

    std::string Recurso() const { return Vencimento(GetParam().fluxo) ? "/cobv/" : "/cob/"; }

    TQrCodePIX& Gerar() { return Vencimento(GetParam().fluxo) ? t.GerarCobrancaPix() : t.GerarCobrancaImediataPix(); }

    void Guardar(const TQrCodePIX& r) {
        t.EmissaoQrCode.TXID = r.IdTX;
        t.EmissaoQrCode.idLocation = r.idLocation;
        t.EmissaoQrCode.Location = r.Location;
    }

    void Falhar(Pedido pedido, Tipo tipo) {
        Falha falha;
        switch (tipo) {
        case Tipo::Indisponivel: falha = {503, R"({"title":"Serviço indisponível","status":503})", 0}; break;
        case Tipo::RespostaPerdida: falha = {0, "", 3000, Falha::Lose}; break;
        case Tipo::RespostaIlegivel: falha = {0, "", 0, Falha::Garble}; break;
        }
        switch (pedido) {
        case Pedido::Token: bank.Fail("POST", "/api/jwt", falha); break;
        case Pedido::Consulta: bank.Fail("GET", Sandbox(Recurso()), falha); break;
        case Pedido::Remocao: bank.Fail("PATCH", Sandbox(Recurso()), falha); break;
        case Pedido::Criacao: bank.Fail("PUT", Sandbox(Recurso()), falha); break;
        }
    }

    // The slip's charges that a payer could pay now.
    std::vector<json> Pagaveis() const {
        std::vector<json> out;
        std::vector<std::string> vistos;
        for (const auto& pedido : pixtest::SandboxRequests(bank, "PUT", Recurso())) {
            const std::string txid = pedido.path.substr(Sandbox(Recurso()).size());
            if (std::find(vistos.begin(), vistos.end(), txid) != vistos.end()) continue;
            vistos.push_back(txid);
            const json c = bank.Charge(txid);
            if (!c.is_null() && c["status"] == "ATIVA") out.push_back(c);
        }
        return out;
    }

    // At most one payable charge, and the slip shows its code or none.
    void ConfereOQueOTituloMostra() const {
        const auto pagaveis = Pagaveis();
        EXPECT_LE(pagaveis.size(), 1u) << "payable charges of one slip";
        if (t.QRCodePix.QrCode.empty()) return;
        ASSERT_EQ(pagaveis.size(), 1u) << "the slip shows a code nobody can pay: " << t.QRCodePix.QrCode;
        EXPECT_EQ(t.QRCodePix.QrCode, pagaveis[0]["pixCopiaECola"]);
        EXPECT_EQ(t.QRCodePix.IdTX, pagaveis[0]["txid"]);
    }
};

TEST_P(PixRetry, LeavesOnePayableChargeWhoseCodeTheSlipShows) {
    const Caso& c = GetParam();
    pixslip::PreencherPix(t.EmissaoQrCode, bank);
    t.EmissaoQrCode.TimeOut = 1500;
    if (HaCobrancaAntes(c.fluxo)) {
        Guardar(Gerar());
        ASSERT_FALSE(t.QRCodePix.QrCode.empty());
    }
    // A slip whose amount changed has its charge replaced.
    if (c.fluxo == Fluxo::VencimentoSubstituida || c.fluxo == Fluxo::ImediataSubstituida)
        t.EmissaoQrCode.ValorOriginal = 999.99;

    Falhar(c.pedido, c.tipo);
    bool levantou = false;
    try {
        Gerar();
    } catch (const std::exception&) {
        levantou = true;
    }
    EXPECT_TRUE(levantou || t.QRCodePix.QrCode.empty()) << "a failure reported as success";
    ConfereOQueOTituloMostra();

    bank.ClearFailures();
    if (c.como == Retentativa::ComIdsCopiados) Guardar(t.QRCodePix);
    ASSERT_NO_THROW(Gerar());
    EXPECT_FALSE(t.QRCodePix.QrCode.empty()) << "the retry gives the slip its charge";
    ConfereOQueOTituloMostra();
    EXPECT_EQ(Pagaveis().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Flows, PixRetry, ::testing::ValuesIn(Casos()), testsupport::PrintedName());

}  // namespace
