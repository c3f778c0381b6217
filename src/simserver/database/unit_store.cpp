/*
 * Keeps each unit in a list for its kind and in an index by uid, whose entry remembers the list
 * position so that removal needs no search.
 */
#include "simserver/database/unit_store.hpp"

namespace Orv::Data {

void UnitStore::Add(const UnitPtr& unit) {
    // The kind is read only here; a later change of the unit's type does not move it to another
    // list.
    std::list<UnitPtr>& list = byKind_[unit->type()];
    byUid_.emplace(unit->uid(), Place{&list, list.insert(list.end(), unit), unit});
}

void UnitStore::Remove(int uid) {
    if (const auto entry = byUid_.extract(uid)) entry.mapped().list->erase(entry.mapped().at);
}

void UnitStore::Clear() {
    byUid_.clear();
    byKind_.clear();
}

UnitPtr UnitStore::Find(int uid) const {
    const auto found = byUid_.find(uid);
    return found == byUid_.end() ? nullptr : found->second.unit;
}

}  // namespace Orv::Data
