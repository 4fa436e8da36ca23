#pragma once
// What the slip fillers share: the slip texts prepared once per fill, the
// standard observation lines and the printed forms of dates, money, people
// and addresses.
#include <functional>
#include <string>

#include "boleto/BancoRegistro.h"
#include "boleto/Titulo.h"
#include "boleto/layouts/PartesBoleto.h"
#include "boleto/layouts/RelatorioBoleto.h"
#include "platform/rtl/StringList.h"

namespace boleto {

// The five slip texts as the filler prepared them and the bank rewrote them,
// and the CIP box.
struct TextosDoBoleto : TextosBoleto {
    std::string CIP;
};

// Raises "Nosso Número em branco ou Inválido (...)!" for an empty nosso
// número or one whose value is zero; one that is not a number raises the
// conversion error.
void ConferirNossoNumero(const std::string& nossoNumero);

// The texts every layout but the one without registration prepares: AgCod as
// agency "/" assignor code, NN with its digit when the account asks for it,
// the wallet and the CIP; then the bank's FormatarBoleto may rewrite the five.
TextosDoBoleto TextosPadrao(TboTitulo& titulo);
// Lets the bank of the title rewrite the five slip texts (silently nothing
// when the bank or its operation is not there).
void FormatarTextos(const TboTitulo& titulo, TextosDoBoleto& textos);

// The standard observation lines, each only when its value is not zero.
void AdicionarObservacoesPadrao(const TboTitulo& titulo, rtl::TStringList& linhas);
// The assignor's address as one line, the postal code unformatted.
std::string EnderecoDoCedente(const TboTitulo& titulo);

std::string Data(rtl::TDateTime data);           // "dd/mm/yyyy"
std::string Valor(rtl::Currency valor);          // "#,##0.00"
std::string ValorPositivo(rtl::Currency valor);  // empty unless above zero
std::string Aceite(TAceiteDocumento aceite);     // "S" or "N"

// Payer's registration with its mask by kind; the number as written for tiOutro.
std::string CPFCGCDoSacado(const TboPessoa& sacado);
// The guarantor's registration, always with the CNPJ mask.
std::string CNPJDoAvalista(const TboPessoa& avalista);
std::string RuaNumeroComplemento(const TboEndereco& e);
std::string CEPBairroCidadeEstado(const TboEndereco& e);

// The caption of the instruction boxes: who answers for what the slip says.
std::string LegendaInstrucoesPadrao(bool sacadorAvalista);

// The parts in print order: the delivery receipt and the registration copy
// only when the title asks for them (otherwise their bands are left out),
// then the compensation part, ending with the typeable line and the bars,
// each from a barcode of its own.
void PreencherPartes(TRelatorioBoleto& r, TboTitulo& t, const std::function<void()>& entrega,
                     const std::function<void(ParteDoBoleto)>& parte);

// Boxes that every layout fills alike in a part: the discount, charged and
// other-credit values; the payer's name, registration and address; the
// guarantor's line (or its caption emptied without a guarantor).
void PreencherValores(TRelatorioBoleto& r, ParteDoBoleto parte, const TboTitulo& t);
void PreencherPagador(TRelatorioBoleto& r, ParteDoBoleto parte, const TboTitulo& t);
void PreencherAvalista(TRelatorioBoleto& r, ParteDoBoleto parte, const TboTitulo& t);

// The delivery receipt's boxes as every layout fills them; the payment place,
// the assignor's name and the currency are the layout's own.
void PreencherEntrega(TRelatorioBoleto& r, const TboTitulo& t, const TextosDoBoleto& tx, std::string local,
                      std::string cedente, const char* moeda);

// The payment-place caption text of the slip for the label's bank name:
// "Local de Pagamento (... qualquer Agência " + name + ")".
std::string LocalPagamentoPreferencial(const std::string& nomeBanco);

}  // namespace boleto
