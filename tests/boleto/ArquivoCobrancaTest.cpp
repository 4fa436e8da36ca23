// A collection's remittance and return files: which bank and layout, when a
// file is written, how a return file is recognised and decoded.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <functional>

#include "CnabFixture.h"
#include "boleto/BancoRegistro.h"
#include "boleto/Cobranca.h"
#include "boleto/Inicializacao.h"
#include "platform/rtl/Exceptions.h"

using namespace boleto;
using cnabtest::Linha;
using cnabtest::Mensagem;
using cnabtest::Z;

namespace {

// Each test writes its own file in a fresh temporary folder, lets a TboCobranca generate or read
// it, and then checks the message, the result and the state left in the collection. Collections
// are given start values that differ from the expected ones wherever a check must prove that a
// call changed, or did not change, a property. Return files are built by Retorno341 and altered in
// place, so its column positions and its stride of 402 bytes a line are relied on by the tests
// that patch it.
class ArquivoCobranca : public ::testing::Test {
protected:
    void SetUp() override {
        Inicializar();
        // A fatal failure here keeps the test body from running, so no test writes to an invalid
        // path.
        ASSERT_TRUE(dir_.isValid());
    }

    // Builds the path only and creates nothing, which is why a test can later check that no file
    // exists there.
    std::string Caminho(const char* nome) const { return dir_.filePath(nome).toStdString(); }

    // A return file of bank 341 with one detail, its lines joined by CR LF.
    static std::string Retorno341(const std::string& nomeSacado = "JOAO DA SILVA") {
        // Positions in Linha count from 1: the bank code at 77 is at index 76 of the string. The
        // 00007 at 109 is the number expected back as NumeroArquivo 7.
        const std::string header = Linha(400, {{1, "02RETORNO01COBRANCA"},
                                               {47, "FRIGORIFICO VORLA"},
                                               {77, "341"},
                                               {95, "010325"},
                                               {109, "00007"},
                                               {395, "000001"}});
        // The name has the 30 columns 325 to 354, and FIM follows at 355, so a name field read one
        // column too long would pick up its F.
        const std::string detalhe = Linha(400, {{1, "1"},
                                                {2, "02"},
                                                {63, "12345678"},
                                                {109, "06"},
                                                {153, "0000000123456"},
                                                {174, "01"},
                                                {176, Z(13)},
                                                {215, Z(13)},
                                                {228, Z(13)},
                                                {241, Z(13)},
                                                {267, Z(13)},
                                                {280, Z(13)},
                                                {296, "110325"},
                                                {325, nomeSacado},
                                                {355, "FIM"},
                                                {395, "000002"}});
        // Every line ends in CR LF, the last one too: 402 bytes each, with the detail starting at
        // offset 402.
        return header + "\r\n" + detalhe + "\r\n" + Linha(400, {{1, "9"}, {395, "000003"}}) + "\r\n";
    }

    // Its destructor deletes the folder and whatever the test wrote there.
    QTemporaryDir dir_;
};

TEST_F(ArquivoCobranca, EmptyCollectionWritesNothing) {
    TboCobranca c;
    c.NomeArquivo = Caminho("vazio.rem");
    EXPECT_EQ(Mensagem([&] { c.GerarRemessa(); }),
              "Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia");
    // The movement was not set above. A run that has titles turns tmRetorno into tmRemessa, so
    // finding tmRetorno here shows that the empty collection is refused before that step.
    EXPECT_EQ(c.TipoMovimento, tmRetorno);
    EXPECT_FALSE(std::filesystem::exists(c.NomeArquivo));
}

TEST_F(ArquivoCobranca, MovementBecomesRemittanceUnlessItIsATest) {
    // Only tmRemessaTeste and tmRemessa itself stay as they are. The test flag of a return is not
    // carried over: tmRetornoTeste becomes tmRemessa, not tmRemessaTeste.
    const std::pair<TTipoMovimento, TTipoMovimento> casos[] = {
        {tmRetorno, tmRemessa}, {tmRetornoTeste, tmRemessa},      {tmOutro, tmRemessa},
        {tmRemessa, tmRemessa}, {tmRemessaTeste, tmRemessaTeste},
    };
    for (const auto& [antes, depois] : casos) {
        TboCobranca c;
        TboTitulo t;
        cnabtest::PreencherTitulo(t, "237");  // a bank that declines quietly
        c.Titulos.Add(t);
        c.TipoMovimento = antes;
        c.NomeArquivo = Caminho("silencio.rem");
        // The bank answers false without an exception. The movement is changed all the same, so it
        // is set whether or not the bank produces lines, while the file is left unwritten.
        EXPECT_FALSE(c.GerarRemessa());
        EXPECT_EQ(c.TipoMovimento, depois) << antes;
        EXPECT_FALSE(std::filesystem::exists(c.NomeArquivo));
    }
}

TEST_F(ArquivoCobranca, RemittanceIsSavedInWindowsAnsiWithCrLfReplacingAnOlderFile) {
    TboCobranca c;
    TboTitulo t;
    cnabtest::PreencherTitulo(t, "341");
    c.Titulos.Add(t);
    c.NomeArquivo = Caminho("remessa.rem");
    // The older file is longer than the new one, 5000 bytes against 1206, so a write that did not
    // truncate would leave a tail of x and fail the size check.
    cnabtest::GravarBytes(c.NomeArquivo, std::string(5000, 'x'));
    ASSERT_TRUE(c.GerarRemessa());
    const std::string bytes = cnabtest::LerBytes(c.NomeArquivo);
    // One title gives three records of 400 characters plus CR LF. The check is fatal because the
    // loop below cuts at fixed offsets, and substr throws when an offset lies past the end.
    ASSERT_EQ(bytes.size(), 3u * 402u);
    // The line ends are at offsets 400, 802 and 1204.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(bytes.substr(i * 402 + 400, 2), "\r\n");
}

TEST_F(ArquivoCobranca, WholeFileGoesToTheFirstTitlesBank) {
    TboCobranca c;
    TboTitulo t;
    cnabtest::PreencherTitulo(t, "653");
    c.Titulos.Add(t);
    // The same variable is refilled for the second title. The message expected below names 653, so
    // the first title must stay in the collection as it was when added.
    cnabtest::PreencherTitulo(t, "341");
    c.Titulos.Add(t);
    c.NomeArquivo = Caminho("misto.rem");
    // Bank 653 gets the whole collection and refuses the title of bank 341; the file is not split
    // by bank.
    EXPECT_EQ(Mensagem([&] { c.GerarRemessa(); }), "Titulo não pertence ao banco 653 - Banco Indusval S. A. - Voiter");

    // Bank 100 has no class, so the refusal comes from the dispatch and not from a bank's own
    // rules.
    TboCobranca semClasse;
    cnabtest::PreencherTitulo(t, "100");
    semClasse.Titulos.Add(t);
    semClasse.NomeArquivo = Caminho("cem.rem");
    EXPECT_EQ(Mensagem([&] { semClasse.GerarRemessa(); }),
              "Processamento de arquivos remessa / retorno para o banco 100 não está disponível");
}

// One refused file: its first line, the end of the message and the layout the collection must hold
// afterwards.
struct RecusaCase {
    const char* caso;
    std::string primeira;
    std::string mensagem;  // after the path
    // Set even though the file is refused: the line length alone decides it, 240 or 400, and any
    // other length gives laOutro.
    TLayoutArquivo layout;
};

TEST_F(ArquivoCobranca, ReturnFilesAreRecognisedByTheirFirstLine) {
    // The first two lines have a known length but are not marked as returns. The last two carry
    // the right return text and miss 400 characters by one, so the length is tested exactly.
    const RecusaCase casos[] = {
        {"CNAB 240 remittance", Linha(240, {{1, "104"}, {8, "0"}, {143, "1"}}),
         " não é um arquivo de retorno de cobrança com layout CNAB240", laCNAB240},
        {"CNAB 400 remittance", Linha(400, {{1, "01REMESSA01COBRANCA"}, {77, "341"}}),
         " não é um arquivo de retorno de cobrança com layout CNAB400", laCNAB400},
        {"399 characters", Linha(399, {{1, "02RETORNO01COBRANCA"}, {77, "341"}}),
         " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400", laOutro},
        {"401 characters", Linha(401, {{1, "02RETORNO01COBRANCA"}, {77, "341"}}),
         " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400", laOutro},
    };
    for (const auto& caso : casos) {
        TboCobranca c;
        TboTitulo velho;
        c.Titulos.Add(velho);
        // Starts from a layout other than the expected one, so the check below proves that
        // LerRetorno assigned it.
        c.LayoutArquivo = caso.layout == laOutro ? laCNAB400 : laOutro;
        c.NomeArquivo = Caminho("recusado.ret");
        // Two more lines follow the first, because a file with a header alone is not refused but
        // answered with false.
        cnabtest::GravarBytes(c.NomeArquivo, caso.primeira + "\r\n" + Linha(400, {{1, "1"}}) + "\r\n9\r\n");
        EXPECT_EQ(Mensagem([&] { c.LerRetorno(); }), c.NomeArquivo + caso.mensagem) << caso.caso;
        EXPECT_EQ(c.LayoutArquivo, caso.layout) << caso.caso;
        EXPECT_EQ(c.TipoMovimento, tmRetorno) << "left as it was: " << caso.caso;
        // The old title is gone although nothing was read: the collection is emptied even when the
        // file is refused.
        EXPECT_EQ(c.Titulos.Count(), 0) << caso.caso;
    }
}

TEST_F(ArquivoCobranca, MissingOrShortReturnFiles) {
    TboCobranca c;
    TboTitulo velho;
    c.Titulos.Add(velho);
    c.NomeArquivo = Caminho("nao-existe.ret");
    // The titles are cleared for a missing file too, as the next check shows.
    EXPECT_EQ(Mensagem([&] { c.LerRetorno(); }), "O arquivo " + c.NomeArquivo + " não foi localizado");
    EXPECT_EQ(c.Titulos.Count(), 0);

    // A header alone, or nothing, is no return: blank lines after it are no records.
    c.NomeArquivo = Caminho("curto.ret");
    // Four files without a second record: empty, blank lines only, a header without a line end,
    // and a header followed by blank lines, a tab and the DOS end-of-file character 1A.
    for (const std::string& bytes :
         {std::string(), std::string("\r\n  \r\n"), Linha(400, {{1, "02RETORNO01COBRANCA"}, {77, "341"}}),
          Linha(400, {{1, "02RETORNO01COBRANCA"}, {77, "341"}}) + "\r\n\r\n\t\r\n\x1A"}) {
        c.Titulos.Add(velho);
        // Neither value fits the header used here, a CNAB 400 return, so either would change if
        // the file were processed. The title is added again because each read empties the
        // collection.
        c.TipoMovimento = tmRemessa;
        c.LayoutArquivo = laCNAB240;
        cnabtest::GravarBytes(c.NomeArquivo, bytes);
        EXPECT_FALSE(c.LerRetorno()) << bytes.size();
        EXPECT_EQ(c.Titulos.Count(), 0);
        EXPECT_EQ(c.TipoMovimento, tmRemessa) << "nothing else changes";
        EXPECT_EQ(c.LayoutArquivo, laCNAB240);
    }

    // The path exists, so a plain existence test would accept it; the folder has to be reported
    // like a missing file.
    c.NomeArquivo = dir_.path().toStdString();
    EXPECT_EQ(Mensagem([&] { c.LerRetorno(); }), "O arquivo " + c.NomeArquivo + " não foi localizado")
        << "a folder is not a file";
}

TEST_F(ArquivoCobranca, ReturnGoesToTheBankOfItsHeader) {
    TboCobranca c;
    c.NomeArquivo = Caminho("itau.ret");
    // A wrong layout on purpose: the reader must take it from the file and not from the property.
    c.LayoutArquivo = laCNAB240;
    cnabtest::GravarBytes(c.NomeArquivo, Retorno341());
    ASSERT_TRUE(c.LerRetorno());
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.TipoMovimento, tmRetorno);
    EXPECT_EQ(c.NumeroArquivo, 7);
    ASSERT_EQ(c.Titulos.Count(), 1);
    EXPECT_EQ(c.Titulos.Items(0).TipoOcorrencia, toRetornoLiquidado);

    // Bank 100 has no class, and 001 has one whose reader raises. The code "34 " is used with its
    // blank, hence the two spaces in the message.
    const std::pair<const char*, const char*> bancos[] = {
        {"100", "Processamento de arquivos remessa / retorno para o banco 100 não está disponível"},
        {"34 ", "Processamento de arquivos remessa / retorno para o banco 34  não está disponível"},
        {"001", "Processamento de arquivo retorno não está disponível para o banco 001 - Banco do Brasil SA"},
    };
    for (const auto& [codigo, mensagem] : bancos) {
        std::string arquivo = Retorno341();
        // Column 77 is index 76. Three characters replace three, so the header keeps its 400
        // characters and is still recognised.
        arquivo.replace(76, 3, codigo);
        cnabtest::GravarBytes(c.NomeArquivo, arquivo);
        EXPECT_EQ(Mensagem([&] { c.LerRetorno(); }), mensagem) << codigo;
    }

    // A bank whose reader declines: the file is recognised, and refused
    // rather than reported as a return without titles.
    std::string arquivo = Retorno341();
    arquivo.replace(76, 3, "237");
    cnabtest::GravarBytes(c.NomeArquivo, arquivo);
    EXPECT_EQ(Mensagem([&] { c.LerRetorno(); }),
              "O arquivo " + c.NomeArquivo + " não foi lido: o banco 237 não lê arquivos de retorno");
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.Titulos.Count(), 0);
}

TEST_F(ArquivoCobranca, ReturnTextIsWindowsAnsiUnlessAByteOrderMarkSaysOtherwise) {
    // "JOÃO" is four characters; in Windows-1252 the Ã is one byte.
    std::string ansi = Retorno341("JOAO");
    // The 402 bytes of the header with its line end, plus 324 for column 325.
    const std::size_t nome = 402 + 324;
    // Four bytes replace four, so the columns after the name do not move.
    ansi.replace(nome, 4, "JO\xC3O");
    // Here the Ã takes two bytes, so the columns are right only if they are counted in characters
    // after decoding.
    const std::string utf8 = "\xEF\xBB\xBF" + Retorno341("JOÃO");
    std::string utf16 = "\xFF\xFE";
    // Low byte first, as the mark FF FE announces: Ã, U+00C3, is written as C3 00.
    for (char16_t u : QString::fromStdString(Retorno341("JOÃO")).toStdU16String()) {
        utf16.push_back(static_cast<char>(u & 0xFF));
        utf16.push_back(static_cast<char>(u >> 8));
    }
    const std::pair<const char*, std::string> arquivos[] = {{"ansi", ansi}, {"utf-8", utf8}, {"utf-16", utf16}};
    for (const auto& [caso, bytes] : arquivos) {
        TboCobranca c;
        c.NomeArquivo = Caminho("acentos.ret");
        cnabtest::GravarBytes(c.NomeArquivo, bytes);
        ASSERT_TRUE(c.LerRetorno()) << caso;
        ASSERT_EQ(c.Titulos.Count(), 1) << caso;
        // The name keeps its padding: 4 letters and 26 blanks fill the 30 columns. Counting UTF-8
        // bytes instead would leave 25 blanks.
        EXPECT_EQ(c.Titulos.Items(0).Sacado.Nome, "JOÃO" + std::string(26, ' ')) << caso;
    }
}

TEST_F(ArquivoCobranca, LinesMayEndInCrLfLfOrCr) {
    const std::string crlf = Retorno341();
    for (const char* fim : {"\n", "\r"}) {
        std::string bytes;
        for (std::size_t i = 0; i < crlf.size(); ++i) {
            // Only whole CR LF pairs are replaced; the extra increment steps over the LF, which
            // would otherwise be copied as a second line end.
            if (crlf.compare(i, 2, "\r\n") == 0) {
                bytes += fim;
                ++i;
            } else {
                bytes += crlf[i];
            }
        }
        TboCobranca c;
        c.NomeArquivo = Caminho("fins.ret");
        cnabtest::GravarBytes(c.NomeArquivo, bytes);
        // If a lone CR did not end a line, the second file would be a single line of 1203
        // characters and match no layout.
        ASSERT_TRUE(c.LerRetorno());
        EXPECT_EQ(c.Titulos.Count(), 1);
    }
}

}  // namespace
