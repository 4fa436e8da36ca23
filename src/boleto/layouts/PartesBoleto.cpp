/*
 * Puts the components of the slip's parts on a report band from constant tables, and applies a
 * layout's differences to them afterwards. Header and foot have a table for each part that is used
 * as written. The shared boxes have a single set, in the positions of the compensation part, which
 * Adicionar adapts by moving or dropping rules, naming the components and shifting the rows.
 * NomeNaParte gives the names both when boxes are added and when they are changed, so the two
 * steps agree. AplicarNasCaixas looks components up in the report, so the boxes must be there
 * before it runs.
 */
#include "boleto/layouts/PartesBoleto.h"

#include <array>
#include <vector>

#include "boleto/layouts/Componentes.h"
#include "boleto/layouts/RelatorioBoleto.h"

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

// Headers below the logos and the bank-name label: the bank-code box with
// its rules and the title area.
const Componente kCabecalhoCompensacao[] = {
    RegraV(136, 8, 36),
    RegraV(220, 8, 36),
    Texto("txtCodigoBanco3", 136, 7, 84, 30, 18, kCentro | kNegrito),
    Texto("txtLinhaDigitavel3", 224, 17, 481, 19, 12, kCentro),
};

// The title area holds two arrangements that overlap: the small caption at -6 above the typeable
// line at 17, or the larger caption at 12 by itself. PreenchedorBoleto::TituloDoRecibo chooses
// between them.
const Componente kCabecalhoRecibo[] = {
    RegraV(136, 8, 35),
    RegraV(220, 8, 35),
    Texto("txtCodigoBanco", 136, 7, 84, 30, 18, kCentro | kNegrito),
    Texto("lblReciboPagador", 226, -6, 481, 17, 10, kDireita, "Recibo do Pagador"),
    Texto("txtLinhaDigitavel", 224, 17, 481, 18, 11, kDireita),
    Texto("lblReciboSacado", 225, 12, 481, 19, 11, kDireita, "Recibo do Pagador"),
};

// The registration copy's header is lower: its first rule is at 30.
const Componente kCabecalhoFicha[] = {
    RegraV(136, 2, 30),
    RegraV(220, 2, 30),
    Texto("txtCodigoBanco2", 136, 2, 84, 28, 18, kCentro | kNegrito),
    Texto("lblFichaCaixa", 224, 8, 481, 19, 12, kDireita, "Ficha de Registro"),
};

// The first three captions are one running sentence, broken over lines nine pixels apart; the run
// of spaces is the blank for the cheque number.
const Componente kRodapeRecibo[] = {
    Legenda("lblRecebidoComCheque", 8, 310, "Recebimento através do cheque núm.                             do banco"),
    Legenda("lblRecebidoComChequeB", 8, 319, "Esta quitação só terá validade após o pagamento do cheque pelo"),
    Legenda("lblRecebidoComChequeC", 8, 328, "banco pagador."),
    Legenda("lblAutenticacaoMecanica", 516, 311, "Autenticação mecânica", 7),
    RegraH(343, 0, 716, "QRShape1"),  // the cut line
};

// Without the cheque lines this foot is shorter: its rule lies at 333, the receipt's at 343.
const Componente kRodapeFicha[] = {
    Legenda("lblAutenticacaoMecanica2", 516, 307, "Autenticação mecânica", 7),
    RegraH(333, 0, 716, "QRShape2"),
};

// The bars start at 316, below the last box rule at 309, and fill a box of 415 × 49.
const Componente kRodapeCompensacao[] = {
    FiguraEsticada("imgCodigoBarras3", 0, 316, 415, 49),
    Legenda("lblAutenticacaoMecanica3", 516, 311, "Autenticação mecânica - Ficha de Compensação", 7),
};

// The delivery receipt, framed by its rules, with its fixed texts.
const Componente kCabecalhoEntrega[] = {
    RegraH(0, 0, 716),
    RegraV(139, 6, 37),
    RegraV(227, 6, 37),
    Texto("txtCodigoBancoEntrega", 141, 7, 84, 30, 16, kCentro | kNegrito),
    Texto("QRLabel7", 223, 15, 481, 19, 11, kDireita, "Comprovante de Entrega"),
};

// These rows are the delivery receipt's own, so the table is added as it stands, with no shifting
// and with names written in full. Boxes that the other parts also have carry the common stem and
// "Entrega", the name that NomeNaParte gives for this part; a new one must keep to that.
const Componente kEntrega[] = {
    RegraH(37, 0, 716),
    RegraH(61, 0, 445),
    RegraH(84, 0, 445),
    RegraH(109, 0, 716),
    RegraH(134, 0, 716),
    RegraH(160, 0, 716),
    RegraV(0, 0, 160),
    RegraV(716, 0, 160),
    RegraV(300, 37, 109),
    RegraV(445, 37, 109),
    RegraV(85, 84, 109),
    RegraV(203, 84, 109),
    RegraV(203, 109, 134),
    RegraV(300, 109, 134),
    RegraV(445, 109, 134),
    RegraV(535, 109, 134),
    RegraV(616, 134, 160),
    Legenda("QRLabel8", 3, 39, "Beneficiário"),
    Texto("txtNomeCedenteEntrega", 3, 49, 294, 13, 7),
    Legenda("QRLabel9", 304, 39, "Agência/Código Beneficiário"),
    Texto("txtAgenciaCodigoCedenteEntrega", 304, 49, 135, 14, 7),
    Legenda("QRLabel10", 3, 63, "Pagador"),
    Texto("txtSacadoNomeEntrega", 3, 71, 291, 15, 7),
    Legenda("QRLabel12", 304, 63, "Nosso Número"),
    Texto("txtNossoNumeroEntrega", 304, 73, 137, 14, 7),
    Legenda("QRLabel14", 3, 87, "Vencimento"),
    Texto("txtDataVencimentoEntrega", 3, 98, 80, 13, 7),
    Legenda("QRLabel16", 87, 87, "N. do Documento"),
    Texto("txtNumeroDocumentoEntrega", 87, 98, 113, 13, 7),
    Legenda("QRLabel18", 206, 87, "Espécie Moeda"),
    Texto("txtEspecieMoedaEntrega", 206, 98, 63, 14, 7, kCentro),
    Legenda("QRLabel19", 304, 87, "Valor do Documento"),
    Texto("txtValorDocumentoEntrega", 304, 98, 134, 14, 7),
    Texto("QRLabel30", 447, 40, 269, 10, 6, kCentro, "Motivos de não entrega(para uso da empresa entregadora)"),
    Legenda("QRLabel31", 451, 56, "(  ) Mudou-se", 5),
    Legenda("QRLabel32", 541, 56, "(  ) Recusado", 5),
    Legenda("QRLabel33", 624, 56, "(  ) Desconhecido", 5),
    Legenda("QRLabel34", 451, 73, "(  ) Ausente", 5),
    Legenda("QRLabel35", 541, 73, "(  ) Não Procurado", 5),
    Legenda("QRLabel36", 624, 73, "(  ) Endereço insuficiente", 5),
    Legenda("QRLabel37", 451, 90, "(  ) Não existe n. indicado", 5),
    Legenda("QRLabel38", 541, 90, "(  ) Falecido", 5),
    Legenda("QRLabel39", 624, 90, "(  ) Outros(anotar no verso)", 5),
    Legenda("QRLabel22", 3, 112, "Recebi(emos) o bloqueto"),
    Legenda("QRLabel23", 206, 112, "Data"),
    Legenda("QRLabel24", 304, 112, "Assinatura"),
    Legenda("QRLabel25", 448, 112, "Data"),
    Legenda("QRLabel26", 538, 112, "Entregador"),
    Legenda("lblLocalPagamentoEntrega", 3, 136, "Local de Pagamento"),
    Texto("txtLocalPagamentoEntrega", 3, 148, 613, 13, 7),
    Legenda("QRLabel28", 619, 136, "Data Processamento"),
    Texto("txtDataProcessamentoEntrega", 619, 148, 90, 15, 7),
    RegraH(173, 0, 716, "QRShape3"),  // the cut line
};

// The tops of the compensation part's rows, ascending, the same numbers as the full-width rules in
// kCaixas. Deslocamentos returns one shift per entry in this order, so a new row means a change in
// all three places.
constexpr std::array<double, 7> kLinhas = {36, 59, 84, 108, 132, 252, 309};

// How far each row of a part lies from the compensation part's row.
std::array<double, 7> Deslocamentos(ParteDoBoleto parte) {
    switch (parte) {
    case ParteDoBoleto::Recibo: return {-1, -1, -1, 0, 0, 0, 0};
    // The first shift has to agree with the header tables: 36 - 6 is 30, where the upright rules
    // of kCabecalhoFicha end, and for the receipt 36 - 1 is 35, where those of kCabecalhoRecibo
    // end.
    case ParteDoBoleto::Ficha: return {-6, -4, -4, -4, -4, -4, -5};
    default: return {0, 0, 0, 0, 0, 0, 0};
    }
}

// Adds a shared table to the band in the form one part needs. Rules are moved or dropped first,
// while the positions are still those of the table, so `regras` speaks of the compensation part's
// coordinates for every part. The row shift comes last, through the function given to
// AdicionarComponentes.
void Adicionar(report::Band& banda, ParteDoBoleto parte, std::span<const Componente> tabela,
               std::span<const MudancaRegra> regras = {}) {
    const auto desloca = Deslocamentos(parte);
    // Applies the shift of the last row that starts at or before y. In the registration copy 96
    // lies in the row from 84 and becomes 92, while 252 already belongs to the row that starts
    // there and becomes 248. A y below 36 takes the first row's shift.
    auto vertical = [&](double y) {
        std::size_t linha = 0;
        while (linha + 1 < kLinhas.size() && kLinhas[linha + 1] <= y) ++linha;
        return y + desloca[linha];
    };
    // Names are built per part; the table keeps pointers into this storage.
    std::vector<std::string> nomes;
    // An entry adds one name at most, so the vector never grows past this. Growing would move the
    // strings, and a short string may keep its characters inside the object, so the pointers taken
    // below would dangle.
    nomes.reserve(tabela.size());
    std::vector<Componente> componentes;
    // Taken by value: the changes below must not reach the constant table, which serves the other
    // parts too.
    for (Componente c : tabela) {
        if (c.tipo == Componente::Horizontal || c.tipo == Componente::Vertical) {
            bool fica = true;
            for (const MudancaRegra& m : regras) {
                // A horizontal rule is known by its top, a vertical one by its left edge.
                double& posicao = c.tipo == Componente::Horizontal ? c.top : c.left;
                // The match is exact, so `em` must be the very number in the table: 512 finds the
                // upright rule there, 511 finds nothing and the change is passed over.
                if (m.tipo != c.tipo || m.em != posicao) continue;
                if (m.para < 0) fica = false;
                // Later changes in the list see the new position: with 125 to 140 followed by 140
                // to 150, the rule ends at 150. A dropped rule stays dropped, since nothing sets
                // `fica` back.
                posicao = m.para;
            }
            if (!fica) continue;
        }
        std::string_view nome = c.nome;
        // Only names that end in the mark depend on the part; rules without a name and fixed names
        // pass unchanged.
        if (!nome.empty() && nome.back() == '#') {
            // The mark is cut off before the name is looked up: "txtCIP#" becomes "txtCIP", which
            // is "txtCip2" in the registration copy and "txtCIP3" in the compensation part.
            nomes.push_back(NomeNaParte(nome.substr(0, nome.size() - 1), parte));
            c.nome = nomes.back().c_str();
        }
        componentes.push_back(c);
    }
    // The name pointers in `componentes` are good only while `nomes` lives, that is until this
    // function returns.
    AdicionarComponentes(banda, componentes, vertical);
}

}  // namespace

// The receipt's suffix is empty, so its components carry the bare stem.
const char* SufixoDaParte(ParteDoBoleto parte) {
    switch (parte) {
    case ParteDoBoleto::Entrega: return "Entrega";
    case ParteDoBoleto::Recibo: return "";
    case ParteDoBoleto::Ficha: return "2";
    case ParteDoBoleto::Compensacao: return "3";
    }
    // Reached only by a value outside the enum.
    return "";
}

// Takes the stem without "#". The exceptions are searched first and give the whole name; otherwise
// the suffix is joined on, so "txtCarteira" gives "txtCarteira", "txtCarteira2", "txtCarteira3" or
// "txtCarteiraEntrega".
std::string NomeNaParte(std::string_view stem, ParteDoBoleto parte) {
    struct Excecao {
        std::string_view stem;
        ParteDoBoleto parte;
        const char* nome;
    };
    // An exception holds for one part alone: "lblMoraMulta" is "lblValorMoraMulta" in the receipt
    // but "lblMoraMulta2" and "lblMoraMulta3" in the next two. Code that needs a component of a
    // part should therefore ask NomeNaParte and not join the suffix itself.
    static constexpr Excecao kExcecoes[] = {
        {"txtCIP", ParteDoBoleto::Ficha, "txtCip2"},
        {"lblCIP", ParteDoBoleto::Compensacao, "QRLabel3"},
        {"lblMoraMulta", ParteDoBoleto::Recibo, "lblValorMoraMulta"},
        {"txtChaveASBACE", ParteDoBoleto::Recibo, "txtChaveASBACE1"},
    };
    for (const Excecao& e : kExcecoes)
        if (e.stem == stem && e.parte == parte) return e.nome;
    return std::string(stem) + SufixoDaParte(parte);
}

void AdicionarCaixas(report::Band& banda, ParteDoBoleto parte, std::span<const MudancaRegra> regras) {
    Adicionar(banda, parte, kCaixas, regras);
    // The guarantor's table has no rules, so `regras` is not passed on. Code that works on all the
    // parts has to allow for these components being absent from the registration copy.
    if (parte != ParteDoBoleto::Ficha) Adicionar(banda, parte, kAvalista);
    // The receipt's wording differs from the shared table's, so it is set once the box is on the
    // band. The plain name works because the receipt has no suffix, and the unchecked cast relies
    // on Legenda making a Label.
    if (parte == ParteDoBoleto::Recibo)
        static_cast<report::Label*>(banda.FindItem("lblAgenciaCodigoCedente"))->Caption = "Agência/Código Beneficiario";
}

// The header tables hold final names and positions for their part, so they go to the band without
// renaming or row shifts.
void AdicionarCabecalho(report::Band& banda, ParteDoBoleto parte) {
    switch (parte) {
    case ParteDoBoleto::Entrega: AdicionarComponentes(banda, kCabecalhoEntrega); break;
    case ParteDoBoleto::Recibo: AdicionarComponentes(banda, kCabecalhoRecibo); break;
    case ParteDoBoleto::Ficha: AdicionarComponentes(banda, kCabecalhoFicha); break;
    case ParteDoBoleto::Compensacao: AdicionarComponentes(banda, kCabecalhoCompensacao); break;
    }
}

void AdicionarRodape(report::Band& banda, ParteDoBoleto parte) {
    switch (parte) {
    // The delivery receipt's cut line is the last entry of kEntrega, so no foot is added here.
    case ParteDoBoleto::Entrega: break;
    case ParteDoBoleto::Recibo: AdicionarComponentes(banda, kRodapeRecibo); break;
    case ParteDoBoleto::Ficha: AdicionarComponentes(banda, kRodapeFicha); break;
    case ParteDoBoleto::Compensacao: AdicionarComponentes(banda, kRodapeCompensacao); break;
    }
}

// `regras` reaches the shared boxes only; the rules of header and foot stay where their tables put
// them.
void AdicionarParte(report::Band& banda, ParteDoBoleto parte, std::span<const MudancaRegra> regras) {
    AdicionarCabecalho(banda, parte);
    AdicionarCaixas(banda, parte, regras);
    AdicionarRodape(banda, parte);
}

// The header is added separately by AdicionarCabecalho; its upright rules end at 37, where this
// table's first rule lies.
void AdicionarEntrega(report::Band& banda) { AdicionarComponentes(banda, kEntrega); }

// Carries each change to the receipt, the registration copy and the compensation part; the
// delivery receipt is left alone. Changes are applied in list order, so a later one for the same
// stem wins, and one that follows a removal finds no component.
void AplicarNasCaixas(TRelatorioBoleto& relatorio, std::span<const Mudanca> mudancas) {
    for (ParteDoBoleto parte : {ParteDoBoleto::Recibo, ParteDoBoleto::Ficha, ParteDoBoleto::Compensacao})
        for (const Mudanca& m : mudancas) {
            const std::string nome = NomeNaParte(m.stem, parte);
            if (!relatorio.Existe(nome)) continue;  // the guarantor's line is not in every part
            // A removal ends the change for this part; its other fields are not looked at.
            if (m.remover) {
                relatorio.Remover(nome);
                continue;
            }
            // Zero is a real value here: a left of 0 puts the box at the edge, and only a negative
            // number becomes nullopt.
            auto dado = [](double v) { return v >= 0 ? std::optional<double>(v) : std::nullopt; };
            // The top is never given, because the same box lies at a different height from part to
            // part.
            relatorio.Posicionar(nome, dado(m.left), std::nullopt, dado(m.width), dado(m.height));
            report::Item& item = relatorio.Componente(nome);
            // Pictures have no font, so `pontos` is passed over for them. Unlike the positions, a
            // size of 0 also leaves the font as it was.
            if (auto* texto = dynamic_cast<report::TextItem*>(&item); texto && m.pontos > 0)
                texto->TextFont.Size = m.pontos;
            // Null keeps the caption, while an empty string clears it. Rotulo is asked only when
            // there is a caption to set, so a change of size or column also works for a memo or a
            // picture.
            if (m.texto) relatorio.Rotulo(nome).Caption = m.texto;
        }
}

}  // namespace boleto
