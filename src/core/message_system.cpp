/*
 * The static calls of MessageSystem pass through one shared adapter to the MessageBus, which holds
 * the listeners and the queue. Sending and adding bring the adapter up on demand, while removing
 * and clearing use it only if it is already there, so late cleanup does not revive it. Once
 * shutdown has begun and the pointer is empty, sends and additions are silently dropped.
 */
#include "core/message_system.hpp"

#include "core/message_bus.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/time/loop.hpp"

namespace Orv {
namespace {

// None while the bus does not exist.
MessageDispatcherAdapter* adapter = nullptr;

// None only while the application shuts down.
MessageDispatcherAdapter* EnsureAdapter() {
    // The singleton is never freed, so after DestoryGameSystem has emptied the pointer, a later
    // call gets the same object back. A pointer that is already set is still returned during
    // shutdown.
    if (!adapter && !Engine::Loop::IsShuttingDown()) adapter = &Utils::Singleton<MessageDispatcherAdapter>::Instance();
    return adapter;
}

}  // namespace

void MessageDispatcherAdapter::SendMessage(MessageSender sender, std::string_view type, std::any data, int delay) {
    MessageBus::Instance().Post(sender, type, std::move(data), delay);
}

void MessageDispatcherAdapter::SendMessageTo(std::string_view recipient, std::string_view type, std::any data,
                                             int delay) {
    // Empty is also Post's default recipient, so an empty name here makes this an ordinary message
    // with a default sender.
    MessageBus::Instance().Post({}, type, std::move(data), delay, recipient);
}

void MessageDispatcherAdapter::AddListener(std::string_view ownerName, std::string_view type, MessageHandler handler,
                                           bool immediate) {
    MessageBus::Instance().AddListener(ownerName, type, std::move(handler), immediate);
}

void MessageDispatcherAdapter::RemoveListener(std::string_view ownerName, std::string_view type, MessageHandler handler,
                                              bool immediate) {
    MessageBus::Instance().RemoveListener(type, std::move(handler), immediate, ownerName);
}

void MessageDispatcherAdapter::Clear() {
    MessageBus::Instance().Clear();
}

void MessageSystem::SendMessage(std::string_view type, std::any data, int delay) {
    SendMessage(MessageSender(), type, std::move(data), delay);
}

void MessageSystem::SendMessage(MessageSender sender, std::string_view type, std::any data, int delay) {
    if (EnsureAdapter()) adapter->SendMessage(sender, type, std::move(data), delay);
}

void MessageSystem::AddListener(std::string_view type, MessageHandler handler, bool immediate) {
    AddListener(nullptr, type, std::move(handler), immediate);
}

void MessageSystem::AddListener(const Engine::SceneObject* owner, std::string_view type, MessageHandler handler,
                                bool immediate) {
    // The name is read once, at this call, so renaming the owner later does not move the listener.
    // An owner with an empty name is treated like no owner.
    const std::string_view ownerName = owner ? std::string_view(owner->Name()) : std::string_view();
    if (EnsureAdapter()) adapter->AddListener(ownerName, type, std::move(handler), immediate);
}

void MessageSystem::RemoveListener(std::string_view type, MessageHandler handler, bool immediate) {
    // The name stays empty here, so a listener that was added with an owner has to be removed
    // through RemoveListenerFor, with that owner's name.
    if (adapter) adapter->RemoveListener({}, type, std::move(handler), immediate);
}

void MessageSystem::SendMessageTo(std::string_view recipient, std::string_view type, std::any data, int delay) {
    if (EnsureAdapter()) adapter->SendMessageTo(recipient, type, std::move(data), delay);
}

void MessageSystem::AddListenerFor(std::string_view recipient, std::string_view type, MessageHandler handler,
                                   bool immediate) {
    if (EnsureAdapter()) adapter->AddListener(recipient, type, std::move(handler), immediate);
}

void MessageSystem::RemoveListenerFor(std::string_view recipient, std::string_view type, MessageHandler handler,
                                      bool immediate) {
    if (adapter) adapter->RemoveListener(recipient, type, std::move(handler), immediate);
}

IMessageDispatcher* MessageSystem::GetDispatcherInstance() {
    return adapter;
}

void MessageSystem::ClearMessageAndListener() {
    if (adapter) adapter->Clear();
}

void MessageSystem::PreStartSystem() {
    EnsureAdapter();
    MessageBus::Instance().EnsureDriver();
}

void MessageSystem::DestoryGameSystem() {
    // Clearing goes through the pointer and so must come before it is emptied. In the other order
    // the call would do nothing, and the bus, which is never freed, would keep its old listeners
    // and messages.
    ClearMessageAndListener();
    adapter = nullptr;
}

}  // namespace Orv
