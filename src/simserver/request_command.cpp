/*
 * Turns the client's calls into requests and hands them to the simulated network. Most requests
 * speak for the local player; a new squad names the player that the caller gives, and a confluence
 * request sets none. A caller's response runs only when there is a reply, and a refusal is a reply
 * too, so callers have to look at its result.
 */
#include "simserver/request_command.hpp"

#include "data/data_system.hpp"
#include "engine/base/log.hpp"
#include "sdk/orv_analysis.hpp"
#include "simserver/simulate_network_system.hpp"
#include "world/player_manager.hpp"

using namespace Orv;

namespace {

template <class Request>
Request FromLocalPlayer() {
    Request request;
    request.set_orvid(DataSystem::PlayerManager().OrvID());
    return request;
}

template <class Request>
void Send(const Request& request, const RequestCommand::Response<ReplyTo<Request>>& response) {
    // The lambda holds references to this call's arguments, so the reply has to be delivered
    // before Send returns.
    SimulateNetworkSystem::Send(request, [&](const ReplyTo<Request>* reply) {
        // A null reply is dropped here, so the caller's response, and with it ChangeCamp's finish,
        // is not called.
        if (reply && response) response(*reply);
    });
}

template <class Request>
void ChangeCamp(int uid, const RequestCommand::Finish& finish, std::string_view failure) {
    auto request = FromLocalPlayer<Request>();
    request.set_uid(uid);
    Send(request, [&](const ReplyTo<Request>& reply) {
        const bool succeeded = reply.result() == eSucceed;
        // Called for success and refusal alike, before the failure is logged.
        if (finish) finish(succeeded);
        if (!succeeded) Engine::Log::Info("{}", failure);
    });
}

}  // namespace

void RequestCommand::StartCamp(int uid, const Finish& finish) {
    ChangeCamp<NE_StartCampingC>(uid, finish, "紮營失敗!");
}

void RequestCommand::CloseCamping(int uid, const Finish& finish) {
    ChangeCamp<NE_EndCampingC>(uid, finish, "拔營失敗!");
}

void RequestCommand::SendConflunces(int uid, int parentUid, const Response<NE_NotifyConfluenceS>& response) {
    // A parent of 0 names no unit to join, so it is not counted as a gathering.
    if (parentUid != 0) OrvAnalysis::Log(OrvAnalysis::Event::Concourse);
    NE_RequestConfluenceC request;
    ConfuencesInfo& info = *request.add_infos();
    info.set_parentuid(parentUid);
    info.add_uids(uid);
    Send(request, response);
}

void RequestCommand::RequestConfluenceAttackMode(int uid, bool isSpread,
                                                 const Response<NE_RequestConfluenceAttackModeS>& response) {
    auto request = FromLocalPlayer<NE_RequestConfluenceAttackModeC>();
    request.set_uid(uid);
    request.set_mode(isSpread);
    Send(request, response);
}

void RequestCommand::SendMarch(int uid, const Vector3s& endPos, bool noFixEndPos, const Response<NE_MarchS>& response,
                               int targetUID) {
    auto request = FromLocalPlayer<NE_MarchC>();
    request.set_uid(uid);
    *request.mutable_end_pos() = endPos;
    request.set_target_uid(targetUID);
    request.set_nofixendpos(noFixEndPos);
    Send(request, response);
}

// Only a march that carries a target. The battle itself is opened by MarchLogic, on arrival or
// once a moving target comes into range.
void RequestCommand::AttackTargetAfterMarch(int uid, int targetUID, const Vector3s& endPos, bool noFixEndPos,
                                            const Response<NE_MarchS>& response) {
    SendMarch(uid, endPos, noFixEndPos, response, targetUID);
}

void RequestCommand::AttackTarget(int uid, int targetUID, const Response<NE_AttackTargetS>& response) {
    // Uids must be above 0. A bad pair is logged and never sent, so the response is not called.
    if (uid <= 0 || targetUID <= 0) {
        Engine::Log::Error("RequestCommand.AttackTarget ERROR! uid={},targetUID={}", uid, targetUID);
        return;
    }
    auto request = FromLocalPlayer<NE_AttackTargetC>();
    request.set_attacker(uid);
    request.set_taker(targetUID);
    Send(request, response);
}

void RequestCommand::CreateSquad(int64_t playerId, int heroID, int soldierID, int num, Engine::Vec3 pos,
                                 const Response<NE_CreateSquadS>& onFinish) {
    NE_CreateSquadC request;
    request.set_orvid(playerId);
    // The uid field carries the hero's id here; the server's reply brings the uid of the new unit.
    request.set_uid(heroID);
    *request.mutable_end_pos() = ToVector3s(pos);
    *request.add_arms() = MakeArms(soldierID, num);
    Send(request, onFinish);
}
