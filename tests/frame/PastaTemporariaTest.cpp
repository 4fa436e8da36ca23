// The user's own temporary folder and the names written into it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "frame/PastaTemporaria.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Gives each test an empty TMPDIR of its own and puts the old one back afterwards. The expected
// folder is "vorla-" plus the user id, so user 1000 gets <temp>/vorla-1000. It is not created
// here, because creating it is the job of the code under test.
class PastaTemporaria : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        // getenv returns a pointer into the environment, which the setenv below may invalidate, so
        // the text is copied first.
        const char* antes = std::getenv("TMPDIR");
        definido_ = antes != nullptr;
        if (antes) antes_ = antes;
        setenv("TMPDIR", temp_.path().toStdString().c_str(), 1);
        pasta_ = temp_.path().toStdString() + "/vorla-" + std::to_string(static_cast<long long>(::getuid()));
    }
    void TearDown() override {
        if (definido_) setenv("TMPDIR", antes_.c_str(), 1);
        else unsetenv("TMPDIR");
    }
    // lstat describes a link itself and not its target. On failure the result is 01000, a value
    // outside the 0777 mask, so a missing file can never match an expected mode.
    static unsigned Direitos(const std::string& caminho) {
        struct stat info {};
        return ::lstat(caminho.c_str(), &info) == 0 ? info.st_mode & 0777 : 01000;
    }

    QTemporaryDir temp_;
    std::string pasta_;
    std::string antes_;
    bool definido_ = false;
};

TEST_F(PastaTemporaria, IsMadeForTheUserAloneAndMadeSoAgain) {
    EXPECT_EQ(frame::PastaTemporariaDoUsuario(), pasta_);
    EXPECT_EQ(Direitos(pasta_), 0700u);
    ::chmod(pasta_.c_str(), 0777);  // an earlier run left it open to others
    // The second call meets an existing folder with mode 0777 and has to narrow it to 0700, not
    // just accept it.
    EXPECT_EQ(frame::PastaTemporariaDoUsuario(), pasta_);
    EXPECT_EQ(Direitos(pasta_), 0700u);
}

TEST_F(PastaTemporaria, ALinkOrAFileInItsPlaceIsRefused) {
    const std::string outra = temp_.path().toStdString() + "/outra";
    std::filesystem::create_directory(outra);
    // The link leads to a real directory, so a check that followed links would accept it.
    std::filesystem::create_directory_symlink(outra, pasta_);
    EXPECT_THROW(frame::PastaTemporariaDoUsuario(), rtl::Exception);
    // Removes only the link; the directory it points to stays.
    std::filesystem::remove(pasta_);
    std::ofstream(pasta_) << "x";
    EXPECT_THROW(frame::PastaTemporariaDoUsuario(), rtl::Exception);
}

TEST(NomeDoArquivo, KeepsOnlyTheLastPartOfAnyPath) {
    // Backslashes separate parts on Linux too, since names may come from Windows paths. A last
    // part of ".." yields an empty name, which GravaArquivoTemporario refuses.
    const std::pair<const char*, const char*> cases[] = {
        {"termo.pdf", "termo.pdf"},
        {"/home/ana/termo.pdf", "termo.pdf"},
        {"../../etc/passwd", "passwd"},
        {"C:\\Users\\ana\\Termo Assinado.pdf", "Termo Assinado.pdf"},
        {"pasta\\..\\..\\x.txt", "x.txt"},
        {"..", ""},
        {"a/..", ""},
        {"pasta/", ""},
        {"", ""},
    };
    for (const auto& [caminho, nome] : cases) EXPECT_EQ(frame::NomeDoArquivo(caminho), nome) << caminho;
}

TEST_F(PastaTemporaria, WritesOnlyPlainNamesAndReplacesTheContents) {
    const std::string caminho = frame::GravaArquivoTemporario("termo.txt", "primeiro");
    EXPECT_EQ(caminho, pasta_ + "/termo.txt");
    // Shorter than the first text on purpose: without truncation the file would read "doiseiro".
    frame::GravaArquivoTemporario("termo.txt", "dois");
    std::ifstream lido(caminho, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lido), {}), "dois");
    EXPECT_EQ(Direitos(caminho), 0600u);
    // Names with a path are refused, not shortened: NomeDoArquivo would turn "../fora.txt" into
    // "fora.txt", but here the caller must do that first.
    for (const char* nome : {"../fora.txt", "a/b.txt", "", ".."})
        EXPECT_THROW(frame::GravaArquivoTemporario(nome, "x"), rtl::Exception) << nome;
    EXPECT_FALSE(std::filesystem::exists(temp_.path().toStdString() + "/fora.txt"));
    // A link the folder somehow holds is not followed.
    std::filesystem::create_symlink(temp_.path().toStdString() + "/alvo.txt", pasta_ + "/link.txt");
    // The link's target does not exist, so opening through the link would create alvo.txt. The
    // next check shows that it did not.
    EXPECT_THROW(frame::GravaArquivoTemporario("link.txt", "x"), rtl::Exception);
    EXPECT_FALSE(std::filesystem::exists(temp_.path().toStdString() + "/alvo.txt"));
}

}  // namespace
