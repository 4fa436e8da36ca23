#pragma once
// Files the screens write to open them with their program: a folder of the
// user's own under the system's temporary folder, which no other user can
// enter or plant a file in, and names that cannot leave it.
#include <string>

namespace frame {

// The user's own folder under the temporary folder, made on first use with
// rights for the user alone. A folder of that name that is not the user's,
// or is a link, is refused (rtl::Exception) rather than used.
std::string PastaTemporariaDoUsuario();

// The last part of a path as another workstation may have stored it, with
// "/" or "\" between folders; empty when there is no file name ("", "..",
// a name ending in a separator).
std::string NomeDoArquivo(const std::string& Caminho);

// Writes the bytes as the whole file of that name in the user's folder,
// replacing an earlier one only once complete (rtl::SaveFile); the name must
// be a plain file name (NomeDoArquivo). Returns the file's path.
std::string GravaArquivoTemporario(const std::string& Nome, const std::string& Conteudo);

}  // namespace frame
