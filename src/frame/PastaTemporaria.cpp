#include "frame/PastaTemporaria.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/rtl/Exceptions.h"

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
    // A link in the user's own folder is never followed.
    const int fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) throw rtl::Exception("Não foi possível gravar o arquivo " + caminho + ": " + std::strerror(errno));
    std::size_t escrito = 0;
    while (escrito < Conteudo.size()) {
        const ssize_t n = ::write(fd, Conteudo.data() + escrito, Conteudo.size() - escrito);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const std::string erro = std::strerror(errno);
            ::close(fd);
            throw rtl::Exception("Não foi possível gravar o arquivo " + caminho + ": " + erro);
        }
        escrito += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) throw rtl::Exception("Não foi possível gravar o arquivo " + caminho + ": " + std::strerror(errno));
    return caminho;
}

}  // namespace frame
