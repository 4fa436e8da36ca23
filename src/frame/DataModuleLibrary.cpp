/*
 * Builds the data module around its one database connection. The constructor reads the deployment
 * settings, keeps the role password, fills in Database1 and then loads the grid translations. When
 * Database1 opens a connection itself, the AfterConnect handler enables the role, then sets the
 * language parameters, then the company, and an exception in one step stops the later ones.
 * SetEmpresa runs the company step again for another company.
 */
#include "frame/DataModuleLibrary.h"

#include <system_error>

#include "frame/DeploymentSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/ui/Translation.h"

namespace frame {

TDataModule_Library* DataModule_Library = nullptr;

namespace {

// The parameters Database1 carries until DBSync replaces them with the
// host's. Server, user name and password are the deployment's.
rtl::TStringList ResourceParams(const DeploymentSettings& s) {
    rtl::TStringList p;
    p.Add("SERVER NAME=" + s.ServerName);
    p.Add("NET PROTOCOL=TNS");
    p.Add("OPEN MODE=READ/WRITE");
    p.Add("SCHEMA CACHE SIZE=8");
    p.Add("LANGDRIVER=BLLT1PT0");
    p.Add("SQLQRYMODE=SERVER");
    p.Add("SQLPASSTHRU MODE=SHARED AUTOCOMMIT");
    p.Add("SCHEMA CACHE TIME=-1");
    p.Add("MAX ROWS=-1");
    p.Add("BATCH COUNT=200");
    p.Add("ENABLE SCHEMA CACHE=FALSE");
    p.Add("SCHEMA CACHE DIR=");
    p.Add("ENABLE BCD=FALSE");
    p.Add("ENABLE INTEGERS=FALSE");
    p.Add("LIST SYNONYMS=NONE");
    p.Add("ROWSET SIZE=20");
    p.Add("BLOBS TO CACHE=6144");
    p.Add("BLOB SIZE=8192");
    p.Add("USER NAME=" + s.UserName);
    p.Add("PASSWORD=" + s.Password);
    // Database1AfterConnect reads this entry back as the company to set.
    p.Add("DEFAULT COMPANY=1");
    return p;
}

// The role password goes into the statement text (a role cannot be enabled
// with a bound value), so it must be a plain word.
bool PlainPassword(const std::string& s) {
    // An empty password is refused too; otherwise the loop would accept it and the statement would
    // end after IDENTIFIED BY.
    if (s.empty()) return false;
    for (char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

}  // namespace

TDataModule_Library::TDataModule_Library(const std::filesystem::path& hostFolder)
    : siLangDispatcher_Main(ui::LanguageDispatcher()), Database1(std::make_unique<db::Database>()) {
    // Load raises on a bad settings file. The constructor then fails before InicializaBiblioteca
    // assigns DataModule_Library, which stays null.
    const DeploymentSettings settings = DeploymentSettings::Load();
    rolePassword_ = settings.RolePassword;
    siLangDispatcher_Main.SetActiveLanguage(ui::lgPortuguese);
    // The queries below name their database by this same text, so the two must change together.
    Database1->SetDatabaseName("Data_Base");
    Database1->DriverName = "ORACLE";
    Database1->LoginPrompt = false;
    Database1->Params = ResourceParams(settings);
    // The handler captures this, so it must not outlive the object; the destructor clears it.
    Database1->AfterConnect = [this](db::Database& sender) { Database1AfterConnect(sender); };
    DataModuleCreate(hostFolder);
}

TDataModule_Library::~TDataModule_Library() {
    // Runs while Database1 and the localizer still exist, so the hook can use them.
    if (OnDestroy) OnDestroy();
    Database1->AfterConnect = nullptr;
    Database1->Close();
}

std::filesystem::path TDataModule_Library::HostExecutableFolder() {
    std::error_code ec;
    // On Linux this link leads to the running program, so a module loaded as a library gets the
    // host's path. If it cannot be read, the current folder is used.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

void TDataModule_Library::Database1AfterConnect(db::Database& Sender) {
    db::Query q("Data_Base");
    // Checked before the password is joined to the statement, so a quote, space or semicolon never
    // reaches the SQL text.
    if (!PlainPassword(rolePassword_))
        throw rtl::EDatabaseError(
            "A senha do papel VORLA_USER não está configurada ou não é uma palavra simples (ROLE PASSWORD)");
    q.SQL.Add("SET ROLE VORLA_USER IDENTIFIED BY " + rolePassword_);
    try {
        q.ExecSQL();
    } catch (rtl::Exception& e) {
        // The driver's text carries the statement: keep the password out of it.
        e.SetMessage(rtl::StringReplace(e.Message(), rolePassword_, "***", rtl::rfReplaceAll));
        throw;
    }

    // The query object is reused, and Add appends: without Clear the earlier statement would still
    // be in the text.
    q.SQL.Clear();
    q.SQL.Add("BEGIN VORLA.SET_NLS_PARAMETERS; END;");
    q.ExecSQL();

    q.SQL.Clear();
    q.SQL.Add("BEGIN VORLA.PKG_VORLA.SET_EMPRESA(:empresa); END;");
    // A missing or non-numeric DEFAULT COMPANY gives company 1.
    q.ParamByName("empresa").AsFloat = rtl::StrToFloatDef(Sender.Params.Values("DEFAULT COMPANY"), 1);
    q.ExecSQL();
}

void TDataModule_Library::DataModuleCreate(const std::filesystem::path& hostFolder) {
    const auto file = hostFolder / "traducaodevexpress.ini";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;  // the grids keep their built-in texts
    cxLocalizer.LoadFromFile(file);
    const int count = static_cast<int>(cxLocalizer.Languages().size());
    // A file without sections leaves the localizer inactive, so Text returns nothing.
    if (count == 0) return;
    // One language gives index 0 (1 - 1); two or more give index 1, the second section of the
    // file. The order of the sections therefore decides the language.
    cxLocalizer.SetLanguageIndex(count < 2 ? count - 1 : 1);
    cxLocalizer.SetActive(true);
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    db::Query q("Data_Base");
    q.SQL.Add("BEGIN VORLA.PKG_VORLA.SET_EMPRESA(:empresa); END;");
    q.ParamByName("empresa").AsFloat = codigo_empresa;
    q.ExecSQL();
}

}  // namespace frame
