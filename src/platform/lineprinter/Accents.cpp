#include "platform/lineprinter/Accents.h"

#include <QString>

namespace lineprinter {

namespace {

// The character without its combining marks; compatibility forms (º, ª, ²)
// fall back to their plain letter or digit.
QString withoutMarks(QChar c) {
    QString out;
    for (QChar d : QString(c).normalized(QString::NormalizationForm_KD))
        if (!d.isMark()) out.append(d);
    return out;
}

}  // namespace

std::string applyAccents(const std::string& text, Accents mode) {
    if (mode == Accents::Keep) return text;
    const QString in = QString::fromStdString(text);
    QString out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const QChar c = in[i];
        if (c.unicode() < 0x80) {
            out.append(c);
            continue;
        }
        if (mode == Accents::Transliterate && c.unicode() <= 0xFF) {
            out.append(c);
            continue;
        }
        QString plain = withoutMarks(c);
        if (c.isHighSurrogate() && i + 1 < in.size()) ++i;  // one character, one cell
        bool fits = !plain.isEmpty();
        for (QChar d : plain)
            if (d.unicode() > (mode == Accents::Strip ? 0x7F : 0xFF)) fits = false;
        out.append(fits ? plain : QStringLiteral("?"));
    }
    return out.toStdString();
}

}  // namespace lineprinter
