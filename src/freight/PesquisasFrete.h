#pragma once
// Lookups that more than one freight screen offers.

namespace freight {

// The active vehicles with their plate and default driver.
inline constexpr const char* kPesquisaVeiculo =
    R"(SELECT distinct SUBSTR(VORLA_FRO.DESCRICAO_EQUIPAMENTO(e.codigo_equipamento), 1, 30) "Descrição",
       e.codigo_equipamento "Código", e.numero_placa "Placa", f.nome "Motorista"
  FROM VORLA_FRO.EQUIPAMENTO e
  LEFT JOIN VORLA_VEN.PARAMETRO_EQUIPAMENTO p ON p.codigo_equipamento = e.codigo_equipamento
  LEFT JOIN VORLA_RH.FUNCIONARIO f ON f.codigo_funcionario = p.codigo_motorista
 WHERE 1 = 1
   AND e.ativo_inativo = 'A')";

// Every employee.
inline constexpr const char* kPesquisaMotorista = R"(SELECT Nome "Nome", codigo_funcionario "Código"
  FROM VORLA_RH.FUNCIONARIO)";

}  // namespace freight
