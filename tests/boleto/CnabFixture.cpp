#include "CnabFixture.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "support/TestPaths.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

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

std::string Linha(int tamanho, const std::vector<Trecho>& trechos) {
    std::u32string l(static_cast<std::size_t>(tamanho), U' ');
    for (const Trecho& t : trechos) {
        const std::u32string texto = QString::fromStdString(t.texto).toStdU32String();
        l.replace(static_cast<std::size_t>(t.inicio - 1), texto.size(), texto);
    }
    return QString::fromStdU32String(l).toStdString();
}

std::string ConfereComPython(const std::string& arquivo, int tamanho, const std::vector<Esperado>& esperados) {
    std::ostringstream tabela;
    for (const Esperado& e : esperados) tabela << e.linha << '\t' << e.inicio << '\t' << e.largura << '\t' << e.texto << '\n';
    QProcess p;
    const std::string script = testsupport::sourceDir() + "/tests/boleto/read_cnab.py";
    p.start("/usr/bin/python3",
            {QString::fromStdString(script), QString::fromStdString(arquivo), QString::number(tamanho)});
    p.write(QByteArray::fromStdString(tabela.str()));
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) return "python did not finish";
    const std::string saida = p.readAllStandardOutput().toStdString() + p.readAllStandardError().toStdString();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return saida.empty() ? "python failed" : saida;
    return saida;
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
    std::ifstream in(arquivo, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void GravarBytes(const std::string& arquivo, const std::string& bytes) {
    std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace cnabtest
