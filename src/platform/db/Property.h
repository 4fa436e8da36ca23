#pragma once
// A typed member that reads and writes through its owner, so that code can
// say q.ParamByName("X").AsFloat = 1 and double v = f.AsFloat() alike.
#include <utility>

namespace db {

template <class Owner, class T, T (Owner::*Get)() const, void (Owner::*Set)(T)>
class Property {
public:
    explicit Property(Owner* owner) : owner_(owner) {}
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;

    T operator()() const { return (owner_->*Get)(); }
    operator T() const { return (owner_->*Get)(); }
    Property& operator=(T value) {
        (owner_->*Set)(std::move(value));
        return *this;
    }

private:
    Owner* owner_;
};

}  // namespace db
