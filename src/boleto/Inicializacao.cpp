#include "boleto/Inicializacao.h"

#include "boleto/banks/Bancos.h"

#include <mutex>

namespace boleto {

void Inicializar() {
    static std::once_flag feito;
    std::call_once(feito, [] {
        using namespace bancos;
        RegistrarTboBanco707();
        RegistrarTboBanco237();
        RegistrarTboBanco001();
        RegistrarTboBanco004();
        RegistrarTboBanco275();
        RegistrarTboBanco356();
        RegistrarTboBanco033();
        RegistrarTboBanco341();
        RegistrarTboBanco453();
        RegistrarTboBanco422();
        RegistrarTboBanco399();
        RegistrarTboBanco479();
        RegistrarTboBanco409();
        RegistrarTboBanco347();
        RegistrarTboBanco653();
        RegistrarTboBanco745();
        RegistrarTboBanco748();
        RegistrarTboBanco756();
        RegistrarTboBanco104();
        RegistrarTboBanco246();
        RegistrarTboBanco212();
        RegistrarTboBanco643();
        RegistrarTboBanco224();
        RegistrarTboBanco021();
        RegistrarTboBanco604();
        RegistrarTboBanco329();
        RegistrarTboBanco457();
        RegistrarTboBanco094();
        RegistrarTboBanco274();
        RegistrarTboBanco594();
        RegistrarTboBanco133();
        RegistrarTboBanco336();
        RegistrarTboBanco208();
        RegistrarTboBanco637();
    });
}

}  // namespace boleto
