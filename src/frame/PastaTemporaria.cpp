#include "frame/PastaTemporaria.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SaveFile.h"

namespace frame {

std::string PastaTemporariaDoUsuario() {
    const std::filesystem::path pasta =
        std::filesystem::temp_directory_path() / ("vorla-" + std::to_string(static_cast<long long>(::getuid())));
    const std::string caminho = pasta.string();
    if (::mkdir(caminho.c_str(), 0700) != 0 && errno != EEXIST)
        throw rtl::Exception("Não foi possível criar a pasta temporária " + caminho + ": " + std::strerror(errno));
    struct stat info {};
    if (::lstat(caminho.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        throw rtl::Exception("A pasta temporária " + caminho + " não pertence ao usuário.");
    // Made by an earlier run with other rights: the user's own again.
    if ((info.st_mode & 077) != 0 && ::chmod(caminho.c_str(), 0700) != 0)
        throw rtl::Exception("Não foi possível proteger a pasta temporária " + caminho + ": " + std::strerror(errno));
    return caminho;
}

std::string NomeDoArquivo(const std::string& Caminho) {
    const std::size_t barra = Caminho.find_last_of("/\\");
    std::string nome = barra == std::string::npos ? Caminho : Caminho.substr(barra + 1);
    if (nome == "." || nome == "..") nome.clear();
    return nome;
}

std::string GravaArquivoTemporario(const std::string& Nome, const std::string& Conteudo) {
    if (Nome.empty() || Nome != NomeDoArquivo(Nome)) throw rtl::Exception("Nome de arquivo inválido: " + Nome);
    const std::string caminho = PastaTemporariaDoUsuario() + "/" + Nome;
    // A link in the user's own folder is never followed nor replaced.
    struct stat info {};
    if (::lstat(caminho.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
        throw rtl::Exception("Não foi possível gravar o arquivo " + caminho + ": é um link");
    // Written beside and renamed over: a full disk leaves the earlier file.
    rtl::SaveBytesToFile(caminho, Conteudo, 0600);
    return caminho;
}

}  // namespace frame
