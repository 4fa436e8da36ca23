#pragma once
// The engine interface the datasets talk to. A session is one connection to a
// database server; a command is one prepared statement text of that server's
// dialect (which may be a block of several statements).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/SqlValue.h"

namespace db {

class Command {
public:
    virtual ~Command() = default;

    // Parameter names (upper case) in order of first appearance.
    virtual const std::vector<std::string>& ParamNames() const = 0;
    virtual void Bind(std::size_t param, const SqlValue& value) = 0;

    // Runs the statement. When it returns rows, Fetch then moves through them.
    virtual void Execute() = 0;
    virtual bool ReturnsRows() const = 0;
    virtual bool Fetch() = 0;
    virtual void Finish() = 0;  // ends a result early

    virtual std::size_t ColumnCount() const = 0;
    virtual std::string ColumnName(std::size_t column) const = 0;
    // The declared type of the column the result column comes from; empty for
    // expressions.
    virtual std::string ColumnDeclType(std::size_t column) const = 0;
    virtual SqlValue::Kind ColumnKind(std::size_t column) const = 0;
    // A column of the current row, read in place: valid until the next Fetch.
    virtual Cell Column(std::size_t column) const = 0;
    // Every column of the current row, the same way (ColumnCount cells).
    virtual void ReadRow(Cell* cells) const = 0;
    virtual void ReadColumn(std::size_t column, SqlValue& out) const = 0;

    virtual std::int64_t RowsAffected() const = 0;
    virtual const std::string& Text() const = 0;
};

class Session {
public:
    virtual ~Session() = default;

    virtual std::unique_ptr<Command> Prepare(const std::string& sql) = 0;

    virtual void StartTransaction() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    virtual bool InTransaction() const = 0;

    // Nested units inside or outside a transaction: undone alone on failure.
    virtual void Savepoint(const std::string& name) = 0;
    virtual void ReleaseSavepoint(const std::string& name) = 0;
    virtual void RollbackToSavepoint(const std::string& name) = 0;
};

// Runs a statement with `values` bound in order, through every row it returns.
void Run(Session& session, const std::string& sql, const std::vector<SqlValue>& values = {});
// The first column of the first row a query returns; null when it returns none.
SqlValue Scalar(Session& session, const std::string& sql);

}  // namespace db
