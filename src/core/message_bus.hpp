#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/message.hpp"
#include "core/singleton.hpp"

namespace Engine {
class SceneObject;
}

// The application's one table of listeners and queue of delayed messages. Game code goes through Orv::MessageSystem.
class MessageBus : public Orv::Utils::Singleton<MessageBus> {
public:
    MessageBus();

    // With a recipient, only the listeners of that owner's name get it.
    void Post(Orv::MessageSender sender, std::string_view type, std::any data, int delay,
              std::string_view recipient = {});
    void AddListener(std::string_view ownerName, std::string_view type, Orv::MessageHandler handler, bool immediate);
    void RemoveListener(std::string_view type, Orv::MessageHandler handler, bool immediate,
                        std::string_view ownerName = {});

    // Drops the queued messages, the listeners and the pending changes.
    void Clear();

    // Makes the object that updates the bus, first thing in each frame, unless it exists.
    void EnsureDriver();

    // The message records made so far, in use or not.
    size_t RecordCount() const { return records_.size(); }

private:
    friend class BusMessage;
    class Driver;

    struct ListenerChange {
        std::string key;
        Orv::MessageHandler handler;
    };

    // Lets the table be searched without making a string.
    struct KeyHash : std::hash<std::string_view> {
        using is_transparent = void;
    };

    void Update();
    void DeliverDueMessages();
    void ReleaseFinishedMessages();
    void ApplyPendingChanges();
    void Deliver(BusMessage& message);
    void Unlist(std::string_view key, const Orv::MessageHandler& handler);

    void MakeRecords(size_t count);
    BusMessage& Borrow();
    void TakeBack(BusMessage& record) { spareRecords_.push_back(&record); }

    std::unordered_map<std::string, Engine::Event<const Orv::IMessage&>, KeyHash, std::equal_to<>> listeners_;
    std::vector<BusMessage*> queue_;
    std::vector<ListenerChange> pendingAdditions_;
    std::vector<ListenerChange> pendingRemovals_;

    std::deque<BusMessage> records_;
    std::vector<BusMessage*> spareRecords_;

    Engine::Ref<Engine::SceneObject> driver_;
    int frameCounter_ = 0;
    bool walkingQueue_ = false;
};
