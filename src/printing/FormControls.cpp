#include "printing/FormControls.h"

#include <QString>
#include <QStringList>

namespace printing {

namespace {

// Breaks one typed line the way a word-wrapping edit control shows it: at the
// last blank that lets the line fit, the blank staying at the end of the
// shown line; a word longer than the width is cut at the width.
void wrapInto(const QString& line, int width, std::vector<std::string>& out) {
    if (width <= 0 || line.size() <= width) {
        out.push_back(line.toStdString());
        return;
    }
    qsizetype start = 0;
    while (line.size() - start > width) {
        qsizetype cut = -1;
        for (qsizetype i = start + width; i > start; --i)
            if (line[i] == QLatin1Char(' ')) {
                cut = i;
                break;
            }
        qsizetype next;
        if (cut < 0) {
            cut = start + width;
            next = cut;
        } else {
            while (cut < line.size() && line[cut] == QLatin1Char(' ')) ++cut;  // blanks stay at the break
            next = cut;
        }
        out.push_back(line.mid(start, cut - start).toStdString());
        start = next;
    }
    if (start < line.size()) out.push_back(line.mid(start).toStdString());
}

}  // namespace

std::vector<std::string> TMemo::Lines() const {
    std::vector<std::string> out;
    if (Text.empty()) return out;
    QString text = QString::fromStdString(Text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList typed = text.split(QLatin1Char('\n'));
    if (typed.size() > 1 && typed.back().isEmpty()) typed.removeLast();  // a final line break ends the last line
    for (const QString& line : typed) {
        if (WordWrap) wrapInto(line, Width, out);
        else out.push_back(line.toStdString());
    }
    return out;
}

void TMemo::SetLines(const std::vector<std::string>& lines) {
    Text.clear();
    for (const auto& l : lines) Text += l + "\r\n";
}

}  // namespace printing
