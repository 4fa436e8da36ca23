#pragma once
// A dataset: records held in memory, fields on the current record,
// navigation, edit states, events and cached updates. Query reads its
// records from the server; MemDataSet keeps its own.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Field.h"
#include "platform/db/ObserverList.h"
#include "platform/db/SqlValue.h"

namespace db {

class DataSource;
class Database;
class UpdateSql;

enum class DataSetState { Inactive, Browse, Edit, Insert };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
enum class UpdateKind { Modify, Insert, Delete };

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
    std::function<bool(DataSet&)> OnFilterRecord;

    virtual void Open();
    virtual void Close();
    bool Active() const { return state_ != DataSetState::Inactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    DataSetState State() const { return state_; }

    int FieldCount() const { return static_cast<int>(fields_.size()); }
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
    int RecordCount() const;
    int RecNo() const;  // 1-based; 0 without a record
    void SetRecNo(int recNo);
    // Moves by distance records (negative: back); returns how far it got.
    int MoveBy(int distance);
    // The cells of the row-th (0-based) visible record without moving to it;
    // null outside the records. Grids read their rows through this.
    const SqlValue* RecordCells(int row) const;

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
    void ApplyUpdates();
    void CommitUpdates();
    void CancelUpdates();
    UpdateStatus RecordUpdateStatus() const;

    // The database statements run on (a query's); null for a memory dataset.
    virtual Database* StatementDatabase() { return nullptr; }

    // Used by Field.
    const SqlValue& CurrentCell(int index) const {
        if (state_ == DataSetState::Browse && hasCurrent_ && !probe_) return rows_[cur_]->values[index];
        return OtherCell(index);
    }
    const SqlValue& OldCell(int index) const;
    void SetCurrentCell(int index, SqlValue v);
    bool CellModified(int index) const;

    // Used by DataSource.
    void AttachSource(DataSource* source);
    void DetachSource(DataSource* source);

protected:
    struct Record {
        SqlValue* values = nullptr;      // one cell per field, in the dataset's cell store
        std::vector<SqlValue> original;  // as read, while the record is changed in the cache
        UpdateStatus status = UpdateStatus::Unmodified;
    };

    // Fills the fields and the records; called by Open after BeforeOpen.
    virtual void OpenData() = 0;
    virtual bool CanModify() const;
    virtual void CloseData() {}
    // Writes one change at once (datasets without cached updates).
    virtual void WriteThrough(UpdateKind kind, const Record& record, const std::vector<SqlValue>& values);
    void ApplyRecord(UpdateKind kind, const Record& record, const std::vector<SqlValue>& values);

    void ClearFields() { fields_.clear(); }
    Field& AddField(const std::string& name, FieldType type, int size = 0);
    // Records are made for the width set here (the number of fields).
    void SetRecordWidth(std::size_t width) { width_ = width; }
    Record* NewRecord();  // not yet in the dataset's order
    void AppendRecord(Record* record) { rows_.push_back(record); }
    void ClearRecords();
    void RaiseError(const std::string& message) const;
    void CheckActive() const;

private:
    const SqlValue& OtherCell(int index) const;
    bool Visible(std::size_t row) const;
    std::ptrdiff_t NextVisible(std::ptrdiff_t from, int step) const;
    void Scrolled();
    void MoveTo(std::size_t row);
    void NotifyData();
    void NotifyScroll();
    void NotifyState();
    void Fire(const Event& e) {
        if (e) e(*this);
    }
    void StartInsert(bool append);
    void Reposition();

    std::vector<std::unique_ptr<Field>> fields_;
    std::vector<Record*> rows_;  // the records in order; they live in recordChunks_
    static constexpr std::size_t kRecordChunk = 256;
    std::vector<std::unique_ptr<Record[]>> recordChunks_;
    std::size_t recordsUsed_ = 0;
    std::vector<std::unique_ptr<SqlValue[]>> cellChunks_;
    std::size_t chunkUsed_ = 0, chunkSize_ = 0, width_ = 0;
    DataSetState state_ = DataSetState::Inactive;
    std::size_t cur_ = 0;  // index into rows_ of the current record, when hasCurrent_
    bool hasCurrent_ = false;
    bool eof_ = true, bof_ = true;
    int disabled_ = 0;
    bool filtered_ = false;
    std::size_t hidden_ = 0;  // deleted records kept for the cache
    // The record being edited or inserted.
    std::vector<SqlValue> buffer_;
    std::vector<bool> modified_;
    std::size_t insertAt_ = 0;
    ObserverList<DataSource> sources_;
    // Set while the filter looks at a record that is not the current one.
    const SqlValue* probe_ = nullptr;
};

}  // namespace db
