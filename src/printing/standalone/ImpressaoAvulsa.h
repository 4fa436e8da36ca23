#pragma once
// The stand-alone certificate and guide: goods that no order of the system
// holds, typed item by item on the host's stand-alone form. Both documents run
// the same steps (items with page totals, the asterisk line, the observation
// in lines padded with "X", the frame block at fixed lines of every page);
// what differs is data, the Geometria each document's file fills from the
// official form. Nothing here runs a statement or marks a lot.
#include <span>
#include <string>

#include "platform/lineprinter/LinePrinter.h"
#include "printing/CertificadoInspecao.h"
#include "printing/PrintText.h"
#include "printing/TextosRodape.h"

namespace printing::standalone {

using Estilo = lineprinter::Style;

// Where a frame-block field comes from. The parties are those read from
// their edits when the print began; the other edits are read at each block.
enum class Campo {
    NotaFiscal,      // Edit8
    Serie,           // Edit9
    PesoPagina,      // the page's PESO total, ",0.000" right-aligned in 15
    VolumePagina,    // the page's VOLUME total, ",0.00" right-aligned in the geometry's width
    Temperatura,     // Edit10 + " " + Edit11
    PontoEmbarque,   // Edit12
    Remetente,       // Edit13, as read at the start
    CarimboOficial,  // the fixed text "CARIMBO OFICIAL"
    Consignatario,   // Edit2, as read at the start
    Origem,          // Edit14
    Embarcador,      // Edit15, as read at the start
    MeioTransporte,  // Edit3
    Destino,         // Edit4, as read at the start
    HoraLacre,       // Edit5
    LacreOrigem,     // Edit6 + " / " + Edit14
    Vias,            // Edit7
    Local,           // Q_Empresa's DESCRICAO_CIDADE
    Dia,             // "DD" of today's date
    Mes,             // NomeMes of its month
    AnoAA,           // its year, "YY"
    AnoAAAA,         // its year, "YYYY"
};

struct CampoRodape {
    int linha;
    int coluna;
    Campo campo;
    Estilo estilo = kTexto;
};

struct Geometria {
    int primeiraLinha = 0;  // first body line of every page
    int N = 0;              // item lines per page
    int M = 0;              // observation lines per page
    int descricao = 0;      // item columns
    int peso = 0;           // ",0.000" right-aligned in 15
    int volume = 0;         // ",0.00" right-aligned in larguraVolume
    int larguraVolume = 0;
    int natureza = 0;
    int colunaAsteriscos = 0;
    int asteriscos = 0;            // how many
    bool asteriscosSempre = true;  // else only when Memo1 holds a line or the page has room for items
    const char* prefixoObservacao = "";
    int colunaObservacao = 0;
    int colunaContinua = 0;  // 0: the document never prints "CONTINUA..."
    std::span<const CampoRodape> rodape;
};

// One call of a stand-alone layout; its state lives as long as the print.
class ImpressaoAvulsa {
public:
    ImpressaoAvulsa(TF_CertificadoInspecaoAvulsa& form, const Geometria& geometria);
    ImpressaoAvulsa(const ImpressaoAvulsa&) = delete;
    ImpressaoAvulsa& operator=(const ImpressaoAvulsa&) = delete;

    void Imprime();

private:
    void Itens();
    void LinhaAsteriscos();
    void Observacao();
    // Frame block, "CONTINUA..." when asked and the document has it, new page, page totals cleared.
    void QuebraPagina();
    void ImprimeRodape();
    std::string Texto(Campo campo) const;
    void ImpF(int linha, int coluna, const std::string& texto, Estilo estilo = kTexto);
    int Corpo() const { return linha_ - g.primeiraLinha; }

    TF_CertificadoInspecaoAvulsa& f;
    lineprinter::LinePrinter& rd;
    const Geometria& g;

    int linha_ = 0;  // line of the next body text
    int linhaUltimoItem_ = 0;
    double pesoPagina_ = 0;
    double volumePagina_ = 0;
    std::string observacao_;  // what is left of it
    std::string consignatario_, destino_, remetente_, embarcador_;
    DataHoraDecodificada hoje_;  // the date of the block being printed
};

}  // namespace printing::standalone
