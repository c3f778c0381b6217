#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/math.hpp"
#include "proto/GameModel.pb.h"

// The orders that game code gives the world, in the local player's name. Each is carried out, and its callback called,
// before it returns. Callbacks may be left out.
class RequestCommand {
public:
    template <class Reply>
    using Response = std::function<void(const Reply&)>;
    using Finish = std::function<void(bool succeeded)>;

    static void StartCamp(int uid, const Finish& finish = {});
    static void CloseCamping(int uid, const Finish& finish = {});

    // Joins the army to a leader or, for parent 0, takes it out of its confluence.
    static void SendConflunces(int uid, int parentUid, const Response<Orv::NE_NotifyConfluenceS>& response = {});
    static void RequestConfluenceAttackMode(int uid, bool isSpread,
                                            const Response<Orv::NE_RequestConfluenceAttackModeS>& response = {});

    // With a target the march stops in reach of `endPos`, unless `noFixEndPos` is set.
    static void SendMarch(int uid, const Orv::Vector3s& endPos, bool noFixEndPos,
                          const Response<Orv::NE_MarchS>& response = {}, int targetUID = 0);
    static void AttackTargetAfterMarch(int uid, int targetUID, const Orv::Vector3s& endPos, bool noFixEndPos,
                                       const Response<Orv::NE_MarchS>& response = {});

    // Starts the battle where the two stand. Without two real uids nothing is sent, and nothing called.
    static void AttackTarget(int uid, int targetUID, const Response<Orv::NE_AttackTargetS>& response = {});

    static void CreateSquad(int64_t playerId, int heroID, int soldierID, int num, Engine::Vec3 pos,
                            const Response<Orv::NE_CreateSquadS>& onFinish = {});
};
