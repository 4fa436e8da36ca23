/*
 * Keeps the texts of forms in step with the active language. A FormTranslation registers with its
 * dispatcher on construction and leaves it on destruction; in between, SetActiveLanguage calls
 * Apply on the registered forms, which looks up components by object name and writes their
 * captions and hints. Message texts are not pushed but picked when GetTextOrDefault is called. The
 * dispatcher holds plain pointers and the forms a reference to it, so it must outlive them.
 */
#include "platform/ui/Translation.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>

namespace ui {

namespace {

// Languages count from 1 and the array from 0: Spanish (2) reads t[1], and t[0] when that is
// empty. The language must be 1 to 3, which SetActiveLanguage ensures.
const std::string& Pick(const Translations& t, int language) {
    const std::string& s = t[static_cast<size_t>(language - 1)];
    return s.empty() ? t[0] : s;
}

// The specific classes come before QWidget, because buttons, labels and group boxes are widgets
// too and would otherwise end in the last branch.
void SetCaption(QObject* o, const QString& text) {
    if (auto* b = qobject_cast<QAbstractButton*>(o)) b->setText(text);
    else if (auto* a = qobject_cast<QAction*>(o)) a->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(o)) l->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(o)) g->setTitle(text);
    else if (auto* w = qobject_cast<QWidget*>(o)) {
        // A tab page carries its caption on its page control.
        if (auto* tabs = w->parentWidget() ? qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()) : nullptr) {
            // Qt puts a page in a stack inside the tab widget, hence the grandparent above. The
            // index is -1 for a widget that is not itself a page.
            const int i = tabs->indexOf(w);
            if (i >= 0) {
                tabs->setTabText(i, text);
                return;
            }
        }
        if (w->isWindow()) w->setWindowTitle(text);
    }
}

void SetHint(QObject* o, const QString& text) {
    if (auto* a = qobject_cast<QAction*>(o)) a->setToolTip(text);
    else if (auto* w = qobject_cast<QWidget*>(o)) w->setToolTip(text);
}

}  // namespace

void LangDispatcher::SetActiveLanguage(int language) {
    active_ = language >= lgPortuguese && language <= lgEnglish ? language : lgPortuguese;
    for (FormTranslation* t : forms_) t->Apply();
}

void LangDispatcher::Register(FormTranslation* t) { forms_.push_back(t); }

void LangDispatcher::Unregister(FormTranslation* t) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), t), forms_.end());
}

LangDispatcher& LanguageDispatcher() {
    static LangDispatcher dispatcher;
    return dispatcher;
}

FormTranslation::FormTranslation(QWidget* form, LangDispatcher& dispatcher) : form_(form), dispatcher_(dispatcher) {
    // Nothing is shown yet, as the tables are still empty; Apply has to run after the texts are
    // added.
    dispatcher_.Register(this);
}

FormTranslation::~FormTranslation() { dispatcher_.Unregister(this); }

void FormTranslation::AddCaption(const std::string& component, const Translations& texts) {
    captions_[component] = texts;
}

void FormTranslation::AddHint(const std::string& component, const Translations& texts) { hints_[component] = texts; }

void FormTranslation::AddString(const std::string& id, const Translations& texts) { strings_[id] = texts; }

int FormTranslation::Language() const { return dispatcher_.ActiveLanguage(); }

std::string FormTranslation::GetTextOrDefault(const std::string& id) const {
    auto it = strings_.find(id);
    return it == strings_.end() ? id : Pick(it->second, Language());
}

QObject* FormTranslation::Find(const std::string& name) const {
    const QString n = QString::fromStdString(name);
    // findChild searches descendants only, so the form's own name is compared first.
    if (form_->objectName() == n) return form_;
    return form_->findChild<QObject*>(n);
}

void FormTranslation::Apply() {
    // A name with no matching component is skipped without an error.
    for (const auto& [name, texts] : captions_)
        if (QObject* o = Find(name)) SetCaption(o, QString::fromStdString(Pick(texts, Language())));
    for (const auto& [name, texts] : hints_)
        if (QObject* o = Find(name)) SetHint(o, QString::fromStdString(Pick(texts, Language())));
}

}  // namespace ui
