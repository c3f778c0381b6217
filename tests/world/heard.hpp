#pragma once

#include <string_view>
#include <vector>

#include "core/message_system.hpp"

namespace Testing {

// Keeps the payloads of one type of bus message.
template <class Payload>
class Heard : public Engine::Tracked {
public:
    explicit Heard(std::string_view type) {
        Orv::MessageSystem::AddListener(type, {this, [this](const Orv::IMessage& message) {
                                                   const auto* payload = std::any_cast<Payload>(&message.Data());
                                                   payloads.push_back(payload ? *payload : Payload());
                                               }});
    }

    std::vector<Payload> payloads;
};

}  // namespace Testing
