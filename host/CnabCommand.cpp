/*
 * Writes a demo bank collection file or prints the report of a return file, as the first argument
 * chooses. For writing, the options are parsed into one settings value, checked against the table
 * of demo accounts, turned into a collection of made-up titles and handed to the boleto library to
 * generate the remittance. For reading, the library loads the named file and its report lines go
 * to stdout. The boleto library is initialised before either path builds its collection object.
 * Exit codes are 0 for done, 1 when the work failed and 2 for wrong arguments.
 */
#include "host/CnabCommand.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "boleto/Cobranca.h"
#include "boleto/Inicializacao.h"
#include "platform/rtl/DateTime.h"

namespace host {

namespace {

// The settings of one write. Layout and title count have usable defaults, CNAB 400 and 5 titles;
// banco and saida start empty and LerEscrita refuses them that way.
struct Escrita {
    std::string banco;
    boleto::TLayoutArquivo leiaute = boleto::laCNAB400;
    int titulos = 5;
    std::string saida;
};

// Codes and numbers are text, so leading zeros such as those of agency 0057 survive.
struct ContaDemo {
    const char* banco;
    const char* agencia;
    const char* digitoAgencia;
    const char* conta;
    const char* digito;
    const char* carteira;
    bool cnab240;  // writes CNAB 240 too (CNAB 400 always)
};

// The demo plant's collection accounts: the banks `cnab write` knows. The
// usage and the refusals name them from here.
const ContaDemo kContas[] = {
    {"341", "0057", "", "12345", "6", "109", false},
    {"653", "0001", "", "70012", "4", "121", false},
    {"104", "1234", "0", "123456", "7", "14", true},
};

// The match is on the exact text. The result points into the static kContas and stays valid for
// the whole run; it is null for a code the table lacks, so callers test it or rely on an earlier
// test.
const ContaDemo* ContaDoBanco(const std::string& banco) {
    for (const ContaDemo& c : kContas)
        if (banco == c.banco) return &c;
    return nullptr;
}

// The codes of the banks that write the layout, joined as "a, b or c" or,
// with a separator, as "a|b|c".
std::string Bancos(bool soCnab240, const char* separador = nullptr) {
    std::vector<std::string> codigos;
    // Codes keep the order of kContas, so a new row there shows up in the usage and in the
    // refusals without further edits.
    for (const ContaDemo& c : kContas)
        if (!soCnab240 || c.cnab240) codigos.emplace_back(c.banco);
    std::string texto;
    for (std::size_t i = 0; i < codigos.size(); ++i) {
        // A given separator wins everywhere; without one, " or " goes before the last code and ",
        // " before the others. The three accounts give "341, 653 or 104", or "341|653|104" with
        // "|"; a single code gets no separator.
        if (i > 0) texto += separador ? separador : i + 1 == codigos.size() ? " or " : ", ";
        texto += codigos[i];
    }
    return texto;
}

struct SacadoDemo {
    boleto::TTipoInscricao tipo;
    const char* documento;
    const char* nome;
    const char* rua;
    const char* numero;
    const char* bairro;
    const char* cep;
    const char* cidade;
    const char* estado;
};

// MontarColecao cycles through this table by its size, so rows can be added without touching the
// loop, but it must never be empty: the index is taken modulo that size.
const SacadoDemo kSacados[] = {
    {boleto::tiPessoaJuridica, "44555666000110", "Mercado Central Ltda.", "Avenida Brasil", "1500", "Centro",
     "78700000", "Rondonópolis", "MT"},
    {boleto::tiPessoaFisica, "12345678909", "João da Silva", "Rua das Flores", "100", "Jardim América", "78850000",
     "Campo Verde", "MT"},
    {boleto::tiPessoaJuridica, "33444555000172", "Açougue Boi Gordo Ltda.", "Rua Sete de Setembro", "42", "São Gonçalo",
     "78045000", "Cuiabá", "MT"},
    {boleto::tiPessoaFisica, "98765432100", "Maria Conceição Pereira", "Travessa Ipê", "7", "Vila Nova", "79002000",
     "Campo Grande", "MS"},
};

std::optional<Escrita> LerEscrita(const std::vector<std::string>& args, std::string& erro) {
    Escrita e;
    // Starts at 1 because args[0] is the word "write" that RunCnab has already matched.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Checked once for the four options that take a value, so that each args[++i] below stays
        // within the list.
        if ((a == "--bank" || a == "--layout" || a == "--titles" || a == "--out") && i + 1 >= args.size()) {
            erro = a + " needs a value";
            return std::nullopt;
        }
        if (a == "--bank") {
            e.banco = args[++i];
        } else if (a == "--layout") {
            const std::string& v = args[++i];
            if (v != "240" && v != "400") {
                erro = "--layout must be 240 or 400";
                return std::nullopt;
            }
            e.leiaute = v == "240" ? boleto::laCNAB240 : boleto::laCNAB400;
        } else if (a == "--titles") {
            const std::string& v = args[++i];
            std::size_t fim = 0;
            int n = 0;
            try {
                n = std::stoi(v, &fim);
            } catch (const std::exception&) {
                // A text that is no number, or one too large for int, leaves n at 0, which the
                // range check below refuses. That also covers an empty value, where fim equals the
                // size.
                fim = 0;
            }
            // Comparing fim with the length refuses trailing characters: "12x" parses as 12 but
            // stops at 2 of 3 characters.
            if (fim != v.size() || n < 1 || n > 9999) {
                erro = "--titles must be a number from 1 to 9999";
                return std::nullopt;
            }
            e.titulos = n;
        } else if (a == "--out") {
            e.saida = args[++i];
        } else {
            erro = "unexpected argument " + a;
            return std::nullopt;
        }
    }
    if (e.saida.empty()) {
        erro = "cnab write needs --out FILE";
        return std::nullopt;
    }
    // Bank and layout are checked together only after the loop, so the options may come in any
    // order; when one is repeated, the last value counts.
    const ContaDemo* conta = ContaDoBanco(e.banco);
    if (!conta) {
        erro = "--bank must be " + Bancos(false);
        return std::nullopt;
    }
    if (e.leiaute == boleto::laCNAB240 && !conta->cnab240) {
        erro = "--layout 240 is only for bank " + Bancos(true);
        return std::nullopt;
    }
    return e;
}

// Demo slips of the plant: payers with CPF and CNPJ, due dates a week apart,
// discount and interest on some.
void MontarColecao(boleto::TboCobranca& c, const Escrita& e) {
    // Not tested for null: e must come from LerEscrita, which accepts only banks found in kContas.
    const ContaDemo* conta = ContaDoBanco(e.banco);
    const rtl::TDateTime hoje = rtl::Date();
    c.NomeArquivo = e.saida;
    c.NumeroArquivo = 1;
    c.DataArquivo = hoje;
    c.TipoMovimento = boleto::tmRemessa;
    c.LayoutArquivo = e.leiaute;
    for (int i = 0; i < e.titulos; ++i) {
        boleto::TboTitulo t;
        auto& ced = t.Cedente;
        ced.TipoInscricao = boleto::tiPessoaJuridica;
        ced.NumeroCPFCGC = "11222333000181";
        ced.Nome = "Frigorífico Vorla S.A.";
        // The account number and its digit serve as the beneficiary code too, so changing them in
        // kContas changes both fields.
        ced.CodigoCedente = conta->conta;
        ced.DigitoCodigoCedente = conta->digito;
        ced.Endereco.Rua = "Rodovia BR-163, km 12";
        ced.Endereco.Cidade = "Campo Verde";
        ced.Endereco.Estado = "MT";
        ced.ContaBancaria.Banco.SetCodigo(conta->banco);
        ced.ContaBancaria.CodigoAgencia = conta->agencia;
        ced.ContaBancaria.DigitoAgencia = conta->digitoAgencia;
        ced.ContaBancaria.NumeroConta = conta->conta;
        ced.ContaBancaria.DigitoConta = conta->digito;

        const SacadoDemo& s = kSacados[static_cast<std::size_t>(i) % std::size(kSacados)];
        t.Sacado.TipoInscricao = s.tipo;
        t.Sacado.NumeroCPFCGC = s.documento;
        t.Sacado.Nome = s.nome;
        t.Sacado.Endereco.Rua = s.rua;
        t.Sacado.Endereco.Numero = s.numero;
        t.Sacado.Endereco.Bairro = s.bairro;
        t.Sacado.Endereco.CEP = s.cep;
        t.Sacado.Endereco.Cidade = s.cidade;
        t.Sacado.Endereco.Estado = s.estado;

        // Document numbers run from 1001 and the nosso número from 100, both one step per title,
        // so they stay distinct within a file. The third title, i = 2, gets 1003 and 102.
        const int numero = 1001 + i;
        // The CNAB 240 segment P carries the seu número as a number.
        t.SeuNumero = e.leiaute == boleto::laCNAB240 ? std::to_string(numero) : "NF-" + std::to_string(numero) + "/1";
        t.NumeroDocumento = std::to_string(numero) + "/1";
        t.NossoNumero = std::to_string(100 + i);
        t.Carteira = conta->carteira;
        t.EspecieDocumento = boleto::edDuplicataMercantil;
        t.DataDocumento = hoje;
        t.DataProcessamento = hoje;
        // Due dates fall 14, 21, 28 and 35 days from today, then start again at 14 with the fifth
        // title.
        t.DataVencimento = hoje + 14 + 7 * (i % 4);
        // Seven different amounts in turn: the raw value is 8500000 for i = 0, 9734500 for i = 1,
        // and 8500000 again for i = 7.
        t.ValorDocumento = rtl::Currency::FromRaw(8500000 + 1234500LL * (i % 7));
        // The two conditions mix the cases. Of the default five titles, i = 1 has only a discount,
        // i = 0 and 2 only interest, i = 4 both and i = 3 neither.
        if (i % 3 == 1) {
            t.DataDesconto = t.DataVencimento - 5;
            t.ValorDesconto = rtl::Currency::FromRaw(250000);
        }
        if (i % 2 == 0) {
            t.DataMoraJuros = t.DataVencimento + 1;
            t.ValorMoraJuros = rtl::Currency::FromRaw(4100);
        }
        c.Titulos.Add(t);
    }
}

// Refused arguments return 2 with the usage before any collection is built; a false GerarRemessa
// returns 1. Exceptions pass through to RunCnab.
int Escrever(const std::vector<std::string>& args) {
    std::string erro;
    const std::optional<Escrita> e = LerEscrita(args, erro);
    if (!e) {
        std::fprintf(stderr, "vorla-host: %s\nusage: %s\n", erro.c_str(), CnabUsage().c_str());
        return 2;
    }
    boleto::TboCobranca c;
    MontarColecao(c, *e);
    if (!c.GerarRemessa()) {
        std::fprintf(stderr, "vorla-host: bank %s wrote no remittance\n", e->banco.c_str());
        return 1;
    }
    std::printf("wrote %s: remittance of %d titles for bank %s, CNAB %s\n", e->saida.c_str(), c.Titulos.Count(),
                e->banco.c_str(), e->leiaute == boleto::laCNAB240 ? "240" : "400");
    return 0;
}

int Ler(const std::vector<std::string>& args) {
    // The empty test comes before the look at the first character. A leading '-' is refused so
    // that a mistyped option is not taken for a file name.
    if (args.size() != 2 || args[1].empty() || args[1][0] == '-') {
        std::fprintf(stderr, "vorla-host: cnab read needs the return file and nothing else\nusage: %s\n",
                     CnabUsage().c_str());
        return 2;
    }
    boleto::TboCobranca c;
    c.NomeArquivo = args[1];
    if (!c.LerRetorno()) {
        std::fprintf(stderr, "vorla-host: %s has fewer than 2 records: no return to read\n", args[1].c_str());
        return 1;
    }
    // The report's lines, with Unix line ends on the terminal.
    for (std::string linha : c.Relatorio()) {
        // Only the '\r' of each pair is erased, and the search resumes at the '\n' now in its
        // place: "a\r\nb" becomes "a\nb". A lone '\r' stays. The loop variable is a copy because
        // it is edited here.
        for (std::size_t p = linha.find("\r\n"); p != std::string::npos; p = linha.find("\r\n", p)) linha.erase(p, 1);
        std::printf("%s\n", linha.c_str());
    }
    return 0;
}

}  // namespace

std::string CnabBanks() { return Bancos(false, "|"); }

std::string CnabUsage() {
    return "vorla-host cnab write --bank " + CnabBanks() + " [--layout 240|400] [--titles N] --out FILE" +
           " | vorla-host cnab read FILE";
}

// Takes the arguments from "write" or "read" onwards and returns the exit code. An exception
// thrown by either command ends here as a message on stderr and code 1.
int RunCnab(const std::vector<std::string>& args) {
    if (args.empty() || (args[0] != "write" && args[0] != "read")) {
        std::fprintf(stderr, "vorla-host: cnab needs write or read\nusage: %s\n", CnabUsage().c_str());
        return 2;
    }
    boleto::Inicializar();
    try {
        return args[0] == "write" ? Escrever(args) : Ler(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorla-host: %s\n", e.what());
        return 1;
    }
}

}  // namespace host
