#pragma once

#include "simserver/exchanges.hpp"

// What the simulated server does for each request. None checks that the sender owns the unit: all senders are in this
// process, and some of them speak for other players.
namespace Orv::Network::Handlers {

// world_handlers.cpp
NE_GetPlayerDataS getPlayerDataS(const NE_GetPlayerDataC& request);
NE_GetAllHerosS getAllHeros(const NE_GetAllHerosC& request);
InGameData getInGameData(const NE_GetInGameDataC& request);
NE_CreateSquadAndMarchS createAndMarch(const NE_CreateSquadAndMarchC& request);
NE_CreateSquadS createSquad(const NE_CreateSquadC& request);
NE_CreateMainBuildingS CreateMainBuilding(const NE_CreateMainBuildingC& request);
NE_CreateSubBuildingS CreateSubBuilding(const NE_CreateSubBuildingC& request);
void ChangeCastle(const NE_ChangeCastleC& request);

// march_handlers.cpp
NE_MarchS march(const NE_MarchC& request);
NE_AttackTargetS AttackTarget(const NE_AttackTargetC& request);
// Ends the unit's march where its agent stands. Posts nothing, and does not stop the agent.
void cancelBehaviour(const UnitPtr& unit);

// camp_handlers.cpp
NE_StartCampingS StartCamping(const NE_StartCampingC& request);
NE_EndCampingS TransformToArmy(const NE_EndCampingC& request);

// confluence_handlers.cpp
NE_NotifyConfluenceS RequestConfluence(const NE_RequestConfluenceC& request);
NE_RequestConfluenceAttackModeS SetupConfluenceAttackMode(const NE_RequestConfluenceAttackModeC& request);
// Frees a unit's members and takes it from its leader, posting each of them.
void Release(const UnitPtr& unit);

// A reply to the request's player that says eSucceed.
template <class Request>
ReplyTo<Request> ReplyFor(const Request& request) {
    ReplyTo<Request> reply;
    reply.set_orvid(request.orvid());
    return reply;
}

template <class Reply>
Reply Refused(Reply reply) {
    reply.set_result(eSysFail);
    return reply;
}

// Replies repeat the end position as it came, present or not.
template <class Request, class Reply>
void EchoEndPos(const Request& request, Reply& reply) {
    if (request.has_end_pos()) *reply.mutable_end_pos() = request.end_pos();
}

}  // namespace Orv::Network::Handlers
