/*
 * Asks the database for a company's billing date and turns every outcome without a usable date
 * into the workstation's date.
 */
#include "printing/fixed/DataFaturamento.h"

#include <exception>

#include "platform/db/Query.h"
#include "platform/rtl/Format.h"

namespace printing::fixed {

rtl::TDateTime DataFaturamento(const std::string& codigoEmpresa) {
    try {
        db::Query faturamento;
        // The company's code is bound, never written into the statement.
        faturamento.SQL.Add(
            "SELECT VORLA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO(:CODIGO_EMPRESA) Data_Faturamento FROM dual");
        db::Param& codigo = faturamento.ParamByName("CODIGO_EMPRESA");
        // A blank code is bound as null, so the server function still runs. Text that is not a
        // number makes StrToFloat throw, which leads to the fallback below.
        if (rtl::Trim(codigoEmpresa).empty()) codigo.Value = rtl::Variant();
        else codigo.AsFloat = rtl::StrToFloat(rtl::Trim(codigoEmpresa));
        faturamento.Open();
        if (faturamento.IsEmpty()) return rtl::Date();
        const db::Field& data = faturamento.FieldByName("Data_Faturamento");
        return data.IsNull() ? rtl::Date() : data.GetAsDateTime();
    } catch (const std::exception&) {
        return rtl::Date();
    }
}

}  // namespace printing::fixed
