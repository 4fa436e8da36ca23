#pragma once
// Controls bound to one field of a data source: they show the field of the
// current record and write what the user enters back into it (the data
// source puts the dataset into editing first).
#include <QComboBox>
#include <QCoreApplication>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"

namespace ui {

// The tie of one control to one field.
class FieldDataLink final : private db::DataSourceObserver {
public:
    // `refresh` shows the field again; `update` hands a change the control
    // still holds to the field before the record is posted.
    explicit FieldDataLink(std::function<void()> refresh, std::function<void()> update = {});
    ~FieldDataLink() override;
    FieldDataLink(const FieldDataLink&) = delete;
    FieldDataLink& operator=(const FieldDataLink&) = delete;

    void SetDataSource(db::DataSource* source);
    db::DataSource* DataSource() const { return source_; }
    void SetDataField(const std::string& field);
    const std::string& DataField() const { return field_; }

    // The field on an open dataset, or nullptr.
    db::Field* Field() const;
    // Whether the dataset is in edit or insert state.
    bool Editing() const;
    // Puts the dataset into editing (through the data source) so that the
    // field can be written; false when it cannot be.
    bool Edit();
    // The user's first change to a text control: puts the record into
    // editing and sets `modified`; when the record cannot be edited, clears
    // it again and returns false, and the control takes its text back.
    bool BeginUserEdit(bool& modified);
    // Hands a text control's pending change to the field (empty text is
    // null) and clears `modified`; nothing when unchanged or not editing.
    void WritePending(bool& modified, const std::string& text);

private:
    void DataChanged(db::Field* field) override;
    void RecordScrolled() override { refresh_(); }
    void StateChanged() override { refresh_(); }
    void UpdateData() override {
        if (update_) update_();
    }

    db::DataSource* source_ = nullptr;
    std::string field_;
    std::function<void()> refresh_;
    std::function<void()> update_;
};

// What every data-aware control shares: the tie to its field, the loading
// flag that tells the control's own refresh apart from the user's change (set
// for the refresh and cleared after it, also when the refresh throws), and
// one routine that hands what the user chose to the field.
template <class Base>
class DataControl : public Base {
public:
    template <class... Args>
    explicit DataControl(Args&&... args)
        : Base(std::forward<Args>(args)...), link_([this] { Refresh(); }, [this] { UpdateData(); }) {}

    void SetDataSource(db::DataSource* source) { link_.SetDataSource(source); }
    db::DataSource* DataSource() const { return link_.DataSource(); }
    void SetDataField(const std::string& field) { link_.SetDataField(field); }
    const std::string& DataField() const { return link_.DataField(); }
    db::Field* Field() const { return link_.Field(); }

protected:
    // Shows the field (nullptr: none) in the control.
    virtual void Load(db::Field* field) = 0;
    // The record is about to be posted: hands over what the control still
    // holds. Controls that write at once hold nothing.
    virtual void UpdateData() {}

    // Shows the field again; the control's change signals are ignored meanwhile.
    void Refresh() {
        // A dataset closed after the host let its Qt application go (the
        // module's shut-down) has nothing to show on a widget any more.
        if (!QCoreApplication::instance()) return;
        const Loading loading(loading_);
        Load(link_.Field());
    }
    bool IsLoading() const { return loading_; }

    // The user's choice: the record is put into editing and `write` sets
    // the field. A field that takes no value (read-only, no record, source
    // disabled) or refuses it leaves the control showing the field again;
    // the error goes to the application's handler.
    void Store(const std::function<void(db::Field&)>& write) {
        Guard([&] {
            bool stored = false;
            try {
                db::Field* f = link_.Field();
                if (f && link_.Edit()) {
                    write(*f);
                    stored = true;
                }
            } catch (...) {
                Refresh();
                throw;
            }
            if (!stored) Refresh();
        });
    }

    FieldDataLink link_;

private:
    class Loading {
    public:
        explicit Loading(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
        ~Loading() { flag_ = was_; }
        Loading(const Loading&) = delete;
        Loading& operator=(const Loading&) = delete;

    private:
        bool& flag_;
        bool was_;
    };
    bool loading_ = false;
};

// Text controls: the user's first change puts the record into editing; the
// text goes to the field when the focus leaves (UpdateRecord). A text the
// field does not take keeps the focus in the control.
template <class Base>
class DataTextControl : public DataControl<Base> {
public:
    using DataControl<Base>::DataControl;

    // Hands a pending change to the field (empty text is null).
    void UpdateRecord() { this->link_.WritePending(modified_, this->Text()); }

protected:
    // Connected to the control's change signal.
    void UserChanged() {
        if (this->IsLoading()) return;
        if (!this->link_.BeginUserEdit(modified_)) Guard([this] { this->Refresh(); });
    }
    // Shows the field's text unless the user's text waits for the exit.
    void LoadText(db::Field* field, const std::string& text) {
        if (modified_ && this->hasFocus()) return;
        this->SetText(field ? text : std::string());
        modified_ = false;
    }
    // A text the field refuses stays pending, as on leaving the control.
    void UpdateData() override {
        try {
            UpdateRecord();
        } catch (...) {
            modified_ = true;
            throw;
        }
    }
    void ExitHook() override {
        bool ok = false;
        Guard([&] {
            UpdateRecord();
            ok = true;
        });
        if (!ok) {
            modified_ = true;
            this->setFocus(Qt::OtherFocusReason);
            return;
        }
        Guard([this] { this->Refresh(); });
    }

    bool modified_ = false;
};

// Data-aware edit box: shows the field's display text, its plain text while
// focused.
class DBEdit : public DataTextControl<Edit> {
public:
    explicit DBEdit(QWidget* parent, const std::string& name = {});

protected:
    void Load(db::Field* field) override;
};

class DBMemo : public DataTextControl<Memo> {
public:
    explicit DBMemo(QWidget* parent, const std::string& name = {});

protected:
    void Load(db::Field* field) override;
};

// Shows the field's display text.
class DBText : public DataControl<Label> {
public:
    explicit DBText(QWidget* parent, const std::string& name = {}) : DataControl<Label>(parent, name) {}

protected:
    void Load(db::Field* field) override;
};

class DBDateEdit : public DataControl<DateEdit> {
public:
    explicit DBDateEdit(QWidget* parent, const std::string& name = {});

protected:
    void Load(db::Field* field) override;
};

// Edits the time of a date-time field, keeping its date.
class DBTimeEdit : public DataControl<TimeEdit> {
public:
    explicit DBTimeEdit(QWidget* parent, const std::string& name = {});

protected:
    void Load(db::Field* field) override;
};

// Ticked when the field holds ValueChecked; the user's tick writes
// ValueChecked or ValueUnchecked.
class DBCheckBox : public DataControl<CheckBox> {
public:
    explicit DBCheckBox(QWidget* parent, const std::string& name = {}, const std::string& caption = {})
        : DataControl<CheckBox>(parent, name, caption) {}
    std::string ValueChecked = "S";
    std::string ValueUnchecked = "N";

protected:
    void Toggled(bool on) override;
    void Load(db::Field* field) override;
};

// Item i stands for Values[i] (or the item's text when there are no values).
class DBRadioGroup : public DataControl<RadioGroup> {
public:
    explicit DBRadioGroup(QWidget* parent, const std::string& name = {}, const std::string& caption = {})
        : DataControl<RadioGroup>(parent, name, caption) {}
    void SetItems(const std::vector<std::string>& items, const std::vector<std::string>& values = {});

protected:
    void ItemToggled(int index, bool on) override;
    void Load(db::Field* field) override;

private:
    std::string ValueOf(int index) const;
    std::vector<std::string> items_, values_;
};

// A drop-down list of the records of a list data source, showing ListField
// and standing for KeyField. Choosing a row makes it the current record of
// the list; with a data source and field of its own, the key is written there.
class DBLookupComboBox : public DataControl<Control<QComboBox>> {
public:
    explicit DBLookupComboBox(QWidget* parent, const std::string& name = {});
    ~DBLookupComboBox() override;

    void SetListSource(db::DataSource* source);
    std::string KeyField;
    std::string ListField;

    // The key of the shown row, as the list's key field holds it (Null when
    // none). Setting it shows the row with that key and makes it the list's
    // current record; an unknown key shows nothing and leaves the list where
    // it was.
    rtl::Variant KeyValue() const;
    void SetKeyValue(const rtl::Variant& key);
    std::string Text() const { return S(currentText()); }

    // The user closed the drop-down after choosing.
    std::function<void()> OnCloseUp;

    void ReloadList();

protected:
    void Load(db::Field* field) override;

private:
    class ListLink;
    void Choose(int row);
    // The row of a key, -1 when none.
    int RowOf(const rtl::Variant& key) const;

    std::unique_ptr<ListLink> list_;
    std::vector<rtl::Variant> keys_;
};

}  // namespace ui
