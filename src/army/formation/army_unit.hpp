#pragma once

#include <map>
#include <span>
#include <vector>

#include "army/formation_unit.hpp"
#include "data/json_row.hpp"
#include "engine/base/delegate.hpp"

class BattleNormalAtkEffect;
class BattleSkillEffect;
class FormationGroup;
class TeamStateController;
struct MarchData;
namespace Orv::Data {
class FormationJsonData;
}

// An army on the map: its hero and rows of soldiers in a column, its camp, its battle effects and its team state.
class ArmyUnit final : public FormationUnit {
public:
    // The rows of one hero or troop type.
    class ArmyGroup {
    public:
        // A locked group never thins out.
        void Init(bool lockRatio, int maxAmount);
        void AddGroup(Engine::Ref<FormationGroup> group) { rows.push_back(group); }

        // Lets figures fall until the rows show a troop of that size.
        void RefreshFormationAliveAmount(int amount);
        void SetDisplayRatio(float ratio);
        // Puts its own rows in a column, and gives the offset behind the last.
        float RefreshFormation() const;

        // False for siege engines, whose rows are shorter.
        bool isSoldier = true;
        std::vector<Engine::Ref<FormationGroup>> rows;

    private:
        bool _locakRatio = false;
        int _armyMaxAmount = 0;
        Orv::Data::RowPtr<Orv::Data::FormationJsonData> _jsonData;
    };

    // Raised by SetMovingPos.
    Engine::Event<ArmyUnit*> evtMarch;
    // Raised with a copy of every new record, before the army shows it.
    Engine::Event<Orv::UnitPtr> evtUpdateUnit;

    void SetUnit(Orv::UnitPtr unit) override;
    Orv::Unit::EState state() const { return _state; }
    bool isCamp() const { return unit() && unit()->iscamp(); }

    // Whom the army faces in battle.
    int targetUID() const { return _targetUID; }
    void SetTargetUID(int uid) { _targetUID = uid; }
    // The troop type whose camp it pitches.
    void SetSoldierID(int id) { _soldierID = id; }

    Engine::NavigationAgent* navigationAgent() const;
    float speed() const;
    void SetSpeed(float speed);

    // ---- The formation

    // Adds a row of `num` figures that stand for `power` soldiers.
    void CreateActor(int id, int num, int power, bool isHero, Engine::SceneObject* parent = nullptr);
    // Front to back; empty once the army has broken.
    const std::vector<Engine::Ref<FormationGroup>>& formationGroups() const { return _formationGroups; }
    void RefreshFormation();
    float radius() const override;
    // The share of its soldiers that the army has left.
    void SetDisplayRatio(float ratio);
    void SetIsShowUp(bool shown);
    // Made on first use.
    Engine::SceneObject* campModel();

    void DoPathGroup(std::span<const MarchData> marchDatas, float duration);
    // From the front of a fighting army to its rear.
    Engine::Vec3 GetUnitLastPositionOffset() const;
    void ForceDead() override;

    // ---- The team state

    void SetMovingPos(Engine::Vec3 position);
    void SetStateMarchTo(Engine::Vec3 position);
    void Warp(Engine::Vec3 position) { SetStateMarchTo(position); }
    // 0 stands for the target of the record's march.
    void SetStateBattle(int targetUid);
    void SetStateIdle();
    // The countdown is in seconds.
    void SetStateTransformer(bool armyToCamp, float countdown);
    void SetStateCounter(int uid);
    void SetStateBroken();
    const Engine::ComponentType* currentControllerState() const;

    // ---- Battle

    // Marches there first, unless the army is camped or changing.
    void AttackTarget(int targetUID, Engine::Vec3 endPos = {});
    void RefreshBattleEffectSetting();
    void StopBattleEffect() { EnableBattleEffects(false); }

    void Release() override;
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void Repaint() override;
    void AimBattleEffects();
    void SetState(Orv::Unit::EState state);
    // These two choose the team state and the effects, and are true when rows have merged or split.
    bool PresentBattle();
    bool PresentPeace();
    void Regroup(bool fighting);
    bool _playBattleEffect() const { return PlaysBattleEffects(_state, _battleState); }
    // The row that raises dust: the first of soldiers, or else the hero's.
    void EnableDust(bool enabled);
    void EnableBattleEffects(bool enabled);
    FormationGroup& AddRow(std::string_view folder, const std::string& model, bool isHero, int num, int power,
                           int distance);
    ArmyGroup& ArmyGroupOf(int id, bool isHero, int power);
    template <class State>
    void SwitchTo(std::any data = {}, bool reset = false);

    std::map<int, ArmyGroup> _armyGroups;
    mutable Engine::Ref<Engine::NavigationAgent> _navigationAgent;
    int _soldierID = 0;
    Engine::Ref<Engine::SceneObject> _campModel;
    Engine::Ref<BattleNormalAtkEffect> _normalAtkEffect;
    Engine::Ref<BattleSkillEffect> _battleSkillEffect;
    int _atkEffectID = 0;
    int _campAtkEffectID = 0;
    int _hitEffectID = 0;
    int _targetUID = 0;
    int _targetActorUID = 0;
    Engine::Ref<TeamStateController> _stateControllerCache;
    Orv::Unit::EState _state = Orv::Unit::eIdle;
    Orv::Unit::EBattle _battleState = Orv::Unit::ePeace;
    std::vector<Engine::Ref<FormationGroup>> _formationGroups;
};
