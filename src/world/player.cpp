/*
 * Sorts a player's units into a fixed set of groups, made on the first join, in which a group's
 * position is its ID.
 */
#include "world/player.hpp"

#include <algorithm>

#include "proto/ClientModelIDs.pb.h"

namespace Orv::Data {

bool Group::HasUnit(int uid) const {
    return std::ranges::find(units, uid) != units.end();
}

void Group::Leave(int uid) {
    const auto found = std::ranges::find(units, uid);
    if (found != units.end()) units.erase(found);
}

int Player::JoinGroup(const Unit& unit) {
    if (!groups) groups.emplace(Group::MaxGroup);
    // The lowest group that accepts the unit wins; -1 means that none did.
    const auto group = std::ranges::find_if(*groups, [&](const Group& one) { return one.CanJoin(unit.uid()); });
    if (group == groups->end()) return -1;
    group->Join(unit.uid());
    return static_cast<int>(group - groups->begin());
}

void Player::LeaveGroup(const Unit& unit) {
    if (!groups) return;
    const auto group = std::ranges::find_if(*groups, [&](const Group& one) { return one.HasUnit(unit.uid()); });
    // Only the unit goes; the group keeps its place, so the IDs of the others do not shift.
    if (group != groups->end()) group->Leave(unit.uid());
}

Group* Player::GetGroup(int groupID) {
    if (!groups || groupID < 0 || groupID >= std::ssize(*groups)) return nullptr;
    return &(*groups)[groupID];
}

}  // namespace Orv::Data
