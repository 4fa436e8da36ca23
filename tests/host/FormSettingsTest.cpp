// vorla-host print --set: what the user would type or tick on the host's
// certificate form, read from NAME=VALUE and set on the form.
#include "host/FormSettings.h"

#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <memory>

using host::ApplyFormSettings;
using host::FormSetting;
using host::ParseFormSetting;

namespace {

struct Refused {
    const char* argument;
    const char* says;
};

}  // namespace

TEST(FormSettings, RefusesUnknownNamesAndValuesTheControlWouldNotTake) {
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
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseFormSetting(c.argument, error)) << c.argument;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.argument << ": " << error;
    }
}

TEST(FormSettings, SetsEachKindOfControlAsTheUserWouldFillIt) {
    auto form = std::make_unique<printing::TF_CertificadoInspecao>();
    std::vector<FormSetting> settings;
    for (const char* argument :
         {"edit_notas=45871=2", "edVias=3", "Memo1=PRIMEIRA LINHA\\nSEGUNDA\\n", "CheckBox1=1", "CheckBox2=1",
          "CheckBox2=0", "edit_data_emissao=05/01/2026", "AdrockDateTimeEdit3=07:45", "ModeloGuia=-1",
          "edtMarca=", "edObsGeral=  COM BLANCOS  "}) {
        std::string error;
        auto setting = ParseFormSetting(argument, error);
        ASSERT_TRUE(setting) << argument << ": " << error;
        settings.push_back(*setting);
    }
    form->edtMarca.Text = "MARCA ANTIGA";
    ApplyFormSettings(*form, settings);

    EXPECT_EQ(form->edit_notas.Text, "45871=2");  // only the first '=' separates
    EXPECT_EQ(form->edVias.Text, "3");
    EXPECT_EQ(form->Memo1.Text, "PRIMEIRA LINHA\r\nSEGUNDA\r\n");
    EXPECT_TRUE(form->CheckBox1.Checked);
    EXPECT_FALSE(form->CheckBox2.Checked);  // the last setting of a name holds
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
    form->edit_data_emissao.Date = rtl::EncodeDate(2026, 1, 5);
    std::string error;
    auto setting = ParseFormSetting("edit_data_emissao=", error);
    ASSERT_TRUE(setting) << error;
    ApplyFormSettings(*form, {*setting});
    EXPECT_EQ(form->edit_data_emissao.Date, 0);
}
