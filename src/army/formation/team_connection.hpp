#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "proto/unit.hpp"

class ArmyUnit;

// Ties an army to the leader of its confluence: it walks in a fan behind the leader, at the leader's speed, and attacks
// when the leader does. The component is enabled while there is a leader.
class TeamConnection final : public Engine::Component {
public:
    ArmyUnit* leaderUnit() const { return _leaderUnit; }
    // None leaves the confluence. The link's own army is ignored.
    void SetLeaderUnit(ArmyUnit* leader);

    ArmyUnit* armyUnit() const { return _armyUnit; }
    void SetArmyUnit(ArmyUnit* army);

    // Whether it asks for a march to its place in the fan, once a second.
    bool isTracingLeader() const { return _isTracingLeader; }
    void SetIsTracingLeader(bool tracing);

    // How far behind the leader it walks.
    float radius();

    // A leader's followers, in the order in which they joined.
    std::vector<TeamConnection*> children() const;
    void Add(TeamConnection* link);
    void Remove(TeamConnection* link);
    // Its place among its leader's followers: 0 without a leader, -1 when it is not listed.
    int myMemberIndex() const;

    void OnStart() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void ListenToArmy(bool on);
    void LinkToParent();
    void UnLinkToParent();
    void RestoreOwnSpeed();
    void MarchTo(ArmyUnit* /*army*/) {}
    void onUpdateUnit(Orv::UnitPtr unit);
    void onUpdateUnitFromLeader(Orv::UnitPtr leader);
    void JoinAttack(const Orv::Unit& leader);
    void AttackNearTarget(const Orv::Unit& leader);
    void RefreshPos();

    float _radius = 0;
    // The leader's target that this army last acted on.
    int _sniperID = 0;
    Engine::Vec3 _targetPosCache;
    bool _isTracingLeader = false;
    Engine::Ref<ArmyUnit> _leaderUnit;
    Engine::Ref<ArmyUnit> _armyUnit;
    Engine::Ref<TeamConnection> _leaderTC;
    std::vector<Engine::Ref<TeamConnection>> _children;
};
