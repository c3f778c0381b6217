#pragma once

#include <any>
#include <functional>
#include <unordered_map>

#include "proto/GameModel.pb.h"
#include "proto/message_info.hpp"
#include "proto/unit.hpp"

namespace Orv {
class IMessage;
}

namespace Orv::Network {

// The simulated world server: it answers requests at once and posts the notifications that a remote one would push.
// All of its state is in the database. Listeners run inside every post, and may send requests or delete any unit.
class SocketSimulate final : public Engine::Tracked {
public:
    // Called with the stored unit, before any listener hears of it.
    using UnitCallback = std::function<void(const UnitPtr&)>;

    static SocketSimulate& Instance();

    // Listens for navigation agents. A scene switch empties the bus, so each world scene calls this again.
    void Init();

    // The reply of the id's handler; empty when there is none. Game code uses SimulateNetworkSystem::Send.
    std::any Send(client_serial_type id, const google::protobuf::MessageLite& request);

    static MessageInfo getMessage(int id, const google::protobuf::MessageLite& message) { return {id, message}; }
    static MessageInfo createMessage(int id, std::string bytes) { return {id, std::move(bytes)}; }

    // A unit that is posted broken is deleted right after.
    static void SendUnitUpdateS(NE_UpdateUnitS::EUpdateType type, UnitPtr unit);
    // How every change to a stored unit ends: UpdateUnit, then an eUpdate.
    static void Publish(UnitPtr unit);

    static void SendHurt(int troopUid, int hpPatch, int targetUid);
    static void SendSkill(int userUid, int skillId, const std::vector<SkillResult>& targets);
    static void SendSurround(int troopUid, int count);
    static void SendKill(int victimUid, int killerUid);
    static void SendBuffUnit(int buffType, int troopUid, int value);
    static void SendBuffPlayer(int buffType, int value);
    static void SendBuffHurt(int troopUid, int hpPatch);

    // Takes the unit out of its stronghold, its confluence and the world, and posts it as deleted.
    void DeleteUnit(int uid);

    // The creators add a unit and post it. One whose row or setting is unusable is logged and gives none.
    UnitPtr CreateWorldStageBuilding(int buildingId, const Vector3s& pos, int64_t owner, int rotation,
                                     const UnitCallback& created = {}, int subBuildingId = 0);
    // Castles all face the same way, so the rotation is not kept.
    UnitPtr CreateWorldStageCastle(int buildingId, const Vector3s& pos, int64_t owner, int rotation,
                                   const UnitCallback& created = {});
    UnitPtr CreateMonsterTroop(int monsterId, const Vector3s& pos, int64_t owner, Unit::EType type,
                               const UnitCallback& created = {});
    UnitPtr CreateWorldStageArmy(int64_t owner, int monsterId, const Vector3s& pos, const UnitCallback& created = {});
    UnitPtr CreateMysteryUnit(int64_t owner, int monsterId, const Vector3s& pos, const UnitCallback& created = {});
    UnitPtr CreateBarbarian(int monsterId, const Vector3s& pos, const UnitCallback& created = {});
    // From an in-game setting of the form "hero|soldier|amount|…", with four pairs.
    UnitPtr CreatePlayerTroop(int settingId, const Vector3s& pos, int64_t owner, const UnitCallback& created = {});
    UnitPtr CreateMysteryPlayer(int settingId, const Vector3s& pos, int64_t owner, const UnitCallback& created = {});

private:
    using Handler = std::function<std::any(const google::protobuf::MessageLite&)>;

    SocketSimulate();

    template <class Request, class Reply>
    void Register(Reply (*handler)(const Request&));

    // The message's data is the UnitPtr that holds the agent.
    void onAssignNavMesh(const IMessage& message);

    std::unordered_map<int, Handler> _sendActions;
};

}  // namespace Orv::Network
