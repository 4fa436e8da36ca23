#pragma once
// A dataset of the host's certificate form as a layout reaches it. The host
// owns the form's datasets and runs them on its own data layer; the module
// only calls through this interface, so the code that runs on a dataset is
// always the host's, whatever copy of the data layer the module carries.
// Changing this interface changes the host-module interface version
// (frame/InterfaceVersion.h).
#include <cstdint>
#include <string>

namespace printing {

// A field of the current row.
class FormField {
public:
    virtual bool IsNull() const = 0;
    virtual std::string AsString() const = 0;
    virtual double AsFloat() const = 0;
    virtual std::int64_t AsInteger() const = 0;
    virtual double AsDateTime() const = 0;  // day number, as rtl::TDateTime

protected:
    ~FormField() = default;
};

// A row to come back to (the rows selected in a grid of the form).
using FormBookmark = const void*;

class FormDataSet {
public:
    // The statement, line by line as on a query: SQL.Clear(), SQL.Add(line),
    // SQL.Text(text). Changing it closes the dataset.
    class Statement {
    public:
        explicit Statement(FormDataSet& owner) : owner_(owner) {}
        std::string Text() const { return owner_.StatementText(); }
        void Text(const std::string& text) { owner_.SetStatementText(text); }
        void Add(const std::string& line) { owner_.AddStatementLine(line); }
        void Clear() { owner_.SetStatementText({}); }

    private:
        FormDataSet& owner_;
    };
    Statement SQL{*this};

    virtual bool Active() const = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    virtual bool IsEmpty() const = 0;
    // Raises the data layer's error when the dataset has no such field.
    virtual const FormField& FieldByName(const std::string& name) = 0;
    // Nothing when the dataset has no such field.
    virtual const FormField* FindField(const std::string& name) = 0;
    virtual FormBookmark GetBookmark() const = 0;
    virtual void GotoBookmark(FormBookmark bookmark) = 0;

    virtual std::string StatementText() const = 0;
    virtual void SetStatementText(const std::string& text) = 0;
    virtual void AddStatementLine(const std::string& line) = 0;

    FormDataSet(const FormDataSet&) = delete;
    FormDataSet& operator=(const FormDataSet&) = delete;

protected:
    FormDataSet() = default;
    ~FormDataSet() = default;  // the host frees its datasets, never the module
};

}  // namespace printing
