#pragma once

#include <any>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/base/delegate.hpp"

namespace Orv {

// Who posted a message. Weak: it reads as none once that object has gone.
using MessageSender = Engine::Ref<const Engine::Tracked>;

// A bus message as listeners see it. They may keep a copy of the payload, but not the message.
class IMessage {
public:
    virtual ~IMessage() = default;

    virtual const std::string& Type() const = 0;
    virtual MessageSender Sender() const = 0;
    // The name of the owner whose listeners alone get the message; empty for no one in particular.
    virtual const std::string& Recipient() const = 0;
    // Seconds still to wait.
    virtual float Delay() const = 0;
    virtual int ID() const = 0;
    virtual const std::any& Data() const = 0;
    // At least one listener has received it.
    virtual bool IsSent() const = 0;
    // Its delivery found no listener.
    virtual bool IsHandled() const = 0;
    virtual int FrameIndex() const = 0;
    virtual void Clear() = 0;
    virtual void Release() = 0;

    // The payload, which must be exactly a T; anything else is logged and gives none.
    //
    //     if (const int* gold = message.Payload<int>()) Show(*gold);
    template <class T>
    const T* Payload() const {
        const T* payload = std::any_cast<T>(&Data());
        if (!payload) LogWrongPayload(typeid(T));
        return payload;
    }

private:
    void LogWrongPayload(const std::type_info& expected) const;
};

// Written {this, &Panel::OnGold} for `void OnGold(const Orv::IMessage&)`, or as a plain function.
using MessageHandler = Engine::Delegate<const IMessage&>;

}  // namespace Orv

// The record behind a message. One built by hand can be passed straight to a handler.
class BusMessage final : public Orv::IMessage {
public:
    BusMessage() = default;
    explicit BusMessage(std::any data) : data_(std::move(data)) {}

    const std::string& Type() const override { return type_; }
    Orv::MessageSender Sender() const override { return sender_; }
    const std::string& Recipient() const override { return recipient_; }
    float Delay() const override { return delay_; }
    int ID() const override { return 0; }
    const std::any& Data() const override { return data_; }
    bool IsSent() const override { return isSent_; }
    bool IsHandled() const override { return isHandled_; }
    int FrameIndex() const override { return frameIndex_; }
    void Clear() override;
    void Release() override;

private:
    friend class MessageBus;

    std::string type_;
    Orv::MessageSender sender_;
    std::string recipient_;
    float delay_ = 0;
    std::any data_;
    bool isSent_ = false;
    bool isHandled_ = false;
    int frameIndex_ = 0;
    bool onLoan_ = false;
};

// The part of the bus that the socket client needs. Delays are in hundredths of a second.
class IMessageDispatcher {
public:
    virtual ~IMessageDispatcher() = default;
    virtual void SendMessage(Orv::MessageSender sender, std::string_view type, std::any data, int delay) = 0;
};
