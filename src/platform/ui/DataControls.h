#pragma once
// Controls bound to one field of a data source: they show the field of the
// current record and write what the user enters back into it (the data
// source puts the dataset into editing first).
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"

#include <QComboBox>

#include <functional>
#include <string>
#include <vector>

namespace ui {

// The tie of one control to one field.
class FieldDataLink final : private db::DataSourceObserver {
public:
    explicit FieldDataLink(std::function<void()> refresh);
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

    db::DataSource* source_ = nullptr;
    std::string field_;
    std::function<void()> refresh_;
};

// Data-aware edit box: the text goes to the field when the focus leaves.
class DBEdit : public Edit {
public:
    explicit DBEdit(QWidget* parent, const std::string& name = {});
    void SetDataSource(db::DataSource* source) { link_.SetDataSource(source); }
    void SetDataField(const std::string& field) { link_.SetDataField(field); }
    db::Field* Field() const { return link_.Field(); }
    // Hands a pending edit to the field.
    void UpdateRecord();

protected:
    void ExitHook() override;

private:
    void Refresh();
    FieldDataLink link_;
    bool modified_ = false;
    bool loading_ = false;
};

class DBMemo : public Memo {
public:
    explicit DBMemo(QWidget* parent, const std::string& name = {});
    void SetDataSource(db::DataSource* source) { link_.SetDataSource(source); }
    void SetDataField(const std::string& field) { link_.SetDataField(field); }
    void UpdateRecord();

protected:
    void ExitHook() override;

private:
    void Refresh();
    FieldDataLink link_;
    bool modified_ = false;
    bool loading_ = false;
};

// Shows the field's display text.
class DBText : public Label {
public:
    explicit DBText(QWidget* parent, const std::string& name = {});
    void SetDataSource(db::DataSource* source) { link_.SetDataSource(source); }
    void SetDataField(const std::string& field) { link_.SetDataField(field); }

private:
    FieldDataLink link_;
};

class DBDateEdit : public DateEdit {
public:
    explicit DBDateEdit(QWidget* parent, const std::string& name = {});
    void SetDataSource(db::DataSource* source) { link_.SetDataSource(source); }
    void SetDataField(const std::string& field) { link_.SetDataField(field); }

private:
    void Refresh();
    FieldDataLink link_;
    bool loading_ = false;
};

// Edits the time of a date-time field, keeping its date.
class DBTimeEdit : public TimeEdit {
public:
    explicit DBTimeEdit(QWidget* parent, const std::string& name = {});
    void SetDataSource(db::DataSource* source) { link_.SetDataSource(source); }
    void SetDataField(const std::string& field) { link_.SetDataField(field); }

private:
    void Refresh();
    FieldDataLink link_;
    bool loading_ = false;
};

// Ticked when the field holds ValueChecked; the user's tick writes
// ValueChecked or ValueUnchecked.
class DBCheckBox : public CheckBox {
public:
    explicit DBCheckBox(QWidget* parent, const std::string& name = {}, const std::string& caption = {});
    void SetDataSource(db::DataSource* source) { link_.SetDataSource(source); }
    void SetDataField(const std::string& field) { link_.SetDataField(field); }
    std::string ValueChecked = "S";
    std::string ValueUnchecked = "N";

protected:
    void Toggled(bool on) override;

private:
    void Refresh();
    FieldDataLink link_;
    bool loading_ = false;
};

// Item i stands for Values[i] (or the item's text when there are no values).
class DBRadioGroup : public RadioGroup {
public:
    explicit DBRadioGroup(QWidget* parent, const std::string& name = {}, const std::string& caption = {});
    void SetDataSource(db::DataSource* source) { link_.SetDataSource(source); }
    void SetDataField(const std::string& field) { link_.SetDataField(field); }
    void SetItems(const std::vector<std::string>& items, const std::vector<std::string>& values = {});

private:
    void Refresh();
    std::string ValueOf(int index) const;
    FieldDataLink link_;
    std::vector<std::string> items_, values_;
    bool loading_ = false;
};

// A drop-down list of the records of a list data source, showing ListField
// and standing for KeyField. Choosing a row makes it the current record of
// the list; with a data source and field of its own, the key is written there.
class DBLookupComboBox : public Control<QComboBox> {
public:
    explicit DBLookupComboBox(QWidget* parent, const std::string& name = {});
    ~DBLookupComboBox() override;

    void SetListSource(db::DataSource* source);
    std::string KeyField;
    std::string ListField;
    void SetDataSource(db::DataSource* source) { link_.SetDataSource(source); }
    void SetDataField(const std::string& field) { link_.SetDataField(field); }

    // The key of the shown row (Null when none). Setting it shows the row
    // with that key and makes it the list's current record; an unknown key
    // shows nothing and leaves the list where it was.
    rtl::Variant KeyValue() const;
    void SetKeyValue(const rtl::Variant& key);
    std::string Text() const { return S(currentText()); }

    // The user closed the drop-down after choosing.
    std::function<void()> OnCloseUp;

    void ReloadList();

private:
    class ListLink;
    void Choose(int row);
    void Refresh();

    FieldDataLink link_;
    std::unique_ptr<ListLink> list_;
    std::vector<rtl::Variant> keys_;
    bool loading_ = false;
};

}  // namespace ui
