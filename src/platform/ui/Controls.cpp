/*
 * Connects Qt's signals and events to the controls' handler members and runs those through Guard,
 * so an exception in a handler does not escape into Qt. A change made by code raises the same Qt
 * signals as one made by the user and so reaches the handlers too, except where a flag or a signal
 * blocker holds it back. Date and time editors use their minimum as the empty value, and the tool
 * bar works out its dividers again whenever its layout changes. Child widgets get a Qt parent,
 * which deletes them.
 */
#include "platform/ui/Controls.h"

#include <QDate>
#include <QEnterEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextCursor>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/ui/Form.h"

namespace ui {

namespace {
const QDate kEpoch(1899, 12, 30);

const char* kToolButtonStyle =
    "QToolButton { font-weight: bold; color: navy; background: white; border: none; }"
    "QToolButton:hover { border: 1px solid #A0A0C0; }"
    "QToolButton:disabled { color: gray; }";

// Looks at the top-level window, not the direct parent, so it works at any nesting depth; null
// when that window is not a Form.
Form* FormOf(QWidget* w) { return w ? dynamic_cast<Form*>(w->window()) : nullptr; }
}  // namespace

Label::Label(QWidget* parent, const std::string& name, const std::string& caption) : Control<QLabel>(parent, name) {
    SetCaption(caption);
}

void Label::Click() {
    if (OnClick) Guard(OnClick);
}

void Label::enterEvent(QEnterEvent* event) {
    Control<QLabel>::enterEvent(event);
    if (OnMouseEnter) Guard(OnMouseEnter);
}

void Label::leaveEvent(QEvent* event) {
    Control<QLabel>::leaveEvent(event);
    if (OnMouseLeave) Guard(OnMouseLeave);
}

void Label::mousePressEvent(QMouseEvent* event) {
    Control<QLabel>::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    // Remembers that the press began on this label, so that a release without such a press is
    // ignored.
    pressed_ = true;
    if (OnMouseDown) Guard(OnMouseDown);
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
    Control<QLabel>::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    if (OnMouseUp) Guard(OnMouseUp);
    // A release outside the label still reports OnMouseUp but is no click, so the user can drag
    // away to cancel.
    if (rect().contains(event->position().toPoint())) Click();
}

void Label::SetElide(bool on) {
    elide_ = on;
    // minimumSizeHint depends on elide_, so the surrounding layout has to ask for it again;
    // update() alone would only repaint.
    updateGeometry();
    update();
}

QSize Label::minimumSizeHint() const {
    const QSize whole = Control<QLabel>::minimumSizeHint();
    if (!elide_) return whole;
    // Room for the ellipsis at least.
    const int ellipsis = fontMetrics().horizontalAdvance(QStringLiteral("…"));
    // The smaller of the two widths wins, so a text shorter than the ellipsis does not make the
    // label ask for more room than it needs.
    return {std::min(whole.width(), ellipsis + 2 * margin() + 2 * frameWidth()), whole.height()};
}

QRect Label::TextRect() const {
    const int m = margin();
    return contentsRect().adjusted(m, m, -m, -m);
}

// Rich and wrapped texts are returned whole, because elidedText works on a single line of plain
// text and would count markup as characters.
QString Label::Shown() const {
    if (!elide_ || textFormat() == Qt::RichText || wordWrap()) return text();
    return fontMetrics().elidedText(text(), Qt::ElideRight, TextRect().width());
}

std::string Label::ShownText() const { return S(Shown()); }

void Label::paintEvent(QPaintEvent* event) {
    const QString shown = Shown();
    // Comparing with the whole text leaves ordinary drawing to QLabel. Only a text that was really
    // cut is drawn by hand below, inside the same frame and margins.
    if (shown == text()) {
        Control<QLabel>::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    // drawItemText takes the alignment literally, so left and right are first swapped where the
    // layout runs from right to left.
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    style()->drawItemText(&painter, TextRect(), static_cast<int>(align), palette(), isEnabled(), shown,
                          foregroundRole());
}

bool Label::event(QEvent* event) {
    // The whole text of a cut one, where the label has no hint of its own.
    if (event->type() == QEvent::ToolTip && elide_ && toolTip().isEmpty()) {
        auto* help = static_cast<QHelpEvent*>(event);
        // Measured at the moment of the request, so a label widened since then shows no needless
        // tip.
        if (Shown() != text()) QToolTip::showText(help->globalPos(), text(), this);
        else QToolTip::hideText();
        return true;
    }
    return Control<QLabel>::event(event);
}

Edit::Edit(QWidget* parent, const std::string& name) : Control<QLineEdit>(parent, name) {
    QObject::connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange) Guard(OnChange);
    });
}

MaskEdit::MaskEdit(QWidget* parent, const std::string& name, const std::string& mask)
    : Control<QLineEdit>(parent, name) {
    if (!mask.empty()) setInputMask(Q(mask));
    QObject::connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange) Guard(OnChange);
    });
}

Memo::Memo(QWidget* parent, const std::string& name) : Control<QPlainTextEdit>(parent, name) {
    // Tab moves on to the next control instead of entering a tab character.
    setTabChangesFocus(true);
    QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // The text is cut before OnChange runs, so the handler sees it within the limit.
        Limita();
        if (OnChange) Guard(OnChange);
    });
}

// Removes the excess just before the cursor. With a limit of 10, typing 3 characters at position 5
// of a full text gives 13 characters and cursor 8, so positions 5 to 8 go and the old text stays
// whole.
void Memo::Limita() {
    if (maxLength_ <= 0) return;
    const int excesso = static_cast<int>(toPlainText().size()) - maxLength_;
    if (excesso <= 0) return;
    // The characters just typed or pasted stand before the cursor; a text
    // given whole loses its end.
    QTextCursor cursor = textCursor();
    int fim = cursor.position();
    // With fewer characters before the cursor than have to go, as when a text is set whole and the
    // cursor stands at 0, the cut is made at the end instead.
    if (fim < excesso) fim = static_cast<int>(toPlainText().size());
    cursor.setPosition(fim - excesso);
    cursor.setPosition(fim, QTextCursor::KeepAnchor);
    // Removing text raises textChanged again; blocked here, one edit calls Limita and OnChange
    // once.
    const QSignalBlocker bloqueio(this);
    cursor.removeSelectedText();
    setTextCursor(cursor);
}

Button::Button(QWidget* parent, const std::string& name, const std::string& caption)
    : Control<QPushButton>(parent, name) {
    setText(Q(caption));
    // Otherwise Qt would make the button a dialog's default as soon as it has the focus, and Enter
    // would press it.
    setAutoDefault(false);
    QObject::connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

void Button::Click() {
    // One Guard covers both steps. The form gets the modal result first, so it is already set when
    // OnClick runs.
    Guard([this] {
        if (ModalResult != mrNone)
            if (Form* f = FormOf(this)) f->SetModalResult(ModalResult);
        if (OnClick) OnClick();
    });
}

SpeedButton::SpeedButton(QWidget* parent, const std::string& name, const std::string& caption)
    : Control<QToolButton>(parent, name) {
    setText(Q(caption));
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);  // tool-bar buttons do not take the focus
    QObject::connect(this, &QToolButton::clicked, this, [this] { Click(); });
}

void SpeedButton::Click() {
    if (OnClick) Guard(OnClick);
}

CheckBox::CheckBox(QWidget* parent, const std::string& name, const std::string& caption)
    : Control<QCheckBox>(parent, name) {
    setText(Q(caption));
    // toggled, unlike clicked, also comes when code changes the check mark, so OnClick runs then
    // as well.
    QObject::connect(this, &QCheckBox::toggled, this, [this](bool on) { Toggled(on); });
}

void CheckBox::Toggled(bool) {
    if (OnClick) Guard(OnClick);
}

RadioButton::RadioButton(QWidget* parent, const std::string& name, const std::string& caption)
    : Control<QRadioButton>(parent, name) {
    setText(Q(caption));
    QObject::connect(this, &QRadioButton::toggled, this, [this](bool on) {
        // Moving the choice toggles two buttons, one off and one on; reporting only the one turned
        // on gives a single OnClick.
        if (on && OnClick) Guard(OnClick);
    });
}

RadioGroup::RadioGroup(QWidget* parent, const std::string& name, const std::string& caption)
    : Control<QGroupBox>(parent, name) {
    setTitle(Q(caption));
    // Passing this installs the layout on the group, where SetItems finds it through layout().
    new QVBoxLayout(this);
}

// Buttons are reused and kept, and surplus ones are hidden. Going from 5 items to 3 leaves 5
// buttons with count_ 3; going back to 5 makes no new one. The choice is cleared and OnClick is
// not called.
void RadioGroup::SetItems(const std::vector<std::string>& items) {
    const int wanted = static_cast<int>(items.size());
    while (static_cast<int>(buttons_.size()) < wanted) {
        const int index = static_cast<int>(buttons_.size());
        auto* b = new QRadioButton(this);
        layout()->addWidget(b);
        QObject::connect(b, &QRadioButton::toggled, this, [this, index](bool on) { ItemToggled(index, on); });
        buttons_.push_back(b);
    }
    count_ = wanted;
    setting_ = true;
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
        QRadioButton* b = buttons_[static_cast<size_t>(i)];
        // An exclusive button that is checked refuses to be unchecked, so exclusiveness is lifted
        // for the change and put back afterwards.
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
        b->setText(i < wanted ? Q(items[static_cast<size_t>(i)]) : QString());
        b->setVisible(i < wanted);
    }
    setting_ = false;
}

void RadioGroup::ItemToggled(int, bool on) {
    if (on && !setting_ && OnClick) Guard(OnClick);
}

QRadioButton* RadioGroup::Button(int index) const {
    // Checked against count_, not buttons_.size(), so a hidden surplus button counts as out of
    // range.
    if (index < 0 || index >= count_) throw std::out_of_range("RadioGroup::Button");
    return buttons_[static_cast<size_t>(index)];
}

int RadioGroup::ItemIndex() const {
    for (int i = 0; i < count_; ++i)
        if (buttons_[static_cast<size_t>(i)]->isChecked()) return i;
    return -1;
}

// An index outside the items, such as -1, leaves no button checked. setting_ silences the single
// toggles, and OnClick then runs once, even when the choice did not change.
void RadioGroup::SetItemIndex(int index) {
    setting_ = true;
    for (int i = 0; i < count_; ++i) {
        QRadioButton* b = buttons_[static_cast<size_t>(i)];
        b->setAutoExclusive(false);
        b->setChecked(i == index);
        b->setAutoExclusive(true);
    }
    setting_ = false;
    if (OnClick) Guard(OnClick);
}

Panel::Panel(QWidget* parent, const std::string& name) : Control<QFrame>(parent, name) {}

void Panel::SetColor(const QColor& color) {
    // Without this a child widget does not paint its Window colour and the parent shows through.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

GroupBox::GroupBox(QWidget* parent, const std::string& name, const std::string& caption)
    : Control<QGroupBox>(parent, name) {
    setTitle(Q(caption));
}

Bevel::Bevel(QWidget* parent, const std::string& name) : Control<QFrame>(parent, name) {
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
    setFixedHeight(2);
}

PageControl::PageControl(QWidget* parent, const std::string& name) : Control<QTabWidget>(parent, name) {
    // Qt also reports a change when the first page is added, so an OnChange set before AddPage
    // runs then.
    QObject::connect(this, &QTabWidget::currentChanged, this, [this] {
        if (OnChange) Guard(OnChange);
    });
}

TabSheet* PageControl::AddPage(const std::string& name, const std::string& caption) {
    auto* page = new TabSheet(this, name);
    addTab(page, Q(caption));
    return page;
}

ListView::ListView(QWidget* parent, const std::string& name) : Control<QTreeWidget>(parent, name) {
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    QObject::connect(this, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (OnDblClick) Guard(OnDblClick);
    });
}

void ListView::SetColumns(const std::vector<std::pair<std::string, int>>& columns) {
    // The columns have to exist before their widths can be set.
    setColumnCount(static_cast<int>(columns.size()));
    QStringList labels;
    for (size_t i = 0; i < columns.size(); ++i) {
        labels << Q(columns[i].first);
        setColumnWidth(static_cast<int>(i), columns[i].second);
    }
    setHeaderLabels(labels);
}

QTreeWidgetItem* ListView::AddItem(const std::string& caption, const std::vector<std::string>& subItems) {
    QStringList texts{Q(caption)};
    for (const auto& s : subItems) texts << Q(s);
    auto* item = new QTreeWidgetItem(texts);
    addTopLevelItem(item);
    return item;
}

int ListView::Selected() const {
    const auto items = selectedItems();
    return items.isEmpty() ? -1 : indexOfTopLevelItem(items.first());
}

void ListView::SetSelected(int row) {
    // Cleared first, so a row out of range, such as -1, leaves nothing selected.
    clearSelection();
    if (row >= 0 && row < topLevelItemCount()) {
        topLevelItem(row)->setSelected(true);
        setCurrentItem(topLevelItem(row));
    }
}

DateEdit::DateEdit(QWidget* parent, const std::string& name) : Control<QDateEdit>(parent, name) {
    setDisplayFormat("dd/MM/yyyy");
    setCalendarPopup(true);
    // The minimum stands for "no date" and shows blank.
    setMinimumDate(QDate(1752, 9, 14));
    // A space, because Qt takes an empty special text as having none and would show the minimum
    // date itself.
    setSpecialValueText(" ");
    setDate(minimumDate());
    QObject::connect(this, &QDateEdit::dateChanged, this, [this] {
        if (OnChange) Guard(OnChange);
    });
}

std::optional<double> DateEdit::Date() const {
    if (date() == minimumDate()) return std::nullopt;
    // Whole days from the epoch: 1 January 1900 gives 2.
    return static_cast<double>(kEpoch.daysTo(date()));
}

void DateEdit::SetDate(std::optional<double> d) {
    // floor drops the time of day, so 45000.75 sets the same date as 45000.
    setDate(d ? kEpoch.addDays(static_cast<qint64>(std::floor(*d))) : minimumDate());
}

namespace {

// The first millisecond of the day stands for "no time" and shows blank, as
// the minimum date of a date editor does; midnight is kept one millisecond
// after it, which the minutes shown do not tell.
const QTime kSemHora(0, 0, 0, 0);
const QTime kMeiaNoite(0, 0, 0, 1);

}  // namespace

TimeEdit::TimeEdit(QWidget* parent, const std::string& name) : Control<QTimeEdit>(parent, name) {
    setDisplayFormat("HH:mm");
    setMinimumTime(kSemHora);
    setSpecialValueText(" ");
    setTime(kSemHora);
    QObject::connect(this, &QTimeEdit::timeChanged, this, [this] {
        if (OnChange) Guard(OnChange);
    });
}

// An empty editor gives no value while midnight gives 0.0, so callers can tell them apart; 06:00
// gives 21600 / 86400 = 0.25.
std::optional<double> TimeEdit::Time() const {
    if (time() == kSemHora) return std::nullopt;
    // Whole seconds: the millisecond that keeps midnight apart goes.
    return QTime(0, 0).secsTo(time()) / 86400.0;
}

void TimeEdit::SetTime(std::optional<double> t) {
    if (!t) {
        setTime(kSemHora);
        return;
    }
    const double frac = *t - std::floor(*t);
    // Only the time of day counts, so 45000.25 sets 06:00. A fraction that rounds up to 86,400,000
    // ms wraps to 0, which addMSecs would otherwise be given as a full day.
    const QTime hora = QTime(0, 0).addMSecs(static_cast<int>(std::llround(frac * 86400000.0)) % 86400000);
    // Midnight moves one millisecond on, or the editor would show it blank and Time() would report
    // no time.
    setTime(hora == kSemHora ? kMeiaNoite : hora);
}

MenuItem::MenuItem(QObject* parent, const std::string& name, const std::string& caption, const std::string& shortcut)
    : QAction(Q(caption), parent) {
    setObjectName(Q(name));
    if (!shortcut.empty()) setShortcut(QKeySequence(Q(shortcut)));
    // The shortcut works while the focus is in a widget that holds this action or in one of its
    // children, which is why PopupMenu adds its items to the attached controls.
    setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(this, &QAction::triggered, this, [this] { Click(); });
}

void MenuItem::Click() {
    if (OnClick) Guard(OnClick);
}

PopupMenu::PopupMenu(QWidget* owner, const std::string& name) : QMenu(owner) { setObjectName(Q(name)); }

MenuItem* PopupMenu::Add(const std::string& name, const std::string& caption, const std::string& shortcut) {
    auto* item = new MenuItem(this, name, caption, shortcut);
    addAction(item);
    // Controls attached earlier get the new item too, so Add and AttachTo may be called in either
    // order.
    for (QWidget* w : attached_) w->addAction(item);
    items_.push_back(item);
    return item;
}

void PopupMenu::AddSeparator(const std::string& name) {
    QAction* sep = addSeparator();
    sep->setObjectName(Q(name));
}

void PopupMenu::AttachTo(QWidget* control) {
    attached_.push_back(control);
    for (MenuItem* item : items_) control->addAction(item);
    // Makes Qt send customContextMenuRequested instead of opening a menu of its own. The position
    // comes in the control's coordinates, so it is mapped to the screen before popup, which
    // returns without waiting for a choice.
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(control, &QWidget::customContextMenuRequested, this,
                     [this, control](const QPoint& pos) { popup(control->mapToGlobal(pos)); });
}

namespace {

// Marks the bar's dividers among its widgets.
const char* const kDivider = "vorlaDivider";

}  // namespace

ToolBar::ToolBar(QWidget* parent, const std::string& name) : Control<QFrame>(parent, name) {
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    // The stretch stays the last item and pushes the widgets to the left; AddWidget relies on
    // finding it there.
    layout_->addStretch(1);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

SpeedButton* ToolBar::AddButton(const std::string& name, const std::string& caption, const std::string& hint) {
    auto* b = new SpeedButton(this, name, caption);
    b->setFixedSize(70, 26);
    b->setStyleSheet(kToolButtonStyle);
    b->SetHint(hint);
    AddWidget(b);
    return b;
}

QWidget* ToolBar::AddSeparator(const std::string& name, int width) {
    auto* sep = new QFrame(this);
    sep->setObjectName(Q(name));
    sep->setFrameShape(QFrame::VLine);
    sep->setFrameShadow(QFrame::Sunken);
    sep->setFixedSize(width, 22);
    // Tells dividers from other frames on the bar, since a label, for one, is a QFrame as well.
    sep->setProperty(kDivider, true);
    AddWidget(sep);
    return sep;
}

void ToolBar::AddWidget(QWidget* w) {
    // With two widgets and the stretch, count() is 3 and the new one goes in at 2, just before the
    // stretch.
    layout_->insertWidget(layout_->count() - 1, w);
    UpdateDividers();
}

bool ToolBar::DividerShown(const QWidget* separator) {
    const auto* frame = qobject_cast<const QFrame*>(separator);
    // The shape is what UpdateDividers leaves behind: a divider without a line is still visible to
    // Qt but has NoFrame.
    return frame && !frame->isHidden() && frame->frameShape() == QFrame::VLine;
}

bool ToolBar::event(QEvent* e) {
    // A widget of the bar shown or hidden asks the bar for a new layout.
    if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Show) UpdateDividers();
    return Control<QFrame>::event(e);
}

void ToolBar::UpdateDividers() {
    // Between two shown buttons the last divider draws its line; every other
    // divider keeps its room and draws nothing.
    std::vector<std::pair<QFrame*, bool>> dividers;
    // The latest shown divider since the last shown button. It gets its line only when another
    // shown button follows: in A | | B the second one draws, and with B hidden neither does.
    QFrame* pending = nullptr;
    bool buttonBefore = false;
    for (int i = 0; i < layout_->count(); ++i) {
        QWidget* w = layout_->itemAt(i)->widget();
        if (!w) continue;
        auto* frame = qobject_cast<QFrame*>(w);
        if (frame && frame->property(kDivider).toBool()) {
            dividers.emplace_back(frame, false);
            // Without a shown button before it a divider is not considered, so the bar does not
            // start with a line.
            if (!w->isHidden() && buttonBefore) pending = frame;
            continue;
        }
        if (w->isHidden()) continue;
        for (auto& [divider, line] : dividers)
            if (divider == pending) line = true;
        pending = nullptr;
        buttonBefore = true;
    }
    // Set only where it changes: a new frame asks for a new layout again.
    for (const auto& [divider, line] : dividers) {
        const QFrame::Shape shape = line ? QFrame::VLine : QFrame::NoFrame;
        if (divider->frameShape() != shape) divider->setFrameShape(shape);
    }
}

// Puts w directly before place; a widget that is not on the bar changes nothing.
void ToolBar::MoveTo(QWidget* w, QWidget* place) {
    if (w == place || layout_->indexOf(w) < 0 || layout_->indexOf(place) < 0) return;
    layout_->removeWidget(w);
    // The index is asked for after the removal, which may have shifted it: with w at 1 and place
    // at 4, place is now at 3, and w goes in there. The dividers follow through the layout request
    // this raises.
    layout_->insertWidget(layout_->indexOf(place), w);
}

}  // namespace ui
