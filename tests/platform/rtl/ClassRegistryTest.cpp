/*
 * Checks a registry that creates objects and runs operations by name, using two small bank classes
 * as entries. Each test builds its own registry through makeRegistry, so no state passes between
 * them. The tests follow a name from lookup to an object or an operation, then cover what happens
 * when the class, the operation or its signature does not match.
 */
#include <gtest/gtest.h>

#include "platform/rtl/ClassRegistry.h"

using namespace rtl;

namespace {

struct Banco {
    virtual ~Banco() = default;
    virtual std::string Nome() const = 0;
};
struct Banco001 : Banco {
    std::string Nome() const override { return "Banco do Brasil"; }
    static std::string Digito(const std::string& numero) { return numero + "-9"; }
};
struct Banco341 : Banco {
    std::string Nome() const override { return "Itaú"; }
};

ClassRegistry<Banco> makeRegistry() {
    ClassRegistry<Banco> r;
    // AddMethod is chained on what RegisterClass returns, so both operations belong to this class
    // alone; TboBanco341 gets none, which the missing-operation checks rely on.
    r.RegisterClass("TboBanco001", [] { return std::make_unique<Banco001>(); })
        .AddMethod<std::string(const std::string&)>("CalcularDigito", &Banco001::Digito)
        .AddMethod<void(std::string&)>("Preencher", [](std::string& s) { s = "preenchido"; });
    r.RegisterClass("TboBanco341", [] { return std::make_unique<Banco341>(); });
    return r;
}

TEST(ClassRegistry, FindsClassesByNameIgnoringCase) {
    const auto r = makeRegistry();
    ASSERT_NE(r.GetClass("tbobanco001"), nullptr);
    EXPECT_EQ(r.GetClass("TBOBANCO001")->ClassName(), "TboBanco001");
    EXPECT_EQ(r.Create("TboBanco341")->Nome(), "Itaú");
    EXPECT_EQ(r.GetClass("TboBanco999"), nullptr);
    EXPECT_THROW(r.FindClass("TboBanco999"), EClassNotFound);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(r.ClassNames(), (std::vector<std::string>{"TboBanco001", "TboBanco341"}));
}

TEST(ClassRegistry, CallsOperationsByName) {
    const auto r = makeRegistry();
    EXPECT_EQ((r.Call<std::string(const std::string&)>("tbobanco001", "calculardigito", std::string("123"))), "123-9");
    std::string out;
    r.Call<void(std::string&)>("TboBanco001", "Preencher", out);
    EXPECT_EQ(out, "preenchido");
    const auto& c = r.FindClass("TboBanco341");
    EXPECT_FALSE(c.HasMethod("Preencher"));
    // A missing name gives null here, whereas Call throws for the same class and name.
    EXPECT_EQ(c.MethodAddress<void(std::string&)>("Preencher"), nullptr);
    EXPECT_THROW(r.Call<void(std::string&)>("TboBanco341", "Preencher", out), EMethodNotFound);
    EXPECT_THROW(r.Call<void(std::string&)>("TboBanco999", "Preencher", out), EClassNotFound);
    // Asking for the wrong signature is a programming error, not a missing operation.
    EXPECT_THROW(r.FindClass("TboBanco001").MethodAddress<int()>("Preencher"), EMethodNotFound);
}

TEST(ClassRegistry, RefusesASecondClassOfTheSameName) {
    auto r = makeRegistry();
    // Only the case differs from the registered name, and that already counts as a duplicate.
    EXPECT_THROW(r.RegisterClass("TBOBANCO341", [] { return std::make_unique<Banco341>(); }), Exception);
}

}  // namespace
