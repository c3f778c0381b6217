/*
 * Gives one unit its senses and its orders. SearchTarget looks through the manager's grid and
 * keeps what it picks in mTarget, under the legality rules that TrySetTarget and
 * CanUnitBecomeTarget share. Orders leave as requests to the simulated server: marches meet in
 * RequestMarch, camp changes in RequestCampChange. Since a request may replace Data before it
 * returns, code that follows one has to read Data afresh.
 */
#include "ai/ai_unit_base.hpp"

#include "ai/ai_manager.hpp"
#include "data/data_system.hpp"
#include "data/rows/building_rows.hpp"
#include "engine/base/log.hpp"
#include "simserver/battle/battle_simulator.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/simulate_network_system.hpp"
#include "world/objects/world_object_pool.hpp"

using namespace Orv;

namespace {

// The spread keeps units from all searching in the same frame.
constexpr float kShortestSearchPause = 0.25f;
constexpr float kLongestSearchPause = 0.4f;

bool IsLivingUnit(const UnitPtr& unit) {
    return unit && unit->type() != Unit::eNone && unit->type() != Unit::eEnvObj && unit->hp() > 0 &&
           unit->state() != Unit::eBroken;
}

// False when it is refused.
template <class Request>
bool RequestCampChange(const Unit& unit) {
    // Reads all it needs from `unit` before sending, because the record behind it may be replaced
    // during Send. No reply counts as success; a reply with any result but eSucceed is a refusal.
    // The callback writes to a local, so it has to run before Send returns.
    Request request;
    request.set_orvid(unit.owner());
    request.set_uid(unit.uid());
    bool refused = false;
    SimulateNetworkSystem::Send(request, [&](const auto* reply) { refused = reply && reply->result() != eSucceed; });
    return !refused;
}

}  // namespace

AIUnitBase::AIUnitBase(int uid, UnitPtr unit) : AIBase(uid), Data(std::move(unit)) {
    if (IsWorldObjExist() && mWorldObj->Agent()) Data.SetAgent(mWorldObj->Agent());
}

bool AIUnitBase::IsAlive() const {
    return Data && Data->state() != Unit::eBroken && Data->hp() > 0;
}

void AIUnitBase::UpdateData(UnitPtr newData) {
    if (Data.agent()) newData.SetAgent(Data.agent());
    Data = std::move(newData);
}

bool AIUnitBase::IsWorldObjExist() {
    // Looks again on each call until the object turns up, then keeps it.
    if (!mWorldObj) mWorldObj = WorldObjects().GetObjectData(Data->uid()).get();
    return mWorldObj;
}

bool AIUnitBase::IsCampingOrTransfer() const {
    return Data->state() == Unit::eTransformer || Data->iscamp();
}

Engine::Vec3 AIUnitBase::WorldPosition() const {
    return BattleSimulator::GetWorldPosition(Data);
}

float AIUnitBase::DistanceTo(const UnitPtr& unit) const {
    return glm::distance(WorldPosition(), BattleSimulator::GetWorldPosition(unit));
}

bool AIUnitBase::SearchTarget(float distance) {
    if (Engine::Time::Now() < mNextSearchTime || !IsWorldObjExist()) return false;
    // Drawn only once the world object is there, so a unit without one tries again on its next
    // call. After a search at 10.0 s that draws 0.3, calls before 10.3 s answer false.
    mNextSearchTime = Engine::Time::Now() + Engine::Random::Range(kShortestSearchPause, kLongestSearchPause);
    if (CanUnitBecomeTarget(mTarget, distance)) return true;

    // Dropped before the search, so that one without a find leaves no stale target for callers
    // that look at Target().
    mTarget = nullptr;
    AIManager* manager = AIManager::Instance();
    if (!manager) return false;
    const std::vector<Unit::EType> kinds = SearchCondition();
    for (const UnitGrid::Candidate* near : manager->UnitsNow().Within(WorldPosition(), distance)) {
        if (std::ranges::find(kinds, near->unit->type()) != kinds.end() && TrySetTarget(near->unit)) return true;
    }
    return false;
}

std::vector<Unit::EType> AIUnitBase::SearchCondition() const {
    return {Unit::eArmy, Unit::eCastle, Unit::eBarbarian, Unit::eNPCArmy, Unit::eBuilding};
}

bool AIUnitBase::CanUnitBecomeTarget(const UnitPtr& unit, float distance) const {
    return IsTargetLegal(unit) && DistanceTo(unit) <= distance;
}

bool AIUnitBase::IsTargetLegal(const UnitPtr& target) const {
    if (!IsLivingUnit(target) || target->teamid() == Data->teamid()) return false;
    if (IsTroop(target->type())) return true;
    const auto building = DataSystem::GetData<Orv::Data::BuildingJsonData>(target->id());
    // A target that is no troop and has no building row counts as attackable.
    return !building || building->battleType() != BuildingAttackType::Unattackable;
}

bool AIUnitBase::IsMasterLegal(const UnitPtr& target) const {
    return IsLivingUnit(target) && target->teamid() == Data->teamid();
}

bool AIUnitBase::TrySetTarget(const UnitPtr& target) {
    // On refusal the target held so far stays.
    if (!IsTargetLegal(target)) return false;
    mTarget = target;
    return true;
}

void AIUnitBase::CheckDeleteTarget(int uid) {
    // Compared by uid, since the same unit may be held through another record.
    if (mTarget && mTarget->uid() == uid) mTarget = nullptr;
}

void AIUnitBase::RequestMarch(const Vector3s& position, int targetUid) const {
    if (IsCampingOrTransfer()) return;
    NE_MarchC request;
    request.set_orvid(Data->owner());
    request.set_uid(Data->uid());
    request.set_target_uid(targetUid);
    *request.mutable_end_pos() = position;
    SimulateNetworkSystem::Send(request);
}

void AIUnitBase::SendChasingKill(const UnitPtr& target) const {
    RequestMarch(ToVector3s(BattleSimulator::GetWorldPosition(target)), target->uid());
}

void AIUnitBase::SendMarch(Vector2i hex) const {
    SendMarch(Orv::Data::SimulateDBManager::HexToVector3s(hex.x, hex.y));
}

void AIUnitBase::SendMarch(const Vector3s& position) const {
    // Height is left out: with the record at x 1000 and z 2000, an order to that x and z sends
    // nothing, whatever its y.
    if (position.x() != Data->pos().x() || position.z() != Data->pos().z()) RequestMarch(position, 0);
}

void AIUnitBase::SendUnite(int uid, int parentUid,
                           const RequestCommand::Response<NE_NotifyConfluenceS>& doneAction) const {
    // While the unit camps nothing is sent, and doneAction is not called.
    if (!IsCampingOrTransfer()) RequestCommand::SendConflunces(uid, parentUid, doneAction);
}

void AIUnitBase::SendCamping() const {
    if (!RequestCampChange<NE_StartCampingC>(*Data)) Engine::Log::Info("AI {0} 紮營失敗!", UID);
}

void AIUnitBase::SendStopCamping() const {
    if (!RequestCampChange<NE_EndCampingC>(*Data)) Engine::Log::Info("AI {0} 拔營失敗!", UID);
}
