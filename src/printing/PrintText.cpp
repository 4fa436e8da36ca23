/*
 * Pads, trims, justifies and parses the text of printed fields, and decodes their dates. Strings
 * travel as UTF-8 in std::string; routines that count or index characters go through QString, so
 * an accented letter takes one column rather than two bytes. Trimming works on the bytes directly.
 * The functions hold no state, and only ValorTexto depends on a setting, the decimal separator.
 */
#include "printing/PrintText.h"

#include <QString>

#include <charconv>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"

namespace printing {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& q) { return q.toStdString(); }

const char* const kMonths[12] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                 "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

}  // namespace

// "1.234,500" in width 15 gets 6 blanks before its 9 characters. The padding is measured before
// trimming, so " 12,50 " in width 10 gets 3 blanks and comes back 8 long.
std::string AlinhaDireita(const std::string& text, int width) {
    return ReplicaCaracter(u' ', width - Comprimento(text)) + TiraEspacos(text);
}

int Comprimento(const std::string& text) { return static_cast<int>(q(text).size()); }

std::string PrimeirosCaracteres(const std::string& text, int count) {
    // QString::left takes a negative count as "all"
    return count <= 0 ? std::string() : s(q(text).left(count));
}

std::string TiraEspacos(const std::string& text) { return TiraEspacosEsquerda(TiraEspacosDireita(text)); }

// Searching bytes is enough: in UTF-8 the byte 32 does not occur inside a longer character.
std::string TiraEspacosEsquerda(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string TiraEspacosDireita(const std::string& text) {
    const auto last = text.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::string ReplicaCaracter(char16_t character, int count) {
    // AlinhaDireita passes a negative count when the text is longer than its width; this makes the
    // padding empty.
    if (count <= 0) return {};
    return s(QString(count, QChar(character)));
}

std::string ReplicaTexto(const std::string& text, int count) {
    // Also keeps a negative count from becoming a huge size in the reserve below.
    if (count <= 0 || text.empty()) return {};
    std::string out;
    out.reserve(text.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) out += text;
    return out;
}

std::string NomeMes(int month) { return month >= 1 && month <= 12 ? kMonths[month - 1] : std::string(); }

void DecodificaDataHora(DataHoraDecodificada& result, double dateTime) {
    int year, month, day, hour, minute, second, ms;
    rtl::DecodeDateTime(dateTime, year, month, day, hour, minute, second, ms);
    result.Ano = static_cast<std::uint16_t>(year);
    result.Mes = static_cast<std::uint16_t>(month);
    result.Dia = static_cast<std::uint16_t>(day);
    result.Hora = static_cast<std::uint16_t>(hour);
    result.Minuto = static_cast<std::uint16_t>(minute);
    result.Segundo = static_cast<std::uint16_t>(second);
    result.Milissegundo = static_cast<std::uint16_t>(ms);
}

std::string JustificaTexto(const std::string& text, int width) {
    QString t = q(text);
    // QString::left takes a negative count as "all"; the first w characters
    // of a text are none when w is 0 or less.
    if (width <= 0) return {};
    if (t.size() >= width) return s(t.left(width));
    if (!t.contains(QLatin1Char(' '))) return text;
    // p and b are 0-based here: the scan position and the blank found.
    qsizetype p = 0;
    // Each gap is widened once, from left to right; when no blank is left after p, the remaining
    // ones all go before the last word. "A B C" in width 8 lacks 3: one goes after A, one after B,
    // and the third before C, giving "A  B   C".
    for (qsizetype missing = width - t.size(); missing > 0; --missing) {
        const qsizetype b = t.indexOf(QLatin1Char(' '), p);
        if (b >= 0) {
            t.insert(b + 1, QLatin1Char(' '));
            p = b + 2;
        } else {
            t.insert(p, QLatin1Char(' '));
            p = p + 1;
        }
    }
    return s(t);
}

double ValorControle(const TControl& control) {
    // Without this test, the digits in a control's name would be read as a value: "Edit1" would
    // give 1.
    if (control.Text == control.Name) return 0;
    return ValorTexto(control.Text);
}

double ValorTexto(const std::string& text) {
    const QString t = q(text);
    const QChar separator = QLatin1Char(rtl::DefaultFormatSettings().DecimalSeparator);
    // The leading zero keeps the string parseable when the text has no digits or starts with the
    // separator. With a comma as separator, "-1.234,50" becomes "01234.50" and then -1234.5: the
    // thousands point is dropped, and the decimal mark is written as the point from_chars expects
    // in any locale.
    std::string number = "0";
    bool separatorTaken = false;
    for (QChar c : t) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            number += static_cast<char>(c.unicode());
        } else if (c == separator && !separatorTaken) {
            number += '.';
            separatorTaken = true;
        }
    }
    double value = 0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    // The sign counts only as the very first character, and a zero stays positive, so no "-0" can
    // be printed.
    if (number != "0" && t.startsWith(QLatin1Char('-')) && value != 0) value = -value;
    return value;
}

std::string TrocaQuebraLinha(const std::string& text) {
    QString t = q(text);
    // n counts the text without its outer characters of code 32 or less, but
    // the replacing walks the first n characters of the untrimmed text.
    qsizetype first = 0, last = t.size();
    while (first < last && t[first].unicode() <= 32) ++first;
    while (last > first && t[last - 1].unicode() <= 32) --last;
    const qsizetype n = last - first;
    // A CR LF becomes two blanks, which keeps the length. In "A\r\nB\r\n" n is 4, so the inner
    // pair is replaced and the final one stays.
    for (qsizetype i = 0; i < n; ++i)
        if (t[i] == QLatin1Char('\r') || t[i] == QLatin1Char('\n')) t[i] = QLatin1Char(' ');
    return s(t);
}

}  // namespace printing
