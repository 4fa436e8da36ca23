#include "platform/db/DataSet.h"

#include <QString>
#include <algorithm>

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/db/Transaction.h"
#include "platform/db/UpdateSql.h"

namespace db {

namespace {

const SqlValue kNull;

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && AsciiUpper(a) == AsciiUpper(b);
}

}  // namespace

DataSet::DataSet() = default;

DataSet::~DataSet() {
    sources_.ForEach([](DataSource* s) { s->DatasetGone(); });
}

void DataSet::RaiseError(const std::string& message) const {
    RaiseDatabaseError(Name.empty() ? message : Name + ": " + message);
}

void DataSet::CheckActive() const {
    if (!Active()) RaiseError("Cannot perform this operation on a closed dataset");
}

// ---- records --------------------------------------------------------------------

DataSet::Record* DataSet::NewRecord() {
    // Cells come in chunks: one allocation serves hundreds of records.
    if (chunkUsed_ + width_ > chunkSize_ || cellChunks_.empty()) {
        chunkSize_ = std::max<std::size_t>(width_ * 256, 256);
        cellChunks_.push_back(std::make_unique<SqlValue[]>(chunkSize_));
        chunkUsed_ = 0;
    }
    if (recordChunks_.empty() || recordsUsed_ == kRecordChunk) {
        recordChunks_.push_back(std::make_unique<Record[]>(kRecordChunk));
        recordsUsed_ = 0;
    }
    Record& r = recordChunks_.back()[recordsUsed_++];
    r.values = cellChunks_.back().get() + chunkUsed_;
    chunkUsed_ += width_;
    return &r;
}

void DataSet::ClearRecords() {
    rows_.clear();
    recordChunks_.clear();
    recordsUsed_ = 0;
    cellChunks_.clear();
    chunkUsed_ = chunkSize_ = 0;
    hidden_ = 0;
}

// ---- open and close ----------------------------------------------------------

void DataSet::Open() {
    if (Active()) return;
    Fire(BeforeOpen);
    struct Saved {
        std::string name, label, format;
        bool visible, readOnly;
        ProviderFlagSet flags;
        bool required;
    };
    std::vector<Saved> saved;
    for (const auto& f : fields_)
        saved.push_back({f->FieldName(), f->DisplayLabel, f->DisplayFormat, f->Visible, f->ReadOnly,
                         f->ProviderFlags, f->Required});
    ClearRecords();
    try {
        OpenData();
    } catch (...) {
        ClearRecords();
        throw;
    }
    for (auto& f : fields_)
        for (const auto& s : saved)
            if (SameName(s.name, f->FieldName())) {
                f->DisplayLabel = s.label;
                f->DisplayFormat = s.format;
                f->Visible = s.visible;
                f->ReadOnly = s.readOnly;
                f->ProviderFlags = s.flags;
                f->Required = s.required;
            }
    state_ = DataSetState::Browse;
    cur_ = 0;
    hasCurrent_ = false;
    std::ptrdiff_t first = NextVisible(-1, 1);
    if (first >= 0) MoveTo(static_cast<std::size_t>(first));
    bof_ = true;
    eof_ = !hasCurrent_;
    NotifyState();
    NotifyData();
    Fire(AfterOpen);
    if (hasCurrent_) Fire(AfterScroll);
}

void DataSet::Close() {
    if (!Active()) return;
    Fire(BeforeClose);
    CloseData();
    ClearRecords();
    buffer_.clear();
    hasCurrent_ = false;
    eof_ = bof_ = true;
    state_ = DataSetState::Inactive;
    NotifyState();
    NotifyData();
    Fire(AfterClose);
}

// ---- fields -------------------------------------------------------------------

Field& DataSet::AddField(const std::string& name, FieldType type, int size) {
    std::string unique = name;
    for (int n = 1; FindField(unique); ++n) unique = name + "_" + std::to_string(n);
    fields_.push_back(std::make_unique<Field>(*this, unique, type, static_cast<int>(fields_.size()), size));
    return *fields_.back();
}

Field& DataSet::Fields(int index) const {
    if (index < 0 || index >= FieldCount()) RaiseError("Field index out of range");
    return *fields_[static_cast<std::size_t>(index)];
}

Field* DataSet::FindField(const std::string& name) const {
    for (const auto& f : fields_)
        if (SameName(f->FieldName(), name)) return f.get();
    return nullptr;
}

Field& DataSet::FieldByName(const std::string& name) const {
    Field* f = FindField(name);
    if (!f) RaiseError("Field '" + name + "' not found");
    return *f;
}

const SqlValue& DataSet::OtherCell(int index) const {
    const auto i = static_cast<std::size_t>(index);
    if (probe_) return probe_[i];
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return buffer_[i];
    if (hasCurrent_) return rows_[cur_]->values[i];
    return kNull;
}

const SqlValue& DataSet::OldCell(int index) const {
    const auto i = static_cast<std::size_t>(index);
    if (probe_ || state_ == DataSetState::Insert || !hasCurrent_) return kNull;
    const Record& r = *rows_[cur_];
    return r.original.empty() ? r.values[i] : r.original[i];
}

void DataSet::SetCurrentCell(int index, SqlValue v) {
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        RaiseError("Dataset not in edit or insert mode");
    const auto i = static_cast<std::size_t>(index);
    buffer_[i] = std::move(v);
    modified_[i] = true;
    if (disabled_ == 0)
        sources_.ForEach([&](DataSource* s) { s->NotifyDataChanged(fields_[i].get()); });
}

bool DataSet::CellModified(int index) const {
    return (state_ == DataSetState::Edit || state_ == DataSetState::Insert) &&
           modified_[static_cast<std::size_t>(index)];
}

// ---- navigation ---------------------------------------------------------------

bool DataSet::Visible(std::size_t row) const {
    const Record& r = *rows_[row];
    if (r.status == UpdateStatus::Deleted) return false;
    if (!filtered_ || !OnFilterRecord) return true;
    auto self = const_cast<DataSet*>(this);
    self->probe_ = r.values;
    bool keep = false;
    try {
        keep = self->OnFilterRecord(*self);
    } catch (...) {
        self->probe_ = nullptr;
        throw;
    }
    self->probe_ = nullptr;
    return keep;
}

std::ptrdiff_t DataSet::NextVisible(std::ptrdiff_t from, int step) const {
    const auto n = static_cast<std::ptrdiff_t>(rows_.size());
    for (std::ptrdiff_t i = from + step; i >= 0 && i < n; i += step)
        if (Visible(static_cast<std::size_t>(i))) return i;
    return -1;
}

void DataSet::MoveTo(std::size_t row) {
    cur_ = row;
    hasCurrent_ = true;
}

void DataSet::Scrolled() {
    Fire(AfterScroll);
    NotifyScroll();
}

void DataSet::CheckBrowseMode() {
    CheckActive();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) Post();
}

void DataSet::First() {
    CheckBrowseMode();
    std::ptrdiff_t i = NextVisible(-1, 1);
    bof_ = true;
    eof_ = i < 0;
    if (i < 0) { hasCurrent_ = false; return; }
    MoveTo(static_cast<std::size_t>(i));
    Scrolled();
}

void DataSet::Last() {
    CheckBrowseMode();
    std::ptrdiff_t i = NextVisible(static_cast<std::ptrdiff_t>(rows_.size()), -1);
    eof_ = true;
    bof_ = i < 0;
    if (i < 0) { hasCurrent_ = false; return; }
    MoveTo(static_cast<std::size_t>(i));
    Scrolled();
}

void DataSet::Next() {
    CheckBrowseMode();
    if (!hasCurrent_) { eof_ = true; return; }
    std::ptrdiff_t i;
    if (!filtered_ && hidden_ == 0) i = cur_ + 1 < rows_.size() ? static_cast<std::ptrdiff_t>(cur_ + 1) : -1;
    else i = NextVisible(static_cast<std::ptrdiff_t>(cur_), 1);
    if (i < 0) { eof_ = true; return; }
    MoveTo(static_cast<std::size_t>(i));
    eof_ = bof_ = false;
    Scrolled();
}

void DataSet::Prior() {
    CheckBrowseMode();
    if (!hasCurrent_) { bof_ = true; return; }
    std::ptrdiff_t i = NextVisible(static_cast<std::ptrdiff_t>(cur_), -1);
    if (i < 0) { bof_ = true; return; }
    MoveTo(static_cast<std::size_t>(i));
    eof_ = bof_ = false;
    Scrolled();
}

bool DataSet::Eof() const { return !Active() || eof_ || !hasCurrent_; }
bool DataSet::Bof() const { return !Active() || bof_ || !hasCurrent_; }
// A record being inserted counts, also in a dataset that had none.
bool DataSet::IsEmpty() const { return !hasCurrent_ && state_ != DataSetState::Insert; }

int DataSet::RecordCount() const {
    if (!Active()) return 0;
    if (!filtered_) return static_cast<int>(rows_.size() - hidden_);
    int n = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (Visible(i)) ++n;
    return n;
}

int DataSet::RecNo() const {
    if (!hasCurrent_) return 0;
    int n = 0;
    for (std::size_t i = 0; i <= cur_ && i < rows_.size(); ++i)
        if (Visible(i)) ++n;
    return n;
}

void DataSet::SetRecNo(int recNo) {
    CheckBrowseMode();
    int n = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (Visible(i) && ++n == recNo) {
            MoveTo(i);
            eof_ = bof_ = false;
            Scrolled();
            return;
        }
    RaiseError("Record number " + std::to_string(recNo) + " out of range");
}

int DataSet::MoveBy(int distance) {
    int moved = 0;
    while (distance > 0 && !Eof()) {
        Next();
        if (!Eof()) ++moved;
        --distance;
    }
    while (distance < 0 && !Bof()) {
        Prior();
        if (!Bof()) ++moved;
        ++distance;
    }
    return moved;
}

const SqlValue* DataSet::RecordCells(int row) const {
    if (!Active() || row < 0) return nullptr;
    if (!filtered_ && hidden_ == 0)
        return static_cast<std::size_t>(row) < rows_.size() ? rows_[static_cast<std::size_t>(row)]->values : nullptr;
    int n = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (Visible(i) && n++ == row) return rows_[i]->values;
    return nullptr;
}

void DataSet::Reposition() {
    if (rows_.empty()) {
        hasCurrent_ = false;
    } else {
        if (cur_ >= rows_.size()) cur_ = rows_.size() - 1;
        if (Visible(cur_)) {
            hasCurrent_ = true;
        } else {
            std::ptrdiff_t i = NextVisible(static_cast<std::ptrdiff_t>(cur_), 1);
            if (i < 0) i = NextVisible(static_cast<std::ptrdiff_t>(cur_), -1);
            hasCurrent_ = i >= 0;
            if (hasCurrent_) cur_ = static_cast<std::size_t>(i);
        }
    }
    eof_ = bof_ = !hasCurrent_;
}

bool DataSet::Locate(const std::string& fields, const std::vector<rtl::Variant>& values, LocateOptions options) {
    CheckActive();
    std::vector<Field*> keys;
    std::string rest = fields;
    while (!rest.empty()) {
        std::size_t semi = rest.find(';');
        std::string name = rest.substr(0, semi);
        rest = semi == std::string::npos ? std::string() : rest.substr(semi + 1);
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        if (!name.empty()) keys.push_back(&FieldByName(name));
    }
    if (keys.size() != values.size() || keys.empty()) RaiseError("Locate needs one value per field");
    CheckBrowseMode();
    auto matches = [&](const Record& r) {
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const SqlValue& cell = r.values[static_cast<std::size_t>(keys[k]->Index())];
            const rtl::Variant& want = values[k];
            if (want.IsNull() || cell.IsNull()) {
                if (want.IsNull() != cell.IsNull()) return false;
                continue;
            }
            const bool wantNumber = want.Type() == rtl::VarType::Integer || want.Type() == rtl::VarType::Float ||
                                    want.Type() == rtl::VarType::Currency || want.Type() == rtl::VarType::Date;
            if (cell.IsNumber() && wantNumber) {
                if (cell.Number() != want.AsFloat()) return false;
                continue;
            }
            QString have = QString::fromStdString(Field::ToVariant(cell, keys[k]->DataType()).AsString());
            QString key = QString::fromStdString(want.AsString());
            Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
            if (options.partialKey ? !have.startsWith(key, cs) : have.compare(key, cs) != 0) return false;
        }
        return true;
    };
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (Visible(i) && matches(*rows_[i])) {
            MoveTo(i);
            eof_ = bof_ = false;
            Scrolled();
            return true;
        }
    return false;
}

bool DataSet::Locate(const std::string& field, const rtl::Variant& value, LocateOptions options) {
    return Locate(field, std::vector<rtl::Variant>{value}, options);
}

Bookmark DataSet::GetBookmark() const { return hasCurrent_ ? rows_[cur_] : nullptr; }

bool DataSet::BookmarkValid(Bookmark bookmark) const {
    if (!bookmark) return false;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i] == bookmark) return Visible(i);
    return false;
}

void DataSet::GotoBookmark(Bookmark bookmark) {
    CheckBrowseMode();
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i] == bookmark && Visible(i)) {
            MoveTo(i);
            eof_ = bof_ = false;
            Scrolled();
            return;
        }
    RaiseError("Record not found");
}

void DataSet::EnableControls() {
    if (disabled_ > 0 && --disabled_ == 0) {
        NotifyState();
        NotifyData();
    }
}

void DataSet::SetFiltered(bool filtered) {
    filtered_ = filtered;
    if (Active()) Refilter();
}

void DataSet::Refilter() {
    CheckBrowseMode();
    Reposition();
    NotifyData();
}

// ---- editing ------------------------------------------------------------------

bool DataSet::CanModify() const { return true; }

void DataSet::StartInsert(bool append) {
    CheckBrowseMode();
    if (!CanModify()) RaiseError("Cannot modify a read-only dataset");
    Fire(BeforeInsert);
    buffer_.assign(fields_.size(), SqlValue());
    modified_.assign(fields_.size(), false);
    insertAt_ = append || !hasCurrent_ ? rows_.size() : cur_;
    state_ = DataSetState::Insert;
    Fire(OnNewRecord);
    NotifyState();
    NotifyData();
    Fire(AfterInsert);
}

void DataSet::Insert() { StartInsert(false); }
void DataSet::Append() { StartInsert(true); }

void DataSet::Edit() {
    CheckActive();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return;
    if (!hasCurrent_) return Insert();
    if (!CanModify()) RaiseError("Cannot modify a read-only dataset");
    Fire(BeforeEdit);
    buffer_.assign(rows_[cur_]->values, rows_[cur_]->values + fields_.size());
    modified_.assign(fields_.size(), false);
    state_ = DataSetState::Edit;
    NotifyState();
    Fire(AfterEdit);
}

void DataSet::Post() {
    CheckActive();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
    Fire(BeforePost);
    if (state_ == DataSetState::Edit) {
        Record& r = *rows_[cur_];
        if (!CachedUpdates) {
            WriteThrough(UpdateKind::Modify, r, buffer_);
        } else if (r.status == UpdateStatus::Unmodified) {
            r.original.assign(r.values, r.values + fields_.size());
            r.status = UpdateStatus::Modified;
        }
        std::copy(buffer_.begin(), buffer_.end(), r.values);
    } else {
        Record fresh;
        fresh.status = UpdateStatus::Inserted;
        if (!CachedUpdates) {
            fresh.values = buffer_.data();
            WriteThrough(UpdateKind::Insert, fresh, buffer_);
            fresh.status = UpdateStatus::Unmodified;
        }
        Record* r = NewRecord();
        r->status = fresh.status;
        std::copy(buffer_.begin(), buffer_.end(), r->values);
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(insertAt_), r);
        cur_ = insertAt_;
    }
    state_ = DataSetState::Browse;
    buffer_.clear();
    Reposition();
    NotifyState();
    NotifyData();
    Fire(AfterPost);
}

void DataSet::Cancel() {
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
    state_ = DataSetState::Browse;
    buffer_.clear();
    Reposition();
    NotifyState();
    NotifyData();
    Fire(AfterCancel);
}

void DataSet::Delete() {
    CheckActive();
    if (state_ == DataSetState::Insert) return Cancel();
    if (!hasCurrent_) RaiseError("Cannot perform this operation on an empty dataset");
    if (!CanModify()) RaiseError("Cannot modify a read-only dataset");
    Fire(BeforeDelete);
    if (state_ == DataSetState::Edit) {
        state_ = DataSetState::Browse;
        buffer_.clear();
        NotifyState();
    }
    Record& r = *rows_[cur_];
    bool erase = false;
    if (!CachedUpdates) {
        WriteThrough(UpdateKind::Delete, r, std::vector<SqlValue>(r.values, r.values + fields_.size()));
        erase = true;
    } else if (r.status == UpdateStatus::Inserted) {
        erase = true;
    } else {
        if (r.status == UpdateStatus::Unmodified) r.original.assign(r.values, r.values + fields_.size());
        r.status = UpdateStatus::Deleted;
        ++hidden_;
    }
    if (erase) rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(cur_));
    Reposition();
    NotifyData();
    Fire(AfterDelete);
    if (hasCurrent_) Fire(AfterScroll);
}

// ---- cached updates -------------------------------------------------------------

void DataSet::WriteThrough(UpdateKind kind, const Record& record, const std::vector<SqlValue>& values) {
    Database* database = StatementDatabase();
    if (!database) RaiseError("No database to write the changes to");
    if (!UpdateObject) RaiseError("Cannot modify a read-only dataset");
    UpdateObject->Apply(kind, *this, *database, values,
                        record.original.empty() ? std::vector<SqlValue>(record.values, record.values + fields_.size())
                                                : record.original);
}

void DataSet::ApplyRecord(UpdateKind kind, const Record& record, const std::vector<SqlValue>& values) {
    WriteThrough(kind, record, values);
}

bool DataSet::UpdatesPending() const {
    for (const Record* r : rows_)
        if (r->status != UpdateStatus::Unmodified) return true;
    return false;
}

void DataSet::ApplyUpdates() {
    CheckBrowseMode();
    if (!UpdatesPending()) return;
    Database* database = StatementDatabase();
    if (!database) RaiseError("No database to apply the updates to");
    if (!UpdateObject) RaiseError("No update object to apply the cached updates");
    // All of this dataset's changes or none of them, in a transaction or not.
    JoinOrOwnTransaction apply(*database);
    for (UpdateStatus pass : {UpdateStatus::Deleted, UpdateStatus::Modified, UpdateStatus::Inserted})
        for (const Record* r : rows_) {
            if (r->status != pass) continue;
            UpdateKind kind = pass == UpdateStatus::Deleted    ? UpdateKind::Delete
                              : pass == UpdateStatus::Modified ? UpdateKind::Modify
                                                               : UpdateKind::Insert;
            std::vector<SqlValue> current(r->values, r->values + fields_.size());
            std::vector<SqlValue> none(fields_.size());
            UpdateObject->Apply(kind, *this, *database, current, pass == UpdateStatus::Inserted ? none : r->original);
        }
    apply.Commit();
}

void DataSet::CommitUpdates() {
    CheckActive();
    for (std::size_t i = rows_.size(); i-- > 0;) {
        Record& r = *rows_[i];
        if (r.status == UpdateStatus::Deleted) {
            rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(i));
            if (cur_ > i) --cur_;
            continue;
        }
        r.status = UpdateStatus::Unmodified;
        r.original.clear();
    }
    hidden_ = 0;
    Reposition();
}

void DataSet::CancelUpdates() {
    CheckActive();
    Cancel();
    for (std::size_t i = rows_.size(); i-- > 0;) {
        Record& r = *rows_[i];
        if (r.status == UpdateStatus::Inserted) {
            rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(i));
            if (cur_ > i) --cur_;
            continue;
        }
        if (r.status != UpdateStatus::Unmodified) std::copy(r.original.begin(), r.original.end(), r.values);
        r.status = UpdateStatus::Unmodified;
        r.original.clear();
    }
    hidden_ = 0;
    Reposition();
    NotifyData();
}

UpdateStatus DataSet::RecordUpdateStatus() const {
    return hasCurrent_ ? rows_[cur_]->status : UpdateStatus::Unmodified;
}

// ---- data sources ---------------------------------------------------------------

void DataSet::AttachSource(DataSource* source) {
    sources_.Add(source);
}

void DataSet::DetachSource(DataSource* source) {
    sources_.Remove(source);
}

void DataSet::NotifyData() {
    if (disabled_ > 0) return;
    sources_.ForEach([](DataSource* s) { s->NotifyDataChanged(nullptr); });
}

void DataSet::NotifyScroll() {
    if (disabled_ > 0 || sources_.Empty()) return;
    sources_.ForEach([](DataSource* s) { s->NotifyScrolled(); });
}

void DataSet::NotifyState() {
    if (disabled_ > 0) return;
    sources_.ForEach([](DataSource* s) { s->NotifyStateChanged(); });
}

}  // namespace db
