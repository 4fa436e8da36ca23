// Every window of the module wears the same white tool-bar band: the 5-pixel
// strip, the tool bar, the bottom line, 37 pixels in all, with the client area
// right below it.
#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <memory>

#include "frame/baseforms/BaseForms5.h"
#include "frame/baseforms/BaseForms7.h"
#include "frame/detail/DetailGrid5.h"
#include "frame/lookup/PesquisaGlobal.h"
#include "frame/lookup/PesquisaGlobal2.h"
#include "frame/lookup/PesquisaGlobal5.h"
#include "frame/lookup/PesquisaGlobalXE.h"
#include "support/WindowWait.h"

namespace {

// A window type T becomes a factory with one common signature, so forms of different classes fit
// in a single table. The unique_ptr<T> converts to unique_ptr<ui::Form> on return, which requires
// T to derive publicly from ui::Form.
template <class T>
std::function<std::unique_ptr<ui::Form>()> Make() {
    return [] { return std::make_unique<T>(); };
}

TEST(ToolBarBand, EveryWindowHasTheSameBand) {
    const struct {
        const char* form;
        std::function<std::unique_ptr<ui::Form>()> make;
    } forms[] = {
        {"TF_Global_Form5", Make<frame::TF_Global_Form5>()},
        {"TF_Single_Form5", Make<frame::TF_Single_Form5>()},
        {"TF_Consult_Form5", Make<frame::TF_Consult_Form5>()},
        {"TCF_Global_Form7", Make<frame::TCF_Global_Form7>()},
        {"TCF_Single_Form7", Make<frame::TCF_Single_Form7>()},
        {"TF_DetailGrid5", Make<frame::TF_DetailGrid5>()},
        {"TF_PesquisaGlobal", Make<frame::TF_PesquisaGlobal>()},
        {"TF_PesquisaGlobal2", Make<frame::TF_PesquisaGlobal2>()},
        {"TF_PesquisaGlobal5", Make<frame::TF_PesquisaGlobal5>()},
        {"TF_PesquisaGlobalXE", Make<frame::TF_PesquisaGlobalXE>()},
    };
    for (const auto& f : forms) {
        std::unique_ptr<ui::Form> form = f.make();
        form->Show();
        // Child positions are read once the window is exposed, because Qt layouts settle when a
        // window is shown. The name streamed into the check tells which table row failed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get(), testsupport::kWindowTimeoutMs)) << f.form;
        auto* band = form->findChild<QWidget*>("Panel_ToolBar");
        auto* strip = form->findChild<QWidget*>("Panel_TopToolBar");
        auto* bar = form->findChild<QWidget*>("ToolBar1");
        auto* line = form->findChild<QWidget*>("Bevel_Panel");
        auto* client = form->findChild<QWidget*>("Client");
        // The geometry checks below dereference all five widgets, so a renamed or absent child
        // ends the test here instead of crashing it.
        ASSERT_TRUE(band && strip && bar && line && client) << f.form;
        EXPECT_EQ(band->parentWidget(), form.get()) << f.form;
        EXPECT_EQ(band->geometry(), QRect(0, 0, form->width(), 37)) << f.form;
        EXPECT_EQ(band->palette().color(QPalette::Window), QColor(Qt::white)) << f.form;
        for (QWidget* w : {strip, bar, line}) EXPECT_EQ(w->parentWidget(), band) << f.form;
        EXPECT_EQ(strip->geometry(), QRect(0, 0, band->width(), 5)) << f.form;
        EXPECT_EQ(bar->y(), 5) << f.form;
        // QRect::bottom() is y + height - 1: in a band 37 pixels high the line must end at row 36,
        // and the client area then starts at row 37 with no gap or overlap.
        EXPECT_EQ(line->geometry().bottom(), band->height() - 1) << f.form;
        EXPECT_EQ(client->y(), 37) << f.form;
        EXPECT_EQ(client->geometry().bottom(), form->height() - 1) << f.form;
        form->Hide();
    }
}

}  // namespace
