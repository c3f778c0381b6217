/*
 * Plays a small battle against the simulated server, draws it offscreen and judges the pictures by
 * how many bright pixels lie where something should or should not show. The fixture places three
 * units, aims the camera and gives the attack orders. The test then sends two skills, steps time
 * and draws a frame at each stage. World positions go through Around to become a square of the
 * picture, and Lit counts what shows in it. Positions needed later are read before the units that
 * own them can vanish.
 */
#include "army/buildings/building_unit.hpp"
#include "army/formation/army_unit.hpp"
#include "engine/effects/particle_system.hpp"
#include "engine/render/camera.hpp"
#include "simserver/request_command.hpp"
#include "simserver/socket_simulate.hpp"
#include "support/drawing.hpp"
#include "support/world_test.hpp"

namespace Testing {
namespace {

using namespace Orv;
using Engine::Vec3;

constexpr int kShieldCharge = 1, kTowerArrows = 34;
// The particle rows of a volley of arrows and of a shield charge.
constexpr int kArrows = 102, kShieldChargeFx = 201;

// A battle seen from close by: a tower of the player's, the enemy's archers that attack it, and the player's catapults
// that attack the archers.
class BattleView : public WorldTest {
protected:
    // The display and the three units are members, so they exist before this body runs and the
    // orders can use their UIDs.
    BattleView() {
        Engine::Camera::Main()->Object().SetPosition({7, 18, -15});
        Change(tower, [](Unit& unit) { unit.set_hp(unit.hp() * 10); });
        RequestCommand::AttackTarget(ours->UID(), theirs->UID());
        RequestCommand::AttackTarget(theirs->UID(), tower->UID());
    }

    // The picture around the place where that point is seen.
    static Engine::Image Around(const Engine::Image& picture, Vec3 point, int half) {
        const Vec3 seen = Engine::Camera::Main()->WorldToScreen(point);
        // Screen y is subtracted from the picture's height because the two count rows from
        // opposite edges: seen at y 100 in a picture 320 high, a point lies in row 220.
        const Engine::IVec2 centre(seen.x, picture.Height() - seen.y);
        return picture.Crop(centre - half, Engine::IVec2(2 * half));
    }

    // How many of its pixels show something.
    static int Lit(const Engine::Image& picture) {
        // The three channels must sum to more than 60, so a pixel of 20, 20, 20 counts as dark and
        // one of 21, 20, 20 as lit.
        return static_cast<int>(std::ranges::count_if(
            picture.Pixels(), [](Engine::Color32 pixel) { return pixel.r + pixel.g + pixel.b > 60; }));
    }

    static void UseSkill(const WorldObjectPtr& user, int skill, const WorldObjectPtr& target) {
        SkillResult hit;
        hit.set_uid(target->UID());
        hit.set_hppatch(-300);
        Network::SocketSimulate::SendSkill(user->UID(), skill, {hit});
    }

    OffscreenDisplay display;
    const WorldObjectPtr tower = AddBuilding(kPlayer, {0, 0}, kTower);
    const WorldObjectPtr ours = AddArmy(kPlayer, {3, 0, 10}, kCatapults, 400, kWarden);
    const WorldObjectPtr theirs = AddArmy(kEnemy, {14, 0, 4}, kBowmen, 400, kRanger);
};

TEST_F(BattleView, ATowerShootsAHeroStrikesAndTheBrokenVanishFromThePicture) {
    const Vec3 firePoint = BuildingUnit::GetChildByNameByWide("fire_point", {tower->ModelRoot()})->Position();
    RunSeconds(1.5f);
    // Copied now, since the last check looks at this place after the archers are broken.
    const Vec3 archers = theirs->ModelRoot()->Position();
    const Engine::Image calm = display.DrawFrame("_calm");
    EXPECT_GT(Lit(Around(calm, archers, 20)), 0);

    UseSkill(tower, kTowerArrows, theirs);
    UseSkill(ours, kShieldCharge, theirs);
    RunSeconds(0.2f);
    const Engine::Image fired = display.DrawFrame("_fired");
    // The archers shoot the same arrows, from where they stand.
    std::vector<Engine::SceneObject*> volleys = Effects(kArrows);
    // An exact comparison is enough here: the tower's volley starts at the very point read above.
    std::erase_if(volleys, [&](const Engine::SceneObject* volley) { return volley->Position() != firePoint; });
    // Without this stop, an empty list would let the loop below pass with nothing checked.
    ASSERT_THAT(volleys, testing::Not(testing::IsEmpty()));
    for (const Engine::SceneObject* volley : volleys) {
        const auto& arrows = *volley->Child(0)->GetComponent<Engine::ParticleSystem>();
        for (const Engine::ParticleSystem::Particle& arrow : arrows.Particles()) {
            EXPECT_GT(Lit(Around(fired, arrows.WorldPosition(arrow), 4)), 0);
        }
    }
    const std::vector<Engine::SceneObject*> charges = Effects(kShieldChargeFx);
    ASSERT_THAT(charges, testing::SizeIs(1));
    EXPECT_LT(glm::distance(charges[0]->Position(), ours->ModelRoot()->Position()), 0.01f);

    RunSeconds(2);
    display.DrawFrame("_struck");
    // Ends as soon as the archers break, or after 30 seconds at the latest.
    for (int second = 0; second < 30 && theirs->UnitState() != Unit::eBroken; ++second) RunSeconds(1);
    RunSeconds(6);
    // A far wider square than at the start, 180 pixels a side, and even one lit pixel fails, so
    // the bare ground must stay dark as well.
    EXPECT_EQ(Lit(Around(display.DrawFrame("_after"), archers, 90)), 0);
}

}  // namespace
}  // namespace Testing
