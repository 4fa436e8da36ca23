/*
 * Hands a file to the shell and turns the returned code into a message for the user. The mapping
 * from code to text shows nothing itself, so it can be used without opening a dialog; the opening
 * routine calls the shell first, then the mapping, and returns the code in either case.
 */
#include "frame/baseforms/AbreArquivo.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/ui/Shell.h"

namespace frame {

std::string MensagemErroShell(int codigo, const std::string& caminho) {
    switch (codigo) {
    case 2: return "O arquivo \"" + caminho + "\" não foi encontrado.";
    case 3: return "O caminho especificado não foi encontrado.";
    case 5: return "O sistema operacional negou acesso para o arquivo especificado.";
    case 8: return "Não havia memória suficiente para completar a operação.";
    case 11: return "O arquivo de .EXE está inválido.";
    case 26: return "Violação de compartilhamento.";
    case 27: return "A associação do nome de arquivo está incompleta ou inválida.";
    case 28: return "A transação de DDE não pôde ser completada porque o pedido cronometrou fora.";
    case 29: return "A transação de DDE falhou.";
    case 30: return "A transação de DDE não pôde ser completada porque estavam sendo processadas outras transações.";
    case 31: return "Nenhuma aplicação associada com a determinada extensão de arquivo.";
    case 32: return "A biblioteca de vínculo dinâmico especificada não foi encontrada.";
    // The empty text is the sign for "nothing to show": AbreArquivoAssociado opens no dialog for
    // it, and the caller learns the outcome from the returned code alone.
    default: return {};
    }
}

int AbreArquivoAssociado(const std::string& caminho) {
    const int codigo = ui::ShellOpen(caminho);
    const std::string mensagem = MensagemErroShell(codigo, caminho);
    if (!mensagem.empty()) ui::MessageDlg(mensagem, ui::mtError, {ui::mbOK});
    return codigo;
}

}  // namespace frame
