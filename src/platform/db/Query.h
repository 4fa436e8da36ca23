#pragma once
// A statement on a database found by name ("Data_Base"): SQL as lines, named
// parameters, and, for a SELECT, its rows as a dataset.
#include <cstdint>
#include <string>

#include "platform/db/DataSet.h"
#include "platform/db/Param.h"
#include "platform/db/SqlStrings.h"

namespace db {

class Query : public DataSet {
public:
    explicit Query(std::string databaseName = "Data_Base");
    ~Query() override;

    std::string DatabaseName;
    // Changing the text closes the query; parameters of names still used keep their values.
    SqlStrings SQL;

    db::Params& Params() { return params_; }
    int ParamCount() const { return params_.Count(); }
    Param& ParamByName(const std::string& name) { return params_.ParamByName(name); }

    // Runs a statement that returns no rows (or ignores them).
    void ExecSQL();
    std::int64_t RowsAffected() const { return rowsAffected_; }

    Database& GetDatabase() const;
    Database* StatementDatabase() override { return &GetDatabase(); }

protected:
    void OpenData() override;
    void CloseData() override;
    bool CanModify() const override { return CachedUpdates || UpdateObject; }

private:
    void SqlChanged();

    db::Params params_;
    std::int64_t rowsAffected_ = 0;
    Database* openedOn_ = nullptr;
};

}  // namespace db
