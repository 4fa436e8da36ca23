/*
 * Rebuilds the fields from their declared definitions at each open, and can drop all records while
 * staying open.
 */
#include "platform/db/MemDataSet.h"

namespace db {

void MemDataSet::AddFieldDef(const std::string& name, FieldType type, int size) { defs_.push_back({name, type, size}); }

void MemDataSet::OpenData() {
    ClearFields();
    SetRecordWidth(defs_.size());
    for (const auto& d : defs_) AddField(d.name, d.type, d.size);
}

void MemDataSet::EmptyTable() {
    CheckActive();
    // Ends a pending edit before the records go.
    Cancel();
    ClearRecords();
    Refilter();
}

}  // namespace db
