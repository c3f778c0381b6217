#pragma once

#include <any>
#include <string_view>

#include "core/game_system.hpp"
#include "core/message.hpp"

namespace Orv {

// Passes straight to the application's one bus.
class MessageDispatcherAdapter final : public IMessageDispatcher {
public:
    void SendMessage(MessageSender sender, std::string_view type, std::any data, int delay) override;
    void SendMessageTo(std::string_view recipient, std::string_view type, std::any data, int delay);
    void AddListener(std::string_view ownerName, std::string_view type, MessageHandler handler, bool immediate);
    void RemoveListener(std::string_view ownerName, std::string_view type, MessageHandler handler, bool immediate);
    void Clear();
};

// The message bus. A scene switch drops every listener and every queued message.
//
//     MessageSystem::AddListener(MessagesConfig::UpdateGold, {this, &Panel::OnGold}, true);
//     MessageSystem::SendMessage(MessagesConfig::UpdateGold, 250);
//
// A listener whose target has gone is never called. Posting or listening before the root has started brings the bus up.
class MessageSystem final : public IGameSystem {
public:
    // Delay 0 delivers before it returns; any other is in hundredths of a second of scaled time.
    static void SendMessage(std::string_view type, std::any data = {}, int delay = 0);
    static void SendMessage(MessageSender sender, std::string_view type, std::any data = {}, int delay = 0);

    // Without `immediate` the change waits for the bus's next update, where removals go first and both in reverse.
    static void AddListener(std::string_view type, MessageHandler handler, bool immediate = true);
    // A listener with an owner hears only the messages addressed to that owner's name.
    static void AddListener(const Engine::SceneObject* owner, std::string_view type, MessageHandler handler,
                            bool immediate = true);
    static void RemoveListener(std::string_view type, MessageHandler handler, bool immediate = true);

    // For the many listeners that each want the messages of one thing only, such as one troop's: they listen under a
    // name of its own, and a message sent to that name reaches them alone.
    static void SendMessageTo(std::string_view recipient, std::string_view type, std::any data = {}, int delay = 0);
    static void AddListenerFor(std::string_view recipient, std::string_view type, MessageHandler handler,
                               bool immediate = true);
    static void RemoveListenerFor(std::string_view recipient, std::string_view type, MessageHandler handler,
                                  bool immediate = true);

    // None while the bus does not exist. The object itself is never freed.
    static IMessageDispatcher* GetDispatcherInstance();

    static void ClearMessageAndListener();

    void PreStartSystem() override;
    void StartGameSystem() override {}
    void DestoryGameSystem() override;
    void Update() override {}
};

}  // namespace Orv
