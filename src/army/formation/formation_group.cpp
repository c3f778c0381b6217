/*
 * Keeps one line of an army in two parts: slots, which are children of the group, and actors, made
 * under another parent, that follow them. Setup builds both, RefreshFormation spreads the slots
 * sideways, and state, speed and path calls are passed on to the actors in _actors. That list
 * shrinks when the dead are cleared and grows when another group is merged in; the slots show the
 * change after the next RefreshFormation.
 */
#include "army/formation/formation_group.hpp"

#include "army/sprite/rendering_order.hpp"
#include "engine/base/random.hpp"
#include "engine/scene/references.hpp"

using namespace Engine;
using Orv::Unit;
using World::Actor;

namespace {

constexpr int kDustCarriers = 2;

bool IsAlive(const Actor* actor) {
    return actor && actor->state() != Unit::eBroken;
}

// An odd line reads 0, +1, -1, +2 and so on, an even one +1/2, -1/2, +3/2.
float SlotX(int index, int count, float spacing) {
    const bool hasMiddle = count % 2 == 1;
    if (hasMiddle && index == 0) return 0;
    // With the middle slot taken out, k / 2 gives the pair and k % 2 the side. At spacing 2, five
    // slots stand at 0, 2, -2, 4, -4 and four at 1, -1, 3, -3.
    const int k = hasMiddle ? index - 1 : index;
    const float x = (hasMiddle ? spacing : spacing * 0.5f) + spacing * static_cast<float>(k / 2);
    return k % 2 == 1 ? -x : x;
}

}  // namespace

template <class Action>
void FormationGroup::ForEachActor(Action action) const {
    // This runs over _actors itself, so an action must not add to that list or erase from it.
    for (Actor* actor : _actors) {
        if (actor) action(*actor);
    }
}

void FormationGroup::Setup(const std::string& modelPath, bool isHero, int num, int totalPower,
                           SceneObject* formationRoot, SceneObject* parent, float speed, float lengthPerRaw,
                           float lengthPerColumn) {
    _unitNum = num;
    _totalPower = totalPower;
    _speed = speed;
    _unitLengthPerRow = lengthPerRaw;
    _unitLengthPerColumn = lengthPerColumn;
    SetCurrentAliveNum(TruncateToInt(static_cast<float>(num) * _displayRatio));

    const std::string modelName = modelPath.substr(modelPath.rfind('/') + 1);
    for (int i = 0; i < num; ++i) {
        const std::string name = modelName + std::to_string(i);
        SceneObject* slot = SceneObject::Create(name, &Object());
        Actor* actor = SceneObject::Create(name, parent)->AddComponent<Actor>();
        actor->Setup(modelPath, isHero, slot, formationRoot, speed);
        _actors.emplace_back(actor);
        owned_.emplace_back(actor);
    }
    // The slots must be spread out before the actors are set to their targets in the next step.
    RefreshFormation(false, 0);
    ForEachActor([](Actor& actor) { actor.SetupPositionToTarget(); });
}

void FormationGroup::Reset() {
    // Both lists are walked because clearDeath drops the fallen from _actors while owned_ still
    // holds them. Each list is emptied before its actors are destroyed, so a second Reset finds
    // nothing.
    for (Actors* list : {&_actors, &owned_}) {
        for (Actor* actor : std::exchange(*list, {})) {
            if (actor) actor->Object().Destroy();
        }
    }
}

float FormationGroup::groupLengh() const {
    return _currentAliveNum > 0 && Object().ActiveInHierarchy() ? _unitSpanOffset + _unitLengthPerRow : 0;
}

void FormationGroup::RefreshFormation(bool clearDeath, float offset) {
    if (!Object().ActiveSelf()) return;
    _unitSpanOffset = offset;
    // Without this a fallen or null entry still uses up an index, so the survivors do not close
    // up.
    if (clearDeath) _actors = AliveActors();

    const int count = static_cast<int>(_actors.size());
    for (int index = 0; index < count; ++index) {
        SceneObject* slot = _actors[index] ? _actors[index]->tracingGO() : nullptr;
        if (!slot) continue;
        // Slots of merged actors come from another group and move under this one here. After
        // Discombine the same line brings them back when their own group refreshes.
        if (slot->Parent() != &Object()) slot->SetParent(&Object());
        slot->SetLocalPosition({SlotX(index, count, _unitLengthPerColumn + offset), 0, 0});
    }
}

// ---- Losses

FormationGroup::Actors FormationGroup::AliveActors() const {
    Actors alive;
    std::ranges::copy_if(_actors, std::back_inserter(alive), IsAlive);
    return alive;
}

void FormationGroup::SetCurrentAliveNum(int num) {
    _currentAliveNum = num;
    ReduceActor(num);
}

void FormationGroup::ReduceActor(int targetAliveAmount) {
    // With 10 standing and a target of 7, three fall; a target of 10 or more changes nothing.
    const int surplus = static_cast<int>(std::ranges::count_if(_actors, IsAlive)) - targetAliveAmount;
    if (surplus <= 0) return;
    for (Actor* actor : GetRandomAliveActors(surplus)) actor->SetState(Unit::eBroken);
}

FormationGroup::Actors FormationGroup::GetRandomAliveActors(int num) const {
    Actors candidates = AliveActors(), chosen;
    // A drawn actor leaves the candidates, so none is chosen twice, and the result is shorter than
    // num when too few are alive.
    while (std::ssize(chosen) < num && !candidates.empty()) {
        const auto drawn = candidates.begin() + Random::Range(0, static_cast<int>(candidates.size()));
        chosen.push_back(*drawn);
        candidates.erase(drawn);
    }
    return chosen;
}

void FormationGroup::ForceDead() {
    ForEachActor([](Actor& actor) { actor.SetForceDead(true); });
}

// ---- Merging

bool FormationGroup::CombineInto(FormationGroup& formationGroup) {
    // The other group keeps its own _actors list, from which Discombine learns whom to take out
    // again. While switched off it skips RefreshFormation, so that list is not cleared of its dead
    // meanwhile.
    if (Qv::Generic::SmartList::Contains(_combinedformationGroups, &formationGroup)) return false;
    formationGroup.Object().SetActive(false);
    _combinedformationGroups.emplace_back(&formationGroup);
    _actors.insert(_actors.end(), formationGroup._actors.begin(), formationGroup._actors.end());
    return true;
}

bool FormationGroup::Discombine() {
    const auto merged = std::exchange(_combinedformationGroups, {});
    for (const FormationGroup* group : merged) {
        if (!group) continue;
        group->Object().SetActive(true);
        for (const Actor* actor : group->_actors) std::erase(_actors, actor);
    }
    return !merged.empty();
}

// ---- Handed on to the actors

void FormationGroup::SetSpeed(float speed) {
    _speed = speed;
    ForEachActor([speed](Actor& actor) { actor.SetSpeed(speed); });
}

void FormationGroup::SetIsFighting(bool fighting) {
    if (fighting == _isFighting) return;
    _isFighting = fighting;
    ForEachActor([fighting](Actor& actor) { actor.SetBattleState(fighting ? Unit::eFighting : Unit::ePeace); });
}

void FormationGroup::SetState(Unit::EState state) {
    if (state == _state) return;
    _state = state;
    // The fallen are left out, since a new state would replace their eBroken and make them count
    // as alive again.
    for (Actor* actor : AliveActors()) actor->SetState(state);
}

void FormationGroup::SetIsShowUp(bool shown) {
    ForEachActor([shown](Actor& actor) { actor.Object().SetActive(shown); });
}

void FormationGroup::SetEnableFX(bool enabled) {
    _enableFX = enabled;
    // Everyone is cleared first because the draw below may pick other actors than last time, which
    // would leave more than two carriers.
    ForEachActor([](Actor& actor) { actor.SetEnableFX(false); });
    if (!enabled) return;
    for (Actor* actor : GetRandomAliveActors(kDustCarriers)) actor->SetEnableFX(true);
}

void FormationGroup::MovingUpdate(float deltaTime) {
    ForEachActor([deltaTime](Actor& actor) { actor.MovingUpdate(deltaTime); });
}

void FormationGroup::DoPath(std::span<const MarchData> marchDatas, float duration) {
    ForEachActor([=](Actor& actor) { actor.DoPath(marchDatas, duration); });
}

void FormationGroup::DoReformForBattle(const Mat4& mat) {
    ForEachActor([&mat](Actor& actor) { actor.DoReformForBattle(mat); });
}

void FormationGroup::OnActivate() {
    if (!renderOrder) renderOrder = Qv::TwoD::AttachOrderRegister(Object(), {});
}

void FormationGroup::OnDeactivate() {
    Qv::TwoD::WithdrawOrderRegister(renderOrder);
}

void FormationSetting::Describe(Fields& fields) {
    fields.Add("heroSlot", heroSlot);
    fields.Add("units", units);
}
