#pragma once
// Opening a file with the program the desktop associates with it, as the
// screens do it: a failure is told to the user in the shell's own words.
#include <string>

namespace frame {

// The message for a result code of the shell; empty for success and for
// codes that have no message.
std::string MensagemErroShell(int codigo, const std::string& caminho);

// Opens the file; a failure shows its message (error dialog, OK). Returns
// the shell's code.
int AbreArquivoAssociado(const std::string& caminho);

}  // namespace frame
