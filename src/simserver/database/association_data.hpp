#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace Orv::Data {

// A node of the graph of who fights whom. Links are weak, as they run both ways: the database's map owns the nodes.
class AssociationData {
public:
    AssociationData(int unitUid, int64_t owner) : uid(unitUid), orvid(owner) {}

    void Add(const std::shared_ptr<AssociationData>& node);
    // With `check`, the link to this unit's own target stays.
    void Remove(const std::shared_ptr<AssociationData>& node, bool check);
    void Clear();

    // Whether a unit of that player is linked to this one, directly or through others.
    bool isInAssociation(int64_t playerId) const;
    bool isInAssociation(int64_t playerId, std::unordered_set<int>& visited) const;

    // In the order in which they were linked.
    std::vector<std::shared_ptr<AssociationData>> associations() const;
    const std::vector<int64_t>& associationsOrvIDs() const { return _associationsOrvIDs; }

    const int uid;
    const int64_t orvid;
    int targetUID = 0;

private:
    void NoteOwner(int64_t owner);

    std::vector<std::weak_ptr<AssociationData>> _associations;
    std::vector<int64_t> _associationsOrvIDs;
};

}  // namespace Orv::Data
