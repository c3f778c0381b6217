/*
 * Chooses and places the widgets that float over an army. RefreshUnitWidget is the way in for a
 * change of state: it shows the hero banner in peace and the fight banner otherwise, takes the
 * other one down, and adds the camp button for a camped army. FakeBattleAnimation and
 * ShiftFightWidget slide a banner away from an opponent and share iconTween_, so one slide
 * replaces another.
 */
#include "army/formation/army_unit.hpp"
#include "engine/render/camera.hpp"
#include "simserver/request_command.hpp"
#include "widgets/hud/camp_widgets.hpp"
#include "widgets/hud/hero_widget.hpp"
#include "widgets/hud/menu_widget.hpp"
#include "world/objects/army_object_data.hpp"
#include "world/world_controller.hpp"

using namespace Orv;

namespace {

// The gap between a HUD and its army grows with the camera's height, up to a limit.
float Margin(float limit) {
    // A camera 50 high gives 3, and a limit of 5 is reached from about 83 up.
    constexpr float kPerHeight = 0.06f;
    const Engine::Camera* camera = Engine::Camera::Main();
    return camera ? Engine::Clamp(camera->Object().Position().y * kPerHeight, 0.0f, limit) : 0;
}

Engine::Vec3 Away(const Engine::SceneObject& from, const ArmyUnit& army) {
    return Engine::Normalized(army.Object().Position() - from.Position());
}

// Nothing would ever take away a widget that was made for a deleted army.
bool IsOnMap(const WorldObjectData& army) {
    // The root can still answer for the rest of the frame in which Delete destroys it, and the
    // deselection inside Delete can get as far as ShowCampToArmyWidget, so a destroyed root is
    // tested for as well.
    return army.ModelRoot() && !army.ModelRoot()->IsDestroyed();
}

// Makes the banner, or sets up again the one that is held; false when there is none.
bool SetUpBanner(Engine::Spawned<HeroWidget>& banner, WorldObjectData& army) {
    if (banner) {
        banner->Setup(army);
    } else if (IsOnMap(army)) {
        banner = HeroWidget::Create(army);
    }
    return banner.Get() != nullptr;
}

}  // namespace

void ArmyObjectData::RefreshUnitWidget() {
    if (UnitState() == Unit::eBroken) return;
    BattleState() == Unit::ePeace ? ShowHeroWidget() : ShowFightWidget();
    // Comes last, because ShowHeroWidget takes the camp button down.
    if (unit()->iscamp() && !IsTransforming()) ShowCampToArmyWidget();
}

void ArmyObjectData::ShowHeroWidget() {
    constexpr float kLift = 118;
    HideAndForget(fightWidget_);
    HideCampToArmyWidget();
    if (!SetUpBanner(heroWidget_, *this)) return;
    heroWidget_->SwitchMode(enableSelect() && !IsTransforming(), true);
    heroWidget_->SetDefaultHeight(kLift);
    heroWidget_->SetEnableLine(false);
}

void ArmyObjectData::ShowFightWidget() {
    HideAndForget(heroWidget_);
    if (!SetUpBanner(fightWidget_, *this)) return;
    fightWidget_->SwitchMode(WorldController::CheckAssociation(UID()), true);
    fightWidget_->SetDefaultHeight(0);
    fightWidget_->SetEnableLine(true);
}

void ArmyObjectData::ShowCampToArmyWidget() {
    if (campToArmyWidget_ || !IsOnMap(*this) || !unit().isPlayer()) return;
    campToArmyWidget_ = CampToArmyWidget::Create(*this);
    if (!campToArmyWidget_) return;
    campToArmyWidget_->Setup(Engine::Delegate<>(this, [uid = UID()] { RequestCommand::CloseCamping(uid); }));
}

void ArmyObjectData::HideCampToArmyWidget() {
    HideAndForget(campToArmyWidget_);
}

void ArmyObjectData::HideAllUI() {
    HideAndForget(heroWidget_);
    HideAndForget(fightWidget_);
    HideCampToArmyWidget();
}

void ArmyObjectData::SetMarchCountDown(float seconds) {
    if (heroWidget_) heroWidget_->SetCountDown(seconds);
}

void ArmyObjectData::UpdateWidgetInfo() {
    if (heroWidget_) heroWidget_->UpdateInfo(*unit());
    if (fightWidget_) fightWidget_->UpdateInfo(*unit());
}

WorldHudWidget* ArmyObjectData::GetCurrentUnitWidget() const {
    // None during a fight, so the base's update then leaves the fight banner to RefreshUnitWidget.
    return heroWidget_.Get();
}

void ArmyObjectData::SetVisible(bool visible) {
    // The base is not called, so the model, the icon and the fight banner stay as they are.
    if (heroWidget_) heroWidget_->Object().SetActive(visible);
}

void ArmyObjectData::DestroyWidget() {
    WorldObjectData::DestroyWidget();
    HideAndForget(heroWidget_);
    HideAndForget(fightWidget_);
    iconTween_.Kill();
    CloseMenu();
}

void ArmyObjectData::CloseMenu() const {
    MenuWidget::Close(UID());
}

// ---- Keeping the HUDs of two opponents apart

void ArmyObjectData::ShiftFightWidget(const WorldObjectData& target) {
    if (!armyUnit_ || !target.ModelRoot()) return;
    const float radius = armyUnit_->radius();
    // With a radius of 2 and a camera 50 high the banner moves 7 away: 2 + 3 + 2.
    ShiftWidget(&ArmyObjectData::fightWidget_, Away(*target.ModelRoot(), *armyUnit_) * (radius + Margin(5) + radius));
}

void ArmyObjectData::FakeBattleAnimation(const WorldObjectData& targetData) {
    if (targetData.ModelRoot()) FakeBattleAnimation(*targetData.ModelRoot());
}

void ArmyObjectData::FakeBattleAnimation(const Engine::SceneObject& target) {
    if (!armyUnit_) return;
    const Engine::Vec3 direction = Away(target, *armyUnit_);
    // An army that lies from its target against the forward axis gets a gap of 0 to 10, and any
    // other 5 to 10. With the camera 50 high that is 3 against 8.
    const float margin = glm::dot(direction, Engine::kForward) < 0 ? Margin(10) : Margin(5) + 5;
    ShiftWidget(&ArmyObjectData::heroWidget_, direction * (margin + armyUnit_->radius()));
}

void ArmyObjectData::ShiftWidget(Engine::Spawned<HeroWidget> ArmyObjectData::* widget, Engine::Vec3 offset) {
    constexpr float kSeconds = 1;
    const Engine::Spawned<HeroWidget> banner = this->*widget;
    if (!banner) return;
    // The new slide starts from the banner's present offset, so cutting the old one short causes
    // no jump.
    iconTween_.Kill();
    iconTween_ =
        Engine::Tweens::Between(banner.Lease(), banner->groupOffset(), offset, kSeconds, [banner](Engine::Vec3 shift) {
            // The banner can be taken down during the second that the slide lasts.
            if (banner) banner->SetGroupOffset(shift);
        });
}
