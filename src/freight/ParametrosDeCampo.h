#pragma once
// A field of a row into a parameter of a statement, as the freight screens
// bind them: numbers as floating-point values, dates as dates; a null field
// binds null.
#include "platform/db/Query.h"

namespace freight {

inline void ParametroNumero(db::Query& q, const char* param, const db::Field& f) {
    if (f.IsNull()) q.ParamByName(param).Clear();
    else q.ParamByName(param).AsFloat = f.AsFloat();
}

inline void ParametroData(db::Query& q, const char* param, const db::Field& f) {
    if (f.IsNull()) q.ParamByName(param).Clear();
    else q.ParamByName(param).AsDateTime = f.AsDateTime();
}

}  // namespace freight
