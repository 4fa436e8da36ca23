#pragma once
// The page procedure of the full-frame layouts: large official forms whose
// frame block the layout prints itself, on every page, below a body of
// product rows. Each layout has two page programs, one for edible and one for
// inedible products; the edible query chooses between them. A page carries
// its rows, the observation in chunks at the foot of the body, fill lines
// over the body lines left empty, and the frame block. A layout is data: the
// values of its two page programs, its frame table, the columns some frame
// blocks take instead, and a few rules chosen from the options of Layout.
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "printing/CertificadoInspecao.h"

namespace printing::fullframe {

// The frame-block fields, in the order they are printed.
enum class Campo {
    Notas,            // 1  edit_notas when not empty, else the row's NOTAS
    Serie,            // 2  edSerie
    PesoTotal,        // 3  the page weight total, ",0.000" right-aligned in 15
    QuantidadeTotal,  // 4  the page quantity total, ",0.00" right-aligned in 10
    Temperatura,      // 5  edGrau1 + " " + edGrau2, unless edGrau1 is exactly "0"
    PontoEmbarque,    // 6  transfer edit, else the row's PONTO_EMBARQUE
    Remetente,        // 7  transfer edit, else the sender value
    Marca,            // 8  transfer edit, else the row's MARCA
    Consignatario,    // 9  edit_consignatario when not empty, "DIVERSOS", the consignee value
    Origem,           // 10 transfer edit, the row's ESTABELECIMENTO_ORIGEM, "SIF - " + EdtSIF or the row's SIF
    Embarcador,       // 11 transfer edit, else the shipper value
    Transporte,       // 12 "ROD: " + the row's plate column
    Destino,          // 13 edit_destino when not empty, "DIVERSOS", the row's DESTINO
    HoraLacre,        // 14 AdrockDateTimeEdit3 in the long time format, when not 0
    NumeroLacre,      // 15 the row's NUMERO_LACRE
    Vias,             // 16 ValorControle(edVias) as "00", when greater than 0
    Local,            // 17 Q_Empresa's CIDADE right-aligned in 30
    Dia,              // 18 "DD" of the block's date
    Mes,              // 19 NomeMes of its month
    Ano,              // 20 its year in the layout's year format
};

struct Posicao {
    int linha;
    int coluna;
};

// One row of a layout's frame table: where the field prints in each page
// program. Columns are layout columns: the program's offset O is added.
struct CampoQuadro {
    Campo campo;
    Posicao comestivel;
    Posicao naoComestivel;
};

// The three frame blocks of a page program.
enum Bloco : unsigned {
    QuebraNasLinhas = 1,  // closes a page at a page break of the row loop
    QuebraNaCauda = 2,    // closes a page at a page break of the tail
    UltimaPagina = 4,     // closes the last page
    TodosOsBlocos = 7,
};

enum Programa : unsigned {
    Comestivel = 1,
    NaoComestivel = 2,
    AmbosProgramas = 3,
};

// The place-and-date fields come in two variants: the first when the
// company's IMPRIME_DADOS_CERTIFICADO is 1, the second otherwise.
enum class Variante { Ambas, Primeira, Segunda };

// Where the consignee's or the destination's text came from: the typed edit,
// or "DIVERSOS" and the report's value.
enum class Fonte { Qualquer, Digitada, NaoDigitada };

// A column a field takes instead of its table column, in the page programs
// and frame blocks named.
struct OutraColuna {
    Campo campo;
    unsigned programas;  // Programa bits
    unsigned blocos;     // Bloco bits
    int coluna;
    Variante variante = Variante::Ambas;
    Fonte fonte = Fonte::Qualquer;
};

// The values of one page program.
struct ProgramaPagina {
    int F = 0;  // first body line
    int N = 0;  // body lines per page: the value of the nine page-break tests
    int L = 0;  // last-line offset: the observation start line is F + L − b
    int O = 0;  // column offset, added to every column printed
    int descricao = 0;
    int peso = 0;        // ",0.000" right-aligned in 15
    int quantidade = 0;  // ",0.00" right-aligned in 10
    int natureza = 0;
    int W = 0;                 // observation chunk and fill-line width
    int colunaObservacao = 0;  // of the chunks and the fill lines
    char16_t preenchimento = u'x';
    unsigned segundaDataHoje = 0;  // Bloco bits: the second variant prints today's date there
};

enum class MarcaLotes {
    PorLinha,  // every printed row's order and product
    UmaVez,    // the first row's, once, before the row loop
};

// A firm name a page program takes as the shipper value when the first row's
// CODIGO_EMPRESA is the code given; edit_embarcador is then not read.
struct EmbarcadorFixo {
    unsigned programas;  // Programa bits
    int codigoEmpresa;
    const char* embarcador;
};

// Settings of RDprint1 that a layout writes and leaves set: the page, and
// the printer's two byte-sized settings. The layouts' "first" setting is the
// printer's second byte-sized one (its top margin), their "second" the one
// the other layouts call the byte-sized setting (its left margin).
struct AjusteImpressora {
    enum Momento {
        Nenhum,
        AntesDaConsulta,   // before the edible query: also a refused print leaves them set
        DepoisDaConsulta,  // once the edible query found a row
    };
    Momento momento = Nenhum;
    int linhas = 0;             // TamanhoQteLinhas
    int colunas = 0;            // TamanhoQteColunas: the widest start column ImpF takes
    std::uint8_t primeiro = 0;  // margemSuperior
    std::uint8_t segundo = 0;   // margemEsquerda
};

enum class DataFalta {
    DataEmissao,  // the first row's DATA_EMISSAO
    Hoje,         // today, without time
};

struct Layout {
    ProgramaPagina comestivel;
    ProgramaPagina naoComestivel;
    std::span<const CampoQuadro> quadro;
    std::span<const OutraColuna> outrasColunas = {};

    MarcaLotes marcaLotes = MarcaLotes::PorLinha;
    const char* marcadorComestivel = "";           // in the edible query's first line
    const char* marcadorLotes = "/*PRG# 6111*/";   // in the lot-mark select
    const char* marcadorAtualizacao = "";          // in the lot-mark update
    DataFalta dataFalta = DataFalta::DataEmissao;  // the issue date when edit_data_emissao has none
    bool memoAparado = true;                       // Memo1 is trimmed before it joins the observation
    const char* colunaPlaca = "PLACAS";            // the plate the transport field prints
    int corteConsignatario = 0;                    // characters of the consignee field (0: all)
    const char* horaLacreZero = "";                // what the seal-time field prints for a time of 0
    const char* formatoAno = "YYYY";
    std::span<const EmbarcadorFixo> embarcadoresFixos = {};
    const char* remetenteFixo = "";  // when set: the sender value, neither edit_remetente nor REMETENTE read
    bool origemComEdtSIF = true;     // a row without origin establishment prints "SIF - " + EdtSIF when typed
    AjusteImpressora ajusteImpressora = {};
};

// One run of a full-frame layout on the host's form. Its state lives as long
// as the print.
class ImpressaoQuadroCompleto {
public:
    ImpressaoQuadroCompleto(TF_CertificadoInspecao& form, const Layout& layout);
    ImpressaoQuadroCompleto(const ImpressaoQuadroCompleto&) = delete;
    ImpressaoQuadroCompleto& operator=(const ImpressaoQuadroCompleto&) = delete;

    void Imprime();

private:
    int ConsultaComestivel();
    void AjustaImpressora(AjusteImpressora::Momento momento);
    const char* EmbarcadorFixoDaEmpresa();
    void IniciaPrograma();
    void LacoDeLinhas();
    void Cauda();

    // The observation text of the current row, and its chunk count b and
    // start line e.
    QString TextoObservacao();
    QString TextoObservacaoInteiro();
    void ConfirmaObservacoes();
    void PlanejaObservacao();
    void ImprimePedaco();
    void ImprimeLinha();
    void QuebraPagina(Bloco bloco);
    void ImprimeQuadro(Bloco bloco);
    // The text of a frame field, or nothing when the field does not print.
    std::optional<std::string> Texto(Campo campo, Variante variante, unsigned bloco, Fonte& fonte);
    void MarcaLote();

    void ImpF(int linha, int coluna, const std::string& texto);
    std::string Coluna(const char* nome);

    TF_CertificadoInspecao& f;
    const Layout& l;
    ProgramaPagina p;
    unsigned programa = Comestivel;

    int linha = 0;       // the printer line of the next body line
    int contador = 0;    // rows handled, over all pages
    int b = 0;           // chunks planned
    int e = 0;           // the last body line before the observation
    QString observacao;  // what is still to print
    double pesoPagina = 0;
    double quantidadePagina = 0;

    // from the first row
    std::string consignatario;
    std::string embarcador;
    std::string remetente;
    double dataEmissao = 0;
};

}  // namespace printing::fullframe
