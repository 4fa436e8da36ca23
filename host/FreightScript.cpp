#include "host/FreightScript.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "host/PngFile.h"
#include "platform/ui/GridRoles.h"

namespace host {

namespace {

constexpr int kTick = 20;          // milliseconds between steps
constexpr int kPressTicks = 6000;  // two minutes for a pressed action
constexpr int kCloseTicks = 50;    // a second for a window to close when asked

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A window of the module's screens, as opposed to a message box, a file
// dialog or the error form, which no press is meant to open.
bool IsScreen(const QWidget* w) {
    return !qobject_cast<const QMessageBox*>(w) && !qobject_cast<const QFileDialog*>(w) &&
           w->objectName() != QLatin1String("F_Erro");
}

// The window an object belongs to: a widget's own window; a menu item's is
// the window its menu belongs to.
QWidget* WindowOf(QObject* o) {
    for (; o; o = o->parent())
        if (auto* w = qobject_cast<QWidget*>(o); w && !qobject_cast<QMenu*>(w)) return w->window();
    return nullptr;
}

// The tab widget showing a page, and the page's index in it.
QTabWidget* TabsOf(QWidget* page, int& index) {
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    index = tabs ? tabs->indexOf(page) : -1;
    return index >= 0 ? tabs : nullptr;
}

// A caption as the user reads it: without the "&" that marks its key.
std::string Legenda(const QString& text) {
    QString t;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') t += '&', ++i;
            continue;
        }
        t += text[i];
    }
    return t.trimmed().toStdString();
}

}  // namespace

std::vector<FreightScript::Pressable> FreightScript::Pressables(QWidget* top) {
    std::vector<Pressable> found;
    for (QObject* o : top->findChildren<QObject*>()) {
        if (o->objectName().isEmpty() || WindowOf(o) != top) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(o)) {
            if (button->isVisibleTo(top))
                found.push_back({o, o->objectName().toStdString(), Legenda(button->text()), false});
        } else if (auto* item = qobject_cast<QAction*>(o)) {
            if (!item->isSeparator() && item->isVisible())
                found.push_back({o, o->objectName().toStdString(), Legenda(item->text()), true});
        } else if (auto* page = qobject_cast<QWidget*>(o)) {
            int index = -1;
            if (QTabWidget* tabs = TabsOf(page, index); tabs && tabs->isTabVisible(index) && tabs->isVisibleTo(top))
                found.push_back({o, o->objectName().toStdString(), Legenda(tabs->tabText(index)), false});
        }
    }
    return found;
}

bool FreightScript::IsList(const QWidget* w) { return w && w->objectName() == "F_FechamentoFreteVendas"; }

QWidget* FreightScript::ShownList() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && IsList(w)) return w;
    return nullptr;
}

FreightScript::FreightScript(FreightRequest request) : request_(std::move(request)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
}

void FreightScript::Start() { timer_.start(kTick); }

std::string FreightScript::PressThatClosedTheList() const {
    if (ShownList()) return {};
    if (stage_ == Stage::WaitPress) return request_.presses[next_];
    if (stage_ == Stage::Press && next_ > 0) return request_.presses[next_ - 1];
    return {};
}

bool FreightScript::Awaited(QWidget* w) const {
    if (IsList(w)) return true;
    if (std::find(opened_.begin(), opened_.end(), w) != opened_.end()) return true;
    // While a press runs, the screen it opens is the one the next step waits for.
    return pressing_ && IsScreen(w);
}

QWidget* FreightScript::Top() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return ShownList();
}

void FreightScript::Fail(const std::string& message) {
    std::fprintf(stderr, "vorla-host: %s\n", message.c_str());
    failed_ = true;
    pressing_ = false;
    closing_ = nullptr;
    stage_ = Stage::Close;
}

void FreightScript::Tick() {
    switch (stage_) {
    case Stage::WaitList: {
        // Only while an event loop waits on the list: the modal list's
        // own, or the host's for the modeless one.
        QWidget* list = ShownList();
        QWidget* modal = QApplication::activeModalWidget();
        const bool listWaits = request_.modeless ? modal == nullptr : modal == list;
        if (!list || !listWaits || QThread::currentThread()->loopLevel() == 0) return;
        QApplication::processEvents();
        stage_ = Stage::Filter;
        return;
    }
    case Stage::Filter:
        Filter(ShownList());
        if (stage_ == Stage::Filter) stage_ = Stage::Select;
        return;
    case Stage::Select:
        Select(ShownList());
        if (stage_ == Stage::Select) stage_ = Stage::Press;
        return;
    case Stage::Press:
        if (next_ < request_.presses.size()) {
            Press(request_.presses[next_]);
        } else if (!request_.screenshot.empty()) {
            stage_ = Stage::Shot;
        } else {
            // Nothing is drawn: the windows stay for the person at the screen.
            stage_ = Stage::Done;
            timer_.stop();
        }
        return;
    case Stage::WaitPress: WaitPress(); return;
    case Stage::Shot: Shot(); return;
    case Stage::Close: CloseWindows(); return;
    case Stage::Done: timer_.stop(); return;
    }
}

void FreightScript::Filter(QWidget* list) {
    if (!list) return Fail("the freight-closing list is gone");
    const bool status = !request_.status.empty();
    if (!status && !request_.from && !request_.to && request_.carrier.empty()) return;
    if (status) {
        auto* pendentes = list->findChild<QCheckBox*>("CheckBox1");
        auto* fechados = list->findChild<QCheckBox*>("CheckBox3");
        if (!pendentes || !fechados) return Fail("the list has no status boxes");
        pendentes->setChecked(request_.status != "closed");
        fechados->setChecked(request_.status != "pending");
    }
    const std::pair<const char*, const std::optional<QDate>&> days[] = {{"AdrockDateTimeEdit1", request_.from},
                                                                        {"AdrockDateTimeEdit2", request_.to}};
    for (const auto& [name, day] : days) {
        if (!day) continue;
        auto* edit = list->findChild<QDateEdit*>(name);
        if (!edit) return Fail("the list has no period edits");
        edit->setDate(*day);
    }
    if (!request_.carrier.empty()) {
        auto* carrier = list->findChild<QLineEdit*>("edtTransportadora");
        if (!carrier) return Fail("the list has no carrier edit");
        carrier->setText(Q(request_.carrier));
        // Leaving the edit names the carrier, as it does for the user.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(carrier, &out);
    }
    auto* search = list->findChild<QAbstractButton*>("b_Novo");
    if (!search) return Fail("the list has no search button");
    search->click();
}

void FreightScript::Select(QWidget* list) {
    if (request_.select.empty()) return;
    if (!list) return Fail("the freight-closing list is gone");
    const bool trip = request_.select.rfind("trip:", 0) == 0;
    const QString field = trip ? "ID_VIAGEM_TRANSPORTADORA" : "SEQUENCIAL_ROMANEIO";
    const QString key = Q(trip ? request_.select.substr(5) : request_.select);
    const std::string what = trip ? "carrier trip " + request_.select.substr(5) : "romaneio " + request_.select;
    auto* grid = list->findChild<QTableView*>("grdRomaneio");
    if (!grid || !grid->model()) return Fail("the list has no grid");
    QAbstractItemModel* model = grid->model();
    int column = 0;
    while (column < model->columnCount() && grid->isColumnHidden(column)) ++column;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QVariantMap record = model->data(model->index(row, 0), ui::RecordRole).toMap();
        if (record.value(field).toString() != key) continue;
        grid->setCurrentIndex(model->index(row, column));
        grid->scrollTo(model->index(row, column));
        return;
    }
    Fail(what + " is not in the list");
}

void FreightScript::Press(const std::string& name) {
    QWidget* top = Top();
    if (!top) return Fail("no window is left to press " + name + " on");
    const std::string where = (top->windowTitle().isEmpty() ? top->objectName() : top->windowTitle()).toStdString();
    QObject* target = nullptr;
    for (QObject* o : top->findChildren<QObject*>(Q(name)))
        if (WindowOf(o) == top) {
            target = o;
            break;
        }
    if (!target) {
        // Not a name: the caption a user sees. A button or tab shown on the
        // window comes before a menu item, which shows only when its menu does.
        const std::vector<Pressable> all = Pressables(top);
        std::vector<const Pressable*> shown, menu;
        for (const Pressable& p : all)
            if (p.caption == name) (p.menuItem ? menu : shown).push_back(&p);
        const std::vector<const Pressable*>& found = shown.empty() ? menu : shown;
        if (found.size() > 1) {
            std::string names;
            for (const Pressable* p : found) names += (names.empty() ? "" : ", ") + p->name;
            return Fail("\"" + name + "\" is the caption of more than one control on the window \"" + where +
                        "\": " + names + "; press one of them by its name");
        }
        if (found.empty()) {
            std::string list;
            for (const Pressable& p : all)
                list += (list.empty() ? "" : ", ") + p.name + (p.caption.empty() ? "" : " (" + p.caption + ")");
            return Fail("there is no " + name + " on the window \"" + where + "\"; it can press " +
                        (list.empty() ? std::string("nothing") : list));
        }
        target = found.front()->object;
    }

    std::function<void()> action;
    if (auto* button = qobject_cast<QAbstractButton*>(target)) {
        if (!button->isVisible()) return Fail(name + " is not shown on the window \"" + where + "\"");
        if (!button->isEnabled()) return Fail(name + " is disabled on the window \"" + where + "\"");
        QPointer<QAbstractButton> b(button);
        action = [b] {
            if (b) b->click();
        };
    } else if (auto* item = qobject_cast<QAction*>(target)) {
        if (!item->isEnabled()) return Fail(name + " is disabled on the window \"" + where + "\"");
        QPointer<QAction> a(item);
        action = [a] {
            if (a) a->trigger();
        };
    } else if (auto* page = qobject_cast<QWidget*>(target)) {
        int index = -1;
        QTabWidget* tabs = TabsOf(page, index);
        if (!tabs) return Fail(name + " is not a button, a menu item or a tab");
        if (!tabs->isTabVisible(index) || !tabs->isTabEnabled(index))
            return Fail("the tab " + name + " is not shown on the window \"" + where + "\"");
        QPointer<QTabWidget> t(tabs);
        action = [t, index] {
            if (t) t->setCurrentIndex(index);
        };
    } else {
        return Fail(name + " is not a button, a menu item or a tab");
    }

    // From a fresh call: an action that opens a modal window returns only
    // when that window closes, and the next step must not wait for that.
    before_ = top;
    pressing_ = true;
    waited_ = 0;
    pressDone_ = std::make_shared<bool>(false);
    auto done = pressDone_;
    QTimer::singleShot(0, [action, done] {
        action();
        *done = true;
    });
    stage_ = Stage::WaitPress;
}

void FreightScript::WaitPress() {
    QWidget* top = Top();
    const bool opened = top && top != before_ && top->isVisible() && IsScreen(top);
    if (opened || *pressDone_) {
        if (opened) opened_.push_back(top);
        pressing_ = false;
        QApplication::processEvents();
        ++next_;
        stage_ = Stage::Press;
    } else if (++waited_ > kPressTicks) {
        Fail(request_.presses[next_] + " did not finish");
    }
}

void FreightScript::Shot() {
    QWidget* top = Top();
    if (!top) return Fail("no window is left to draw");
    QApplication::processEvents();
    shotTaken_ = true;
    try {
        SavePng(Picture(top).toImage(), request_.screenshot);
        shotWritten_ = true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorla-host: cannot write %s: %s\n", request_.screenshot.c_str(), e.what());
        shotWritten_ = false;
        failed_ = true;
    }
    closing_ = nullptr;
    stage_ = Stage::Close;
}

QPixmap FreightScript::Picture(QWidget* top) const {
    // The first window the presses opened and still shows, with the ones
    // opened over it drawn where they stand (a dialog over its detail); the
    // window on top alone when no press opened it.
    std::vector<QWidget*> windows;
    for (const QPointer<QWidget>& w : opened_)
        if (w && w->isVisible()) windows.push_back(w);
    if (windows.empty() || windows.back() != top) return top->grab();
    QPixmap picture = windows.front()->grab();
    QPainter painter(&picture);
    const QPoint origin = windows.front()->mapToGlobal(QPoint(0, 0));
    for (std::size_t i = 1; i < windows.size(); ++i) {
        const QRect where(windows[i]->mapToGlobal(QPoint(0, 0)) - origin, windows[i]->size());
        painter.drawPixmap(where.topLeft(), windows[i]->grab());
        painter.setPen(QColor(0x40, 0x40, 0x40));
        painter.drawRect(where.adjusted(-1, -1, 0, 0));
    }
    return picture;
}

void FreightScript::CloseWindows() {
    QWidget* top = Top();
    if (!top) {
        stage_ = Stage::Done;
        timer_.stop();
        return;
    }
    // A question or message over the windows is the unattended answerer's.
    if (!Awaited(top)) return;
    if (top != closing_) {
        closing_ = top;
        waited_ = 0;
        top->close();
        return;
    }
    // A window that stays open when asked is sent away.
    if (++waited_ > kCloseTicks) {
        if (auto* dialog = qobject_cast<QDialog*>(top)) dialog->reject();
        top->hide();
        closing_ = nullptr;
    }
}

}  // namespace host
