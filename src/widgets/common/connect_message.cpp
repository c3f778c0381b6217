#include "widgets/common/connect_message.hpp"

#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "resources/spawn_system.hpp"

using namespace Orv;

void ConnectMessage::OnActivate() {
    MessageSystem::AddListener(MessagesConfig::CancelConnectMessage, {this, &ConnectMessage::OnCancel}, false);
    isVisiable = true;
}

void ConnectMessage::OnDeactivate() {
    MessageSystem::RemoveListener(MessagesConfig::CancelConnectMessage, {this, &ConnectMessage::OnCancel}, false);
    isVisiable = false;
}

void ConnectMessage::OnCancel(const IMessage&) {
    if (Object().ActiveSelf()) SpawnSystem::DespawnPoolObject(&Object(), SpawnConfig::PoolType::UIWidget);
}
