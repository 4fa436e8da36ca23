#pragma once
// Small text and data helpers of the PIX client: accent removal, digit
// filters, state and PIX key checks, URL element encoding, decompression of
// answers, GUIDs and the reversible scrambling of credentials kept in memory.
#include <cstddef>
#include <string>

namespace pix {

std::string Trim(const std::string& s);
std::string LowerCase(const std::string& s);
bool ContainsText(const std::string& text, const std::string& part);  // without regard to case

// Accented Latin letters of UTF-8 text become their plain letters.
std::string RemoverAcentos(const std::string& utf8);
// The first `count` characters (not bytes) of UTF-8 text.
std::string PrimeirosCaracteres(const std::string& utf8, size_t count);
std::string OnlyNumbers(const std::string& s);

// Empty when `uf` is one of the 27 Brazilian states, else the message.
std::string ValidarUF(const std::string& uf);

bool ValidarCPF(const std::string& digits);
bool ValidarCNPJ(const std::string& digits);

// UTF-8 <-> Windows-1252, the code page of the log file and of URL encoding.
std::string Utf8ToAnsi(const std::string& utf8);
std::string AnsiToUtf8(const std::string& ansi);

// Percent-encodes every byte of the ANSI form of `text` except letters,
// digits and "-_.~".
std::string EncodeURLElement(const std::string& text);
// Percent-decodes, reading the bytes as ANSI text.
std::string DecodeURL(const std::string& text);

// gzip, zlib and zip data recognised by their first bytes and inflated (the
// first entry of a zip); anything else comes back unchanged. Damaged data,
// or data that would grow beyond `limite` bytes, raises std::runtime_error.
std::string DescompactarDados(const std::string& data, std::size_t limite);

// A new GUID as text with braces and hyphens, "{XXXXXXXX-XXXX-...}".
std::string NovoGUID();
// A new transaction id: a new GUID without braces and hyphens, 32
// hexadecimal characters.
std::string NovoTxId();

// A value kept scrambled in memory under a key of its own, made when the
// value is set. Get() gives the clear text back.
class TextoOfuscado {
public:
    void Set(const std::string& clear);
    std::string Get() const;
    bool Equals(const std::string& clear) const { return Get() == clear; }

private:
    std::string key_;
    std::string data_;
};

}  // namespace pix
