/*
 * Puts protocol messages on the bus under the key of their id, the same key that the socket uses
 * for received ones, so listeners need not tell the two apart.
 */
#include "net/notifications.hpp"

#include "proto/GameModel.pb.h"

namespace Orv::Network {

void Post(MessageInfo info, int delay) {
    // The key is made in its own statement because the next one moves info away, and arguments
    // have no fixed order of evaluation.
    const std::string key = BusKey(info._id());
    MessageSystem::SendMessage(key, std::move(info), delay);
}

void Post(client_serial_type id, const google::protobuf::MessageLite& message, int delay) {
    Post(MessageInfo(id, message), delay);
}

void PostTo(std::string_view recipient, MessageInfo info, int delay) {
    const std::string key = BusKey(info._id());
    MessageSystem::SendMessageTo(recipient, key, std::move(info), delay);
}

std::string TroopAddress(int uid) {
    return "troop " + std::to_string(uid);
}

void NotifyCommand::NotifyAttackState(int playerId, const std::vector<IntPair>& pairs) {
    NE_NotifyTeamAttackS notice;
    notice.set_orvid(playerId);
    notice.mutable_pairs()->Add(pairs.begin(), pairs.end());
    // Posted without a delay, so the listeners have run before this returns.
    Post(eNE_NotifyTeamAttackS, notice);
}

void NotifyCommand::NotifyMarchState(int playerId, const std::vector<MarchUpdateData>& marches) {
    NE_MarchNotificationS notice;
    notice.set_orvid(playerId);
    notice.mutable_marchdatas()->Add(marches.begin(), marches.end());
    Post(eNE_MarchNotificationS, notice);
}

}  // namespace Orv::Network
