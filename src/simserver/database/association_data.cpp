/*
 * Keeps a unit's links to other units, along with a list of the owners behind them that holds each
 * owner once. Add and Remove change this node's side only, so a two-way link takes a call on both
 * nodes. The search for a player walks the links from node to node, testing the owner lists.
 */
#include "simserver/database/association_data.hpp"

#include <algorithm>

namespace Orv::Data {

void AssociationData::Add(const std::shared_ptr<AssociationData>& node) {
    const auto isNode = [&](const std::weak_ptr<AssociationData>& link) { return link.lock() == node; };
    if (!node || std::ranges::any_of(_associations, isNode)) return;
    _associations.push_back(node);
    NoteOwner(node->orvid);
}

void AssociationData::Remove(const std::shared_ptr<AssociationData>& node, bool check) {
    if (!node || (check && targetUID == node->uid)) return;
    // Every unit's node hears of every removal, and most have nothing to drop: their owners stay as they are.
    if (std::erase_if(_associations, [&](const auto& link) { return link.expired() || link.lock() == node; }) == 0)
        return;
    // Owners are rebuilt from the remaining links, since several units may share one: dropping one
    // of player 9's two units must keep 9.
    _associationsOrvIDs.clear();
    for (const auto& linked : associations()) NoteOwner(linked->orvid);
}

void AssociationData::Clear() {
    _associations.clear();
    _associationsOrvIDs.clear();
}

bool AssociationData::isInAssociation(int64_t playerId) const {
    std::unordered_set<int> visited;
    return isInAssociation(playerId, visited);
}

bool AssociationData::isInAssociation(int64_t playerId, std::unordered_set<int>& visited) const {
    // Links run both ways, so without the visited set two linked nodes would call each other
    // forever.
    if (!visited.insert(uid).second) return false;
    if (std::ranges::find(_associationsOrvIDs, playerId) != _associationsOrvIDs.end()) return true;
    bool found = false;
    for (const auto& linked : associations()) found |= linked->isInAssociation(playerId, visited);
    return found;
}

std::vector<std::shared_ptr<AssociationData>> AssociationData::associations() const {
    std::vector<std::shared_ptr<AssociationData>> nodes;
    for (const auto& link : _associations) {
        // The returned pointers keep the nodes alive while the caller walks them.
        if (auto node = link.lock()) nodes.push_back(std::move(node));
    }
    return nodes;
}

void AssociationData::NoteOwner(int64_t owner) {
    if (std::ranges::find(_associationsOrvIDs, owner) == _associationsOrvIDs.end())
        _associationsOrvIDs.push_back(owner);
}

}  // namespace Orv::Data
