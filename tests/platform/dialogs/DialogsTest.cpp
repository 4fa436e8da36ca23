#include <gtest/gtest.h>

#include "platform/dialogs/Dialogs.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Answers every message with a fixed result and remembers who was asked.
class Answering final : public ui::DialogService {
public:
    explicit Answering(int answer) : answer_(answer) {}
    int MessageDlg(const std::string& text, ui::MsgDlgType, const ui::MsgDlgButtons&) override {
        asked.push_back(text);
        return answer_;
    }
    std::optional<std::string> SaveFile(const ui::FileDialogOptions&) override { return std::nullopt; }
    std::optional<std::string> OpenFile(const ui::FileDialogOptions& o) override { return o.fileName; }
    std::vector<std::string> asked;

private:
    int answer_;
};

struct Restore {
    ~Restore() {
        ui::SetDialogService(nullptr);
        ui::SetDefaultDialogService(nullptr);
    }
};

}  // namespace

TEST(DialogService, WithoutAnyServiceTheQuestionFailsInsteadOfBeingAnswered) {
    Restore restore;
    EXPECT_THROW(ui::MessageDlg("Excluir?", ui::mtConfirmation, ui::mbYesNo), rtl::Exception);
    EXPECT_THROW(ui::ShowMessage("Pronto"), rtl::Exception);
    EXPECT_THROW(ui::Dialogs().OpenFile({}), rtl::Exception);
}

TEST(DialogService, AnInstalledServiceComesBeforeTheDefaultUntilItIsRemoved) {
    Restore restore;
    Answering platform(ui::mrYes), script(ui::mrNo);
    ui::SetDefaultDialogService(&platform);
    EXPECT_EQ(ui::MessageDlg("um", ui::mtConfirmation, ui::mbYesNo), ui::mrYes);

    ui::SetDialogService(&script);
    EXPECT_EQ(ui::MessageDlg("dois", ui::mtConfirmation, ui::mbYesNo), ui::mrNo);
    ui::FileDialogOptions o;
    o.fileName = "a.xlsx";
    EXPECT_EQ(ui::Dialogs().OpenFile(o), "a.xlsx");

    ui::SetDialogService(nullptr);
    ui::ShowMessage("três");
    EXPECT_EQ(platform.asked, (std::vector<std::string>{"um", "três"}));
    EXPECT_EQ(script.asked, (std::vector<std::string>{"dois"}));
}

TEST(DialogService, AMessageBoxWithItsOwnCaptionReachesAServiceThatKnowsNoCaptions) {
    Restore restore;
    Answering platform(ui::mrNo);
    ui::SetDefaultDialogService(&platform);
    EXPECT_EQ(ui::MessageBox("Gravar?", ".:: Confirmação ::.", ui::mtInformation, ui::mbYesNo), ui::mrNo);
    EXPECT_EQ(platform.asked, (std::vector<std::string>{"Gravar?"}));
}
