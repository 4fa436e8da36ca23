#pragma once
// The problem record of an error answer (RFC 7807 form used by PIX services).
#include <string>
#include <vector>

namespace pix {

struct TCindraPIXViolacao {
    std::string razao;
    std::string propriedade;
    std::string valor;
};

class TCindraPIXProblema {
public:
    std::string type;
    std::string title;
    int status = 0;
    std::string detail;
    std::string correlationId;
    std::vector<TCindraPIXViolacao> violacoes;

    void Clear() { *this = TCindraPIXProblema(); }
    bool IsEmpty() const;

    // JSON form; fields left out when empty. Setting reads a JSON object and
    // raises the JSON reader's exception on anything else.
    std::string AsJSON() const;
    void SetAsJSON(const std::string& json);
};

}  // namespace pix
