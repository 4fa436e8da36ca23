#pragma once
// A dataset that lives in memory only: its fields are declared in code, its
// records are what the code posts, and a filter can hide some of them.
#include <string>
#include <vector>

#include "platform/db/DataSet.h"

namespace db {

class MemDataSet : public DataSet {
public:
    // Declares a field; takes effect at the next Open.
    void AddFieldDef(const std::string& name, FieldType type, int size = 0);
    void ClearFieldDefs() { defs_.clear(); }
    // Removes every record.
    void EmptyTable();

protected:
    void OpenData() override;
    void WriteThrough(UpdateKind, const std::vector<SqlValue>&, const std::vector<SqlValue>&) override {}

private:
    struct Def {
        std::string name;
        FieldType type;
        int size;
    };
    std::vector<Def> defs_;
};

}  // namespace db
