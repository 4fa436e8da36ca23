// Caixa Econômica Federal: 17-digit nosso número spread over the free field.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"
#include "boleto/cnab/Caixa240.h"
#include "boleto/cnab/Caixa400.h"
#include "boleto/cnab/Mensagens.h"
#include "platform/rtl/Exceptions.h"

namespace boleto::bancos {

namespace {

// Computes the bank's digit, free field and slip texts, and hands its files to the CNAB modules
// for 240 or 400 positions. LayoutArquivo in the collection links the two directions: GerarRemessa
// obeys it, while LerRetorno overwrites it with what the file turns out to be.
struct TboBanco104 {
    static constexpr std::string_view Nome = "Caixa Econ. Federal";
    static std::string GetNomeBanco() { return std::string(Nome); }

    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) { return Texto(Modulo11(Num(t.NossoNumero, 17))); }

    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) {
        const std::string n = Num(t.NossoNumero, 17);
        // Seven positions either way: the code alone, or six of code and its digit.
        const std::string c = t.Cedente.Cedente7posicoes
                                  ? Num(t.Cedente.CodigoCedente, 7)
                                  : Num(t.Cedente.CodigoCedente, 6) + Num(t.Cedente.DigitoCodigoCedente, 1);
        std::string base;
        base.reserve(25);
        // Each digit of n is used once, in the order 3-5, 1, 6-8, 2, 9-17: 12345678901234567
        // becomes 345 1 678 2 901234567. With c that makes 24 digits.
        base.append(c).append(n, 2, 3).append(n, 0, 1).append(n, 5, 3).append(n, 1, 1).append(n, 8, 9);
        // The digit is computed before it is pushed, so it covers the 24 digits and becomes the
        // 25th.
        base.push_back(Dig(Modulo11(base)));
        return base;
    }

    // A kind with no case here yields an empty text, so the slip loses its abbreviation but is
    // still produced.
    static std::string Especie(TEspecieDocumento e) {
        switch (e) {
        case edApoliceSeguro: return "AP";
        case edCheque: return "CH";
        case edDuplicataMercantil: return "DM";
        case edDuplicataMercantialIndicacao: return "DMI";
        case edDuplicataRural: return "DR";
        case edDuplicataServico: return "DS";
        case edDuplicataServicoIndicacao: return "DSI";
        case edFatura: return "FAT";
        case edLetraCambio: return "LC";
        case edMensalidadeEscolar: return "ME";
        case edNotaCreditoComercial: return "NCC";
        case edNotaCreditoExportacao: return "NCE";
        case edNotaCreditoIndustrial: return "NCI";
        case edNotaCreditoRural: return "NCR";
        case edNotaDebito: return "ND";
        case edNotaPromissoria: return "NP";
        case edNotaPromissoriaRural: return "NPR";
        case edNotaSeguro: return "NS";
        case edParcelaConsorcio: return "PC";
        case edRecibo: return "RC";
        case edTriplicataMercantil: return "TM";
        case edTriplicataServico: return "TS";
        default: return "";
        }
    }

    static TextosBoleto FormatarBoleto(const TboTitulo& t, TextosBoleto x) {
        x.AgCod = Num(Conta(t).CodigoAgencia, 4) + "/" +
                  Num(t.Cedente.CodigoCedente, t.Cedente.Cedente7posicoes ? 7 : 6) + "-" +
                  t.Cedente.DigitoCodigoCedente;
        x.NN = Num(t.NossoNumero, 17) + "-" + t.CalcularDigitoNossoNumero();
        x.Cart = Esq(t.Carteira, 2);
        x.Esp = Especie(t.EspecieDocumento);
        UsoT(t, x.Uso);
        return x;
    }

    // Two layouts: the collection's for a remittance, the first line's length for a return.
    static constexpr cnab::BancoDoArquivo Arquivos{"104", Nome};
    // The caller must have set LayoutArquivo. Any other layout returns false with Remessa
    // untouched and no exception, so the result has to be checked.
    static bool GerarRemessa(TboCobranca& ACobranca, rtl::TStringList& Remessa) {
        switch (ACobranca.LayoutArquivo) {
        case laCNAB240: return cnab::caixa240::GerarRemessa(Arquivos, ACobranca, Remessa);
        case laCNAB400: return cnab::caixa400::GerarRemessa(Arquivos, ACobranca, Remessa);
        default: return false;
        }
    }
    static bool LerRetorno(TboCobranca& ACobranca, const rtl::TStringList& Retorno) {
        const int tamanho = cnab::Tamanho(cnab::HeaderDoRetorno(ACobranca, Retorno));
        if (tamanho == 240) {
            // Set before the reader runs, replacing whatever layout the caller had chosen; it
            // stays set even if the reading fails.
            ACobranca.LayoutArquivo = laCNAB240;
            return cnab::caixa240::LerRetorno(Arquivos, ACobranca, Retorno);
        }
        if (tamanho == 400) {
            ACobranca.LayoutArquivo = laCNAB400;
            return cnab::caixa400::LerRetorno(Arquivos, ACobranca, Retorno);
        }
        // Stored before the throw, so a caller that catches the exception finds laOutro, and
        // GerarRemessa returns false until a layout is set again. A first line of 239 characters
        // ends here.
        ACobranca.LayoutArquivo = laOutro;
        throw rtl::Exception("Tamanho de registro inválido: " + std::to_string(tamanho));
    }
};

}  // namespace

void RegistrarTboBanco104() { RegisterClass(ClasseDeBanco<TboBanco104>("TboBanco104")); }

}  // namespace boleto::bancos
