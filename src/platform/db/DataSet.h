#pragma once
// A dataset: records held in memory, fields on the current record,
// navigation, edit states, events and cached updates. Query reads its
// records from the server; MemDataSet keeps its own.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/Field.h"
#include "platform/db/ObserverList.h"
#include "platform/db/RecordStore.h"
#include "platform/db/SqlValue.h"

namespace db {

class Command;
class DataSource;
class Database;
class UpdateSql;

enum class DataSetState { Inactive, Browse, Edit, Insert };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
enum class UpdateKind { Modify, Insert, Delete };

// Names one record of one opening of a dataset; null names none.
using Bookmark = const void*;

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;
};

class DataSet {
public:
    using Event = std::function<void(DataSet&)>;

    DataSet();
    virtual ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    std::string Name;

    // Events; an rtl::EAbort raised by a Before event cancels the operation.
    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose, AfterScroll;
    Event BeforeInsert, AfterInsert, OnNewRecord, BeforeEdit, AfterEdit;
    Event BeforePost, AfterPost, AfterCancel, BeforeDelete, AfterDelete;
    // Records for which this returns false are hidden while Filtered is set.
    // It is asked once per record when the filter is set or Refilter is
    // called, and again for a record that is posted; call Refilter when what
    // it looks at changes.
    std::function<bool(DataSet&)> OnFilterRecord;

    virtual void Open();
    virtual void Close();
    bool Active() const { return state_ != DataSetState::Inactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    DataSetState State() const { return state_; }

    int FieldCount() const { return static_cast<int>(fields_.size()); }
    // Changes whenever the fields are made anew; no two makings of fields, of
    // this dataset or another, share a number.
    std::uint64_t FieldsVersion() const { return fieldsVersion_; }
    Field& Fields(int index) const;
    // Case-insensitive; FieldByName raises EDatabaseError when absent.
    Field& FieldByName(const std::string& name) const;
    Field* FindField(const std::string& name) const;

    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const;
    bool Bof() const;
    bool IsEmpty() const;
    // The visible records are indexed: counting them, the current one's
    // number, going to a number and reading a row in place take no walk
    // through the records.
    int RecordCount() const;
    int RecNo() const;  // 1-based; 0 without a record
    void SetRecNo(int recNo);
    // Moves by distance records (negative: back); returns how far it got.
    int MoveBy(int distance);
    // The 0-based row among the visible records at which the record being
    // inserted stands (the current one and those after it come after it);
    // -1 when no record is being inserted.
    int InsertingRow() const;
    // The cells of the row-th (0-based) visible record without moving to it;
    // null outside the records. Grids read their rows through this.
    const Cell* RecordCells(int row) const;

    // Fields separated by ';', one value per field.
    bool Locate(const std::string& fields, const std::vector<rtl::Variant>& values, LocateOptions options = {});
    bool Locate(const std::string& field, const rtl::Variant& value, LocateOptions options = {});

    Bookmark GetBookmark() const;
    bool BookmarkValid(Bookmark bookmark) const;
    void GotoBookmark(Bookmark bookmark);

    // Linked controls are told nothing until the last EnableControls.
    void DisableControls() { ++disabled_; }
    void EnableControls();
    bool ControlsDisabled() const { return disabled_ > 0; }

    void Insert();
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Posts a pending edit, as navigation does.
    void CheckBrowseMode();

    bool Filtered() const { return filtered_; }
    void SetFiltered(bool filtered);
    void Refilter();  // evaluates the filter again and tells the controls

    // Cached updates: changes stay in the records until ApplyUpdates writes
    // them through the UpdateObject; CommitUpdates then clears the cache and
    // CancelUpdates puts every record back as it was read.
    bool CachedUpdates = false;
    UpdateSql* UpdateObject = nullptr;
    bool UpdatesPending() const;
    // Asked by ApplyUpdates for each change before it is written, with the
    // record's values and its values as read: false leaves the change
    // unwritten (it counts as applied and goes with CommitUpdates). Without
    // a handler every change is written.
    std::function<bool(UpdateKind kind, const std::vector<SqlValue>& values, const std::vector<SqlValue>& original)>
        OnApplyRecord;
    void ApplyUpdates();
    void CommitUpdates();
    void CancelUpdates();
    UpdateStatus RecordUpdateStatus() const;

    // The database statements run on (a query's); null for a memory dataset.
    virtual Database* StatementDatabase() { return nullptr; }

    // Used by Field.
    const Cell& CurrentCell(int index) const {
        if (state_ == DataSetState::Browse && hasCurrent_ && !probe_)
            return store_.Cells(IdAt(cur_))[static_cast<std::size_t>(index)];
        return OtherCell(index);
    }
    // The value as read (cached updates) or before the current edit; valid
    // until the record changes.
    Cell OldCell(int index) const;
    void SetCurrentCell(int index, SqlValue v);
    bool CellModified(int index) const;

    // Used by DataSource.
    void AttachSource(DataSource* source);
    void DetachSource(DataSource* source);

protected:
    // Fills the fields and the records; called by Open after BeforeOpen.
    virtual void OpenData() = 0;
    virtual bool CanModify() const;
    virtual void CloseData() {}
    // Writes one change at once (datasets without cached updates): the
    // record's values and its values as read.
    virtual void WriteThrough(UpdateKind kind, const std::vector<SqlValue>& values,
                              const std::vector<SqlValue>& original);

    void ClearFields();
    Field& AddField(const std::string& name, FieldType type, int size = 0);
    // Records are made for the width set here (the number of fields).
    void SetRecordWidth(std::size_t width) { store_.SetWidth(width); }
    // Adds a record at the end: a copy of the statement's current row.
    void AppendRecord(const Command& current);
    // A cell of the position-th record in the dataset's order (all records).
    const Cell& StoredCell(std::size_t position, std::size_t column) const {
        return store_.Cells(IdAt(position))[column];
    }
    std::size_t StoredCount() const { return RowCount(); }
    void ClearRecords();
    void RaiseError(const std::string& message) const;
    void CheckActive() const;

private:
    using Id = RecordStore::Id;

    const Cell& OtherCell(int index) const;
    std::vector<SqlValue> Values(Id id) const;
    void Store(Id id, const std::vector<SqlValue>& values);
    UpdateStatus Status(Id id) const;

    // The visible-record index: positions in rows_ of the records that are
    // neither deleted nor filtered out, in order. With no filter and no
    // deleted record every record is visible and no index is kept.
    bool FilterActive() const { return filtered_ && static_cast<bool>(OnFilterRecord); }
    bool AllVisible() const { return !FilterActive() && hidden_ == 0; }
    bool Passes(std::size_t position) const;
    void EnsureIndex() const;
    void InvalidateIndex() { indexed_ = false; }
    // Whether the index is kept and must follow a change.
    bool Maintained();
    std::size_t VisibleCount() const;
    std::size_t PositionOfRow(std::size_t row) const;
    // Visible records at positions up to and including position.
    std::size_t VisibleUpTo(std::size_t position) const;
    // Keeps the index right after one record changed, was put in or taken out.
    void IndexChanged(std::size_t position);
    void IndexInserted(std::size_t position);
    void IndexErased(std::size_t position);
    void EraseRow(std::size_t position);
    std::optional<std::size_t> VisiblePositionOf(Bookmark bookmark) const;

    void Scrolled();
    void MoveTo(std::size_t position);
    void MoveToRow(std::size_t row);
    void NotifyData();
    void NotifyScroll();
    void NotifyState();
    void Fire(const Event& e) {
        if (e) e(*this);
    }
    void StartInsert(bool append);
    void Reposition();
    void SetBuffer(std::vector<SqlValue> values);

    // The records in the dataset's order: until one is put in the middle or
    // taken out, a record's position is its id and no list is kept.
    Id IdAt(std::size_t position) const { return ordered_ ? rows_[position] : static_cast<Id>(position); }
    std::size_t RowCount() const { return ordered_ ? rows_.size() : store_.Count(); }
    void InsertRow(std::size_t position, Id id);
    void RemoveRow(std::size_t position);

    // A record changed in the cache: its status and its values as read.
    struct Change {
        UpdateStatus status = UpdateStatus::Unmodified;
        std::vector<SqlValue> original;
    };

    std::vector<std::unique_ptr<Field>> fields_;
    std::uint64_t fieldsVersion_ = 0;
    RecordStore store_;
    std::vector<Id> rows_;
    bool ordered_ = false;
    std::unordered_map<Id, Change> changes_;  // by id; unchanged records have none
    std::uint32_t opening_ = 0;               // tells bookmarks of earlier openings apart
    DataSetState state_ = DataSetState::Inactive;
    std::size_t cur_ = 0;  // position in rows_ of the current record, when hasCurrent_
    bool hasCurrent_ = false;
    bool eof_ = true, bof_ = true;
    int disabled_ = 0;
    bool filtered_ = false;
    std::size_t hidden_ = 0;  // deleted records kept for the cache
    mutable std::vector<std::uint32_t> visible_;
    mutable bool indexed_ = false;
    mutable bool indexFiltered_ = false;  // the index was made with the filter on
    // The record being edited or inserted, and a look at each of its cells.
    std::vector<SqlValue> buffer_;
    std::vector<Cell> bufferCells_;
    std::vector<bool> modified_;
    std::size_t insertAt_ = 0;
    ObserverList<DataSource> sources_;
    // Set while the filter looks at a record that is not the current one.
    const Cell* probe_ = nullptr;
};

}  // namespace db
