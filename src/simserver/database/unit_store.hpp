#pragma once

#include <list>
#include <map>
#include <unordered_map>

#include "proto/unit.hpp"

namespace Orv::Data {

// The units of the world, ordered by kind and then by arrival. Scenery far outnumbers the rest, so nothing here walks
// a kind that was not asked for.
class UnitStore {
public:
    UnitStore() = default;
    UnitStore(const UnitStore&) = delete;
    UnitStore& operator=(const UnitStore&) = delete;

    // Its uid must be new.
    void Add(const UnitPtr& unit);
    void Remove(int uid);
    void Clear();

    UnitPtr Find(int uid) const;

    // The units of every kind for which `wanted` holds.
    template <class Predicate>
    UnitList OfKinds(Predicate wanted) const {
        UnitList found;
        for (const auto& [kind, units] : byKind_) {
            if (wanted(kind)) found.insert(found.end(), units.begin(), units.end());
        }
        return found;
    }

private:
    // The unit itself too, so that finding one reads only its entry: a thousand armies on the move find units so
    // often that a trip to the list for each shows.
    struct Place {
        std::list<UnitPtr>* list;
        std::list<UnitPtr>::iterator at;
        UnitPtr unit;
    };

    std::map<Unit::EType, std::list<UnitPtr>> byKind_;
    std::unordered_map<int, Place> byUid_;
};

}  // namespace Orv::Data
