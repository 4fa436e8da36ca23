#include "host/UnattendedWindows.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include <cstdio>

namespace host {

namespace {

bool wholeTexts = false;

QString boxText(const QString& text) {
    const QString t = text.trimmed();
    return wholeTexts ? t : t.section('\n', 0, 0);
}

// What the window says: the text of a message box; the labels and text
// boxes of any other window.
QString windowText(QWidget* w) {
    QStringList parts;
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
        parts << box->text();
        if (!box->informativeText().isEmpty()) parts << box->informativeText();
    } else {
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->isVisible() && !l->text().trimmed().isEmpty()) parts << l->text().trimmed();
        for (QPlainTextEdit* t : w->findChildren<QPlainTextEdit*>())
            if (t->isVisible() && !t->toPlainText().trimmed().isEmpty()) parts << boxText(t->toPlainText());
        for (QTextEdit* t : w->findChildren<QTextEdit*>())
            if (t->isVisible() && !t->toPlainText().trimmed().isEmpty()) parts << boxText(t->toPlainText());
    }
    return parts.join(' ').simplified();
}

QPushButton* defaultButton(QWidget* w) {
    if (auto* box = qobject_cast<QMessageBox*>(w)) return box->defaultButton();
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->isDefault() && b->isVisible() && b->isEnabled()) return b;
    return nullptr;
}

// The "Não" of a question box (the module's captions).
QAbstractButton* noButton(QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (!box) return nullptr;
    for (QAbstractButton* b : box->buttons())
        if (b->text() == QString::fromUtf8("&Não")) return b;
    return nullptr;
}

// A button's caption as the user reads it: "&Não" is "Não", "&&" one "&".
QString caption(const QAbstractButton* b) {
    const QString text = b->text();
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

// Says which button was pressed, so that the reader of stderr knows what
// the module was told.
void tellPressed(const QAbstractButton* b) {
    std::fprintf(stderr, "vorla-host: answered \"%s\"\n", caption(b).toStdString().c_str());
}

}  // namespace

void UnattendedWindows::WriteWholeTexts(bool whole) { wholeTexts = whole; }

bool UnattendedWindows::NobodyCanSee() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

UnattendedWindows::UnattendedWindows(std::function<bool(QWidget*)> awaited, std::function<bool()> closing,
                                     std::function<bool()> expected)
    : awaited_(std::move(awaited)), closing_(std::move(closing)), expected_(std::move(expected)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { answerActiveWindow(); });
    timer_.start(20);
}

void UnattendedWindows::answerActiveWindow() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || (awaited_ && awaited_(w))) {
        last_ = nullptr;  // a window shown again later is answered again
        return;
    }
    if (closing_ && closing_()) {
        if (QAbstractButton* no = noButton(w)) {
            no->click();
            return;
        }
    }
    if (w != last_) {
        last_ = w;
        presses_ = 0;
        if (!expected_ || !expected_()) ++answered_;
        const auto* box = qobject_cast<QMessageBox*>(w);
        if ((box && box->icon() == QMessageBox::Critical) || w->objectName() == "F_Erro") ++errors_;
        const QString title = w->windowTitle().isEmpty() ? w->objectName() : w->windowTitle();
        std::fprintf(stderr, "vorla-host: %s: %s\n", title.toStdString().c_str(), windowText(w).toStdString().c_str());
    }
    // The default button; a window without one is closed, as with Esc. One
    // that will not close is rejected. What was pressed is told once per
    // window, not at every try.
    const bool first = ++presses_ == 1;
    if (presses_ > 10) {
        if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
        else w->hide();
    } else if (QPushButton* b = defaultButton(w)) {
        if (first) tellPressed(b);
        b->click();
    } else if (auto* box = qobject_cast<QMessageBox*>(w); box && box->escapeButton()) {
        if (first) tellPressed(box->escapeButton());
        box->escapeButton()->click();
    } else {
        if (first) std::fprintf(stderr, "vorla-host: closed the window without an answer\n");
        w->close();
    }
}

}  // namespace host
