/*
 * Checks the queueing of e-mail notifications and the helpers around it. notificar takes keyed
 * notifications, replaces the tags in subject and message, and writes one row for each
 * notification plus one for each attachment that belongs to its entity. A failure is told in a
 * dialog, undoes that notification alone and makes the result false, while the remaining ones are
 * still sent. The Queue fixture ties the Data_Base connection to a test server and builds valid
 * notifications for the tests to vary. The other tests need no database and cover tag replacement,
 * address and size rules, and the validation of notifications.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frame/forms/Notificacoes.h"
#include "platform/db/Database.h"
#include "platform/db/Param.h"
#include "platform/db/SqliteEngine.h"
#include "platform/rtl/DateTime.h"
#include "support/ScriptedServices.h"
#include "support/ServerFixture.h"

using namespace frame;
using testsupport::ValueText;

namespace {

// The destructor resets the global clock whether or not the test has set it. Members are destroyed
// in reverse order, so the connection goes before the server it is attached to.
class Queue : public ::testing::Test {
protected:
    Queue() { data.Attach(server.Handle()); }
    ~Queue() override { rtl::ResetClock(); }

    std::string WriteFile(const std::string& name, const std::string& bytes) {
        const std::string path = server.Folder() + "/" + name;
        // Binary mode keeps line ends and zero bytes as given. The temporary stream closes at the
        // end of the statement, so the file is complete when the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // idEntidade decides who receives the file: zero or empty means every notification that lists
    // it, another value just the entity with that number. A path that does not exist is accepted
    // here, since its size becomes "-1 bytes" and the failure comes when the file is sent.
    std::shared_ptr<TAnexo> Anexo(const std::string& name, const std::string& path, rtl::Variant idEntidade) {
        auto a = std::make_shared<TAnexo>();
        a->nomeArquivo = name;
        a->caminhoArquivo = path;
        a->tamanhoArquivo = getTamanhoArquivoFormatado(path);
        a->idEntidade = idEntidade;
        return a;
    }
    // Subject and message spell the attachment tag in different cases, so both are replaced only
    // if case is ignored. Tags must be added to the entity by the test, otherwise "<Nome>" stays
    // in the text.
    static std::shared_ptr<TNotificacoes> Notificacao(double chave, const std::string& destinatario) {
        auto n = std::make_shared<TNotificacoes>();
        n->chave = chave;
        n->tabela = "VORLA_VEN.TRANSPORTADORA";
        n->remetente = "logistica@vorla.com.br";
        n->destinatario = destinatario;
        n->assunto = "Fechamento <LISTA_ANEXO>";
        n->mensagem = "Segue: <lista_anexo> para <Nome>.";
        n->nome = "Transportes Alfa";
        n->codigoEmpresa = 1.0;
        n->idProcesso = 5.0;
        return n;
    }
    std::string Cell(const std::string& sql) { return ValueText(server.Scalar(sql)); }
    // What reading a missing attachment says.
    static std::string OpenError(const std::string& path) {
        // The expected text comes from making the same read fail, because its wording may depend
        // on the system. An empty result means that the read succeeded.
        try {
            db::Param("ANEXO").LoadFromFile(path);
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }

    testsupport::ServerDatabase server;
    db::Database data{"Data_Base"};
    testsupport::ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(Queue, RowsAndAttachmentsAreWrittenByteForByte) {
    const rtl::TDateTime now = rtl::EncodeDateTime(2024, 6, 10, 14, 30, 0);
    rtl::SetClock([now] { return now; });
    // The blanks around the user name must be gone from the stored row, which expects plain JOANA.
    server.SetUser("  JOANA ");
    // The length is given because the zero byte after "PDF" would otherwise end the string at
    // three characters. The sample also holds a line end and bytes above 127, which a conversion
    // to text could alter.
    const std::string binary("PDF\0\xff\x01\r\n\x80 fim", 13);
    const std::string pdf = WriteFile("FECHAMENTO_FRETE_12.PDF", binary);
    const std::string txt = WriteFile("leia.txt", "linha 1\r\nlinha 2");
    const std::string other = WriteFile("outro.txt", "de outra entidade");

    auto a = Notificacao(12, "a@empresa.com.br");
    a->Entidade->idEntidade = 7.0;
    // The tag is added empty and notificar fills it with the names of the attachments that really
    // go, joined by "; ".
    a->Entidade->adicionarTag("<LISTA_ANEXO>", "");
    a->Entidade->adicionarTag("<NOME>", "Alfa");
    auto shared = Anexo("leia.txt", txt, 0.0);
    // Entity 7 gets its own file and the shared one, whose id is 0, but not outro.txt, which
    // belongs to entity 8. The second notification, for entity 9, is left with leia.txt alone, so
    // three attachment rows are expected in all.
    a->ListaAnexos = {{"FECHAMENTO_FRETE_12.PDF", Anexo("FECHAMENTO_FRETE_12.PDF", pdf, 7.0)},
                      {"leia.txt", shared},
                      {"outro.txt", Anexo("outro.txt", other, 8.0)}};
    auto b = Notificacao(13, "b@empresa.com.br");
    b->Entidade->idEntidade = 9.0;
    b->Entidade->adicionarTag("<LISTA_ANEXO>", "");
    b->ListaAnexos = {{"leia.txt", shared}, {"outro.txt", Anexo("outro.txt", other, 8.0)}};

    EXPECT_TRUE(notificar({{"12", a}, {"13", b}}));

    ASSERT_EQ(server.Count("FROM VORLA.NOTIFICACAO"), 2);
    const std::string row1 =
        "SELECT ID_NOTIFICACAO || '|' || ID_PROCESSO_NOTIFICACAO || '|' || USUARIO_CRIACAO || '|' || TIPO || '|' || "
        "REMETENTE || '|' || DESTINATARIO || '|' || ASSUNTO || '|' || MENSAGEM || '|' || ENVIADO || '|' || TABELA || "
        "'|' || CHAVE || '|' || CODIGO_EMPRESA FROM VORLA.NOTIFICACAO WHERE ID_NOTIFICACAO = ";
    EXPECT_EQ(Cell(row1 + "1"),
              "1|5|JOANA|E|logistica@vorla.com.br|a@empresa.com.br|Fechamento FECHAMENTO_FRETE_12.PDF; leia.txt|"
              "Segue: FECHAMENTO_FRETE_12.PDF; leia.txt para Alfa.|0|VORLA_VEN.TRANSPORTADORA|12|1");
    // This entity has no <NOME> tag, so "<Nome>" stays as written even though the notification's
    // own name is filled in.
    EXPECT_EQ(Cell(row1 + "2"),
              "2|5|JOANA|E|logistica@vorla.com.br|b@empresa.com.br|Fechamento leia.txt|Segue: leia.txt para <Nome>.|0|"
              "VORLA_VEN.TRANSPORTADORA|13|1");
    // Dates are counted in days, so the tolerance of 1e-9 is less than a tenth of a millisecond
    // and just absorbs rounding.
    EXPECT_NEAR(server.Scalar("SELECT DATA_CRIACAO FROM VORLA.NOTIFICACAO WHERE ID_NOTIFICACAO = 1").f, now, 1e-9);
    // The tag of the caller's entity holds the names afterwards.
    EXPECT_EQ(a->Entidade->FindTag("<lista_anexo>")->valor.AsString(), "FECHAMENTO_FRETE_12.PDF; leia.txt");

    ASSERT_EQ(server.Count("FROM VORLA.NOTIFICACAO_ANEXO"), 3);
    const std::string anexo =
        "SELECT ID_NOTIFICACAO || '|' || NOME_ARQUIVO FROM VORLA.NOTIFICACAO_ANEXO WHERE ID_NOTIFICACAO_ANEXO = ";
    EXPECT_EQ(Cell(anexo + "1"), "1|FECHAMENTO_FRETE_12.PDF");
    EXPECT_EQ(Cell(anexo + "2"), "1|leia.txt");
    EXPECT_EQ(Cell(anexo + "3"), "2|leia.txt");
    EXPECT_EQ(Cell("SELECT ANEXO FROM VORLA.NOTIFICACAO_ANEXO WHERE ID_NOTIFICACAO_ANEXO = 1"), binary);
    EXPECT_EQ(Cell("SELECT ANEXO FROM VORLA.NOTIFICACAO_ANEXO WHERE ID_NOTIFICACAO_ANEXO = 3"), "linha 1\r\nlinha 2");
}

TEST_F(Queue, EachFailureIsToldAndTheSendGoesOn) {
    const std::string missing = server.Folder() + "/sumiu.pdf";
    const std::string openError = OpenError(missing);
    ASSERT_FALSE(openError.empty());
    // Makes the database refuse one notification by its key, so the failure happens on the
    // notification row itself and not on an attachment.
    server.Exec(R"(CREATE TRIGGER RECUSA_NOTIFICACAO BEFORE INSERT ON "VORLA.NOTIFICACAO"
                   WHEN NEW.CHAVE = '99' BEGIN SELECT RAISE(ABORT, 'ORA-20001: recusada'); END)");

    auto refused = Notificacao(99, "x@empresa.com.br");
    auto ok = Notificacao(10, "y@empresa.com.br");
    ok->ListaAnexos = {{"sumiu.pdf", Anexo("sumiu.pdf", missing, 0.0)}};
    {
        // The server's message comes with the statement; only its start is ours.
        struct Recorder : ui::DialogService {
            std::vector<std::pair<std::string, ui::MsgDlgType>> shown;
            int MessageDlg(const std::string& t, ui::MsgDlgType type, const ui::MsgDlgButtons&) override {
                shown.emplace_back(t, type);
                return ui::mrOk;
            }
            std::optional<std::string> SaveFile(const ui::FileDialogOptions&) override { return {}; }
            std::optional<std::string> OpenFile(const ui::FileDialogOptions&) override { return {}; }
        } recorder;
        ui::SetDialogService(&recorder);
        // The result is kept in a variable so that the fixture's service is back before any check
        // can leave the block. The recorder is local, and the global pointer to it must not
        // outlive it.
        const bool result = notificar({{"99", refused}, {"10", ok}});
        ui::SetDialogService(&dialogs);
        EXPECT_FALSE(result);
        // The messages come in the order the notifications were given, 99 before 10, so the second
        // one shows that sending went on after the refusal.
        ASSERT_EQ(recorder.shown.size(), 2u);
        // rfind with position 0 can match nowhere but at the start, which makes this a prefix
        // test; the statement that follows the message is not compared.
        EXPECT_EQ(recorder.shown[0].first.rfind("Erro ao gerar Notificação. Erro: ORA-20001: recusada", 0), 0u)
            << recorder.shown[0].first;
        EXPECT_EQ(recorder.shown[0].second, ui::mtError);
        EXPECT_EQ(recorder.shown[1].first, "Erro ao gerar Anexo Notificação. Erro: " + openError);
        EXPECT_EQ(recorder.shown[1].second, ui::mtError);
    }
    // A notification whose attachment failed writes nothing of its own either.
    EXPECT_EQ(server.Count("FROM VORLA.NOTIFICACAO"), 0);
    EXPECT_EQ(server.Count("FROM VORLA.NOTIFICACAO_ANEXO"), 0);
    EXPECT_FALSE(data.InTransaction());

    // The first failing attachment ends its notification: the good one after it is not written.
    const std::string good = WriteFile("bom.txt", "ok");
    auto again = Notificacao(11, "z@empresa.com.br");
    again->ListaAnexos = {{"sumiu.pdf", Anexo("sumiu.pdf", missing, 0.0)}, {"bom.txt", Anexo("bom.txt", good, 0.0)}};
    dialogs.ExpectMessage("Erro ao gerar Anexo Notificação. Erro: " + openError, ui::mtError, ui::mrOk);
    EXPECT_FALSE(notificar({{"11", again}}));
    EXPECT_EQ(server.Count("FROM VORLA.NOTIFICACAO_ANEXO"), 0);

    // One lost notification makes the send a failure although the last one went through.
    auto last = Notificacao(12, "w@empresa.com.br");
    last->ListaAnexos = {{"bom.txt", Anexo("bom.txt", good, 0.0)}};
    dialogs.ExpectMessage("Erro ao gerar Anexo Notificação. Erro: " + openError, ui::mtError, ui::mrOk);
    // The loss of the first must not be hidden by the success of the second, nor hold it back: row
    // 12 and its attachment are written. Sent alone on the next call, the same notification gives
    // true.
    EXPECT_FALSE(notificar({{"11", again}, {"12", last}}));
    EXPECT_EQ(Cell("SELECT CHAVE FROM VORLA.NOTIFICACAO"), "12");
    EXPECT_EQ(server.Count("FROM VORLA.NOTIFICACAO_ANEXO"), 1);
    EXPECT_TRUE(notificar({{"12", last}}));
    // With nothing to send the result is false, so callers cannot read false as proof that an
    // error was told.
    EXPECT_FALSE(notificar({}));
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(Queue, InsideTheCallersTransactionAFailedNotificationUndoesOnlyItsOwnRows) {
    const std::string good = WriteFile("bom.txt", "ok");
    auto ok = Notificacao(10, "y@empresa.com.br");
    ok->ListaAnexos = {{"bom.txt", Anexo("bom.txt", good, 0.0)}};
    auto lost = Notificacao(11, "z@empresa.com.br");
    const std::string missing = server.Folder() + "/sumiu.pdf";
    lost->ListaAnexos = {{"sumiu.pdf", Anexo("sumiu.pdf", missing, 0.0)}};
    data.StartTransaction();
    // A row of the caller's own, written before the send. It must survive the failure of
    // notification 11, which a rollback of the whole transaction would not allow.
    server.Exec("INSERT INTO VORLA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 5)");
    dialogs.ExpectMessage("Erro ao gerar Anexo Notificação. Erro: " + OpenError(missing), ui::mtError, ui::mrOk);
    EXPECT_FALSE(notificar({{"10", ok}, {"11", lost}}));
    // notificar neither commits nor rolls back a transaction it did not start. The caller still
    // has to end it, as the commit below does.
    EXPECT_TRUE(data.InTransaction());
    EXPECT_EQ(Cell("SELECT CHAVE FROM VORLA.NOTIFICACAO"), "10");
    EXPECT_EQ(server.Count("FROM VORLA.NOTIFICACAO_ANEXO"), 1);
    EXPECT_EQ(server.Count("FROM VORLA.CLAUSULA_IN WHERE CHAVE = 1"), 1);
    data.Commit();
}

TEST_F(Queue, AttachmentsGoWithEveryEntityOrOnlyWithTheirOwn) {
    struct Case {
        rtl::Variant anexo;
        rtl::Variant entidade;
        bool goes;
    };
    // Zero, null and an empty string on the attachment all mean that it goes with every entity.
    // Any other id needs an equal one on the entity, so 7 is held back both from entity 8 and from
    // an entity without an id.
    const Case cases[] = {
        {0.0, 7.0, true},
        {rtl::Variant(), 7.0, true},
        {"", 7.0, true},
        {7.0, 7.0, true},
        {7.0, 8.0, false},
        {7.0, rtl::Variant(), false},
        {0.0, rtl::Variant(), true},
    };
    const std::string path = WriteFile("f.txt", "x");
    for (const auto& c : cases) {
        server.Exec("DELETE FROM VORLA.NOTIFICACAO_ANEXO");
        auto n = Notificacao(1, "a@empresa.com.br");
        n->Entidade->idEntidade = c.entidade;
        n->ListaAnexos = {{"f.txt", Anexo("f.txt", path, c.anexo)}};
        // An attachment held back is not a failure: the result is true in every case, and just the
        // number of attachment rows differs.
        EXPECT_TRUE(notificar({{"1", n}}));
        EXPECT_EQ(server.Count("FROM VORLA.NOTIFICACAO_ANEXO"), c.goes ? 1 : 0)
            << c.anexo.AsString() << " / " << c.entidade.AsString();
    }
}

TEST(QueueTags, ReplacedInListOrderIgnoringCase) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> tags;
        const char* text;
        const char* result;
    };
    // Each tag makes one pass over the whole text, in list order. With <A> first, "<A><B>" becomes
    // "<B><B>" and then "xx"; with <B> first it becomes "<A>x" and then "<B>x", whose new <B> is
    // not looked at again.
    const Case cases[] = {
        // clang-format off
        {{{"<NOME>", "Ana"}}, "Olá <nome>, <NOME> e <Nome>.", "Olá Ana, Ana e Ana."},
        {{{"<A>", "<B>"}, {"<B>", "x"}}, "<A><B>", "xx"},          // a value is scanned by later tags
        {{{"<B>", "x"}, {"<A>", "<B>"}}, "<A><B>", "<B>x"},        // but not by earlier ones
        {{{"<A>", "1"}, {"<A>", "2"}}, "<A>", "1"},                // duplicates: the first wins
        {{}, "sem tags <A>", "sem tags <A>"},
        {{{"<ç>", "cê"}}, "<Ç>", "cê"},
        // clang-format on
    };
    for (const auto& c : cases) {
        TEntidade e;
        // adicionarTag returns false for each of these, the repeated <A> included, so its result
        // does not tell a new tag from a duplicate.
        for (const auto& [v, val] : c.tags) EXPECT_FALSE(e.adicionarTag(v, val));
        EXPECT_EQ(SubstituiVariavelMensagem(e.ListaTags, c.text), c.result) << c.text;
    }
}

TEST(QueueAddresses, ValidarEmail) {
    struct Case {
        const char* address;
        bool valid;
    };
    // The rules are narrower than the mail standards in places and wider in others: accents, "+"
    // and "#" are refused, while a blank inside or after the address is accepted. Dots may not
    // touch the "@" or stand at either end.
    const Case cases[] = {
        // clang-format off
        {"a@b.com", false},            // seven characters
        {"ab@c.com", true},            // eight
        {"ana@@empresa.com", false},   {"ana@x@empresa.com", false},
        {".ana@empresa.com", false},   {"ana@empresa.com.", false},
        {"@anaempresa.com", false},    {"ana@empresa.com@", false},
        {"ana@.empresa.com", false},   {"ana.@empresa.com", false},
        {"ana@empresacom", false},     {"ana maria@empresa.com", true},
        {"joão@empresa.com", false},   {"ana@empresa.com;", false},
        {"ana+1@empresa.com", false},  {"ana_1-x@empresa.com.br", true},
        {"ana@empresa.com ", true},    {"ana#@empresa.com", false},
        // clang-format on
    };
    for (const auto& c : cases) EXPECT_EQ(validarEmail(c.address), c.valid) << c.address;
}

TEST(QueueAddresses, FormattedSizes) {
    struct Case {
        std::int64_t bytes;
        const char* text;
    };
    // A unit is left only when its limit is exceeded: 1024 is still bytes and 1025 is already 1
    // Kb. Values are rounded to two decimals with a comma and no trailing zeros, so 1536 / 1024
    // gives "1,5". The -1 is the size reported for a file that does not exist.
    const Case cases[] = {
        // clang-format off
        {1024, "1024 bytes"},     {1025, "1 Kb"},       {1536, "1,5 Kb"},
        {1048576, "1024 Kb"},     {1048577, "1 Mb"},    {3221225472LL, "3 Gb"},
        {-1, "-1 bytes"},         {1073741824, "1024 Mb"},
        // clang-format on
    };
    for (const auto& c : cases) EXPECT_EQ(formatarTamanho(c.bytes), c.text) << c.bytes;
}

TEST(QueueAddresses, FileSizes) {
    // The process id in the folder name keeps test runs going on at the same time from sharing
    // files.
    const auto dir = std::filesystem::temp_directory_path() / ("vorla-size-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "cinco.bin").string();
    std::ofstream(path, std::ios::binary) << std::string(2000, 'x');
    EXPECT_EQ(TamanhoArquivoBytes(path), 2000);
    // 2000 / 1024 is 1.953, which is shown as 1,95.
    EXPECT_EQ(getTamanhoArquivoFormatado(path), "1,95 Kb");
    EXPECT_EQ(TamanhoArquivoBytes((dir / "nada.bin").string()), -1);
    EXPECT_EQ(getTamanhoArquivoFormatado((dir / "nada.bin").string()), "-1 bytes");
    std::filesystem::remove_all(dir);
}

TEST(QueueValidation, FirstFailingRuleOfEachNotificationIsTold) {
    struct Case {
        const char* field;
        const char* value;
        const char* message;
    };
    // Each row spoils one field of an otherwise valid notification; a null message means that it
    // must pass. Blanks count as empty. Recipients are split at ";" and blanks around each are
    // ignored, but every part must be a valid address, so a trailing ";" fails because of the
    // empty part after it.
    const Case cases[] = {
        {"mensagem", "  ", "É Necessário Informar uma Mensagem para a Entidade: 5 - Alfa!"},
        {"remetente", "", "É Necessário Informar o Remetente para a Entidade: 5 - Alfa!"},
        {"assunto", " ", "É Necessário Informar o Assunto para a Entidade: 5 - Alfa!"},
        {"destinatario", "", "É Necessário informar o Email para a Entidade: 5 - Alfa!"},
        {"destinatario", "ana@empresa.com;", "Email Inválido para a Entidade: 5 - Alfa!"},
        {"destinatario", "ana@empresa.com;x", "Email Inválido para a Entidade: 5 - Alfa!"},
        {"destinatario", "ana@empresa.com; bia@empresa.com", nullptr},
        {"destinatario", " ana@empresa.com ", nullptr},
    };
    for (const auto& c : cases) {
        auto n = std::make_shared<TNotificacoes>();
        n->chave = 5.0;
        n->nome = "Alfa";
        n->mensagem = "corpo";
        n->remetente = "eu@empresa.com";
        n->assunto = "assunto";
        n->destinatario = "ana@empresa.com";
        // Picks the field by its name, and a name that matches none of the first three falls
        // through to destinatario. A new field in the table needs its own branch here.
        rtl::Variant* field = std::string(c.field) == "mensagem"    ? &n->mensagem
                              : std::string(c.field) == "remetente" ? &n->remetente
                              : std::string(c.field) == "assunto"   ? &n->assunto
                                                                    : &n->destinatario;
        *field = c.value;
        testsupport::ScriptedDialogs dialogs;
        if (c.message) dialogs.ExpectMessage(c.message, ui::mtWarning, ui::mrOk, ui::MsgDlgButtons{ui::mbOK});
        EXPECT_EQ(validarListaDeEmail({{"5", n}}), c.message == nullptr) << c.field << "=" << c.value;
    }
    // Every notification is checked; the result is false when any fails.
    auto good = std::make_shared<TNotificacoes>();
    // One character is enough for these three fields; only the recipient has to have a particular
    // form.
    good->mensagem = good->remetente = good->assunto = "x";
    good->destinatario = "ana@empresa.com";
    auto bad = std::make_shared<TNotificacoes>(*good);
    bad->destinatario = "";
    bad->chave = 2.0;
    bad->nome = "Beta";
    testsupport::ScriptedDialogs dialogs;
    dialogs.ExpectMessage("É Necessário informar o Email para a Entidade: 2 - Beta!", ui::mtWarning, ui::mrOk);
    // The faulty notification comes first, so a valid one after it must not turn the result back
    // to true.
    EXPECT_FALSE(validarListaDeEmail({{"2", bad}, {"1", good}}));
}
