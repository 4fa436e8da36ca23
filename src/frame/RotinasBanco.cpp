// The database routines of the shared utility unit. Each runs its own query
// on "Data_Base"; the query is freed on every path.
#include "frame/Rotinas.h"
#include "frame/SqlIdentifier.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StringList.h"

namespace frame {

std::string RetornaNomeEmpresa(double CodigoEmpresa) {
    if (CodigoEmpresa <= 0) return "<Todas>";
    db::Query q("Data_Base");
    // The alias NOME is the name the value is read back by below, so the two must change together.
    q.SQL.Add("select RAZAO_SOCIAL NOME from VORLA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
    q.ParamByName("empresa").AsFloat = CodigoEmpresa;
    q.Open();
    return rtl::UpperCase(q.FieldByName("NOME").AsString());
}

std::string UsuarioConectado() {
    db::Query q("Data_Base");
    // USER is a reserved word on the server, so it can name a column only inside double quotes.
    q.SQL.Add(R"(select user "USER" from dual)");
    q.Open();
    return q.FieldByName("USER").AsString();
}

// Builds, for example, "SELECT NOME FROM VORLA.CLIENTE WHERE CODIGO = :1". The three names become
// part of the statement text and are checked before the query is made; Valor travels only as the
// parameter.
rtl::Variant ConsultaCampo(const std::string& Tabela, const std::string& Campo, const std::string& Chave,
                           const std::string& Filtro, const rtl::Variant& Valor) {
    RequirePlainIdentifier(Tabela, "tabela");
    RequirePlainIdentifier(Campo, "coluna");
    RequirePlainIdentifier(Chave, "coluna");
    db::Query q("Data_Base");
    q.SQL.Add("SELECT " + Campo + " FROM " + Tabela + " WHERE " + Chave + " = :1");
    // The parentheses hold an OR inside Filtro together: with "A = 1 or B = 2" a row must still
    // match the key as well.
    if (!Filtro.empty()) q.SQL.Add("AND (" + Filtro + ")");
    // Null and empty give an empty text, which binds as null: nothing matches.
    q.ParamByName("1").AsString = Valor.IsNull() ? std::string() : Valor.AsString();
    q.Open();
    if (q.IsEmpty()) return rtl::Variant::Null();
    // Read by position, so a dotted Campo such as CLIENTE.NOME works although the server names the
    // result column just NOME.
    return q.Fields(0).Value();
}

rtl::Variant LeConfiguracao(const std::string& Coluna) {
    RequirePlainIdentifier(Coluna, "coluna");
    db::Query q("Data_Base");
    q.SQL.Add("SELECT " + Coluna + " FROM VORLA.CONFIG_VORLA");
    q.Open();
    if (q.IsEmpty()) return rtl::Variant::Null();
    return q.FieldByName(Coluna).Value();
}

rtl::Variant EmpresaAtual() {
    db::Query q("Data_Base");
    q.SQL.Add("select VORLA.PKG_VORLA.Get_Empresa EMPRESA from dual");
    q.Open();
    return rtl::Variant(static_cast<std::int32_t>(q.FieldByName("EMPRESA").AsInteger()));
}

double ProximoSequencial(const std::string& NomeSequencia) {
    // The trimmed name serves both the statement and the message, so " SEQ_A " is looked up and
    // reported as SEQ_A.
    const std::string nome = rtl::Trim(NomeSequencia);
    // Nothing but a sequence name may reach the statement text; anything else
    // is reported the same way as a sequence that does not exist.
    const auto naoExiste = [&] { return rtl::Exception("Sequence " + nome + " não existe!"); };
    if (!IsPlainIdentifier(nome)) throw naoExiste();
    try {
        db::Query q("Data_Base");
        // NEXTVAL moves the sequence on for all sessions and a rollback does not give the number
        // back, so each successful call uses up a value.
        q.SQL.Add("SELECT " + nome + ".NEXTVAL SEQUENCIAL FROM DUAL");
        q.Open();
        return q.FieldByName("SEQUENCIAL").AsFloat();
    } catch (const std::exception&) {
        // A failure of another kind, such as a lost connection, also arrives here, and its own
        // text is not passed on.
        throw naoExiste();
    }
}

rtl::TDateTime DataHoraServidor() {
    db::Query q("Data_Base");
    q.SQL.Add(R"(SELECT SYSDATE "Data" FROM DUAL)");
    q.Open();
    return q.FieldByName("Data").AsDateTime();
}

bool RegistroAlterado(db::Query* Tabela) {
    if (!Tabela || !Tabela->Active()) return false;
    const db::DataSetState state = Tabela->State();
    // A record being inserted is the current record, also in an empty query.
    if (state != db::DataSetState::Insert && Tabela->IsEmpty()) return false;
    // One changed field is enough to answer true. Blobs are judged by their modified mark rather
    // than by content, and outside Edit and Insert they are the only fields that can report a
    // change.
    for (int i = 0; i < Tabela->FieldCount(); ++i) {
        const db::Field& f = Tabela->Fields(i);
        if (f.IsBlob()) {
            if (f.Modified()) return true;
        } else if (state == db::DataSetState::Edit) {
            // Compared as text with the value first read: a field taken from 10 to 12 and back to
            // 10 is no change.
            if (f.NewValue().AsString() != f.OldValue().AsString()) return true;
        } else if (state == db::DataSetState::Insert) {
            // A new record has no earlier values to compare with, so a single filled field counts,
            // even one filled by a default.
            if (!f.IsNull()) return true;
        }
    }
    return false;
}

void LimpaClausulaIn(int Chave) {
    db::Query q("Data_Base");
    q.SQL.Add("DELETE VORLA.CLAUSULA_IN WHERE CHAVE = :Chave");
    q.ParamByName("Chave").AsInteger = Chave;
    q.ExecSQL();
}

void InsereClausulaIn(int Chave, const rtl::Variant& Valor) {
    std::string coluna;
    // The kind of value picks the target column before the query is made. Each text also closes
    // the column list: a date gives "( CHAVE , DATA ) VALUES ( :CHAVE , :DADOS )".
    switch (Valor.Type()) {
    case rtl::VarType::Integer:
    case rtl::VarType::Float:
    case rtl::VarType::Currency: coluna = "NUMERO ) "; break;
    case rtl::VarType::Date: coluna = "DATA )"; break;
    case rtl::VarType::Text: coluna = "CARACTER ) "; break;
    default: throw rtl::Exception("Tipo de dado inválido!");
    }
    db::Query q("Data_Base");
    q.SQL.Add("INSERT INTO VORLA.CLAUSULA_IN ( CHAVE , ");
    q.SQL.Add(coluna);
    q.SQL.Add("VALUES ( :CHAVE , :DADOS )");
    q.ParamByName("CHAVE").AsInteger = Chave;
    // The server turns the text into the column's type.
    q.ParamByName("DADOS").AsString = Valor.AsString();
    q.ExecSQL();
}

std::string LeParametrosSessao() {
    rtl::TStringList linhas;
    {
        // The block frees the reading query before the delete starts. An exception while reading
        // leaves the function here, so the rows stay in the table.
        db::Query q("Data_Base");
        // In LIKE only % and _ are wildcards, so the asterisks match themselves. A row named
        // "*BDE*SERVER" with c_value "X" becomes the line "SERVER=X", and the lines follow
        // n_value.
        q.SQL.Add("select * from vorla.vorla_session where name like '*BDE*%' order by n_value");
        q.Open();
        for (; !q.Eof(); q.Next())
            linhas.Add(SubstituiTexto(q.FieldByName("name").AsString(), "*BDE*", "") + "=" +
                       q.FieldByName("c_value").AsString());
    }
    db::Query d("Data_Base");
    d.SQL.Add("delete vorla.vorla_session where name like '*BDE*%'");
    d.ExecSQL();
    return linhas.Text();
}

}  // namespace frame
