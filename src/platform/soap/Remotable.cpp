#include "platform/soap/Remotable.h"

#include <atomic>

namespace soap {

namespace {
std::atomic<std::size_t> liveObjects{0};
}

TRemotable::TRemotable() { ++liveObjects; }
TRemotable::~TRemotable() { --liveObjects; }
std::size_t TRemotable::LiveCount() { return liveObjects.load(); }

std::vector<const PropInfo*> AllProps(const TypeInfo& cls) {
    std::vector<const PropInfo*> props;
    if (cls.Parent) props = AllProps(cls.Parent());
    for (const auto& p : cls.Props) props.push_back(&p);
    return props;
}

std::vector<std::string_view> StoredElements(const TRemotable& object) {
    std::vector<std::string_view> names;
    for (const PropInfo* p : AllProps(object.ClassInfo()))
        if (p->IsStored && p->IsStored(object)) names.push_back(p->Name);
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
