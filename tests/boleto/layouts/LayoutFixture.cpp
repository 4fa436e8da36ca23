/*
 * Fills a title with demo data, reads filled layouts back as text, and fences each test with a
 * fixed clock and its own TMPDIR, which SetUp installs and TearDown undoes.
 */
#include "LayoutFixture.h"

#include <unistd.h>

#include <cstdlib>

#include "../SlipFixture.h"
#include "boleto/Inicializacao.h"
#include "platform/rtl/DateTime.h"
#include "server/demo/DemoSlips.h"

namespace slips {

void PreencherParaImpressao(boleto::TboTitulo& t, const std::string& banco) {
    Preencher(t, banco);
    demo::Cedente(t);
    demo::Sacado(t);
    t.NumeroDocumento = "NF-4711";
    t.DataDocumento = rtl::EncodeDate(2025, 2, 20);
}

std::string Conteudo(const boleto::TRelatorioBoleto& r, const std::string& componente) {
    if (!r.Existe(componente)) return "<" + componente + " missing>";
    // A component that is no Label is read as a memo.
    if (auto* l = dynamic_cast<report::Label*>(r.FindItem(componente))) return l->Caption;
    return r.Memo(componente).Text;
}

void Layout::SetUp() {
    boleto::Inicializar();
    rtl::SetClock([] { return rtl::EncodeDateTime(2026, 12, 14, 19, 30, 45); });
    if (const char* t = std::getenv("TMPDIR")) tinhaTmpdir_ = true, tmpdirAntes_ = t;
    // Built before TMPDIR changes, so the folder lies under the original one; process id and test
    // name keep parallel runs apart.
    pasta = std::filesystem::temp_directory_path() / ("vorla-slips-" + std::to_string(getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    setenv("TMPDIR", pasta.c_str(), 1);
}

void Layout::TearDown() {
    rtl::ResetClock();
    if (tinhaTmpdir_) setenv("TMPDIR", tmpdirAntes_.c_str(), 1);
    else unsetenv("TMPDIR");
    // The error_code overload reports a failed removal instead of throwing.
    std::error_code ignorado;
    std::filesystem::remove_all(pasta, ignorado);
}

}  // namespace slips
