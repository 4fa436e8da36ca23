#pragma once
// What the user types or ticks on the host's certificate form before a print,
// given on the command line as NAME=VALUE (vorla-host print --set ...).
#include <optional>
#include <string>
#include <vector>

#include "printing/CertificadoInspecao.h"

namespace host {

struct FormSetting {
    std::string name;   // a control or public field of the form, as named there
    std::string value;  // as given; checked against the control's kind
};

// Reads "NAME=VALUE". Refuses an unknown name, and a value the control would
// not take: check boxes 0 or 1, edit_data_emissao dd/mm/yyyy (empty: no
// date), AdrockDateTimeEdit3 hh:mm, ModeloGuia a whole number. In Memo1 the
// two characters \n break a line.
std::optional<FormSetting> ParseFormSetting(const std::string& argument, std::string& error);

// Sets the controls and fields, in the order given; the settings have been
// read by ParseFormSetting.
void ApplyFormSettings(printing::TF_CertificadoInspecao& form, const std::vector<FormSetting>& settings);

// The names --set takes, for the usage text.
std::string SettableNames();

// The same for the stand-alone form: its edits Edit2 to Edit15, which take
// what is typed in upper case, and Memo1.
std::optional<FormSetting> ParseStandaloneSetting(const std::string& argument, std::string& error);
void ApplyFormSettings(printing::TF_CertificadoInspecaoAvulsa& form, const std::vector<FormSetting>& settings);
std::string StandaloneSettableNames();

}  // namespace host
