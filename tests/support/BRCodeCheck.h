#pragma once
// BR Code payloads read back by an independent Python routine
// (brcode_check.py): their fields and whether their CRC is right.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testsupport {

struct BRCodeLido {
    bool crcValido = false;
    std::string erro;       // when the payload is not a sequence of fields
    nlohmann::json campos;  // "00".."63"; "26" and "62" as objects of their sub-fields
};

std::vector<BRCodeLido> LerBRCodes(const std::vector<std::string>& payloads);
inline BRCodeLido LerBRCode(const std::string& payload) { return LerBRCodes({payload}).at(0); }

}  // namespace testsupport
