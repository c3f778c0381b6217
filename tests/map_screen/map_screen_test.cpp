/*
 * Checks the map screen from opening to leaving. The fixture puts up two castles, `home` for team
 * 1 and `rival` for team 2, before the screen exists; Open switches to it and returns its
 * component. Tests then zoom, touch or click, and read the city areas, force rows and army
 * markers. Changes to teams are made while the screen is closed and show at the next opening. The
 * last test stands apart and compares the map's data files with the level's castle positions.
 */
#include <gmock/gmock.h>

#include "core/game_time_manager.hpp"
#include "core/message_system.hpp"
#include "data/data_system.hpp"
#include "data/rows/stage_rows.hpp"
#include "data/rows/system_rows.hpp"
#include "engine/io/data_node.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/box.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/scroll_view.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/label.hpp"
#include "interaction/cameras/world_camera.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "support/input.hpp"
#include "support/paths.hpp"
#include "support/world_test.hpp"
#include "ui/color_config.hpp"
#include "ui/screens/map/ui_map.hpp"
#include "ui/ui_system.hpp"
#include "widgets/hud/troops_icon.hpp"
#include "world/hex/hex_utility.hpp"

using namespace Engine;
using namespace Orv;
using namespace testing;
using Orv::Data::Database;
using Testing::RunFrames;
using Testing::RunSeconds;
using UIConfig::UIID;

namespace {

constexpr int kHighcrown = 6;

class MapScreen : public Testing::WorldTest {
protected:
    MapScreen() {
        home = Stored(AddCastle(kPlayer, {1, 1}, kTown));
        rival = Stored(AddCastle(kEnemy, {6, 2}, kHighcrown));
        SetTeam(home, 1);
        SetTeam(rival, 2);
    }

    static void SetTeam(const UnitPtr& castle, int team) { castle->set_teamid(team); }

    UIMap* Open() {
        UiSystem::SwitchTo(UIID::UIMap);
        // Gives the switch time to finish. If the screen has not come up by then the result is
        // null, so tests assert it before use.
        RunSeconds(1);
        auto* screen = UiSystem::GetOpenScreen(UIID::UIMap);
        return screen ? screen->GetComponent<UIMap>() : nullptr;
    }

    static const UIMap::AreaInfo& Area(const UIMap& map, int city) {
        // Cities are numbered from 1 and areas from 0, so city 6 is element 5. An id out of range
        // throws instead of reading past the end.
        return map.Areas().at(static_cast<size_t>(city - 1));
    }
    static bool Detailed(const UIMap::AreaInfo& area) { return area.normalInfo.root->ActiveSelf(); }

    static std::vector<std::string> Forces(const UIMap& map) {
        std::vector<std::string> names;
        for (const SceneObject* row : map.Object().Find("Forces")->Children()) {
            // Hidden rows are skipped, so the names are those on view, in the order of the rows.
            if (row->ActiveSelf()) names.push_back(row->GetComponentInChildren<Ui::Label>()->Text());
        }
        return names;
    }

    UnitPtr home, rival;
};

TEST_F(MapScreen, OpensPausedAndSimplifiedAndZoomsToDetailWithinItsLimits) {
    UIMap* map = Open();
    ASSERT_TRUE(map);
    // A time scale of zero means that the match is paused.
    EXPECT_FALSE(GameTimeManager::Instance().GetTimeScale());
    EXPECT_TRUE(UiSystem::IsFreeze());
    EXPECT_FLOAT_EQ(map->Scale(), 0.44f);
    // The switch to detail lies halfway between the smallest and the largest scale: (0.3678 + 1) /
    // 2 = 0.6839.
    EXPECT_NEAR(map->NormalModeValue(), 0.6839f, 1e-4f);
    EXPECT_THAT(map->Areas(), SizeIs(10));
    EXPECT_FALSE(Detailed(Area(*map, 1)));

    // Zoom adds to the scale: 0.44 + 0.2 = 0.64 is still below the switch, and another 0.05 makes
    // 0.69, just above it.
    map->Zoom(0.2f);
    EXPECT_FALSE(Detailed(Area(*map, 1)));
    map->Zoom(0.05f);
    EXPECT_TRUE(Detailed(Area(*map, 1)));
    EXPECT_TRUE(Detailed(Area(*map, 10)));
    // Steps far beyond the range are clamped, to 1 at the top and 0.3678 at the bottom.
    map->Zoom(5);
    EXPECT_FLOAT_EQ(map->Scale(), 1);
    map->Zoom(-5);
    EXPECT_FLOAT_EQ(map->Scale(), 0.3678f);
    EXPECT_FALSE(Detailed(Area(*map, 1)));

    // The screen has faded in fully while the match stands still.
    EXPECT_FLOAT_EQ(map->Object().GetComponent<Ui::Group>()->Alpha(), 1);
}

TEST_F(MapScreen, APinchZoomsWithoutPanningAndScrollingReturnsWhenItEnds) {
    UIMap* map = Open();
    ASSERT_TRUE(map);
    auto& scroll = *map->Object().Find("MapScrollView")->GetComponent<Ui::ScrollView>();
    const auto picture = [&] { return map->Object().Find("MapScrollView/MainMap")->LocalPosition(); };
    const Vec2 middle{640, 360};
    // The fingers start 120 apart, at 580 and 700, and just the left one will move.
    Testing::Press(middle - Vec2(60, 0), 0);
    Testing::Press(middle + Vec2(60, 0), 1);
    // One finger sweeps aside: once the pinch is seen, the picture grows but stays where it is.
    Testing::MoveTo(middle - Vec2(75, 0), 1, 0);
    // Position and scale are noted after the first small move, when the pinch has been recognised.
    // Taken earlier, they would include whatever that move did.
    const Vec3 start = picture();
    const float scale = map->Scale();
    Testing::MoveTo(middle - Vec2(360, 0), 20, 0);
    // Scrolling is switched off during the pinch; otherwise the sweep of one finger would drag the
    // picture along.
    EXPECT_FALSE(scroll.Horizontal());
    EXPECT_FALSE(scroll.Vertical());
    EXPECT_GT(map->Scale(), scale);
    EXPECT_NEAR(glm::distance(picture(), start), 0, 0.01f);
    Testing::Release(1);
    Testing::Release(0);
    // Both fingers are up, and the screen gets two frames to notice the end of the pinch and turn
    // scrolling on again.
    RunFrames(2);
    EXPECT_TRUE(scroll.Horizontal());
    EXPECT_TRUE(scroll.Vertical());
}

TEST_F(MapScreen, ACityShowsItsCastleItsHoldersColourAndItsResource) {
    UIMap* map = Open();
    ASSERT_TRUE(map);
    const UIMap::AreaInfo& larkhaven = Area(*map, 1);
    EXPECT_EQ(larkhaven.strongholdsUnit, home);
    EXPECT_EQ(larkhaven.normalInfo.buildingName->Text(), "Larkhaven");
    // The colour is found in two steps: the team number picks the force row, and the colour id in
    // that row picks the colour.
    const auto ownColour = [](int team) {
        const auto force = DataSystem::GetData<Data::ForceJsonData>(team);
        return ColorConfig::hexToColor(DataSystem::GetData<Data::ColorJsonData>(force->color_id())->Code2());
    };
    EXPECT_TRUE(larkhaven.areaImg->GetColor() == ownColour(1));
    EXPECT_TRUE(Area(*map, kHighcrown).areaImg->GetColor() == ownColour(2));
    EXPECT_TRUE(larkhaven.simplifyInfo.resIcon->GetSprite());
    const auto shows = [](const UIMap::AreaInfo& area, std::string_view picture) {
        return area.simplifyInfo.cityImg->GetSprite() == Sprite::Resolve(fmt::format("UI/Items/{}", picture));
    };
    // The player's own city carries the "occupied" picture, and the rival's city the "unoccupied"
    // one.
    EXPECT_TRUE(shows(larkhaven, UIMap::AreaInfo::occupiedCityNameSmall));
    EXPECT_TRUE(shows(Area(*map, kHighcrown), UIMap::AreaInfo::unoccupiedCityNameSmall));
    // No castle stands in the third city: it stays as the template has it, and a tap there does nothing.
    EXPECT_FALSE(Area(*map, 3).strongholdsUnit);
    Area(*map, 3).FocusCity();
    EXPECT_EQ(UiSystem::GetCurrentUIID(), UIID::UIMap);
}

TEST_F(MapScreen, HeroesAtHomeAreMarkedInTheirCityAndArmiesOnThePicture) {
    // Two heroes are put into the castle, and one of them also leads the army below. The city
    // still shows a single marker, and the army has its own on the picture.
    Database().AddHeroToStronghold(kWarden, home->uid(), kPlayer);
    Database().AddHeroToStronghold(kRanger, home->uid(), kPlayer);
    AddArmy(kPlayer, {140, 0, -245}, kSwordsmen, 400, kRanger);
    UIMap* map = Open();
    ASSERT_TRUE(map);
    EXPECT_EQ(Area(*map, 1).troopsWidgets.size(), 1u);
    EXPECT_THAT(Area(*map, 1).heroRoot->Children(), SizeIs(1));
    std::vector<MapTroopsWidget*> armies;
    for (SceneObject* child : map->Object().Find("MapScrollView/MainMap")->Children()) {
        // The picture has other children too, so markers are told by their component, and hidden
        // ones are passed over.
        if (auto* marker = child->GetComponent<MapTroopsWidget>(); marker && child->ActiveSelf())
            armies.push_back(marker);
    }
    ASSERT_THAT(armies, SizeIs(1));
    // World x 140 lands on local x 0, the middle of the picture.
    EXPECT_NEAR(armies[0]->Object().LocalPosition().x, 0, 0.01f);

    UiSystem::SwitchTo(UIID::UIMain);
    RunSeconds(1);
    // The old pointer can still be read because leaving hides an army's marker rather than
    // destroying it.
    EXPECT_FALSE(armies[0]->Object().ActiveSelf());
    // The heroes' markers go at the next opening, and only one comes back.
    map = Open();
    EXPECT_THAT(Area(*map, 1).heroRoot->Children(), SizeIs(1));
}

TEST_F(MapScreen, TheForceListHoldsThoseWithCastlesInTheirOrderAndLeavesTheWildOut) {
    const UnitPtr wild = Stored(AddCastle(kEnemy, {3, 5}, 3));
    // Team 5 holds a castle like the others but must not appear in the list.
    SetTeam(wild, 5);
    UIMap* map = Open();
    ASSERT_TRUE(map);
    EXPECT_THAT(Forces(*map), ElementsAre("Dawnwatch", "Cinder Host"));
    UiSystem::SwitchTo(UIID::UIMain);
    RunSeconds(1);

    // A force that loses its last castle drops out, and one that comes back takes its old place.
    SetTeam(rival, 1);
    SetTeam(wild, 3);
    map = Open();
    EXPECT_THAT(Forces(*map), ElementsAre("Dawnwatch", "Greenmantle"));
    UiSystem::SwitchTo(UIID::UIMain);
    RunSeconds(1);
    // Team 2 returns between 1 and 3 and not at the end, so rows are placed by force and not by
    // arrival.
    SetTeam(rival, 2);
    map = Open();
    EXPECT_THAT(Forces(*map), ElementsAre("Dawnwatch", "Cinder Host", "Greenmantle"));
}

TEST_F(MapScreen, ACityTapTakesTheCameraThereAndTheBackButtonOnlyLeaves) {
    std::vector<Vec3> looks;
    // Records where the camera is told to go. The listener is in place before the map opens, so a
    // move sent on opening or by the back button would be caught too.
    MessageSystem::AddListener(WorldCamera::SetWorldPosMsgID, {kApplication, [&](const IMessage& message) {
                                                                   if (const Vec3* at = message.Payload<Vec3>())
                                                                       looks.push_back(*at);
                                                               }});
    UIMap* map = Open();
    ASSERT_TRUE(map);
    map->Object().Find("Btn_Back")->GetComponent<Ui::Button>()->Click();
    RunSeconds(1);
    EXPECT_EQ(UiSystem::GetCurrentUIID(), UIID::UIMain);
    // Leaving must undo both effects of opening, the stopped time and the frozen interface.
    EXPECT_TRUE(GameTimeManager::Instance().GetTimeScale());
    EXPECT_FALSE(UiSystem::IsFreeze());
    EXPECT_THAT(looks, IsEmpty());

    map = Open();
    ASSERT_TRUE(map);
    // The map opens below the switch to detail, so the button of the simplified view is the one on
    // display.
    Area(*map, kHighcrown).simplifyInfo.cityBtn->Click();
    RunSeconds(1);
    EXPECT_EQ(UiSystem::GetCurrentUIID(), UIID::UIMain);
    ASSERT_THAT(looks, SizeIs(1));
    EXPECT_LT(glm::distance(looks[0], rival.Position()), 0.01f);
}

TEST_F(MapScreen, TheLegendSlidesAwayAndBack) {
    UIMap* map = Open();
    ASSERT_TRUE(map);
    SceneObject& legend = *map->Object().Find("LegendList");
    // The left edge is measured on the screen, so it shows the slide whichever parent moves.
    const auto left = [&] { return Ui::Box::Of(legend).ScreenRect().Min().x; };
    EXPECT_EQ(legend.Find("Rows/Wheat/Text/Wheat_Title_Style4")->GetComponent<Ui::Label>()->Text(), "Wheat");
    const float shown = left();
    auto& toggle = *legend.Find("Btn_InfoSwitch")->GetComponent<Ui::Toggle>();
    // Flips the toggle from whatever state it starts in; the 60 frames let the slide end, which
    // happens although the match is paused.
    toggle.SetOn(!toggle.IsOn());
    RunFrames(60);
    EXPECT_LT(left(), shown - 200);
    toggle.SetOn(!toggle.IsOn());
    RunFrames(60);
    EXPECT_NEAR(left(), shown, 1);
}

TEST_F(MapScreen, OnceClearedItStillOpensPausedAndLeavesForTheMainScreen) {
    AddArmy(kPlayer, {140, 0, -245}, kSwordsmen, 400, kRanger);
    UIMap* map = Open();
    ASSERT_TRUE(map);
    UiSystem::SwitchTo(UIID::UIMain);
    RunSeconds(1);
    // The button has to be fetched before Clear, since the areas are the way to it and are emptied
    // there.
    Ui::Button& cityButton = *Area(*map, 1).simplifyInfo.cityBtn;
    map->Clear();
    EXPECT_THAT(map->Areas(), IsEmpty());
    // The cleared screen is opened again as the same object, not built anew.
    ASSERT_EQ(Open(), map);
    // A city's button outlives its area and does nothing.
    cityButton.Click();
    RunFrames(2);
    EXPECT_EQ(UiSystem::GetCurrentUIID(), UIID::UIMap);
    EXPECT_FALSE(GameTimeManager::Instance().GetTimeScale());
    map->Zoom(0.3f);
    // With its areas cleared the map no longer zooms: the scale reads 0 whatever step is asked
    // for.
    EXPECT_EQ(map->Scale(), 0);
    UiSystem::SwitchTo(UIID::UIMain);
    RunSeconds(1);
    EXPECT_EQ(UiSystem::GetCurrentUIID(), UIID::UIMain);
    EXPECT_TRUE(GameTimeManager::Instance().GetTimeScale());
}

// The picture, its areas and the army markers must all agree with the level on where each castle stands.
TEST(MapPicture, EveryCastleOfTheLevelIsWhereTheMarkersPutIt) {
    const auto read = [](const std::filesystem::path& file) {
        const std::string text = Testing::ReadWholeFile(file);
        // The city points are JSON and the other two files YAML, so the extension picks the
        // parser.
        return file.extension() == ".json" ? DataNode::ParseJson(text, file.string())
                                           : DataNode::ParseYaml(text, file.string());
    };
    const DataNode level = read(Testing::SourceDir() / "content/Sources/Levels/world.yaml");
    // This file lies in the build directory, so the resources must have been built before the test
    // can run.
    const DataNode cities = read(Testing::BuildDir() / "resources/Terrain/Map/world_cities.json");
    const DataNode marker = read(Testing::SourceDir() / "content/Prefab/UIWidget/MapTroopsWidget.yaml");
    const DataNode& frame = marker["MapTroopsWidget"];
    const auto along = [&](float world, std::string_view low, std::string_view high, float half) {
        // Maps a world coordinate linearly onto the picture, whose origin is its centre: the low
        // end of the marker's frame gives -half, the high end +half and the middle 0.
        return -half + (world - frame[low].AsFloat()) * 2 * half / (frame[high].AsFloat() - frame[low].AsFloat());
    };
    const auto levelCities = level["cities"].Items();
    const auto points = cities["data"].Items();
    // Checked before the loop because both lists are walked with one index.
    ASSERT_EQ(levelCities.size(), points.size());
    for (size_t index = 0; index < points.size(); ++index) {
        const DataNode& city = levelCities[index];
        const auto hex = city["castle"].Items();
        const Vec3 castle = HexUtility::Hex2Position({hex[0].AsInt(), hex[1].AsInt()});
        const DataNode& point = points[index];
        // Cities are paired by position, so both files must list them in the same order; comparing
        // the ids proves that they do.
        EXPECT_EQ(point["id"].AsInt(), city["id"].AsInt());
        EXPECT_NEAR(point["x"].AsFloat(), along(castle.x, "minX", "maxX", 1600), 1) << city["id"].AsInt();
        // The picture's y comes from world z, as the ground is the x-z plane. Half extents of 1600
        // and 1500 make a picture of 3200 by 3000, and a castle may be off by one unit.
        EXPECT_NEAR(point["y"].AsFloat(), along(castle.z, "minZ", "maxZ", 1500), 1) << city["id"].AsInt();
    }
}

}  // namespace
