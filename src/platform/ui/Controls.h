#pragma once
// The plain controls of the forms.
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs/Dialogs.h"
#include "platform/ui/Control.h"

namespace ui {

class Form;

class Label : public Control<QLabel> {
public:
    explicit Label(QWidget* parent, const std::string& name = {}, const std::string& caption = {});
    std::string Caption() const { return S(text()); }
    void SetCaption(const std::string& caption) { setText(Q(caption)); }

    // A label can act as a link: the pointer entering and leaving it, a
    // button pressed and released over it, and a click (pressed and
    // released over it).
    std::function<void()> OnClick;
    std::function<void()> OnMouseEnter;
    std::function<void()> OnMouseLeave;
    std::function<void()> OnMouseDown;
    std::function<void()> OnMouseUp;
    // Runs the click handler as a click would.
    void Click();

    // A text longer than the room the label gets is cut where the room ends,
    // with "…", and shows whole in the label's tool tip: the label asks for
    // its whole text, takes less when there is less, and never widens its
    // window. Off: the label is never narrower than its text.
    void SetElide(bool on);
    // The text as the label draws it.
    std::string ShownText() const;

    QSize minimumSizeHint() const override;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect TextRect() const;
    QString Shown() const;

    bool pressed_ = false;
    bool elide_ = false;
};

// Plain one-line edit box.
class Edit : public Control<QLineEdit> {
public:
    explicit Edit(QWidget* parent, const std::string& name = {});
    std::string Text() const { return S(text()); }
    void SetText(const std::string& t) { setText(Q(t)); }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool on) { setReadOnly(on); }
    std::function<void()> OnChange;
};

// Edit box with an input mask (not a plain edit box: it is disabled, not made
// read-only, when a form is switched to read-only).
class MaskEdit : public Control<QLineEdit> {
public:
    explicit MaskEdit(QWidget* parent, const std::string& name = {}, const std::string& mask = {});
    std::string Text() const { return S(text()); }
    void SetText(const std::string& t) { setText(Q(t)); }
    std::function<void()> OnChange;
};

class Memo : public Control<QPlainTextEdit> {
public:
    explicit Memo(QWidget* parent, const std::string& name = {});
    std::string Text() const { return S(toPlainText()); }
    void SetText(const std::string& t) { setPlainText(Q(t)); }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool on) { setReadOnly(on); }
    // Characters the memo takes at most (0: any number); what the user types
    // or pastes beyond it is dropped where it went in.
    void SetMaxLength(int length) { maxLength_ = length; }
    std::function<void()> OnChange;

private:
    void Limita();
    int maxLength_ = 0;
};

// Push button; a modal result ends the form's modal showing when clicked.
class Button : public Control<QPushButton> {
public:
    explicit Button(QWidget* parent, const std::string& name = {}, const std::string& caption = {});
    std::string Caption() const { return S(text()); }
    void SetCaption(const std::string& caption) { setText(Q(caption)); }
    // Runs the click handler as a click would, also on a disabled button:
    // through the application's guard, so a click made from code ends the
    // same way as the user's.
    void Click();
    std::function<void()> OnClick;
    int ModalResult = mrNone;
};

// Flat tool-bar button.
class SpeedButton : public Control<QToolButton> {
public:
    explicit SpeedButton(QWidget* parent, const std::string& name = {}, const std::string& caption = {});
    std::string Caption() const { return S(text()); }
    void SetCaption(const std::string& caption) { setText(Q(caption)); }
    void Click();
    std::function<void()> OnClick;
};

class CheckBox : public Control<QCheckBox> {
public:
    explicit CheckBox(QWidget* parent, const std::string& name = {}, const std::string& caption = {});
    bool Checked() const { return isChecked(); }
    // Changing the state, by the user or by code, runs OnClick.
    void SetChecked(bool on) { setChecked(on); }
    std::function<void()> OnClick;

protected:
    virtual void Toggled(bool on);
};

class RadioButton : public Control<QRadioButton> {
public:
    explicit RadioButton(QWidget* parent, const std::string& name = {}, const std::string& caption = {});
    bool Checked() const { return isChecked(); }
    void SetChecked(bool on) { setChecked(on); }
    std::function<void()> OnClick;
};

// A framed group of radio buttons, one of which is chosen (ItemIndex, -1 for none).
class RadioGroup : public Control<QGroupBox> {
public:
    explicit RadioGroup(QWidget* parent, const std::string& name = {}, const std::string& caption = {});
    void SetItems(const std::vector<std::string>& items);
    int Count() const { return count_; }
    int ItemIndex() const;
    void SetItemIndex(int index);
    QRadioButton* Button(int index) const;
    std::function<void()> OnClick;

protected:
    // Item index's button was ticked (on) or cleared.
    virtual void ItemToggled(int index, bool on);

private:
    // Every button made so far; the first count_ show the items, the rest
    // wait hidden for a longer list.
    std::vector<QRadioButton*> buttons_;
    int count_ = 0;
    bool setting_ = false;
};

class Panel : public Control<QFrame> {
public:
    explicit Panel(QWidget* parent, const std::string& name = {});
    void SetColor(const QColor& color);
};

class GroupBox : public Control<QGroupBox> {
public:
    explicit GroupBox(QWidget* parent, const std::string& name = {}, const std::string& caption = {});
};

// A line drawn along an edge (the tool bar's bottom line).
class Bevel : public Control<QFrame> {
public:
    explicit Bevel(QWidget* parent, const std::string& name = {});
};

class TabSheet : public Control<QWidget> {
public:
    explicit TabSheet(QWidget* parent, const std::string& name = {}) : Control<QWidget>(parent, name) {}
};

class PageControl : public Control<QTabWidget> {
public:
    explicit PageControl(QWidget* parent, const std::string& name = {});
    TabSheet* AddPage(const std::string& name, const std::string& caption);
    TabSheet* ActivePage() const { return dynamic_cast<TabSheet*>(currentWidget()); }
    void SetActivePage(TabSheet* page) { setCurrentWidget(page); }
    void SetTabVisible(TabSheet* page, bool visible) { setTabVisible(indexOf(page), visible); }
    std::function<void()> OnChange;
};

// Report-style list: a caption and sub-items per row.
class ListView : public Control<QTreeWidget> {
public:
    explicit ListView(QWidget* parent, const std::string& name = {});
    void SetColumns(const std::vector<std::pair<std::string, int>>& captionsAndWidths);
    QTreeWidgetItem* AddItem(const std::string& caption, const std::vector<std::string>& subItems = {});
    int Count() const { return topLevelItemCount(); }
    std::string Caption(int row) const { return S(topLevelItem(row)->text(0)); }
    std::string SubItem(int row, int index) const { return S(topLevelItem(row)->text(index + 1)); }
    // Index of the selected row, -1 for none.
    int Selected() const;
    void SetSelected(int row);
    void Delete(int row) { delete takeTopLevelItem(row); }
    std::function<void()> OnDblClick;
};

// Date editor; empty (no date) is allowed.
class DateEdit : public Control<QDateEdit> {
public:
    explicit DateEdit(QWidget* parent, const std::string& name = {});
    // Days since 1899-12-30; nullopt when empty.
    std::optional<double> Date() const;
    void SetDate(std::optional<double> date);
    std::function<void()> OnChange;
};

// Time editor (fraction of a day).
class TimeEdit : public Control<QTimeEdit> {
public:
    explicit TimeEdit(QWidget* parent, const std::string& name = {});
    std::optional<double> Time() const;
    void SetTime(std::optional<double> time);
    std::function<void()> OnChange;
};

// A menu command with a caption, a shortcut and a click handler.
class MenuItem : public QAction {
public:
    MenuItem(QObject* parent, const std::string& name, const std::string& caption, const std::string& shortcut = {});
    std::string Name() const { return S(objectName()); }
    std::string Caption() const { return S(text()); }
    void SetCaption(const std::string& caption) { setText(Q(caption)); }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool on) { setEnabled(on); }
    bool Visible() const { return isVisible(); }
    void SetVisible(bool on) { setVisible(on); }
    void Click();
    std::function<void()> OnClick;
};

// Pop-up menu of a form or a control. Its shortcuts work while the focus is
// inside the control it is attached to.
class PopupMenu : public QMenu {
public:
    PopupMenu(QWidget* owner, const std::string& name);
    MenuItem* Add(const std::string& name, const std::string& caption, const std::string& shortcut = {});
    void AddSeparator(const std::string& name = {});
    void AttachTo(QWidget* control);
    const std::vector<MenuItem*>& Items() const { return items_; }

private:
    std::vector<MenuItem*> items_;
    std::vector<QWidget*> attached_;
};

// Row of tool-bar buttons.
class ToolBar : public Control<QFrame> {
public:
    explicit ToolBar(QWidget* parent, const std::string& name = {});
    // Adds a button (70 x 26, flat, bold navy).
    SpeedButton* AddButton(const std::string& name, const std::string& caption, const std::string& hint = {});
    // A divider between groups of buttons. Its line shows only between two
    // shown buttons, once: at either end of the bar, or next to another
    // divider, it is blank space.
    QWidget* AddSeparator(const std::string& name, int width = 8);
    // Adds any widget at the end.
    void AddWidget(QWidget* w);
    // Moves one of the bar's widgets to the place of another, which moves
    // one place on.
    void MoveTo(QWidget* w, QWidget* place);
    // Whether a divider draws its line now.
    static bool DividerShown(const QWidget* separator);

protected:
    bool event(QEvent* e) override;

private:
    void UpdateDividers();
    QHBoxLayout* layout_;
};

}  // namespace ui
