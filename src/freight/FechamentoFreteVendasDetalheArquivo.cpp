// The romaneio's commitment-term document: any file the user chooses, kept
// with the romaneio (its name in the list's row, its bytes in a column of
// their own), opened with the program the desktop has for it.
#include <QApplication>

#include <filesystem>

#include "frame/PastaTemporaria.h"
#include "frame/baseforms/AbreArquivo.h"
#include "freight/FechamentoFreteVendas.h"
#include "freight/FechamentoFreteVendasDetalhe.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

namespace freight {

namespace {

const char* const kNenhum = "Nenhum";

void Aparencia(ui::Label& label, bool negrito, const QColor& cor, bool sublinhado = true) {
    QFont fonte = label.font();
    fonte.setBold(negrito);
    fonte.setUnderline(sublinhado);
    label.setFont(fonte);
    QPalette paleta = label.palette();
    paleta.setColor(QPalette::WindowText, cor);
    label.setPalette(paleta);
}

QColor Cor(const ui::Label& label) { return label.palette().color(QPalette::WindowText); }

}  // namespace

void TF_FechamentoFreteVendasDetalhe::LinkArquivo() {
    linkArquivo_ = true;
    Aparencia(*txtArquivo, false, Qt::darkBlue);
    txtArquivo->setCursor(Qt::PointingHandCursor);
}

void TF_FechamentoFreteVendasDetalhe::HabilitaArquivo() {
    // Each part of the line acts only where it can: "+" on a romaneio that
    // can be changed, "-" there when a document is stored; the name is a
    // link when a click opens the stored document or chooses one.
    const bool alteravel = !p_fechado && !NO_Update;
    const bool guardado = txtArquivo->Caption() != kNenhum;
    Habilita(btnAdicionaArquivo, alteravel);
    Habilita(btnExcluiArquivo, alteravel && guardado);
    if (guardado || alteravel) {
        LinkArquivo();
        return;
    }
    linkArquivo_ = false;
    Aparencia(*txtArquivo, false, QApplication::palette(txtArquivo).color(QPalette::WindowText), false);
    txtArquivo->setCursor(Qt::ArrowCursor);
}

void TF_FechamentoFreteVendasDetalhe::GravaRomaneio() {
    // With what the focused control holds: the buttons take no focus.
    ExecutaOnExit();
    if (!Editando()) Altera();
    Grava();
    Altera();
}

void TF_FechamentoFreteVendasDetalhe::btnAdicionaArquivoClick() {
    ui::FileDialogOptions opcoes;
    opcoes.filter = "Todos os Arquivos (*.*)|*.*";
    const std::optional<std::string> escolhido = ui::Dialogs().OpenFile(opcoes);  // opdCaminho
    if (!escolhido) return;
    std::error_code erro;
    if (!std::filesystem::is_regular_file(*escolhido, erro)) {
        ui::MessageDlg("O arquivo não foi encontrado!", ui::mtError, {ui::mbOK});
        throw rtl::EAbort();
    }
    db::Query& r = Romaneio();
    if (!rtl::Trim(*escolhido).empty()) {
        if (!Editando()) r.Edit();
        const std::string nome = frame::NomeDoArquivo(*escolhido);
        r.FieldByName("NOME_ARQUIVO_TERMO_COMPROMISSO").AsString = nome;
        txtArquivo->SetCaption(nome);
        GravaRomaneio();
    } else {
        txtArquivo->SetCaption(kNenhum);
    }
    GravarArquivoTermo(*escolhido);
    HabilitaArquivo();
}

void TF_FechamentoFreteVendasDetalhe::GravarArquivoTermo(const std::string& arquivo) {
    if (Romaneio().FieldByName("NOME_ARQUIVO_TERMO_COMPROMISSO").IsNull()) return;
    GravaRomaneio();
    db::Query q("Data_Base");
    q.SQL.Add("UPDATE VORLA_VEN.ROMANEIO SET ARQUIVO_TERMO_COMPROMISSO = :ARQUIVO_TERMO_COMPROMISSO");
    q.SQL.Add(" WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ");
    q.ParamByName("ARQUIVO_TERMO_COMPROMISSO").LoadFromFile(arquivo);
    q.ParamByName("SEQUENCIAL_ROMANEIO").AsFloat = Romaneio().FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
    q.ExecSQL();
}

void TF_FechamentoFreteVendasDetalhe::btnExcluiArquivoClick() {
    // No question: a closed romaneio, not in editing, keeps its document.
    if (!Editando() || txtArquivo->Caption() == kNenhum) return;
    Romaneio().FieldByName("NOME_ARQUIVO_TERMO_COMPROMISSO").Clear();
    txtArquivo->SetCaption(kNenhum);
    ExcluirArquivoTermo();
    HabilitaArquivo();
}

void TF_FechamentoFreteVendasDetalhe::ExcluirArquivoTermo() {
    GravaRomaneio();
    db::Query q("Data_Base");
    q.SQL.Add("UPDATE VORLA_VEN.ROMANEIO SET ARQUIVO_TERMO_COMPROMISSO = NULL");
    q.SQL.Add(" WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ");
    q.ParamByName("SEQUENCIAL_ROMANEIO").AsFloat = Romaneio().FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
    q.ExecSQL();
}

void TF_FechamentoFreteVendasDetalhe::txtArquivoClick() {
    if (txtArquivo->Caption() == kNenhum) {
        // Only a romaneio that can be changed takes a file; on a closed one,
        // or for a user without the update right, the label only opens.
        if (!p_fechado && !NO_Update) btnAdicionaArquivo->Click();
        return;
    }
    CarregarArquivoTermo();
}

void TF_FechamentoFreteVendasDetalhe::CarregarArquivoTermo() {
    // Only the stored name's last part, in the user's own folder: a stored
    // name with folders cannot write elsewhere, nor can another user plant
    // the file that gets opened.
    const std::string nome = frame::NomeDoArquivo(Romaneio().FieldByName("NOME_ARQUIVO_TERMO_COMPROMISSO").AsString());
    db::Query q("Data_Base");
    q.SQL.Add("SELECT ARQUIVO_TERMO_COMPROMISSO ");
    q.SQL.Add("  FROM VORLA_VEN.ROMANEIO ");
    q.SQL.Add(" WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ");
    q.ParamByName("SEQUENCIAL_ROMANEIO").AsFloat = Romaneio().FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
    q.Open();
    if (q.IsEmpty() || nome.empty()) return;
    db::Field& conteudo = q.FieldByName("ARQUIVO_TERMO_COMPROMISSO");
    const std::string caminho =
        frame::GravaArquivoTemporario(nome, conteudo.IsNull() ? std::string() : conteudo.AsString());
    AbrirArquivoTermo(caminho);
}

void TF_FechamentoFreteVendasDetalhe::AbrirArquivoTermo(const std::string& caminho) {
    frame::AbreArquivoAssociado(caminho);
}

// A name that is a link looks it: bold while the pointer is over it, red
// while pressed.
void TF_FechamentoFreteVendasDetalhe::txtArquivoMouseEnter() {
    if (linkArquivo_) Aparencia(*txtArquivo, true, Cor(*txtArquivo));
}
void TF_FechamentoFreteVendasDetalhe::txtArquivoMouseLeave() {
    if (linkArquivo_) Aparencia(*txtArquivo, false, Cor(*txtArquivo));
}
void TF_FechamentoFreteVendasDetalhe::txtArquivoMouseDown() {
    if (linkArquivo_) Aparencia(*txtArquivo, txtArquivo->font().bold(), Qt::red);
}
void TF_FechamentoFreteVendasDetalhe::txtArquivoMouseUp() {
    if (linkArquivo_) Aparencia(*txtArquivo, txtArquivo->font().bold(), Qt::darkBlue);
}

}  // namespace freight
