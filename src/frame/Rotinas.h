#pragma once
// The shared utility routines: small reads on the database "Data_Base", the
// value lists of VORLA.CLAUSULA_IN, the session parameters the host leaves in
// VORLA.VORLA_SESSION, and a few text routines. Each routine that talks to the
// server runs its own query and frees it, also when the statement fails; no
// routine keeps state between calls. The routines that switch a form's
// controls and export a grid are declared with the user-interface layer.
#include <string>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

namespace db {
class Query;
}

namespace frame {

// "<Todas>" for a code <= 0 (without a query), else the company's name in
// upper case, empty when there is no such company.
std::string RetornaNomeEmpresa(double CodigoEmpresa);

// The database user of the session.
std::string UsuarioConectado();

// The first column of the first row of Tabela where Chave = Valor (and
// Filtro, when given); Null when nothing matches. Tabela, Campo and Chave
// must be plain identifiers; Filtro is a condition written by the calling
// code, never text typed by a user.
rtl::Variant ConsultaCampo(const std::string& Tabela, const std::string& Campo, const std::string& Chave,
                           const std::string& Filtro, const rtl::Variant& Valor);

// A column of the single-row configuration table VORLA.CONFIG_VORLA; Null
// when the table has no row. Coluna must be a plain identifier.
rtl::Variant LeConfiguracao(const std::string& Coluna);

// The session's current company.
rtl::Variant EmpresaAtual();

// The next value of a sequence; any failure becomes "Sequence <name> não
// existe!". The name must be a plain identifier.
double ProximoSequencial(const std::string& NomeSequencia);

// The server's date and time.
rtl::TDateTime DataHoraServidor();

// Whether the current record of a cached-updates query holds a real change.
bool RegistroAlterado(db::Query* Tabela);

// The lists of VORLA.CLAUSULA_IN are the session's own: another user's list
// under the same key is neither seen nor cleared.
void LimpaClausulaIn(int Chave);
// Numbers go to NUMERO, dates to DATA, texts to CARACTER; any other kind
// raises "Tipo de dado inválido!" and writes nothing.
void InsereClausulaIn(int Chave, const rtl::Variant& Valor);

std::string SubstituiTexto(const std::string& Texto, const std::string& Procurar, const std::string& Substituir);
std::string JuntaLinhas(const std::string& Texto);
bool EmailValido(const std::string& Email);

// The host's connection parameters ("*BDE*" rows of VORLA.VORLA_SESSION) as
// "name=value" lines ended by CR LF; the rows are deleted once all were read.
// The rows are the session's own: another host's, starting at the same
// moment, are neither read nor deleted.
std::string LeParametrosSessao();

}  // namespace frame
