// Return files that are not whole or hold what no field may hold: each is
// refused as a whole, with the line, the field, its positions and the text
// found, and the collection keeps no title of it.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "CnabFixture.h"
#include "boleto/Cobranca.h"
#include "boleto/Inicializacao.h"
#include "platform/rtl/Exceptions.h"
#include "support/ParamNames.h"
#include "support/TestPaths.h"

using namespace boleto;

namespace {

using Linhas = std::vector<std::string>;

// The lines of a sample return as bytes (Windows-1252: one byte per character,
// so byte positions are field positions).
Linhas Amostra(const std::string& nome) {
    // Windows-1252 bytes are kept as read, with no conversion to UTF-8. An accented letter would
    // otherwise take two bytes and shift the fields after it.
    const std::string bytes = cnabtest::LerBytes(testsupport::sourceDir() + "/tests/boleto/samples/" + nome);
    Linhas linhas;
    std::size_t inicio = 0;
    // A line counts once its CR LF is found. Bytes after the last CR LF are dropped and a file
    // without CR LF gives no lines, so a sample must end in a line break for its trailer to be
    // kept.
    for (std::size_t fim = bytes.find("\r\n"); fim != std::string::npos; fim = bytes.find("\r\n", inicio)) {
        linhas.push_back(bytes.substr(inicio, fim - inicio));
        // Skips both bytes of the CR LF, so the next search starts at the first position of the
        // following record.
        inicio = fim + 2;
    }
    return linhas;
}

// Writes `texto` over line `linha` (from 1) from position `inicio` (from 1).
void Trocar(Linhas& l, int linha, int inicio, const std::string& texto) {
    l.at(static_cast<std::size_t>(linha - 1)).replace(static_cast<std::size_t>(inicio - 1), texto.size(), texto);
}

// One damaged file: `estragar` edits the sample's lines in place before they are joined again, so
// it works on records without their line breaks.
struct RetornoRuim {
    const char* nome;
    const char* amostra;
    std::function<void(Linhas&)> estragar;
    std::vector<std::string> mensagem;  // every part must be in the refusal's message
};

// gtest names the row rather than dumping its bytes.
void PrintTo(const RetornoRuim& r, std::ostream* os) { *os << r.nome; }

const RetornoRuim kRetornos[] = {
    {"NoTrailer",
     "retorno_341.ret",
     [](Linhas& l) { l.resize(5); },
     {"linha 5: falta o trailer do arquivo", "posição 1", "\"1\""}},
    {"CutInTheMiddleOfARecord",
     "retorno_341.ret",
     [](Linhas& l) {
         l.resize(6);
         l[5].resize(200);
     },
     // clang-format off
     {"linha 6", "200 caracteres", "400"}},
    {"RecordOneCharacterShort", "retorno_341.ret", [](Linhas& l) { l[3].erase(10, 1); },
     {"linha 4", "399 caracteres", "400"}},
    {"EmptyLineAmongTheDetails", "retorno_653.ret", [](Linhas& l) { l.insert(l.begin() + 2, ""); },
     {"linha 3", "0 caracteres"}},
    {"LettersInAnAmount", "retorno_341.ret", [](Linhas& l) { Trocar(l, 3, 153, "00000001234X6"); },
     {"linha 3", "valor do documento", "153-165", "\"00000001234X6\""}},
    {"MinusSignInAnAmount", "retorno_341.ret", [](Linhas& l) { Trocar(l, 2, 153, "-000000123456"); },
     {"linha 2", "valor do documento", "153-165", "\"-000000123456\""}},
    {"PlusSignInAnAmount", "retorno_653.ret", [](Linhas& l) { Trocar(l, 4, 241, "+000000001234"); },
     {"linha 4", "desconto", "241-253", "\"+000000001234\""}},
    {"DollarHexadecimalAmount", "retorno_341.ret", [](Linhas& l) { Trocar(l, 2, 153, "$000000123456"); },
     {"linha 2", "valor do documento", "153-165", "\"$000000123456\""}},
    {"ZeroXHexadecimalAmount", "retorno_341.ret", [](Linhas& l) { Trocar(l, 2, 153, "0x00000123456"); },
     {"linha 2", "valor do documento", "153-165", "\"0x00000123456\""}},
    {"BlankPaddedCreditDate", "retorno_341.ret", [](Linhas& l) { Trocar(l, 2, 296, " 10325"); },
     {"linha 2", "data de crédito", "296-301", "\" 10325\""}},
    {"CreditDateThatIsNoDate", "retorno_341.ret", [](Linhas& l) { Trocar(l, 4, 296, "320125"); },
     {"linha 4", "data de crédito", "296-301", "\"320125\""}},
    {"BlankOccurrence", "retorno_341.ret", [](Linhas& l) { Trocar(l, 3, 109, "  "); },
     {"linha 3", "ocorrência", "109-110", "\"  \""}},
    {"BlankFileNumber", "retorno_341.ret", [](Linhas& l) { Trocar(l, 1, 109, "     "); },
     {"linha 1", "número do arquivo", "109-113", "\"     \""}},
    {"HeaderDateWithASign", "retorno_653.ret", [](Linhas& l) { Trocar(l, 1, 95, "-10325"); },
     {"linha 1", "data do arquivo", "95-100", "\"-10325\""}},
    {"Caixa400NoTrailer", "retorno_104_400.ret", [](Linhas& l) { l.pop_back(); },
     {"linha 5: falta o trailer do arquivo"}},
    {"Caixa400HexadecimalFee", "retorno_104_400.ret", [](Linhas& l) { Trocar(l, 5, 176, "$000000000250"); },
     {"linha 5", "despesa de cobrança", "176-188", "\"$000000000250\""}},
    {"Caixa400BlankPaddedOccurrence", "retorno_104_400.ret", [](Linhas& l) { Trocar(l, 2, 80, " 21"); },
     {"linha 2", "ocorrência", "80-82", "\" 21\""}},
    {"Caixa240CutAfterTheFourthSegmentT", "retorno_104_240.ret", [](Linhas& l) { l.resize(9); },
     {"linha 9: falta o trailer do arquivo", "posição 8", "\"3\""}},
    {"Caixa240WithoutItsBatchTrailer", "retorno_104_240.ret", [](Linhas& l) { l.erase(l.end() - 2); },
     {"linha 10: falta o trailer do lote", "posição 8", "\"3\""}},
    {"Caixa240RecordTooLong", "retorno_104_240.ret", [](Linhas& l) { l[6] += " "; },
     {"linha 7", "241 caracteres", "240"}},
    // clang-format on
    {"Caixa240LettersInAnInterestAmount",
     "retorno_104_240.ret",
     [](Linhas& l) { Trocar(l, 4, 18, "00000000000O123"); },
     {"linha 4", "juros de mora", "18-32", "\"00000000000O123\""}},
    {"Caixa240MinusSignInTheDocumentValue",
     "retorno_104_240.ret",
     [](Linhas& l) { Trocar(l, 5, 82, "-00000000086000"); },
     // clang-format off
     {"linha 5", "valor do documento", "82-96", "\"-00000000086000\""}},
    {"Caixa240BlankPaddedDueDate", "retorno_104_240.ret", [](Linhas& l) { Trocar(l, 3, 74, " 1032025"); },
     {"linha 3", "vencimento", "74-81", "\" 1032025\""}},
    {"Caixa240FileDateThatIsNoDate", "retorno_104_240.ret", [](Linhas& l) { Trocar(l, 2, 192, "31022025"); },
     {"linha 2", "data do arquivo", "192-199", "\"31022025\""}},
    // clang-format on
    // clang-format off
    // The file's own counts: a record lost, doubled or moved in transit.
    {"ItauDetailLost", "retorno_341.ret", [](Linhas& l) { l.erase(l.begin() + 2); },
     {"linha 3, sequência do registro (posições 395-400): 4, mas é o registro 3"}},
    {"ItauDetailDoubled", "retorno_341.ret", [](Linhas& l) { l.insert(l.begin() + 3, l[2]); },
     {"linha 4, sequência do registro (posições 395-400): 3, mas é o registro 4"}},
    {"ItauDetailsSwapped", "retorno_341.ret", [](Linhas& l) { std::swap(l[2], l[3]); },
     {"linha 3, sequência do registro (posições 395-400): 4, mas é o registro 3"}},
    {"IndusvalTrailerOutOfSequence", "retorno_653.ret", [](Linhas& l) { Trocar(l, 7, 395, "000008"); },
     {"linha 7, sequência do registro (posições 395-400): 8, mas é o registro 7"}},
    {"ItauBlankSequence", "retorno_341.ret", [](Linhas& l) { Trocar(l, 4, 395, "    4 "); },
     {"linha 4, sequência do registro (posições 395-400): \"    4 \" não é um número"}},
    {"Caixa400DetailLost", "retorno_104_400.ret", [](Linhas& l) { l.erase(l.begin() + 1); },
     {"linha 2, sequência do registro (posições 395-400): 3, mas é o registro 2"}},
    {"Caixa400DetailDoubled", "retorno_104_400.ret", [](Linhas& l) { l.insert(l.end() - 1, l[4]); },
     {"linha 6, sequência do registro (posições 395-400): 5, mas é o registro 6"}},
    {"Caixa240TitleLost", "retorno_104_240.ret", [](Linhas& l) { l.erase(l.begin() + 4, l.begin() + 6); },
     {"linha 9, quantidade de registros do lote (posições 18-23): 10, mas o lote tem 8"}},
    {"Caixa240TitleDoubled", "retorno_104_240.ret", [](Linhas& l) { l.insert(l.begin() + 4, l.begin() + 2, l.begin() + 4); },
     {"linha 13, quantidade de registros do lote (posições 18-23): 10, mas o lote tem 12"}},
    {"Caixa240SegmentTLost", "retorno_104_240.ret", [](Linhas& l) { l.erase(l.begin() + 4); },
     {"linha 10, quantidade de registros do lote (posições 18-23): 10, mas o lote tem 9"}},
    {"Caixa240TitleLostAndTheBatchRecounted", "retorno_104_240.ret",
     [](Linhas& l) {
         l.erase(l.begin() + 4, l.begin() + 6);
         // Must follow the erase, because 9 is the batch trailer's new line. With its count at 8
         // the batch agrees with itself, and the check that fails is the file trailer's, which
         // still says 12 records against 10.
         Trocar(l, 9, 18, "000008");
     },
     {"linha 10, quantidade de registros do arquivo (posições 24-29): 12, mas o arquivo tem 10"}},
    {"Caixa240TwoBatchesCounted", "retorno_104_240.ret", [](Linhas& l) { Trocar(l, 12, 18, "000002"); },
     {"linha 12, quantidade de lotes (posições 18-23): 2, mas o arquivo tem 1"}},
    {"Caixa240LettersInTheBatchCount", "retorno_104_240.ret", [](Linhas& l) { Trocar(l, 11, 18, "00001O"); },
     {"linha 11, quantidade de registros do lote (posições 18-23): \"00001O\" não é um número"}},
    {"Caixa240SegmentsUAndTSwapped", "retorno_104_240.ret", [](Linhas& l) { std::swap(l[4], l[5]); },
     {"linha 5: segmento U sem o seu segmento T"}},
    // CR CR LF: every record is followed by an empty line.
    {"Caixa240CrCrLf", "retorno_104_240.ret",
     [](Linhas& l) {
         for (std::string& r : l) r += "\r";
     },
     {"linha 2: registro de 0 caracteres; os registros deste leiaute têm 240"}},
    // The end-of-file character ends the file: nothing may follow it.
    {"TextAfterTheEndOfFile", "retorno_341.ret", [](Linhas& l) { l.push_back("\x1A" "9"); },
     {"linha 8: registro de 2 caracteres"}},
    {"Caixa240TwoEndOfFileCharacters", "retorno_104_240.ret", [](Linhas& l) { l.back() += "\x1A\x1A"; },
     {"linha 12: registro de 241 caracteres"}},
    // clang-format on
    {"BankWithoutAReader",
     "retorno_341.ret",
     [](Linhas& l) {
         // Puts another bank code over positions 77-79 of the header, and the rest of the header
         // stays as it was.
         Trocar(l, 1, 77, "237");
         l.insert(l.end() - 1, l[1]);  // six details
     },
     {"o banco 237 não lê arquivos de retorno"}},
};

// gtest builds a new fixture for each row, so each damaged file lies in a temporary directory of
// its own, which QTemporaryDir removes when the fixture is destroyed.
class RetornoRecusado : public ::testing::TestWithParam<RetornoRuim> {
protected:
    void SetUp() override {
        // Runs before each row, hence many times in one process, so Inicializar has to bear being
        // called again.
        Inicializar();
        // A fatal failure in SetUp keeps the test body from running, so no row is judged on a file
        // that could not be written.
        ASSERT_TRUE(dir_.isValid());
    }
    QTemporaryDir dir_;
};

// Takes a row from sample to refusal: read the lines, damage them, join and write them, read the
// file as a return, then look at the message and at what the collection holds afterwards.
TEST_P(RetornoRecusado, IsRefusedWholeNamingWhereAndWhat) {
    const RetornoRuim& caso = GetParam();
    Linhas linhas = Amostra(caso.amostra);
    // The edits reach lines with [] and iterators, which check no bounds. A sample that came back
    // with fewer than six lines stops here instead.
    ASSERT_GE(linhas.size(), 6u);
    caso.estragar(linhas);
    std::string bytes;
    // The last line gets its CR LF too, so a refusal comes from the row's edit and not from a
    // missing line break at the end.
    for (const std::string& l : linhas) bytes += l + "\r\n";

    TboCobranca c;
    c.NomeArquivo = dir_.filePath("retorno.ret").toStdString();
    // Number 3 and the date below differ from the 42 and 2025-03-10 the samples carry in their
    // headers. A header taken over before the refusal would therefore show in the checks at the
    // end.
    c.NumeroArquivo = 3;
    c.DataArquivo = rtl::EncodeDate(2024, 12, 31);
    cnabtest::GravarBytes(c.NomeArquivo, bytes);
    // Holds none of the expected parts, so a file that is accepted, or for which LerRetorno merely
    // returns false, fails the row.
    std::string mensagem = "(nothing raised)";
    try {
        // The result is not looked at because a refusal is an exception here. An exception that is
        // not an rtl::Exception is not caught and fails the test through gtest.
        c.LerRetorno();
    } catch (const rtl::Exception& e) {
        mensagem = e.Message();
    }
    // Each part is searched on its own, so neither their order nor the words between them matter.
    // A part that is missing prints the whole message.
    for (const std::string& parte : caso.mensagem)
        EXPECT_NE(mensagem.find(parte), std::string::npos) << parte << "\n" << mensagem;
    // Where the fault lies in a trailer, the details before it were already read. A title added to
    // the collection along the way would be counted here.
    EXPECT_EQ(c.Titulos.Count(), 0) << "no title of a refused return";
    EXPECT_EQ(c.NumeroArquivo, 3) << "the file number of a refused return is not taken";
    EXPECT_EQ(c.DataArquivo, rtl::EncodeDate(2024, 12, 31)) << "nor its date";
}

// gtest requires the names made for the rows to be unique within the suite, so a new row needs a
// `nome` of its own.
INSTANTIATE_TEST_SUITE_P(Casos, RetornoRecusado, ::testing::ValuesIn(kRetornos), testsupport::PrintedName());

// Amounts are whole cents: the widest CNAB 240 amount is read to the cent.
TEST(RetornoValores, FifteenDigitAmountsAreReadToTheCent) {
    // This suite has no fixture, so each of its tests calls Inicializar itself before it uses a
    // collection.
    Inicializar();
    QTemporaryDir dir;
    Linhas linhas = Amostra("retorno_104_240.ret");
    Trocar(linhas, 3, 82, "999999999999999");
    Trocar(linhas, 4, 18, "922337203685478");
    std::string bytes;
    for (const std::string& l : linhas) bytes += l + "\r\n";
    TboCobranca c;
    c.NomeArquivo = dir.filePath("grande.ret").toStdString();
    cnabtest::GravarBytes(c.NomeArquivo, bytes);
    ASSERT_TRUE(c.LerRetorno());
    ASSERT_EQ(c.Titulos.Count(), 4);
    // The raw value counts ten-thousandths, so the cents are multiplied by 100: 999999999999999
    // becomes 99999999999999900. A double cannot hold that number exactly, so a conversion through
    // floating point would show here.
    EXPECT_EQ(c.Titulos.Items(0).ValorDocumento, rtl::Currency::FromRaw(99999999999999900));
    EXPECT_EQ(c.Titulos.Items(0).ValorMoraJuros, rtl::Currency::FromRaw(92233720368547800));
}

// Lines after the file's trailer that hold nothing are not records.
TEST(RetornoValores, EmptyLinesAfterTheTrailerAreNotRecords) {
    Inicializar();
    QTemporaryDir dir;
    for (const char* amostra : {"retorno_341.ret", "retorno_104_400.ret", "retorno_104_240.ret"}) {
        std::string bytes;
        for (const std::string& l : Amostra(amostra)) bytes += l + "\r\n";
        TboCobranca c;
        c.NomeArquivo = dir.filePath("vazias.ret").toStdString();
        // The records already end in CR LF, so these bytes make two empty lines after the trailer.
        cnabtest::GravarBytes(c.NomeArquivo, bytes + "\r\n\r\n");
        ASSERT_TRUE(c.LerRetorno()) << amostra;
        // The titles must still be there: accepting the empty lines may not cost the details
        // already read.
        EXPECT_GE(c.Titulos.Count(), 4) << amostra;
    }
}

// The names carry meaning: ADayWithoutMovementReadsAsNoTitles takes a name with "240" in it for a
// CNAB 240 file and treats the others as CNAB 400.
const char* const kAmostras[] = {"retorno_341.ret", "retorno_653.ret", "retorno_104_400.ret", "retorno_104_240.ret"};

// The inverse of Amostra: each line gets its CR LF back, the last one included, which
// SemUltimaQuebra relies on.
std::string Bytes(const Linhas& linhas) {
    std::string bytes;
    for (const std::string& l : linhas) bytes += l + "\r\n";
    return bytes;
}

// Reads the bytes as a return and gives its report; "refused: ..." when it is refused.
std::string Leitura(const std::string& arquivo, const std::string& bytes) {
    // Writes over the file of the previous reading. Two readings compared with each other share
    // one path, so a file name in the report could not make them differ.
    cnabtest::GravarBytes(arquivo, bytes);
    // A new collection for each reading, so no title or header value of an earlier file can reach
    // the report.
    TboCobranca c;
    c.NomeArquivo = arquivo;
    try {
        // A false result gets a text of its own, distinct from a refusal and from a report.
        if (!c.LerRetorno()) return "not read";
    } catch (const rtl::Exception& e) {
        return "refused: " + e.Message();
    }
    return c.Relatorio().Text();
}

// How files that went through old transfer programs and Windows tools end:
// `fim` turns the file's bytes, which end in CR LF, into the file received.
struct Final {
    const char* nome;
    // Takes its bytes by value, so an ending may change them without touching the caller's sample.
    std::function<std::string(std::string)> fim;
};
void PrintTo(const Final& f, std::ostream* os) { *os << f.nome; }

// Needs at least two bytes, since size() - 2 would wrap around on less. Bytes ends each line in CR
// LF, so two characters are what the last break takes.
std::string SemUltimaQuebra(std::string b) { return b.substr(0, b.size() - 2); }

// The endings mix blanks, tabs, line breaks and one end-of-file character 0x1A. None adds anything
// else after the trailer, which is why each must read like the plain file.
const Final kFinais[] = {
    {"EndOfFileAfterTheLastLineBreak", [](std::string b) { return b + "\x1A"; }},
    {"EndOfFileInsteadOfTheLastLineBreak", [](std::string b) { return SemUltimaQuebra(b) + "\x1A"; }},
    {"EndOfFileFollowedByALineBreak", [](std::string b) { return b + "\x1A\r\n"; }},
    {"LastLineOfBlanks", [](std::string b) { return b + "      "; }},
    {"LastLineATab", [](std::string b) { return b + "\t"; }},
    {"LinesOfBlanksAndTabs", [](std::string b) { return b + "  \r\n\t \r\n\r\n"; }},
    {"BlankLinesThenEndOfFile", [](std::string b) { return b + "\r\n \r\n\x1A"; }},
    {"EndOfFileThenALineOfBlanks", [](std::string b) { return b + "\x1A\r\n   "; }},
    {"UnixLineEndsAndEndOfFile",
     [](std::string b) {
         // Dropping each CR leaves lines that end in LF alone, so this row also needs the reader
         // to split on LF and still find records of the full length.
         std::string unix;
         for (char ch : b)
             if (ch != '\r') unix += ch;
         return unix + "\x1A";
     }},
};

class FinalDeTransferencia : public ::testing::TestWithParam<Final> {
protected:
    void SetUp() override {
        Inicializar();
        ASSERT_TRUE(dir_.isValid());
    }
    QTemporaryDir dir_;
};

// The file reads exactly as it does without its ending: every sample, every field.
TEST_P(FinalDeTransferencia, ReadsExactlyLikeTheFileWithoutIt) {
    // One path serves all samples, and Leitura rewrites it before each reading.
    const std::string arquivo = dir_.filePath("retorno.ret").toStdString();
    for (const char* amostra : kAmostras) {
        const std::string bytes = Bytes(Amostra(amostra));
        const std::string esperado = Leitura(arquivo, bytes);
        // Two refusals with the same message would compare as equal, so the plain sample has to be
        // readable before its report can serve as the measure.
        ASSERT_EQ(esperado.find("refused"), std::string::npos) << amostra << ": " << esperado;
        EXPECT_EQ(Leitura(arquivo, GetParam().fim(bytes)), esperado) << amostra;
    }
}

INSTANTIATE_TEST_SUITE_P(Finais, FinalDeTransferencia, ::testing::ValuesIn(kFinais), testsupport::PrintedName());

// A day without movement: the header and the trailers, no title, whatever
// blank lines follow. The file's number and date are taken.
TEST(RetornoValores, ADayWithoutMovementReadsAsNoTitles) {
    Inicializar();
    QTemporaryDir dir;
    for (const char* amostra : kAmostras) {
        const Linhas cheia = Amostra(amostra);
        Linhas vazia;
        // Chooses which records to keep and which counts to correct, since the two layouts count
        // different things.
        const bool cnab240 = std::string(amostra).find("240") != std::string::npos;
        if (cnab240) {
            // File header, batch header, batch trailer and file trailer, with the segments between
            // them left out.
            vazia = {cheia[0], cheia[1], cheia[cheia.size() - 2], cheia.back()};
            // The batch count includes the batch's own header and trailer, so an empty batch holds
            // 2 records.
            Trocar(vazia, 3, 18, "000002");
            // Twelve digits cover two fields of the file trailer: one batch in positions 18-23 and
            // four records in positions 24-29.
            Trocar(vazia, 4, 18, "000001000004");
        } else {
            vazia = {cheia[0], cheia.back()};
            // The trailer is now record 2, and its sequence in positions 395-400 must say so or
            // the file is refused.
            Trocar(vazia, 2, 395, "000002");
        }
        for (const char* depois : {"", "\r\n", "\r\n\r\n"}) {
            SCOPED_TRACE(std::string(amostra) + " followed by " + std::to_string(std::string(depois).size()) +
                         " bytes");
            TboCobranca c;
            c.NomeArquivo = dir.filePath("sem_movimento.ret").toStdString();
            TboTitulo velho;
            // A title left from before must be gone after the reading. Without it, a reader that
            // does not empty the collection would still end with a count of 0.
            c.Titulos.Add(velho);
            cnabtest::GravarBytes(c.NomeArquivo, Bytes(vazia) + depois);
            ASSERT_TRUE(c.LerRetorno());
            EXPECT_EQ(c.Titulos.Count(), 0);
            // The layout is not set before the reading, so it has to come out of the file itself.
            EXPECT_EQ(c.LayoutArquivo, cnab240 ? laCNAB240 : laCNAB400);
            EXPECT_EQ(c.NumeroArquivo, 42);
            EXPECT_EQ(c.DataArquivo, rtl::EncodeDate(2025, 3, 10));
        }
    }
}

}  // namespace
