/*
 * Turns the records of one army into what stands on the map. SetUnit is the main path: it stores
 * the record, aims the battle effects, passes the state on to the rows, and then presents battle,
 * peace or the army's end, laying the rows out again only when some have merged or split.
 * CreateActor builds the column; _formationGroups holds the rows in order, and _armyGroups holds
 * them by id, so that losses can be shown for each troop. Team states are entered through
 * SwitchTo, with variants for camps. Once the army breaks, it lets its rows go.
 */
#include "army/formation/army_unit.hpp"

#include "army/effects/battle_effects.hpp"
#include "army/formation/formation_group.hpp"
#include "army/formation/team_states.hpp"
#include "data/data_system.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/navigation/navigation_agent.hpp"
#include "simserver/request_command.hpp"
#include "world/objects/army_object_data.hpp"
#include "world/objects/world_object_pool.hpp"
#include "world/world_controller.hpp"

using namespace Engine;
using namespace Orv;

namespace {

using Groups = std::vector<Ref<FormationGroup>>;

constexpr int kCampAttackFxID = 2002;
// How much wider the lines stand in battle, for each slot.
constexpr float kBattleSpacing = 0.1f;
constexpr float kBrokenGroupSeconds = 5;

float LengthOf(const Groups& groups) {
    float total = 0;
    for (const FormationGroup* group : groups) total += group->groupLengh();
    return total;
}

// Front to back; gives the offset behind the last.
float PutInColumn(const Groups& groups) {
    // The column is centred on the army, and each row's position is its front edge. Rows of length
    // 4 and 2 start at 6 / 2 = 3: they go to 3 and -1, and -3 is returned. No entry may be null.
    float z = LengthOf(groups) / 2;
    for (const FormationGroup* group : groups) {
        group->Object().SetLocalPosition({0, 0, z});
        z -= group->groupLengh();
    }
    return z;
}

// From a row's distance, which is in hundredths.
float SpacingOf(int distance) {
    // 150 gives 1.5; zero or a negative distance falls back to 1.
    return distance > 0 ? static_cast<float>(distance) * 0.01f : 1;
}

}  // namespace

void ArmyUnit::ArmyGroup::Init(bool lockRatio, int maxAmount) {
    _locakRatio = lockRatio;
    _armyMaxAmount = maxAmount;
    _jsonData = Data::FormationJsonData::GetDataByAmount(maxAmount, true);
}

void ArmyUnit::ArmyGroup::RefreshFormationAliveAmount(int amount) {
    _jsonData = Data::FormationJsonData::GetDataByAmount(amount, true);
    if (!_jsonData) return;
    const std::vector chosen{_jsonData};
    // A row's index is also its slot in the layout, so a row that is gone is skipped but keeps its
    // place; closing the gap would give later rows the wrong numbers.
    for (int slot = 0; slot < std::ssize(rows); ++slot) {
        const int alive = amount > 0 ? Data::FormationJsonData::GetNum(amount, slot, isSoldier, &chosen) : 0;
        if (rows[slot]) rows[slot]->SetCurrentAliveNum(alive);
    }
}

void ArmyUnit::ArmyGroup::SetDisplayRatio(float ratio) {
    // Rounds down: half of 5 shows a troop of 2.
    if (!_locakRatio) RefreshFormationAliveAmount(TruncateToInt(static_cast<float>(_armyMaxAmount) * ratio));
}

float ArmyUnit::ArmyGroup::RefreshFormation() const {
    Groups standing = rows;
    // PutInColumn follows every pointer, so rows that are gone leave this copy first; the member
    // keeps its slots.
    std::erase(standing, nullptr);
    return PutInColumn(standing);
}

// ---- Life

void ArmyUnit::OnCreate() {
    _stateControllerCache = GetComponent<TeamStateController>();
    _battleSkillEffect = Object().GetOrAddComponent<BattleSkillEffect>();
    _normalAtkEffect = Object().AddComponent<BattleNormalAtkEffect>();
    _battleSkillEffect->Setup(this, &Object());
    _normalAtkEffect->Setup(this, &Object());
}

void ArmyUnit::OnActivate() {
    for (FormationGroup* group : _formationGroups) group->Object().SetActive(true);
}

void ArmyUnit::OnDeactivate() {
    for (FormationGroup* group : _formationGroups) {
        if (group) group->Object().SetActive(false);
    }
}

void ArmyUnit::Release() {
    FormationUnit::Release();
    // The member is emptied first, so anything that Reset or Destroy sets off finds no rows here.
    for (FormationGroup* group : std::exchange(_formationGroups, {})) {
        if (!group) continue;
        group->Reset();
        group->Object().Destroy();
    }
    if (_campModel) _campModel->Destroy();
    _campModel = nullptr;
}

// ---- Updates

void ArmyUnit::SetUnit(UnitPtr unit) {
    FormationUnit::SetUnit(unit);
    if (!unit) return;
    AimBattleEffects();
    evtUpdateUnit(unit.Clone());

    // A follower's answer can bring this army a newer record, and then that is the one to show.
    SetState(this->unit()->state());
    // Has to be set before presenting, because _playBattleEffect reads both states.
    _battleState = this->unit()->battle();
    if (_state == Unit::eBroken) {
        SetStateBroken();
        StopBattleEffect();
        // SetStateBroken has given the rows away, so nothing is left to regroup.
        return;
    }

    const bool fighting = _battleState == Unit::eFighting || _battleState == Unit::eCounter;
    const bool regroup = fighting ? PresentBattle() : PresentPeace();
    for (FormationGroup* group : _formationGroups) group->SetIsFighting(fighting);
    if (regroup) Regroup(fighting);
}

void ArmyUnit::AimBattleEffects() {
    // The target is looked up only when its id changes. Since the field starts at 0, a first
    // record with id 0 does nothing.
    if (unit()->attacktargetuid() == _targetActorUID) return;
    _targetActorUID = unit()->attacktargetuid();
    SceneObject* target = AttackTargetRoot();
    if (_normalAtkEffect) _normalAtkEffect->SetTargetActor(target);
    if (_battleSkillEffect) _battleSkillEffect->SetTargetActor(target);
}

void ArmyUnit::SetState(Unit::EState state) {
    if (state == _state) return;
    _state = state;
    for (FormationGroup* group : _formationGroups) group->SetState(state);
}

bool ArmyUnit::PresentBattle() {
    if (!_playBattleEffect()) {
        StopBattleEffect();
        return false;
    }
    const bool standing = _state == Unit::eIdle;
    if (standing) SetStateBattle(0);
    RefreshBattleEffectSetting();
    // The tests run left to right, so the front row merges into the second only if the army stands
    // still and has two; a true result makes SetUnit lay out the rows again.
    return standing && _formationGroups.size() > 1 && _formationGroups[0]->CombineInto(*_formationGroups[1]);
}

bool ArmyUnit::PresentPeace() {
    StopBattleEffect();
    const bool split = !_formationGroups.empty() && _formationGroups[0]->Discombine();
    // A marching army must keep its team state, so only one at rest is sent to idle.
    if (_state == Unit::eIdle && _battleState == Unit::ePeace) SetStateIdle();
    return split;
}

void ArmyUnit::Regroup(bool fighting) {
    RefreshFormation();
    for (FormationGroup* group : _formationGroups) group->RefreshFormation(!fighting, fighting ? kBattleSpacing : 0);
}

void ArmyUnit::Repaint() {
    for (const FormationGroup* group : _formationGroups) {
        for (const World::Actor* actor : group->actors()) {
            if (actor) PaintForOwner(actor->Object());
        }
    }
    if (_campModel) PaintForOwner(*_campModel);
}

// ---- Moving

NavigationAgent* ArmyUnit::navigationAgent() const {
    // Cached on the first success; until an agent exists, each call searches again.
    if (!_navigationAgent) _navigationAgent = GetComponent<NavigationAgent>();
    return _navigationAgent;
}

float ArmyUnit::speed() const {
    const NavigationAgent* agent = navigationAgent();
    return agent ? agent->Speed() : 0;
}

void ArmyUnit::SetSpeed(float speed) {
    if (NavigationAgent* agent = navigationAgent()) agent->SetSpeed(speed);
    for (FormationGroup* group : _formationGroups) {
        if (group) group->SetSpeed(speed);
    }
}

void ArmyUnit::DoPathGroup(std::span<const MarchData> marchDatas, float duration) {
    for (FormationGroup* group : _formationGroups) group->DoPath(marchDatas, duration);
}

// ---- The formation

void ArmyUnit::CreateActor(int id, int num, int power, bool isHero, SceneObject*) {
    // Stored before any check, and for heroes too. campModel looks it up as a soldier, so the last
    // id given here or to SetSoldierID decides the camp.
    _soldierID = id;
    if (num <= 0) return;
    if (isHero) {
        const auto hero = DataSystem::GetData<Data::HeroJsonData>(id);
        if (!hero) return;
        FormationGroup& row = AddRow(GameConfig::HeroPath, hero->Model(), true, num, power, hero->Distance());
        ArmyGroupOf(id, true, power).AddGroup(&row);
        return;
    }

    const auto soldier = DataSystem::GetData<Data::SoldierJsonData>(id);
    if (!soldier) return;
    // Effects belong to the army, not to the row: each further soldier type replaces those of the
    // one before.
    _atkEffectID = soldier->ParticleID();
    _hitEffectID = soldier->HitParticleID();
    _campAtkEffectID = kCampAttackFxID;
    FormationGroup& row = AddRow(GameConfig::SoldierPath, soldier->Model(), false, num, power, soldier->Distance());
    ArmyGroup& troop = ArmyGroupOf(id, false, power);
    troop.isSoldier = soldier->armyType() != Data::ArmyCategory::SiegeVehicle;
    troop.AddGroup(&row);
}

FormationGroup& ArmyUnit::AddRow(std::string_view folder, const std::string& model, bool isHero, int num, int power,
                                 int distance) {
    FormationGroup* group = SceneObject::Create(model, &Object())->AddComponent<FormationGroup>();
    _formationGroups.emplace_back(group);
    RefreshFormation();

    const WorldController* world = WorldController::instance();
    const float spacing = SpacingOf(distance);
    group->Setup(std::string(folder) + model, isHero, num, power, &Object(),
                 world ? world->rootSoldierObjects() : nullptr, speed(), spacing, spacing);
    for (const World::Actor* actor : group->actors()) PaintForOwner(actor->Object());
    return *group;
}

ArmyUnit::ArmyGroup& ArmyUnit::ArmyGroupOf(int id, bool isHero, int power) {
    const auto [entry, isNew] = _armyGroups.try_emplace(id);
    // Only the first row of an id sets the troop's full size; further rows join it, and their
    // power is not added.
    if (isNew) entry->second.Init(isHero, power);
    return entry->second;
}

void ArmyUnit::RefreshFormation() {
    // A new second row takes the dust over from the first, so all are switched off before one is
    // chosen.
    for (FormationGroup* group : _formationGroups) group->SetEnableFX(false);
    PutInColumn(_formationGroups);
    EnableDust(true);
}

void ArmyUnit::EnableDust(bool enabled) {
    if (!_formationGroups.empty()) _formationGroups[_formationGroups.size() > 1 ? 1 : 0]->SetEnableFX(enabled);
}

float ArmyUnit::radius() const {
    return LengthOf(_formationGroups) / 2;
}

Vec3 ArmyUnit::GetUnitLastPositionOffset() const {
    return _battleState == Unit::eFighting ? -Object().Forward() * LengthOf(_formationGroups) : Vec3();
}

void ArmyUnit::SetDisplayRatio(float ratio) {
    for (auto& [id, group] : _armyGroups) group.SetDisplayRatio(ratio);
}

void ArmyUnit::SetIsShowUp(bool shown) {
    // A hidden actor ignores its dust switch.
    if (!shown) EnableDust(false);
    for (FormationGroup* group : _formationGroups) group->SetIsShowUp(shown);
    if (shown) EnableDust(true);
}

void ArmyUnit::ForceDead() {
    for (FormationGroup* group : _formationGroups) group->ForceDead();
}

SceneObject* ArmyUnit::campModel() {
    // A broken army pitches no new camp, but one already made is still returned. With a missing
    // data row nothing is stored, and the next call tries again.
    if (_campModel || _state == Unit::eBroken) return _campModel;
    const auto soldier = DataSystem::GetData<Data::SoldierJsonData>(_soldierID);
    const auto camp = soldier ? DataSystem::GetData<Data::CampJsonData>(soldier->CampID()) : nullptr;
    if (camp) _campModel = AddBuildingModel(camp->Model());
    if (_campModel) _campModel->SetLocalPosition({});
    return _campModel;
}

// ---- The team state

template <class State>
void ArmyUnit::SwitchTo(std::any data, bool reset) {
    // The body is in this source file, so calls have to stay here: another file could not
    // instantiate it.
    if (_stateControllerCache) _stateControllerCache->SetState<State>(std::move(data), {}, reset);
}

const ComponentType* ArmyUnit::currentControllerState() const {
    return _stateControllerCache ? _stateControllerCache->currentState() : nullptr;
}

void ArmyUnit::SetMovingPos(Vec3 position) {
    SetStateMarchTo(position);
    // Raised last, so listeners find the march state already requested.
    evtMarch(this);
}

void ArmyUnit::SetStateMarchTo(Vec3 position) {
    SwitchTo<TeamMarchState>(TeamMarchState::Data{position, this}, true);
}

void ArmyUnit::SetStateBattle(int targetUid) {
    if (targetUid == 0 && unit()) targetUid = unit()->snipe_target_uid();
    const TeamBattleState::Data data{targetUid, this};
    // Both states receive a TeamBattleState::Data. std::any_cast matches the exact type, so the
    // camp state has to read that type too.
    isCamp() ? SwitchTo<TeamCampBattleState>(data) : SwitchTo<TeamBattleState>(data);
}

void ArmyUnit::SetStateIdle() {
    isCamp() ? SwitchTo<TeamCampIdleState>() : SwitchTo<TeamDefaultState>();
}

void ArmyUnit::SetStateTransformer(bool armyToCamp, float countdown) {
    SwitchTo<TeamTransformerState>(TeamTransformerState::Data{armyToCamp, this, countdown});
}

void ArmyUnit::SetStateCounter(int uid) {
    SwitchTo<TeamCounterState>(TeamCounterState::Data{uid});
}

void ArmyUnit::SetStateBroken() {
    SwitchTo<TeamBrokenState>(TeamBrokenState::Data{dynamic_cast<ArmyObjectData*>(worldObjectData())});
    for (FormationGroup* group : std::exchange(_formationGroups, {})) {
        // Detached, and with the timer running on the row itself, the rows last their 5 seconds
        // even if the army is released in the meantime.
        group->Object().SetParent(nullptr);
        group->StartRoutine(BrokenArmyTimer::DelayDestroyGroup(kBrokenGroupSeconds, group));
    }
}

// ---- Battle

void ArmyUnit::AttackTarget(int targetUID, Vec3) {
    const WorldObjectPtr target = WorldObjects().GetObjectData(targetUID);
    if (!target || !target->ModelRoot()) return Log::Info("找不到攻擊對象 uid:{}", targetUID);
    if (isCamp() || _state == Unit::eTransformer) {
        RequestCommand::AttackTarget(uid(), targetUID);
    } else {
        // The march goes to where the target stands now; the position passed by the caller plays
        // no part.
        RequestCommand::AttackTargetAfterMarch(uid(), targetUID, ToVector3s(target->ModelRoot()->Position()), false);
    }
}

void ArmyUnit::RefreshBattleEffectSetting() {
    if (_normalAtkEffect) {
        // A camp strikes with an effect of its own, so this has to run again after the army
        // pitches or leaves camp.
        _normalAtkEffect->SetEffectID(isCamp() ? _campAtkEffectID : _atkEffectID);
        _normalAtkEffect->SetHitEffectID(_hitEffectID);
    }
    EnableBattleEffects(_playBattleEffect());
}

void ArmyUnit::EnableBattleEffects(bool enabled) {
    if (_normalAtkEffect) _normalAtkEffect->SetEnabled(enabled);
    if (_battleSkillEffect) _battleSkillEffect->SetEnabled(enabled);
}
