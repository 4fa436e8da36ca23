// vorla-host print --set: what the user would type or tick on the host's
// certificate form, read from NAME=VALUE and set on the form.
#include <gtest/gtest.h>

#include <memory>

#include "host/FormSettings.h"
#include "platform/rtl/DateTime.h"

using host::ApplyFormSettings;
using host::FormSetting;
using host::ParseFormSetting;
using host::ParseStandaloneSetting;

namespace {

// One argument that must be refused, with a fragment its error message must contain. The flag
// defaults to false, so only rows for the stand-alone form spell it out.
struct Refused {
    const char* argument;
    const char* says;
    bool standalone = false;  // refused by the stand-alone form
};

}  // namespace

TEST(FormSettings, RefusesUnknownNamesAndValuesTheControlWouldNotTake) {
    // The rows go beyond the pattern of a value: 31/02/2026 has the right shape but is no day of
    // the calendar, 24:00 is past the last hour, and 1/3/2026 and 7:45 lack their leading zeros.
    // Edit2 is refused here for the certificate form, though the stand-alone form takes it.
    const Refused cases[] = {
        {"edit_nota=123", "the form has no edit_nota"},
        {"memo1=x", "the form has no memo1"},  // names are the form's, case and all
        {"=1", "NAME=VALUE"},
        {"CheckBox1", "NAME=VALUE"},
        {"CheckBox1=2", "0 or 1"},
        {"CheckBox2=sim", "0 or 1"},
        {"edit_data_emissao=31/02/2026", "dd/mm/yyyy"},
        {"edit_data_emissao=1/3/2026", "dd/mm/yyyy"},
        {"edit_data_emissao=2026-03-15", "dd/mm/yyyy"},
        {"AdrockDateTimeEdit3=24:00", "hh:mm"},
        {"AdrockDateTimeEdit3=7:45", "hh:mm"},
        {"AdrockDateTimeEdit3=07:45:10", "hh:mm"},
        {"ModeloGuia=", "whole number"},
        {"ModeloGuia=1x", "whole number"},
        {"Edit2=x", "the form has no Edit2"},
        // each form takes only the names of its own controls
        {"edit_notas=1", "the stand-alone form has no edit_notas", true},
        {"Edit1=x", "the stand-alone form has no Edit1", true},
        {"Edit16=x", "the stand-alone form has no Edit16", true},
        {"edit2=x", "the stand-alone form has no edit2", true},
        {"CheckBox1=1", "the stand-alone form has no CheckBox1", true},
        {"Edit2", "NAME=VALUE", true},
    };
    for (const auto& c : cases) {
        // A fresh string for each row, so a message left by an earlier refusal cannot satisfy the
        // check below.
        std::string error;
        // Each row goes to one parser only; an empty result means refused.
        EXPECT_FALSE(c.standalone ? ParseStandaloneSetting(c.argument, error) : ParseFormSetting(c.argument, error))
            << c.argument;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.argument << ": " << error;
    }
}

TEST(FormSettings, SetsEachKindOfControlAsTheUserWouldFillIt) {
    auto form = std::make_unique<printing::TF_CertificadoInspecao>();
    std::vector<FormSetting> settings;
    // The doubled backslash puts a backslash and the letter n into the argument, as a shell would
    // pass them, not a line break. CheckBox2 comes twice, so the order of this list matters.
    for (const char* argument :
         {"edit_notas=45871=2", "edVias=3", "Memo1=PRIMEIRA LINHA\\nSEGUNDA\\n", "CheckBox1=1", "CheckBox2=1",
          "CheckBox2=0", "edit_data_emissao=05/01/2026", "AdrockDateTimeEdit3=07:45", "ModeloGuia=-1",
          "edtMarca=", "edObsGeral=  COM BLANCOS  "}) {
        std::string error;
        auto setting = ParseFormSetting(argument, error);
        // Stops the test on a refusal, before the empty result would be dereferenced below.
        ASSERT_TRUE(setting) << argument << ": " << error;
        settings.push_back(*setting);
    }
    // Filled beforehand, so that the empty text expected later can only come from "edtMarca=" and
    // not from an untouched control.
    form->edtMarca.Text = "MARCA ANTIGA";
    ApplyFormSettings(*form, settings);

    EXPECT_EQ(form->edit_notas.Text, "45871=2");  // only the first '=' separates
    EXPECT_EQ(form->edVias.Text, "3");
    // Each typed \n becomes CR LF, the trailing one included.
    EXPECT_EQ(form->Memo1.Text, "PRIMEIRA LINHA\r\nSEGUNDA\r\n");
    EXPECT_TRUE(form->CheckBox1.Checked);
    EXPECT_FALSE(form->CheckBox2.Checked);  // the last setting of a name holds
    // The day comes first: 05/01/2026 is 5 January, not 1 May.
    EXPECT_DOUBLE_EQ(form->edit_data_emissao.Date, rtl::EncodeDate(2026, 1, 5));
    EXPECT_DOUBLE_EQ(form->AdrockDateTimeEdit3.Time, rtl::EncodeTime(7, 45, 0));
    EXPECT_EQ(form->ModeloGuia, -1);
    EXPECT_EQ(form->edtMarca.Text, "");
    EXPECT_EQ(form->edObsGeral.Text, "  COM BLANCOS  ");
    // what was not set keeps the form's defaults
    EXPECT_EQ(form->edSerie.Text, "0");
    EXPECT_EQ(form->edGrau2.Text, "GRAUS");
}

TEST(FormSettings, AnEmptyIssueDateClearsIt) {
    auto form = std::make_unique<printing::TF_CertificadoInspecao>();
    // A date must be there first, or the zero at the end would not prove that the empty value
    // cleared it.
    form->edit_data_emissao.Date = rtl::EncodeDate(2026, 1, 5);
    std::string error;
    auto setting = ParseFormSetting("edit_data_emissao=", error);
    ASSERT_TRUE(setting) << error;
    ApplyFormSettings(*form, {*setting});
    EXPECT_EQ(form->edit_data_emissao.Date, 0);
}

TEST(FormSettings, TheStandaloneFormTakesItsEditsInUpperCaseAndItsMemoAsTyped) {
    auto form = std::make_unique<printing::TF_CertificadoInspecaoAvulsa>();
    std::vector<FormSetting> settings;
    for (const char* argument : {"Edit2=supermercado são joão", "Edit15=transportes=rio",
                                 "Edit8=", "Edit3=placa: qba1c23", "Memo1=carga lacrada\\nna origem"}) {
        std::string error;
        auto setting = ParseStandaloneSetting(argument, error);
        ASSERT_TRUE(setting) << argument << ": " << error;
        settings.push_back(*setting);
    }
    ApplyFormSettings(*form, settings);
    // The upper case reaches accented letters too: ã becomes Ã.
    EXPECT_EQ(form->Edit2.Text, "SUPERMERCADO SÃO JOÃO");
    EXPECT_EQ(form->Edit15.Text, "TRANSPORTES=RIO");
    EXPECT_EQ(form->Edit8.Text, "");
    EXPECT_EQ(form->Edit3.Text, "PLACA: QBA1C23");
    // The memo keeps its lower case, but its \n still turns into CR LF.
    EXPECT_EQ(form->Memo1.Text, "carga lacrada\r\nna origem");
    // what was not set keeps the form's defaults
    EXPECT_EQ(form->Edit7.Text, "03");
    EXPECT_EQ(form->Edit9.Text, "1");
    EXPECT_EQ(form->Edit10.Text + " " + form->Edit11.Text, "0 GRAUS");
}
