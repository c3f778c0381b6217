/*
 * Plays through building in a city, from opening the list of buildings to the finished unit, its
 * price and the panels that describe it. The fixture puts a castle on the loaded level and
 * registers it as a city; the tests then select an object, send the interaction states a message
 * or click a card, let time run, and read back the screens, the attributes and the stored units.
 * Selection, gold and the state controller are shared by all these steps, so most tests set the
 * target and the gold before they make a card. Clicks need frames to run before their effect on
 * screens and states can be read.
 */
#include <gmock/gmock.h>

#include "core/game_time_manager.hpp"
#include "core/message_system.hpp"
#include "core/util/strings.hpp"
#include "data/rows/attribute_rows.hpp"
#include "data/rows/building_rows.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/graphics/label.hpp"
#include "hud/hud_fixture.hpp"
#include "interaction/cameras/world_camera.hpp"
#include "interaction/states/object_menus.hpp"
#include "interaction/states/world_craft_state.hpp"
#include "interaction/states/world_state_controller.hpp"
#include "interaction/states/world_view_state.hpp"
#include "proto/positions.hpp"
#include "resources/spawn_system.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "support/input.hpp"
#include "support/ui.hpp"
#include "terrain/layers/construction_area.hpp"
#include "terrain/level/level_records.hpp"
#include "terrain/world_agent.hpp"
#include "ui/color_config.hpp"
#include "ui/screens/building/ui_craft_building.hpp"
#include "ui/screens/building/ui_select_building.hpp"
#include "ui/screens/ui_main.hpp"
#include "ui/ui_system.hpp"
#include "widgets/building/building_card.hpp"
#include "widgets/common/timed_messages.hpp"
#include "widgets/hud/menu_widget.hpp"
#include "widgets/hud/placement_widgets.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/map/world_manager.hpp"
#include "world/world_controller.hpp"

namespace Testing {
namespace {

using namespace Engine;
using namespace Orv;
using testing::ElementsAre;
using testing::ElementsAreArray;
using UIConfig::UIID;
using Craft = WorldCraftState;

// Ids of the building table, used both as a unit's id and as its subid. The first three are main
// buildings, the last three sub-buildings: the observatory goes on the academy, the bazaar and the
// mint on the market.
constexpr int kBarracks = 12, kAcademy = 13, kMarket = 14, kObservatory = 26, kBazaar = 27, kMint = 28;
// Until this is learned the academy is locked: its card shows what it needs, and the lists put it
// last or leave it out.
constexpr int kLettersTech = 19;

// The player's castle, registered as a city on the island's land, in the middle of the view, with the interaction
// states.
class Building : public HudTest {
protected:
    // The level is loaded before the castle is placed on it, and the castle must exist before its
    // UID can be registered as a city. The 10 gives the city free people; a city registered with
    // 0, as in the test of the cards, is refused any building that employs some.
    Building() {
        DataSystem::WorldManager().LoadData(LevelFile::Load<MP_WorldData>("Terrain/Level/world"));
        states = SceneObject::Create("States")->AddComponent<WorldStateController>();
        castle = AddCastle(kPlayer, castleHex);
        Attributes().AddStronghold(castle->UID(), 10);
        Attributes().SetGold(5000);
        // The main screen takes some frames to appear, so this steps until it is there, for 600
        // frames at most.
        for (int frame = 0; frame < 600 && !UIMain::instance(); ++frame) RunFrames(1);
        // Taps are aimed through the main camera, so the city has to be in view. The two seconds
        // after this give the camera time to arrive.
        MessageSystem::SendMessage(WorldController::FocusToWorldPosMsg,
                                   WorldController::FocusCastleProxyData{50, WorldAgent::HexPosition(castleHex)});
        RunSeconds(2);
    }

    static GameServerAttribute::GameAttribute& Attributes() { return Data::Database().AttributeManager(); }

    // AddBuilding alone puts a unit on the map that belongs to no city. Only the second call makes
    // it count among the castle's main buildings and add its effects to the city's panel.
    WorldObjectPtr AddCityBuilding(Vector2i hex, int id) {
        const WorldObjectPtr building = AddBuilding(kPlayer, hex, id);
        Attributes().AddBuildingToStronghold(building->UID(), castle->UID());
        RunFrames(2);
        return building;
    }

    // The castle's menu item.
    void OpenCastleBuilding() {
        // The message below carries only the state to change to and names no building, so the
        // castle has to be selected before it is sent.
        WorldObjects().SetTargetSelect(castle);
        MessageSystem::SendMessage(WorldViewState::craftBuildingMsgID,
                                   Craft::Data{.state = Craft::State::ChangeToUICreateMainBuilding});
        RunSeconds(1);
    }

    // The search includes inactive objects because tests also ask this state about its
    // construction area after the controller has moved on to another state.
    Craft* CraftState() const { return states->Object().GetComponentInChildren<Craft>(Search::IncludeInactive); }

    template <class Screen>
    static Screen* Open(UIID id) {
        // The cast gives null when the screen is of another class or there is none, so tests that
        // keep the pointer assert it before following it.
        return dynamic_cast<Screen*>(UiSystem::GetOpenScreen(id));
    }

    // A card of the row, for the object that the list was opened for.
    static BuildingCard* Card(int id, const WorldObjectPtr& object) {
        // The card is placed on a canvas from MakeCanvas, which ClickCard later switches off as
        // the card's parent. A frame runs before Setup fills the card in.
        auto card = SpawnSystem::SpawnPoolUIWidget<BuildingCard>(SpawnConfig::UIWidgetEnum::BuildingCard, MakeCanvas());
        RunFrames(1);
        card->Setup({.buildingID = id, .curBuildingObj = object});
        return card.Get();
    }

    // The whole card is its button; its canvas then makes way for the map.
    static void ClickCard(BuildingCard* card) {
        card->Object().GetComponent<Ui::Button>()->Click();
        card->Object().Parent()->SetActive(false);
    }

    // Reads the last prompt on show, or an empty string when there is none, so that tables of
    // cases can write "" for a card that does not refuse. Prompts stay between cases unless they
    // are destroyed, and an old one would then be read as the answer to the next card.
    static std::string Prompt() {
        const auto prompts = Out<PromptMessageWidget>();
        return prompts.empty() ? "" : Text(prompts.back(), "Plate/messageText");
    }

    static bool Paused() { return !GameTimeManager::Instance().GetTimeScale(); }

    static Vec2 ScreenOfHex(Vector2i hex) {
        // The viewport position is a fraction of the screen, which the size turns into pixels for
        // Tap and Press. The result holds only while the camera stays where it is, so ask for it
        // after the camera has come to rest.
        return Vec2(Camera::Main()->WorldToViewport(WorldAgent::HexPosition(hex))) * Vec2(Screen::Size());
    }

    // Keeps the order of the rows, which is what the tests of the lists compare.
    static std::vector<int> Ids(const UISelectBuilding::Rows& rows) {
        std::vector<int> ids;
        for (const auto& row : rows) ids.push_back(row->GetId());
        return ids;
    }

    WorldStateController* states;
    const Vector2i castleHex{32, 30};
    WorldObjectPtr castle;
};

TEST_F(Building, AMainBuildingStandsOnTheTappedHexAndCostsItsGold) {
    OpenCastleBuilding();
    ASSERT_TRUE(states->IsIn<Craft>());
    EXPECT_EQ(UiSystem::GetCurrentUIID(), UIID::UISelectBuilding);
    EXPECT_TRUE(Paused());

    ClickCard(Card(kFarmstead, castle));
    // The camera comes down over the first free hex.
    RunSeconds(3);
    ASSERT_EQ(UiSystem::GetCurrentUIID(), UIID::UICraftBuilding);
    const Craft& craft = *CraftState();
    ASSERT_TRUE(craft.ShowsConstructionArea());
    // The list starts with the city's own hex, which cannot be built on, so the preview has to
    // begin on another one, and that one must be a direct neighbour.
    EXPECT_EQ(craft.HexList().front(), castleHex);
    EXPECT_NE(craft.FocusHex(), castleHex);
    EXPECT_EQ(HexUtility::HexDistance(HexUtility::InvTransHexAddress(craft.FocusHex()),
                                      HexUtility::InvTransHexAddress(castleHex)),
              1);

    // Taps on the map move the preview, also while the game is paused; the city's own hex is refused.
    const auto free = std::ranges::find_if(craft.HexList(), [&](Vector2i hex) {
        // Leaves out the hex already in focus, since a tap on it would prove nothing.
        return hex != craft.FocusHex() && craft.ConstructionArea()->CheckHex(hex);
    });
    ASSERT_NE(free, craft.HexList().end());
    const Vector2i other = *free;
    Tap(ScreenOfHex(castleHex));
    RunSeconds(0.5f);
    EXPECT_NE(craft.FocusHex(), castleHex);
    Tap(ScreenOfHex(other));
    RunSeconds(0.5f);
    ASSERT_EQ(craft.FocusHex(), other);
    // A thumb resting on the craft panel does not draw a second finger's tap to itself.
    const auto third = std::ranges::find_if(craft.HexList(), [&](Vector2i hex) {
        return hex != other && hex != castleHex && craft.ConstructionArea()->CheckHex(hex);
    });
    ASSERT_NE(third, craft.HexList().end());
    // Finger 0 goes down on the panel and stays there until finger 1 has pressed and lifted over
    // the map, so the two touches overlap.
    Press(MiddleOf(*Open<UICraftBuilding>(UIID::UICraftBuilding)->Object().Find("Panel")), 0);
    Press(ScreenOfHex(*third), 1);
    Release(1);
    Release(0);
    RunSeconds(0.5f);
    ASSERT_EQ(craft.FocusHex(), *third);
    // Back to the earlier hex, because the farmstead is looked up there after the confirmation.
    Tap(ScreenOfHex(other));
    RunSeconds(0.5f);
    ASSERT_EQ(craft.FocusHex(), other);

    Click(Open<UICraftBuilding>(UIID::UICraftBuilding), "Panel/Buttons/okBtn");
    RunSeconds(1);
    const WorldObjectPtr farmstead = WorldObjects().GetObjectData(other);
    ASSERT_TRUE(farmstead);
    EXPECT_EQ(farmstead->ID(), kFarmstead);
    // The price of a farmstead is taken once, on confirmation; moving the preview about costs
    // nothing.
    EXPECT_EQ(Attributes().PlayerGold(), 5000 - 200);
    EXPECT_EQ(Attributes().GetBelongStronghold(farmstead->UID()), castle->UID());
    // The list comes back for another building, and the area goes.
    EXPECT_TRUE(states->IsIn<Craft>());
    EXPECT_EQ(UiSystem::GetCurrentUIID(), UIID::UISelectBuilding);
    EXPECT_FALSE(craft.ShowsConstructionArea());

    Click(Open<UISelectBuilding>(UIID::UISelectBuilding), "Window/CloseButton");
    RunSeconds(1);
    EXPECT_TRUE(states->IsIn<WorldViewState>());
    EXPECT_EQ(UiSystem::GetCurrentUIID(), UIID::UIMain);
    EXPECT_FALSE(Paused());
    // Closing the list must also drop the selection, or the castle would still be the target in
    // the plain map view.
    EXPECT_FALSE(WorldObjects().TargetSelect());
}

TEST_F(Building, WithEveryHexOfTheCityTakenNothingIsBuilt) {
    // A spiral of radius 1 is the castle's hex and its six neighbours. The walls belong to the
    // enemy and to no city, yet they take the hexes all the same.
    for (const Vector2i hex : HexUtility::GetHexesInSpiral(castleHex, 1)) {
        if (hex != castleHex) AddBuilding(kEnemy, hex, kWall);
    }
    RunFrames(2);
    OpenCastleBuilding();
    // Goes to the placement screen without a card, so the message itself has to name the city and
    // the building.
    MessageSystem::SendMessage(Craft::ChangeUIMsg, Craft::Data{.belongBuildUID = castle->UID(),
                                                               .buildID = kFarmstead,
                                                               .state = Craft::State::ChangeToUICraftBuilding});
    RunSeconds(1);
    const Craft& craft = *CraftState();
    ASSERT_GE(craft.HexList().size(), 2u);
    // With no free hex to choose, the focus falls back to the entry after the castle's own hex,
    // which is taken as well.
    EXPECT_EQ(craft.FocusHex(), craft.HexList()[1]);
    const size_t units = WorldObjects().GetObjectDatas().size();
    Click(Open<UICraftBuilding>(UIID::UICraftBuilding), "Panel/Buttons/okBtn");
    RunSeconds(1);
    // Confirming on a taken hex leaves the number of units and the gold unchanged, and the player
    // stays on the placement screen to choose again or cancel.
    EXPECT_EQ(WorldObjects().GetObjectDatas().size(), units);
    EXPECT_EQ(Attributes().PlayerGold(), 5000);
    EXPECT_EQ(UiSystem::GetCurrentUIID(), UIID::UICraftBuilding);
}

TEST_F(Building, PlacementEndsOnADeclineOrWhenTheCameraIsTakenOver) {
    // A declined confirmation, the camera being taken over and the cancel button must all leave
    // the same state behind.
    const std::vector<std::function<void()>> endings = {
        [] { MessageSystem::SendMessage(Craft::CraftComfirmMsgID, Craft::ComfirmProxyData{.yes = false}); },
        [] { MessageSystem::SendMessage(WorldCamera::SwitchControlMSG, true); },
        [this] { Click(Open<UICraftBuilding>(UIID::UICraftBuilding), "Panel/Buttons/cancelBtn"); },
    };
    // The endings run one after another in the same scene, so each also shows that placement can
    // be started again after the one before.
    for (size_t ending = 0; ending < endings.size(); ++ending) {
        OpenCastleBuilding();
        ClickCard(Card(kFarmstead, castle));
        RunSeconds(1);
        ASSERT_EQ(UiSystem::GetCurrentUIID(), UIID::UICraftBuilding) << ending;
        endings[ending]();
        RunSeconds(1);
        EXPECT_TRUE(states->IsIn<WorldViewState>()) << ending;
        EXPECT_EQ(UiSystem::GetCurrentUIID(), UIID::UIMain) << ending;
        EXPECT_FALSE(CraftState()->ShowsConstructionArea()) << ending;
        EXPECT_FALSE(Paused()) << ending;
    }
}

TEST_F(Building, TheBackButtonReturnsToTheListAndAParkedCraftScreenShowsAgain) {
    OpenCastleBuilding();
    for (int round = 0; round < 2; ++round) {
        ClickCard(Card(kFarmstead, castle));
        RunSeconds(1);
        auto* craftScreen = Open<UICraftBuilding>(UIID::UICraftBuilding);
        ASSERT_TRUE(craftScreen) << round;
        EXPECT_TRUE(craftScreen->Object().ActiveInHierarchy()) << round;
        // Once it was hidden, the screen waits off the canvas until it is shown again.
        EXPECT_EQ(craftScreen->Object().LocalPosition(), UIConfig::ShowPosition) << round;
        EXPECT_TRUE(Shows(craftScreen, "Panel")) << round;
        EXPECT_EQ(craftScreen->CurState(), Craft::State::SelectHex);
        EXPECT_TRUE(Paused());
        Click(craftScreen, "BackButton");
        RunSeconds(1);
        EXPECT_EQ(UiSystem::GetCurrentUIID(), UIID::UISelectBuilding) << round;
        // Asserted rather than expected, because the second round is meant to start from a parked
        // screen; without this it could pass on one that was never moved away.
        ASSERT_EQ(craftScreen->Object().LocalPosition(), UIConfig::HidePosition) << round;
        EXPECT_TRUE(states->IsIn<Craft>());
    }
}

TEST_F(Building, TheCardsRefuseWithTheFirstReasonThatHolds) {
    // Four farmsteads on hexes 3 to 6 steps from the castle leave room for one more, as a city
    // holds five main buildings.
    for (int step = 3; step < 7; ++step) AddCityBuilding({castleHex.x + step, castleHex.y}, kFarmstead);
    const struct {
        int gold, building, mainBuildings;
        std::string prompt;
    } cases[] = {
        {5000, kFarmstead, 4, ""},
        {100, kFarmstead, 4, "Not enough gold."},
        {5000, kFarmstead, 5, "This city has no room for more main buildings."},
        {100, kFarmstead, 5, "Not enough gold."},
    };
    WorldObjects().SetTargetSelect(castle);
    for (const auto& [gold, building, mainBuildings, prompt] : cases) {
        // Adds at most one building per case and never takes one away, so the cases have to be
        // ordered by rising count: the step from 4 to 5 happens at the third case, and the fourth
        // finds the city already full.
        if (Attributes().GetStrongholdMainBuildingCount(castle->UID()) < mainBuildings) {
            AddCityBuilding({castleHex.x + 7, castleHex.y}, kFarmstead);
        }
        Attributes().SetGold(gold);
        BuildingCard* card = Card(building, castle);
        EXPECT_EQ(card->CanCraftMainBuilding(), prompt.empty()) << gold << " " << mainBuildings;
        // The last case fails on both counts, with 100 gold and five buildings, and must answer
        // with the gold: it is checked before the room in the city.
        EXPECT_EQ(Prompt(), prompt) << gold << " " << mainBuildings;
        for (auto* shown : Out<PromptMessageWidget>()) shown->Object().Destroy();
        RunFrames(1);
    }

    // A city without free people takes no building that employs some, whatever the gold.
    const WorldObjectPtr village = AddCastle(kPlayer, {castleHex.x, castleHex.y + 4});
    Attributes().AddStronghold(village->UID(), 0);
    Attributes().SetGold(5000);
    WorldObjects().SetTargetSelect(village);
    EXPECT_FALSE(Card(kBarracks, village)->CanCraftMainBuilding());
    EXPECT_EQ(Prompt(), "Not enough free population. Build a farmstead.");
    EXPECT_TRUE(Card(kFarmstead, village)->CanCraftMainBuilding());

    // Sub-buildings: first whether the building takes it, then the gold.
    const WorldObjectPtr poorMarket = AddBuilding(kPlayer, {castleHex.x + 1, castleHex.y + 4}, kMarket);
    // This market belongs to the city without people and the next one to the castle. With 100 gold
    // in both cases, the first must complain about the people and the second about the gold, which
    // shows the order of the checks.
    Attributes().AddBuildingToStronghold(poorMarket->UID(), village->UID());
    const WorldObjectPtr market = AddCityBuilding({castleHex.x + 1, castleHex.y}, kMarket);
    const struct {
        WorldObjectPtr building;
        int gold;
        std::string prompt;
    } subCases[] = {
        {poorMarket, 100, "Not enough free population. Build a farmstead."},
        {market, 100, "Not enough gold."},
        {market, 5000, ""},
    };
    for (const auto& [building, gold, prompt] : subCases) {
        for (auto* shown : Out<PromptMessageWidget>()) shown->Object().Destroy();
        RunFrames(1);
        WorldObjects().SetTargetSelect(building);
        Attributes().SetGold(gold);
        EXPECT_EQ(Card(kBazaar, building)->CanCraftSubBuilding(), prompt.empty()) << gold;
        EXPECT_EQ(Prompt(), prompt) << gold;
    }
}

TEST_F(Building, ACardShowsItsCostItsLockOrThatItIsInUse) {
    // Between the two prices: enough for the farmstead at 200, too little for the barracks at 400,
    // so one cost shows in the positive colour and the other in the negative one.
    Attributes().SetGold(250);
    const WorldObjectPtr market = AddCityBuilding({castleHex.x + 2, castleHex.y}, kMarket);
    // Attaches the bazaar directly in the stored unit, without paying for it. The cards below are
    // opened for this market, which is what makes the bazaar's card show as in use.
    Change(market, [](Unit& unit) { unit.set_subid(kBazaar); });
    RunFrames(2);
    const struct {
        int id;
        bool cost, locked, inUse;
        Color costColor;
    } cases[] = {
        {kFarmstead, true, false, false, BuildingCardColorConfig::positiveValue},
        {kBarracks, true, false, false, BuildingCardColorConfig::negativeValue},
        {kAcademy, false, true, false, {}},
        {kBazaar, false, false, true, {}},
    };
    for (const auto& [id, cost, locked, inUse, costColor] : cases) {
        BuildingCard* card = Card(id, market);
        // Cost, lock and the mark of being in use exclude each other. The colour in the table is
        // compared only for cards that show a cost, so the others leave it empty.
        EXPECT_EQ(Shows(card, "OneCost"), cost) << id;
        EXPECT_EQ(Shows(card, "LockInfo"), locked) << id;
        // The pale figures of a locked card stand on a dark plate.
        EXPECT_EQ(Shows(card, "Texts/OneAttribute/LockPlate") || Shows(card, "Texts/TwoAttribute/LockPlate"), locked)
            << id;
        EXPECT_EQ(Shows(card, "curSelectInfo"), inUse) << id;
        EXPECT_FALSE(Shows(card, "TwoCost")) << id;
        if (cost) {
            EXPECT_EQ(Text(card, "OneCost/Line/content"), id == kFarmstead ? "200" : "400");
            EXPECT_EQ(Node(card, "OneCost/Line/content").GetComponent<Ui::Label>()->GetColor(), costColor) << id;
        }
    }
    // Each call makes a new card, so the lock is read afresh after the technology is learned.
    EXPECT_EQ(Text(Card(kAcademy, castle), "LockInfo/unlockInfo"), "Needs Letters");
    Attributes().LearnedTech(kLettersTech);
    EXPECT_FALSE(Shows(Card(kAcademy, castle), "LockInfo"));
    EXPECT_FALSE(Shows(Card(kAcademy, castle), "Texts/TwoAttribute/LockPlate"));

    // The one in use does nothing but say so.
    WorldObjects().SetTargetSelect(market);
    std::vector<std::string> heard;
    // Both messages go into one list, so the exact match at the end also proves that no change of
    // preview followed the click.
    const auto note = [&](const IMessage& message) { heard.push_back(message.Type()); };
    for (std::string_view type : {BuildingCard::ChangeBuildingCard, Craft::ChangePreviewBuildingMsgID})
        MessageSystem::AddListener(type, MessageHandler(kApplication, note), true);
    ClickCard(Card(kBazaar, market));
    RunFrames(2);
    EXPECT_THAT(heard, ElementsAre(std::string(BuildingCard::ChangeBuildingCard)));
}

TEST_F(Building, ThePeopleAndTheFirstEffectTakeOneOrTwoRows) {
    // Effect 12345 has no text, so its amount of 7 must appear nowhere. Effect 902 with an amount
    // of 3 reads "+3/s".
    SetTable<Data::AttributeJsonData>(R"([
        {"id": 90, "effect_1": 12345, "effect_1_para": 7, "effect_2": 902, "effect_2_para": 3}])");
    // The four buildings cover each mix: people and effect, people only, effect only, and neither.
    // A worker count of -2 is shown with its sign, and 3 without one.
    SetTable<Data::BuildingJsonData>(R"([
        {"id": 1, "type": 13, "name_id": 3014, "worker": -2, "attributes_ID": 90, "info_2D": "market"},
        {"id": 2, "type": 13, "name_id": 3014, "worker": 3, "info_2D": "market"},
        {"id": 3, "type": 13, "name_id": 3014, "attributes_ID": 90, "info_2D": "market"},
        {"id": 4, "type": 13, "name_id": 3014, "info_2D": "market"}])");
    const struct {
        int id;
        bool one, two;
        std::vector<std::string> texts;
    } cases[] = {
        // The first effect has no text row, so the second one shows.
        {1, false, true, {"-2", "+3/s"}},
        {2, true, false, {"3"}},
        {3, true, false, {"+3/s"}},
        {4, false, false, {}},
    };
    for (const auto& [id, one, two, texts] : cases) {
        BuildingCard* card = Card(id, castle);
        EXPECT_EQ(Shows(card, "Texts/OneAttribute"), one) << id;
        EXPECT_EQ(Shows(card, "Texts/TwoAttribute"), two) << id;
        // With two rows the people come first and the effect second. A single row shows whichever
        // of them there is, hence texts.front() below.
        if (two)
            EXPECT_THAT((std::vector{Text(card, "Texts/TwoAttribute/Line1/content"),
                                     Text(card, "Texts/TwoAttribute/Line2/content")}),
                        ElementsAreArray(texts))
                << id;
        if (one) EXPECT_EQ(Text(card, "Texts/OneAttribute/Line/content"), texts.front()) << id;
    }
}

TEST_F(Building, ASubBuildingIsPreviewedOnItsBuildingAndConfirmedByItsBubble) {
    const WorldObjectPtr market = AddCityBuilding({castleHex.x + 1, castleHex.y}, kMarket);
    WorldObjects().SetTargetSelect(market);
    // Opening the list for a market, rather than sending the message used for the castle, must
    // lead to the same state and show the market's sub-buildings.
    UiSystem::SwitchTo(UIID::UISelectBuilding, {}, market);
    RunSeconds(1);
    ASSERT_TRUE(states->IsIn<Craft>());
    auto* list = Open<UISelectBuilding>(UIID::UISelectBuilding);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->CurBuildingType(), UISelectBuilding::SelectBuildingType::SubBuilding);
    EXPECT_THAT(Ids(list->BuildingIDs()), ElementsAre(kBazaar, kMint));
    // The count of buildings belongs to the list of main buildings only.
    EXPECT_FALSE(Shows(list, "Window/Body/City/BuildingCount_Style1"));

    ClickCard(Card(kBazaar, market));
    RunSeconds(1);
    const auto bubbles = Out<ComfirmWidgetStyle01>();
    ASSERT_EQ(bubbles.size(), 1u);
    // The preview stands on the market's own hex. That is occupied, yet it has to pass as a valid
    // place, unlike the castle's hex when a main building is placed.
    EXPECT_TRUE(CraftState()->ConstructionArea()->CheckFoucs());
    const int gold = Attributes().PlayerGold();
    Click(bubbles.front(), "yesBtn");
    // Read straight after the click, with no frames in between: the stored unit and the gold
    // change at once, while the state and the screens get a second to follow.
    EXPECT_EQ(Stored(market)->subid(), kBazaar);
    EXPECT_EQ(Attributes().PlayerGold(), gold - 300);
    RunSeconds(1);
    EXPECT_TRUE(states->IsIn<WorldViewState>());
    EXPECT_EQ(UiSystem::GetCurrentUIID(), UIID::UIMain);
    EXPECT_TRUE(Out<ComfirmWidgetStyle01>().empty());

    // The building's panel adds the two together.
    auto* panel = BuildingInfoWidget::Create(*WorldObjects().GetObjectData(market->UID())).Get();
    RunFrames(2);
    EXPECT_EQ(Text(panel, "Window/coin/content"), "+7/s");
    EXPECT_EQ(Text(panel, "Window/people/content"), "4");
    // Neither the market nor the bazaar has an attack effect, so the heading for them stays
    // hidden.
    EXPECT_FALSE(Shows(panel, "Window/atkTitleRoot"));
}

// A castle-type card previews the new castle on the old one's hex, and the bubble's yes rebuilds it.
TEST_F(Building, ACastleIsPreviewedInPlaceOfItselfAndRebuiltByItsBubble) {
    constexpr int kKeep = 3;
    OpenCastleBuilding();
    ASSERT_TRUE(states->IsIn<Craft>());
    ClickCard(Card(kKeep, castle));
    RunSeconds(1);
    const auto bubbles = Out<ComfirmWidgetStyle01>();
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_TRUE(CraftState()->ConstructionArea()->CheckFoucs());

    Click(bubbles.front(), "yesBtn");
    EXPECT_EQ(Stored(castle)->id(), kKeep);
    RunSeconds(1);
    EXPECT_TRUE(states->IsIn<WorldViewState>());
    EXPECT_TRUE(Out<ComfirmWidgetStyle01>().empty());
    // The rebuilt castle keeps its UID and only its id changes, so it is found by the old castle's
    // UID and still belongs to the same city.
    const WorldObjectPtr rebuilt = WorldObjects().GetObjectData(castle->UID());
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->ID(), kKeep);
    EXPECT_TRUE(rebuilt->ModelRoot()->ActiveInHierarchy());
}

TEST_F(Building, TheBuildingPanelReusesItsEffectLines) {
    const WorldObjectPtr academy = AddCityBuilding({castleHex.x + 1, castleHex.y}, kAcademy);
    const WorldObjectPtr market = AddCityBuilding({castleHex.x + 2, castleHex.y}, kMarket);
    Change(academy, [](Unit& unit) { unit.set_subid(26); });
    RunFrames(2);
    auto* panel = BuildingInfoWidget::Create(*academy).Get();
    RunFrames(2);
    // Remembers how many lines the academy and its sub-building need, at least two, so that the
    // change to a market without any has something to put away.
    const size_t many = panel->EffectInfos().size();
    ASSERT_GE(many, 2u);
    EXPECT_TRUE(Shows(panel, "Window/atkTitleRoot"));
    panel->RefreshView(*market);
    RunFrames(2);
    EXPECT_TRUE(panel->EffectInfos().empty());
    EXPECT_FALSE(Shows(panel, "Window/atkTitleRoot"));
    // The lines are moved to the hidden root instead of being destroyed. The one extra is a child
    // that this root holds besides them.
    EXPECT_EQ(Node(panel, "Window/hideInfoRoot").ChildCount(), static_cast<int>(many) + 1);
    EXPECT_EQ(Node(panel, "Window/atkInfoRoot").ChildCount(), 0);
}

TEST_F(Building, ACityPanelSumsTheEffectsOfAllItsBuildingsForAnyCastle) {
    const WorldObjectPtr academy = AddCityBuilding({castleHex.x + 1, castleHex.y}, kAcademy);
    AddCityBuilding({castleHex.x + 2, castleHex.y}, kMarket);
    Change(academy, [](Unit& unit) { unit.set_subid(kObservatory); });
    // Another player's castle with no further buildings. It is registered as a city too, because
    // its panel asks for the city's population and income.
    const WorldObjectPtr rival = AddCastle(kEnemy, {castleHex.x - 4, castleHex.y});
    Attributes().AddStronghold(rival->UID(), 10);
    RunFrames(2);

    auto* panel = StrongholdInfoWidget::Create(*castle).Get();
    RunFrames(2);
    ASSERT_TRUE(panel);
    EXPECT_EQ(Text(panel, "Window/Title/TitleText"),
              DataSystem::GetString(DataSystem::GetData<Data::BuildingJsonData>(castle->ID())->nameId()));
    const auto population = Attributes().GetStrongholdPopulationInfo(castle->UID()).value();
    EXPECT_EQ(Text(panel, "Window/people/content"),
              std::to_string(population[0]) + "/" + std::to_string(population[1]));
    EXPECT_EQ(Text(panel, "Window/hp/content"), std::to_string(castle->HP()));
    EXPECT_TRUE(Shows(panel, "Window/hp"));
    // The city's income comes from the server, not from the effects of its buildings.
    const int income = Attributes().GetStrongholdGoldPerSec(castle->UID());
    // Asserted first, since a city without income shows no gold line and the comparison below
    // would have nothing to read.
    ASSERT_GT(income, 0);
    EXPECT_EQ(Text(panel, "Window/coin/content"), StringExtensionMethods::GeneralFormat(income));
    // The academy's attack and that of its observatory add up; gold per second gets no line.
    std::vector<std::string> lines;
    for (const auto& entry : panel->EffectInfos()) {
        lines.push_back(entry->Find("Txt_BuffValue_Style2")->GetComponent<Ui::Label>()->Text());
    }
    // Takes the wording from the table of effect texts, so the test fixes the effects, their
    // amounts and their order but not the phrases.
    const auto value = [](int effect, int amount) {
        return DataSystem::GetData<Data::AttributeEffectStrJsonData>(effect)->GetTextByType3(amount);
    };
    // Exactly three lines: one for each effect with the amounts of both buildings added, and none
    // for the gold that the market brings.
    EXPECT_THAT(lines, ElementsAre(value(101, 70), value(105, 40), value(107, 80)));
    EXPECT_TRUE(Shows(panel, "Window/atkTitleRoot"));

    // Another player's city, from its menu, whose castle gives nothing but gold.
    ObjectMenus::OpenForCastle(rival);
    RunFrames(2);
    auto* menu = SpawnSystem::GetUIWidget<MenuWidget>(SpawnConfig::UIWidgetEnum::MenuWidget);
    ASSERT_TRUE(menu);
    menu->Object().Find("layoutParent/i_Info")->GetComponentInChildren<Ui::Button>()->Click();
    RunFrames(2);
    // The panel is reused and not made anew, so what the first city left in it, its effect lines
    // and its gold, has to be cleared for the rival.
    ASSERT_EQ(SpawnSystem::GetUIWidget<StrongholdInfoWidget>(SpawnConfig::UIWidgetEnum::StrongholdInfoWidget), panel);
    EXPECT_TRUE(panel->EffectInfos().empty());
    EXPECT_FALSE(Shows(panel, "Window/atkTitleRoot"));
    EXPECT_EQ(Text(panel, "Window/hp/content"), std::to_string(rival->HP()));
    // Its castle carries gold per second, yet the city produces none: no gold line.
    ASSERT_EQ(Attributes().GetStrongholdGoldPerSec(rival->UID()), 0);
    EXPECT_FALSE(Shows(panel, "Window/coin"));

    // A pausing screen sends the panel back.
    GameTimeManager::Instance().AutoPause();
    RunFrames(2);
    EXPECT_FALSE(panel->Object().ActiveInHierarchy());
    // Undoes the pause made above, so that the clock is not left stopped.
    GameTimeManager::Instance().AutoUnpause();
}

TEST_F(Building, TheListsPutUnlockedBuildingsFirstAndTheAttachedOneAtTheTop) {
    // The flag decides whether locked buildings are listed. With it the academy comes last,
    // although its id is lower than the market's; without it the academy is missing.
    EXPECT_THAT(Ids(UISelectBuilding::MainBuildingRows(true)), ElementsAre(kFarmstead, kBarracks, kMarket, kAcademy));
    EXPECT_THAT(Ids(UISelectBuilding::MainBuildingRows(false)), ElementsAre(kFarmstead, kBarracks, kMarket));
    // The mint is locked, so with the flag off it appears only because it is the one attached, and
    // then ahead of the bazaar. With 0 for nothing attached it is gone.
    EXPECT_THAT(Ids(UISelectBuilding::SubBuildingRows(false, BigMapResType::sub_gold, kMint)),
                ElementsAre(kMint, kBazaar));
    EXPECT_THAT(Ids(UISelectBuilding::SubBuildingRows(false, BigMapResType::sub_gold, 0)), ElementsAre(kBazaar));
    Attributes().LearnedTech(kLettersTech);
    // Once unlocked, the academy takes its place by id, 13 before 14.
    EXPECT_THAT(Ids(UISelectBuilding::MainBuildingRows(false)), ElementsAre(kFarmstead, kBarracks, kAcademy, kMarket));
}

TEST_F(Building, TheListFollowsTheGoldWhileHidden) {
    OpenCastleBuilding();
    // The pointer is kept while the list is hidden, and its labels are read again after the gold
    // has changed.
    auto* list = Open<UISelectBuilding>(UIID::UISelectBuilding);
    ASSERT_TRUE(list);
    EXPECT_EQ(Text(list, "Window/Body/City/BuildingCount_Style1"), "Buildings 0/5");
    MessageSystem::SendMessage(Craft::CloseCraftMsgID);
    RunSeconds(1);
    ASSERT_EQ(UiSystem::GetCurrentUIID(), UIID::UIMain);
    Attributes().SetGold(1234);
    RunFrames(2);
    // 1234 is shortened to thousands with one decimal.
    EXPECT_EQ(Text(list, "Window/Body/Realm/Coin_Num_Value_Style1_21"), "1.2K");
}

}  // namespace
}  // namespace Testing
