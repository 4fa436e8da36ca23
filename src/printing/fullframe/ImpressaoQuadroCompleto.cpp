#include "printing/fullframe/ImpressaoQuadroCompleto.h"

#include <algorithm>

#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "printing/Caixas.h"
#include "printing/MarcaLotes.h"
#include "printing/ObservacaoCortada.h"
#include "printing/PrintText.h"
#include "printing/TextosRodape.h"

namespace printing::fullframe {

namespace {

constexpr int kMaisPedacos = 8;  // the observation has at most eight chunks

std::string Tag(const char* marcador) { return *marcador ? std::string(marcador) + " " : std::string(); }

}  // namespace

ImpressaoQuadroCompleto::ImpressaoQuadroCompleto(TF_CertificadoInspecao& form, const Layout& layout)
    : f(form), l(layout) {}

void ImpressaoQuadroCompleto::Imprime() {
    AjustaImpressora(AjusteImpressora::AntesDaConsulta);
    programa = ConsultaComestivel() == 1 ? Comestivel : NaoComestivel;
    AjustaImpressora(AjusteImpressora::DepoisDaConsulta);
    p = programa == Comestivel ? l.comestivel : l.naoComestivel;
    ConfirmaObservacoes();
    IniciaPrograma();
    LacoDeLinhas();
    Cauda();
    ImprimeQuadro(UltimaPagina);
}

// The page program follows the products of the order of the row the report
// stands on at the call; the query has no order, its first row decides.
int ImpressaoQuadroCompleto::ConsultaComestivel() {
    const std::int64_t pedido = f.Q_Relatorio.FieldByName("SEQUENCIAL_PEDIDO").AsInteger();
    db::Query q;
    q.SQL.Add("SELECT " + Tag(l.marcadorComestivel) + "DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ");
    q.SQL.Add("  FROM VORLA_MAT.NOTA_SAIDA NOTA ");
    q.SQL.Add("     , VORLA_VEN.ITEM_SAIDA_PRODUTO ITEM ");
    q.SQL.Add("     , VORLA_VEN.PRODUTO PROD");
    q.SQL.Add(" WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA");
    q.SQL.Add("   AND ITEM.SEQUENCIAL_PRODUTO    = PROD.SEQUENCIAL_PRODUTO ");
    q.SQL.Add("   AND NOTA.SEQUENCIAL_PEDIDO     = :SEQUENCIAL_PEDIDO");
    q.ParamByName("SEQUENCIAL_PEDIDO").AsInteger = pedido;
    q.Open();
    if (q.IsEmpty()) RecusaSemProdutos();
    return static_cast<int>(q.FieldByName("COMESTIVEL").AsInteger());
}

// Written on the host's printer and not restored: the host's next print
// finds them as the layout left them.
void ImpressaoQuadroCompleto::AjustaImpressora(AjusteImpressora::Momento momento) {
    const AjusteImpressora& a = l.ajusteImpressora;
    if (a.momento != momento) return;
    f.RDprint1.margemSuperior = a.primeiro;
    f.RDprint1.TamanhoQteLinhas = a.linhas;
    f.RDprint1.TamanhoQteColunas = a.colunas;
    f.RDprint1.margemEsquerda = a.segundo;
}

void ImpressaoQuadroCompleto::IniciaPrograma() {
    linha = p.F;
    contador = 0;
    b = 0;
    e = p.F;
    pesoPagina = 0;
    quantidadePagina = 0;
    f.Q_Relatorio.First();

    consignatario = DigitadoOu(f.edit_consignatario, Coluna("CONSIGNATARIO"));
    const char* fixo = EmbarcadorFixoDaEmpresa();
    embarcador = fixo ? std::string(fixo) : DigitadoOu(f.edit_embarcador, Coluna("EMBARCADOR"));
    remetente = *l.remetenteFixo ? std::string(l.remetenteFixo) : DigitadoOu(f.edit_remetente, Coluna("REMETENTE"));
    if (f.edit_data_emissao.Date > 0) dataEmissao = f.edit_data_emissao.Date;
    else
        dataEmissao =
            l.dataFalta == DataFalta::Hoje ? rtl::Date() : f.Q_Relatorio.FieldByName("DATA_EMISSAO").AsDateTime();
    observacao = TextoObservacao();
    PlanejaObservacao();

    if (l.marcaLotes == MarcaLotes::UmaVez && !f.Q_Relatorio.Eof()) MarcaLote();
}

// The firm name the page program prints as shipper for the first row's
// company, or null. Only the first row's code counts, for the whole document.
const char* ImpressaoQuadroCompleto::EmbarcadorFixoDaEmpresa() {
    auto doPrograma = [&](const EmbarcadorFixo& e) { return (e.programas & programa) != 0; };
    // The column is read only where a rule may apply.
    if (std::none_of(l.embarcadoresFixos.begin(), l.embarcadoresFixos.end(), doPrograma)) return nullptr;
    const double codigo = f.Q_Relatorio.FieldByName("CODIGO_EMPRESA").AsFloat();
    for (const EmbarcadorFixo& e : l.embarcadoresFixos)
        if (doPrograma(e) && codigo == e.codigoEmpresa) return e.embarcador;
    return nullptr;
}

QString ImpressaoQuadroCompleto::TextoObservacaoInteiro() {
    const std::string memo = l.memoAparado ? rtl::Trim(f.Memo1.Text) : f.Memo1.Text;
    return QString::fromStdString(rtl::Trim(memo + " " + Coluna("OBSERVACAO_CERTIFICADO")));
}

QString ImpressaoQuadroCompleto::TextoObservacao() {
    // The body has room for eight chunks at most: a longer text is cut there,
    // or no chunk count would fit it and the pages would never end. The clerk
    // has agreed to the cut before the print began.
    return TextoObservacaoInteiro().left(kMaisPedacos * p.W);
}

// The first page prints the first row's observation once its rows reach
// N − b; the last page the last row's, unless the first page's rows were
// exactly N − b. Before any lot is marked or line printed, the clerk hears of
// each of them that loses characters.
void ImpressaoQuadroCompleto::ConfirmaObservacoes() {
    const int cabe = kMaisPedacos * p.W;
    auto corte = [&]() {
        const auto n = static_cast<int>(TextoObservacaoInteiro().size());
        return CorteDaObservacao(f.Q_Relatorio.FieldByName("SEQUENCIAL_PEDIDO").AsInteger(), f.Memo1.Text,
                                 Coluna("OBSERVACAO_CERTIFICADO"), std::max(0, n - cabe));
    };
    f.Q_Relatorio.First();
    if (f.Q_Relatorio.Eof()) return;
    const ObservacaoCortada primeira = corte();
    const auto n = static_cast<int>(std::min<qsizetype>(TextoObservacaoInteiro().size(), cabe));
    const int pedacos = n == 0 ? 0 : (n + p.W - 1) / p.W;
    int linhas = 0;
    for (; !f.Q_Relatorio.Eof(); f.Q_Relatorio.Next()) ++linhas;
    std::vector<ObservacaoCortada> cortes;
    if (pedacos > 0 && linhas >= p.N - pedacos) cortes.push_back(primeira);  // test 3
    if (p.N - pedacos != linhas) cortes.push_back(corte());                  // test 5
    ConfirmaObservacoesCortadas(cortes);
}

// The chunk count rule: b chunks of W characters end the body, after the
// observation start line e.
void ImpressaoQuadroCompleto::PlanejaObservacao() {
    const auto n = static_cast<int>(observacao.size());
    b = n == 0 ? 0 : (n + p.W - 1) / p.W;
    e = p.F + p.L - b;
}

void ImpressaoQuadroCompleto::ImprimePedaco() {
    const std::string pedaco = observacao.left(p.W).toStdString();
    ImpF(linha, p.colunaObservacao, f.TrocaQuebraLinha(rtl::Trim(pedaco)));
    observacao.remove(0, p.W);
}

// Page-break tests 1 to 9 all take N, the body lines of a page.
void ImpressaoQuadroCompleto::LacoDeLinhas() {
    while (!f.Q_Relatorio.Eof()) {
        ++contador;
        if (l.marcaLotes == MarcaLotes::PorLinha) MarcaLote();
        if (contador + b > p.N && linha - p.F == p.N) QuebraPagina(QuebraNasLinhas);  // tests 1 and 2
        ImprimeLinha();
        f.Q_Relatorio.Next();
        ++linha;
        f.VerificaDiversos();
        // After row N − b of the first page, the b chunks close its body
        // (test 3); there is always room for them (test 4).
        while (!observacao.isEmpty() && p.N - b == contador && linha > e && linha - p.F < p.N) {
            ImprimePedaco();
            ++linha;
        }
    }
}

void ImpressaoQuadroCompleto::Cauda() {
    if (p.N - b != contador) {  // test 5: the last page has not had its observation
        observacao = TextoObservacao();
        // Planned for an empty observation, the last page would have no line
        // for it and the tail would start pages for ever: it gets its own plan.
        if (b == 0 && !observacao.isEmpty()) PlanejaObservacao();
    }
    while (!observacao.isEmpty() || linha - p.F < p.N) {                               // test 9
        if (linha - p.F >= p.N && !observacao.isEmpty()) QuebraPagina(QuebraNaCauda);  // test 6
        if (linha - p.F < p.N && linha <= e) {                                         // test 7
            ImpF(linha, p.colunaObservacao, ReplicaCaracter(p.preenchimento, p.W));
            ++linha;
        }
        if (linha > e && linha - p.F < p.N) {  // test 8
            ImprimePedaco();
            ++linha;
        }
    }
}

void ImpressaoQuadroCompleto::ImprimeLinha() {
    const double peso = f.Q_Relatorio.FieldByName("PESO").AsFloat();
    const double quantidade = f.Q_Relatorio.FieldByName("QUANTIDADE").AsFloat();
    ImprimeNasCaixas(f.RDprint1,
                     {{linha, p.O + p.descricao, Coluna("DESCRICAO"), kTexto},
                      {linha, p.O + p.peso, AlinhaDireita(rtl::FormatFloat(",0.000", peso), 15), kTexto},
                      {linha, p.O + p.quantidade, AlinhaDireita(rtl::FormatFloat(",0.00", quantidade), 10), kTexto},
                      {linha, p.O + p.natureza, Coluna("NATUREZA_VOLUME"), kTexto}});
    quantidadePagina += quantidade;
    pesoPagina += peso;
}

void ImpressaoQuadroCompleto::QuebraPagina(Bloco bloco) {
    ImprimeQuadro(bloco);
    linha = p.F;
    f.RDprint1.NovaPagina();
    pesoPagina = 0;
    quantidadePagina = 0;
}

void ImpressaoQuadroCompleto::ImprimeQuadro(Bloco bloco) {
    const Variante variante = f.Q_Verifica_Imprime_Dados.FieldByName("IMPRIME_DADOS_CERTIFICADO").AsFloat() == 1
                                  ? Variante::Primeira
                                  : Variante::Segunda;
    std::vector<TextoNaCaixa> textos;
    for (const CampoQuadro& c : l.quadro) {
        Fonte fonte = Fonte::Qualquer;
        const std::optional<std::string> texto = Texto(c.campo, variante, bloco, fonte);
        if (!texto) continue;
        const Posicao& posicao = programa == Comestivel ? c.comestivel : c.naoComestivel;
        int coluna = posicao.coluna;
        for (const OutraColuna& o : l.outrasColunas) {
            if (o.campo == c.campo && (o.programas & programa) && (o.blocos & bloco) &&
                (o.variante == Variante::Ambas || o.variante == variante) &&
                (o.fonte == Fonte::Qualquer || o.fonte == fonte))
                coluna = o.coluna;
        }
        textos.push_back({posicao.linha, p.O + coluna, *texto, kTexto});
    }
    ImprimeNasCaixas(f.RDprint1, textos);
}

std::optional<std::string> ImpressaoQuadroCompleto::Texto(Campo campo, Variante variante, unsigned bloco,
                                                          Fonte& fonte) {
    const bool transferencia = f.CheckBox2.Checked;
    auto corta = [&](const std::string& texto) {
        return l.corteConsignatario > 0 ? PrimeirosCaracteres(texto, l.corteConsignatario) : texto;
    };
    auto data = [&]() {
        return variante == Variante::Segunda && (p.segundaDataHoje & bloco) ? rtl::Date() : dataEmissao;
    };
    switch (campo) {
    case Campo::Notas: return !f.edit_notas.Text.empty() ? f.edit_notas.Text : Coluna("NOTAS");
    case Campo::Serie: return f.edSerie.Text;
    case Campo::PesoTotal: return AlinhaDireita(rtl::FormatFloat(",0.000", pesoPagina), 15);
    case Campo::QuantidadeTotal: return AlinhaDireita(rtl::FormatFloat(",0.00", quantidadePagina), 10);
    case Campo::Temperatura:
        if (f.edGrau1.Text == "0") return std::nullopt;
        return f.edGrau1.Text + " " + f.edGrau2.Text;
    case Campo::PontoEmbarque: return transferencia ? f.edtPontoEmbarque.Text : Coluna("PONTO_EMBARQUE");
    case Campo::Remetente: return transferencia ? f.edtRemetente.Text : remetente;
    case Campo::Marca: return transferencia ? f.edtMarca.Text : Coluna("MARCA");
    case Campo::Consignatario:
        if (!f.edit_consignatario.Text.empty()) {
            fonte = Fonte::Digitada;
            return corta(f.edit_consignatario.Text);
        }
        fonte = Fonte::NaoDigitada;
        return f.Diversos ? std::string("DIVERSOS") : corta(consignatario);
    case Campo::Origem: {
        if (transferencia) return f.edtEstabelecimentoOrigem.Text;
        const std::string estabelecimento = Coluna("ESTABELECIMENTO_ORIGEM");
        if (!estabelecimento.empty()) return estabelecimento;
        const bool digitado = l.origemComEdtSIF && !rtl::Trim(f.EdtSIF.Text).empty();
        return "SIF - " + (digitado ? f.EdtSIF.Text : Coluna("SIF"));
    }
    case Campo::Embarcador: return transferencia ? f.edtEmbarcador.Text : embarcador;
    case Campo::Transporte: return "ROD: " + Coluna(l.colunaPlaca);
    case Campo::Destino:
        if (!f.edit_destino.Text.empty()) {
            fonte = Fonte::Digitada;
            return f.edit_destino.Text;
        }
        fonte = Fonte::NaoDigitada;
        return f.Diversos ? std::string("DIVERSOS") : Coluna("DESTINO");
    case Campo::HoraLacre: {
        const double hora = f.AdrockDateTimeEdit3.Time;
        if (hora != 0) return HoraLacre(hora);
        if (*l.horaLacreZero) return std::string(l.horaLacreZero);
        return std::nullopt;
    }
    case Campo::NumeroLacre: return Coluna("NUMERO_LACRE");
    case Campo::Vias:
        if (ValorControle(f.edVias) > 0) return Vias(f.edVias);
        return std::nullopt;
    case Campo::Local: return AlinhaDireita(f.Q_Empresa.FieldByName("CIDADE").AsString(), 30);
    case Campo::Dia: return rtl::FormatDateTime("DD", data());
    case Campo::Mes: {
        DataHoraDecodificada decodificada;
        DecodificaDataHora(decodificada, data());
        return NomeMes(decodificada.Mes);
    }
    case Campo::Ano: return rtl::FormatDateTime(l.formatoAno, data());
    }
    return std::nullopt;
}

// The lots of the current row's order and product, shipped from the plant of
// the order's company, take the document kind and number.
void ImpressaoQuadroCompleto::MarcaLote() {
    db::Query lotes;
    lotes.SQL.Add("SELECT " + Tag(l.marcadorLotes) + "LE.ID_LOTE_ENTRADA");
    lotes.SQL.Add("  FROM VORLA_FIS.EMPRESA E,");
    lotes.SQL.Add("       VORLA_VEN.PEDIDO P,");
    lotes.SQL.Add("       VORLA_VEN.ITEM_PEDIDO IP,");
    lotes.SQL.Add("       VORLA_VEN.ITEM_PEDIDO_LOTE IPL,");
    lotes.SQL.Add("       VORLA_PCP.LOTE_ENTRADA LE");
    lotes.SQL.Add(" WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA");
    lotes.SQL.Add("   AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO");
    lotes.SQL.Add("   AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO");
    lotes.SQL.Add("   AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE");
    lotes.SQL.Add("   AND TO_CHAR(E.SIF) = LE.CODIGO_SIF");
    lotes.SQL.Add("   AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
    lotes.SQL.Add("   AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO");
    lotes.ParamByName("SEQUENCIAL_PEDIDO").AsInteger = f.Q_Relatorio.FieldByName("SEQUENCIAL_PEDIDO").AsInteger();
    lotes.ParamByName("SEQUENCIAL_PRODUTO").AsInteger = f.Q_Relatorio.FieldByName("SEQUENCIAL_PRODUTO").AsInteger();
    GravaMarcaLotes(lotes, TipoDocumento(f), f.NumeroCertificado, l.marcadorAtualizacao);
}

void ImpressaoQuadroCompleto::ImpF(int naLinha, int coluna, const std::string& texto) {
    ImprimeNasCaixas(f.RDprint1, {{naLinha, p.O + coluna, texto, kTexto}});
}

std::string ImpressaoQuadroCompleto::Coluna(const char* nome) { return f.Q_Relatorio.FieldByName(nome).AsString(); }

}  // namespace printing::fullframe
