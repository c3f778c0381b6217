/*
 * Moves the marches on, one step per update. The first pass copies each agent's position to its
 * unit, opens battles in range and redirects chasers; the second acts on arrivals. Both work from
 * one list taken at the start, and since battles and posts can end marches on the way, each march
 * is checked again before it is touched. Path finding is shared with the handler that starts
 * marches.
 */
#include "simserver/march/march_logic.hpp"

#include "engine/base/log.hpp"
#include "engine/navigation/navigation_agent.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/battle/battle_simulator.hpp"
#include "simserver/battle_range.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/socket_simulate.hpp"
#include "simserver/unit_rows.hpp"

using namespace Orv;
using Data::Database;
using Data::MarchPtr;
using Network::SocketSimulate;

namespace {

// How far from walkable ground an order may point.
constexpr float kGoalSearchRadius = 10;
// A chase ends this far beyond the distance that it aims for.
constexpr float kChaseSlack = 0.5f;

// A listener may have replaced the march, or destroyed its view, since it was listed.
bool IsRunning(const MarchPtr& march) {
    return Database().IsStored(march) && march->agent();
}

bool IsFieldTarget(const Unit& unit) {
    return IsTroop(unit.type()) || unit.type() == Unit::eBuilding;
}

// By identity: a listener of the post may give the unit its next march.
void EndMarch(const MarchPtr& march, const UnitPtr& unit) {
    SocketSimulate::Publish(unit);
    Database().DeleteMarchBehaviour(march);
}

// The end position becomes the current one, so the published unit has no journey left to show.
void EndMarchHere(const MarchPtr& march, const UnitPtr& unit) {
    unit->set_state(Unit::eIdle);
    *unit->mutable_end_pos() = unit->pos();
    EndMarch(march, unit);
}

void Chase(const MarchPtr& march, const UnitPtr& unit, const MarchPtr& targetMarch, const UnitPtr& target) {
    // The target's position comes from its agent, because its unit may not have been brought up to
    // date yet in this pass.
    const float distance = glm::distance(ToVector3(*targetMarch->GetCurrentPos()), unit.Position());
    // A chaser opens battle as soon as it is in attack range, without waiting to arrive, but only
    // against another team and while it is at peace.
    if (unit->teamid() != target->teamid() && unit->battle() == Unit::ePeace &&
        distance <= BattleRange::AttackRange(unit)) {
        Database().BattleManager()->AddBattle(unit, target);
        // Starting the battle may have ended this march, and then nothing more may be done with
        // it.
        if (!IsRunning(march)) return;
    }
    // If the distance to keep is 2, the chase ends at 2.5 or nearer; farther away, the chaser gets
    // a new path.
    if (BattleRange::MoveAttachDistance(unit, target, false) + kChaseSlack >= distance) {
        EndMarchHere(march, unit);
    } else {
        MarchLogic::UpdateBehaviour(march, targetMarch);
    }
}

void Advance(const MarchPtr& march) {
    const UnitPtr unit = Database().GetUnit(march->unit_uid);
    if (!unit) return;
    *unit->mutable_pos() = *march->GetCurrentPos();
    if (march->target_uid <= 0) return;

    const UnitPtr target = Database().GetUnit(march->target_uid);
    if (!target) {
        // The agent would otherwise walk on to where the target used to be.
        march->agent()->SetStopped(true);
        EndMarchHere(march, unit);
        return;
    }
    const MarchPtr targetMarch = Database().GetMarchBehaviour(target->uid());
    // A target that is not marching needs no new path: the march runs on to its end point and
    // Arrive deals with it.
    if (targetMarch && targetMarch->agent() && IsFieldTarget(*target)) Chase(march, unit, targetMarch, target);
}

// The army disbands: its hero moves in, and the player gets back what its soldiers cost.
void EnterCastle(const UnitPtr& army, const UnitPtr& castle) {
    army->set_state(Unit::eEnterStronghold);
    army->set_battle(Unit::ePeace);
    // Posted while the army still exists, so that its entry can be shown before DeleteUnit takes
    // it away.
    SocketSimulate::SendUnitUpdateS(NE_UpdateUnitS::eUpdate, army);

    const auto soldier = SoldierRowOf(*army);
    if (soldier && army->owner() == Database().PlayerOrvID()) {
        // Only the first arms entry is refunded: a cost of 3 and an amount of 20 give back 60
        // gold.
        Database().AttributeManager().AddGold(soldier->Cost() * army->arms(0).amount());
    }
    Database().AddHeroToStronghold(army->id(), castle->uid(), army->owner());
    SocketSimulate::Instance().DeleteUnit(army->uid());
}

// Another team's castle, troop or building is attacked, and a castle of the same team takes the
// army in. For a troop or building of the same team nothing happens, and the march just ends.
void Reach(const UnitPtr& unit, const UnitPtr& target) {
    const bool castle = target->type() == Unit::eCastle;
    if (!castle && !IsFieldTarget(*target)) {
        Engine::Log::Info("complateBehaviours uid:{}", unit->uid());
    } else if (unit->teamid() != target->teamid()) {
        Database().BattleManager()->AddBattle(unit, target);
    } else if (castle) {
        EnterCastle(unit, target);
    }
}

void Arrive(const MarchPtr& march) {
    const UnitPtr unit = Database().GetUnit(march->unit_uid);
    if (!unit) {
        Engine::Log::Info("unit == null , uid:{}", march->unit_uid);
        return;
    }
    // The unit is put on the agent's destination rather than where the agent stopped, which closes
    // the small gap that counts as arrived.
    unit.SetPosition(march->agent()->Destination());
    unit->set_state(Unit::eIdle);

    if (march->target_uid <= 0) {
        Engine::Log::Info("behaviour.target_uid <= 0 , uid:{}", unit->uid());
    } else if (const UnitPtr target = Database().GetUnit(march->target_uid)) {
        Reach(unit, target);
    } else {
        // The next step ends it, as it does every march that has lost its target.
        return;
    }
    EndMarch(march, unit);
}

}  // namespace

void MarchLogic::Update() {
    // Marches that are added during this step are not in the list and wait for the next one.
    const std::vector<MarchPtr> marches = Database().GetAllMarchBehaviour();
    for (const MarchPtr& march : marches) {
        if (IsRunning(march)) Advance(march);
    }
    // Arrivals are collected for the whole list before the first is handled, and after the chases,
    // so a redirected chaser is measured against its new end point.
    for (const MarchPtr& march : GetCompleteMarchBehaviour(marches)) {
        if (IsRunning(march)) Arrive(march);
    }
}

bool MarchLogic::UpdateBehaviour(const MarchPtr& march, const MarchPtr& targetMarch) {
    const UnitPtr unit = Database().GetUnit(march->unit_uid);
    const UnitPtr target = Database().GetUnit(targetMarch->unit_uid);
    const std::optional<Vector3s> start = march->GetCurrentPos();
    const std::optional<Vector3s> goal = targetMarch->GetCurrentPos();
    // Nothing has been changed up to the path check below, so a refusal leaves the chaser on its
    // old path.
    if (!unit || !target || target->state() != Unit::eMarch || !start || !goal) return false;

    const auto path = GetPath(*start, *goal, march->agent(), BattleRange::MoveAttachDistance(unit, target, false));
    if (path.empty()) return false;

    *unit->mutable_end_pos() = path.back();
    unit->set_state(Unit::eMarch);
    // This turn is the server's doing, not an order from the player.
    unit->set_ismanualchangepath(false);
    // Must be set before the agent is sent, since the next line reads it back, and CheckArrival
    // compares the agent's destination with it.
    march->SetTargetPos(ToVector3(path.back()));
    march->agent()->SetDestination(march->targetPos());
    march->RefreshPath(path);
    SocketSimulate::Publish(unit);
    return true;
}

std::vector<MarchPtr> MarchLogic::GetCompleteMarchBehaviour(const std::vector<MarchPtr>& marches) {
    std::vector<MarchPtr> arrived;
    for (const MarchPtr& march : marches) {
        // CheckArrival also notes whether the agent is under way, so it has to be asked of marches
        // that have not arrived too.
        if (march->CheckArrival()) arrived.push_back(march);
    }
    return arrived;
}

std::vector<Vector3s> MarchLogic::GetPath(const Vector3s& start, const Vector3s& end,
                                          const Engine::NavigationAgent* agent, float offset) {
    if (!agent) return {start};

    const Engine::Vec3 from = ToVector3(start);
    Engine::Vec3 goal = ToVector3(end);
    if (offset > 0) {
        const float length = glm::distance(from, goal);
        // With a length of 10 and an offset of 2 the goal lies at 0.8 of the way, 8 from the
        // start. A start already within the offset stays where it is.
        goal = length > offset ? Engine::Lerp(from, goal, 1 - offset / length) : from;
    }
    const std::optional<Engine::Vec3> walkable = Engine::Navigation::NearestPoint(goal, kGoalSearchRadius);
    if (!walkable) return {};
    const std::vector<Engine::Vec3> corners = agent->FindPath(*walkable).corners;
    if (corners.empty()) return {};

    std::vector<Vector3s> path = {start};
    for (const Engine::Vec3 corner : corners) path.push_back(ToVector3s(corner));
    return path;
}
