/*
 * Makes an army follow and support a leader through the leader's unit updates. An update either
 * ends the link, passes on an attack, or switches a once-a-second timer that asks the server for a
 * march to this army's place in the fan. The leader's own TeamConnection holds the list of
 * followers, and a follower's index there sets both its angle and its choice among spread targets.
 * Linking and listening can run twice in a row, so they remove an entry before adding it.
 */
#include "army/formation/team_connection.hpp"

#include "army/formation/army_unit.hpp"
#include "data/data_system.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/navigation/navigation_agent.hpp"
#include "simserver/request_command.hpp"
#include "world/objects/world_object_pool.hpp"

using namespace Engine;
using namespace Orv;

namespace {

constexpr std::string_view kRefreshPos = "RefreshPos";
constexpr int kFollowDistanceParameter = 46;
// Half the angle between neighbours in the fan.
constexpr float kFanStep = 30;
// A follow point nearer than this to the end of the current march is not worth a new one.
constexpr float kFollowTolerance = 0.2f;
constexpr float kSpreadDistance = 30;
// One bit per kind, at the position of its enum value; the shifts bind tighter than the ors.
constexpr int kSpreadKinds = 1 << Unit::eArmy | 1 << Unit::eCastle | 1 << Unit::eBuilding;

bool IsSettled(const Unit& unit) {
    return unit.state() == Unit::eTransformer || unit.iscamp();
}

void LogLostTarget(int uid, const WorldObjectData* target) {
    std::string state = target ? Unit::EState_Name(target->UnitState()) : "none";
    if (state.starts_with('e')) state.front() = 'E';
    Log::Error("TeamConnection.onUpdateUnitFromLeader Error ! targetUID:{0} , tragetStat:{1}", uid, state);
}

}  // namespace

void TeamConnection::SetArmyUnit(ArmyUnit* army) {
    if (army == _armyUnit) return;
    const bool listening = IsActiveAndEnabled();
    // The old army must be released while _armyUnit still points to it, or its events would go on
    // calling this link.
    if (listening) ListenToArmy(false);
    _armyUnit = army;
    if (listening) ListenToArmy(true);
}

void TeamConnection::SetLeaderUnit(ArmyUnit* leader) {
    // A leader that has gone reads as none already, but its follower has yet to be set free.
    const bool unchanged = leader == _leaderUnit && (leader || !Enabled());
    if (unchanged || (leader && leader == _armyUnit)) return;
    // Unlinking comes first because it needs the old leader and puts back the army's own speed,
    // which LinkToParent then replaces with the new leader's. Enabling comes last, so that
    // OnActivate finds the leader already set.
    UnLinkToParent();
    _leaderUnit = leader;
    LinkToParent();
    SetEnabled(leader != nullptr);
}

void TeamConnection::SetIsTracingLeader(bool tracing) {
    _isTracingLeader = tracing;
    if (!tracing) {
        CancelCall(kRefreshPos);
    } else if (!IsCallPending(kRefreshPos)) {
        CallEvery(kRefreshPos, 0, 1, [this] { RefreshPos(); });
    }
}

float TeamConnection::radius() {
    // Read on first use and then kept; a value of zero or less is read again at the next call.
    if (_radius <= 0) _radius = DataSystem::ParameterFloat(kFollowDistanceParameter);
    return _radius;
}

// ---- Members

std::vector<TeamConnection*> TeamConnection::children() const {
    std::vector<TeamConnection*> living(_children.begin(), _children.end());
    // Followers that have gone are skipped, so the later ones move up: when the second of three
    // goes, the third gets index 1.
    std::erase(living, nullptr);
    return living;
}

void TeamConnection::Add(TeamConnection* link) {
    if (link && std::find(_children.begin(), _children.end(), link) == _children.end()) _children.emplace_back(link);
}

void TeamConnection::Remove(TeamConnection* link) {
    std::erase(_children, link);
}

int TeamConnection::myMemberIndex() const {
    if (!_leaderUnit || !_leaderTC) return 0;
    const std::vector<TeamConnection*> members = _leaderTC->children();
    const auto mine = std::ranges::find(members, this);
    return mine == members.end() ? -1 : static_cast<int>(mine - members.begin());
}

// ---- Linking

void TeamConnection::OnStart() {
    if (!_armyUnit) SetArmyUnit(GetComponent<ArmyUnit>());
}

void TeamConnection::OnActivate() {
    LinkToParent();
    ListenToArmy(true);
    SetIsTracingLeader(true);
}

void TeamConnection::OnDeactivate() {
    // Forgetting the target lets the same one be attacked again after the next activation.
    _sniperID = 0;
    UnLinkToParent();
    ListenToArmy(false);
    SetIsTracingLeader(false);
}

void TeamConnection::ListenToArmy(bool on) {
    if (!_armyUnit) return;
    _armyUnit->evtMarch -= {this, &TeamConnection::MarchTo};
    _armyUnit->evtUpdateUnit -= {this, &TeamConnection::onUpdateUnit};
    if (!on) return;
    _armyUnit->evtMarch += {this, &TeamConnection::MarchTo};
    _armyUnit->evtUpdateUnit += {this, &TeamConnection::onUpdateUnit};
}

void TeamConnection::LinkToParent() {
    if (!_leaderUnit) return;
    _leaderUnit->evtUpdateUnit -= {this, &TeamConnection::onUpdateUnitFromLeader};
    _leaderUnit->evtUpdateUnit += {this, &TeamConnection::onUpdateUnitFromLeader};
    _leaderTC = _leaderUnit->GetComponent<TeamConnection>();
    if (_leaderTC) {
        // Removing before adding avoids a double entry, but it also moves a follower that links
        // again to the end of the list and so to another place in the fan.
        _leaderTC->Remove(this);
        _leaderTC->Add(this);
    }
    if (_armyUnit) _armyUnit->SetSpeed(_leaderUnit->speed());
}

void TeamConnection::UnLinkToParent() {
    if (_leaderUnit) _leaderUnit->evtUpdateUnit -= {this, &TeamConnection::onUpdateUnitFromLeader};
    if (_leaderTC) _leaderTC->Remove(this);
    _leaderUnit = nullptr;
    _leaderTC = nullptr;
    RestoreOwnSpeed();
}

void TeamConnection::RestoreOwnSpeed() {
    if (!_armyUnit || !_armyUnit->unit() || _armyUnit->unit()->arms().empty()) return;
    const auto soldier = DataSystem::GetData<Data::SoldierJsonData>(_armyUnit->unit()->arms(0).id());
    // The table holds hundredths: a Move of 250 gives a speed of 2.5. The first arm alone decides,
    // and without its row the current speed stays.
    if (soldier) _armyUnit->SetSpeed(static_cast<float>(soldier->Move()) * 0.01f);
}

// ---- Following

void TeamConnection::onUpdateUnit(UnitPtr unit) {
    if (unit && IsSettled(*unit)) SetIsTracingLeader(false);
}

void TeamConnection::onUpdateUnitFromLeader(UnitPtr leader) {
    if (!leader) return;
    if (leader->state() == Unit::eBroken || leader->state() == Unit::eEnterStronghold) {
        SetLeaderUnit(nullptr);
    } else if (leader->battle() == Unit::eFighting) {
        SetIsTracingLeader(false);
        JoinAttack(*leader);
    } else {
        // A leader in camp keeps the remembered target, so a further fight against it brings no
        // second order.
        if (!IsSettled(*leader)) _sniperID = 0;
        SetIsTracingLeader(!IsSettled(*leader));
    }
}

void TeamConnection::JoinAttack(const Unit& leader) {
    if (_sniperID == leader.attacktargetuid() || !_armyUnit) return;
    // Stored before the attack is sent, so repeated updates about the same target order one
    // attack, even if no spread target was found.
    _sniperID = leader.attacktargetuid();
    if (leader.isspreadingtarget()) {
        AttackNearTarget(leader);
    } else {
        _armyUnit->AttackTarget(_sniperID);
    }
}

void TeamConnection::AttackNearTarget(const Unit& leader) {
    const WorldObjectPtr target = WorldObjects().GetObjectData(_sniperID);
    if (!target || !target->ModelRoot()) return LogLostTarget(_sniperID, target.get());

    WorldObjectList enemies = WorldObjects().GetNearestObjectDatasByDist(
        target->ModelRoot()->Position(), kSpreadKinds, WorldObjectPool::AnyOwner, kSpreadDistance * kSpreadDistance);
    std::erase_if(enemies, [&leader](const WorldObjectPtr& candidate) {
        return candidate->TeamID() == leader.teamid() || !candidate->attackable();
    });
    if (enemies.empty()) return Log::Warning("分散攻擊對象數為零 ! 無法指定攻擊對象 !");
    // Followers 0, 1 and 2 facing three enemies take entries 1, 2 and 0. An index of -1 gives
    // entry 0, so the sum is not negative before the modulo.
    _armyUnit->AttackTarget(enemies[(myMemberIndex() + 1) % enemies.size()]->UID());
}

void TeamConnection::RefreshPos() {
    const bool settled = _armyUnit && _armyUnit->unit() && IsSettled(*_armyUnit->unit());
    // A leader's update can restart the timer while this army is in camp; the next tick stops it
    // here.
    if (settled || !_isTracingLeader) return SetIsTracingLeader(false);
    const NavigationAgent* agent = _armyUnit ? _armyUnit->navigationAgent() : nullptr;
    const int index = myMemberIndex();
    // An index of 0 or more under a leader means the list holds this link, so the size less one
    // below cannot wrap round.
    if (!_leaderUnit || !_leaderTC || !agent || index < 0) return;

    const auto others = static_cast<float>(_leaderTC->children().size() - 1);
    // The turn is applied twice to the point, which doubles the angle. Three followers get turns
    // of -30, 0 and 30 and so stand at -60, 0 and 60 from straight behind; a single one stands
    // straight behind.
    const Quat turn = AngleAxis(others * -0.5f * kFanStep + static_cast<float>(index) * kFanStep, kUp);
    const SceneObject& leader = _leaderUnit->Object();
    const Vec3 point = leader.Position() + turn * (turn * (-leader.Forward() * radius()));

    const Vec3 pathEnd = agent->Destination();
    // Taking the height from the path's end leaves a difference in height out of the comparison,
    // so uneven ground alone does not trigger a march.
    _targetPosCache = {point.x, pathEnd.y, point.z};
    if (glm::distance(_targetPosCache, pathEnd) > kFollowTolerance) {
        RequestCommand::SendMarch(_armyUnit->uid(), ToVector3s(point), false);
    }
}
