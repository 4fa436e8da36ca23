#pragma once
// Messages and checks the bank-file layouts share.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "boleto/Titulo.h"
#include "boleto/cnab/Registro.h"
#include "platform/rtl/StringList.h"

namespace boleto::cnab {

// "Titulo não pertence ao banco 341 - Banco Itaú S.A."
[[noreturn]] void TituloDeOutroBanco(const BancoDoArquivo& banco);
// An instruction the layout has no code for.
[[noreturn]] void OcorrenciaInvalida(const TboTitulo& t);
[[noreturn]] void RetornoVazio();
// A return header of another bank.
[[noreturn]] void RetornoDeOutroBanco(const BancoDoArquivo& banco);

// Empties the collection's titles and gives the return's first line; an empty
// return stops with RetornoVazio.
const std::string& HeaderDoRetorno(TboCobranca& ACobranca, const rtl::TStringList& Retorno);
// Marks the collection's layout from the header's length: `layout` when it is
// `tamanho` long, else laOutro and "Tamanho de registro diferente de ...".
void ConferirTamanho(TboCobranca& ACobranca, std::string_view header, int tamanho, TLayoutArquivo layout);

// A record type a return must end with: the text at `Posicao` of one of its
// last lines.
struct Trailer {
    int Posicao;
    const char* Tipo;
    const char* Nome;  // "trailer do arquivo"
};

// The records of a return, the header first: its lines up to the last
// record. Files passed through old transfer programs and Windows tools end in
// a DOS end-of-file character (0x1A: after the last line break, in its place
// or followed by one) and in lines of blanks or tabs only; neither is a
// record, and the character is no part of the record it follows. Nothing
// else is left out.
std::vector<std::string_view> Registros(const rtl::TStringList& Retorno);

// Checks the whole return before a field of it is read: every record has the
// layout's `tamanho` characters, and its last records are the layout's
// trailers (the first of `trailers` is the last record, the next one the
// record before it). Raises naming the line; returns the records.
std::vector<std::string_view> ConferirRegistros(const rtl::TStringList& Retorno, int tamanho,
                                                std::span<const Trailer> trailers);

// A return is taken whole or not at all: unless Aceitar() was called, leaving
// the scope (a refusal) empties the collection's titles and gives it back the
// file number and date it had.
class LeituraInteira {
public:
    explicit LeituraInteira(TboCobranca& c) : c_(c), numero_(c.NumeroArquivo), data_(c.DataArquivo) {}
    LeituraInteira(const LeituraInteira&) = delete;
    LeituraInteira& operator=(const LeituraInteira&) = delete;
    ~LeituraInteira() {
        if (aceita_) return;
        c_.Titulos.Clear();
        c_.NumeroArquivo = numero_;
        c_.DataArquivo = data_;
    }
    void Aceitar() { aceita_ = true; }

private:
    TboCobranca& c_;
    int numero_;
    rtl::TDateTime data_;
    bool aceita_ = false;
};

// The title's bank code and the layout's, both as three digits, are the same.
bool DoBanco(const TboTitulo& t, const BancoDoArquivo& banco);

}  // namespace boleto::cnab
