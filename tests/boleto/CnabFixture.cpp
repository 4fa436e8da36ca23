/*
 * Builds boleto titles and collections from fixed data, turns them into remittance lines or files,
 * and compares the records with tables of positions. A test fills a collection, then either takes
 * its lines directly or has them written to disk and checked twice, in C++ after loading and by a
 * Python child process. Return files go the other way: lines are composed by position and then
 * given their sequence numbers and totals. No state is kept between calls.
 */
#include "CnabFixture.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <fstream>
#include <iterator>
#include <sstream>

#include "boleto/BancoRegistro.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "support/TestPaths.h"

namespace cnabtest {

void PreencherTitulo(boleto::TboTitulo& t, const std::string& banco) {
    auto& ced = t.Cedente;
    ced.TipoInscricao = boleto::tiPessoaJuridica;
    ced.NumeroCPFCGC = "11222333000181";
    ced.Nome = "Frigorífico Vorla S.A.";
    ced.CodigoCedente = "12345";
    ced.DigitoCodigoCedente = "6";
    auto& conta = ced.ContaBancaria;
    conta.Banco.SetCodigo(banco);
    conta.CodigoAgencia = "57";
    conta.DigitoAgencia = "1";
    conta.NumeroConta = "12345";
    conta.DigitoConta = "6";
    t.SeuNumero = "NF-1001/1";
    t.NossoNumero = "12345678";
    t.Carteira = "109";
    t.NumeroDocumento = "1001/1";
    t.TipoOcorrencia = boleto::toRemessaRegistrar;
    t.EspecieDocumento = boleto::edDuplicataMercantil;
    t.AceiteDocumento = boleto::adSim;
    t.DataVencimento = rtl::EncodeDate(2025, 3, 10);
    t.DataDocumento = rtl::EncodeDate(2025, 2, 20);
    // Raw currency values carry four decimals: 12345600 is 1234.56 and 4100 is 0.41. The
    // constructor used for the abatement takes whole units.
    t.ValorDocumento = rtl::Currency::FromRaw(12345600);
    t.ValorMoraJuros = rtl::Currency::FromRaw(4100);
    t.DataDesconto = rtl::EncodeDate(2025, 3, 5);
    t.ValorDesconto = rtl::Currency::FromRaw(123400);
    t.ValorAbatimento = rtl::Currency(5);
    auto& sac = t.Sacado;
    sac.TipoInscricao = boleto::tiPessoaFisica;
    sac.NumeroCPFCGC = "12345678901";
    sac.Nome = "João da Silva";
    sac.Endereco.Rua = "Rua das Flores";
    sac.Endereco.Numero = "100";
    sac.Endereco.Complemento = "Apto 3";
    sac.Endereco.Bairro = "Centro";
    sac.Endereco.CEP = "78850000";
    sac.Endereco.Cidade = "Campo Verde";
    sac.Endereco.Estado = "MT";
}

void Colecao(boleto::TboCobranca& c, const std::string& banco, boleto::TLayoutArquivo leiaute, int n,
             const std::function<void(boleto::TboTitulo&)>& ajuste) {
    c.DataArquivo = rtl::EncodeDateTime(2025, 3, 1, 8, 15, 30);
    c.NumeroArquivo = 7;
    c.LayoutArquivo = leiaute;
    for (int i = 0; i < n; ++i) {
        boleto::TboTitulo t;
        PreencherTitulo(t, banco);
        t.NossoNumero = std::to_string(12345678 + i);
        // The adjustment comes after the number is set, so it can replace it, and before Add,
        // which stores a copy that later changes to t would not reach.
        if (ajuste) ajuste(t);
        c.Titulos.Add(t);
    }
}

rtl::TStringList Remessa(boleto::TboCobranca& c) {
    rtl::TStringList linhas;
    // The first title alone decides the bank, so the collection must not be empty. A refused
    // generation marks the test as failed but still returns the lines produced so far.
    EXPECT_TRUE(boleto::GerarRemessaDoBanco(c.Titulos.Items(0).Cedente.ContaBancaria.Banco.Codigo(), c, linhas));
    return linhas;
}

namespace {

// Writes each text over the line from its position, counting characters.
std::string Sobrescrever(const std::string& linha, const std::vector<Trecho>& trechos) {
    // UTF-32 gives a precomposed accented letter such as ã one index, where UTF-8 would count two
    // bytes and shift the positions after it.
    std::u32string l = QString::fromStdString(linha).toStdU32String();
    for (const Trecho& t : trechos) {
        const std::u32string texto = QString::fromStdString(t.texto).toStdU32String();
        // Later pieces overwrite earlier ones. A text running past the end lengthens the line; a
        // start more than one place beyond the end makes replace throw.
        l.replace(static_cast<std::size_t>(t.inicio - 1), texto.size(), texto);
    }
    return QString::fromStdU32String(l).toStdString();
}

std::string SeisDigitos(std::size_t n) {
    const std::string s = std::to_string(n);
    // n may have at most six digits, as the number of zeros is an unsigned difference. 42 gets
    // four zeros: 000042.
    return std::string(6 - s.size(), '0') + s;
}

}  // namespace

std::string Linha(int tamanho, const std::vector<Trecho>& trechos) {
    return Sobrescrever(std::string(static_cast<std::size_t>(tamanho), ' '), trechos);
}

std::string ConfereComPython(const std::string& arquivo, int tamanho, const std::vector<Esperado>& esperados) {
    std::ostringstream tabela;
    for (const Esperado& e : esperados)
        tabela << e.linha << '\t' << e.inicio << '\t' << e.largura << '\t' << e.texto << '\n';
    QProcess p;
    const std::string script = testsupport::sourceDir() + "/tests/boleto/read_cnab.py";
    p.start("/usr/bin/python3",
            {QString::fromStdString(script), QString::fromStdString(arquivo), QString::number(tamanho)});
    p.write(QByteArray::fromStdString(tabela.str()));
    // Ends the script's standard input; a reader waiting for the end of the table would otherwise
    // hang until the timeout.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) return "python did not finish";
    const std::string saida = p.readAllStandardOutput().toStdString() + p.readAllStandardError().toStdString();
    // An empty result means agreement, so a failure that printed nothing gets a text of its own.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return saida.empty() ? "python failed" : saida;
    return saida;
}

std::string B(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
std::string Z(int n) { return std::string(static_cast<std::size_t>(n), '0'); }
std::string Esq(const std::string& s, int n) { return s + B(n - static_cast<int>(s.size())); }

void ConfereRegistro(const char* registro, const std::string& linha, int tamanho,
                     const std::vector<CampoEsperado>& campos) {
    SCOPED_TRACE(registro);
    ASSERT_EQ(linha.size(), static_cast<std::size_t>(tamanho));
    int proxima = 1;
    for (const auto& c : campos) {
        // Fields must follow one another without gap or overlap: after a field at 1 of width 3,
        // the next has to start at 4. A broken table stops the check, while a wrong value is
        // recorded and the remaining fields are still compared.
        ASSERT_EQ(c.inicio, proxima) << "table";
        ASSERT_EQ(static_cast<int>(c.texto.size()), c.largura) << "table at " << c.inicio;
        EXPECT_EQ(linha.substr(static_cast<std::size_t>(c.inicio - 1), static_cast<std::size_t>(c.largura)), c.texto)
            << "positions " << c.inicio << "-" << c.inicio + c.largura - 1;
        proxima += c.largura;
    }
    EXPECT_EQ(proxima, tamanho + 1) << "table";
}

std::vector<Esperado> CamposDoArquivo(const std::vector<const std::vector<CampoEsperado>*>& registros) {
    std::vector<Esperado> r;
    int linha = 0;
    for (const auto* campos : registros) {
        ++linha;
        for (const auto& c : *campos) r.push_back({linha, c.inicio, c.largura, c.texto});
    }
    return r;
}

void ConfereRemessa(boleto::TboCobranca& c, const std::string& arquivo, int tamanho,
                    const std::vector<const std::vector<CampoEsperado>*>& registros) {
    c.NomeArquivo = arquivo;
    ASSERT_TRUE(c.GerarRemessa());
    rtl::TStringList linhas;
    linhas.LoadFromFile(arquivo, rtl::TextEncoding::Ansi);
    // Fatal, because the loop below indexes registros by line number.
    ASSERT_EQ(linhas.Count(), static_cast<int>(registros.size()));
    for (int i = 0; i < linhas.Count(); ++i) {
        const std::string registro = "record " + std::to_string(i + 1);
        ConfereRegistro(registro.c_str(), linhas[i], tamanho, *registros[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(ConfereComPython(arquivo, tamanho, CamposDoArquivo(registros)), "");
}

rtl::TStringList Linhas(std::initializer_list<std::string> linhas) {
    rtl::TStringList r;
    for (const auto& s : linhas) r.Add(s);
    return r;
}

rtl::TStringList Retorno400(std::initializer_list<std::string> linhas) {
    rtl::TStringList r;
    // Count is read before the line is added, so the first line gets 000001.
    for (const auto& s : linhas) r.Add(Sobrescrever(s, {{395, SeisDigitos(static_cast<std::size_t>(r.Count()) + 1)}}));
    return r;
}

rtl::TStringList Retorno240(std::initializer_list<std::string> linhas) {
    rtl::TStringList r = Linhas(linhas);
    const std::size_t n = linhas.size();
    // Four lines are two headers and two trailers; shorter input is returned unchanged. With six
    // lines the batch trailer gets 000004, leaving out the file's own header and trailer, and the
    // file trailer gets 000001 followed by 000006.
    if (n >= 4) {
        r[r.Count() - 2] = Sobrescrever(r[r.Count() - 2], {{18, SeisDigitos(n - 2)}});
        r[r.Count() - 1] = Sobrescrever(r[r.Count() - 1], {{18, "000001" + SeisDigitos(n)}});
    }
    return r;
}

std::string Mensagem(const std::function<void()>& f) {
    try {
        f();
    } catch (const rtl::Exception& e) {
        return e.Message();
    }
    return "(nothing raised)";
}

std::string LerBytes(const std::string& arquivo) {
    // Binary mode keeps CR LF as stored. A file that cannot be opened reads as an empty string.
    std::ifstream in(arquivo, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void GravarBytes(const std::string& arquivo, const std::string& bytes) {
    std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace cnabtest
