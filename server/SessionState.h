#pragma once
// What the server keeps per session and what tests set to put the server in
// a known state: company, user, rights, error texts, accounting
// inconsistencies, company permissions, the server clock and routines made
// to fail.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace server {

struct Inconsistency {
    int codigoEmpresa = 0;
    double data = 0;
    double chave = 0;
    std::string especie;
    std::string documento;
    std::string descricaoErro;
};

struct SessionState {
    double empresa = 1;         // current company (PKG_VORLA.SET_EMPRESA / Get_Empresa)
    std::string user = "DEMO";  // the connected user (USER)
    // Denials of PKG_VORLA.get_NO_INSERT / get_NO_UPDATE / get_NO_DELETE;
    // no value is a NULL from the server.
    std::optional<double> noInsert, noUpdate, noDelete;
    // pkg_erro.mensagem_erro: the first entry whose key occurs in the raw
    // message gives the user text; without a match the raw message is returned.
    std::vector<std::pair<std::string, std::string>> errorTexts;
    // What PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia records.
    std::vector<Inconsistency> inconsistencies;
    // Companies the user may work with (PERMISSAO_EMPRESA); none set: the
    // user's rows of VORLA.USUARIO_EMPRESA.
    std::optional<std::set<int>> permittedCompanies;
    // Server clock = workstation clock + offset (days).
    double clockOffset = 0;
    // Routine name (upper case, dotted) -> error message it raises.
    std::map<std::string, std::string> failures;
    // Every routine called on the session, in order (upper-case names).
    std::vector<std::string> calls;
    // Roles enabled with SET ROLE.
    std::vector<std::string> roles;
    // Per-object answers of the freight and printing objects until their
    // areas give them their full bodies.
    std::map<int, double> billingDates;                      // PKG_NOTA_SAIDA.DATA_FATURAMENTO
    std::map<long long, std::string> equipmentDescriptions;  // DESCRICAO_EQUIPAMENTO

    int CallCount(const std::string& upperName) const {
        int n = 0;
        for (const auto& c : calls)
            if (c == upperName) ++n;
        return n;
    }
};

}  // namespace server
