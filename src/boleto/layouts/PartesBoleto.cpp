#include "boleto/layouts/PartesBoleto.h"

#include "boleto/layouts/Componentes.h"

#include <array>
#include <vector>

namespace boleto {

namespace {

// The boxes as the compensation part has them; "#" stands for the part's
// suffix. Captions sit at the top of their box.
const Componente kCaixas[] = {
    RegraH(36, 0, 716),
    RegraH(59, 0, 716),
    RegraH(84, 0, 716),
    RegraH(108, 0, 716),
    RegraH(132, 0, 716),
    RegraH(252, 0, 716),
    RegraH(309, 0, 716),
    RegraH(156, 512, 716),
    RegraH(180, 512, 716),
    RegraH(204, 512, 716),
    RegraH(228, 512, 716),
    RegraV(0, 37, 310),
    RegraV(716, 37, 310),
    RegraV(512, 37, 253),
    RegraV(125, 85, 133),
    RegraV(229, 85, 133),
    RegraV(381, 85, 133),
    RegraV(309, 85, 109),
    RegraV(96, 109, 133),
    RegraV(180, 109, 133),

    Legenda("lblLocalPagamento#", 3, 38, "Local de Pagamento"),
    Texto("txtLocalPagamento#", 8, 47, 502, 15),
    Legenda("lblDataVencimento#", 515, 38, "Vencimento"),
    Texto("txtDataVencimento#", 510, 46, 179, 16, 9, kDireita | kNegrito),

    Legenda("lblNomeCedente#", 2, 65, "Beneficiário"),
    Texto("txtNomeCedente#", 48, 63, 457, 15),
    Texto("txtEnderecoCedente#", 2, 76, 503, 8, 5),
    Legenda("lblAgenciaCodigoCedente#", 515, 61, "Agência/Código Beneficiário"),
    Texto("txtAgenciaCodigoCedente#", 510, 72, 179, 15, 8, kDireita),

    Legenda("lblDataDocumento#", 3, 86, "Data do Documento"),
    Texto("txtDataDocumento#", 8, 96, 117, 15, 8, kCentro),
    Legenda("lblNumeroDocumento#", 128, 86, "Número do Documento"),
    Texto("txtNumeroDocumento#", 128, 96, 103, 15, 8, kCentro),
    Legenda("lblEspecieDocumento#", 232, 86, "Espécie Doc."),
    Texto("txtEspecieDocumento#", 230, 96, 79, 15, 8, kCentro),
    Legenda("lblAceite#", 312, 86, "Aceite"),
    Texto("txtAceite#", 310, 96, 71, 15, 8, kCentro),
    Legenda("lblDataProcessamento#", 384, 86, "Data do Processamento"),
    Texto("txtDataProcessamento#", 381, 96, 128, 15, 8, kCentro),
    Legenda("lblNossoNumero#", 515, 86, "Nosso Número"),
    Texto("txtNossoNumero#", 510, 96, 179, 15, 8, kDireita),

    Legenda("lblUsoBanco#", 3, 110, "Uso do Banco"),
    Texto("txtUsoBanco#", 2, 120, 91, 15, 8, kCentro),
    Legenda("lblCIP#", 99, 110, "CIP"),
    Texto("txtCIP#", 99, 120, 25, 15, 8, kCentro),
    Legenda("lblCarteira#", 128, 110, "Carteira"),
    Texto("txtCarteira#", 128, 120, 53, 15, 8, kCentro),
    Legenda("lblEspecieMoeda#", 183, 110, "Espécie"),
    Texto("txtEspecieMoeda#", 179, 120, 52, 15, 8, kCentro),
    Legenda("lblQuantidadeMoeda#", 232, 110, "Quantidade"),
    Texto("txtQuantidadeMoeda#", 230, 120, 153, 15, 8, kCentro),
    Legenda("lblValorMoeda#", 384, 110, "Valor"),
    Texto("txtValorMoeda#", 381, 120, 128, 15, 8, kCentro),
    Legenda("lblValorDocumento#", 515, 110, "(=) Valor do Documento"),
    Texto("txtValorDocumento#", 510, 119, 179, 16, 9, kDireita | kNegrito),

    Legenda("lblInstrucoes#", 3, 134,
            "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)"),
    Memo("txtInstrucoes#", 8, 145, 502, 105),
    FiguraEsticada("ImgQRCode#", 381, 140, 123, 97),
    Legenda("lblValorDescontoAbatimento#", 515, 134, "(-) Desconto/Abatimento"),
    Texto("txtValorDescontoAbatimento#", 510, 144, 179, 15, 8, kDireita),
    Legenda("lblOutrasDeducoes#", 515, 158, "(-) Outras Deduções"),
    Texto("txtValorDescontoAbatimentoB#", 510, 168, 179, 15, 8, kDireita),
    Legenda("lblMoraMulta#", 515, 182, "(+) Mora/Multa"),
    Texto("txtValorMoraMulta#", 510, 191, 179, 15, 8, kDireita),
    Legenda("lblOutrosAcrescimos#", 515, 206, "(+) Outros Acréscimos"),
    Texto("txtValorMoraMultaB#", 510, 216, 179, 15, 8, kDireita),
    Legenda("lblValorCobrado#", 515, 230, "(=) Valor Cobrado"),
    Texto("txtValorCobrado#", 510, 240, 179, 15, 8, kDireita),

    Legenda("lblSacado#", 1, 258, "Pagador"),
    Texto("txtSacadoNome#", 32, 256, 475, 15),
    Texto("txtSacadoRuaNumeroComplemento#", 32, 270, 475, 15),
    Texto("txtSacadoCEPBairroCidadeEstado#", 32, 284, 475, 16),
    Legenda("lblSacadoCPFCGC#", 515, 254, "CPF/CNPJ do Pagador"),
    Texto("txtSacadoCPFCGC#", 528, 264, 181, 25),
    Legenda("lblCodigoBaixa#", 515, 286, "Código de Baixa"),
    Texto("txtCodigoBaixa#", 528, 294, 181, 16),
};

// The guarantor's line, in the receipt and the compensation part only.
const Componente kAvalista[] = {
    Legenda("lblSacadoAvalista#", 2, 298, "Sacador / Avalista "),
    Texto("txtSacadoAvalistaNome#", 70, 298, 306, 11, 6, kNegrito),
    Texto("txtSacadoAvalistaCPFCGC#", 381, 298, 121, 11, 6, kNegrito),
};

constexpr std::array<double, 7> kLinhas = {36, 59, 84, 108, 132, 252, 309};

// How far each row of a part lies from the compensation part's row.
std::array<double, 7> Deslocamentos(ParteDoBoleto parte) {
    switch (parte) {
    case ParteDoBoleto::Recibo: return {-1, -1, -1, 0, 0, 0, 0};
    case ParteDoBoleto::Ficha: return {-6, -4, -4, -4, -4, -4, -5};
    default: return {0, 0, 0, 0, 0, 0, 0};
    }
}

void Adicionar(report::Band& banda, ParteDoBoleto parte, std::span<const Componente> tabela) {
    const auto desloca = Deslocamentos(parte);
    auto vertical = [&](double y) {
        std::size_t linha = 0;
        while (linha + 1 < kLinhas.size() && kLinhas[linha + 1] <= y) ++linha;
        return y + desloca[linha];
    };
    // Names are built per part; the table keeps pointers into this storage.
    std::vector<std::string> nomes;
    nomes.reserve(tabela.size());
    std::vector<Componente> componentes(tabela.begin(), tabela.end());
    for (Componente& c : componentes) {
        std::string_view nome = c.nome;
        if (!nome.empty() && nome.back() == '#') {
            nomes.push_back(NomeNaParte(nome.substr(0, nome.size() - 1), parte));
            c.nome = nomes.back().c_str();
        }
    }
    AdicionarComponentes(banda, componentes, vertical);
}

}  // namespace

const char* SufixoDaParte(ParteDoBoleto parte) {
    switch (parte) {
    case ParteDoBoleto::Entrega: return "Entrega";
    case ParteDoBoleto::Recibo: return "";
    case ParteDoBoleto::Ficha: return "2";
    case ParteDoBoleto::Compensacao: return "3";
    }
    return "";
}

std::string NomeNaParte(std::string_view stem, ParteDoBoleto parte) {
    struct Excecao { std::string_view stem; ParteDoBoleto parte; const char* nome; };
    static constexpr Excecao kExcecoes[] = {
        {"txtCIP", ParteDoBoleto::Ficha, "txtCip2"},
        {"lblCIP", ParteDoBoleto::Compensacao, "QRLabel3"},
        {"lblMoraMulta", ParteDoBoleto::Recibo, "lblValorMoraMulta"},
    };
    for (const Excecao& e : kExcecoes)
        if (e.stem == stem && e.parte == parte) return e.nome;
    return std::string(stem) + SufixoDaParte(parte);
}

void AdicionarCaixas(report::Band& banda, ParteDoBoleto parte) {
    Adicionar(banda, parte, kCaixas);
    if (parte != ParteDoBoleto::Ficha) Adicionar(banda, parte, kAvalista);
    if (parte == ParteDoBoleto::Recibo)
        static_cast<report::Label*>(banda.FindItem("lblAgenciaCodigoCedente"))->Caption = "Agência/Código Beneficiario";
}

}  // namespace boleto
