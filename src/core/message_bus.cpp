/*
 * Delivers messages to listeners by type name, at once or after a delay, in records borrowed from
 * a reusable pool. Post without a delay calls the listeners before it returns, while a delayed
 * message waits in queue_ for the driver's Update. Each Update delivers what is due, releases the
 * finished records and then applies the deferred listener changes. A message with a recipient
 * reaches only the listeners filed under that owner, and one without reaches only those that have
 * no owner.
 */
#include "core/message_bus.hpp"

#include <limits>
#include <ranges>

#include "engine/base/guard.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/time/loop.hpp"
#include "engine/time/time.hpp"

using namespace Engine;

namespace {

constexpr size_t kFirstRecords = 40;
constexpr size_t kMoreRecords = 10;
constexpr float kDelayUnitsPerSecond = 100;

// A listener with an owner is filed under a key that no message type can equal.
std::string ListenerKey(std::string_view ownerName, std::string_view type) {
    std::string key(type);
    // Type "Gold" with owner "Panel" gives "Gold", a zero character and "Panel".
    if (!ownerName.empty()) key.append(1, '\0').append(ownerName);
    return key;
}

// Delivery sets one flag or the other, depending on whether it found a listener; with neither set,
// the message is still waiting.
bool IsFinished(const BusMessage* message) {
    return message->IsSent() || message->IsHandled();
}

}  // namespace

class MessageBus::Driver final : public Component {
public:
    static constexpr int kPriority = std::numeric_limits<int>::min();

    void OnCreate() override {
        Loop::At(Phase::EndOfFrame) += {this, [] { ++Instance().frameCounter_; }};
    }
    void OnFrame() override { Instance().Update(); }
    void OnDeactivate() override { Instance().Clear(); }
};

MessageBus::MessageBus() {
    MakeRecords(kFirstRecords);
    pendingAdditions_.reserve(kFirstRecords);
    pendingRemovals_.reserve(kFirstRecords);
}

void MessageBus::EnsureDriver() {
    if (driver_ || Scenes::IsTearingDown()) return;
    driver_ = SceneObject::Create("MessageDispatcherStub");
    driver_->KeepAcrossScenes();
    driver_->AddComponent<Driver>();
}

void MessageBus::Post(Orv::MessageSender sender, std::string_view type, std::any data, int delay,
                      std::string_view recipient) {
    BusMessage& message = Borrow();
    message.type_ = type;
    message.recipient_ = recipient;
    message.sender_ = sender;
    message.data_ = std::move(data);
    if (delay == 0) {
        // Returns the record to the pool even when a listener throws.
        const AtScopeEnd release([&message] { message.Release(); });
        Deliver(message);
        return;
    }
    // A delay of 250 becomes 2.5 seconds. A negative delay is queued too, and falls due at the
    // next Update.
    message.delay_ = static_cast<float>(delay) / kDelayUnitsPerSecond;
    message.frameIndex_ = frameCounter_;
    queue_.push_back(&message);
    EnsureDriver();
}

void MessageBus::AddListener(std::string_view ownerName, std::string_view type, Orv::MessageHandler handler,
                             bool immediate) {
    EnsureDriver();
    std::string key = ListenerKey(ownerName, type);
    if (immediate) {
        listeners_[key] += std::move(handler);
    } else {
        // Takes effect at the end of the next Update, so messages delivered before then do not
        // reach this handler.
        pendingAdditions_.push_back({std::move(key), std::move(handler)});
    }
}

void MessageBus::RemoveListener(std::string_view type, Orv::MessageHandler handler, bool immediate,
                                std::string_view ownerName) {
    std::string key = ListenerKey(ownerName, type);
    if (immediate) {
        Unlist(key, handler);
    } else {
        pendingRemovals_.push_back({std::move(key), std::move(handler)});
    }
}

void MessageBus::Clear() {
    // When a listener clears the bus, the record that it is reading must last until the walk is over.
    for (BusMessage* message : queue_) message->isHandled_ = !message->isSent_;
    // Outside a walk the records go back at once; during one, Update releases them afterwards.
    if (!walkingQueue_) ReleaseFinishedMessages();
    listeners_.clear();
    pendingAdditions_.clear();
    pendingRemovals_.clear();
}

void MessageBus::Update() {
    DeliverDueMessages();
    ReleaseFinishedMessages();
    ApplyPendingChanges();
}

void MessageBus::DeliverDueMessages() {
    walkingQueue_ = true;
    const AtScopeEnd endWalk([this] { walkingQueue_ = false; });
    // By index: the walk also reaches what listeners append.
    for (size_t i = 0; i < queue_.size(); ++i) {
        // Refers to the record and not to its slot in queue_, so it stays valid when a listener's
        // post makes the queue grow.
        BusMessage& message = *queue_[i];
        // With frames of 0.016 seconds, a delay of 0.02 drops to 0.004 and then to 0, so the
        // second update delivers it.
        message.delay_ = std::max(message.delay_ - Time::Delta(), 0.0f);
        // A listener may have cleared the bus earlier in this walk, which marks the remaining
        // messages as finished.
        if (message.delay_ == 0 && !IsFinished(&message)) Deliver(message);
    }
}

void MessageBus::ReleaseFinishedMessages() {
    // Releasing destroys a payload, which may post; so the queue is put in order first.
    std::vector<BusMessage*> finished;
    std::ranges::copy_if(queue_, std::back_inserter(finished), IsFinished);
    std::erase_if(queue_, IsFinished);
    for (BusMessage* message : finished) message->Release();
}

void MessageBus::ApplyPendingChanges() {
    // Removals go before additions, so a handler that was both removed and added since the last
    // update ends up listed.
    for (const ListenerChange& change : std::views::reverse(pendingRemovals_)) Unlist(change.key, change.handler);
    pendingRemovals_.clear();
    for (const ListenerChange& change : std::views::reverse(pendingAdditions_))
        listeners_[change.key] += change.handler;
    pendingAdditions_.clear();
}

void MessageBus::Deliver(BusMessage& message) {
    const auto entry =
        listeners_.find(message.recipient_.empty() ? message.type_ : ListenerKey(message.recipient_, message.type_));
    if (entry == listeners_.end() || entry->second.Empty()) {
        message.isHandled_ = true;
        return;
    }
    // Marked before the call, so that a message whose listener throws is not delivered again.
    message.isSent_ = true;
    entry->second(message);
}

void MessageBus::Unlist(std::string_view key, const Orv::MessageHandler& handler) {
    const auto entry = listeners_.find(key);
    if (entry == listeners_.end()) return;
    entry->second -= handler;
    if (entry->second.Empty()) listeners_.erase(entry);
}

void MessageBus::MakeRecords(size_t count) {
    // The spare list points into records_, which must therefore keep its elements in place as it
    // grows.
    for (size_t i = 0; i < count; ++i) spareRecords_.push_back(&records_.emplace_back());
}

BusMessage& MessageBus::Borrow() {
    if (spareRecords_.empty()) MakeRecords(kMoreRecords);
    BusMessage& record = *spareRecords_.back();
    spareRecords_.pop_back();
    // Release leaves both finished flags set; without this reset a delayed message would be
    // dropped undelivered.
    record.Clear();
    record.onLoan_ = true;
    return record;
}
