#pragma once
// The host's datasets of its certificate forms: a query of the host's own
// data layer behind the interface the module calls.
#include <map>
#include <string>

#include "platform/db/Query.h"
#include "printing/FormDataSet.h"

namespace host {

class QueryDataSet final : public printing::FormDataSet {
public:
    QueryDataSet();
    ~QueryDataSet();

    // The host's own query, for the host's own preparation of the form.
    db::Query& Query() { return query_; }

    bool Active() const override { return query_.Active(); }
    void Open() override { query_.Open(); }
    void Close() override { query_.Close(); }
    void First() override { query_.First(); }
    void Next() override { query_.Next(); }
    bool Eof() const override { return query_.Eof(); }
    bool IsEmpty() const override { return query_.IsEmpty(); }
    const printing::FormField& FieldByName(const std::string& name) override;
    const printing::FormField* FindField(const std::string& name) override;
    printing::FormBookmark GetBookmark() const override { return query_.GetBookmark(); }
    void GotoBookmark(printing::FormBookmark bookmark) override { query_.GotoBookmark(bookmark); }
    std::string StatementText() const override { return query_.SQL.Text(); }
    void SetStatementText(const std::string& text) override { query_.SQL.Text(text); }
    void AddStatementLine(const std::string& line) override { query_.SQL.Add(line); }

private:
    // One per field name asked for; it reads the field of the current row.
    class Field final : public printing::FormField {
    public:
        const db::Field* field = nullptr;
        bool IsNull() const override { return field->IsNull(); }
        std::string AsString() const override { return field->GetAsString(); }
        double AsFloat() const override { return field->GetAsFloat(); }
        std::int64_t AsInteger() const override { return field->GetAsInteger(); }
        double AsDateTime() const override { return field->GetAsDateTime(); }
    };
    const printing::FormField& wrap(const db::Field& field, const std::string& name);

    db::Query query_;
    std::map<std::string, Field> fields_;
};

}  // namespace host
