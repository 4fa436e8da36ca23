#pragma once
// Classes found by name at run time: each area keeps a registry of the
// classes it dispatches to (the boleto banks, for one). A class is entered
// under its class name with a factory and a table of named operations; names
// are matched ignoring ASCII case, since settings and tables write them in any
// case ("TBOBANCO341" finds TboBanco341).
//
//   ClassRegistry<TboBanco> banks;
//   auto& c = banks.RegisterClass("TboBanco341", [] { return std::make_unique<TboBanco341>(); });
//   c.AddMethod<bool(TboCobranca&, TStringList&)>("GerarRemessa", &TboBanco341::GerarRemessa);  // static
//   if (auto* op = banks.GetClass("TBOBANCO341")->MethodAddress<bool(TboCobranca&, TStringList&)>("GerarRemessa"))
//       (*op)(cobranca, linhas);
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Exceptions.h"

namespace rtl {

class EClassNotFound : public Exception {
public:
    using Exception::Exception;
};

class EMethodNotFound : public Exception {
public:
    using Exception::Exception;
};

namespace detail {
inline std::string registryKey(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return key;
}
}  // namespace detail

template <class Base>
class ClassRegistry {
public:
    using Factory = std::function<std::unique_ptr<Base>()>;

    class ClassInfo {
    public:
        ClassInfo(std::string name, Factory factory) : name_(std::move(name)), factory_(std::move(factory)) {}

        const std::string& ClassName() const { return name_; }
        std::unique_ptr<Base> Create() const { return factory_(); }

        // Sig is the operation's signature, e.g. bool(TboCobranca&, TStringList&).
        template <class Sig>
        ClassInfo& AddMethod(std::string_view name, std::function<Sig> op) {
            methods_[detail::registryKey(name)] = std::move(op);
            return *this;
        }
        bool HasMethod(std::string_view name) const { return methods_.count(detail::registryKey(name)) != 0; }
        // nullptr when the class has no operation of that name; an operation
        // of that name with another signature is a programming error and raises.
        template <class Sig>
        const std::function<Sig>* MethodAddress(std::string_view name) const {
            const auto it = methods_.find(detail::registryKey(name));
            if (it == methods_.end()) return nullptr;
            const auto* op = std::any_cast<std::function<Sig>>(&it->second);
            if (!op)
                throw EMethodNotFound("Method " + std::string(name) + " of class " + name_ + " has another signature");
            return op;
        }

    private:
        std::string name_;
        Factory factory_;
        std::map<std::string, std::any> methods_;
    };

    // Raises when a class of that name is already registered.
    ClassInfo& RegisterClass(std::string name, Factory factory) {
        const std::string key = detail::registryKey(name);
        if (index_.count(key)) throw Exception("A class named " + name + " already exists");
        classes_.push_back(std::make_unique<ClassInfo>(std::move(name), std::move(factory)));
        index_[key] = classes_.size() - 1;
        return *classes_.back();
    }

    // nullptr when absent.
    const ClassInfo* GetClass(std::string_view name) const {
        const auto it = index_.find(detail::registryKey(name));
        return it == index_.end() ? nullptr : classes_[it->second].get();
    }

    // Raises EClassNotFound when absent.
    const ClassInfo& FindClass(std::string_view name) const {
        if (const ClassInfo* c = GetClass(name)) return *c;
        throw EClassNotFound("Class " + std::string(name) + " not found");
    }

    std::unique_ptr<Base> Create(std::string_view name) const { return FindClass(name).Create(); }

    // Finds and runs an operation; raises EClassNotFound or EMethodNotFound.
    template <class Sig, class... Args>
    auto Call(std::string_view className, std::string_view method, Args&&... args) const {
        const ClassInfo& c = FindClass(className);
        const std::function<Sig>* op = c.template MethodAddress<Sig>(method);
        if (!op) throw EMethodNotFound("Method " + std::string(method) + " of class " + c.ClassName() + " not found");
        return (*op)(std::forward<Args>(args)...);
    }

    // In the order of registration.
    std::vector<std::string> ClassNames() const {
        std::vector<std::string> names;
        for (const auto& c : classes_) names.push_back(c->ClassName());
        return names;
    }

private:
    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::map<std::string, std::size_t> index_;
};

}  // namespace rtl
