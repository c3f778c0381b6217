/*
 * Creates buildings through the simulated server, fetches the BuildingUnit that displays each one
 * and checks its models, effects, wall pieces and figure. Changes reach a building in two ways:
 * Show hands it an altered copy of its record, and messages or notifications are sent as the game
 * would send them. Time is then stepped where the view needs it before the result is read from the
 * scene. The last test drives a CraftBuilding by hand on a model made from text.
 */
#include "army/buildings/building_parts.hpp"
#include "army/buildings/building_unit.hpp"
#include "army/buildings/craft_building.hpp"
#include "army/buildings/pillar_link.hpp"
#include "army/sprite/sprite_animator_controller.hpp"
#include "core/messages_config.hpp"
#include "data/rows/building_rows.hpp"
#include "engine/io/palette.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "net/notifications.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/socket_simulate.hpp"
#include "support/world_test.hpp"

namespace {

using namespace Engine;
using namespace Orv;
using testing::ElementsAre;
using Testing::RunFrames;
using Testing::RunSeconds;

constexpr int kKeep = 3, kMarket = 14, kMint = 28, kBeacon = 51;
constexpr int kBeaconFire = 303, kHit = 151, kOccupyFx = 4003;

class Buildings : public Testing::WorldTest {
protected:
    // The view is looked up by the new record's uid with no frame run in between, so it must exist
    // as soon as the server call returns.
    static BuildingUnit& Build(int id, Vector2i hex, int direction = 0, int subId = 0) {
        const Vector3s place = Data::Database().HexToVector3s(hex.x, hex.y);
        const UnitPtr unit =
            Network::SocketSimulate::Instance().CreateWorldStageBuilding(id, place, kPlayer, direction, {}, subId);
        return *WorldObjects().GetObjectData(unit->uid())->ModelRoot()->GetComponent<BuildingUnit>();
    }

    // Works on a clone, so the record the building holds keeps its old values until SetUnit
    // replaces it.
    static void Show(BuildingUnit& building, const std::function<void(Unit&)>& change) {
        const UnitPtr record = building.unit().Clone();
        change(*record);
        building.SetUnit(record);
    }
};

TEST_F(Buildings, ASubBuildingShadesTheRoadAndBothTakeTheirOwnersColour) {
    BuildingUnit &plain = Build(kMarket, {4, 4}), &extended = Build(kMarket, {8, 4}, 0, kMint);
    const auto subShadow = [](const BuildingUnit& building) {
        return building.Object().FindDescendant("road")->GetComponent<Renderer>()->SharedMaterial()->GetTexture(
            "_SubShadow");
    };
    EXPECT_EQ(subShadow(plain), nullptr);
    EXPECT_EQ(subShadow(extended), Resources::Load<Texture>("Models/market_mint_shadow"));
    // The road is part of the building's object but is not listed among its models, so code that
    // walks Models leaves it alone.
    for (const SceneObject* model : plain.Models()) EXPECT_NE(model->Name(), "road");

    // Main and sub building make two models; the stop here makes sure the colour loop covers both.
    ASSERT_EQ(extended.Models().size(), 2);
    Show(extended, [](Unit& unit) { unit.set_owner(kEnemy); });
    for (const SceneObject* model : extended.Models()) {
        const Color cloth = model->GetComponentInChildren<Renderer>()->Properties().GetColor("_TeamColor");
        EXPECT_EQ(cloth.ToHex(), Palette::Parse("force_red")->ToHex());
    }

    // Builds the same pair from text instead of through the server. It becomes the first child, so
    // that the search for "road" meets this road before the one the plain building already had.
    Make(
        "SetBuildingSubToMain: {buildingMain: .}\ninclude: Prefab/Building/market\n"
        "children: [{name: buildingSub, include: Prefab/Building/market_mint}]",
        &plain.Object())
        ->SetAsFirstSibling();
    RunSeconds(1.1f);
    EXPECT_EQ(subShadow(plain), subShadow(extended));
}

TEST_F(Buildings, PooledEffectsOutliveARebuildAndTheBuilding) {
    BuildingUnit& beacon = Build(kBeacon, {4, 4});
    // A Ref turns false once its object is destroyed, which is how the checks below tell an effect
    // that went back to its pool from one that was destroyed.
    const Ref<SceneObject> fire = Effects(kBeaconFire).at(0);
    beacon.CreateBuilding("wonder_beacon", false);
    RunFrames();
    EXPECT_TRUE(fire);
    // One child is left, so the model from before the rebuild did not stay beside the new one.
    EXPECT_EQ(beacon.Object().ChildCount(), 1);

    beacon.AddPartical(kHit, Quat(), 10);
    beacon.Object().Destroy();
    RunFrames();
    // Still alive but no longer listed as an effect in use: the fire was returned to the pool and
    // did not die with the building it was attached to.
    EXPECT_TRUE(fire);
    EXPECT_THAT(Effects(kBeaconFire), testing::IsEmpty());
    EXPECT_THAT(Effects(kHit), testing::IsEmpty());
}

TEST_F(Buildings, OnlyThePlayersConquestIsCelebrated) {
    BuildingUnit& keep = Build(kKeep, {4, 4});
    MessageSystem::SendMessage(MessagesConfig::OccupyStronghold, keep.uid() + 1);
    MessageSystem::SendMessage(MessagesConfig::OccupyStronghold, keep.uid());
    Show(keep, [](Unit& unit) { unit.set_owner(kEnemy); });
    MessageSystem::SendMessage(MessagesConfig::OccupyStronghold, keep.uid());
    // Three messages give one effect: the first names another uid, and the third comes when the
    // keep already belongs to the enemy.
    EXPECT_EQ(Effects(kOccupyFx).size(), 1);
    RunSeconds(10.1f);
    EXPECT_THAT(Effects(kOccupyFx), testing::IsEmpty());
}

TEST_F(Buildings, APillarJoinsTheWallsThatPointAtIt) {
    // Neighbours of the pillar at 10, 6 lie two columns away in its row, or one column and one row
    // away. Three of the five join it: 12, 6 at 0 degrees, the gate at 11, 7 at 60 and 11, 5 at
    // -60. The walls at 8, 6 and 9, 5 touch it too, but their directions lead elsewhere.
    Build(kWall, {12, 6}, 0);
    Build(kWall, {8, 6}, 1);
    // Placed between the others, so the pillar has to find walls that already stand as well as
    // join those built later.
    const BuildingUnit& pillar = Build(kPillar, {10, 6});
    const BuildingUnit& gate = Build(kGate, {11, 7}, 4);
    Build(kWall, {11, 5}, 2);
    Build(kWall, {9, 5}, 0);
    auto& link = *pillar.Object().GetComponentInChildren<PillarLink>();
    link.CheckNearbyAndCreateWall(*gate.worldObjectData());

    const auto bearings = [&] {
        std::vector<int> shown;
        for (const SceneObject* piece : link.Object().Children()) {
            // A piece that is switched off does not count as shown, so removal may destroy a piece
            // or just deactivate it.
            if (piece->Name() != "m_HalfWall" || !piece->ActiveSelf()) continue;
            const Vec3 offset = piece->Position() - pillar.Object().Position();
            // Measured along the piece's own right axis, each half wall sits 2.165 from the
            // pillar's centre. The sign is dropped because the axis may point towards the pillar
            // or away from it.
            EXPECT_NEAR(std::abs(glm::dot(offset, piece->Find("realObject")->Right())), 2.165f, 0.01f);
            shown.push_back(RoundToInt(SignedAngle(kRight, offset, kUp)));
        }
        return shown;
    };
    EXPECT_THAT(bearings(), ElementsAre(0, 60, -60));
    link.RemoveNearbyWall({11, 7});
    EXPECT_THAT(bearings(), ElementsAre(0, -60));
    link.CheckNearbyAndCreateWall(*gate.worldObjectData());
    // The order is checked too: the gate's piece comes back to second place among the children. A
    // piece added twice would show as a second 60.
    EXPECT_THAT(bearings(), ElementsAre(0, 60, -60));
    link.RemoveAllWall();
    EXPECT_THAT(bearings(), testing::IsEmpty());
}

TEST_F(Buildings, ATowerTurnsShootsAndReturnsToIdle) {
    BuildingUnit& tower = Build(kTower, {4, 4});
    const int target = Build(kMarket, {8, 4}).uid();
    const auto& figure = *tower.Object().GetComponentInChildren<Qv::TwoD::SpriteAnimatorController>();
    EXPECT_EQ(figure.direction(), 4);

    const auto fight = [&](Unit::EBattle battle, int enemy) {
        Show(tower, [=](Unit& unit) {
            unit.set_battle(battle);
            unit.set_attacktargetuid(enemy);
        });
        RunSeconds(1.1f);
    };
    const auto useSkill = [](int user) {
        NE_SkillS skill;
        skill.set_user_uid(user);
        skill.set_skill_id(34);
        Network::Post(eNE_SkillS, skill);
    };
    // Each round ends the fight by one condition alone: first the tower still fights but has no
    // target, then it is at peace with its target still set. Either must bring the figure back to
    // idle.
    for (const auto& [battle, enemy] : {std::pair(Unit::eFighting, -1), std::pair(Unit::ePeace, target)}) {
        fight(Unit::eFighting, target);
        EXPECT_EQ(figure.direction(), 2);
        // A skill used by another unit must not set off the tower's attack.
        useSkill(target);
        EXPECT_EQ(figure.currentAnimation(), "idle");
        useSkill(tower.uid());
        EXPECT_EQ(figure.currentAnimation(), "attack");
        fight(battle, enemy);
        EXPECT_EQ(figure.currentAnimation(), "idle");
    }
    Show(tower, [](Unit& unit) { unit.set_state(Unit::eBroken); });
    EXPECT_FALSE(tower.enableDefenceTower());
}

TEST_F(Buildings, ScaffoldingGetsItsWorksAndGoesWithTheModel) {
    SetTable<Data::StoreJsonData>(R"([{"id": 1, "store_id": 1, "unit_type": 2}])");
    WriteResource("Prefab/Building/Upgrading/upgrading_anchor_lv1.yaml", "{name: crane, scale: 3}");
    const Ref<SceneObject> model = Make(R"(
children:
  - name: scaffolding_a
    active: false
    children: [{name: Upgrading_Anchor_lv1_left}, {name: upgrading_anchor_lv2}, {name: upgrading_anchor_lv1}])");
    const UnitPtr record = UnitPtr::Make();
    CraftBuilding craft(record);
    // The record given to the constructor is not yet the building's unit; Setup below makes it so.
    EXPECT_FALSE(craft.unit());

    craft.SetModel(model);
    craft.SetupUpgradingObjects("", model, 0);
    const SceneObject& scaffolding = *model->Child(0);
    EXPECT_TRUE(scaffolding.ActiveSelf());
    // The crane's own scale of 3 is replaced by 1 when it is hung on its anchor.
    EXPECT_EQ(BuildingUnit::GetChildByNameByDepth("crane", *model)->LocalScale(), Vec3(1));
    // The lv2 anchor stays empty while the lv1 anchor after it gets one child.
    EXPECT_EQ(scaffolding.Child(1)->ChildCount(), 0);
    EXPECT_EQ(scaffolding.Child(2)->ChildCount(), 1);

    record->set_craft_store_table_id(1);
    craft.Setup(record);
    RunFrames();
    EXPECT_EQ(craft.unit(), record);
    // Setting up with the record removes the earlier model, and the scaffolding inside it goes as
    // well.
    EXPECT_FALSE(model);
}

}  // namespace
