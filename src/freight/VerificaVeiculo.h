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

// What an inactive vehicle does: the information with the row's
// PLACA_VEICULO and VEICULO_DESCRICAO cleared (a load list, the list's row
// check), or the warning with the row as it was (a trip's vehicle code).
enum class VeiculoInativo { InformaELimpa, Avisa };

// Reads the vehicle of `codigo`. A code no vehicle has: the warning, then
// `naoLocalizado` (the caller's focus), then the silent abort. An inactive
// vehicle: as `inativo` says, then the silent abort.
Veiculo VerificaVeiculo(db::DataSet& linha, std::int64_t codigo, const std::function<void()>& naoLocalizado = {},
                        VeiculoInativo inativo = VeiculoInativo::InformaELimpa);

}  // namespace freight
