#pragma once

#include "engine/time/tween.hpp"
#include "world/objects/world_object_data.hpp"

class ArmyUnit;
class CampToArmyWidget;
class HeroWidget;
namespace Orv {
class IMessage;
}

// A unit that marches and fights. It builds the hero and the soldiers, hands the server the agent that moves them,
// thins them out as they are hurt, and keeps the right HUD over them.
class ArmyObjectData : public WorldObjectData {
public:
    explicit ArmyObjectData(Orv::UnitPtr unit) : WorldObjectData(std::move(unit)) {}

    // None once the view has gone.
    ArmyUnit* armyUnit() const { return armyUnit_; }
    float speed() const;
    void SetSpeed(float speed);

    // ---- The HUD (army_object_hud.cpp)

    // The HUD of an army at peace; none while the fight HUD shows.
    HeroWidget* heroWidget() const { return heroWidget_; }
    void SetHeroWidget(Engine::Spawned<HeroWidget> widget) { heroWidget_ = widget; }
    // The seconds that the march will take, for the hero HUD.
    void SetMarchCountDown(float seconds);

    // Shows what fits the army's state; a broken army keeps what it has.
    void RefreshUnitWidget();
    void ShowHeroWidget();
    void ShowFightWidget();
    void ShowCampToArmyWidget();
    void HideCampToArmyWidget();
    void HideAllUI();
    void Attack(const Orv::Vector3s& /*hit_pos*/) { RefreshUnitWidget(); }
    // Moves the hero HUD out of the way of a target.
    void FakeBattleAnimation(const WorldObjectData& targetData);
    void FakeBattleAnimation(const Engine::SceneObject& target);

    WorldHudWidget* GetCurrentUnitWidget() const override;
    void SetVisible(bool visible) override;
    void DestroyWidget() override;

    // ---- The ring that shows how far a selected army strikes

    void ShowAttackRing();
    void HideAttackRing();
    void RefreshAttackRingRange();

    void onHurt(const Orv::IMessage& message);

    void SetEnableSelect(bool selected) override;
    void ShowSelectTargetWidget() override;
    void ClearSelect() override;
    void UpdateUnit(Orv::UnitPtr unit) override;
    void RefreshBuff() override;
    void InitByUnitStat() override;
    void Delete() override;

protected:
    void Construct(EUpdateType updateType) override;
    void SetupFormationUnit(Engine::Vec3 position) override;

private:
    void DeselectWithLeader() override;
    void CreateHero();
    void CreateSoldiers(const Orv::Arms& arms);
    void ResumeOrders();
    bool IsTransforming() const { return UnitState() == Orv::Unit::eTransformer; }

    void UpdateWidgetInfo();
    void ShiftFightWidget(const WorldObjectData& target);
    void ShiftWidget(Engine::Spawned<HeroWidget> ArmyObjectData::* widget, Engine::Vec3 offset);
    void CloseMenu() const;

    Engine::Ref<ArmyUnit> armyUnit_;
    Engine::Spawned<HeroWidget> heroWidget_;
    Engine::Spawned<HeroWidget> fightWidget_;
    Engine::Spawned<CampToArmyWidget> campToArmyWidget_;
    Engine::Spawned<Engine::SceneObject> skillRing_;
    // Of a HUD's offset.
    Engine::Tween iconTween_;
    // The hit points at which all the soldiers stand.
    int initHP_ = 0;
    // Where it hears the blows that it takes.
    std::string hurtAddress_;
};

class ArmyNPCObjectData final : public ArmyObjectData {
public:
    using ArmyObjectData::ArmyObjectData;
};

// When selected it shows an info bubble in place of the attack ring, and it keeps its own ring while it fights.
class BarbarianObjectData final : public ArmyObjectData {
public:
    using ArmyObjectData::ArmyObjectData;

    void ShowSelectTargetWidget() override;
    void ClearSelect() override;
};
