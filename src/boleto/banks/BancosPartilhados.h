#pragma once
// Bank classes whose rules other banks take over: Bradesco's (bank 208),
// ABC do Brasil's (bank 212) and Banco BMP's (banks 133, 208 and 457). Each is
// defined in its own unit.
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

struct TboBanco237 : ArquivosIgnorados {
    static NomeDoBanco GetNomeBanco;
    static RegraDoTitulo CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra;
    static TextosDoBoleto FormatarBoleto;
};

struct TboBanco246 : ArquivosIndisponiveis<TboBanco246> {
    static constexpr std::string_view Codigo = "246";
    static NomeDoBanco GetNomeBanco;
    static RegraDoTitulo CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra;
    static TextosDoBoleto FormatarBoleto;
};

struct TboBanco274 : ArquivosIgnorados {
    static NomeDoBanco GetNomeBanco;
    static RegraDoTitulo CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra;
    static TextosDoBoleto FormatarBoleto;
};

}  // namespace boleto::bancos
