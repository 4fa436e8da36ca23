/*
 * Keeps titles in order through owning pointers, so a title's address stays the same while others
 * are inserted or removed. Index-based access passes through Verificar, which raises before the
 * vector is touched.
 */
#include "boleto/Cobranca.h"

#include "platform/rtl/Exceptions.h"

namespace boleto {

// `limite` is inclusive: Count() - 1 for an existing item, Count() for Insert, which may append.
void TboTituloList::Verificar(int Index, int limite) const {
    if (Index < 0 || Index > limite) throw rtl::Exception("List index out of bounds (" + std::to_string(Index) + ")");
}

TboTitulo& TboTituloList::Items(int Index) const {
    Verificar(Index, Count() - 1);
    return *itens_[static_cast<std::size_t>(Index)];
}

void TboTituloList::SetItems(int Index, std::unique_ptr<TboTitulo> ATitulo) {
    Verificar(Index, Count() - 1);
    itens_[static_cast<std::size_t>(Index)] = std::move(ATitulo);
}

int TboTituloList::Add(const TboTitulo& ATitulo) {
    auto copia = std::make_unique<TboTitulo>();
    copia->Assign(ATitulo);
    itens_.push_back(std::move(copia));
    return Count() - 1;
}

void TboTituloList::Insert(int Index, std::unique_ptr<TboTitulo> ATitulo) {
    Verificar(Index, Count());
    itens_.insert(itens_.begin() + Index, std::move(ATitulo));
}

// Matches by address, not content; after a removal `ATitulo` points to a freed title.
int TboTituloList::Remove(const TboTitulo* ATitulo) {
    const int i = IndexOf(ATitulo);
    if (i >= 0) itens_.erase(itens_.begin() + i);
    return i;
}

int TboTituloList::IndexOf(const TboTitulo* ATitulo) const {
    for (std::size_t i = 0; i < itens_.size(); ++i)
        if (itens_[i].get() == ATitulo) return static_cast<int>(i);
    return -1;
}

}  // namespace boleto
