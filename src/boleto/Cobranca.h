#pragma once
// A collection of titles: one remittance file to write or one return file read.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "boleto/Tipos.h"
#include "boleto/Titulo.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"

namespace boleto {

// The titles of a collection. The list owns its items; Add stores a copy.
class TboTituloList {
public:
    int Count() const { return static_cast<int>(itens_.size()); }
    TboTitulo& Items(int Index) const;
    void SetItems(int Index, std::unique_ptr<TboTitulo> ATitulo);

    // Appends a copy (TboTitulo::Assign) of ATitulo; the caller keeps its own.
    int Add(const TboTitulo& ATitulo);
    // Inserts the title itself; the list owns it from now on.
    void Insert(int Index, std::unique_ptr<TboTitulo> ATitulo);
    // Removes and frees the item; its former index, -1 when absent.
    int Remove(const TboTitulo* ATitulo);
    int IndexOf(const TboTitulo* ATitulo) const;
    // First index from AStartAt whose item is of class T (AExact) or of T or a
    // class derived from it; -1 when none.
    template <class T>
    int FindInstanceOf(bool AExact, int AStartAt) const {
        for (int i = AStartAt < 0 ? 0 : AStartAt; i < Count(); ++i) {
            const TboTitulo& t = *itens_[static_cast<std::size_t>(i)];
            if (AExact ? typeid(t) == typeid(T) : dynamic_cast<const T*>(&t) != nullptr) return i;
        }
        return -1;
    }
    void Clear() { itens_.clear(); }

private:
    void Verificar(int Index, int limite) const;
    std::vector<std::unique_ptr<TboTitulo>> itens_;
};

class TboCobranca {
public:
    TboCobranca() = default;
    TboCobranca(const TboCobranca&) = delete;
    TboCobranca& operator=(const TboCobranca&) = delete;

    std::string NomeArquivo;  // path of the file to write or read
    int NumeroArquivo = 0;
    rtl::TDateTime DataArquivo = 0;
    TLayoutArquivo LayoutArquivo = laCNAB400;
    TTipoMovimento TipoMovimento = tmRetorno;
    TboTituloList Titulos;

    // Writes the remittance file NomeArquivo in the layout of the first
    // title's bank; true when the bank wrote it. A bank that declines or fails
    // leaves any file already at NomeArquivo as it was.
    bool GerarRemessa();
    // Reads the return file NomeArquivo into Titulos, recognising the layout
    // and the bank by its first line; false when the file holds fewer than 2
    // records (blank lines and a DOS end-of-file character after the last
    // record are none). True means the file went to its bank's reader, which
    // read it whole or raised.
    bool LerRetorno();
    // The collection and its titles as text for people.
    rtl::TStringList GerarRelatorio() const;
    rtl::TStringList Relatorio() const { return GerarRelatorio(); }
};

}  // namespace boleto
