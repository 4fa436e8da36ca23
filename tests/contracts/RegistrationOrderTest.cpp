// The module's order of contract registration: which units it registers, in
// which order, and that each registers once.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "contracts/RegisterAll.h"
#include "contracts/monitoring/ApisulLogProd.h"

namespace {

struct UnitRow {
    const char* unit;
    const char* registration;  // the unit's initialization
};

// The module's order of registrations. A unit joins the module with its row
// at its place here.
const UnitRow kModuleOrder[] = {
    {"WSIntegracaoRavex", "RegistrarWSIntegracaoRavex"},
    {"WSIntegracaoSafeTrace", "RegistrarWSIntegracaoSafeTrace"},
    {"WS_CEP", "RegistrarWS_CEP"},
    {"WSCargas", "RegistrarWSCargas"},
    {"WSNFe", "RegistrarWSNFe"},
    {"WSCTe", "RegistrarWSCTe"},
    {"WSMDFe", "RegistrarWSMDFe"},
    {"InvoiceCareServices1", "RegistrarInvoiceCareServices1"},
    {"WS_MDE", "RegistrarWS_MDE"},
    {"U_RoterizacaoVisilogWS", "RegistrarRoterizacaoVisilogWS"},
    {"ApisulLogProd", "RegistrarApisulLogProd"},
    {"WS_PamCard", "RegistrarWS_PamCard"},
    {"U_AverbacaoSeguroATM", "RegistrarAverbacaoSeguroATM"},
};

TEST(ModuleRegistration, UnitsInTheModulesOrder) {
    const auto& units = contracts::Units();
    ASSERT_EQ(units.size(), std::size(kModuleOrder));
    for (std::size_t i = 0; i < units.size(); ++i) {
        EXPECT_EQ(units[i]->Name, kModuleOrder[i].unit) << i;
        EXPECT_EQ(units[i]->RegisterFunction, kModuleOrder[i].registration) << i;
    }
}

TEST(ModuleRegistration, RegisterAllGoesUnitByUnit) {
    soap::TInvokableClassRegistry inv;
    soap::TRemotableTypeRegistry rem;
    contracts::RegisterAll(inv, rem);
    std::map<std::string_view, std::size_t> position;
    for (std::size_t i = 0; i < contracts::Units().size(); ++i) position[contracts::Units()[i]->Name] = i;

    // Interfaces and types stand in the registries unit after unit.
    std::vector<std::string_view> interfaces;
    for (const auto* unit : contracts::Units())
        for (const auto& intf : unit->Interfaces) interfaces.push_back(intf().Name);
    ASSERT_EQ(inv.Interfaces().size(), interfaces.size());
    for (std::size_t i = 0; i < interfaces.size(); ++i) EXPECT_EQ(inv.Interfaces()[i].Name, interfaces[i]);
    std::size_t last = 0;
    for (const auto& e : rem.Entries()) {
        ASSERT_EQ(position.count(e.Info->UnitName), 1u) << e.Name;
        EXPECT_GE(position[e.Info->UnitName], last) << e.Name << " of " << e.Info->UnitName;
        last = position[e.Info->UnitName];
    }
}

TEST(ModuleRegistration, EachUnitRegistersOnlyOnce) {
    contracts::RegisterAll();
    const soap::TypeInfo& smp = contracts::monitoring::apisul::ISMP::InterfaceTypeInfo();
    // A detail changed after the first registration stays: a second run of
    // the units registers nothing again.
    soap::InvRegistry().RegisterMethodInfo(smp, "InsereSMP", "", "[ReturnName=\"Outro\"]", 1);
    const auto types = soap::RemTypeRegistry().Entries().size();
    contracts::RegisterAll();
    EXPECT_EQ(soap::InvRegistry().Find(smp)->FindMethod("InsereSMP")->Options, "[ReturnName=\"Outro\"]");
    EXPECT_EQ(soap::InvRegistry().Find(smp)->FindMethod("InsereSMP")->Flags, 1);
    EXPECT_EQ(soap::RemTypeRegistry().Entries().size(), types);
}

TEST(ModuleRegistration, TheRiskManagementContractIsHeldOnce) {
    contracts::RegisterAll();
    int smp = 0;
    for (const auto& e : soap::InvRegistry().Interfaces()) smp += e.Name == "ISMP";
    EXPECT_EQ(smp, 1);
    for (const auto* unit : contracts::Units())
        EXPECT_NE(unit->Name, "ApisulLog") << "its second declaration is not made";
}

}  // namespace
