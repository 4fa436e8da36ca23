// The slip model: bank codes, defaults, partial copies and the title list.
#include <gtest/gtest.h>

#include "SlipFixture.h"
#include "boleto/BancoRegistro.h"
#include "boleto/Cobranca.h"
#include "boleto/Inicializacao.h"
#include "boleto/Titulo.h"
#include "platform/rtl/Exceptions.h"

using namespace boleto;

namespace {

TEST(TboBanco, CodeIsNormalisedToThreeDigits) {
    const std::pair<const char*, const char*> casos[] = {
        {"1", "001"}, {"12345", "345"}, {"000", ""}, {"0", ""}, {"", ""}, {" 341 ", "341"}, {"1000", ""},
    };
    for (const auto& [escrito, guardado] : casos) {
        TboBanco b;
        // A code set beforehand shows that 000, 0, an empty text and 1000 clear the bank instead
        // of leaving 237 in place. The last three characters count: 12345 keeps 345, and 1000
        // keeps 000, which means no bank.
        b.SetCodigo("237");
        b.SetCodigo(escrito);
        EXPECT_EQ(b.Codigo(), guardado) << escrito;
    }
}

TEST(TboBanco, CheckDigitAndName) {
    Inicializar();
    // These digits fit a modulo 11 sum with weights 4, 3, 2. For 341 it is 12 + 12 + 2 = 26,
    // remainder 4, and 11 - 4 = 7. For 104 the sum is 12, remainder 1, and the resulting 10 is
    // written as 0.
    const std::pair<const char*, const char*> digitos[] = {
        {"341", "7"}, {"237", "2"}, {"104", "0"}, {"1", "9"}, {"", ""}};
    for (const auto& [codigo, digito] : digitos) {
        TboBanco b;
        b.SetCodigo(codigo);
        EXPECT_EQ(b.Digito(), digito) << codigo;
    }
    TboBanco b;
    try {
        // No code has been set, and the message shows that as 000.
        b.Nome();
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "O banco 000 não está disponível");
    }
    b.SetCodigo("341");
    EXPECT_EQ(b.Nome(), "Banco Itaú S.A.");
    struct SemNome {
        static std::string CalcularDigitoNossoNumero(const TboTitulo&) { return "0"; }
    };
    // The class is registered without a name function, so Nome finds the bank and raises a
    // different message from that for an unknown one.
    RegisterClass(ClasseDeBanco<SemNome>("TboBanco994"));
    TboBanco semNome;
    semNome.SetCodigo("994");
    try {
        semNome.Nome();
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "O nome do banco 994 não está disponível");
    }
    TboBanco copia;
    copia.Assign(b);
    EXPECT_EQ(copia.Codigo(), "341");
}

TEST(TboTitulo, DefaultsOfANewTitle) {
    TboTitulo t;
    EXPECT_EQ(t.TipoOcorrencia, toRemessaRegistrar);
    EXPECT_EQ(t.LocalPagamento, "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    EXPECT_EQ(t.CobrancaRegistrada, 1);
    EXPECT_EQ(t.TipoIdentificadorBoleto, 4);
    EXPECT_EQ(t.EspecieDocumento, edRecibo);
    EXPECT_EQ(t.AceiteDocumento, adNao);
    EXPECT_EQ(t.EmissaoBoleto, ebClienteEmite);
    EXPECT_EQ(t.ImprimeComprovanteEntrega, aNao);
    EXPECT_EQ(t.ImprimeFichaRegistro, tNao);
    EXPECT_EQ(t.Sacado.TipoInscricao, tiPessoaFisica);
    EXPECT_FALSE(t.Cedente.Cedente7posicoes);
    EXPECT_EQ(t.EmissaoQrCode.Gerar, 0);
    EXPECT_TRUE(t.QRCodePix.idLocation.empty() && t.QRCodePix.Location.empty() && t.QRCodePix.QrCode.empty() &&
                t.QRCodePix.IdTX.empty());
    // Zero is the unset state of amounts and dates, so a title filled only in part still has
    // defined values here.
    EXPECT_EQ(t.ValorDocumento, rtl::Currency());
    EXPECT_EQ(t.DataVencimento, 0.0);

    TboCobranca c;
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.TipoMovimento, tmRetorno);
    EXPECT_EQ(c.Titulos.Count(), 0);
}

TEST(TboEndereco, StateAndPostalCodeAreCutToTheirLength) {
    TboEndereco e;
    e.Estado = "SPX";
    e.CEP = "123456789";
    EXPECT_EQ(e.Estado.str(), "SP");
    EXPECT_EQ(e.CEP.str(), "12345678");
    // The limit counts characters: cutting after two bytes would leave only the first letter.
    e.Estado = "ÃÕX";  // two characters, four bytes
    EXPECT_EQ(e.Estado.str(), "ÃÕ");
}

TEST(TboTituloList, AddStoresWhatACopyKeeps) {
    Inicializar();
    TboTitulo t;
    // Bank 653 puts the company code into its free field. A copy drops that code, so the loss can
    // be seen in the barcode further down.
    slips::Preencher(t, "653");
    auto& conta = t.Cedente.ContaBancaria;
    // The fields get values different from their defaults, since an untouched field would look
    // dropped even if it had been copied.
    t.ChaveASBACE = "chave";
    t.TipoImpressaoBoleto = 1;
    t.EmissaoQrCode.Gerar = 1;
    t.QRCodePix.QrCode = "pix";
    conta.CIP = "130";
    conta.BancoCorrespondente = "637";
    conta.CodigoAgenciaCorrespondente = "1";
    conta.DigitoAgenciaCorrespondente = "2";
    conta.NumeroContaCorrespondente = "3";
    conta.DigitoContaCorrespondente = "4";
    conta.ImprimirDigitoBoleto = 1;
    conta.NossoNumeroRegraPadrao = 1;
    conta.BoletoResponsabilidade = "R";
    conta.NomeCliente = "Cliente";
    t.Cedente.IdentificacaoEmpresa = "empresa";
    t.Cedente.LinhaDigitavelRecibPagador = "linha";
    t.Cedente.Endereco.Cidade = "Chapecó";
    t.Sacado.Nome = "Pagador";
    t.Sacado.TipoInscricao = tiPessoaJuridica;
    t.SacadoAvalista.ContaBancaria.Banco.SetCodigo("104");
    t.Instrucoes.Add("Não receber após o vencimento");
    t.ValorMoraJuros = rtl::Currency::FromString("1.5");
    t.DataBaixa = 45000;
    t.GeraObsevacaoPadraoVariaveis = 1;

    TboTituloList lista;
    ASSERT_EQ(lista.Add(t), 0);
    const TboTitulo& copia = lista.Items(0);

    // Not carried.
    EXPECT_EQ(copia.ChaveASBACE, "");
    EXPECT_EQ(copia.DataJuliana, "");
    EXPECT_EQ(copia.TipoImpressaoBoleto, 0);
    EXPECT_EQ(copia.EmissaoQrCode.Gerar, 0);
    EXPECT_EQ(copia.QRCodePix.QrCode, "");
    const auto& c = copia.Cedente.ContaBancaria;
    EXPECT_EQ(c.CIP, "");
    // The joined text is empty only if each of the five parts is.
    EXPECT_EQ(c.BancoCorrespondente + c.CodigoAgenciaCorrespondente + c.DigitoAgenciaCorrespondente +
                  c.NumeroContaCorrespondente + c.DigitoContaCorrespondente,
              "");
    EXPECT_EQ(c.ImprimirDigitoBoleto, 0);
    EXPECT_EQ(c.NossoNumeroRegraPadrao, 0);
    EXPECT_EQ(c.BoletoResponsabilidade, "");
    EXPECT_EQ(copia.Cedente.CodigoEmpresaBanco, "");
    EXPECT_EQ(copia.Cedente.IdentificacaoEmpresa, "");

    // Carried.
    EXPECT_EQ(c.Banco.Codigo(), "653");
    EXPECT_EQ(c.NomeCliente, "Cliente");
    EXPECT_EQ(c.UsoBanco, " XY ");
    EXPECT_EQ(c.NumeroContrato, "345");
    EXPECT_EQ(copia.Cedente.CodigoConvenio, "1234567");
    EXPECT_EQ(copia.Cedente.LinhaDigitavelRecibPagador, "linha");
    EXPECT_EQ(copia.Cedente.Endereco.Cidade, "Chapecó");
    EXPECT_EQ(copia.Sacado.Nome, "Pagador");
    EXPECT_EQ(copia.Sacado.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(copia.SacadoAvalista.ContaBancaria.Banco.Codigo(), "104");
    ASSERT_EQ(copia.Instrucoes.Count(), 1);
    EXPECT_EQ(copia.Instrucoes[0], "Não receber após o vencimento");
    EXPECT_EQ(copia.ValorMoraJuros, rtl::Currency::FromString("1.5"));
    EXPECT_EQ(copia.DataBaixa, 45000.0);
    EXPECT_EQ(copia.GeraObsevacaoPadraoVariaveis, 1);
    EXPECT_EQ(copia.NossoNumero, "12345678");

    // The copy of a bank 653 title lost its company code: eight zeros in the free field.
    EXPECT_EQ(lista.Items(0).CodigoBarra()->Codigo.substr(19 + 13, 8), "00000000");
    // Offset 32 is the 19 digits before the free field plus 13 inside it, so this reads positions
    // 33 to 40 of the code.
    EXPECT_EQ(t.CodigoBarra()->Codigo.substr(19 + 13, 8), "55443322");

    // Later changes to the caller's title stay out of the list.
    t.NossoNumero = "999";
    // The instruction list is copied with the title, not shared, so the stored one still has a
    // single line.
    t.Instrucoes.Add("outra");
    EXPECT_EQ(lista.Items(0).NossoNumero, "12345678");
    EXPECT_EQ(lista.Items(0).Instrucoes.Count(), 1);
    // The list is searched by address, so the caller's title is not found although its copy is
    // inside.
    EXPECT_EQ(lista.IndexOf(&t), -1);
}

// Adds no members; it only gives a title another runtime type, which lets the test tell exact
// matches from derived ones.
struct TituloEspecial : TboTitulo {};

TEST(TboTituloList, InsertRemoveAndFind) {
    TboTituloList lista;
    TboTitulo modelo;
    lista.Add(modelo);
    auto proprio = std::make_unique<TituloEspecial>();
    TboTitulo* p = proprio.get();
    // Insert takes ownership, so p serves only to identify the object and must not be dereferenced
    // after Remove.
    lista.Insert(0, std::move(proprio));
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista.IndexOf(p), 0);
    EXPECT_EQ(lista.FindInstanceOf<TituloEspecial>(true, 0), 0);
    // With true the type must match exactly, so the special title at 0 is skipped; with false a
    // derived type counts too. The second argument is where the search starts, and a start past
    // the end gives -1.
    EXPECT_EQ(lista.FindInstanceOf<TboTitulo>(true, 0), 1);
    EXPECT_EQ(lista.FindInstanceOf<TboTitulo>(false, 0), 0);
    EXPECT_EQ(lista.FindInstanceOf<TituloEspecial>(false, 1), -1);
    EXPECT_EQ(lista.FindInstanceOf<TboTitulo>(false, 5), -1);
    EXPECT_EQ(lista.Remove(p), 0);
    EXPECT_EQ(lista.Count(), 1);
    // Add stored a copy of modelo, so this address was never in the list.
    EXPECT_EQ(lista.Remove(&modelo), -1);
    // With one title left, index 1 is already outside for reading, and 3 lies beyond the end for
    // inserting.
    EXPECT_THROW(lista.Items(1), rtl::Exception);
    EXPECT_THROW(lista.Insert(3, std::make_unique<TboTitulo>()), rtl::Exception);
    lista.Clear();
    EXPECT_EQ(lista.Count(), 0);
}

}  // namespace
