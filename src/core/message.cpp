/*
 * Reports mismatched payloads and resets bus records, so that one record can carry many messages
 * in turn.
 */
#include "core/message.hpp"

#include "core/message_bus.hpp"
#include "engine/base/log.hpp"
#include "engine/base/text.hpp"

void Orv::IMessage::LogWrongPayload(const std::type_info& expected) const {
    Engine::Log::Error("[MessageSystem] \"{}\" carries {}, not {}", Type(),
                       Data().has_value() ? Engine::ShortTypeName(Data().type()) : "nothing",
                       Engine::ShortTypeName(expected));
}

void BusMessage::Clear() {
    type_.clear();
    sender_ = nullptr;
    recipient_.clear();
    delay_ = 0;
    data_.reset();
    isSent_ = isHandled_ = false;
}

// The first call drops onLoan_, so a second one does not hand the record back to the pool twice.
void BusMessage::Release() {
    Clear();
    isSent_ = isHandled_ = true;
    // A record that was built by hand is not the pool's.
    if (std::exchange(onLoan_, false)) MessageBus::Instance().TakeBack(*this);
}
