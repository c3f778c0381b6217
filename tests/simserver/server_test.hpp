#pragma once

#include "core/messages_config.hpp"
#include "net/notifications.hpp"
#include "simserver/battle/battle_simulator.hpp"
#include "simserver/fake_server_logic.hpp"
#include "simserver/request_command.hpp"
#include "simserver/simulate_network_system.hpp"
#include "support/engine_test.hpp"
#include "support/flat_ground.hpp"
#include "support/small_world.hpp"

namespace Testing {

using namespace Orv;
using Data::Database;
using Data::EffectType;
using Engine::Vec3;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Lines = std::vector<std::string>;

// A small world that has not been entered, with a journal of what its server posts.
class UnstartedServerTest : public EngineTest, public SmallWorld {
protected:
    UnstartedServerTest();

    // The lines since the last call that begin with `prefix`, such as "update 101 eMarch" or "kill 102 by 101".
    Lines Heard(std::string_view prefix = "");

    // Marches move, and timers and rounds run, only from here on.
    static void StartClock();
    static void Round(int count = 1);

    static std::vector<int> Uids(const UnitList& units);

    template <class Request>
    static ReplyTo<Request> Ask(const Request& request) {
        std::optional<ReplyTo<Request>> answer;
        SimulateNetworkSystem::Send(request, [&](const ReplyTo<Request>* reply) { answer = *reply; });
        return answer.value();
    }

    template <class Message>
    void Listen(client_serial_type id, std::function<void(const Message&)> listener) {
        MessageSystem::AddListener(BusKey(id), {this, [listener](const IMessage& message) {
                                                    listener(Network::Read<Message>(message).value());
                                                }});
    }

    template <class Message>
    void Journal(client_serial_type id, std::function<std::string(const Message&)> describe) {
        Listen<Message>(id, [this, describe](const Message& message) { journal_.push_back(describe(message)); });
    }

    Lines journal_;
};

// The first stage, empty, on open ground. Its first unit is 101.
class ServerTest : public UnstartedServerTest {
protected:
    ServerTest() {
        AddFlatGround();
        Start();
        Heard();
    }
};

}  // namespace Testing
