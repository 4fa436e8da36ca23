#include "frame/forms/Erro.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QStyle>

#include "frame/forms/ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Query.h"
#include "platform/rtl/LeftToExit.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"

namespace frame {

TF_Erro* F_Erro = nullptr;

namespace {

const char* const kMarcaContabil = "CTB_ONLINE";

QPixmap Fundo(int w, int h) {
    QPixmap p(w, h);
    QPainter painter(&p);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(0xE8, 0xEE, 0xF8));
    g.setColorAt(0.35, Qt::white);
    g.setColorAt(1, Qt::white);
    painter.fillRect(p.rect(), g);
    painter.setPen(QColor(0x1F, 0x3A, 0x7A));
    painter.drawRect(p.rect().adjusted(0, 0, -1, -1));
    return p;
}

// Runs a server block given as its lines; the query lives only for it.
void ExecutaBloco(std::initializer_list<const char*> linhas) {
    db::Query q;
    for (const char* l : linhas) q.SQL.Add(l);
    q.ExecSQL();
}

}  // namespace

TF_Erro::TF_Erro(ui::Component* owner) : ui::Form(owner, "F_Erro") {
    SetCaption("Mensagem");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(479, 208);
    position = ui::Position::ScreenCenter;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    Image1 = new ui::Label(this, "Image1");
    Image1->setGeometry(0, 0, 479, 208);
    Image1->setPixmap(Fundo(479, 208));
    Image2 = new ui::Label(this, "Image2");
    Image2->setGeometry(16, 12, 48, 48);
    Image2->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));

    Memo1 = new ui::Memo(this, "Memo1");
    Memo1->setGeometry(76, 16, 388, 140);
    Memo1->SetReadOnly(true);
    Memo1->setFrameStyle(QFrame::NoFrame);
    QPalette memo = Memo1->palette();
    memo.setColor(QPalette::Text, QColor(0, 0, 128));  // navy
    memo.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(memo);

    SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", "&OK");
    SpeedButton1->setGeometry(392, 168, 72, 26);
    SpeedButton1->setAutoRaise(true);

    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    Copiarinformaestcnicas1 = PopupMenu1->Add("Copiarinformaestcnicas1", "Copiar informações técnicas");
    Fechar1 = PopupMenu1->Add("Fechar1", "Fechar", "Return");
    PopupMenu1->AttachTo(Memo1);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(Memo1, &QWidget::customContextMenuRequested,
                     [this](const QPoint& at) { PopupMenu1->popup(Memo1->mapToGlobal(at)); });

    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    Fechar1->OnClick = [this] { SpeedButton1Click(); };
    Copiarinformaestcnicas1->OnClick = [this] { Copiarinformaestcnicas1Click(); };
}

void TF_Erro::SpeedButton1Click() { SetModalResult(ui::mrOk); }

void TF_Erro::Copiarinformaestcnicas1Click() {
    // The memo's lines as its text holds them: each ended by CR LF.
    rtl::TStringList memo;
    memo.Text(Memo1->Text());
    rtl::TStringList lista;
    lista.Add("****** Mensagem Exibida ******");
    lista.Add(memo.Text());
    lista.Add("");
    lista.Add("****** Mensagem Técnica ******");
    lista.Add(sMensagemTecnica);
    ui::Clipboard().SetText(lista.Text());
}

void TF_Erro::MostraMensagem(const std::string& texto) {
    Memo1->SetText(texto);
    // An error raised while the window is already up reuses it: the new text
    // replaces the old one in the window the user is looking at.
    if (Modal()) return;
    ShowModal();
}

void TF_Erro::Translate(QObject* /*Sender*/, const std::exception& E) {
    const std::string mensagem = E.what();
    try {
        if (mensagem.find(kMarcaContabil) != std::string::npos) {
            ProcessaInconsistencia();
            return;
        }
        sMensagemTecnica = mensagem;
        std::string texto;
        {
            db::Query q;
            q.SQL.Add("select vorla.pkg_erro.mensagem_erro(:1) mensagem from dual");
            q.ParamByName("1").AsString = mensagem;
            q.Open();
            texto = q.FieldByName("mensagem").AsString;
        }
        MostraMensagem(texto);
    } catch (...) {
        // The handler itself failed (the server could not give its text, or
        // the inconsistencies could not be recorded or shown): the user still
        // sees the error, in its own words, and nothing escapes the handler.
        try {
            sMensagemTecnica = mensagem;
            MostraMensagem(mensagem);
        } catch (...) {}
    }
}

void TF_Erro::ProcessaInconsistencia() {
    ExecutaBloco({"BEGIN", "  VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;", "END;"});
    std::exception_ptr falha;
    try {
        F_ProcessarContabilizacaoInconsistencia = new TF_ProcessarContabilizacaoInconsistencia(nullptr);
        auto* form = F_ProcessarContabilizacaoInconsistencia;
        form->Q_Inconsistencia->Close();
        form->Q_Inconsistencia->Open();
        if (!form->Q_Inconsistencia->IsEmpty()) form->ShowModal();
    } catch (...) {
        falha = std::current_exception();
    }
    // Released once its pending messages are handled.
    if (F_ProcessarContabilizacaoInconsistencia) {
        F_ProcessarContabilizacaoInconsistencia->deleteLater();
        F_ProcessarContabilizacaoInconsistencia = nullptr;
    }
    ExecutaBloco({"BEGIN", "  VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;",
                  "  DELETE VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO;", "END;"});
    if (falha) std::rethrow_exception(falha);
}

void CriaFormErro() {
    if (!F_Erro) F_Erro = new TF_Erro(nullptr);
}

void InstalaTratadorExcecoes() {
    ui::App().SetOnException([](const std::exception& e) {
        if (F_Erro) F_Erro->Translate(nullptr, e);
    });
}

void LiberaFormErro() {
    TF_Erro* form = F_Erro;
    F_Erro = nullptr;
    if (!form) return;
    ui::App().SetOnException(nullptr);
    // A window can only be freed while the application that shows it exists;
    // after it is gone the process is ending and there is nothing to free.
    if (QCoreApplication::instance()) delete form;
    else rtl::LeftToExit(form);
}

}  // namespace frame
