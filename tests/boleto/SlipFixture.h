#pragma once
// A filled title and independent FEBRABAN checks for the slip tests.
#include <string>

#include "boleto/Titulo.h"

namespace slips {

// The plant's demo account and numbers (server/demo/DemoSlips.h: agency
// 1234-5, account 123456-7, assignor 98765-4, wallet 09, nosso número
// 12345678, ...), the bank's use " XY ", due 2025-03-10, value 1.234,56.
void Preencher(boleto::TboTitulo& t, const std::string& banco);

// The general check digit of a 44-digit code, computed the bank's way:
// weights 2..9 from the right over the 43 other digits; 0, 10 and 11 become 1.
bool DigitoGeralConfere(const std::string& codigo);
// The three field digits of a typeable line, and that the line carries the code.
bool LinhaConfere(const std::string& linha, const std::string& codigo);

}  // namespace slips
