#pragma once
// The vehicle of a load list or carrier trip, as the freight screens check
// it before they take it: it must exist and be active.
#include <functional>
#include <string>

#include "platform/db/DataSet.h"
#include "platform/rtl/Variant.h"

namespace freight {

struct Veiculo {
    rtl::Variant Descricao;  // the first 30 characters of the registered description
    rtl::Variant Placa;
};

// Reads the vehicle of `codigo`. A code no vehicle has: the warning, then
// `naoLocalizado` (the caller's focus), then the silent abort. An inactive
// vehicle: the information, the row's PLACA_VEICULO and VEICULO_DESCRICAO
// cleared, the silent abort.
Veiculo VerificaVeiculo(db::DataSet& linha, std::int64_t codigo, const std::function<void()>& naoLocalizado = {});

}  // namespace freight
