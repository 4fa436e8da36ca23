#include "frame/lookup/PesquisasGlobais.h"

#include <QCoreApplication>

#include <memory>

#include "frame/lookup/PesquisaGlobal.h"
#include "frame/lookup/PesquisaGlobal2.h"
#include "frame/lookup/PesquisaGlobal5.h"
#include "frame/lookup/PesquisaGlobalXE.h"
#include "platform/rtl/LeftToExit.h"
#include "platform/ui/Application.h"

namespace frame {

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobalXE* F_PesquisaGlobalXE = nullptr;

namespace {

template <class T>
void Cria(T*& global) {
    if (!global) global = static_cast<T*>(ui::App().Own(std::make_unique<T>(nullptr)));
}

template <class T>
void Libera(T*& global) {
    T* instance = global;
    global = nullptr;
    // Windows can only be freed while the application that shows them exists;
    // after it is gone the process is ending and there is nothing to free.
    if (QCoreApplication::instance()) delete instance;
    else rtl::LeftToExit(instance);
}

}  // namespace

void CriaPesquisasGlobais() {
    Cria(F_PesquisaGlobal);
    Cria(F_PesquisaGlobal2);
    Cria(F_PesquisaGlobal5);
    Cria(F_PesquisaGlobalXE);
}

void LiberaPesquisasGlobais() {
    Libera(F_PesquisaGlobal);
    Libera(F_PesquisaGlobal2);
    Libera(F_PesquisaGlobal5);
    Libera(F_PesquisaGlobalXE);
}

}  // namespace frame
