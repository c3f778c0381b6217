#pragma once

#include <optional>
#include <string>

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

    std::string ToString() const;

private:
    int id_;
    std::string bytes_;
};

}  // namespace Network
}  // namespace Orv
