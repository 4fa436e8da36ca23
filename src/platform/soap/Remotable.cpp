/*
 * Counts live remotable objects, reports each one freed to an optional observer, and reads type
 * descriptions. AllProps gathers a class's elements, IsStored judges one of them, and
 * StoredElements joins the two. The count and the observer are atomics shared by the whole
 * process.
 */
#include "platform/soap/Remotable.h"

#include <atomic>

namespace soap {

namespace {
std::atomic<std::size_t> liveObjects{0};
std::atomic<TRemotable::FreeObserver> freeObserver{nullptr};
}  // namespace

TRemotable::TRemotable() { ++liveObjects; }
TRemotable::~TRemotable() {
    --liveObjects;
    // The derived parts are already destroyed here, so an observer can use the pointer as an
    // identity but must not call ClassInfo on it. The count has already dropped.
    if (auto observer = freeObserver.load()) observer(this);
}
std::size_t TRemotable::LiveCount() { return liveObjects.load(); }
TRemotable::FreeObserver TRemotable::SetFreeObserver(FreeObserver observer) { return freeObserver.exchange(observer); }

std::vector<const PropInfo*> AllProps(const TypeInfo& cls) {
    std::vector<const PropInfo*> props;
    if (cls.Parent) props = AllProps(cls.Parent());
    for (const auto& p : cls.Props) props.push_back(&p);
    return props;
}

bool IsStored(const TRemotable& object, const PropInfo& prop) { return !prop.Specified || object.*prop.Specified; }

std::vector<std::string_view> StoredElements(const TRemotable& object) {
    std::vector<std::string_view> names;
    for (const PropInfo* p : AllProps(object.ClassInfo()))
        if (IsStored(object, *p)) names.push_back(p->Name);
    return names;
}

std::string_view EnumName(const TypeInfo& info, int ordinal) {
    if (ordinal < 0 || static_cast<std::size_t>(ordinal) >= info.Members.size()) return {};
    return info.Members[static_cast<std::size_t>(ordinal)];
}

int EnumValue(const TypeInfo& info, std::string_view name) {
    for (std::size_t i = 0; i < info.Members.size(); ++i)
        if (info.Members[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace soap
