/*
 * Routes each request to the handler registered under its id, and turns changes in the database
 * into posts on the message bus. The constructor fills the handler table; after that, Send only
 * looks up and calls. For a changed unit the database is updated first, then SendUnitUpdateS posts
 * it, and a unit posted as broken goes on to DeleteUnit, which posts it again as deleted.
 * Listeners run inside these posts, so the deletion path asks the database again whether the unit
 * is still there before it goes on.
 */
#include "simserver/socket_simulate.hpp"

#include "core/messages_config.hpp"
#include "engine/base/log.hpp"
#include "net/notifications.hpp"
#include "sdk/orv_analysis.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/handlers/handlers.hpp"

namespace Orv::Network {

using Data::Database;

SocketSimulate& SocketSimulate::Instance() {
    // Allocated once and not deleted, so it can still be used by code that runs while static
    // objects are destroyed at exit.
    static SocketSimulate* const instance = new SocketSimulate();
    return *instance;
}

SocketSimulate::SocketSimulate() {
    using namespace Handlers;
    Register(getPlayerDataS);
    Register(getAllHeros);
    Register(getInGameData);
    Register(march);
    Register(createAndMarch);
    Register(createSquad);
    Register(StartCamping);
    Register(TransformToArmy);
    Register(RequestConfluence);
    Register(CreateMainBuilding);
    Register(CreateSubBuilding);
    Register(ChangeCastle);
    Register(AttackTarget);
    Register(SetupConfluenceAttackMode);
    Init();
}

template <class Request, class Reply>
void SocketSimulate::Register(Reply (*handler)(const Request&)) {
    // The wrapper hides the request and reply types, so that handlers of different classes fit in
    // one map. A second handler for the same request class would replace the first.
    _sendActions[Exchange<Request>::kId] = [handler](const google::protobuf::MessageLite& message) -> std::any {
        const auto* request = dynamic_cast<const Request*>(&message);
        if (!request) {
            Engine::Log::Error("[SocketSimulate] {} sent as {}", message.GetTypeName(), BusKey(Exchange<Request>::kId));
        } else if constexpr (std::is_void_v<Reply>) {
            handler(*request);
        } else {
            // The caller casts the std::any to exactly ReplyTo<Request>, and any other type would
            // give it null, so a mismatch is stopped at compile time.
            static_assert(std::is_same_v<Reply, ReplyTo<Request>>);
            return handler(*request);
        }
        // Reached by handlers without a reply and by a request of the wrong class.
        // SimulateNetworkSystem::Send turns the empty value into a null pointer for its callback.
        return {};
    };
}

void SocketSimulate::Init() {
    const MessageHandler handler{this, &SocketSimulate::onAssignNavMesh};
    // Removing first keeps a repeated Init on the same bus from registering the listener twice.
    MessageSystem::RemoveListener(MessagesConfig::AssignNavMeshAgentToUnitOnServer, handler);
    MessageSystem::AddListener(MessagesConfig::AssignNavMeshAgentToUnitOnServer, handler);
}

std::any SocketSimulate::Send(client_serial_type id, const google::protobuf::MessageLite& request) {
    const auto action = _sendActions.find(id);
    if (action != _sendActions.end()) return action->second(request);
    Engine::Log::Warning("[SocketSimulate] not registerMsg:{}", BusKey(id));
    return {};
}

void SocketSimulate::onAssignNavMesh(const IMessage& message) {
    const UnitPtr* viewed = message.Payload<UnitPtr>();
    // Only the uid is taken from the message's unit, since the database may hold another object
    // for it. A missing payload, a null unit and a uid that is not stored all end at the check
    // below.
    const UnitPtr stored = viewed && *viewed ? Database().GetUnit((*viewed)->uid()) : nullptr;
    if (!stored) return;
    stored.SetAgent(viewed->agent());
    Database().AssignAgentToMarchBehaviour(stored->uid(), stored.agent());
    Database().UpdateUnit(stored);
}

void SocketSimulate::SendUnitUpdateS(NE_UpdateUnitS::EUpdateType type, UnitPtr unit) {
    NE_UpdateUnitS notice;
    notice.set_update_type(type);
    *notice.mutable_unit() = *unit;
    Post(eNE_UpdateUnitS, notice);

    // A listener may have deleted it already.
    if (type == NE_UpdateUnitS::eDelete || unit->state() != Unit::eBroken || !Database().GetUnit(unit->uid())) return;
    if (unit->type() == Unit::eArmy) {
        OrvAnalysis::Log(OrvAnalysis::Event::Troops, {OrvAnalysis::ForceInfo(unit->teamid()), OrvAnalysis::GameTime()});
        if (unit->owner() == Database().PlayerOrvID()) {
            Engine::Log::Info("[SendUnitUpdateS.DeleteUnit] 移除Unit , uid:{} , heroID:{}", unit->uid(), unit->id());
        }
    }
    // The eDelete that this posts comes back through SendUnitUpdateS and returns at the type check
    // above, which ends the recursion.
    Instance().DeleteUnit(unit->uid());
}

void SocketSimulate::Publish(UnitPtr unit) {
    SendUnitUpdateS(NE_UpdateUnitS::eUpdate, Database().UpdateUnit(unit));
}

void SocketSimulate::DeleteUnit(int uid) {
    const UnitPtr unit = Database().GetUnit(uid);
    if (!unit) return;
    // The unit is still stored while its attributes and its ties to other units are undone, so
    // listeners of those posts can look it up.
    if (unit->type() == Unit::eBuilding) Database().AttributeManager().RemoveBuilding(uid);
    Handlers::Release(unit);

    // Both of those steps post, and a listener may have got here first.
    if (!Database().IsStored(unit)) return;
    // Taken out before the post, so that a listener of eDelete no longer finds the uid. The local
    // pointer keeps the data for the notice.
    Database().DeleteUnit(uid);
    SendUnitUpdateS(NE_UpdateUnitS::eDelete, unit);
}

void SocketSimulate::SendHurt(int troopUid, int hpPatch, int targetUid) {
    NE_HurtS notice;
    notice.set_troop_uid(troopUid);
    notice.set_hppatch(hpPatch);
    notice.set_target_uid(targetUid);
    MessageInfo info(eNE_HurtS, notice);
    Post(info);
    // The world hears it first, then the troop's own address. The info is moved only in this last
    // use.
    PostTo(TroopAddress(troopUid), std::move(info));
}

void SocketSimulate::SendSkill(int userUid, int skillId, const std::vector<SkillResult>& targets) {
    NE_SkillS notice;
    notice.set_user_uid(userUid);
    notice.set_skill_id(skillId);
    notice.mutable_targets()->Add(targets.begin(), targets.end());
    // The world hears every skill, and the user's own effects hear theirs.
    MessageInfo info(eNE_SkillS, notice);
    Post(info);
    PostTo(TroopAddress(userUid), std::move(info));
}

void SocketSimulate::SendSurround(int troopUid, int count) {
    NE_SurroundS notice;
    notice.set_troop_uid(troopUid);
    notice.set_surround(count);
    Post(eNE_SurroundS, notice);
}

void SocketSimulate::SendKill(int victimUid, int killerUid) {
    NE_KillS notice;
    notice.set_victim_uid(victimUid);
    notice.set_killer_uid(killerUid);
    Post(eNE_KillS, notice);
}

void SocketSimulate::SendBuffUnit(int buffType, int troopUid, int value) {
    NE_BuffUnitS notice;
    notice.set_buff_type(buffType);
    notice.set_troop_uid(troopUid);
    notice.set_value(value);
    Post(eNE_BuffUnitS, notice);
}

void SocketSimulate::SendBuffPlayer(int buffType, int value) {
    NE_BuffPlayerS notice;
    notice.set_buff_type(buffType);
    notice.set_value(value);
    Post(eNE_BuffPlayerS, notice);
}

void SocketSimulate::SendBuffHurt(int troopUid, int hpPatch) {
    NE_BuffHurtS notice;
    notice.set_troop_uid(troopUid);
    notice.set_hppatch(hpPatch);
    Post(eNE_BuffHurtS, notice);
}

}  // namespace Orv::Network
