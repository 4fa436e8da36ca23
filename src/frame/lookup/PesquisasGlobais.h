#pragma once
// The module-wide lookup dialogs: one instance of each, created at the
// module's start-up (owned by the application object) and reused by every
// call, so the search text and the case mode stay as the user left them.
namespace frame {

class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobalXE;

extern TF_PesquisaGlobal* F_PesquisaGlobal;
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
extern TF_PesquisaGlobalXE* F_PesquisaGlobalXE;

// Creates F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5 and
// F_PesquisaGlobalXE, in that order; one that exists already is kept.
void CriaPesquisasGlobais();

// Frees them in the same order, clearing each global before its instance is
// freed.
void LiberaPesquisasGlobais();

}  // namespace frame
