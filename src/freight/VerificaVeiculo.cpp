/*
 * Looks a vehicle up by its code and either returns its description and plate or shows a message
 * and throws, so a caller that gets a result has an existing, active vehicle.
 */
#include "freight/VerificaVeiculo.h"

#include "platform/db/Query.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/rtl/Exceptions.h"

namespace freight {

Veiculo VerificaVeiculo(db::DataSet& linha, std::int64_t codigo, const std::function<void()>& naoLocalizado,
                        VeiculoInativo inativo) {
    db::Query q("Data_Base");
    q.SQL.Text(
        "SELECT substr(vorla_fro.descricao_equipamento(:codigo),1,30) Descricao, numero_placa, e.ativo_inativo "
        "FROM vorla_fro.equipamento e where codigo_equipamento = :codigo ");
    q.ParamByName("codigo").AsInteger = codigo;
    q.Open();
    if (q.IsEmpty()) {
        ui::MessageDlg("Atenção! Veículo não localizado. Verifique!", ui::mtWarning, {ui::mbOK});
        if (naoLocalizado) naoLocalizado();
        throw rtl::EAbort();
    }
    // Only 'A' passes; any other value counts as inactive.
    if (q.FieldByName("ATIVO_INATIVO").AsString() != "A") {
        if (inativo == VeiculoInativo::Avisa) {
            ui::MessageDlg("Atenção! Veículo encontra-se Inativo no sistema. Verifique!", ui::mtWarning, {ui::mbOK});
            throw rtl::EAbort();
        }
        ui::MessageDlg("Atenção! Veículo encontra-se Inativo no sistema. Verifique!", ui::mtInformation, {ui::mbOK});
        // The one branch that changes linha: the caller's row loses its plate and description but
        // keeps its other fields.
        linha.FieldByName("PLACA_VEICULO").Clear();
        linha.FieldByName("VEICULO_DESCRICAO").Clear();
        throw rtl::EAbort();
    }
    return {q.FieldByName("Descricao").Value(), q.FieldByName("numero_placa").Value()};
}

}  // namespace freight
