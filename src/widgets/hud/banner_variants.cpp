/*
 * Defines two banners that float over armies. FightInfoWidget finds the hero behind the unit,
 * fills portrait, gauges and name once in Setup, and then re-aims its line on each position
 * update. ArmyWidget leaves the drawing to the HeroWidget it holds and only passes the object on
 * to it.
 */
#include "widgets/hud/banner_variants.hpp"

#include "data/data_system.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/graphics/label.hpp"
#include "engine/ui/graphics/line.hpp"
#include "ui/color_config.hpp"
#include "ui/effects/image_effects.hpp"
#include "ui/ui_utility.hpp"
#include "widgets/hud/army_gauges.hpp"
#include "world/objects/world_object_pool.hpp"
#include "world/player_manager.hpp"

using namespace Engine;
using namespace Orv;

namespace {

// An army's id is itself a hero id. A troop's id names a monster row, and that row names the hero,
// so the troop path takes two lookups. Another type of unit, or a row missing on the way, gives
// null.
Data::RowPtr<Data::HeroJsonData> HeroOf(const WorldObjectData& army) {
    if (army.UnitType() == Unit::eArmy) return DataSystem::GetData<Data::HeroJsonData>(army.ID());
    const auto monster = IsTroop(army.UnitType()) ? DataSystem::GetData<Data::MonsterJsonData>(army.ID()) : nullptr;
    return monster ? DataSystem::GetData<Data::HeroJsonData>(monster->HeroID()) : nullptr;
}

}  // namespace

Spawned<FightInfoWidget> FightInfoWidget::Create(WorldObjectData& object) {
    return ShowOver<FightInfoWidget>(object, SpawnConfig::UIWidgetEnum::FightInfoWidget);
}

void FightInfoWidget::Setup(WorldObjectData& object) {
    WorldHudWidget::Setup(object);
    const auto hero = HeroOf(object);
    if (!hero) {
        Log::Warning("Unit {} has no hero for its battle banner", object.UID());
        return;
    }
    // From here on the hero is known to exist; the rage gauge needs its skill cost as well as the
    // army's anger.
    UIUtility::LoadHeroSprite(heroIcon, hero->Icon(), SpriteType::CharIcon_Circle);
    hpSlider->SetValue(ArmyGauges::Power(object));
    angerSlider->SetValue(ArmyGauges::Rage(object, hero));
    ShowName(object);
}

void FightInfoWidget::ShowName(const WorldObjectData& army) {
    // Selection is decided by identity, not by id: only the very object that is the current target
    // gets the side layout.
    const bool selected = WorldObjects().TargetSelect().get() == &army;
    leftNameInfoRoot->SetActive(selected);
    bottomNameInfoRoot->SetActive(!selected);
    (selected ? playerName : bottomPlayerName)->SetText(DataSystem::GetString(army.OwnerNameID()));
    // The soldier count and the own-or-other colour belong to the side layout alone, so the bottom
    // name is finished here.
    if (!selected) return;

    const bool own = army.Owner() == DataSystem::PlayerManager().OrvID();
    const Color color = own ? HeroWidgetColorConfig::SelfTextColor : HeroWidgetColorConfig::OthersTextColor;
    soldierCount->SetText(std::to_string(army.HP()));
    playerName->SetColor(color);
    soldierCount->SetColor(color);
}

// Puts the line's first point back to the default; the next updateHUDPosition aims it again.
void FightInfoWidget::ResetLine() {
    _line->SetPoint(0, {});
}

void FightInfoWidget::setVisible(bool visible) {
    WorldHudWidget::setVisible(visible);
    _line->Object().SetActive(visible);
}

// The base call comes first because AimLine converts the army's screen point into the portrait's
// local space, which depends on where the banner now stands.
void FightInfoWidget::updateHUDPosition(Vec2 screenPoint) {
    WorldHudWidget::updateHUDPosition(screenPoint);
    ArmyGauges::AimLine(*_line, *heroIcon, *this);
}

void FightInfoWidget::Describe(Fields& fields) {
    WorldHudWidget::Describe(fields);
    fields.Require("leftNameInfoRoot", leftNameInfoRoot);
    fields.Require("bottomNameInfoRoot", bottomNameInfoRoot);
    fields.Require("playerName", playerName);
    fields.Require("soldierCount", soldierCount);
    fields.Require("bottomPlayerName", bottomPlayerName);
    fields.Require("hpSlider", hpSlider);
    fields.Require("angerSlider", angerSlider);
    fields.Require("heroIcon", heroIcon);
    fields.Require("_line", _line);
}

Spawned<ArmyWidget> ArmyWidget::Create(WorldObjectData& object) {
    return ShowOver<ArmyWidget>(object, SpawnConfig::UIWidgetEnum::HeroWidget);
}

// The inner HeroWidget needs the object before its mode is switched, so the order of these calls
// matters.
void ArmyWidget::Setup(WorldObjectData& object) {
    WorldHudWidget::Setup(object);
    _heroWidget->Setup(object);
    _heroWidget->SwitchMode(false, false);
}

// Drops the followed object, so that this component does not hold on to an old army while the
// instance is out of use.
void ArmyWidget::OnDeactivate() {
    WorldHudWidget::OnDeactivate();
    SetTargetTransform(nullptr);
}

void ArmyWidget::Describe(Fields& fields) {
    WorldHudWidget::Describe(fields);
    fields.Require("_heroWidget", _heroWidget);
}
