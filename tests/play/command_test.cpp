/*
 * Gives orders the way a player does, by dragging hero buttons and armies over the map, and
 * follows what becomes of them: raising, marching, camping, sieges, teams, banners, saving, defeat
 * and victory. The fixture's helpers read a new snapshot at each call, so positions are those of
 * the moment. Checks go to the server's database where the screen does not show enough, and one
 * test starts the game again as a process of its own on the same saved data. Scripted stories are
 * tried by loading small tables in place of playing up to them.
 */
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "ai/events/world_event_action.hpp"
#include "data/data_system.hpp"
#include "data/rows/stage_rows.hpp"
#include "engine/io/resources.hpp"
#include "engine/render/display.hpp"
#include "play/launch.hpp"
#include "proto/unit.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/events/world_event.hpp"

using namespace testing;
using Engine::IVec2;
using Orv::Unit;
using Playtest::UnitView;

namespace {

// The first stage, after its opening words, with both heroes still in their castle.
class Commanding : public Testing::FirstStage {
protected:
    // Takes the place of the base class's setup, so that the story can be pictured before it is
    // heard out.
    void SetUp() override {
        OpenTheFirstStage();
        Picture("story");
        HearTheStory();
    }

    // Gives the first match in the snapshot. Once the player has two armies or castles, the others
    // must be searched for in the units themselves.
    std::optional<UnitView> Own(Unit::EType kind) const {
        for (const UnitView& unit : game->Look().units) {
            if (unit.kind == kind && unit.owner == 0) return unit;
        }
        return std::nullopt;
    }
    // Throws when the player has no army, which ends the test at the step that lost it.
    UnitView Army() const { return Own(Unit::eArmy).value(); }

    // The middles of the hero buttons in the order of the list, so at(0) is the first hero. They
    // are points on the screen and hold only while the list keeps its layout.
    std::vector<IVec2> Heroes() const {
        std::vector<IVec2> buttons;
        for (const Playtest::UiNode& node : game->Look().ui) {
            if (node.path.starts_with("UIMain/TroopsListRoot/")) buttons.push_back(node.Middle());
        }
        return buttons;
    }

    // Dropping a hero on the map opens the panel for buying soldiers and pauses the game; the army
    // exists only after _purchaseBtn.
    void DragHeroTo(IVec2 point) {
        game->Drag(Heroes().at(0), point, 0.5f);
        game->Wait(0.5f);
    }

    // Loads rows written in the test as the table of the given type. They are wrapped as {"data":
    // [...]}, so they must be JSON objects with commas between them and none after the last.
    template <class Row>
    static void SetTable(const std::string& rows) {
        Engine::TextAsset table;
        table.bytes = R"({"data": [)" + rows + "]}";
        Orv::DataSystem::JsonManager().PremierLoadData<Row>(table);
    }
};

TEST_F(Commanding, AnArmyIsRaisedMarchesCampsAndGoesHome) {
    DragHeroTo({860, 420});
    ASSERT_TRUE(game->Look().paused);
    const int64_t gold = game->Look().gold;
    Tap("_intiativeSkill");
    Picture("muster");
    Tap("_intiativeSkill");
    EXPECT_EQ(game->Look().Find("_purchaseNum")->text, "400/400");
    Tap("_purchaseBtn");
    EXPECT_FALSE(game->Look().paused);
    // 400 soldiers cost 800 gold, two apiece. From 1000 gold between 190 and 210 may be left,
    // which allows for income.
    EXPECT_NEAR(game->Look().gold, gold - 800, 10);
    game->Wait(8);
    EXPECT_LT(glm::distance(Engine::Vec2(Army().screen.value()), Engine::Vec2(860, 420)), 30);

    const Engine::Vec2 first = Army().position;
    game->Drag(*Army().screen, {640, 560}, 0.5f);
    game->Wait(8);
    // Down on the screen is towards smaller y on the map, so a drag to the lower edge has to lower
    // the army's y.
    EXPECT_LT(Army().position.y, first.y - 4);

    game->Tap(*Army().screen);
    game->Wait(0.5f);
    Picture("menu");
    Tap("i_Camp");
    // The camp is not up at once: the army first passes through this state, and i_Uncamp is tapped
    // after four more seconds.
    EXPECT_EQ(Army().state, Unit::eTransformer);
    game->Wait(4);
    game->Tap(*Army().screen);
    Tap("i_Uncamp");
    game->Wait(4);

    game->Drag(*Army().screen, Own(Unit::eCastle)->screen.value(), 0.5f);
    game->Wait(8);
    // An army that has entered its castle is no longer a unit on the map.
    EXPECT_FALSE(Own(Unit::eArmy));
}

// A tap on a hero who has no army raises one beside the castle and sends it a few steps east; a tap on the button of
// a marching army makes the view follow it.
TEST_F(Commanding, AHerosButtonRaisesAnArmyByItsCastleAndThenFollowsItsMarch) {
    const Engine::Vec2 castle = Own(Unit::eCastle)->position;
    game->Tap(Heroes().at(0));
    game->Wait(0.5f);
    Tap("_purchaseBtn");
    game->Wait(0.5f);
    EXPECT_EQ(game->Look().screen, "UIMain");
    const Orv::UnitPtr raised = Orv::Data::Database().GetUnit(Army().uid);
    ASSERT_TRUE(raised);
    // The server counts in thousandths and has the ground in x and z, while the view has it in x
    // and y. With the castle at x = 26 the march must end near 31, stored as about 31000.
    EXPECT_NEAR(raised->end_pos().x() * 0.001f, castle.x + 5, 0.5f);
    EXPECT_NEAR(raised->end_pos().z() * 0.001f, castle.y, 0.5f);

    game->Drag(*Army().screen, {150, 620}, 0.5f);
    game->Wait(0.5f);
    ASSERT_EQ(Army().state, Unit::eMarch);
    // The castle stands still, so its shift on the screen shows that the camera has moved.
    const Engine::Vec2 castleBefore(Own(Unit::eCastle)->screen.value());
    game->Tap(Heroes().at(0));
    game->Wait(5);
    const Engine::Vec2 centre = Engine::Vec2(Engine::Screen::Size()) / 2.0f;
    // Both checks are needed: the army could have walked to the middle of a resting view, and a
    // moving view need not follow the army.
    EXPECT_LT(glm::distance(Engine::Vec2(Army().screen.value()), centre), 40);
    EXPECT_GT(glm::distance(Engine::Vec2(Own(Unit::eCastle)->screen.value()), castleBefore), 60);
}

TEST_F(Commanding, NoSoldiersOrAClosedPanelRaiseNothing) {
    DragHeroTo({860, 420});
    const Playtest::UiNode slider = game->Look().Find("_slider").value();
    // Pulling the slider to the left edge of the screen, well past its own end, asks for no
    // soldiers at all.
    game->Drag(slider.Middle(), {0, slider.Middle().y}, 0.3f);
    EXPECT_EQ(game->Look().Find("_pruchasePrice")->text, "0");
    Tap("_purchaseBtn");
    // Buying nothing leaves the panel open and the game paused, so it takes Escape to get out.
    EXPECT_TRUE(game->Look().paused);
    game->Key("Escape");
    game->Wait(1);
    EXPECT_FALSE(game->Look().paused);
    EXPECT_FALSE(Own(Unit::eArmy));

    // The map takes orders again.
    game->Tap(Own(Unit::eBuilding)->screen.value());
    Tap("i_Remove");
    game->Wait(3);
    EXPECT_FALSE(Own(Unit::eBuilding));
}

TEST_F(Commanding, AnArmyDraggedOntoAnEnemyCastleBesiegesIt) {
    game->Wheel(-10);
    game->Wait(2);
    // Finds a foreign castle that is in view at this moment and throws a readable message if there
    // is none, as the drags below need its place on the screen.
    const auto enemy = [this] {
        for (const UnitView& unit : game->Look().units) {
            if (unit.kind == Unit::eCastle && unit.owner != 0 && unit.screen) return unit;
        }
        throw std::runtime_error("no enemy castle is in view");
    };
    // Pulling the map down brings the land beyond the upper edge into view.
    game->Drag({300, 200}, {300, 480}, 1.5f);
    game->Wait(2);
    const UnitView before = enemy();
    DragHeroTo(*before.screen);
    Tap("_purchaseBtn");
    // Waits for the first loss of health, for a minute at most, as the length of the march is not
    // fixed.
    for (int second = 0; second < 60 && enemy().hp == before.hp; ++second) game->Wait(1);
    game->Wait(3.3f);
    Picture("siege");
    EXPECT_LT(enemy().hp, before.hp);
}

TEST_F(Commanding, ArmiesTeamUpAndADragAtTheEdgeScrollsTheMap) {
    DragHeroTo({860, 420});
    Tap("_purchaseBtn");
    game->Drag(Heroes().at(1), {760, 480}, 0.5f);
    game->Wait(0.5f);
    Tap("_purchaseBtn");
    game->Wait(8);
    std::vector<UnitView> armies;
    for (const UnitView& unit : game->Look().units) {
        if (unit.kind == Unit::eArmy && unit.owner == 0) armies.push_back(unit);
    }
    // Asserted because both entries are used by index from here on.
    ASSERT_THAT(armies, SizeIs(2));
    game->Drag(*armies[1].screen, *armies[0].screen, 0.5f);
    game->Wait(2);
    // An army that has joined another carries the other's uid as its parent; the one that was
    // dragged joins the one it was dropped on.
    EXPECT_EQ(Orv::Data::Database().GetUnit(armies[1].uid)->parentuid(), armies[0].uid);

    // The last tenth of a second in reach of the right edge moves the view about five units to the right.
    const int castle = Own(Unit::eCastle)->screen->x;
    game->Drag(*armies[0].screen, {1279, armies[0].screen->y}, 1.5f);
    game->Wait(0.5f);
    // When the view moves right, the castle moves left on the screen.
    EXPECT_LT(Own(Unit::eCastle)->screen->x, castle - 30);
}

TEST_F(Commanding, ABannerStaysOnItsArmyThroughPanAndZoom) {
    DragHeroTo({860, 420});
    Tap("_purchaseBtn");
    game->Wait(8);
    // The player's name as the main screen shows it, which tells the banner of this army from
    // those of others.
    const std::string own = game->Look().Find("Txt_Civilization_Style16")->text;
    // From the army to its banner, in pixels with y down.
    const auto offset = [&] {
        const Playtest::State state = game->Look();
        for (const Playtest::UiNode& node : state.ui) {
            if (node.path.ends_with("armyRoot/playerName") && node.text == own) return node.Middle() - *Army().screen;
        }
        // Far outside the accepted range, so a missing banner fails the check instead of passing
        // unseen.
        return IVec2(9999);
    };
    // The perspective leans a point above the army towards the middle of the screen.
    const auto onTop = [](IVec2 shift) { return std::abs(shift.x) < 40 && shift.y < 0 && shift.y > -160; };
    // A shift of (12, -90) passes: little to the side and 90 pixels above. A shift of (12, 5)
    // fails, as the banner would hang below its army.
    EXPECT_PRED1(onTop, offset());
    game->Drag({300, 560}, {520, 380}, 0.6f);
    game->Wait(1);
    EXPECT_PRED1(onTop, offset());
    game->Wheel(-4);
    game->Wait(1.5f);
    EXPECT_PRED1(onTop, offset());
    game->Wheel(6);
    game->Wait(1.5f);
    EXPECT_PRED1(onTop, offset());
}

// The banner of a chosen army stands just over its soldiers, however far the camera is.
TEST_F(Commanding, AChosenArmysBannerStandsJustOverItAtEveryZoom) {
    DragHeroTo({860, 420});
    Tap("_purchaseBtn");
    game->Wait(8);
    // The turns of the wheel add up: the rounds look at the starting zoom, at -6 and at -2.
    for (const int zoom : {0, -6, 4}) {
        game->Wheel(zoom);
        game->Wait(1.5f);
        game->Tap(*Army().screen);
        game->Wait(1);
        const auto name = game->Look().Find("HeroWidget/Full/Info/playerName");
        ASSERT_TRUE(name) << zoom;
        const IVec2 shift = name->Middle() - *Army().screen;
        // Wider than for the small banner, since the name is one part of a larger plate.
        EXPECT_LT(std::abs(shift.x), 120) << zoom;
        EXPECT_LT(shift.y, -40) << zoom;
        EXPECT_GT(shift.y, -140) << zoom;
        // Drops the choice, so that the tap of the next round chooses the army anew.
        game->Key("Escape");
        game->Wait(1);
    }
}

TEST_F(Commanding, ClosingSavesAndContinueRestoresTheWorldAndItsExploredGround) {
    DragHeroTo({860, 420});
    Tap("_purchaseBtn");
    game->Wait(2);
    // Out to one side and over to the other, so that what was seen first is out of sight.
    for (const IVec2 goal : {IVec2(1180, 160), IVec2(150, 620)}) {
        game->Drag(*Army().screen, goal, 0.5f);
        game->Wait(2);
        // Waits until the march is over, 40 seconds at most, before the next goal is given.
        for (int second = 0; second < 40 && Army().state == Unit::eMarch; ++second) game->Wait(1);
    }
    const UnitView army = Army();
    // The army has to stand still, or its place could not be compared with the one restored later.
    ASSERT_EQ(army.state, Unit::eIdle);
    const int64_t gold = game->Look().gold;
    game->Key("Escape");
    Tap("yesBtn");
    ASSERT_FALSE(game->IsRunning());
    // The first game is gone before its files are read and a second one opens the same folder.
    game.reset();
    // The hexes in the saved file of the local player's explored ground.
    const auto explored = [&] {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data.Path())) {
            if (entry.path().filename() != "0.dis") continue;
            const std::string bytes = Testing::ReadWholeFile(entry.path());
            // Reads the word at this index as four bytes, lowest first: 2C 01 00 00 is 300. The
            // cast to uint8_t keeps bytes from 80 up from turning negative, and at() throws if the
            // file ends too soon.
            const auto at = [&](size_t index) {
                uint32_t value = 0;
                for (size_t i = 0; i < 4; ++i) value |= uint32_t(uint8_t(bytes.at(4 * index + i))) << 8 * i;
                return static_cast<size_t>(value);
            };
            // Word 0 holds the number of sets, and the first set begins at word 1 with its count
            // of hexes. A set of n hexes takes 4 + 2n words, so one with 3 hexes at word 1 is
            // followed by the next at word 11.
            size_t hexes = 0, index = 1;
            for (size_t set = 0; set < at(0); ++set) {
                hexes += at(index);
                index += 4 + 2 * at(index);
            }
            return hexes;
        }
        // No saved file counts as nothing explored, which the assertion below turns into a
        // failure.
        return size_t{0};
    };
    const size_t seen = explored();
    ASSERT_GT(seen, 0u);

    // The game again, as a player starts it, answering a line of JSON for each command.
    const auto play = [&](const std::string& commands) {
        Testing::Process again({Testing::BuildDir() / "bin/orv-playtest", "--no-draw", "--data-dir", data.Path()},
                               commands);
        EXPECT_EQ(again.Wait(), 0) << again.Errors();
        std::istringstream lines(again.Output());
        nlohmann::json last;
        for (std::string line; std::getline(lines, line);) {
            // Other output may stand between the answers. Only the last line of JSON is kept, so
            // the commands must end with the state that is wanted.
            if (line.starts_with("{")) last = nlohmann::json::parse(line);
        }
        return last;
    };
    IVec2 button{-1};
    // This run just finds the button. The next one starts over, waits as long and taps the same
    // spot, so both must show the same login screen.
    const nlohmann::json login = play("wait 7\nstate\n");
    for (const auto& node : login["ui"]) {
        // The rectangle is x, y, width and height: [500, 400, 280, 60] has its middle at (640,
        // 430).
        const auto rect = node["rect"];
        if (node["path"].get<std::string>().ends_with("ContinueRoot/Continue"))
            button = {rect[0].get<int>() + rect[2].get<int>() / 2, rect[1].get<int>() + rect[3].get<int>() / 2};
    }
    // Still -1 means that there was no Continue button, hence no saved game on offer.
    ASSERT_NE(button.x, -1);
    const char* folder = getenv("ORV_TEST_PICTURES");
    const std::string shot = folder ? fmt::format("shot {}/continued.png\n", folder) : "";
    const nlohmann::json world = play(fmt::format("wait 7\ntap {} {}\nwait 8\n{}state\n", button.x, button.y, shot));
    ASSERT_EQ(world["scene"], "world");
    EXPECT_GE(world["gold"].get<int64_t>(), gold);
    // The saved world is read before Continue is pressed; gold still flowed while the player was asked to quit.
    EXPECT_NEAR(login["gold"].get<double>(), static_cast<double>(gold), 30);
    // The army must be there at the login screen already as well as after Continue, under its old
    // uid and within one unit of its old place.
    for (const nlohmann::json* state : {&login, &world}) {
        const auto& units = (*state)["units"];
        const auto restored = std::ranges::find_if(
            units, [&](const nlohmann::json& unit) { return unit["uid"] == army.uid && unit["owner"] == 0; });
        ASSERT_NE(restored, units.end());
        EXPECT_NEAR((*restored)["pos"][0].get<float>(), army.position.x, 1);
        EXPECT_NEAR((*restored)["pos"][1].get<float>(), army.position.y, 1);
    }
    EXPECT_EQ(world["errors"], 0);
    // Saved again on closing, with nothing lost of what had been explored.
    EXPECT_GE(explored(), seen);
}

TEST_F(Commanding, GivingUpAndPlayingAgainStartsTheStageAfresh) {
    // Counted before any army is raised, so it can be compared with the stage started afresh.
    const size_t units = game->Look().units.size();
    DragHeroTo({860, 420});
    for (const char* node : {"_purchaseBtn", "Setting", "regameBtn", "yesBtn"}) Tap(node);
    Picture("defeat");
    EXPECT_TRUE(game->Look().paused);
    Tap("m_LoseAgainBtn");
    game->Wait(5);
    EXPECT_EQ(game->Look().screen, "UIStory");
    HearTheStory();
    EXPECT_FALSE(game->Look().paused);
    EXPECT_FALSE(Own(Unit::eArmy));
    EXPECT_EQ(game->Look().units.size(), units);
    EXPECT_THAT(Heroes(), SizeIs(2)) << "the script has given the second hero again";
}

TEST_F(Commanding, TheFirstStageIsWonByTakingBothRedCastles) {
    // The owner number of the enemy whose castles have to fall.
    constexpr int64_t kCinderHost = 1102;
    // The weakest castle that this enemy still holds, so that attacks go on where damage has been
    // done. It is asked anew each time, and nullopt, when none is left, ends the assault.
    const auto target = [this] {
        std::optional<UnitView> weakest;
        for (const UnitView& unit : game->Look().units) {
            if (unit.kind == Unit::eCastle && unit.owner == kCinderHost && (!weakest || unit.hp < weakest->hp))
                weakest = unit;
        }
        return weakest;
    };
    // Where the middle of the screen is on the map, roughly.
    Engine::Vec2 view = Own(Unit::eCastle)->position;
    bool taken = false;
    std::string announced;
    for (int round = 0; round < 60 && target(); ++round) {
        // Brings the castle to within 8 units of the middle of the screen, in 30 drags at most.
        // Beyond that distance the direction can always be normalised, as it is never zero.
        for (int tries = 0; tries < 30 && glm::distance(view, target()->position) > 8; ++tries) {
            const Engine::Vec2 step = glm::normalize(target()->position - view) * 10.0f;
            // The map is pulled against the way the view should go, about 15 pixels a unit across
            // and 11 in depth. A step of (10, 0) drags from x = 300 to 150, one of (0, 10) from y
            // = 360 to 470.
            game->Drag({300, 360}, {300 - static_cast<int>(step.x * 15), 360 + static_cast<int>(step.y * 11)}, 0.6f);
            game->Wait(0.6f);
            const auto at = target()->screen;
            // With the castle in view the guess is corrected from it: at x = 940 it lies (940 -
            // 640) / 15 = 20 units right of the middle. Out of view, the step is simply trusted to
            // have worked.
            view = at ? target()->position - Engine::Vec2(at->x - 640, 360 - at->y) / 15.0f : view + step;
        }
        for (const IVec2 hero : Heroes()) {
            // Asked again for each hero, because the castle may have fallen or left the view since
            // the last drag.
            if (!target() || !target()->screen) break;
            game->Drag(hero, *target()->screen, 0.3f);
            game->Wait(0.5f);
            // No panel means that this hero raises no army now, for instance because one is
            // already out.
            if (!game->Look().Find("_purchaseNum")) continue;
            // Less than a full army is not sent. The panel is closed instead, since the game would
            // stay paused behind it, and the hero gets another chance in a later round.
            Tap(game->Look().Find("_purchaseNum")->text == "400/400" ? "_purchaseBtn"
                                                                     : "SpawnTroopsWidget/Window/CloseButton");
        }
        // Waits second by second, because the message is shown for a while only and a single long
        // wait could miss it. The first text seen is kept.
        for (int second = 0; second < 20; ++second) {
            game->Wait(1);
            if (const auto banner = game->Look().Find("OccupyMsgWidget/Plate/_info"); banner && announced.empty()) {
                announced = banner->text;
                Picture("announced");
            }
        }
        if (round == 1) Picture("assault");
        // A second castle of the player's own shows that the first one has been taken.
        if (!taken && std::ranges::count_if(game->Look().units, [](const UnitView& unit) {
                          return unit.kind == Unit::eCastle && unit.owner == 0;
                      }) > 1) {
            taken = true;
            Picture("taken");
        }
    }
    game->Wait(2);
    EXPECT_TRUE(CanTap("m_WinLeaveBtn"));
    EXPECT_THAT(announced, EndsWith("has been taken!"));
}

TEST_F(Commanding, AScriptRunsOnWhilePausedAndAnAnswerCountsAtTheEndOfItsChain) {
    // The second answer leads on to conversation 2 and is to set channel 102 to 1. Conversation 3
    // stands apart from that chain and is called by the script on its own.
    SetTable<Orv::Data::ConversationJsonData>(R"(
        {"id": 1, "type": 1, "hero_id": 1, "name_id": 2001, "dialog": 11101, "option_dialog1": 500,
         "option_dialog2": 501, "option_target2": 102, "option_value2": 1, "option_next2": 2},
        {"id": 2, "type": 1, "hero_id": 2, "name_id": 2002, "dialog": 11102},
        {"id": 3, "type": 2, "hero_id": 2, "name_id": 2002, "dialog": 11202})");
    SetTable<Orv::Data::EventActionJsonData>(R"(
        {"id": 1, "gorup_id": 9, "action_type": 15, "value": 1},
        {"id": 2, "gorup_id": 9, "action_type": 2, "postion": "26,40", "time": 1},
        {"id": 3, "gorup_id": 9, "action_type": 6, "value": -99999},
        {"id": 4, "gorup_id": 9, "action_type": 16, "time": 2},
        {"id": 5, "gorup_id": 9, "action_type": 3},
        {"id": 6, "gorup_id": 9, "action_type": 99},
        {"id": 7, "gorup_id": 9, "action_type": 4, "name": "1"},
        {"id": 8, "gorup_id": 9, "action_type": 4, "name": "3"},
        {"id": 9, "gorup_id": 9, "action_type": 15, "value": 0})");
    const auto stage = Orv::Data::Database().WorldEvents();
    // The castle's place on the screen marks where the view was before the script moved it.
    const IVec2 home = Own(Unit::eCastle)->screen.value();
    WorldEvents::WorldEventAction::Instance().AddActionSequence(9, false);
    game->Wait(2);
    EXPECT_TRUE(game->Look().paused);
    // The script takes 99999 gold, more than there is; the purse stops at 0 and does not go below.
    EXPECT_EQ(game->Look().gold, 0);
    // The view has moved although the game is paused, so the script keeps its own time.
    EXPECT_NE(Own(Unit::eCastle)->screen, home);

    game->Wait(3);
    game->Tap({640, 100});
    Tap("_option2");
    EXPECT_EQ(Own(Unit::eCastle)->screen, home);
    // The answer has been tapped, but its chain still has words to come, so the goal must not
    // count yet and the group must still be running.
    EXPECT_FALSE(stage->WinState()[1]);
    EXPECT_THAT(stage->RunningActionGroup, ElementsAre(9));
    HearTheStory();
    EXPECT_TRUE(stage->WinState()[1]);
    EXPECT_THAT(stage->RunningActionGroup, IsEmpty());
    EXPECT_TRUE(game->Look().Find("Chat1/Info"));
    // The two unused bubbles take their turns first.
    game->Wait(16);
    EXPECT_FALSE(game->Look().Find("Chat1/Info"));
}

TEST_F(Commanding, TheMainGoalEndsTheStageWithItsBadgeAndOpensTheNext) {
    constexpr int kCinderHostBeaten = 101;
    Orv::Data::Database().WorldEvents()->EventValueChange(kCinderHostBeaten, 1);
    game->Wait(4);
    Picture("victory");
    // Only the main goal was met, so the first goal carries the mark for a new badge and the
    // second does not.
    EXPECT_TRUE(game->Look().Find("Goal0/New/Label"));
    EXPECT_FALSE(game->Look().Find("Goal1/New/Label"));
    for (const char* node : {"m_WinLeaveBtn", "NewGame"}) Tap(node);
    // Winning the first stage opens the second but not the third. The taps are split into two
    // loops so that this is asked while the choice of stages is on show.
    EXPECT_FALSE(CanTap("pic3"));
    for (const char* node : {"pic2", "Start2"}) Tap(node);
    game->Wait(5);
    EXPECT_EQ(game->Look().screen, "UIStory");
}

}  // namespace
