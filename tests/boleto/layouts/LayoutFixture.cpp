#include "LayoutFixture.h"

#include "../SlipFixture.h"
#include "boleto/Inicializacao.h"
#include "platform/rtl/DateTime.h"

#include <cstdlib>
#include <unistd.h>

namespace slips {

void PreencherParaImpressao(boleto::TboTitulo& t, const std::string& banco) {
    Preencher(t, banco);
    t.Cedente.Nome = "Frigorífico Vorla Ltda";
    t.Cedente.RazaoSocial = "FRIGORIFICO VORLA LTDA";
    t.Cedente.TipoInscricao = boleto::tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = "12345678000195";
    t.Cedente.EnderecoCedente = "Rodovia BR-050, km 12 - Uberaba - MG";
    t.Cedente.Endereco.Rua = "Rodovia BR-050";
    t.Cedente.Endereco.Numero = "km 12";
    t.Cedente.Endereco.Bairro = "Distrito Industrial";
    t.Cedente.Endereco.Cidade = "Uberaba";
    t.Cedente.Endereco.Estado = "MG";
    t.Cedente.Endereco.CEP = "38064750";
    t.Sacado.Nome = "Açougue São João";
    t.Sacado.TipoInscricao = boleto::tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = "12345678909";
    t.Sacado.Endereco.Rua = "Rua das Palmeiras";
    t.Sacado.Endereco.Numero = "250";
    t.Sacado.Endereco.Complemento = "Loja 2";
    t.Sacado.Endereco.Bairro = "Centro";
    t.Sacado.Endereco.Cidade = "Ribeirão Preto";
    t.Sacado.Endereco.Estado = "SP";
    t.Sacado.Endereco.CEP = "14010000";
    t.NumeroDocumento = "NF-4711";
    t.DataDocumento = rtl::EncodeDate(2025, 2, 20);
}

std::string Conteudo(const boleto::TRelatorioBoleto& r, const std::string& componente) {
    if (!r.Existe(componente)) return "<" + componente + " missing>";
    if (auto* l = dynamic_cast<report::Label*>(r.FindItem(componente))) return l->Caption;
    return r.Memo(componente).Text;
}

void Layout::SetUp() {
    boleto::Inicializar();
    rtl::SetClock([] { return rtl::EncodeDateTime(2026, 12, 14, 19, 30, 45); });
    if (const char* t = std::getenv("TMPDIR")) tinhaTmpdir_ = true, tmpdirAntes_ = t;
    pasta = std::filesystem::temp_directory_path() /
            ("vorla-slips-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    setenv("TMPDIR", pasta.c_str(), 1);
}

void Layout::TearDown() {
    rtl::ResetClock();
    if (tinhaTmpdir_)
        setenv("TMPDIR", tmpdirAntes_.c_str(), 1);
    else
        unsetenv("TMPDIR");
    std::error_code ignorado;
    std::filesystem::remove_all(pasta, ignorado);
}

}  // namespace slips
