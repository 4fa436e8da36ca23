#include "support/ParamNames.h"

#include <QString>

namespace testsupport {

std::string TestName(std::string_view text) {
    // Decomposed, an accented letter is its letter and a mark that is dropped.
    const QString decomposed =
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).normalized(QString::NormalizationForm_D);
    std::string name;
    bool gap = false;
    for (const QChar c : decomposed) {
        if (c.isMark()) continue;
        const char16_t u = c.unicode();
        const bool keep = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
        if (!keep) {
            gap = true;
            continue;
        }
        if (gap && !name.empty()) name += '_';
        gap = false;
        name += static_cast<char>(u);
    }
    return name;
}

}  // namespace testsupport
