// The stand-in's PIX receipts: payload locations and immediate and due-date
// charges, checked against the names and formats of the central bank's PIX
// interface and kept with their state.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <regex>

#include "BankStandIn.h"

namespace standin {

using nlohmann::json;

namespace {

// Answers the PIX routes under either of these base paths and lets tests read or change the same
// state directly. Pix strips the base, checks the bearer token and the body, then works on
// locations_ and charges_ under mutex_. The Check functions gather what is wrong with a body into
// one Violations list, which Invalid sends as a single 400 reply; a body that passes is stored as
// JSON with its state and given a location by NewLocation. Conclude, Charge, Location and
// AddLocation reach that state without a request and take the same mutex_.
const char* const kBases[] = {"/sandboxapi/pix_recebimentos_ext_v2/v2", "/pix_recebimentos/v2"};

// UTC time to the second, such as 2024-01-05T09:07:03.000Z, with the milliseconds fixed at 000.
// gmtime_r fills the local tm, so concurrent calls share no static buffer.
std::string Now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.000Z", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

// The violations of a request body, as the interface reports them.
struct Violations {
    json list = json::array();
    // Adding does not stop the check, so one reply can list several violations, in the order the
    // checks ran.
    void Add(const std::string& property, const std::string& reason) {
        list.push_back({{"razao", reason}, {"propriedade", property}});
    }
    bool Empty() const { return list.empty(); }
};

// One to ten digits, a point and two decimals, without a sign: "10.00" passes, "10.5" and "-1.00"
// do not. These patterns need no anchors because regex_match must match the whole string.
const std::regex kMoney(R"(\d{1,10}\.\d{2})");
const std::regex kDate(R"(\d{4}-\d{2}-\d{2})");
const std::regex kTxid(R"([a-zA-Z0-9]{26,35})");
const std::regex kCpf(R"(\d{11})");
const std::regex kCnpj(R"(\d{14})");

// The type is tested first because get<std::string> throws on a JSON number: 10.00 without quotes
// is refused, not converted.
bool IsMoney(const json& j) { return j.is_string() && std::regex_match(j.get<std::string>(), kMoney); }

// Reports each key of obj that is not in allowed. The prefix where must end in a dot, since the
// key is appended to it as it stands: "cobranca." and "foo" give "cobranca.foo".
void CheckKeys(const json& obj, const std::string& where, std::initializer_list<const char*> allowed, Violations& v) {
    for (const auto& [key, value] : obj.items()) {
        bool known = false;
        for (const char* a : allowed) known = known || key == a;
        if (!known) v.Add(where + key, "campo desconhecido");
    }
}

// The check digits of a CPF (11 digits) or a CNPJ (14), modulo 11.
bool CheckDigits(const std::string& d) {
    // Needs exactly 11 or 14 digits: the length alone chooses the weights, and each character is
    // turned into a number by subtracting '0'.
    const bool cpf = d.size() == 11;
    // The last two positions are the check digits, and the second sum takes in the first check
    // digit. For 52998224725 the first sum is 295, remainder 9, digit 2; the second is 347,
    // remainder 6, digit 5.
    for (size_t n = d.size() - 2; n < d.size(); ++n) {
        int sum = 0;
        for (size_t i = 0; i < n; ++i) {
            // CPF weights fall from n + 1 to 2. CNPJ weights run 2 to 9 from the right and start
            // over, so the first sum uses 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2.
            const int weight = cpf ? static_cast<int>(n + 1 - i) : static_cast<int>((n - 1 - i) % 8 + 2);
            sum += (d[i] - '0') * weight;
        }
        const int dv = sum % 11 < 2 ? 0 : 11 - sum % 11;
        if (dv != d[n] - '0') return false;
    }
    // A number of one repeated digit, such as 11111111111, satisfies the sums and is refused here.
    return d.find_first_not_of(d[0]) != std::string::npos;
}

// The debtor is optional, but once present it needs a name and exactly one of cpf and cnpj.
void CheckDevedor(const json& body, Violations& v) {
    if (!body.contains("devedor")) return;
    const json& d = body["devedor"];
    if (!d.is_object()) return v.Add("cobranca.devedor", "deve ser um objeto");
    CheckKeys(d, "cobranca.devedor.", {"cpf", "cnpj", "nome"}, v);
    const bool cpf = d.contains("cpf"), cnpj = d.contains("cnpj");
    // Equal flags mean that both documents were given or neither was.
    if (cpf == cnpj) v.Add("cobranca.devedor", "informe cpf ou cnpj");
    // The format comes before the check digits because CheckDigits relies on the length and on
    // digits only; the else keeps a malformed number from reaching it.
    if (cpf && !(d["cpf"].is_string() && std::regex_match(d["cpf"].get<std::string>(), kCpf)))
        v.Add("cobranca.devedor.cpf", "11 dígitos");
    else if (cpf && !CheckDigits(d["cpf"].get<std::string>())) v.Add("cobranca.devedor.cpf", "CPF inválido");
    if (cnpj && !(d["cnpj"].is_string() && std::regex_match(d["cnpj"].get<std::string>(), kCnpj)))
        v.Add("cobranca.devedor.cnpj", "14 dígitos");
    else if (cnpj && !CheckDigits(d["cnpj"].get<std::string>())) v.Add("cobranca.devedor.cnpj", "CNPJ inválido");
    if (!d.contains("nome") || !d["nome"].is_string() || d["nome"].get<std::string>().empty())
        v.Add("cobranca.devedor.nome", "obrigatório com cpf ou cnpj");
}

void CheckChave(const json& body, Violations& v) {
    if (!body.contains("chave") || !body["chave"].is_string() || body["chave"].get<std::string>().empty())
        v.Add("cobranca.chave", "obrigatório");
}

// Checks one optional adjustment of a due-date charge; max is the highest modalidade accepted for
// that name. Only desconto may carry a list of dated discounts.
void CheckModalidade(const json& valor, const char* name, int max, Violations& v) {
    if (!valor.contains(name)) return;
    const json& m = valor[name];
    const std::string where = std::string("cobranca.valor.") + name;
    if (!m.is_object()) return v.Add(where, "deve ser um objeto");
    // The integer test precedes get<int>, which would throw on a string or an object.
    if (!m.contains("modalidade") || !m["modalidade"].is_number_integer() || m["modalidade"].get<int>() < 0 ||
        m["modalidade"].get<int>() > max)
        v.Add(where + ".modalidade", "inteiro de 0 a " + std::to_string(max));
    if (m.contains("valorPerc") && !IsMoney(m["valorPerc"])) v.Add(where + ".valorPerc", "formato \\d{1,10}\\.\\d{2}");
    if (std::string(name) == "desconto") {
        CheckKeys(m, where + ".", {"modalidade", "valorPerc", "descontoDataFixa"}, v);
        if (m.contains("descontoDataFixa")) {
            if (!m["descontoDataFixa"].is_array()) return v.Add(where + ".descontoDataFixa", "deve ser uma lista");
            // An item that is not an object breaks both rules and adds two violations. An empty
            // list passes.
            for (const auto& f : m["descontoDataFixa"]) {
                if (!f.is_object() || !f.contains("data") || !f["data"].is_string() ||
                    !std::regex_match(f["data"].get<std::string>(), kDate))
                    v.Add(where + ".descontoDataFixa.data", "formato AAAA-MM-DD");
                if (!f.is_object() || !f.contains("valorPerc") || !IsMoney(f["valorPerc"]))
                    v.Add(where + ".descontoDataFixa.valorPerc", "formato \\d{1,10}\\.\\d{2}");
            }
        }
    } else {
        CheckKeys(m, where + ".", {"modalidade", "valorPerc"}, v);
    }
}

// For an immediate charge calendario and devedor may be missing, while valor.original and chave
// may not. Pix fills in the expiry afterwards.
Violations CheckCob(const json& body) {
    Violations v;
    CheckKeys(body, "cobranca.", {"calendario", "devedor", "valor", "chave", "solicitacaoPagador", "loc"}, v);
    if (body.contains("calendario")) {
        const json& c = body["calendario"];
        CheckKeys(c, "cobranca.calendario.", {"expiracao"}, v);
        if (c.contains("expiracao") && !(c["expiracao"].is_number_integer() && c["expiracao"].get<long long>() > 0))
            v.Add("cobranca.calendario.expiracao", "inteiro positivo");
    }
    CheckDevedor(body, v);
    // value() throws on anything but an object, hence the is_object test before it. A missing
    // original becomes null, which IsMoney refuses.
    if (!body.contains("valor") || !body["valor"].is_object() || !IsMoney(body["valor"].value("original", json())))
        v.Add("cobranca.valor.original", "formato \\d{1,10}\\.\\d{2}");
    else {
        CheckKeys(body["valor"], "cobranca.valor.", {"original", "modalidadeAlteracao"}, v);
        if (body["valor"].contains("modalidadeAlteracao")) {
            const json& m = body["valor"]["modalidadeAlteracao"];
            if (!m.is_number_integer() || (m.get<int>() != 0 && m.get<int>() != 1))
                v.Add("cobranca.valor.modalidadeAlteracao", "0 ou 1");
        }
    }
    CheckChave(body, v);
    return v;
}

// Unlike an immediate charge, this one must have a calendario with a due date. The keys inside
// calendario and valor are looked at only once their required field is right, so a wrong one hides
// the violations beneath it.
Violations CheckCobV(const json& body) {
    Violations v;
    CheckKeys(body, "cobranca.", {"calendario", "devedor", "valor", "chave", "solicitacaoPagador", "loc"}, v);
    // The null default lets a missing calendario fail the same is_object test as one of the wrong
    // type.
    const json c = body.value("calendario", json());
    if (!c.is_object() || !c.contains("dataDeVencimento") || !c["dataDeVencimento"].is_string() ||
        !std::regex_match(c["dataDeVencimento"].get<std::string>(), kDate))
        v.Add("cobranca.calendario.dataDeVencimento", "formato AAAA-MM-DD");
    else {
        CheckKeys(c, "cobranca.calendario.", {"dataDeVencimento", "validadeAposVencimento"}, v);
        if (c.contains("validadeAposVencimento") &&
            !(c["validadeAposVencimento"].is_number_integer() && c["validadeAposVencimento"].get<long long>() >= 0))
            v.Add("cobranca.calendario.validadeAposVencimento", "inteiro não negativo");
    }
    CheckDevedor(body, v);
    const json valor = body.value("valor", json());
    if (!valor.is_object() || !IsMoney(valor.value("original", json())))
        v.Add("cobranca.valor.original", "formato \\d{1,10}\\.\\d{2}");
    else {
        CheckKeys(valor, "cobranca.valor.", {"original", "multa", "juros", "desconto", "abatimento"}, v);
        CheckModalidade(valor, "multa", 2, v);
        CheckModalidade(valor, "juros", 8, v);
        CheckModalidade(valor, "desconto", 6, v);
    }
    CheckChave(body, v);
    return v;
}

void Answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

// Sent as application/problem+json, where Answer uses plain application/json.
void Invalid(httplib::Response& res, const Violations& v) {
    res.status = 400;
    res.set_content(json{{"type", "https://pix.bcb.gov.br/api/v2/error/CobOperacaoInvalida"},
                         {"title", "Cobrança inválida."},
                         {"status", 400},
                         {"detail", "A requisição que busca alterar ou criar uma cobrança não respeita o schema."},
                         {"violacoes", v.list}}
                        .dump(),
                    "application/problem+json");
}

}  // namespace

// Identifier, two-digit length and value: "58" and "BR" give "5802BR". The length counts bytes,
// not characters, and has room for two digits, so a value must stay within 99 bytes.
std::string EmvField(const std::string& id, const std::string& value) {
    char len[3];
    std::snprintf(len, sizeof len, "%02zu", value.size());
    return id + len + value;
}

// CRC-16 with polynomial 0x1021 and initial value 0xFFFF, appended as four upper-case hex digits.
// The text must already end in "6304", because the checksum covers its own identifier and length.
std::string EmvCrc(const std::string& p) {
    unsigned crc = 0xFFFF;
    for (unsigned char c : p)
        for (int bit = 0; bit < 8; ++bit) {
            // Compares the bit about to leave the register with the next message bit, highest
            // first; the polynomial is applied when they differ. The mask in the next line keeps
            // the register at 16 bits.
            const bool top = ((crc >> 15) & 1) != ((c >> (7 - bit)) & 1);
            crc = ((crc << 1) & 0xFFFF) ^ (top ? 0x1021 : 0);
        }
    char hex[5];
    std::snprintf(hex, sizeof hex, "%04X", crc);
    return p + hex;
}

std::string BankStandIn::Payload(const std::string& location) const {
    // Fields go in ascending order with the CRC last. Field 26 nests two fields: with a location
    // from NewLocation, of 58 bytes, it takes 18 + 62 = 80 bytes and fits the two-digit length.
    return EmvCrc(EmvField("00", "01") + EmvField("01", "12") +
                  EmvField("26", EmvField("00", "br.gov.bcb.pix") + EmvField("25", location)) + EmvField("52", "0000") +
                  EmvField("53", "986") + EmvField("58", "BR") + EmvField("59", MerchantName) +
                  EmvField("60", MerchantCity) + EmvField("62", EmvField("05", "***")) + "6304");
}

void BankStandIn::Fail(const std::string& method, const std::string& pathPrefix, Failure failure) {
    std::lock_guard lock(mutex_);
    failures_.push_back({method, pathPrefix, std::move(failure)});
}

void BankStandIn::ClearFailures() {
    std::lock_guard lock(mutex_);
    failures_.clear();
}

void BankStandIn::Conclude(const std::string& txid, const std::string& valor, const std::string& endToEndId,
                           const std::string& horario) {
    std::lock_guard lock(mutex_);
    // at throws when no charge has this txid, so a test cannot conclude a charge that was never
    // made.
    json& c = charges_.at(txid);
    // Once it leaves ATIVA the charge refuses a PATCH. revisao stays as it was, and an earlier pix
    // list is replaced.
    c["status"] = "CONCLUIDA";
    c["pix"] = json::array({json{{"endToEndId", endToEndId}, {"txid", txid}, {"valor", valor}, {"horario", horario}}});
}

// Returns a copy, usable after the lock is released, or null for an unknown txid. The copy still
// holds the internal _kind that replies leave out.
json BankStandIn::Charge(const std::string& txid) const {
    std::lock_guard lock(mutex_);
    const auto it = charges_.find(txid);
    return it == charges_.end() ? json() : it->second;
}

json BankStandIn::Location(long long id) const {
    std::lock_guard lock(mutex_);
    const auto it = locations_.find(id);
    return it == locations_.end() ? json() : it->second;
}

long long BankStandIn::AddLocation(const std::string& tipoCob) {
    std::lock_guard lock(mutex_);
    return NewLocation(tipoCob)["id"].get<long long>();
}

// Takes no lock itself: both callers, AddLocation and Pix, already hold mutex_ when they call it.
json BankStandIn::NewLocation(const std::string& tipoCob) {
    const long long id = NextLocationId++;
    char hex[33];
    // Spreads the id over 48 bits and adds a leading a, so the text is 19 zeros, an a and 12 hex
    // digits. The multiplication wraps in unsigned 64-bit arithmetic, and the same id gives the
    // same address in each run.
    std::snprintf(hex, sizeof hex, "%032llx", id * 0x9E3779B97F4A7C15ULL % 0xFFFFFFFFFFFFULL + 0xA000000000000ULL);
    json loc{{"id", id},
             {"location", "pix.standin.example/qr/v2/" + std::string(hex)},
             {"tipoCob", tipoCob},
             {"criacao", Now()}};
    locations_[id] = loc;
    return loc;
}

// Returns false only when the path is not one of these resources, leaving the request to the
// caller; true means that res has been filled, with an error or not.
bool BankStandIn::Pix(const httplib::Request& req, httplib::Response& res) {
    std::string rest;
    // Without a matching base rest stays empty, which the pattern below does not match.
    for (const char* base : kBases)
        if (req.path.rfind(base, 0) == 0) rest = req.path.substr(std::string(base).size());
    std::smatch m;
    static const std::regex kResource(R"(/(loc|cob|cobv)(?:/([^/]+))?)");
    if (!std::regex_match(rest, m, kResource)) return false;
    const std::string kind = m[1], id = m[2];

    if (!ValidBearer(req)) {
        Problem(res, 401, "Não autorizado", "Token ausente ou inválido");
        return true;
    }

    json body;
    if (req.method == "POST" || req.method == "PUT" || req.method == "PATCH") {
        // An exact comparison: a Content-Type with a charset parameter gets the 415 as well.
        if (req.get_header_value("Content-Type") != "application/json") {
            Problem(res, 415, "Tipo de mídia não suportado", "Content-Type deve ser application/json");
            return true;
        }
        // With exceptions off, broken JSON gives a discarded value, which is not an object and so
        // ends in the same 400 as an array or a number.
        body = json::parse(req.body, nullptr, false);
        if (!body.is_object()) {
            Problem(res, 400, "Requisição inválida", "O corpo não é um objeto JSON");
            return true;
        }
    }

    // Held to the end, so that looking up a txid and storing its charge are one step for
    // concurrent requests.
    std::lock_guard lock(mutex_);
    if (kind == "loc" && id.empty() && req.method == "POST") {
        const json tipo = body.value("tipoCob", json());
        Violations v;
        CheckKeys(body, "location.", {"tipoCob"}, v);
        if (!tipo.is_string() || (tipo != "cob" && tipo != "cobv")) v.Add("location.tipoCob", "cob ou cobv");
        if (!v.Empty()) Invalid(res, v);
        else Answer(res, 201, NewLocation(tipo.get<std::string>()));
    } else if (kind == "loc" && !id.empty() && req.method == "GET") {
        // Fewer than 18 digits keeps stoll from overflowing; an id with other characters or a
        // longer one is simply not found.
        const auto it = id.find_first_not_of("0123456789") == std::string::npos && id.size() < 18
                            ? locations_.find(std::stoll(id))
                            : locations_.end();
        if (it == locations_.end()) Problem(res, 404, "Location não encontrada", "Location " + id + " inexistente");
        else Answer(res, 200, it->second);
    } else if ((kind == "cob" || kind == "cobv") && req.method == "PUT") {
        if (!std::regex_match(id, kTxid)) {
            Problem(res, 400, "Requisição inválida", "txid inválido: " + id);
            return true;
        }
        // Both kinds share charges_, so a txid used by a cob cannot be used again by a cobv.
        if (charges_.count(id)) {
            Problem(res, 400, "Cobrança inválida.", "txid já utilizado: " + id);
            return true;
        }
        const Violations v = kind == "cob" ? CheckCob(body) : CheckCobV(body);
        if (!v.Empty()) {
            Invalid(res, v);
            return true;
        }
        json c = body;
        c["txid"] = id;
        c["revisao"] = 0;
        c["status"] = "ATIVA";
        // Creates calendario when an immediate charge came without one, so the defaults below can
        // be added to it.
        c["calendario"]["criacao"] = Now();
        if (kind == "cob" && !c["calendario"].contains("expiracao")) c["calendario"]["expiracao"] = 86400;
        if (kind == "cobv" && !c["calendario"].contains("validadeAposVencimento"))
            c["calendario"]["validadeAposVencimento"] = 30;
        const json loc = NewLocation(kind);
        // Only the stored location learns the txid; the copy placed in the charge was taken
        // before.
        locations_[loc["id"].get<long long>()]["txid"] = id;
        c["loc"] = loc;
        if (kind == "cob") c["location"] = loc["location"];
        if (SendCopiaECola) c["pixCopiaECola"] = Payload(loc["location"].get<std::string>());
        // Kept in the stored charge to tell the two kinds apart, then erased from the local copy
        // that is sent.
        c["_kind"] = kind;
        charges_[id] = c;
        c.erase("_kind");
        Answer(res, 201, c);
    } else if ((kind == "cob" || kind == "cobv") && (req.method == "GET" || req.method == "PATCH")) {
        const auto it = charges_.find(id);
        // A charge asked for under the other kind's route is reported as not found.
        if (it == charges_.end() || it->second["_kind"] != kind) {
            Problem(res, 404, "Cobrança não encontrada", "Não há cobrança com o txid " + id);
            return true;
        }
        json& c = it->second;
        if (req.method == "PATCH") {
            Violations v;
            CheckKeys(body, "cobranca.", {"status", "calendario", "devedor", "valor", "solicitacaoPagador", "loc"}, v);
            if (body.contains("status") && body["status"] != "REMOVIDA_PELO_USUARIO_RECEBEDOR")
                v.Add("cobranca.status", "só REMOVIDA_PELO_USUARIO_RECEBEDOR");
            // The body is checked before the state, so a wrong body gets the violations even when
            // the charge is no longer active.
            if (!v.Empty()) {
                Invalid(res, v);
                return true;
            }
            if (c["status"] != "ATIVA") {
                Problem(res, 400, "Cobrança não está ativa", "A cobrança está " + c["status"].get<std::string>());
                return true;
            }
            if (body.contains("status")) c["status"] = body["status"];
            // Each accepted PATCH raises the revision by one, with or without a status in the
            // body.
            c["revisao"] = c["revisao"].get<int>() + 1;
        }
        // Copied so that erasing _kind leaves the stored charge intact for the next lookup.
        json out = c;
        out.erase("_kind");
        Answer(res, 200, out);
    } else {
        Problem(res, 405, "Método não permitido", req.method + " " + req.path);
    }
    return true;
}

}  // namespace standin
