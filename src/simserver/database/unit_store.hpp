#pragma once

#include <map>
#include <unordered_map>

#include "proto/unit.hpp"
#include "simserver/uid_list.hpp"

namespace Orv::Data {

// The units of the world, ordered by kind and then by arrival. Scenery far outnumbers the rest, so nothing here walks
// a kind that was not asked for.
class UnitStore {
public:
    // False when the uid is taken.
    bool Add(const UnitPtr& unit);
    void Remove(int uid);
    void Clear() { *this = {}; }

    UnitPtr Find(int uid) const;

    // The units of every kind for which `wanted` holds.
    template <class Predicate>
    UnitList OfKinds(Predicate wanted) const {
        UnitList found;
        for (const auto& [kind, units] : byKind_) {
            if (!wanted(kind)) continue;
            for (const auto& [uid, unit] : units) found.push_back(unit);
        }
        return found;
    }

private:
    std::map<Unit::EType, UidList<UnitPtr>> byKind_;
    std::unordered_map<int, UnitPtr> byUid_;
};

}  // namespace Orv::Data
