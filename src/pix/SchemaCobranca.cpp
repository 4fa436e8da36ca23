/*
 * Turns charge records into JSON and back. AsJSON and SetAsJSON are the entry points; they call
 * the virtual Escrever and Ler of the actual class, and each derived class runs its parent's
 * version first and then handles its own fields. Small writer helpers build child objects that
 * stay empty when there is nothing to say, and SeObjeto then drops them. The reader helpers take a
 * pointer that is null when the child object is absent and answer with a default record.
 */
#include "pix/SchemaCobranca.h"

#include <iterator>
#include <nlohmann/json.hpp>

#include "pix/SchemaJson.h"

namespace pix {

using schema::json;
using schema::ojson;

namespace {

// The position of each text is the numeric value of its TCindraPIXStatusCobranca member, so a new
// status must take the same place in both lists. Entry 0 stands for stcNENHUM.
const char* const kStatus[] = {"", "ATIVA", "CONCLUIDA", "REMOVIDA_PELO_USUARIO_RECEBEDOR", "REMOVIDA_PELO_PSP"};

// Zero as the interface sees it: nothing left once written with two decimals.
bool Zero(rtl::Currency valor) { return valor.Raw() > -50 && valor.Raw() < 50; }

void Se(ojson& j, const char* nome, const std::string& valor) {
    if (!valor.empty()) j[nome] = valor;
}

// Takes the child over only when it has content, so a caller can build it unconditionally and pass
// it here.
void SeObjeto(ojson& j, const char* nome, ojson&& filho) {
    if (!filho.empty()) j[nome] = std::move(filho);
}

ojson Devedor(const TCindraPIXDevedor& d) {
    ojson j = ojson::object();
    Se(j, "cpf", d.cpf);
    Se(j, "cnpj", d.cnpj);
    Se(j, "nome", d.nome);
    return j;
}

// Null comes from schema::Objeto when "devedor" is missing or not an object; the payer is then
// blank.
TCindraPIXDevedor LerDevedor(const json* j) {
    if (!j) return {};
    return {schema::Texto(*j, "cpf"), schema::Texto(*j, "cnpj"), schema::Texto(*j, "nome")};
}

// Both fields go out together or not at all: modality 2 with a zero value still writes "valorPerc"
// as "0.00", while 0 with zero returns an empty object that the caller leaves out.
ojson ModalidadeValor(const TCindraPIXModalidadeValor& m) {
    ojson j = ojson::object();
    if (m.modalidade != 0 || !Zero(m.valorPerc)) {
        j["modalidade"] = m.modalidade;
        j["valorPerc"] = TextoValorPix(m.valorPerc);
    }
    return j;
}

TCindraPIXModalidadeValor LerModalidadeValor(const json* j) {
    if (!j) return {};
    return {schema::Int(*j, "modalidade"), schema::Valor(*j, "valorPerc")};
}

ojson Desconto(const TCindraPIXDesconto& d) {
    ojson j = ojson::object();
    // An empty object tells the caller that there is no discount to write.
    if (d.modalidade == 0 && Zero(d.valorPerc) && d.descontosDataFixa.empty()) return j;
    j["modalidade"] = d.modalidade;
    // Left out when zero, as in a discount described only by its fixed dates; the items of that
    // list, in contrast, always carry their own value.
    if (!Zero(d.valorPerc)) j["valorPerc"] = TextoValorPix(d.valorPerc);
    if (!d.descontosDataFixa.empty()) {
        ojson lista = ojson::array();
        for (const auto& f : d.descontosDataFixa) {
            ojson item = ojson::object();
            Se(item, "data", TextoDataPix(f.data));
            item["valorPerc"] = TextoValorPix(f.valorPerc);
            lista.push_back(std::move(item));
        }
        j["descontoDataFixa"] = std::move(lista);
    }
    return j;
}

// List elements that are not objects are skipped. An object with an unreadable date is kept, with
// date 0.
TCindraPIXDesconto LerDesconto(const json* j) {
    TCindraPIXDesconto d;
    if (!j) return d;
    d.modalidade = schema::Int(*j, "modalidade");
    d.valorPerc = schema::Valor(*j, "valorPerc");
    if (const json* lista = schema::Lista(*j, "descontoDataFixa"))
        for (const auto& item : *lista)
            if (item.is_object())
                d.descontosDataFixa.push_back(
                    {LerDataPix(schema::Texto(item, "data")), schema::Valor(item, "valorPerc")});
    return d;
}

ojson Loc(const TCindraPIXLocationCob& l) {
    ojson j = ojson::object();
    if (l.id != 0) j["id"] = l.id;
    Se(j, "location", l.location);
    Se(j, "tipoCob", TipoCobrancaToString(l.tipoCob));
    Se(j, "criacao", TextoDataHoraPix(l.criacao));
    return j;
}

TCindraPIXLocationCob LerLoc(const json* j) {
    if (!j) return {};
    return {schema::Inteiro(*j, "id"), schema::Texto(*j, "location"),
            StringToTipoCobranca(schema::Texto(*j, "tipoCob")), LerDataHoraPix(schema::Texto(*j, "criacao"))};
}

// What the bank adds to a charge it answers, immediate or due-date.
template <typename Cobranca>
void EscreverResposta(ojson& j, const Cobranca& c) {
    Se(j, "txid", c.txid);
    if (c.revisao != 0) j["revisao"] = c.revisao;
    SeObjeto(j, "loc", Loc(c.loc));
    Se(j, "status", StatusCobrancaToString(c.status));
    Se(j, "pixCopiaECola", c.pixCopiaECola);
}

// A template because the two answered charges share these fields by name only, not through a
// common base class. Each field is assigned, so one missing from the answer ends up empty.
template <typename Cobranca>
void LerResposta(const json& j, Cobranca& c) {
    c.txid = schema::Texto(j, "txid");
    c.revisao = schema::Int(j, "revisao");
    c.loc = LerLoc(schema::Objeto(j, "loc"));
    c.status = StringToStatusCobranca(schema::Texto(j, "status"));
    c.pixCopiaECola = schema::Texto(j, "pixCopiaECola");
}

}  // namespace

// The range check matters because the enumeration can hold a number outside its named members;
// such a value gives "" instead of reading past the table.
std::string StatusCobrancaToString(TCindraPIXStatusCobranca status) {
    const int i = static_cast<int>(status);
    return i >= 0 && i < static_cast<int>(std::size(kStatus)) ? kStatus[i] : "";
}

// The match is exact, including case. Starting at 1 passes over the empty entry; an empty or
// unknown text falls through to stcNENHUM.
TCindraPIXStatusCobranca StringToStatusCobranca(const std::string& texto) {
    for (int i = 1; i < static_cast<int>(std::size(kStatus)); ++i)
        if (texto == kStatus[i]) return static_cast<TCindraPIXStatusCobranca>(i);
    return stcNENHUM;
}

std::string TCindraPIXRegistroJSON::AsJSON() const {
    ojson j = ojson::object();
    Escrever(j);
    return schema::Despejar(j);
}

// Parsing comes first, so text that raises an exception leaves the record as it was. Clear must
// run before Ler, because Ler does not touch the fields of an absent "calendario" or "valor" and
// appends to the payment list; without it, old data would survive.
void TCindraPIXRegistroJSON::SetAsJSON(const std::string& texto) {
    const json j = schema::LerObjeto(texto);
    Clear();
    Ler(j);
}

// Immediate charge.

void TCindraPIXCobSolicitada::Escrever(ojson& j) const {
    ojson cal = ojson::object();
    Se(cal, "criacao", TextoDataHoraPix(calendario.criacao));
    // An expiry of 0 means not set and is left out.
    if (calendario.expiracao != 0) cal["expiracao"] = calendario.expiracao;
    SeObjeto(j, "calendario", std::move(cal));
    SeObjeto(j, "devedor", Devedor(devedor));
    // A changeable amount is written even when it is zero: original 0 with the flag set gives
    // "original" as "0.00" and "modalidadeAlteracao" as 1. The two fields always appear together.
    if (!Zero(valor.original) || valor.modalidadeAlteracao)
        j["valor"] = {{"original", TextoValorPix(valor.original)},
                      {"modalidadeAlteracao", valor.modalidadeAlteracao ? 1 : 0}};
    Se(j, "chave", chave);
    Se(j, "solicitacaoPagador", solicitacaoPagador);
}

void TCindraPIXCobSolicitada::Ler(const json& j) {
    // Without this object the calendar keeps the values it had, which SetAsJSON has already reset.
    if (const json* cal = schema::Objeto(j, "calendario")) {
        calendario.criacao = LerDataHoraPix(schema::Texto(*cal, "criacao"));
        calendario.expiracao = schema::Int(*cal, "expiracao");
    }
    devedor = LerDevedor(schema::Objeto(j, "devedor"));
    if (const json* v = schema::Objeto(j, "valor")) {
        valor.original = schema::Valor(*v, "original");
        // Only 1 means true; any other number or an absent field means false.
        valor.modalidadeAlteracao = schema::Int(*v, "modalidadeAlteracao") == 1;
    }
    chave = schema::Texto(j, "chave");
    solicitacaoPagador = schema::Texto(j, "solicitacaoPagador");
}

// The ordered JSON type keeps fields in the order they are added, so running the parent first puts
// "status" after the charge's own fields.
void TCindraPIXCobRevisada::Escrever(ojson& j) const {
    TCindraPIXCobSolicitada::Escrever(j);
    Se(j, "status", StatusCobrancaToString(status));
}

void TCindraPIXCobRevisada::Ler(const json& j) {
    TCindraPIXCobSolicitada::Ler(j);
    status = StringToStatusCobranca(schema::Texto(j, "status"));
}

void TCindraPIXCobGerada::Escrever(ojson& j) const {
    TCindraPIXCobSolicitada::Escrever(j);
    EscreverResposta(j, *this);
    // This is the top-level field, separate from the "location" inside the "loc" object that
    // EscreverResposta writes.
    Se(j, "location", location);
}

void TCindraPIXCobGerada::Ler(const json& j) {
    TCindraPIXCobSolicitada::Ler(j);
    LerResposta(j, *this);
    location = schema::Texto(j, "location");
}

void TCindraPIXCobCompleta::Escrever(ojson& j) const {
    TCindraPIXCobGerada::Escrever(j);
    // Without payments the "pix" field is left out instead of being written as an empty list.
    if (pix.empty()) return;
    ojson lista = ojson::array();
    for (const auto& p : pix) {
        ojson item = ojson::object();
        Se(item, "endToEndId", p.endToEndId);
        Se(item, "txid", p.txid);
        // Written unconditionally, so a zero payment shows "0.00" while the empty texts around it
        // disappear.
        item["valor"] = TextoValorPix(p.valor);
        Se(item, "horario", TextoDataHoraPix(p.horario));
        Se(item, "infoPagador", p.infoPagador);
        lista.push_back(std::move(item));
    }
    j["pix"] = std::move(lista);
}

// Payments are appended to the list in the order received, which relies on the Clear made by
// SetAsJSON. Elements that are not objects are skipped.
void TCindraPIXCobCompleta::Ler(const json& j) {
    TCindraPIXCobGerada::Ler(j);
    if (const json* lista = schema::Lista(j, "pix"))
        for (const auto& item : *lista)
            if (item.is_object())
                pix.push_back({schema::Texto(item, "endToEndId"), schema::Texto(item, "txid"),
                               schema::Valor(item, "valor"), LerDataHoraPix(schema::Texto(item, "horario")),
                               schema::Texto(item, "infoPagador")});
}

// Due-date charge.

void TCindraPIXCobVSolicitada::Escrever(ojson& j) const {
    ojson cal = ojson::object();
    Se(cal, "criacao", TextoDataHoraPix(calendario.criacao));
    Se(cal, "dataDeVencimento", TextoDataPix(calendario.dataDeVencimento));
    // A validity other than 0 is also written without a due date: 5 days and no date give a
    // calendar holding just "validadeAposVencimento".
    if (calendario.dataDeVencimento != 0 || calendario.validadeAposVencimento != 0)
        cal["validadeAposVencimento"] = calendario.validadeAposVencimento;
    SeObjeto(j, "calendario", std::move(cal));
    SeObjeto(j, "devedor", Devedor(devedor));
    ojson v = ojson::object();
    // Built before the amount because whether "original" is written depends on them.
    ojson multa = ModalidadeValor(valor.multa), juros = ModalidadeValor(valor.juros),
          desconto = Desconto(valor.desconto);
    // A fine, interest or discount brings "original" along even when it is zero, as "0.00". This
    // test has to stay ahead of the moves below, since a moved-from JSON value counts as empty.
    if (!Zero(valor.original) || !multa.empty() || !juros.empty() || !desconto.empty())
        v["original"] = TextoValorPix(valor.original);
    SeObjeto(v, "multa", std::move(multa));
    SeObjeto(v, "juros", std::move(juros));
    SeObjeto(v, "desconto", std::move(desconto));
    SeObjeto(j, "valor", std::move(v));
    Se(j, "chave", chave);
    Se(j, "solicitacaoPagador", solicitacaoPagador);
}

// The nested readers accept null, so a "valor" without "multa", "juros" or "desconto" resets that
// part to its default.
void TCindraPIXCobVSolicitada::Ler(const json& j) {
    if (const json* cal = schema::Objeto(j, "calendario")) {
        calendario.criacao = LerDataHoraPix(schema::Texto(*cal, "criacao"));
        calendario.dataDeVencimento = LerDataPix(schema::Texto(*cal, "dataDeVencimento"));
        calendario.validadeAposVencimento = schema::Int(*cal, "validadeAposVencimento");
    }
    devedor = LerDevedor(schema::Objeto(j, "devedor"));
    if (const json* v = schema::Objeto(j, "valor")) {
        valor.original = schema::Valor(*v, "original");
        valor.multa = LerModalidadeValor(schema::Objeto(*v, "multa"));
        valor.juros = LerModalidadeValor(schema::Objeto(*v, "juros"));
        valor.desconto = LerDesconto(schema::Objeto(*v, "desconto"));
    }
    chave = schema::Texto(j, "chave");
    solicitacaoPagador = schema::Texto(j, "solicitacaoPagador");
}

void TCindraPIXCobVRevisada::Escrever(ojson& j) const {
    TCindraPIXCobVSolicitada::Escrever(j);
    Se(j, "status", StatusCobrancaToString(status));
}

void TCindraPIXCobVRevisada::Ler(const json& j) {
    TCindraPIXCobVSolicitada::Ler(j);
    status = StringToStatusCobranca(schema::Texto(j, "status"));
}

void TCindraPIXCobVGerada::Escrever(ojson& j) const {
    TCindraPIXCobVSolicitada::Escrever(j);
    EscreverResposta(j, *this);
}

// The parent reads the requested charge and LerResposta adds the bank's fields; the two touch
// different members.
void TCindraPIXCobVGerada::Ler(const json& j) {
    TCindraPIXCobVSolicitada::Ler(j);
    LerResposta(j, *this);
}

}  // namespace pix
