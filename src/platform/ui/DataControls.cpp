#include "platform/ui/DataControls.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"

#include <QAbstractItemView>

#include <cmath>

namespace ui {

// ---- FieldDataLink ----

FieldDataLink::FieldDataLink(std::function<void()> refresh) : refresh_(std::move(refresh)) {}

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
    return ds && ds->Active() && !field_.empty() ? ds->FindField(field_) : nullptr;
}

bool FieldDataLink::Editing() const {
    db::DataSet* ds = source_ ? source_->Dataset() : nullptr;
    return ds && (ds->State() == db::DataSetState::Edit || ds->State() == db::DataSetState::Insert);
}

bool FieldDataLink::Edit() {
    db::Field* f = Field();
    if (!f || f->ReadOnly || !source_->Enabled) return false;
    source_->Edit();
    return Editing();
}

bool FieldDataLink::BeginUserEdit(bool& modified) {
    // Marked first: putting the record into editing refreshes the controls.
    modified = true;
    bool ok = false;
    Guard([&] { ok = Edit(); });
    if (!ok) modified = false;
    return ok;
}

void FieldDataLink::DataChanged(db::Field* field) {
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
    modified = false;
    if (f && Editing()) WriteText(*f, text);
}

// ---- DBEdit ----

DBEdit::DBEdit(QWidget* parent, const std::string& name) : Edit(parent, name), link_([this] { Refresh(); }) {
    QObject::connect(this, &QLineEdit::textEdited, this, [this] {
        if (loading_) return;
        if (!link_.BeginUserEdit(modified_)) Refresh();
    });
}

void DBEdit::Refresh() {
    if (modified_ && hasFocus()) return;  // the user's text waits for the exit
    loading_ = true;
    db::Field* f = link_.Field();
    setText(f ? Q(hasFocus() ? f->GetAsString() : f->DisplayText()) : QString());
    loading_ = false;
    modified_ = false;
}

void DBEdit::UpdateRecord() { link_.WritePending(modified_, Text()); }

void DBEdit::ExitHook() {
    bool ok = false;
    Guard([&] {
        UpdateRecord();
        ok = true;
    });
    if (!ok) {
        // A text the field does not take keeps the focus here.
        modified_ = true;
        setFocus(Qt::OtherFocusReason);
        return;
    }
    Refresh();
}

// ---- DBMemo ----

DBMemo::DBMemo(QWidget* parent, const std::string& name) : Memo(parent, name), link_([this] { Refresh(); }) {
    QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (loading_) return;
        if (!link_.BeginUserEdit(modified_)) Refresh();
    });
}

void DBMemo::Refresh() {
    if (modified_ && hasFocus()) return;
    loading_ = true;
    db::Field* f = link_.Field();
    setPlainText(f ? Q(f->GetAsString()) : QString());
    loading_ = false;
    modified_ = false;
}

void DBMemo::UpdateRecord() { link_.WritePending(modified_, Text()); }

void DBMemo::ExitHook() {
    Guard([this] { UpdateRecord(); });
    Refresh();
}

// ---- DBText ----

DBText::DBText(QWidget* parent, const std::string& name)
    : Label(parent, name), link_([this] {
          db::Field* f = link_.Field();
          setText(f ? Q(f->DisplayText()) : QString());
      }) {}

// ---- DBDateEdit ----

DBDateEdit::DBDateEdit(QWidget* parent, const std::string& name)
    : DateEdit(parent, name), link_([this] { Refresh(); }) {
    QObject::connect(this, &QDateEdit::dateChanged, this, [this] {
        if (loading_) return;
        Guard([this] {
            db::Field* f = link_.Field();
            if (!f || !link_.Edit()) {
                Refresh();
                return;
            }
            const auto d = Date();
            if (d) f->SetAsDateTime(*d);
            else f->Clear();
        });
    });
}

void DBDateEdit::Refresh() {
    loading_ = true;
    db::Field* f = link_.Field();
    SetDate(f && !f->IsNull() ? std::optional<double>(f->GetAsDateTime()) : std::nullopt);
    loading_ = false;
}

// ---- DBTimeEdit ----

DBTimeEdit::DBTimeEdit(QWidget* parent, const std::string& name)
    : TimeEdit(parent, name), link_([this] { Refresh(); }) {
    QObject::connect(this, &QTimeEdit::timeChanged, this, [this] {
        if (loading_) return;
        Guard([this] {
            db::Field* f = link_.Field();
            if (!f || !link_.Edit()) {
                Refresh();
                return;
            }
            const double day = f->IsNull() ? 0.0 : std::floor(f->GetAsDateTime());
            f->SetAsDateTime(day + Time().value_or(0.0));
        });
    });
}

void DBTimeEdit::Refresh() {
    loading_ = true;
    db::Field* f = link_.Field();
    SetTime(f && !f->IsNull() ? std::optional<double>(f->GetAsDateTime()) : std::nullopt);
    loading_ = false;
}

// ---- DBCheckBox ----

DBCheckBox::DBCheckBox(QWidget* parent, const std::string& name, const std::string& caption)
    : CheckBox(parent, name, caption), link_([this] { Refresh(); }) {}

void DBCheckBox::Toggled(bool on) {
    // Only the user's clicks write the field (refreshing does not).
    if (loading_) return;
    Guard([&] {
        db::Field* f = link_.Field();
        if (!f || !link_.Edit()) {
            Refresh();
            return;
        }
        f->SetAsString(on ? ValueChecked : ValueUnchecked);
        if (OnClick) OnClick();
    });
}

void DBCheckBox::Refresh() {
    loading_ = true;
    db::Field* f = link_.Field();
    setChecked(f && f->GetAsString() == ValueChecked);
    loading_ = false;
}

// ---- DBRadioGroup ----

DBRadioGroup::DBRadioGroup(QWidget* parent, const std::string& name, const std::string& caption)
    : RadioGroup(parent, name, caption), link_([this] { Refresh(); }) {}

void DBRadioGroup::SetItems(const std::vector<std::string>& items, const std::vector<std::string>& values) {
    items_ = items;
    values_ = values;
    RadioGroup::SetItems(items);
    for (int i = 0; i < Count(); ++i) {
        QObject::connect(Button(i), &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on || loading_) return;
            Guard([&] {
                db::Field* f = link_.Field();
                if (!f || !link_.Edit()) {
                    Refresh();
                    return;
                }
                f->SetAsString(ValueOf(i));
            });
        });
    }
    Refresh();
}

std::string DBRadioGroup::ValueOf(int index) const {
    const auto i = static_cast<size_t>(index);
    return i < values_.size() ? values_[i] : i < items_.size() ? items_[i] : std::string();
}

void DBRadioGroup::Refresh() {
    loading_ = true;
    db::Field* f = link_.Field();
    int index = -1;
    if (f)
        for (int i = 0; i < Count(); ++i)
            if (ValueOf(i) == f->GetAsString()) index = i;
    for (int i = 0; i < Count(); ++i) {
        Button(i)->setAutoExclusive(false);
        Button(i)->setChecked(i == index);
        Button(i)->setAutoExclusive(true);
    }
    loading_ = false;
}

// ---- DBLookupComboBox ----

class DBLookupComboBox::ListLink final : public db::DataSourceObserver {
public:
    ListLink(DBLookupComboBox& box, db::DataSource& source) : box_(box), source_(source) { source_.AddObserver(this); }
    ~ListLink() override { source_.RemoveObserver(this); }
    void DataChanged(db::Field* field) override {
        if (!field) box_.ReloadList();
    }
    db::DataSource& Source() const { return source_; }

private:
    DBLookupComboBox& box_;
    db::DataSource& source_;
};

DBLookupComboBox::DBLookupComboBox(QWidget* parent, const std::string& name)
    : Control<QComboBox>(parent, name), link_([this] { Refresh(); }) {
    setEditable(false);
    QObject::connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int row) {
        Guard([&] { Choose(row); });
        if (OnCloseUp) Guard(OnCloseUp);
    });
}

DBLookupComboBox::~DBLookupComboBox() = default;

void DBLookupComboBox::SetListSource(db::DataSource* source) {
    list_.reset();
    if (source) list_ = std::make_unique<ListLink>(*this, *source);
    ReloadList();
}

void DBLookupComboBox::ReloadList() {
    loading_ = true;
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
    setCurrentIndex(-1);
    loading_ = false;
    Refresh();
}

rtl::Variant DBLookupComboBox::KeyValue() const {
    const int i = currentIndex();
    return i >= 0 && i < static_cast<int>(keys_.size()) ? keys_[static_cast<size_t>(i)] : rtl::Variant();
}

void DBLookupComboBox::SetKeyValue(const rtl::Variant& key) {
    int found = -1;
    for (size_t i = 0; i < keys_.size() && !key.IsNull(); ++i)
        if (keys_[i].AsString() == key.AsString()) found = static_cast<int>(i);
    loading_ = true;
    setCurrentIndex(found);
    loading_ = false;
    db::DataSet* ds = list_ ? list_->Source().Dataset() : nullptr;
    if (found >= 0 && ds && ds->Active()) ds->SetRecNo(found + 1);
}

void DBLookupComboBox::Choose(int row) {
    if (row < 0 || row >= static_cast<int>(keys_.size())) return;
    db::DataSet* ds = list_ ? list_->Source().Dataset() : nullptr;
    if (ds && ds->Active()) ds->SetRecNo(row + 1);
    if (db::Field* f = link_.Field()) {
        if (!link_.Edit()) {
            Refresh();
            return;
        }
        f->SetValue(keys_[static_cast<size_t>(row)]);
    }
}

void DBLookupComboBox::Refresh() {
    db::Field* f = link_.Field();
    if (!f) return;  // without a field of its own the box keeps its choice
    int found = -1;
    for (size_t i = 0; i < keys_.size() && !f->IsNull(); ++i)
        if (keys_[i].AsString() == f->GetAsString()) found = static_cast<int>(i);
    loading_ = true;
    setCurrentIndex(found);
    loading_ = false;
}

}  // namespace ui
