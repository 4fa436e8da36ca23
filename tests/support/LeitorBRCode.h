#pragma once
// A BR Code reader of the tests' own, written apart from the module's
// builder: it reads a payload as EMV fields (id, two-digit length, value),
// checks its CRC16-CCITT and the rules a payer's bank applies before it pays:
// the mandatory fields and their order, the fixed values, the widths of the
// merchant name and city, the postal code, the amount, the PIX key or the
// location URL, and field 62-05 (at most 25 letters and digits, or "***",
// which a dynamic code always carries).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace testsupport {

struct LeituraBRCode {
    std::vector<std::string> erros;                 // every rule broken; none: the payload can be paid
    std::map<std::string, std::string> campos;      // top-level fields by id
    std::map<std::string, std::string> conta;       // sub-fields of 26 (merchant account)
    std::map<std::string, std::string> adicionais;  // sub-fields of 62 (additional data)
    bool dinamico = false;                          // 26 points at a location URL

    bool Valido() const { return erros.empty(); }
    std::string Erros() const;
};

LeituraBRCode LerBRCodeEmv(const std::string& payload);

// For EXPECT_TRUE: the payload follows every rule; otherwise the broken
// rules and the payload.
::testing::AssertionResult BRCodeValido(const std::string& payload);

}  // namespace testsupport
