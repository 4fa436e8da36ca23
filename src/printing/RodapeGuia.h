#pragma once
// The frame blocks of the transit guides whose fields the host form's guide
// frame printers place: each block is a table of fields with their lines and
// columns (past a column base), and one routine prints a table. The full
// blocks place some fields elsewhere under "METODO_C" and read the
// configuration at each field; the reduced blocks have one place per field.
#include <span>
#include <string>
#include <vector>

#include "printing/Caixas.h"
#include "printing/CertificadoInspecao.h"
#include "printing/ObservacaoCortada.h"

namespace printing {

// Where the text of a field comes from. "The row" is the row of Q_Relatorio
// under the cursor; a transfer field takes its edit when CheckBox2 is
// checked; "kept" values are the calling guide's own parties.
enum class CampoGuia {
    Notas,                  // edit_notas when not empty, else the row's NOTAS
    Serie,                  // edSerie
    Peso,                   // the block's weight total, ",0.000" right-aligned in 15
    Quantidade,             // the block's quantity total, ",0.00" right-aligned in 9
    Temperatura,            // edGrau1 + " " + edGrau2
    PontoEmbarque,          // transfer, else the row's PONTO_EMBARQUE
    PontoEmbarqueDaLinha,   // the row's PONTO_EMBARQUE
    Remetente,              // transfer, else the row's REMETENTE
    RemetenteDaLinha,       // the row's REMETENTE
    RemetenteGuardado,      // transfer, else the kept sender
    Marca,                  // transfer, else the row's MARCA
    MarcaRuvenzo,           // "RUVENZO"
    Consignatario,          // edit_consignatario when not empty, "DIVERSOS", ConsignatarioReferencia
    ConsignatarioGuardado,  // edit_consignatario when not empty, "DIVERSOS", the kept consignee
    Origem,              // the transfer edit; else under "METODO_C" ESTABELECIMENTO_ORIGEM or MARCA + " - S.I.F " + SIF
    OrigemRuvenzo,       // the row's ESTABELECIMENTO_ORIGEM, else "RUVENZO - S.I.F " + SIF
    OrigemSif,           // the row's ESTABELECIMENTO_ORIGEM, else " - S.I.F " + SIF
    Sifs,                // Q_SIF reopened and listed 5 columns apart ("," + SIF under "METODO_C", else " " + SIF)
    Embarcador,          // transfer, else the row's EMBARCADOR
    EmbarcadorDaLinha,   // the row's EMBARCADOR
    EmbarcadorGuardado,  // transfer, else the kept shipper
    Transporte,          // the row's MEIO_TRANSPORTE
    Destino,             // edit_destino when not empty, "DIVERSOS", the row's DESTINO
    NumeroLacre,         // the row's NUMERO_LACRE
    NumeroLacreSif,      // the row's NUMERO_LACRE + " / S.I.F " + SIF
    HoraLacreDaLinha,    // the row's HORA_LACRE
    HoraLacre,           // AdrockDateTimeEdit3 in the long time format, when not zero
    HoraLacreOuDaLinha,  // the same; at zero, the row's HORA_LACRE
    Vias,                // ValorControle(edVias) formatted "00"
    ViasSePositivas,     // the same, only when greater than 0
    ObservacaoPedido,    // under "METODO_C": the row's OBSERVACAO_CERTIFICADO in two pieces of 82
    Cidade,              // the row's CIDADE right-aligned in 24, style 16
    Dia,                 // "DD" of the block's date, style 16
    Mes,                 // NomeMes of its month, style 16
    AnoAA,               // its year, "YY", style 16
    AnoAAAA,             // its year, "YYYY", style 16
};

struct Posicao {
    int linha = 0;  // 0: not printed
    int coluna = 0;
    bool operator==(const Posicao&) const = default;
};

// A field of a full block: its place under "METODO_C" and otherwise. The
// SIF list also has the place of its "S.I.F." outside "METODO_C"; the order
// observation's second piece goes one line below the first.
struct CampoRodapeGuiaCompleto {
    const char* nome;  // the field's name in the design's table ("F11")
    CampoGuia campo;
    Posicao metodoC;
    Posicao outro;
    Posicao tituloSif{};
};

struct CampoRodapeGuiaReduzido {
    const char* nome;
    CampoGuia campo;
    int linha;
    int coluna;
};

// What a block prints besides the form's own fields.
struct EstadoRodapeGuia {
    int& colunaBase;            // added to every column; moved while the SIF numbers are listed
    double& peso;               // the totals printed; a full block sets them from the form's
    double& quantidade;         // page totals under "METODO_C"
    double data;                // of place and date
    std::string consignatario;  // the kept parties, for the fields that print them
    std::string remetente;
    std::string embarcador;
};

// A full block: under "METODO_C" the totals become the form's page totals,
// then every field in the order of the table. The column base is the same
// afterwards, also when listing the SIF numbers fails.
void ImprimeRodapeGuiaCompleto(TF_CertificadoInspecao& form, std::span<const CampoRodapeGuiaCompleto> campos,
                               EstadoRodapeGuia& estado);

// A reduced block: every field in the order of the table, the totals as they
// stand, no configuration read.
void ImprimeRodapeGuiaReduzido(TF_CertificadoInspecao& form, std::span<const CampoRodapeGuiaReduzido> campos,
                               EstadoRodapeGuia& estado);

// The first line of the form's reduced guide block (ImprimeRodapeGuiaSimplificado).
int PrimeiraLinhaRodapeGuiaSimplificado();

// The plant registrations of the printed orders as the form's frame blocks
// list them: Q_SIF closed and reopened, "S.I.F." at `titulo` (line 0: none),
// then each SIF with `antes` before it from `lista`, each five columns past
// the previous one. The column base moves while they are listed and is put
// back afterwards, also when reading Q_SIF fails. The texts come back with
// their columns, for the block that prints them with its other fields.
std::vector<TextoNaCaixa> ListaSifs(TF_CertificadoInspecao& form, int& colunaBase, Posicao lista, Posicao titulo,
                                    const std::string& antes);

// The order observation as a full block prints it: when the trimmed text is
// not empty, its first 82 characters and, when the trimmed rest is not
// empty, the next 82, each trimmed with its line breaks made blanks; what
// lies beyond 164 characters is not printed.
std::vector<std::string> PartesObservacaoPedido(const TF_CertificadoInspecao& form, const std::string& observacao);

// Under "METODO_C": the orders of the report whose observation is longer than
// the two pieces a full block prints, with the characters each loses, in the
// report's order. The report stands on its first row afterwards.
std::vector<ObservacaoCortada> ObservacoesPedidoCortadas(TF_CertificadoInspecao& form);

}  // namespace printing
