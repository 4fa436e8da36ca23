#pragma once
// What every compact layout does before its first row: ask whether the
// printed products are edible, and mark the shipped production lots with the
// document that covers them.
#include <string>

#include "printing/CertificadoInspecao.h"

namespace printing {

// The COMESTIVEL value of the first row of the edible query over the orders
// under key 0 of VORLA.CLAUSULA_IN. With no product at all the user is told
// "Não há produtos para imprimir!" and the print ends with the silent abort.
// marker is the change-request comment that the layout's statement carries.
int ConsultaComestivel(const std::string& marker);

// Writes the document kind ('G' when the form's radio group chooses the
// transit guide, 'C' otherwise) and the form's NumeroCertificado into every
// production lot that the printed orders shipped from the plant of their
// company. The statements run in one transaction: all lots or none.
void MarcaLotesEntrada(TF_CertificadoInspecao& Form, const std::string& marker = "");

}  // namespace printing
