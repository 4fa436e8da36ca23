#pragma once
// Registration of each bank class, one function per bank unit.
namespace boleto::bancos {

void RegistrarTboBanco001();
void RegistrarTboBanco004();
void RegistrarTboBanco021();
void RegistrarTboBanco033();
void RegistrarTboBanco094();
void RegistrarTboBanco104();
void RegistrarTboBanco133();
void RegistrarTboBanco208();
void RegistrarTboBanco212();
void RegistrarTboBanco224();
void RegistrarTboBanco237();
void RegistrarTboBanco246();
void RegistrarTboBanco274();
void RegistrarTboBanco275();
void RegistrarTboBanco329();
void RegistrarTboBanco336();
void RegistrarTboBanco341();
void RegistrarTboBanco347();
void RegistrarTboBanco356();
void RegistrarTboBanco399();
void RegistrarTboBanco409();
void RegistrarTboBanco422();
void RegistrarTboBanco453();
void RegistrarTboBanco457();
void RegistrarTboBanco479();
void RegistrarTboBanco594();
void RegistrarTboBanco604();
void RegistrarTboBanco637();
void RegistrarTboBanco643();
void RegistrarTboBanco653();
void RegistrarTboBanco707();
void RegistrarTboBanco745();
void RegistrarTboBanco748();
void RegistrarTboBanco756();

}  // namespace boleto::bancos
