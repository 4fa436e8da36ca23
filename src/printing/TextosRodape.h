#pragma once
// What the layouts of every family print alike: the two styles of the
// official forms, the "METODO_C" test, the parties typed on the form, the
// seal time and the copies as the form's controls give them, the parts of a
// date, and the lines of text filled out with "X" that some observations are
// printed in.
#include <string>

#include "platform/lineprinter/Style.h"
#include "printing/FormControls.h"
#include "printing/PrintText.h"

namespace printing {

inline constexpr lineprinter::Style kTexto = 64;  // every ordinary text
inline constexpr lineprinter::Style kData = 16;   // the parts of the date and some closing lines

// The configuration value "calculo_faturamento" is "METODO_C"; a missing
// value is not. Read anew at every call: the layouts decide field by field.
bool MetodoC();

// A party typed on the form (consignee, sender, shipper) replaces the first
// row's when it holds more than blanks, and is then used as typed.
std::string DigitadoOu(const TEdit& edit, const std::string& daLinha);

// A time of day in the long time format of the current format settings.
std::string HoraLonga(double hora);
// The seal time as the frame blocks print it: empty when the time is zero.
std::string HoraLacre(double hora);

// The copies: ValorControle of the edit formatted "00"; the second empty
// unless that value is above 0.
std::string Vias(const TControl& edVias);
std::string ViasSePositivas(const TControl& edVias);

// The day "DD" and the year in two ("YY") or four ("YYYY") digits.
std::string DiaDaData(const DataHoraDecodificada& data);
std::string AnoDaData(const DataHoraDecodificada& data, int digitos);

// The next line of a text printed in lines of `largura` filled out with "X":
// the text is first filled up to the width, then its first `largura`
// characters are taken off it and come back trimmed (line breaks are the
// caller's, through the form's TrocaQuebraLinha). Once the text is used up,
// every further line is `largura` "X".
std::string LinhaPreenchidaComX(std::string& texto, int largura);

}  // namespace printing
