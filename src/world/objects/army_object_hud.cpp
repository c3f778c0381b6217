#include "army/formation/army_unit.hpp"
#include "engine/render/camera.hpp"
#include "widgets/hud/menu_widget.hpp"
#include "world/objects/army_object_data.hpp"

using namespace Orv;

namespace {

// The gap between a HUD and its army grows with the camera's height, up to a limit.
float Margin(float limit) {
    constexpr float kPerHeight = 0.06f;
    const Engine::Camera* camera = Engine::Camera::Main();
    return camera ? Engine::Clamp(camera->Object().Position().y * kPerHeight, 0.0f, limit) : 0;
}

Engine::Vec3 Away(const Engine::SceneObject& from, const ArmyUnit& army) {
    return Engine::Normalized(army.Object().Position() - from.Position());
}

}  // namespace

void ArmyObjectData::RefreshUnitWidget() {
    if (UnitState() == Unit::eBroken) return;
    BattleState() == Unit::ePeace ? ShowHeroWidget() : ShowFightWidget();
    if (unit()->iscamp() && !IsTransforming()) ShowCampToArmyWidget();
}

void ArmyObjectData::ShowHeroWidget() {
    fightWidget_ = nullptr;
    HideCampToArmyWidget();
}

void ArmyObjectData::ShowFightWidget() {
    heroWidget_ = nullptr;
}

void ArmyObjectData::ShowCampToArmyWidget() {}

void ArmyObjectData::HideCampToArmyWidget() {
    campToArmyWidget_ = nullptr;
}

void ArmyObjectData::HideAllUI() {
    heroWidget_ = nullptr;
    fightWidget_ = nullptr;
    HideCampToArmyWidget();
}

void ArmyObjectData::SetMarchCountDown(float) {}

void ArmyObjectData::UpdateWidgetInfo() {}

WorldHudWidget* ArmyObjectData::GetCurrentUnitWidget() const {
    return nullptr;
}

void ArmyObjectData::SetVisible(bool) {}

void ArmyObjectData::DestroyWidget() {
    WorldObjectData::DestroyWidget();
    heroWidget_ = nullptr;
    fightWidget_ = nullptr;
    KillIconTweens();
    CloseMenu();
}

void ArmyObjectData::CloseMenu() const {
    MenuWidget::Close(UID());
}

// ---- Keeping the HUDs of two opponents apart

void ArmyObjectData::ShiftFightWidget(const WorldObjectData& target) {
    if (!armyUnit_ || !target.ModelRoot()) return;
    const float radius = armyUnit_->radius();
    ShiftWidget(&ArmyObjectData::fightWidget_, Away(*target.ModelRoot(), *armyUnit_) * (radius + Margin(5) + radius));
}

void ArmyObjectData::FakeBattleAnimation(const WorldObjectData& targetData) {
    if (targetData.ModelRoot()) FakeBattleAnimation(*targetData.ModelRoot());
}

void ArmyObjectData::FakeBattleAnimation(const Engine::SceneObject& target) {
    if (!armyUnit_) return;
    const Engine::Vec3 direction = Away(target, *armyUnit_);
    const float margin = glm::dot(direction, Engine::kForward) < 0 ? Margin(10) : Margin(5) + 5;
    ShiftWidget(&ArmyObjectData::heroWidget_, direction * (margin + armyUnit_->radius()));
}

void ArmyObjectData::ShiftWidget(Engine::Spawned<HeroWidget> ArmyObjectData::*widget, Engine::Vec3) {
    if (this->*widget) KillIconTweens();
}

void ArmyObjectData::KillIconTweens() {
    for (Engine::Tween& tween : iconTweens_) std::exchange(tween, {}).Kill();
}
