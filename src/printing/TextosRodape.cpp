/*
 * Works out the small texts that the layouts share, from the configuration, the form's controls
 * and a decoded date. The functions keep no state between calls; LinhaPreenchidaComX alone changes
 * its argument, so a caller repeats it on the same string.
 */
#include "printing/TextosRodape.h"

#include <QString>

#include "frame/Rotinas.h"
#include "platform/rtl/Format.h"

namespace printing {

bool MetodoC() {
    const rtl::Variant metodo = frame::LeConfiguracao("calculo_faturamento");
    // Null is tested first, so a missing value is never converted to text.
    return !metodo.IsNull() && metodo.AsString() == "METODO_C";
}

std::string DigitadoOu(const TEdit& edit, const std::string& daLinha) {
    return !rtl::Trim(edit.Text).empty() ? edit.Text : daLinha;
}

std::string HoraLonga(double hora) { return rtl::FormatDateTime(rtl::DefaultFormatSettings().LongTimeFormat, hora); }

std::string HoraLacre(double hora) { return hora != 0 ? HoraLonga(hora) : std::string(); }

std::string Vias(const TControl& edVias) { return rtl::FormatFloat("00", ValorControle(edVias)); }

std::string ViasSePositivas(const TControl& edVias) { return ValorControle(edVias) > 0 ? Vias(edVias) : std::string(); }

std::string DiaDaData(const DataHoraDecodificada& data) { return rtl::FormatFloat("00", data.Dia); }

std::string AnoDaData(const DataHoraDecodificada& data, int digitos) {
    // The remainder keeps its leading zero: 2007 gives "07".
    return digitos == 2 ? rtl::FormatFloat("00", data.Ano % 100) : rtl::FormatFloat("0000", data.Ano);
}

std::string LinhaPreenchidaComX(std::string& texto, int largura) {
    QString resto = QString::fromStdString(texto);
    // With width 5, "ABCDEFG" gives "ABCDE", then "FGXXX", then "XXXXX".
    if (resto.size() < largura) resto += QString(largura - resto.size(), QLatin1Char('X'));
    const std::string linha = rtl::Trim(resto.left(largura).toStdString());
    texto = resto.mid(largura).toStdString();
    return linha;
}

}  // namespace printing
