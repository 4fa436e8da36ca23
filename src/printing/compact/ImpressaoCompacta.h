#pragma once
// The skeleton of the compact layouts: certificates and guides whose frame
// block lies close to the body. Every layout runs the same steps (edible
// query, geometry, parties, lot marks, rows with page totals and
// "CONTINUA..." breaks, observation in chunks, closing lines, last frame
// block); what differs between layouts is data: the tables of Parametros,
// Geometria and BlocoRodape that each layout's file fills from its design.
// A layout with a rule of its own overrides one of the virtual steps.
#include <span>
#include <string>
#include <vector>

#include "platform/lineprinter/LinePrinter.h"
#include "printing/CertificadoInspecao.h"
#include "printing/ObservacaoCortada.h"
#include "printing/PrintText.h"
#include "printing/TextosRodape.h"

namespace printing::compact {

using Estilo = lineprinter::Style;

// Where the text of a frame-block field comes from. "Transfer" fields take
// their edit when CheckBox2 is checked; "the row" is the report row under the
// cursor when the block prints (the next row to print at a page break, the
// last row at the end); "kept" values are the layout's parties.
enum class Campo {
    Notas,                 // edit_notas when not empty, else the row's NOTAS
    Serie,                 // edSerie
    PesoPagina,            // the page weight total, ",0.000" right-aligned in 15
    QuantidadePagina,      // the page quantity total, ",0.000" right-aligned in 9
    Temperatura,           // edGrau1 + " " + edGrau2
    PontoEmbarque,         // transfer, else the row's PONTO_EMBARQUE
    Marca,                 // transfer, else the row's MARCA
    Origem,                // transfer, else the row's ESTABELECIMENTO_ORIGEM or MARCA + " - S.I.F " + SIF
    OrigemSoMetodoC,       // as Origem, but the row's values only under "METODO_C"
    RemetenteDaLinha,      // transfer, else the row's REMETENTE
    RemetenteGuardado,     // transfer, else the kept sender
    EmbarcadorDaLinha,     // transfer, else the row's EMBARCADOR
    EmbarcadorGuardado,    // transfer, else the kept shipper
    Embarcador,            // the kept shipper, whatever CheckBox2 says
    Consignatario,         // edit_consignatario when not empty (cut as the layout says), "DIVERSOS", the kept consignee
    Destino,               // edit_destino when not empty, "DIVERSOS", the row's DESTINO
    Rodoviario,            // "RODOVIARIO - " + the row's PLACA_VEICULO
    SoRodoviario,          // "RODOVIARIO"
    MeioTransporte,        // the row's MEIO_TRANSPORTE
    HoraLacre,             // AdrockDateTimeEdit3 in the long time format, when not zero
    NumeroLacre,           // the row's NUMERO_LACRE
    Vias,                  // ValorControle(edVias) formatted "00"
    ViasSePositivas,       // the same, only when greater than 0
    CidadeEmpresa,         // Q_Empresa's CIDADE + ",", right-aligned in 30
    CidadeDaLinha,         // the row's CIDADE, right-aligned in 24
    CidadeDaLinhaVirgula,  // the row's CIDADE + ",", right-aligned in 24
    Dia,                   // "DD" of the block's date
    Mes,                   // NomeMes of its month
    AnoAA,                 // its year, "YY"
    AnoAAAA,               // its year, "YYYY"
};

// Options of a frame-block field.
enum Opcao : unsigned {
    Desloca = 1,       // the geometry's shift S is added to the column
    SoComestivel = 2,  // printed only when the edible value is 1
};

// When a field goes to its other column.
enum class Outra {
    Nunca,
    NaoComestivel,  // the edible value is not 1
    Transferencia,  // CheckBox2 is checked
};

struct CampoRodape {
    const char* nome;  // the field's name in the design's table ("F3", "G9")
    int linha;         // see BlocoRodape
    int coluna;
    Campo campo;
    Estilo estilo = kTexto;
    unsigned opcoes = 0;
    int colunaOutra = 0;
    Outra outra = Outra::Nunca;
};

// A frame block. A fixed block prints its fields on the lines as given. A
// relative block first moves the current line down by `antes` (only when the
// edible value is 0, with antesSoComestivelZero) and takes that line as its
// first line p; a field of line `linha` prints on p + linha − ancora, so a
// table may give lines as offsets (ancora 0) or as the lines the design
// shows for a full page. Then the block moves the current line down by
// `depois` more (the design says: after its first line), which is where a
// following "CONTINUA..." lands.
struct BlocoRodape {
    bool fixo = false;
    int ancora = 0;
    int antes = 0;
    bool antesSoComestivelZero = false;
    int depois = 0;
    std::span<const CampoRodape> campos;
};

// Page geometry and body columns of one variant of a layout.
struct Geometria {
    int B = 0;                   // column base (what the own rules of a layout place from)
    int primeiraLinha = 0;       // first body line
    int N = 0;                   // body lines per page of the product rows
    int nObservacao = 0;         // of the observation and closing lines (0: N)
    bool cheiaAoPassar = false;  // the page is full at N or more, not at exactly N
    int S = 0;                   // shift of the frame fields marked Desloca
    int descricao = 0;           // body columns
    int peso = 0;                // ",0.000" right-aligned in 15
    int quantidade = 0;          // ",0.00" right-aligned in larguraQuantidade
    int larguraQuantidade = 9;
    int natureza = 0;
    int colunaContinua = 0;
    const BlocoRodape* rodape = nullptr;
};

enum class Comestivel {
    Nenhum,     // no edible query
    Geometria,  // the query refuses an empty print and its value chooses the geometry
    SoRecusa,   // the query only refuses an empty print
};

// Which of the two geometries a print takes: the first unless...
enum class Escolha {
    Unica,
    PorComestivel,  // ... the edible value is not 1
    PorModeloGuia,  // ... the form's ModeloGuia is not 0
    PorMetodoC,     // ... "calculo_faturamento" is "METODO_C"
};

enum class Partes {
    PrimeiraLinha,  // consignee and destination of the first row
    Guardadas,      // consignee, sender, shipper from the edits or the first row, issue date, first destination
};

enum class Observacao {
    Tres,           // edObsGeral, Memo1, DBMemo1 joined without a separator
    TresComBranco,  // the same joined by one blank
    SoMemo,         // Memo1 alone
};

// The line "CONTINUA..." goes to at a page break.
enum class Continua {
    LinhaAtual,            // the current line as the frame block left it
    UltimoProduto,         // the line of the last product row
    UltimoProdutoNoCorpo,  // that line in the row loop, the current line in the observation
    Nenhum,                // no "CONTINUA..." at all
};

enum class DataRodape {
    Hoje,     // the workstation's date at the block
    Emissao,  // the kept issue date
};

struct Parametros {
    Comestivel comestivel = Comestivel::Nenhum;
    const char* marcadorComestivel = "";
    const char* marcadorLotes = "";
    Partes partes = Partes::PrimeiraLinha;
    int corteConsignatarioGuardado = 0;  // characters of the kept consignee (0: all)
    int corteConsignatarioRodape = 0;    // characters of edit_consignatario in the block (0: all)
    bool consignatarioAparado = false;   // the kept consignee typed in edit_consignatario loses its outer blanks
    Escolha escolha = Escolha::Unica;
    Geometria geometria{};
    Geometria alternativa{};
    Continua continua = Continua::LinhaAtual;
    Observacao observacao = Observacao::Tres;
    int W = 0;                           // width of an observation chunk and of the closing lines
    int colunaObservacao = 0;            // their column
    bool linhaProducaoValidade = false;  // under CheckBox1, a row's production and validity text
    DataRodape data = DataRodape::Hoje;
};

// One call of a compact layout. Its state lives as long as the print.
class ImpressaoCompacta {
public:
    ImpressaoCompacta(TF_CertificadoInspecao& form, const Parametros& parametros);
    virtual ~ImpressaoCompacta() = default;
    ImpressaoCompacta(const ImpressaoCompacta&) = delete;
    ImpressaoCompacta& operator=(const ImpressaoCompacta&) = delete;

    void Imprime();

protected:
    // The geometry chosen for the print, before the first row; a layout whose
    // frame block may start higher than the body's end takes lines off it.
    virtual void AjustaGeometria(Geometria&) {}
    // The observation and the closing lines after the rows.
    virtual void FimDoCorpo();
    // The frame block of the layout's geometry.
    virtual void ImprimeRodape();
    // The observations the layout will have no room for, with the characters
    // each loses, worked out before the lots are marked; the report stands
    // on its first row before and after. The skeleton's chunks go on over
    // pages and lose nothing.
    virtual std::vector<ObservacaoCortada> ObservacoesCortadas() { return {}; }

    // Whether the body is full: of product rows, or of observation lines.
    virtual bool CheiaDeProdutos() const;
    bool CheiaDeObservacao() const;
    // Frame block, "CONTINUA...", new page, page totals cleared.
    void QuebraPagina(bool noCorpo);
    void ImpF(int linha, int coluna, const std::string& texto, Estilo estilo = kTexto);
    std::string Coluna(const char* nome);  // of the row under the cursor
    std::string Texto(Campo campo);

    TF_CertificadoInspecao& f;
    lineprinter::LinePrinter& rd;
    const Parametros& p;
    Geometria g;

    int comestivel = -1;  // COMESTIVEL of the edible query; -1 without one
    int linha = 0;        // line of the next body text
    int linhaUltimoProduto = 0;
    int produtos = 0;  // product rows printed in the whole document
    double pesoPagina = 0;
    double quantidadePagina = 0;
    std::string consignatario;
    std::string remetente;
    std::string embarcador;
    std::string primeiroDestino;
    double dataEmissao = 0;

private:
    void GuardaPartes();
    void Linha();
    void ImprimeBloco(const BlocoRodape& bloco);
    DataHoraDecodificada data_;  // the date of the block being printed
};

}  // namespace printing::compact
