#pragma once
// The skeleton of the fixed-position layouts: official certificates and
// guides on which every field has a line and column of its own on the sheet.
// Every layout runs the same steps (printer settings, report statement,
// parties and date, rows with page totals and page breaks, the closing line,
// the observation, the frame block of the last page); what differs is data:
// the Parametros and the frame-block table that each layout's file fills
// from its design. A layout with a rule of its own overrides one of the
// virtual steps. These layouts mark no lot and ask nothing of the products.
#include <optional>
#include <span>
#include <string>

#include "platform/lineprinter/LinePrinter.h"
#include "printing/CertificadoInspecao.h"
#include "printing/PrintText.h"
#include "printing/TextosRodape.h"

namespace printing::fixed {

// A style of ImpF (kTexto, kData, ...), or kPadrao for Imp (the printer's
// default style).
using Estilo = int;
inline constexpr Estilo kPadrao = -1;

// The frame blocks of a print: each page break prints its own, so that a row
// of a frame table may belong to some of them only.
enum Bloco : unsigned {
    QuebraCorpo = 1,           // page break among the rows
    QuebraFechamento = 2,      // page break before the closing line
    QuebraObservacao = 4,      // page break inside the observation
    QuebraTerceiroPedaco = 8,  // page break before the third observation chunk
    QuebraNota = 16,           // a new invoice starts a new page
    Final = 32,                // the last page's block
    Todos = 63,
};

// What a frame field prints. "The row" is the report row under the cursor
// when the block prints: the next row to print at a break among the rows or
// at a new invoice, the last row afterwards; with no rows its fields are
// empty. "Kept" parties are those the layout fixed from the first row.
enum class Campo {
    Notas,                     // the row's NOTAS
    NotaEmImpressao,           // the invoice whose rows the page holds, as a number in its shortest form
    Serie,                     // edSerie
    PesoPagina,                // page weight total, ",0.000" right-aligned in tamanho
    QuantidadePagina,          // page quantity total, ",0.00" right-aligned in tamanho
    Temperatura,               // edGrau1 + " " + edGrau2
    TemperaturaRotulada,       // "Temp.: " + edGrau1 + " " + edGrau2
    Remetente,                 // the kept sender
    RemetenteDaLinha,          // the row's REMETENTE
    RemetenteComSif,           // the row's SIF_EMPRESA + " - " + the kept sender
    Consignatario,             // "DIVERSOS" when the form's Diversos is set, else the kept consignee
    Embarcador,                // the kept shipper
    EmbarcadorDaLinha,         // the row's EMBARCADOR
    EmbarcadorComSif,          // the row's SIF_EMPRESA + " - " + the kept shipper
    EmbarcadorSifEmpresa,      // the row's SIF_EMPRESA + " - " + Q_Empresa's NOME_EMPRESA
    NomeEmpresa,               // Q_Empresa's NOME_EMPRESA
    Destino,                   // "DIVERSOS" when the form's Diversos is set, else the row's DESTINO
    SoDiversos,                // "DIVERSOS", only when the form's Diversos is set
    DestinoSemDiversos,        // the row's DESTINO, only when Diversos is not set
    MeioTransporte,            // the row's MEIO_TRANSPORTE
    PlacaVeiculo,              // the row's PLACA_VEICULO
    PontoEmbarque,             // the row's PONTO_EMBARQUE
    Origem,                    // the row's ESTABELECIMENTO_ORIGEM
    OrigemSePreenchida,        // the same, only when not empty
    OrigemOuSif,               // the row's ESTABELECIMENTO_ORIGEM when not empty, else "S.I.F " + its SIF
    MarcaFantasia,             // the row's NOME_FANTASIA + " - S.I.F.: " + SIF_EMPRESA
    Fixo,                      // the field's texto
    FixoComSif,                // the field's texto + the row's SIF
    HoraLacre,                 // AdrockDateTimeEdit3 in the long time format, only when not zero
    HoraLacreSempre,           // the same, also at zero
    NumeroLacre,               // the row's NUMERO_LACRE
    LacreSif,                  // the row's NUMERO_LACRE + " / S.I.F " + SIF
    LacreSifSeLacre,           // the same, only when NUMERO_LACRE is not empty
    Vias,                      // ValorControle(edVias) formatted "00"
    ViasSePositivas,           // the same, only when above 0
    ViasDigitadas,             // edVias as typed
    ViasDigitadasSePositivas,  // edVias as typed, only when its value is above 0
    Cidade,                    // the row's CIDADE
    CidadeEmpresa,             // Q_Empresa's CIDADE right-aligned in tamanho
    Dia,                       // "DD" of the layout's date
    Mes,                       // NomeMes of its month
    AnoAA,                     // its year, "YY"
    AnoAAAA,                   // its year, "YYYY"
};

// When a transfer edit (CheckBox2's) takes the field's place.
enum class Transfere {
    Marcada,             // whenever CheckBox2 is checked
    MarcadaEPreenchida,  // when CheckBox2 is checked and the edit is not empty
};

using Formulario = TF_CertificadoInspecao;

struct CampoRodape {
    const char* nome;  // the field's name in the design's table ("F6", "G13", "MF9")
    int linha;
    int coluna;
    Campo campo;
    Estilo estilo = kTexto;
    unsigned blocos = Todos;  // the frame blocks that print the field
    // Width of a right-aligned total or place; characters kept of any other
    // text, the transfer edit's included (0: all).
    int tamanho = 0;
    TEdit Formulario::*transferencia = nullptr;  // CheckBox2's edit for the field
    Transfere quando = Transfere::Marcada;
    const char* texto = "";  // of Fixo and FixoComSif
};

// Settings a layout makes on a printer before it prints, and leaves made.
// The form's two byte-sized settings are the printer's margemEsquerda and
// margemSuperior. 0 (or -1 for the byte-sized ones) leaves one as it is.
struct AjusteImpressora {
    int impressora = 0;  // 1: RDprint1, 2: RDprint2, 0: none
    int linhas = 0;
    int colunas = 0;
    int margemEsquerda = -1;
    int margemSuperior = -1;
};

// What the layout prints its rows from.
enum class Relatorio {
    DoHost,                      // the report as the host opened it
    Composicao,                  // the composition statement, one row per invoice, product and part
    ComposicaoComObservacao,     // the same with the order's observation and the invoice's row count
    ComposicaoImpressaoInteira,  // the composition statement of the whole print (invoice range, no split)
};

enum class Partes {
    Brescalo,             // consignee of the first row; sender and shipper by the "BRESCALO" rule
    SoConsignatario,      // consignee of the first row; the frame reads the other parties from the rows
    DigitadasOuBrescalo,  // typed consignee; typed sender and shipper unless the "BRESCALO" rule holds
    Digitadas,            // consignee, sender and shipper typed, else of the first row
    DigitadasComSif,      // typed or the first row's, SIF_EMPRESA before sender and shipper (shipper: REMETENTE)
};

enum class Data {
    Hoje,                  // the workstation's date, at each frame block
    EmissaoOuHoje,         // edit_data_emissao when above 0, else the workstation's date
    EmissaoOuServidor,     // edit_data_emissao when above 0, else the server's
    EmissaoOuRelatorio,    // edit_data_emissao when above 0, else the first row's DATA_EMISSAO
    EmissaoOuFaturamento,  // edit_data_emissao when above 0, else the company's billing date
    Faturamento,           // the company's billing date
};

// The first row's order observation joined into Memo1 for the print.
enum class Juncao {
    Nenhuma,
    MemoAparado,  // trimmed Memo1, one blank, the observation; the whole trimmed
    Memo,         // Memo1 as it is, one blank, the observation; the whole trimmed
};

// What Memo1 holds after the print, also when the print fails.
enum class MemoDepois {
    Intocado,    // what the layout left in it
    Restaurado,  // its text at the start
    Aparado,     // its text at the start, trimmed
};

// Where "CONTINUA..." goes at a page break. A page that holds no product
// row (observation lines only) has it on the line below the last one printed.
enum class Continua {
    LinhaDoProduto,   // the line of the page's last product row
    AbaixoDoProduto,  // the line below the last body line printed: the row, or what followed it
};

enum class Fechamento {
    Nenhum,              // the layout has no closing line of its own here
    MemoOuEspaco,        // when Memo1 holds a line or the body has room; a full body breaks first
    ObservacaoOuEspaco,  // the same on the observation text
};

enum class Observacao {
    Nenhuma,        // the layout prints it itself
    Pedacos,        // up to three chunks of W (the third only beyond 2W + 1 characters)
    PedacosSemFim,  // chunks of W while two characters or more are left
    LinhasMemo,     // line by line of Memo1, "OBS:" on the first and at the top of a page
};

enum class TextoObservacao {
    Memo,         // Memo1 (chunks of the untrimmed text, lengths of the trimmed)
    MemoEPedido,  // Memo1, one blank and Q_Pedidos' OBSERVACAO_CERTIFICADO, trimmed
};

enum class LinhaMemo {
    Corta,       // one blank and the line's first `largura` characters
    Justifica,   // one blank and JustificaTexto of the line to `largura`
    PorPosicao,  // `largura` characters of the memo's text from a position moving by as many, while below `limite`
};

struct LinhasMemo {
    int enchimento = 0;            // " X" pairs put after the trimmed memo text first
    bool enchimentoSempre = true;  // also on an empty memo
    int maximo = 0;                // lines kept in the memo (0: all)
    int colunaRotulo = 0;
    Estilo estiloRotulo = kTexto;
    int coluna = 0;
    Estilo estilo = kTexto;
    LinhaMemo modo = LinhaMemo::Corta;
    int largura = 0;
    int limite = 0;
};

// Body geometry: first line, lines per page and the columns of a row.
struct Corpo {
    int primeiraLinha = 0;
    int N = 0;  // the page is full when the current line minus the first is N
    int descricao = 0;
    int corteDescricao = 0;  // characters of DESCRICAO printed (0: all)
    int peso = 0;
    int larguraPeso = 15;  // ",0.000" right-aligned
    int quantidade = 0;
    int larguraQuantidade = 10;  // ",0.00" right-aligned
    int natureza = 0;
    const char* colunaQuantidade = "QUANTIDADE";  // also what the quantity total adds up
    const char* colunaNatureza = "NATUREZA_VOLUME";
    Estilo estiloDescricao = kTexto;
    Estilo estiloNumeros = kTexto;  // weight, quantity and nature
};

struct Parametros {
    int impressora = 2;  // 1: RDprint1, 2: RDprint2
    AjusteImpressora ajuste{};
    Relatorio relatorio = Relatorio::DoHost;
    bool recarregaPedidos = false;  // key 0 of VORLA.CLAUSULA_IN from DBGrid2's selected orders
    Partes partes = Partes::Brescalo;
    Data data = Data::Hoje;
    Juncao juncao = Juncao::Nenhuma;
    MemoDepois memoDepois = MemoDepois::Intocado;
    bool limpaDiversos = false;  // Diversos and DiversosVerificado cleared at the end
    bool quebraPorNota = false;  // every invoice on pages of its own
    Corpo corpo{};
    int colunaContinua = 0;  // 0: no "CONTINUA..."
    Estilo estiloContinua = kTexto;
    Continua continua = Continua::LinhaDoProduto;
    Fechamento fechamento = Fechamento::MemoOuEspaco;
    int asteriscos = 0;
    int colunaAsteriscos = 0;
    Estilo estiloAsteriscos = kData;
    Observacao observacao = Observacao::Pedacos;
    TextoObservacao textoObservacao = TextoObservacao::Memo;
    int W = 126;
    int colunaObservacao = 0;
    Estilo estiloObservacao = kTexto;
    bool temperaturaAposTerceiro = false;  // the bare temperature on the line after a third chunk
    LinhasMemo linhas{};
    int colunaTemperatura = 0;  // "Temp.: " line after the observation (0: none)
    std::span<const CampoRodape> rodape;
};

// One call of a fixed-position layout; its state lives as long as the print.
class ImpressaoFixa {
public:
    ImpressaoFixa(Formulario& form, const Parametros& parametros);
    virtual ~ImpressaoFixa() = default;
    ImpressaoFixa(const ImpressaoFixa&) = delete;
    ImpressaoFixa& operator=(const ImpressaoFixa&) = delete;

    void Imprime();

protected:
    // After parties and date, before the first row.
    virtual void Inicio() {}
    // After a row is printed and the current line moved below it, before the
    // report moves to the next row.
    virtual void AposLinha() {}
    virtual void LinhaFechamento();
    virtual void ImprimeObservacao();
    // Characters of the observation the layout has no room for.
    virtual int ObservacaoDeixada();

    bool Cheia() const { return linha - g.primeiraLinha == g.N; }
    // Frame block, "CONTINUA..." when the layout has it, new page, page totals cleared.
    void QuebraPagina(Bloco bloco);
    void ImprimeRodape(Bloco bloco);
    // Prints the next `largura` characters of the text at the column, trimmed
    // and without line breaks, the text first filled up with "X" to that
    // width; drops them from the text and moves to the next line.
    void LinhaPreenchida(std::string& texto, int coluna, int largura);
    void Imprime(int linha, int coluna, const std::string& texto, Estilo estilo);
    std::string Coluna(const char* nome);  // of the row under the cursor

    Formulario& f;
    const Parametros& p;
    const Corpo& g;
    lineprinter::LinePrinter& rd;

    int linha = 0;  // line of the next body text
    int linhaUltimoProduto = 0;
    int produtosNaPagina = 0;
    int linhasDaNota = 0;  // rows of the invoice in print, over all its pages
    double nota = 0;       // NOTAS of the invoice in print
    double pesoPagina = 0;
    double quantidadePagina = 0;
    std::string consignatario;
    std::string remetente;
    std::string embarcador;
    double data = 0;
    std::string observacao;  // the text of TextoObservacao

private:
    void AjustaImpressora();
    void TrocaRelatorio();
    void RecarregaPedidos();
    // The order's observation joined into the memo; empty when none is.
    std::string JuntaObservacao();
    void GuardaPartes();
    void GuardaData();
    void Linhas();
    void NovaNota();
    void Linha();
    void Pedacos();
    void PedacosSemFim();
    void LinhasDoMemo();
    std::optional<std::string> Texto(const CampoRodape& c);
    DataHoraDecodificada data_;  // the date of the block being printed
};

// The legal name of company 3, the sender when the first row's REMETENTE is
// "BRESCALO"; empty when there is no such company.
std::string RazaoSocialBrescalo();

// Keeps the memo's first `maximo` lines as it shows them and drops the rest
// of its text, as deleting the shown lines from the last one up does.
void CortaLinhasMemo(TMemo& memo, std::size_t maximo);

}  // namespace printing::fixed
