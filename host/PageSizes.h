#pragma once
// The page the host sizes before it calls a print export. The form resource
// gives RDprint1 44 lines of 136 columns and RDprint2 50 lines of 92; a
// layout that prints below or beyond them gets a row here, so that what it
// prints there is not refused by the printer.
#include <string_view>

namespace lineprinter {
class LinePrinter;
}

namespace host {

struct ExportPageSize {
    const char* exportName;
    int printer;  // 1: RDprint1, 2: RDprint2
    int lines;    // TamanhoQteLinhas
    int columns;  // TamanhoQteColunas
};

// One row per export whose page differs from the form resource's.
inline constexpr ExportPageSize kExportPageSizes[] = {
    // year "YYYY" at 152, observation chunks of 150 from column 7, frame block to line 51
    {"ex_impressao_certificado_sanitario_ostrani", 1, 51, 156},
    {"ex_impressao_guia_transito_ostrani", 1, 51, 156},
    // kind of volume at 137, "FINALIZADO" at 140, date year at 150 and the order observation
    // (pieces of 82 from column 74, to 155) under "METODO_C"
    {"ex_impressao_certificado_sanitario_ruvenzo", 1, 44, 155},
    // observation chunks of 125 from column 13
    {"ex_impressao_guia_transito_kelto_alimentos", 1, 44, 137},
    // model 1 prints its place and date on line 49
    {"ex_impressao_guia_transito_harlisk", 1, 49, 136},
    // the frame block's year "YY" at column 143
    {"ex_impressao_guia_transito_ubatem", 1, 44, 144},
    // full-frame layouts: frame block to the place-and-date line, year "YYYY" (Maritu "YY") at 150
    {"ex_impressao_certificado_sanitario_tremosa", 1, 50, 153},
    {"ex_impressao_certificado_sanitario_tremosa_corandi", 1, 47, 153},
    {"ex_impressao_guia_transito_tremosa_corandi", 1, 47, 153},
    {"ex_impressao_certificado_sanitario_tremosa_maritu", 1, 53, 151},
    {"ex_ImpressaoCertificadoSanitarioTremosaUbatem", 1, 50, 153},
    {"ex_ImpressaoGuiaTransitoTremosaUbatem", 1, 50, 153},
    {"ex_impressao_guia_transito_tremosa", 1, 51, 153},
    // every column 4 to the right: the inedible year "YYYY" from 154
    {"ex_impressao_certificado_sanitario_nerolia", 1, 49, 157},
    // fixed-position layouts on RDprint2: observation lines of 126 from column 9, "CONTINUA..." at 124
    {"ex_impressao_certificado_sanitario_lorvena", 2, 50, 134},
    {"ex_impressao_certificado_sanitario_lorvenanorte", 2, 50, 134},
    {"ex_impressao_certificado_sanitario_quintara", 2, 50, 134},
    {"ex_impressao_guia_transito_lorvena", 2, 50, 134},
    {"ex_impressao_guia_transito_lorvenanorte", 2, 50, 134},
    {"ex_impressao_guia_transito_quintara", 2, 50, 134},
    // the year at 132 (Vandrel guide), 127 (Mirefa, which sets its own 68 lines), 126 (Tessaly);
    // Para's observation lines of 126 from column 4
    {"ex_impressao_certificado_sanitario_vandrel_para", 2, 50, 133},
    {"ex_impressao_guia_transito_mirefa", 2, 50, 133},
    {"ex_impressao_guia_transito_tessaly", 2, 50, 133},
    {"ex_impressao_guia_transito_vandrel", 2, 50, 133},
    {"ex_impressao_guia_transito_vandrel_para", 2, 50, 133},
};

// The row of the export, or nothing when the form resource's page holds.
const ExportPageSize* FindExportPageSize(std::string_view exportName);

// Sizes the export's printer; `second` may be null for a form with one printer.
void SizePage(std::string_view exportName, lineprinter::LinePrinter& first, lineprinter::LinePrinter* second);

}  // namespace host
