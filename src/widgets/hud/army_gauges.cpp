/*
 * Computes the fill of an army's two gauges and aims the line from its portrait at the army on
 * screen.
 */
#include "widgets/hud/army_gauges.hpp"

#include "data/rows/unit_rows.hpp"
#include "engine/ui/graphics/line.hpp"
#include "interaction/cameras/camera_utility.hpp"
#include "ui/effects/image_effects.hpp"
#include "ui/framework/ui_hud.hpp"
#include "world/objects/world_object_data.hpp"

namespace ArmyGauges {

namespace {

// A negative part counts as 0 and an empty whole gives 0 without dividing. There is no upper
// limit: 150 of 100 gives 1.5.
float Share(int part, int whole) {
    return whole > 0 ? static_cast<float>(std::max(part, 0)) / static_cast<float>(whole) : 0;
}

}  // namespace

// Arms of 300 and 200 with 250 HP give 0.5.
float Power(const WorldObjectData& army) {
    int soldiers = 0;
    for (const Orv::Arms& arms : army.unit()->arms()) soldiers += arms.amount();
    return Share(army.HP(), soldiers);
}

float Rage(const WorldObjectData& army, const Orv::Data::RowPtr<Orv::Data::HeroJsonData>& hero) {
    return hero ? Share(army.Anger(), hero->Skill_1_Cost()) : 0;
}

void AimLine(Engine::Ui::Line& line, const CutImage& portrait, UIHud& hud) {
    // Without a followed object the line keeps its last point.
    if (!hud.TargetTransform()) return;
    const Engine::Vec2 army(
        CameraUtility::WorldToStretchScreenPoint(hud.mainCamera(), hud.TargetTransform()->Position()));
    line.SetPoint(0, portrait.GetBox().ScreenToLocal(army));
}

}  // namespace ArmyGauges
