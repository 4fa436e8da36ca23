/*
 * Carries a set of records through opening, moving, editing and writing back. Records stay in
 * store_ under fixed ids; IdAt turns a position into an id, and the visible-record index turns a
 * row number into a position. An edit works on buffer_ and reaches the store only in Post, which
 * either writes it through at once or notes it in changes_ for ApplyUpdates. Code that changes
 * records must first bring the index into line or drop it, then call Reposition, and only then
 * tell the data sources.
 */
#include "platform/db/DataSet.h"

#include <QString>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <optional>

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Engine.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/db/Transaction.h"
#include "platform/db/UpdateSql.h"

namespace db {

namespace {

// OtherCell returns a reference, so the null cell it falls back on has to outlive the call.
const Cell kNull{};

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && AsciiUpper(a) == AsciiUpper(b);
}

// One counter serves all datasets, and it is atomic so that datasets on different threads cannot
// draw the same number. The first number drawn is 1, which leaves 0 for a dataset whose fields
// were never made.
std::uint64_t NextFieldsVersion() {
    static std::atomic<std::uint64_t> made{0};
    return ++made;
}

}  // namespace

DataSet::DataSet() = default;

DataSet::~DataSet() {
    // The derived part is already destroyed here, so a virtual call coming back from a source
    // reaches only DataSet's own version.
    sources_.ForEach([](DataSource* s) { s->DatasetGone(); });
}

// Callers count on this not returning: FieldByName, for one, dereferences its pointer right after
// the check.
void DataSet::RaiseError(const std::string& message) const {
    RaiseDatabaseError(Name.empty() ? message : Name + ": " + message);
}

void DataSet::CheckActive() const {
    if (!Active()) RaiseError("Cannot perform this operation on a closed dataset");
}

// ---- records --------------------------------------------------------------------

void DataSet::AppendRecord(const Command& current) {
    // Read straight into the record's cells.
    const Id id = store_.AddWith([&](Cell* row) { current.ReadRow(row); });
    // While unordered, the new record's id equals its position and nothing needs noting.
    if (ordered_) rows_.push_back(id);
}

// The record must already be in the store. With ids 0, 1, 2 stored and id 3 going to position 1,
// the list is first filled with 0, 1, 2 and then becomes 0, 3, 1, 2.
void DataSet::InsertRow(std::size_t position, Id id) {
    if (!ordered_) {
        if (position == id) return;  // at the end: positions are still the ids
        // Sized by id and not by the store's count, which already includes the new record; it
        // would otherwise be listed twice.
        rows_.resize(id);
        std::iota(rows_.begin(), rows_.end(), Id{0});
        ordered_ = true;
    }
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(position), id);
}

// Takes the record out of the order only; its cells stay in the store and no other id changes, so
// changes_ and bookmarks still name the right records. Removing position 1 from 0, 1, 2 leaves 0,
// 2.
void DataSet::RemoveRow(std::size_t position) {
    if (!ordered_) {
        rows_.resize(store_.Count());
        std::iota(rows_.begin(), rows_.end(), Id{0});
        ordered_ = true;
    }
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(position));
}

UpdateStatus DataSet::Status(Id id) const {
    auto it = changes_.find(id);
    return it == changes_.end() ? UpdateStatus::Unmodified : it->second.status;
}

void DataSet::ClearRecords() {
    rows_.clear();
    rows_.shrink_to_fit();
    ordered_ = false;
    changes_.clear();
    store_.Clear();
    hidden_ = 0;
    visible_.clear();
    visible_.shrink_to_fit();
    indexed_ = false;
    // Ids start again from 0, so without a new number an old bookmark would match some unrelated
    // record.
    ++opening_;
}

std::vector<SqlValue> DataSet::Values(Id id) const {
    std::vector<SqlValue> values;
    values.reserve(fields_.size());
    const Cell* cells = store_.Cells(id);
    for (std::size_t i = 0; i < fields_.size(); ++i) values.push_back(cells[i].Value());
    return values;
}

// Writes as many cells as there are values, so an empty list leaves the record untouched.
void DataSet::Store(Id id, const std::vector<SqlValue>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) store_.Set(id, i, Cell::Of(values[i]));
}

void DataSet::SetBuffer(std::vector<SqlValue> values) {
    buffer_ = std::move(values);
    bufferCells_.resize(buffer_.size());
    // The cells are made from buffer_'s own elements, after the move, because they are looks at
    // those values. Whoever changes an element must make its cell again, as SetCurrentCell does.
    for (std::size_t i = 0; i < buffer_.size(); ++i) bufferCells_[i] = Cell::Of(buffer_[i]);
}

void DataSet::EraseRow(std::size_t position) {
    // Goes first, since after RemoveRow the same position names the following record.
    changes_.erase(IdAt(position));
    RemoveRow(position);
    IndexErased(position);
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
    // OpenData may make the fields anew, which would lose settings made on the old ones. Copies
    // are kept, as the old Field objects may be gone by then.
    std::vector<Saved> saved;
    for (const auto& f : fields_)
        saved.push_back({f->FieldName(), f->DisplayLabel, f->DisplayFormat, f->Visible, f->ReadOnly, f->ProviderFlags,
                         f->Required});
    ClearRecords();
    try {
        OpenData();
    } catch (...) {
        // state_ has not been changed yet, so a failed opening leaves the dataset closed and
        // without half-read records.
        ClearRecords();
        throw;
    }
    // Settings are matched by name and not by index, so a column that moved keeps its own and a
    // new column keeps what OpenData gave it.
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
    // Has to come before VisibleCount, which answers 0 for an inactive dataset.
    state_ = DataSetState::Browse;
    cur_ = 0;
    hasCurrent_ = false;
    if (VisibleCount() > 0) MoveToRow(0);
    bof_ = true;
    eof_ = !hasCurrent_;
    NotifyState();
    NotifyData();
    Fire(AfterOpen);
    if (hasCurrent_) Fire(AfterScroll);
}

// An edit or insert still pending after BeforeClose is dropped, not posted. The fields are not
// cleared here, which lets the next Open carry their settings over.
void DataSet::Close() {
    if (!Active()) return;
    Fire(BeforeClose);
    CloseData();
    ClearRecords();
    SetBuffer({});
    hasCurrent_ = false;
    eof_ = bof_ = true;
    state_ = DataSetState::Inactive;
    NotifyState();
    NotifyData();
    Fire(AfterClose);
}

// ---- fields -------------------------------------------------------------------

void DataSet::ClearFields() {
    fields_.clear();
    fieldsVersion_ = NextFieldsVersion();
}

// A taken name gets a number added to the original name: three columns called ID become ID, ID_1
// and ID_2. The comparison ignores case, so "id" after "ID" becomes "id_1". The field's index is
// the count before it is added.
Field& DataSet::AddField(const std::string& name, FieldType type, int size) {
    fieldsVersion_ = NextFieldsVersion();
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
    const std::string want = AsciiUpper(name);
    for (const auto& f : fields_)
        if (f->UpperName() == want) return f.get();
    return nullptr;
}

Field& DataSet::FieldByName(const std::string& name) const {
    Field* f = FindField(name);
    if (!f) RaiseError("Field '" + name + "' not found");
    return *f;
}

const Cell& DataSet::OtherCell(int index) const {
    const auto i = static_cast<std::size_t>(index);
    // The order of these tests matters. A filter can run while a record is being edited, and its
    // handler must then see the record under test and not the edit buffer.
    if (probe_) return probe_[i];
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return bufferCells_[i];
    if (hasCurrent_) return store_.Cells(IdAt(cur_))[i];
    return kNull;
}

// Without cached changes this is the stored value, which an edit leaves alone until Post. With
// them it is the value first read: a field read as 5, posted as 7 and now being edited to 9 still
// gives 5. A cached insert has no original values, so its stored ones are used.
Cell DataSet::OldCell(int index) const {
    const auto i = static_cast<std::size_t>(index);
    if (probe_ || state_ == DataSetState::Insert || !hasCurrent_) return kNull;
    const Id id = IdAt(cur_);
    auto it = changes_.find(id);
    return it == changes_.end() || it->second.original.empty() ? store_.Cells(id)[i] : Cell::Of(it->second.original[i]);
}

void DataSet::SetCurrentCell(int index, SqlValue v) {
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        RaiseError("Dataset not in edit or insert mode");
    const auto i = static_cast<std::size_t>(index);
    buffer_[i] = std::move(v);
    bufferCells_[i] = Cell::Of(buffer_[i]);
    // Set even when the new value equals the old one.
    modified_[i] = true;
    if (disabled_ == 0) sources_.ForEach([&](DataSource* s) { s->NotifyDataChanged(fields_[i].get()); });
}

bool DataSet::CellModified(int index) const {
    return (state_ == DataSetState::Edit || state_ == DataSetState::Insert) &&
           modified_[static_cast<std::size_t>(index)];
}

// ---- the visible-record index ----------------------------------------------------

bool DataSet::Passes(std::size_t position) const {
    const Id id = IdAt(position);
    // The count spares a lookup in changes_ for each record while nothing is deleted. It also
    // means hidden_ must be raised before a deleted record is tested.
    if (hidden_ > 0 && Status(id) == UpdateStatus::Deleted) return false;
    if (!FilterActive()) return true;
    auto self = const_cast<DataSet*>(this);
    struct Probe {
        // The destructor clears probe_ even if the filter throws; otherwise fields would go on
        // showing the tested record.
        DataSet* ds;
        ~Probe() { ds->probe_ = nullptr; }
    } probe{self};
    // Fields read their values through CurrentCell, so the handler sees this record without the
    // cursor moving.
    self->probe_ = store_.Cells(id);
    return self->OnFilterRecord(*self);
}

// Built on demand by asking the filter about each record once. Setting or removing the handler is
// noticed through indexFiltered_, but replacing one handler with another is not; that takes a
// Refilter.
void DataSet::EnsureIndex() const {
    if (AllVisible() || (indexed_ && indexFiltered_ == FilterActive())) return;
    visible_.clear();
    for (std::size_t p = 0; p < RowCount(); ++p)
        if (Passes(p)) visible_.push_back(static_cast<std::uint32_t>(p));
    indexed_ = true;
    indexFiltered_ = FilterActive();
}

bool DataSet::Maintained() {
    // An index left from a filter that is no longer there is rebuilt when next needed.
    if (indexed_ && (AllVisible() || indexFiltered_ != FilterActive())) indexed_ = false;
    return indexed_;
}

std::size_t DataSet::VisibleCount() const {
    if (!Active()) return 0;
    if (AllVisible()) return RowCount();
    EnsureIndex();
    return visible_.size();
}

// The row must be below VisibleCount(); it is not checked here.
std::size_t DataSet::PositionOfRow(std::size_t row) const {
    if (AllVisible()) return row;
    EnsureIndex();
    return visible_[row];
}

// For a visible record the result is its 1-based number and also the 0-based row of the one after
// it. With visible positions 1, 4, 6, position 4 gives 2, position 5 gives 2 as well, and position
// 0 gives 0.
std::size_t DataSet::VisibleUpTo(std::size_t position) const {
    if (AllVisible()) return std::min(position + 1, RowCount());
    EnsureIndex();
    return static_cast<std::size_t>(std::upper_bound(visible_.begin(), visible_.end(), position) - visible_.begin());
}

void DataSet::IndexChanged(std::size_t position) {
    if (!Maintained()) return;
    const auto p = static_cast<std::uint32_t>(position);
    auto it = std::lower_bound(visible_.begin(), visible_.end(), p);
    const bool listed = it != visible_.end() && *it == p;
    const bool passes = Passes(position);
    if (passes && !listed) visible_.insert(it, p);
    else if (!passes && listed) visible_.erase(it);
}

// Called once the record is in the order. Later positions move up before the new one is listed:
// inserting at 4 into 1, 4, 6 first gives 1, 5, 7, then 1, 4, 5, 7 if the record passes.
void DataSet::IndexInserted(std::size_t position) {
    if (!Maintained()) return;
    const auto p = static_cast<std::uint32_t>(position);
    auto it = std::lower_bound(visible_.begin(), visible_.end(), p);
    for (auto later = it; later != visible_.end(); ++later) ++*later;
    if (Passes(position)) visible_.insert(it, p);
}

// The reverse of IndexInserted: taking out position 4 turns 1, 4, 6 into 1, 5. The filter is not
// asked, since the record is already gone.
void DataSet::IndexErased(std::size_t position) {
    if (!Maintained()) return;
    const auto p = static_cast<std::uint32_t>(position);
    auto it = std::lower_bound(visible_.begin(), visible_.end(), p);
    if (it != visible_.end() && *it == p) it = visible_.erase(it);
    for (; it != visible_.end(); ++it) --*it;
}

// ---- navigation ---------------------------------------------------------------

void DataSet::MoveTo(std::size_t position) {
    cur_ = position;
    hasCurrent_ = true;
}

void DataSet::MoveToRow(std::size_t row) { MoveTo(PositionOfRow(row)); }

// The event runs before the controls are told, and it runs even while controls are disabled.
void DataSet::Scrolled() {
    Fire(AfterScroll);
    NotifyScroll();
}

// Must precede any counting of rows, because Post can add a record or change whether one passes
// the filter. If posting fails, the exception stops the move before the cursor changes.
void DataSet::CheckBrowseMode() {
    CheckActive();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) Post();
}

void DataSet::First() {
    CheckBrowseMode();
    const bool any = VisibleCount() > 0;
    bof_ = true;
    eof_ = !any;
    if (!any) {
        hasCurrent_ = false;
        return;
    }
    MoveToRow(0);
    Scrolled();
}

void DataSet::Last() {
    CheckBrowseMode();
    const std::size_t n = VisibleCount();
    eof_ = true;
    bof_ = n == 0;
    if (n == 0) {
        hasCurrent_ = false;
        return;
    }
    MoveToRow(n - 1);
    Scrolled();
}

// Arriving on the last record does not set eof_; only trying to step beyond it does, and the
// cursor then stays on it. A loop that runs until Eof therefore handles the last record too.
void DataSet::Next() {
    CheckBrowseMode();
    if (!hasCurrent_) {
        eof_ = true;
        return;
    }
    // The row after the current one: the current record is always visible.
    const std::size_t next = VisibleUpTo(cur_);
    if (next >= VisibleCount()) {
        eof_ = true;
        return;
    }
    MoveToRow(next);
    eof_ = bof_ = false;
    Scrolled();
}

void DataSet::Prior() {
    CheckBrowseMode();
    if (!hasCurrent_) {
        bof_ = true;
        return;
    }
    const std::size_t row = VisibleUpTo(cur_);  // the current one's number
    if (row < 2) {
        bof_ = true;
        return;
    }
    // From number 3 the previous record is number 2, which is row 1, hence minus 2.
    MoveToRow(row - 2);
    eof_ = bof_ = false;
    Scrolled();
}

bool DataSet::Eof() const { return !Active() || eof_ || !hasCurrent_; }
bool DataSet::Bof() const { return !Active() || bof_ || !hasCurrent_; }
// A record being inserted counts, also in a dataset that had none.
bool DataSet::IsEmpty() const { return !hasCurrent_ && state_ != DataSetState::Insert; }

int DataSet::RecordCount() const { return static_cast<int>(VisibleCount()); }

int DataSet::RecNo() const {
    if (!hasCurrent_) return 0;
    return static_cast<int>(VisibleUpTo(cur_));
}

void DataSet::SetRecNo(int recNo) {
    CheckBrowseMode();
    if (recNo < 1 || static_cast<std::size_t>(recNo) > VisibleCount())
        RaiseError("Record number " + std::to_string(recNo) + " out of range");
    MoveToRow(static_cast<std::size_t>(recNo - 1));
    eof_ = bof_ = false;
    Scrolled();
}

// The result is never negative, also when moving back. A step that only runs into the end is not
// counted: from number 4 of 5, MoveBy(3) returns 1. Each step is a full Next or Prior, with its
// AfterScroll event.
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

int DataSet::InsertingRow() const {
    if (state_ != DataSetState::Insert) return -1;
    if (insertAt_ >= RowCount()) return static_cast<int>(VisibleCount());
    if (AllVisible()) return static_cast<int>(insertAt_);
    EnsureIndex();
    // insertAt_ counts hidden records too, so it is turned into a visible row: with visible
    // positions 1, 4, 6, inserting at 4 gives row 1.
    return static_cast<int>(std::lower_bound(visible_.begin(), visible_.end(), static_cast<std::uint32_t>(insertAt_)) -
                            visible_.begin());
}

// Gives the stored cells, so for a record being edited the values are those before the edit.
const Cell* DataSet::RecordCells(int row) const {
    if (!Active() || row < 0 || static_cast<std::size_t>(row) >= VisibleCount()) return nullptr;
    return store_.Cells(IdAt(PositionOfRow(static_cast<std::size_t>(row))));
}

void DataSet::Reposition() {
    // The current record if it is still visible, else the next one, else the one before.
    const std::size_t n = VisibleCount();
    if (n == 0) {
        hasCurrent_ = false;
    } else {
        // Taking out the last record can leave cur_ one past the end.
        if (cur_ >= RowCount()) cur_ = RowCount() - 1;
        const std::size_t upTo = VisibleUpTo(cur_);
        const bool visible = upTo > 0 && PositionOfRow(upTo - 1) == cur_;
        // With visible positions 1, 4, 6, cur_ at 5 gives upTo 2 and moves to row 2, position 6.
        // At 7, upTo is 3, no row follows, and row 2 is taken again. As n is above 0, upTo - 1
        // cannot go below 0 here.
        if (!visible) MoveToRow(upTo < n ? upTo : upTo - 1);
        hasCurrent_ = true;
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
        // For a blank part the search finds nothing and the plus one wraps to 0, so the name stays
        // empty. Blank parts are skipped: "ID; ;NAME" names two fields.
        name.erase(name.find_last_not_of(' ') + 1);
        if (!name.empty()) keys.push_back(&FieldByName(name));
    }
    if (keys.size() != values.size() || keys.empty()) RaiseError("Locate needs one value per field");
    // Comes after the arguments are checked, so a wrong field name does not post a pending edit.
    CheckBrowseMode();
    auto matches = [&](const Cell* cells) {
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const Cell& cell = cells[static_cast<std::size_t>(keys[k]->Index())];
            const rtl::Variant& want = values[k];
            // Null matches null and nothing else.
            if (want.IsNull() || cell.IsNull()) {
                if (want.IsNull() != cell.IsNull()) return false;
                continue;
            }
            const bool wantNumber = want.Type() == rtl::VarType::Integer || want.Type() == rtl::VarType::Float ||
                                    want.Type() == rtl::VarType::Currency || want.Type() == rtl::VarType::Date;
            // Two numbers are compared by value and the options play no part. If either side is
            // not a number, both are compared as text.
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
    // Starts from the first visible record, wherever the cursor is, and takes the first match.
    // Without a match the cursor stays where it was.
    for (std::size_t row = 0, n = VisibleCount(); row < n; ++row) {
        const std::size_t position = PositionOfRow(row);
        if (!matches(store_.Cells(IdAt(position)))) continue;
        MoveTo(position);
        eof_ = bof_ = false;
        Scrolled();
        return true;
    }
    return false;
}

bool DataSet::Locate(const std::string& field, const rtl::Variant& value, LocateOptions options) {
    return Locate(field, std::vector<rtl::Variant>{value}, options);
}

// A bookmark holds the opening and the record's id (plus one, so that none is null).
Bookmark DataSet::GetBookmark() const {
    if (!hasCurrent_) return nullptr;
    // The opening fills the upper 32 bits and the id plus one the lower: opening 2 and id 4 give
    // (2 << 32) | 5. This takes 64-bit pointers, and the result is a number that must not be
    // dereferenced.
    const std::uintptr_t mark = (static_cast<std::uintptr_t>(opening_) << 32) | (IdAt(cur_) + std::uintptr_t{1});
    return reinterpret_cast<Bookmark>(mark);
}

std::optional<std::size_t> DataSet::VisiblePositionOf(Bookmark bookmark) const {
    if (!bookmark || !Active()) return std::nullopt;
    const auto mark = reinterpret_cast<std::uintptr_t>(bookmark);
    if (static_cast<std::uint32_t>(mark >> 32) != opening_) return std::nullopt;
    const auto id = static_cast<Id>((mark & 0xffffffffu) - 1);
    // Records keep their places unless some were put in or taken out.
    std::size_t position = id;
    // The id is tried as the position first, which is right for an untouched order. The search
    // runs only if that fails; with no list kept, rows_ is empty and it finds nothing.
    if (position >= RowCount() || IdAt(position) != id) {
        auto it = std::find(rows_.begin(), rows_.end(), id);
        if (it == rows_.end()) return std::nullopt;
        position = static_cast<std::size_t>(it - rows_.begin());
    }
    const std::size_t upTo = VisibleUpTo(position);
    // A record that exists but is deleted or filtered out does not count as found.
    if (upTo == 0 || PositionOfRow(upTo - 1) != position) return std::nullopt;
    return position;
}

bool DataSet::BookmarkValid(Bookmark bookmark) const { return VisiblePositionOf(bookmark).has_value(); }

void DataSet::GotoBookmark(Bookmark bookmark) {
    CheckBrowseMode();
    // Looked up after the pending edit is posted, since posting may shift positions or hide the
    // record.
    const auto position = VisiblePositionOf(bookmark);
    if (!position) RaiseError("Record not found");
    MoveTo(*position);
    eof_ = bof_ = false;
    Scrolled();
}

void DataSet::EnableControls() {
    // Calls nest, and one without a matching DisableControls does nothing. Notices held back in
    // between are not kept; one full refresh stands in for them.
    if (disabled_ > 0 && --disabled_ == 0) {
        NotifyState();
        NotifyData();
    }
}

void DataSet::SetFiltered(bool filtered) {
    filtered_ = filtered;
    InvalidateIndex();
    if (Active()) Refilter();
}

void DataSet::Refilter() {
    CheckBrowseMode();
    InvalidateIndex();
    Reposition();
    NotifyData();
}

// ---- editing ------------------------------------------------------------------

bool DataSet::CanModify() const { return true; }

void DataSet::StartInsert(bool append) {
    CheckBrowseMode();
    if (!CanModify()) RaiseError("Cannot modify a read-only dataset");
    Fire(BeforeInsert);
    SetBuffer(std::vector<SqlValue>(fields_.size()));
    modified_.assign(fields_.size(), false);
    // A position among all records, hidden ones included. cur_ is left alone, so Cancel can return
    // to the record that was current.
    insertAt_ = append || !hasCurrent_ ? RowCount() : cur_;
    state_ = DataSetState::Insert;
    // Fired once the state is Insert, because SetCurrentCell refuses values in Browse, and before
    // the controls are told, so they show the defaults the handler sets.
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
    // The edit works on a copy. That is why Cancel needs only to drop the buffer, and why OldCell
    // can still read the former values from the store.
    SetBuffer(Values(IdAt(cur_)));
    modified_.assign(fields_.size(), false);
    state_ = DataSetState::Edit;
    NotifyState();
    Fire(AfterEdit);
}

void DataSet::Post() {
    CheckActive();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
    // What the user typed into a control that still has the focus is part
    // of the record being posted.
    sources_.ForEach([](DataSource* s) { s->NotifyUpdateRecord(); });
    // Fired after the controls have handed in their text, so the handler sees the values that will
    // be posted.
    Fire(BeforePost);
    if (state_ == DataSetState::Edit) {
        const Id id = IdAt(cur_);
        if (!CachedUpdates) {
            // Writing comes before Store: if it throws, the record is unchanged and the edit is
            // still open to be corrected.
            WriteThrough(UpdateKind::Modify, buffer_, Values(id));
        } else if (Status(id) == UpdateStatus::Unmodified) {
            // Later edits keep the values as read; an inserted record stays inserted.
            changes_[id] = {UpdateStatus::Modified, Values(id)};
        }
        Store(id, buffer_);
        IndexChanged(cur_);
    } else {
        if (!CachedUpdates) WriteThrough(UpdateKind::Insert, buffer_, buffer_);
        // The record must be in the store, and its status noted, before InsertRow and
        // IndexInserted work with its id.
        const Id id = store_.Add(bufferCells_.data());
        if (CachedUpdates) changes_[id] = {UpdateStatus::Inserted, {}};
        InsertRow(insertAt_, id);
        IndexInserted(insertAt_);
        cur_ = insertAt_;
    }
    state_ = DataSetState::Browse;
    SetBuffer({});
    // If the filter now hides the posted record, the cursor goes to a visible neighbour.
    Reposition();
    NotifyState();
    NotifyData();
    Fire(AfterPost);
}

void DataSet::Cancel() {
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
    state_ = DataSetState::Browse;
    SetBuffer({});
    Reposition();
    NotifyState();
    NotifyData();
    Fire(AfterCancel);
}

void DataSet::Delete() {
    CheckActive();
    // A record being inserted is not in the store yet, so there is only the buffer to drop; the
    // delete events do not fire.
    if (state_ == DataSetState::Insert) return Cancel();
    if (!hasCurrent_) RaiseError("Cannot perform this operation on an empty dataset");
    if (!CanModify()) RaiseError("Cannot modify a read-only dataset");
    Fire(BeforeDelete);
    // The open edit is dropped and not posted. This waits until BeforeDelete has run, so a handler
    // that stops the deletion leaves the edit as it was.
    if (state_ == DataSetState::Edit) {
        state_ = DataSetState::Browse;
        SetBuffer({});
        NotifyState();
    }
    const Id id = IdAt(cur_);
    if (!CachedUpdates) {
        const std::vector<SqlValue> values = Values(id);
        WriteThrough(UpdateKind::Delete, values, values);
        EraseRow(cur_);
    } else if (Status(id) == UpdateStatus::Inserted) {
        // The database never had this record, so it goes without a trace and ApplyUpdates has
        // nothing to write for it.
        EraseRow(cur_);
    } else {
        Change& change = changes_[id];
        // A new entry starts as Unmodified and takes its original values now. A record modified
        // earlier keeps those it was read with: read as 5, posted as 7, then deleted, its original
        // is still 5.
        if (change.status == UpdateStatus::Unmodified) change.original = Values(id);
        change.status = UpdateStatus::Deleted;
        // Must come before IndexChanged, as Passes looks for deleted records only when this count
        // is above 0.
        ++hidden_;
        IndexChanged(cur_);
    }
    Reposition();
    NotifyData();
    Fire(AfterDelete);
    if (hasCurrent_) Fire(AfterScroll);
}

// ---- cached updates -------------------------------------------------------------

void DataSet::WriteThrough(UpdateKind kind, const std::vector<SqlValue>& values,
                           const std::vector<SqlValue>& original) {
    Database* database = StatementDatabase();
    if (!database) RaiseError("No database to write the changes to");
    if (!UpdateObject) RaiseError("Cannot modify a read-only dataset");
    UpdateObject->Apply(kind, *this, *database, values, original);
}

bool DataSet::UpdatesPending() const { return !changes_.empty(); }

void DataSet::ApplyUpdates() {
    CheckBrowseMode();
    if (!UpdatesPending()) return;
    Database* database = StatementDatabase();
    if (!database) RaiseError("No database to apply the updates to");
    if (!UpdateObject) RaiseError("No update object to apply the cached updates");
    // All of this dataset's changes or none of them, in a transaction or not.
    JoinOrOwnTransaction apply(*database);
    const std::vector<SqlValue> none(fields_.size());
    // Deletions go first, so a unique key they free can be taken by a modified or inserted record.
    for (UpdateStatus pass : {UpdateStatus::Deleted, UpdateStatus::Modified, UpdateStatus::Inserted})
        for (std::size_t p = 0, n = RowCount(); p < n; ++p) {
            const Id id = IdAt(p);
            auto change = changes_.find(id);
            if (change == changes_.end() || change->second.status != pass) continue;
            UpdateKind kind = pass == UpdateStatus::Deleted    ? UpdateKind::Delete
                              : pass == UpdateStatus::Modified ? UpdateKind::Modify
                                                               : UpdateKind::Insert;
            const std::vector<SqlValue> values = Values(id);
            // A cached insert holds an empty original, so a list with one default value per field
            // stands in and can be indexed like the others.
            const std::vector<SqlValue>& original = pass == UpdateStatus::Inserted ? none : change->second.original;
            if (OnApplyRecord && !OnApplyRecord(kind, values, original)) continue;
            UpdateObject->Apply(kind, *this, *database, values, original);
        }
    // An exception before this point leaves the transaction uncommitted. changes_ is kept either
    // way, so until CommitUpdates or CancelUpdates the changes remain pending and another call
    // would write them again.
    apply.Commit();
}

void DataSet::CommitUpdates() {
    CheckActive();
    // Runs backwards so that a removal shifts only positions already dealt with.
    for (std::size_t i = RowCount(); i-- > 0;) {
        if (Status(IdAt(i)) != UpdateStatus::Deleted) continue;
        RemoveRow(i);
        // Keeps cur_ on the same record: with cur_ at 5, removing position 2 makes it 4. If the
        // current record itself goes, cur_ names its successor and Reposition settles the rest.
        if (cur_ > i) --cur_;
    }
    changes_.clear();
    hidden_ = 0;
    InvalidateIndex();
    Reposition();
}

void DataSet::CancelUpdates() {
    CheckActive();
    // Drops an open edit first; its buffer belongs to a record that is about to be restored or
    // removed.
    Cancel();
    for (std::size_t i = RowCount(); i-- > 0;) {
        const Id id = IdAt(i);
        auto change = changes_.find(id);
        if (change == changes_.end()) continue;
        if (change->second.status == UpdateStatus::Inserted) {
            RemoveRow(i);
            if (cur_ > i) --cur_;
        } else {
            // Serves modified and deleted records alike; a deleted one shows again once changes_
            // and hidden_ are cleared below.
            Store(id, change->second.original);
        }
    }
    changes_.clear();
    hidden_ = 0;
    InvalidateIndex();
    Reposition();
    NotifyData();
}

UpdateStatus DataSet::RecordUpdateStatus() const { return hasCurrent_ ? Status(IdAt(cur_)) : UpdateStatus::Unmodified; }

// ---- data sources ---------------------------------------------------------------

void DataSet::AttachSource(DataSource* source) { sources_.Add(source); }

void DataSet::DetachSource(DataSource* source) { sources_.Remove(source); }

void DataSet::NotifyData() {
    if (disabled_ > 0) return;
    // The null pointer means that no single field is singled out, unlike the notice from
    // SetCurrentCell.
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
