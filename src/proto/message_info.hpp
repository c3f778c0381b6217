#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "proto/ClientModelIDs.pb.h"

namespace Orv {

// The bus message type under which a protocol message is posted: "ENeUpdateUnitS" for eNE_UpdateUnitS, and the decimal
// digits for an id without a name.
std::string BusKey(int id);

namespace Network {

// A protocol message in transit inside the client: the data of every bus message posted under a BusKey.
class MessageInfo {
public:
    MessageInfo(int id, std::string bytes) : id_(id), bytes_(std::move(bytes)) {}
    MessageInfo(int id, const google::protobuf::MessageLite& message) : id_(id), bytes_(message.SerializeAsString()) {}

    int _id() const { return id_; }
    const std::string& _byteArray() const { return bytes_; }

    // The reader's own copy of the message; none when the bytes are not a valid encoding of it.
    template <class Message>
    std::optional<Message> Parse() const {
        std::optional<Message> message(std::in_place);
        if (!message->ParseFromString(bytes_)) message.reset();
        return message;
    }

    // The message parsed once for every reader of this copy, as many listeners may read one post; none when the bytes
    // are not a valid encoding of it.
    template <class Message>
    std::shared_ptr<const Message> View() const {
        if (parsedType_ != &typeid(Message)) {
            auto message = std::make_shared<Message>();
            parsed_ = message->ParseFromString(bytes_) ? std::move(message) : nullptr;
            parsedType_ = &typeid(Message);
        }
        return std::static_pointer_cast<const Message>(parsed_);
    }

    std::string ToString() const;

private:
    int id_;
    std::string bytes_;
    mutable std::shared_ptr<const void> parsed_;
    mutable const std::type_info* parsedType_ = nullptr;
};

}  // namespace Network
}  // namespace Orv
