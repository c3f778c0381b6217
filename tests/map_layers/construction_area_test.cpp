/*
 * Drives ConstructionAreaRender, which lays tiles over the hexes of a building area and previews a
 * building on a chosen one. The fixture loads the world level, writes preview prefabs and turns
 * vegetation messages into words such as "hide 16" in plants_, where the number is the hex's x.
 * Tests call Show, then SetFoucs, then Hide, and read the outcome from the tile pool and from
 * plants_.
 */
#include "terrain/layers/construction_area.hpp"

#include "core/message_system.hpp"
#include "data/rows/building_rows.hpp"
#include "engine/scene/pool.hpp"
#include "engine/time/time.hpp"
#include "support/world_test.hpp"
#include "terrain/layers/vegetation_in_chunk.hpp"
#include "terrain/level/level_records.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/map/world_manager.hpp"

namespace {

using Engine::SceneObject;
using testing::ElementsAre;
using testing::IsEmpty;
using Testing::RunSeconds;
using testing::SizeIs;

constexpr int kFarm = 11, kMarket = 14, kTower = 31;
constexpr Vector2i kCentre{18, 48}, kWest{16, 48}, kEast{20, 48}, kSea{2, 2};

class BuildingSite : public Testing::GameTest {
protected:
    BuildingSite() {
        Orv::DataSystem::WorldManager().LoadData(LevelFile::Load<MP_WorldData>("Terrain/Level/world"));
        for (const char* name : {"farmstead", "market", "tower_arrow"}) {
            WriteResource(fmt::format("Prefab/Building/{}.yaml", name), "name: Preview");
        }
        Listen(VegetationInChunk::MESSAGE_SHOW_VEGETATION_ON_HEX, "show");
        Listen(VegetationInChunk::MESSAGE_HIDE_VEGETATION_ON_HEX, "hide");
        // With game time stopped, the tile animations in these tests can finish only if they run
        // on unscaled time.
        Engine::Time::SetScale(0);
    }

    void Listen(std::string_view type, const char* word) {
        Orv::MessageSystem::AddListener(
            type, {Engine::kApplication, [this, word](const Orv::IMessage& message) {
                       plants_.push_back(fmt::format("{} {}", word, message.Payload<Vector2i>()->x));
                   }});
    }

    static std::vector<SceneObject*> Tiles(std::string_view name = "Hex") {
        const Engine::Pool& pool = *Engine::Pool::Find("FieldObject");
        // The pool may have no template of this name yet; that counts as no tiles, so the pointer
        // is checked before use.
        const auto original = pool.FindTemplate(name);
        return original ? pool.SubPoolOf(*original)->SpawnedInstances() : std::vector<SceneObject*>();
    }

    ConstructionAreaRender area_;
    std::vector<std::string> plants_;
};

TEST_F(BuildingSite, TilesComeAndGoInTurnWhileTheGameIsPaused) {
    // A spiral of radius 2 holds 1 + 6 + 12 = 19 hexes, and 18 tiles are expected because the
    // centre gets none.
    area_.Show(HexUtility::GetHexesInSpiral(kCentre, 2));
    const std::vector<SceneObject*> tiles = Tiles();
    ASSERT_THAT(tiles, SizeIs(18));
    RunSeconds(0.3f);
    EXPECT_EQ(tiles.front()->LocalScale().x, 1);
    EXPECT_EQ(tiles.back()->LocalScale().x, 0.01f);
    RunSeconds(0.5f);

    area_.Hide();
    // A Show during the closing animation is ignored: the 18 old tiles go on shrinking, the last
    // one first, and none follow them.
    area_.Show({kCentre, kWest});
    RunSeconds(0.3f);
    EXPECT_THAT(Tiles(), SizeIs(18));
    EXPECT_EQ(tiles.front()->LocalScale().x, 1);
    EXPECT_EQ(tiles.back()->LocalScale().x, 0.01f);
    RunSeconds(0.5f);
    EXPECT_THAT(Tiles(), IsEmpty());
}

TEST_F(BuildingSite, HidingCutsAnAnimationShortAndAnEmptyAreaDoesNotJam) {
    // The centre alone yields no tiles, yet the area must accept the next Show. The Hide after
    // that comes before any time has run, so the tiles vanish at once instead of shrinking.
    area_.Show({kCentre});
    RunSeconds(0.1f);
    area_.Show({kCentre, kWest, kEast});
    EXPECT_THAT(Tiles(), SizeIs(2));
    area_.Hide();
    EXPECT_THAT(Tiles(), IsEmpty());
}

TEST_F(BuildingSite, OnlyFreeGroundOfTheAreaCanBeChosen) {
    EXPECT_FALSE(area_.CheckHex(kWest));
    area_.Show({kCentre, kWest, kSea});
    EXPECT_THAT(Tiles(), SizeIs(1));
    EXPECT_TRUE(area_.CheckHex(kWest));
    EXPECT_FALSE(area_.CheckHex(kSea));
    EXPECT_FALSE(area_.CheckHex(kEast));

    // kEast is free ground but not part of the shown area, so no focus is set and no plants are
    // touched.
    area_.SetFoucs(kEast, kFarm, nullptr);
    EXPECT_FALSE(area_.CheckFoucs());
    EXPECT_THAT(plants_, IsEmpty());
}

TEST_F(BuildingSite, ThePreviewTakesThePlaceOfPlantsAndOfTheOldModelOnlyWhileItStands) {
    SceneObject *first = Make("name: First"), *second = Make("name: Second");
    area_.Show({kCentre, kWest, kEast});
    RunSeconds(0.5f);

    area_.SetFoucs(kWest, kFarm, first);
    area_.SetFoucs(kEast, kFarm, first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_THAT(Tiles("HighLightHex"), SizeIs(1));

    // Moving the focus first undoes the old one (plants of 20 shown, `first` active again), then
    // applies the new one (plants of 16 hidden, `second` inactive).
    area_.SetFoucs(kWest, kMarket, second);
    EXPECT_TRUE(first->ActiveSelf());
    area_.Hide();
    EXPECT_TRUE(second->ActiveSelf());
    EXPECT_THAT(plants_, ElementsAre("hide 16", "show 16", "hide 20", "show 20", "hide 16", "show 16"));

    // Hide restores the old model once and then forgets it, so a second Hide must not wake a model
    // that was switched off since.
    second->SetActive(false);
    area_.Hide();
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_FALSE(area_.CheckFoucs());

    plants_.clear();
    area_.Show({kCentre, kWest});
    area_.SetFoucs(kWest, kTower, nullptr);
    area_.Hide();
    EXPECT_THAT(plants_, ElementsAre("hide 16"));
}

using OccupiedSite = Testing::WorldTest;

TEST_F(OccupiedSite, AnArmyIsNoHindranceButACastleOrBuildingIs) {
    // This fixture does not derive from BuildingSite, so the test loads the level itself and owns
    // its area.
    Orv::DataSystem::WorldManager().LoadData(LevelFile::Load<MP_WorldData>("Terrain/Level/world"));
    constexpr Vector2i kCastle{32, 30}, kArmy{30, 30}, kBuilding{34, 30};
    AddCastle(kPlayer, kCastle);
    AddBuilding(kPlayer, kBuilding, kFarmstead);
    AddArmy(kPlayer, HexUtility::Hex2Position(kArmy));
    ConstructionAreaRender area;
    area.Show({kCastle, kArmy, kBuilding});
    EXPECT_TRUE(area.CheckHex(kArmy));
    EXPECT_FALSE(area.CheckHex(kCastle));
    EXPECT_FALSE(area.CheckHex(kBuilding));
}

}  // namespace
