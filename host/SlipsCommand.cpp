/*
 * Makes demonstration payment slips, one for each bank asked for, as PDF files and on request as
 * PNG pictures too. ParseSlipsArgs checks the arguments and fills the request; RunSlips settles
 * the bank list and the folders, then calls Escrever for each bank with its position in the list.
 * That position drives PreencherDemo, so the same bank can get different optional parts in another
 * list. A bank that fails is reported and the rest still run, with exit code 1 at the end.
 */
#include "host/SlipsCommand.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "boleto/BancoRegistro.h"
#include "boleto/Inicializacao.h"
#include "boleto/Titulo.h"
#include "boleto/layouts/SaidaBoleto.h"
#include "host/PngFile.h"
#include "pix/BRCode.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SaveFile.h"
#include "platform/rtl/TemporaryFolder.h"
#include "server/demo/DemoSlips.h"

namespace host {

namespace {

// A static PIX payload of the demo assignor.
std::string PayloadPix() {
    pix::TCindraPIXQRCodeEstatico qr;
    qr.NomeRecebedor = "FRIGORIFICO VORLA";
    qr.CidadeRecebedor = "UBERABA";
    qr.ChavePix = "12345678000195";
    qr.Valor = rtl::Currency::FromRaw(12345600);
    return qr.AsString();
}

// The slip's PIX charge of a stored location: the receiver and the
// location's identifiers, and the payload built from them by the title.
void PixDaLocation(boleto::TboTitulo& t, const SlipsRequest& r) {
    // A reference, so that the values land in the title itself, from which GerarLocationPix then
    // builds the payload. The bank is fixed at 341 because ParseSlipsArgs lets a location through
    // for that bank only. An empty payload is raised as an error, so the slip is not written
    // without its charge.
    auto& e = t.EmissaoQrCode;
    e.Gerar = 1;
    e.CodigoBanco = 341;
    e.RecebedorNome = "Frigorífico Vorla Ltda";
    e.RecebedorCidade = "Uberaba";
    e.RecebedorCEP = "38064-750";
    e.RecebedorUF = "MG";
    e.idLocation = r.pixId;
    e.Location = r.pixLocation;
    e.TXID = r.pixTxid;
    if (t.GerarLocationPix().QrCode.empty()) throw std::runtime_error("no PIX payload for the location");
}

// A message of several lines (the PIX client's refusals end each with CR LF)
// on one line of the terminal.
std::string UmaLinha(std::string texto) {
    // "A\r\nB\r\n" becomes "A; B; " and then, with the trailing separators cut, "A; B". A lone
    // line feed is left as it is.
    for (std::size_t at; (at = texto.find("\r\n")) != std::string::npos;) texto.replace(at, 2, "; ");
    while (texto.size() >= 2 && texto.compare(texto.size() - 2, 2, "; ") == 0) texto.resize(texto.size() - 2);
    return texto;
}

// One demo title; `n` varies the optional parts, the instructions, the
// guarantor and the PIX charge from slip to slip.
void PreencherDemo(boleto::TboTitulo& t, const std::string& banco, int n) {
    // "399sr" is a code of this command, not of a bank: it takes the account data of 399 and,
    // further down, switches registered collection off.
    demo::ContaCobranca(t, banco == "399sr" ? "399" : banco);
    demo::Cedente(t);
    demo::Sacado(t);
    demo::Numeracao(t);
    if (banco == "399sr") t.CobrancaRegistrada = 0;
    t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
    // Slips 2, 5, 8 and so on go without the assignor's address.
    if (n % 3 == 2) t.Cedente.EnderecoCedente.clear();
    t.Cedente.LinhaDigitavelRecibPagador = n % 2 ? "1" : "0";
    // Odd slips keep the payer that demo::Sacado filled in and get no guarantor here.
    if (n % 2 == 0) {  // a company as payer, with a guarantor
        t.Sacado.TipoInscricao = boleto::tiPessoaJuridica;
        t.Sacado.NumeroCPFCGC = "98765432000110";
        t.SacadoAvalista.Nome = "Distribuidora Central de Carnes";
        t.SacadoAvalista.TipoInscricao = boleto::tiPessoaJuridica;
        t.SacadoAvalista.NumeroCPFCGC = "11222333000181";
    }

    t.NumeroDocumento = "NF-" + std::to_string(4710 + n) + "/1";
    t.EspecieDocumento = boleto::edDuplicataMercantil;
    t.AceiteDocumento = n % 2 ? boleto::adSim : boleto::adNao;
    // Read once, so that the dates counted from it agree even when the run passes midnight.
    const rtl::TDateTime hoje = rtl::Date();
    t.DataDocumento = hoje;
    t.DataProcessamento = hoje;
    t.DataVencimento = rtl::IncDay(hoje, 30);
    // The number and the amount both follow n: slip 3 is "NF-4713/1" with the raw amount 12375600.
    t.ValorDocumento = rtl::Currency::FromRaw(12345600 + n * 10000);

    // The two flags run through their four combinations: n = 0 has neither part, 1 the delivery
    // receipt, 2 the record form, 3 both, and 4 starts again.
    t.ImprimeComprovanteEntrega = n % 4 == 1 || n % 4 == 3 ? boleto::aSim : boleto::aNao;
    t.ImprimeFichaRegistro = n % 4 >= 2 ? boleto::tSim : boleto::tNao;
    t.GeraObsevacaoPadraoVariaveis = 1;
    t.ValorMoraJuros = rtl::Currency::FromRaw(4100);
    t.DataMoraJuros = rtl::IncDay(t.DataVencimento, 1);
    // The discount ends on day 20, ten days before the due date; late interest counts from day 31.
    if (n % 2) {
        t.ValorDesconto = rtl::Currency(10);
        t.DataDesconto = rtl::IncDay(hoje, 20);
    }
    t.Instrucoes.Add("Não receber após 30 dias do vencimento.");
    t.Instrucoes.Add("Referente à nota fiscal " + t.NumeroDocumento + " de carnes e miúdos.");
    if (n % 5 == 0) {
        t.EmissaoQrCode.Gerar = 1;
        t.QRCodePix.QrCode = PayloadPix();
    }
}

bool CodigoConhecido(const std::string& banco) {
    // Accepted before the list is asked, because it is no bank's code.
    if (banco == "399sr") return true;
    const std::vector<std::string> bancos = boleto::CodigosDosBancos();
    return std::find(bancos.begin(), bancos.end(), banco) != bancos.end();
}

void Escrever(const std::string& banco, int n, const std::filesystem::path& pasta, const SlipsRequest& pedido) {
    const bool imagens = pedido.images;
    boleto::TboTitulo t;
    PreencherDemo(t, banco, n);
    if (!pedido.pixLocation.empty()) {
        PixDaLocation(t, pedido);
        std::printf("PIX %s\n", t.QRCodePix.QrCode.c_str());
    }
    rtl::TStringList instrucoes;
    // The PDF is first written to a file whose path comes back here; its bytes are then saved
    // again under the bank's name in the output folder.
    const std::filesystem::path gerado = t.GerarPDF("", "A", instrucoes);
    std::string bytes;
    {
        std::ifstream lido(gerado, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(lido), {});
        // A file that did not open has its fail bit set without end of file, and that is what
        // raises the error here. The inner block closes the stream before the file is removed.
        if (!lido && !lido.eof()) throw std::runtime_error("cannot read " + gerado.string());
    }
    std::error_code ignorado;
    // A failed removal does no harm, as the run's own temporary folder goes at the end anyway.
    std::filesystem::remove(gerado, ignorado);
    // Named after the code as given, so 399 and 399sr get separate files; a code listed twice
    // writes the same file again.
    const std::filesystem::path pdf = pasta / ("boleto-" + banco + ".pdf");
    rtl::SaveBytesToFile(pdf.string(), bytes);
    std::printf("%s\n", pdf.string().c_str());
    if (!imagens) return;
    // Both pictures are drawn before the first is saved: if one cannot be drawn, no PNG is written
    // for this bank, though its PDF already is.
    for (const auto& [sufixo, imagem] : {std::pair{"", t.ImagemBoleto()}, {"-ficha", t.ImagemFichaCompensacao()}}) {
        const std::filesystem::path png = pasta / ("boleto-" + banco + sufixo + ".png");
        SavePng(imagem, png.string());
        std::printf("%s\n", png.string().c_str());
    }
}

}  // namespace

std::optional<SlipsRequest> ParseSlipsArgs(const std::vector<std::string>& args, std::string& error) {
    SlipsRequest r;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--images") {
            r.images = true;
        } else if ((args[i] == "--pix-location" || args[i] == "--pix-id" || args[i] == "--pix-txid") &&
                   i + 1 < args.size() && !args[i + 1].empty()) {
            // All three options store their next argument in the same way. One without a value
            // fails the condition above and ends up as an unexpected argument.
            std::string& destino = args[i] == "--pix-location" ? r.pixLocation
                                   : args[i] == "--pix-id"     ? r.pixId
                                                               : r.pixTxid;
            destino = args[++i];
        } else if ((args[i] == "--banks" || args[i] == "--out") && i + 1 < args.size() && !args[i + 1].empty()) {
            const std::string& v = args[++i];
            // i already stands on the value, so the option is one place back.
            if (args[i - 1] == "--out") {
                r.outDir = v;
                continue;
            }
            std::stringstream in(v);
            for (std::string b; std::getline(in, b, ',');) {
                // Short numeric codes are filled up to three digits: "1" becomes "001" and "33"
                // becomes "033". Codes with letters stay as typed.
                if (b.size() < 3 && !b.empty() && b.find_first_not_of("0123456789") == std::string::npos)
                    b.insert(0, 3 - b.size(), '0');
                if (!CodigoConhecido(b)) {
                    error = "no slips for bank " + b;
                    return std::nullopt;
                }
                r.banks.push_back(b);
            }
        } else {
            error = "unexpected argument " + args[i];
            return std::nullopt;
        }
    }
    if (r.outDir.empty()) {
        error = "slips needs --out DIR";
        return std::nullopt;
    }
    // Checked after the loop, so the order of the options does not matter. The txid is optional,
    // but giving it alone still asks for the location and its id.
    if (!r.pixLocation.empty() || !r.pixId.empty() || !r.pixTxid.empty()) {
        if (r.pixLocation.empty() || r.pixId.empty()) {
            error = "a PIX location needs both --pix-location URL and --pix-id N";
            return std::nullopt;
        }
        // The id stays text, so its length cannot overflow a number: "007" passes, while "000" and
        // "12a" are refused.
        if (r.pixId.find_first_not_of("0123456789") != std::string::npos ||
            r.pixId.find_first_not_of('0') == std::string::npos) {
            error = "--pix-id needs the location's id, a number above 0";
            return std::nullopt;
        }
        for (const auto& b : r.banks)
            if (b != "341") {
                error = "PIX charges are made for bank 341 only, not for bank " + b;
                return std::nullopt;
            }
        // Left empty, the list would make RunSlips take every bank with the plain slip layout, and
        // a location belongs to 341 alone.
        if (r.banks.empty()) r.banks = {"341"};
    }
    return r;
}

int RunSlips(const SlipsRequest& request) {
    boleto::Inicializar();
    std::vector<std::string> bancos = request.banks;
    // One title is reused to ask for the layout of each bank. Banks named in the request skip this
    // filter.
    if (bancos.empty()) {
        boleto::TboTitulo t;
        for (const std::string& b : boleto::CodigosDosBancos()) {
            t.Cedente.ContaBancaria.Banco.SetCodigo(b);
            if (boleto::EscolherLayout(t) == boleto::TLayoutBoleto::Boleto) bancos.push_back(b);
        }
    }
    // The slips' PDF files go through the temporary folder under names built
    // from the slip and the clock, which another run at the same second
    // builds too: this run's go into a folder of its own, removed at the end.
    std::optional<rtl::TemporaryFolder> temporaria;
    // Held in an optional so that a failure can be caught here while the folder still lasts until
    // the function returns, after the last slip.
    try {
        temporaria.emplace("vorla-slips", rtl::TemporaryFolder::Scope::Process);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorla-host: %s\n", e.what());
        return 1;
    }
    const std::filesystem::path pasta(request.outDir);
    std::error_code ec;
    std::filesystem::create_directories(pasta, ec);
    // The test is on the folder, not on the error code: an existing folder is fine, and a plain
    // file of that name is refused.
    if (!std::filesystem::is_directory(pasta)) {
        std::fprintf(stderr, "vorla-host: cannot write into %s\n", request.outDir.c_str());
        return 1;
    }
    int falhas = 0;
    for (std::size_t i = 0; i < bancos.size(); ++i) {
        try {
            Escrever(bancos[i], static_cast<int>(i), pasta, request);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "vorla-host: slip of bank %s: %s\n", bancos[i].c_str(), UmaLinha(e.what()).c_str());
            ++falhas;
        }
    }
    return falhas ? 1 : 0;
}

}  // namespace host
