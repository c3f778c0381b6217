#include "simserver/database/unit_store.hpp"

namespace Orv::Data {

bool UnitStore::Add(const UnitPtr& unit) {
    if (!byUid_.emplace(unit->uid(), unit).second) return false;
    byKind_[unit->type()].Add(unit->uid(), unit);
    return true;
}

void UnitStore::Remove(int uid) {
    if (const auto entry = byUid_.extract(uid)) byKind_[entry.mapped()->type()].Erase(uid);
}

UnitPtr UnitStore::Find(int uid) const {
    const auto found = byUid_.find(uid);
    return found == byUid_.end() ? nullptr : found->second;
}

}  // namespace Orv::Data
