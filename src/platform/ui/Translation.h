#pragma once
// Translation: one dispatcher holds the active language (1 Portuguese,
// 2 Spanish, 3 English); every translated form has a table of captions and
// of message texts in the three languages and follows the dispatcher.
#include <array>
#include <map>
#include <string>
#include <vector>

class QWidget;
class QObject;

namespace ui {

enum Language { lgPortuguese = 1, lgSpanish = 2, lgEnglish = 3 };

// Texts in Portuguese, Spanish, English; an empty translation falls back to
// the Portuguese text.
using Translations = std::array<std::string, 3>;

class FormTranslation;

class LangDispatcher {
public:
    int ActiveLanguage() const { return active_; }
    // Languages outside 1..3 fall back to Portuguese.
    void SetActiveLanguage(int language);

    void Register(FormTranslation* t);
    void Unregister(FormTranslation* t);

private:
    int active_ = lgPortuguese;
    std::vector<FormTranslation*> forms_;
};

// The module's dispatcher.
LangDispatcher& LanguageDispatcher();

// The translation table of one form.
class FormTranslation {
public:
    FormTranslation(QWidget* form, LangDispatcher& dispatcher = LanguageDispatcher());
    ~FormTranslation();
    FormTranslation(const FormTranslation&) = delete;
    FormTranslation& operator=(const FormTranslation&) = delete;

    // Caption of a component found by its name (the form's own name gives
    // the window title).
    void AddCaption(const std::string& component, const Translations& texts);
    void AddHint(const std::string& component, const Translations& texts);
    // A message text under an id ("IDS_0").
    void AddString(const std::string& id, const Translations& texts);

    // The message text in the active language; the id itself when unknown.
    std::string GetTextOrDefault(const std::string& id) const;
    int Language() const;

    // Puts the captions and hints of the active language on the form.
    void Apply();

private:
    QObject* Find(const std::string& name) const;

    QWidget* form_;
    LangDispatcher& dispatcher_;
    std::map<std::string, Translations> captions_, hints_, strings_;
};

}  // namespace ui
