/*
 * Carries out march and attack orders on the server's records. A march order ends the unit's
 * current march, looks for a path, stores a new march record and publishes the unit; the notice
 * that sets the view moving is posted last, with a delay. An attack order goes straight to the
 * battle manager, whose answer decides the reply.
 */
#include "engine/base/log.hpp"
#include "net/notifications.hpp"
#include "simserver/battle/battle_simulator.hpp"
#include "simserver/battle_range.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/handlers/handlers.hpp"
#include "simserver/march/march_logic.hpp"
#include "simserver/socket_simulate.hpp"

namespace Orv::Network::Handlers {

using Data::Database;

namespace {

// In hundredths of a second. The view sets off when the notification comes.
constexpr int kMarchNoticeDelay = 10;

// Where the march will end; the army's own position when there is no way.
Vector3s createMarch(const UnitPtr& army, const Vector3s& endPos, bool noFixEndPos, int targetUid) {
    // With noFixEndPos the distance to keep is worked out without the target, though the record
    // below still carries targetUid.
    const UnitPtr target = noFixEndPos ? nullptr : Database().GetUnit(targetUid);
    const float offset = BattleRange::MoveAttachDistance(army, target, false);
    const std::vector<Vector3s> path = MarchLogic::GetPath(army->pos(), endPos, army.agent(), offset);
    // Without a way no record is stored, and the reply and the notice both carry the place where
    // the army already stands.
    if (path.empty()) return army->pos();

    Database().AddMarchBehaviour(std::make_shared<Data::MarchBehaviour>(army->uid(), targetUid, army.agent(), path));
    army->set_snipe_target_uid(targetUid);
    *army->mutable_end_pos() = path.back();
    army->set_state(Unit::eMarch);
    army->set_ismanualchangepath(army->owner() == Database().PlayerOrvID());
    SocketSimulate::Publish(army);
    return path.back();
}

}  // namespace

void cancelBehaviour(const UnitPtr& unit) {
    const Data::MarchPtr march = Database().GetMarchBehaviour(unit->uid());
    // A unit that is not marching keeps its state and position, so this can be called before any
    // new order.
    if (!march) return;
    *unit->mutable_pos() = Database().GetUnitCurrentPos(unit);
    unit->set_state(Unit::eIdle);
    Database().UpdateUnit(unit);
    Database().DeleteMarchBehaviour(march);
}

NE_MarchS march(const NE_MarchC& request) {
    auto reply = ReplyFor(request);
    if (!request.has_end_pos()) {
        Engine::Log::Warning("dataC.EndPos == null");
        return Refused(reply);
    }
    *reply.mutable_endpos() = request.end_pos();
    const UnitPtr army = Database().GetUnit(request.uid());
    if (!army) return Refused(reply);

    // Has to come before createMarch, which starts the path at army->pos(): cancelling brings that
    // up to date with the agent.
    cancelBehaviour(army);
    *reply.mutable_endpos() = createMarch(army, request.end_pos(), request.nofixendpos(), request.target_uid());

    NE_MarchNotificationS notice;
    notice.set_orvid(request.orvid());
    MarchUpdateData& entry = *notice.add_marchdatas();
    entry.set_uid(army->uid());
    *entry.mutable_pos() = reply.endpos();
    Post(eNE_MarchNotificationS, notice, kMarchNoticeDelay);
    return reply;
}

NE_AttackTargetS AttackTarget(const NE_AttackTargetC& request) {
    const UnitPtr attacker = Database().GetUnit(request.attacker());
    const UnitPtr target = Database().GetUnit(request.taker());
    const auto reply = ReplyFor(request);
    return Database().BattleManager()->AddBattle(attacker, target) ? reply : Refused(reply);
}

}  // namespace Orv::Network::Handlers
