#pragma once
// The export that opens the freight-closing list.
extern "C" {

// Only the second argument is read: true shows the list modally (after the
// clock check), false modelessly.
__attribute__((visibility("default"))) void Ex_F_FechamentoFreteVendas(void* reserved, bool ModoDeAbertura);
}

namespace freight {

class TF_FechamentoFreteVendas;

// Shows the form: modally after the clock check (and frees it afterwards),
// or modelessly, handing it to the application object.
void ExibeFechamentoFreteVendas(TF_FechamentoFreteVendas* form, bool ModoDeAbertura);

}  // namespace freight
