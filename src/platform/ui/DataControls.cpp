/*
 * Ties each control to a field through its FieldDataLink, which observes a data source and looks
 * the field up by name. Notices from the source lead to Refresh, which calls the control's Load
 * with the loading flag set, so the signals that Load sets off are not taken for input. In the
 * other direction, pickers write at once through Store, while text controls mark their text as
 * pending and WritePending hands it over later. The lookup box also observes a second source, from
 * which it fills its rows.
 */
#include "platform/ui/DataControls.h"

#include <QAbstractItemView>

#include <cmath>

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"

namespace ui {

// ---- FieldDataLink ----

FieldDataLink::FieldDataLink(std::function<void()> refresh, std::function<void()> update)
    : refresh_(std::move(refresh)), update_(std::move(update)) {}

FieldDataLink::~FieldDataLink() {
    if (source_) source_->RemoveObserver(this);
}

void FieldDataLink::SetDataSource(db::DataSource* source) {
    if (source_ == source) return;
    if (source_) source_->RemoveObserver(this);
    source_ = source;
    if (source_) source_->AddObserver(this);
    refresh_();
}

void FieldDataLink::SetDataField(const std::string& field) {
    field_ = field;
    refresh_();
}

db::Field* FieldDataLink::Field() const {
    db::DataSet* ds = source_ ? source_->Dataset() : nullptr;
    // Looked up afresh on each call, so the field name may be set before the dataset is opened.
    return ds && ds->Active() && !field_.empty() ? ds->FindField(field_) : nullptr;
}

bool FieldDataLink::Editing() const {
    db::DataSet* ds = source_ ? source_->Dataset() : nullptr;
    return ds && (ds->State() == db::DataSetState::Edit || ds->State() == db::DataSetState::Insert);
}

bool FieldDataLink::Edit() {
    db::Field* f = Field();
    // A field that was found implies a source, so source_ needs no check of its own here.
    if (!f || f->ReadOnly || !source_->Enabled) return false;
    source_->Edit();
    return Editing();
}

bool FieldDataLink::BeginUserEdit(bool& modified) {
    // Marked first: putting the record into editing refreshes the controls.
    modified = true;
    bool ok = false;
    // If Edit throws, ok stays false, the mark is dropped and the caller's refresh can replace the
    // typed text.
    Guard([&] { ok = Edit(); });
    if (!ok) modified = false;
    return ok;
}

void FieldDataLink::DataChanged(db::Field* field) {
    // A null field means that more than one field may have changed, so it refreshes too.
    if (!field || field == Field()) refresh_();
}

namespace {

// Writes a text the user typed: empty text is null.
void WriteText(db::Field& f, const std::string& text) {
    if (text.empty()) f.Clear();
    else f.SetAsString(text);
}

}  // namespace

void FieldDataLink::WritePending(bool& modified, const std::string& text) {
    if (!modified) return;
    db::Field* f = Field();
    // Cleared before the write, so that a refresh set off by it is not held back by LoadText.
    // Callers set the mark again when the write throws.
    modified = false;
    if (f && Editing()) WriteText(*f, text);
}

// ---- DBEdit, DBMemo, DBText ----

DBEdit::DBEdit(QWidget* parent, const std::string& name) : DataTextControl<Edit>(parent, name) {
    QObject::connect(this, &QLineEdit::textEdited, this, [this] { UserChanged(); });
}

void DBEdit::Load(db::Field* field) {
    LoadText(field, field ? (hasFocus() ? field->GetAsString() : field->DisplayText()) : "");
}

DBMemo::DBMemo(QWidget* parent, const std::string& name) : DataTextControl<Memo>(parent, name) {
    // Unlike textEdited, textChanged also fires when code sets the text; UserChanged relies on the
    // loading flag to tell the two apart.
    QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] { UserChanged(); });
}

void DBMemo::Load(db::Field* field) { LoadText(field, field ? field->GetAsString() : ""); }

void DBText::Load(db::Field* field) { setText(field ? Q(field->DisplayText()) : QString()); }

// ---- DBDateEdit, DBTimeEdit ----

DBDateEdit::DBDateEdit(QWidget* parent, const std::string& name) : DataControl<DateEdit>(parent, name) {
    QObject::connect(this, &QDateEdit::dateChanged, this, [this] {
        if (IsLoading()) return;
        Store([this](db::Field& f) {
            const auto d = Date();
            if (d) f.SetAsDateTime(*d);
            else f.Clear();
        });
    });
}

void DBDateEdit::Load(db::Field* field) {
    SetDate(field && !field->IsNull() ? std::optional<double>(field->GetAsDateTime()) : std::nullopt);
}

DBTimeEdit::DBTimeEdit(QWidget* parent, const std::string& name) : DataControl<TimeEdit>(parent, name) {
    QObject::connect(this, &QTimeEdit::timeChanged, this, [this] {
        if (IsLoading()) return;
        Store([this](db::Field& f) {
            // The whole part is the day and the fraction the time: 45000.75 with 06:00 entered
            // becomes 45000 + 0.25. A null field starts from day 0, and an empty time counts as
            // midnight.
            const double day = f.IsNull() ? 0.0 : std::floor(f.GetAsDateTime());
            f.SetAsDateTime(day + Time().value_or(0.0));
        });
    });
}

void DBTimeEdit::Load(db::Field* field) {
    SetTime(field && !field->IsNull() ? std::optional<double>(field->GetAsDateTime()) : std::nullopt);
}

// ---- DBCheckBox ----

void DBCheckBox::Toggled(bool on) {
    // Only the user's clicks write the field (refreshing does not).
    if (IsLoading()) return;
    // OnClick runs inside the write, after the field is set: it is skipped when the record can't
    // be edited, and an error in it makes the box show the field again.
    Store([&](db::Field& f) {
        f.SetAsString(on ? ValueChecked : ValueUnchecked);
        if (OnClick) OnClick();
    });
}

void DBCheckBox::Load(db::Field* field) { setChecked(field && field->GetAsString() == ValueChecked); }

// ---- DBRadioGroup ----

void DBRadioGroup::SetItems(const std::vector<std::string>& items, const std::vector<std::string>& values) {
    items_ = items;
    values_ = values;
    RadioGroup::SetItems(items);
    Refresh();
}

void DBRadioGroup::ItemToggled(int index, bool on) {
    RadioGroup::ItemToggled(index, on);
    // Moving the choice clears one button and ticks another; only the tick writes, so the field is
    // set once.
    if (!on || IsLoading()) return;
    Store([&](db::Field& f) { f.SetAsString(ValueOf(index)); });
}

std::string DBRadioGroup::ValueOf(int index) const {
    const auto i = static_cast<size_t>(index);
    // A negative index turns into a huge size_t and fails both bounds, giving an empty string.
    // With one value and three items, index 2 gives the third item's text.
    return i < values_.size() ? values_[i] : i < items_.size() ? items_[i] : std::string();
}

void DBRadioGroup::Load(db::Field* field) {
    int index = -1;
    if (field)
        for (int i = 0; i < Count(); ++i)
            if (ValueOf(i) == field->GetAsString()) index = i;
    for (int i = 0; i < Count(); ++i) {
        // Qt won't let the ticked button of an exclusive group be unticked, so exclusivity is
        // lifted to allow no choice at all (index -1).
        Button(i)->setAutoExclusive(false);
        Button(i)->setChecked(i == index);
        Button(i)->setAutoExclusive(true);
    }
}

// ---- DBLookupComboBox ----

class DBLookupComboBox::ListLink final : public db::DataSourceObserver {
public:
    ListLink(DBLookupComboBox& box, db::DataSource& source) : box_(box), source_(source) { source_.AddObserver(this); }
    ~ListLink() override { source_.RemoveObserver(this); }
    void DataChanged(db::Field* field) override {
        // A change to a single field does not rebuild the list.
        if (!field) box_.ReloadList();
    }
    db::DataSource& Source() const { return source_; }

private:
    DBLookupComboBox& box_;
    db::DataSource& source_;
};

DBLookupComboBox::DBLookupComboBox(QWidget* parent, const std::string& name)
    : DataControl<Control<QComboBox>>(parent, name) {
    setEditable(false);
    // Qt emits activated for the user's choice only, not for setCurrentIndex. The separate guards
    // let OnCloseUp run even when Choose fails.
    QObject::connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int row) {
        Guard([&] { Choose(row); });
        if (OnCloseUp) Guard(OnCloseUp);
    });
}

// Defined here because unique_ptr needs the complete ListLink to delete it.
DBLookupComboBox::~DBLookupComboBox() = default;

void DBLookupComboBox::SetListSource(db::DataSource* source) {
    list_.reset();
    if (source) list_ = std::make_unique<ListLink>(*this, *source);
    ReloadList();
}

// Keeps keys_ parallel to the box's rows: row r holds record r + 1 of the list.
void DBLookupComboBox::ReloadList() {
    clear();
    keys_.clear();
    db::DataSet* ds = list_ ? list_->Source().Dataset() : nullptr;
    if (ds && ds->Active()) {
        db::Field* key = ds->FindField(KeyField);
        db::Field* text = ds->FindField(ListField);
        for (int r = 0; key && text && r < ds->RecordCount(); ++r) {
            keys_.push_back(key->ValueAt(r));
            addItem(Q(text->DisplayTextAt(r)));
        }
    }
    // Qt selects the first item added to an empty box; this undoes that before Refresh looks for
    // the field's own key.
    setCurrentIndex(-1);
    Refresh();
}

int DBLookupComboBox::RowOf(const rtl::Variant& key) const {
    if (key.IsNull()) return -1;
    // Keys are compared as text because Load passes the field's string, so a numeric 7 matches
    // "7". The first match wins.
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i].AsString() == key.AsString()) return static_cast<int>(i);
    return -1;
}

rtl::Variant DBLookupComboBox::KeyValue() const {
    const int i = currentIndex();
    return i >= 0 && i < static_cast<int>(keys_.size()) ? keys_[static_cast<size_t>(i)] : rtl::Variant();
}

void DBLookupComboBox::SetKeyValue(const rtl::Variant& key) {
    const int found = RowOf(key);
    setCurrentIndex(found);
    db::DataSet* ds = list_ ? list_->Source().Dataset() : nullptr;
    if (found >= 0 && ds && ds->Active()) ds->SetRecNo(found + 1);
}

void DBLookupComboBox::Choose(int row) {
    if (row < 0 || row >= static_cast<int>(keys_.size())) return;
    db::DataSet* ds = list_ ? list_->Source().Dataset() : nullptr;
    if (ds && ds->Active()) ds->SetRecNo(row + 1);
    // Copied, since a reload of the list during the write would empty keys_.
    const rtl::Variant key = keys_[static_cast<size_t>(row)];
    if (link_.Field()) Store([&](db::Field& f) { f.SetValue(key); });
}

void DBLookupComboBox::Load(db::Field* field) {
    if (!field) return;  // without a field of its own the box keeps its choice
    setCurrentIndex(RowOf(field->IsNull() ? rtl::Variant() : rtl::Variant(field->GetAsString())));
}

}  // namespace ui
