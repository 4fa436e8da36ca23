#pragma once
// The bank classes, each defined in its own unit banks/BancoNNN.cpp, listed
// once here in the order the module registers them. Adding a bank is its unit
// and one entry in this list.
// clang-format off
#define BOLETO_BANCOS(X)                                                                                          \
    X(707) X(237) X(001) X(004) X(275) X(356) X(033) X(341) X(453) X(422) X(399) X(479) X(409) X(347) X(653) \
    X(745) X(748) X(756) X(104) X(246) X(212) X(643) X(224) X(021) X(604) X(329) X(457) X(094) X(274) X(594) \
    X(133) X(336) X(208) X(637)
// clang-format on

namespace boleto::bancos {

// Registration of each bank class: RegistrarTboBanco001() ...
#define BOLETO_DECLARAR_REGISTRO(codigo) void RegistrarTboBanco##codigo();
BOLETO_BANCOS(BOLETO_DECLARAR_REGISTRO)
#undef BOLETO_DECLARAR_REGISTRO

}  // namespace boleto::bancos
