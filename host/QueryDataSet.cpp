#include "host/QueryDataSet.h"

namespace host {

QueryDataSet::QueryDataSet() = default;
QueryDataSet::~QueryDataSet() = default;

// The field object may change when the query reopens: each call takes the
// current one.
const printing::FormField& QueryDataSet::wrap(const db::Field& field, const std::string& name) {
    Field& f = fields_[name];
    f.field = &field;
    return f;
}

const printing::FormField& QueryDataSet::FieldByName(const std::string& name) {
    return wrap(query_.FieldByName(name), name);
}

const printing::FormField* QueryDataSet::FindField(const std::string& name) {
    const db::Field* field = query_.FindField(name);
    return field ? &wrap(*field, name) : nullptr;
}

}  // namespace host
