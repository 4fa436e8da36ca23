/*
 * Turns the problem record of an error answer into JSON and back. Reading is lenient about fields:
 * Text accepts values of other types, and unusable entries are skipped, but text that is not a
 * JSON object raises. Writing leaves out what IsEmpty would also count as empty.
 */
#include "pix/PixProblema.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace pix {

namespace {

// Nesting depth of a JSON value, counted without recursion.
size_t Profundidade(const nlohmann::json& j) {
    // A scalar has depth 1, and {"a":[1]} has depth 3: the object, the array, the number.
    size_t maior = 0;
    std::vector<std::pair<const nlohmann::json*, size_t>> pilha{{&j, 1}};
    while (!pilha.empty()) {
        // The pair is copied because pop_back and the emplace_back calls below would invalidate a
        // reference into the vector.
        const auto [valor, nivel] = pilha.back();
        pilha.pop_back();
        maior = std::max(maior, nivel);
        if (valor->is_structured())
            for (const auto& filho : *valor) pilha.emplace_back(&filho, nivel + 1);
    }
    return maior;
}

// A field as text: strings as they are, other values in their JSON form.
// Writing JSON recurses, so a value nested deeper than any problem needs
// gives no text rather than exhausting the stack.
std::string Text(const nlohmann::json& j, const char* name) {
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    // A number 12 becomes "12" and true becomes "true"; objects and arrays are kept as JSON text
    // up to 32 levels.
    return Profundidade(*it) <= 32 ? it->dump() : std::string();
}

}  // namespace

bool TCindraPIXProblema::IsEmpty() const {
    return type.empty() && title.empty() && status == 0 && detail.empty() && correlationId.empty() && violacoes.empty();
}

std::string TCindraPIXProblema::AsJSON() const {
    // The ordered form writes the fields in the order they are added here, not alphabetically.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    if (!type.empty()) j["type"] = type;
    if (!title.empty()) j["title"] = title;
    if (status != 0) j["status"] = status;
    if (!detail.empty()) j["detail"] = detail;
    if (!correlationId.empty()) j["correlationId"] = correlationId;
    if (!violacoes.empty()) {
        auto& list = j["violacoes"] = nlohmann::ordered_json::array();
        for (const auto& v : violacoes)
            list.push_back({{"razao", v.razao}, {"propriedade", v.propriedade}, {"valor", v.valor}});
    }
    return j.dump();
}

// Parsing and the object check come before Clear, so input that is refused leaves the record
// unchanged.
void TCindraPIXProblema::SetAsJSON(const std::string& json) {
    const auto j = nlohmann::json::parse(json);
    // Shares a base class with the parser's own error, so one handler for
    // nlohmann::json::exception catches both.
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "problema não é um objeto JSON", &j);
    Clear();
    type = Text(j, "type");
    title = Text(j, "title");
    // Both 404 and "404" give 404. Text without leading digits gives 0, which the record treats as
    // no status, and other types leave it at 0.
    if (const auto it = j.find("status"); it != j.end()) {
        if (it->is_number_integer()) status = it->get<int>();
        else if (it->is_string()) status = std::atoi(it->get<std::string>().c_str());
    }
    detail = Text(j, "detail");
    correlationId = Text(j, "correlationId");
    if (const auto it = j.find("violacoes"); it != j.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_object()) violacoes.push_back({Text(v, "razao"), Text(v, "propriedade"), Text(v, "valor")});
}

}  // namespace pix
