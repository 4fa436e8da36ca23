/*
 * Reads NAME=VALUE settings for two certificate forms and writes them into the forms' controls.
 * Each form has a table of settable names, which also supplies the list of names in messages.
 * Parsing splits the argument, looks the name up and, for the main form, checks the value against
 * the row's kind; it touches no form. Applying looks each name up again and writes through the
 * row's member pointer, or straight to the control where the row has none.
 */
#include "host/FormSettings.h"

#include <cctype>
#include <stdexcept>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"

namespace host {

namespace {

using printing::TF_CertificadoInspecao;
using printing::TF_CertificadoInspecaoAvulsa;

// Selects the check in valid, the wording in expected and the write in ApplyFormSettings, so a new
// kind has to be considered in all three.
enum class Kind { Edit, Memo, CheckBox, Date, Time, Number };

// The form's settable parts: one row each, by the name the form gives them.
struct Settable {
    const char* name;
    Kind kind;
    printing::TEdit TF_CertificadoInspecao::*edit = nullptr;
    printing::TCheckBox TF_CertificadoInspecao::*checkBox = nullptr;
    int TF_CertificadoInspecao::*number = nullptr;
};

// Edit, CheckBox and Number rows must fill the member pointer of their kind, because
// ApplyFormSettings dereferences it without a test. Memo, Date and Time rows leave all three null:
// ApplyFormSettings names their control itself, so a second row of such a kind would write to the
// same control as the first.
const Settable kSettable[] = {
    {"edSerie", Kind::Edit, &TF_CertificadoInspecao::edSerie},
    {"edGrau1", Kind::Edit, &TF_CertificadoInspecao::edGrau1},
    {"edGrau2", Kind::Edit, &TF_CertificadoInspecao::edGrau2},
    {"edVias", Kind::Edit, &TF_CertificadoInspecao::edVias},
    {"edit_notas", Kind::Edit, &TF_CertificadoInspecao::edit_notas},
    {"edit_consignatario", Kind::Edit, &TF_CertificadoInspecao::edit_consignatario},
    {"edit_destino", Kind::Edit, &TF_CertificadoInspecao::edit_destino},
    {"edit_remetente", Kind::Edit, &TF_CertificadoInspecao::edit_remetente},
    {"edit_embarcador", Kind::Edit, &TF_CertificadoInspecao::edit_embarcador},
    {"edtPontoEmbarque", Kind::Edit, &TF_CertificadoInspecao::edtPontoEmbarque},
    {"edtMarca", Kind::Edit, &TF_CertificadoInspecao::edtMarca},
    {"edtEstabelecimentoOrigem", Kind::Edit, &TF_CertificadoInspecao::edtEstabelecimentoOrigem},
    {"edtRemetente", Kind::Edit, &TF_CertificadoInspecao::edtRemetente},
    {"edtEmbarcador", Kind::Edit, &TF_CertificadoInspecao::edtEmbarcador},
    {"EdtSIF", Kind::Edit, &TF_CertificadoInspecao::EdtSIF},
    {"edObsGeral", Kind::Edit, &TF_CertificadoInspecao::edObsGeral},
    {"Memo1", Kind::Memo},
    {"CheckBox1", Kind::CheckBox, nullptr, &TF_CertificadoInspecao::CheckBox1},
    {"CheckBox2", Kind::CheckBox, nullptr, &TF_CertificadoInspecao::CheckBox2},
    {"edit_data_emissao", Kind::Date},
    {"AdrockDateTimeEdit3", Kind::Time},
    {"ModeloGuia", Kind::Number, nullptr, nullptr, &TF_CertificadoInspecao::ModeloGuia},
};

// Names match exactly, case included: "EdtSIF" is found, "edtSIF" is not. The result points into
// the static table and stays valid for the whole run.
const Settable* find(const std::string& name) {
    for (const auto& s : kSettable)
        if (name == s.name) return &s;
    return nullptr;
}

// The stand-alone form's edits; Memo1 has no member here.
struct SettableAvulsa {
    const char* name;
    printing::TEdit TF_CertificadoInspecaoAvulsa::*edit;
};

// A null pointer marks the memo: ApplyFormSettings sends any row without an edit to Memo1.
const SettableAvulsa kSettableAvulsa[] = {
    // clang-format off
    {"Edit2", &TF_CertificadoInspecaoAvulsa::Edit2},   {"Edit3", &TF_CertificadoInspecaoAvulsa::Edit3},
    {"Edit4", &TF_CertificadoInspecaoAvulsa::Edit4},   {"Edit5", &TF_CertificadoInspecaoAvulsa::Edit5},
    {"Edit6", &TF_CertificadoInspecaoAvulsa::Edit6},   {"Edit7", &TF_CertificadoInspecaoAvulsa::Edit7},
    {"Edit8", &TF_CertificadoInspecaoAvulsa::Edit8},   {"Edit9", &TF_CertificadoInspecaoAvulsa::Edit9},
    {"Edit10", &TF_CertificadoInspecaoAvulsa::Edit10}, {"Edit11", &TF_CertificadoInspecaoAvulsa::Edit11},
    {"Edit12", &TF_CertificadoInspecaoAvulsa::Edit12}, {"Edit13", &TF_CertificadoInspecaoAvulsa::Edit13},
    {"Edit14", &TF_CertificadoInspecaoAvulsa::Edit14}, {"Edit15", &TF_CertificadoInspecaoAvulsa::Edit15},
    {"Memo1", nullptr},
    // clang-format on
};

const SettableAvulsa* findAvulsa(const std::string& name) {
    for (const auto& s : kSettableAvulsa)
        if (name == s.name) return &s;
    return nullptr;
}

// The names of a table's rows, for messages and the usage text.
template <class Table>
std::string namesOf(const Table& table) {
    std::string names;
    for (const auto& s : table) {
        if (!names.empty()) names += ", ";
        names += s.name;
    }
    return names;
}

// NAME=VALUE, split at the first '='.
std::optional<FormSetting> split(const std::string& argument, std::string& error) {
    const std::size_t equals = argument.find('=');
    // Only the first '=' separates, so "edSerie=A=B" gives the value "A=B" and "edSerie=" gives an
    // empty one. "=A" is refused for want of a name.
    if (equals == std::string::npos || equals == 0) {
        error = "--set takes NAME=VALUE, not " + argument;
        return std::nullopt;
    }
    return FormSetting{argument.substr(0, equals), argument.substr(equals + 1)};
}

// Exactly `digits` decimal digits of the text from `at`.
bool digitsAt(const std::string& text, std::size_t at, std::size_t digits, int& value) {
    // Keeps the loop inside the text. On a false return value may hold a partial number, so
    // callers must not use it.
    if (at + digits > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// dd/mm/yyyy; empty is no date (0).
bool parseDate(const std::string& text, rtl::TDateTime& date) {
    if (text.empty()) {
        date = 0;
        return true;
    }
    int d = 0, m = 0, y = 0;
    // The length is tested first, so the fixed positions after it exist. "05/03/2024" gives d 5, m
    // 3, y 2024; one-digit days or months fail on length, and whether the day exists is left to
    // TryEncodeDate.
    return text.size() == 10 && text[2] == '/' && text[5] == '/' && digitsAt(text, 0, 2, d) &&
           digitsAt(text, 3, 2, m) && digitsAt(text, 6, 4, y) && rtl::TryEncodeDate(y, m, d, date);
}

// hh:mm, as the time editor holds it: a fraction of the day.
bool parseTime(const std::string& text, rtl::TDateTime& time) {
    int h = 0, m = 0;
    // Unlike a date, an empty time is refused, by the length test. "14:30" gives h 14 and m 30,
    // which is 870 of 1440 minutes, about 0.604 of a day.
    return text.size() == 5 && text[2] == ':' && digitsAt(text, 0, 2, h) && digitsAt(text, 3, 2, m) &&
           rtl::TryEncodeTime(h, m, 0, 0, time);
}

bool parseNumber(const std::string& text, int& value) {
    std::size_t used = 0;
    try {
        // stoi throws when there is no number or it doesn't fit an int; both count as a refusal.
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    // stoi stops at the first character it can't use, so "12a" leaves used at 2 of 3 and is
    // refused.
    return used == text.size();
}

// The two characters \n end a typed line; the memo keeps its lines joined by CR LF.
std::string memoText(const std::string& value) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // There is no escape for the pair itself: a backslash followed by anything but n, or
        // standing last, is copied as it is.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            text += "\r\n";
            ++i;
        } else {
            text += value[i];
        }
    }
    return text;
}

// Runs the same parsers that ApplyFormSettings uses, into throwaway variables, so a value accepted
// here also parses there.
bool valid(const Settable& s, const std::string& value) {
    rtl::TDateTime when = 0;
    int number = 0;
    switch (s.kind) {
    case Kind::Edit:
    case Kind::Memo: return true;
    case Kind::CheckBox: return value == "0" || value == "1";
    case Kind::Date: return parseDate(value, when);
    case Kind::Time: return parseTime(value, when);
    case Kind::Number: return parseNumber(value, number);
    }
    return false;
}

const char* expected(Kind kind) {
    switch (kind) {
    case Kind::CheckBox: return "0 or 1";
    case Kind::Date: return "a date dd/mm/yyyy, or nothing";
    case Kind::Time: return "a time hh:mm";
    case Kind::Number: return "a whole number";
    default: return "a text";
    }
}

}  // namespace

// Returns the setting with its value still as text; error is written only on a refusal.
std::optional<FormSetting> ParseFormSetting(const std::string& argument, std::string& error) {
    auto setting = split(argument, error);
    if (!setting) return std::nullopt;
    const Settable* s = find(setting->name);
    if (!s) {
        error = "--set: the form has no " + setting->name + " to set (it sets " + SettableNames() + ")";
        return std::nullopt;
    }
    if (!valid(*s, setting->value)) {
        error = "--set " + setting->name + " takes " + expected(s->kind) + ", not \"" + setting->value + "\"";
        return std::nullopt;
    }
    return setting;
}

// Later settings overwrite earlier ones of the same name. A throw part way leaves the settings
// before it applied.
void ApplyFormSettings(TF_CertificadoInspecao& form, const std::vector<FormSetting>& settings) {
    for (const auto& setting : settings) {
        const Settable* s = find(setting.name);
        // Checked again although ParseFormSetting has done so, which is why the parse results
        // below can be ignored.
        if (!s || !valid(*s, setting.value)) throw std::invalid_argument("--set " + setting.name + " was not read");
        switch (s->kind) {
        case Kind::Edit: (form.*(s->edit)).Text = setting.value; break;
        case Kind::Memo: form.Memo1.Text = memoText(setting.value); break;
        case Kind::CheckBox: (form.*(s->checkBox)).Checked = setting.value == "1"; break;
        case Kind::Date:
            // The editor holds the value twice, so Date and Text are set together; setting one
            // alone would leave them disagreeing.
            parseDate(setting.value, form.edit_data_emissao.Date);
            form.edit_data_emissao.Text = setting.value;
            break;
        case Kind::Time:
            parseTime(setting.value, form.AdrockDateTimeEdit3.Time);
            form.AdrockDateTimeEdit3.Text = setting.value;
            break;
        case Kind::Number: parseNumber(setting.value, form.*(s->number)); break;
        }
    }
}

std::string SettableNames() { return namesOf(kSettable); }

std::optional<FormSetting> ParseStandaloneSetting(const std::string& argument, std::string& error) {
    auto setting = split(argument, error);
    // A failed split falls through to the last return with its own error kept. Only the name is
    // checked, because every row here takes free text.
    if (setting && !findAvulsa(setting->name)) {
        error = "--set: the stand-alone form has no " + setting->name + " to set (it sets " +
                StandaloneSettableNames() + ")";
        return std::nullopt;
    }
    return setting;
}

void ApplyFormSettings(TF_CertificadoInspecaoAvulsa& form, const std::vector<FormSetting>& settings) {
    for (const auto& setting : settings) {
        const SettableAvulsa* s = findAvulsa(setting.name);
        if (!s) throw std::invalid_argument("--set " + setting.name + " was not read");
        // Only the edits are put in upper case; the memo keeps the case as given and has its line
        // breaks expanded instead.
        if (s->edit) (form.*(s->edit)).Text = rtl::UpperCase(setting.value);
        else form.Memo1.Text = memoText(setting.value);
    }
}

std::string StandaloneSettableNames() { return namesOf(kSettableAvulsa); }

}  // namespace host
