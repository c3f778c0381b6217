#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/message_system.hpp"
#include "proto/message_info.hpp"

// Protocol messages on the bus:
//
//     MessageSystem::AddListener(BusKey(eNE_UpdateUnitS), {this, &Panel::OnUpdateUnit});
//     if (const auto update = Network::Read<NE_UpdateUnitS>(message)) Show(update->unit());
namespace Orv::Network {

// The delay is in hundredths of a second; with none, the listeners have run when this returns.
void Post(MessageInfo info, int delay = 0);
void Post(client_serial_type id, const google::protobuf::MessageLite& message, int delay = 0);
// Only to the listeners of one recipient, such as TroopAddress.
void PostTo(std::string_view recipient, MessageInfo info, int delay = 0);
// The recipient of the notices about one troop, which each troop of a large world heard in full otherwise.
std::string TroopAddress(int uid);

// The listener's own copy; none when the bus message carries anything else.
template <class Message>
std::optional<Message> Read(const IMessage& message) {
    const MessageInfo* info = message.Payload<MessageInfo>();
    return info ? info->Parse<Message>() : std::nullopt;
}

// Shared by every listener of the post, for those that only look: most of many listeners find it is not theirs.
template <class Message>
std::shared_ptr<const Message> View(const IMessage& message) {
    const MessageInfo* info = message.Payload<MessageInfo>();
    return info ? info->View<Message>() : nullptr;
}

// Posts notifications of the client's own making as if a server had sent them.
class NotifyCommand {
public:
    static void NotifyAttackState(int playerId, const std::vector<IntPair>& pairs);
    static void NotifyMarchState(int playerId, const std::vector<MarchUpdateData>& marches);
};

}  // namespace Orv::Network
