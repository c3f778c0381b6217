/*
 * Checks the HUD by building a small world, changing its unit rows and reading the resulting
 * widgets back through their node paths with Text, Shows and Node. The plain fixture covers
 * bubbles, plates, timers, markers and the troop panel, while MainScreen first opens the main
 * screen and then tests its queue, chats, gold and army icons. Two clocks matter: RunSeconds lets
 * frames pass, and the wall clock, once held, moves only when a test adds to unixNow. Widgets open
 * and close over several frames, so tests let time pass before they look for one that should have
 * appeared or gone.
 */
#include <gmock/gmock.h>

#include "hud/hud_fixture.hpp"

#include "core/util/strings.hpp"
#include "engine/app/app.hpp"
#include "engine/base/wall_clock.hpp"
#include "engine/render/display.hpp"
#include "engine/render/sprite.hpp"
#include "engine/time/routine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/label.hpp"
#include "interaction/states/drag_march_button.hpp"
#include "resources/spawn_system.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/socket_simulate.hpp"
#include "support/input.hpp"
#include "support/ui.hpp"
#include "ui/screens/ui_main.hpp"
#include "ui/ui_system.hpp"
#include "widgets/hud/banner_variants.hpp"
#include "widgets/hud/big_map_info_widget.hpp"
#include "widgets/hud/big_map_troops_windows.hpp"
#include "widgets/hud/calendar_ticks.hpp"
#include "widgets/hud/placement_widgets.hpp"
#include "widgets/hud/spawn_troops_widget.hpp"
#include "widgets/hud/troops_icon.hpp"
#include "widgets/hud/unit_plates.hpp"

using namespace Engine;
using namespace Orv;
using namespace testing;
using Orv::Data::Database;
using Testing::RunFrames;
using Testing::RunSeconds;

namespace {

class InfoWidgets : public Testing::HudTest {
protected:
    // The source that HoldTheClock installs captures this fixture, so it has to be taken out
    // before the fixture dies. Otherwise the next reading of the clock would call into a destroyed
    // object.
    ~InfoWidgets() override { WallClock::SetSource(nullptr); }

    // The wall clock stands still unless the test moves it.
    void HoldTheClock() {
        // The field is read at each call, so adding to unixNow later moves the clock at once
        // without installing a new source.
        WallClock::SetSource([this] { return unixNow; });
    }

    // Counted in seconds: adding 5 brings a job of 10 * kPerSecond ticks to its half.
    double unixNow = 1.8e9;
};

TEST_F(InfoWidgets, ABarbariansBubbleSendsAPresetSquadAtIt) {
    const WorldObjectPtr band = AddMonster(kEnemy, {20, 0, 30}, Unit::eBarbarian);
    band->SetIsSelectTarget();
    ASSERT_THAT(Out<AttackInfoWidget>(), SizeIs(1));
    const AttackInfoWidget* bubble = Out<AttackInfoWidget>()[0];
    EXPECT_EQ(Text(bubble, "Text/title"), "Raider Band");
    EXPECT_EQ(Text(bubble, "Text/coordinate"), "X: 20  Y: 30");
    EXPECT_EQ(Text(bubble, "Action/btn/Label"), "Attack");
    // The factory answers null for an object that gets no bubble, here an enemy castle.
    EXPECT_EQ(BigMapInfoWidget::Create(*AddCastle(kEnemy, {6, 6})), nullptr);

    Click(bubble, "Action/btn");
    // The bubble needs time to close and the window to open. The bubble pointer is not used after
    // this, as its widget should be gone.
    RunSeconds(1);
    EXPECT_THAT(Out<AttackInfoWidget>(), IsEmpty());
    ASSERT_THAT(Out<BigMapTroopsWindows>(), SizeIs(1));
    const BigMapTroopsWindows* window = Out<BigMapTroopsWindows>()[0];
    ASSERT_THAT(window->squads(), SizeIs(8));
    const MarchSelectionHeroIcon::Data& first = window->squads()[0];
    EXPECT_EQ(first.id, kWarden);
    EXPECT_THAT(first.arms, SizeIs(4));
    EXPECT_EQ(first.arms[0].id(), kSwordsmen);
    EXPECT_EQ(first.arms[0].amount(), 400);

    // The warden must have no row yet, so that the row found after the click can only come from
    // the click.
    ASSERT_FALSE(Database().GetUnit(kPlayer, kWarden));
    // The first icon is taken to stand for squads()[0], the warden; at(0) throws if the window
    // made no icons.
    window->Object().GetComponentsInChildren<MarchSelectionHeroIcon>().at(0)->GetComponent<Ui::Button>()->Click();
    RunSeconds(1);
    EXPECT_TRUE(Database().GetUnit(kPlayer, kWarden));
    EXPECT_THAT(Out<BigMapTroopsWindows>(), IsEmpty());
}

TEST_F(InfoWidgets, TheBubblesOfPlacesShowWhatTheyAre) {
    constexpr int kWonder = 51, kBarbarianBase = 61;
    const auto place = [](int building, int x) {
        // The row goes straight into the database, so the add message is sent by hand and the
        // world object is then looked up by the row's uid.
        const UnitPtr unit = Database().AddEnvObj(building, x, 4);
        Network::SocketSimulate::SendUnitUpdateS(NE_UpdateUnitS::eAdd, unit);
        return WorldObjects().GetObjectData(unit->uid());
    };
    const WorldObjectPtr base = place(kBarbarianBase, 4), wonder = place(kWonder, 12);
    ASSERT_TRUE(base && wonder);
    EXPECT_TRUE(dynamic_cast<AttackInfoWidget*>(BigMapInfoWidget::Create(*base).Get()));
    // The general factory has no bubble for the wonder, although a VisitInfoWidget can be made for
    // it directly, as below.
    EXPECT_FALSE(BigMapInfoWidget::Create(*wonder));

    // Made directly from the base, because the factory picks an AttackInfoWidget for the same
    // object.
    const auto gather = GatherInfoWidget::Create(*base);
    EXPECT_EQ(Text(gather, "Lines/reserves/title"), "Reserves");
    EXPECT_EQ(Text(gather, "Lines/gatherer/content"), "XXX");
    EXPECT_EQ(Text(gather, "Lines/owner/content"), "[XXX]");
    EXPECT_FALSE(Shows(gather, "Lines/gatherProcess"));
    const auto visit = VisitInfoWidget::Create(*wonder);
    EXPECT_EQ(Text(visit, "Text/description"), DataSystem::GetString(3051, UIConfig::StringType::Text1));
    EXPECT_THAT(Text(visit, "Text/title"), Not(IsEmpty()));
}

TEST_F(InfoWidgets, ABubbleStaysOnTheScreenAwayFromTheTap) {
    const WorldObjectPtr band = AddMonster(kEnemy, {}, Unit::eBarbarian);
    const struct {
        Vec2 tap;
        // The single arrow that should show, named after the edge of the bubble that faces the
        // tap. A tap at x 700 lies right of the middle of a screen 1280 wide, so the bubble goes
        // to its left and points with its right edge.
        const char* arrow;
    } cases[] = {{{1200, 700}, "Top"}, {{40, 30}, "Bottom"}, {{700, 360}, "Right"}, {{500, 360}, "Left"}};
    for (const auto& [tap, arrow] : cases) {
        Testing::Press(tap);
        band->SetIsSelectTarget();
        Testing::Release();
        BigMapInfoWidget* bubble = Out<AttackInfoWidget>().at(0);
        bubble->updateHUDPosition(tap);
        // The rectangle is measured without a frame in between, so the canvases are brought up to
        // date by hand first.
        Ui::Canvas::UpdateAll();
        const Rect rect = Ui::Box::Of(bubble->Object()).ScreenRect();
        for (const char* side : {"Top", "Bottom", "Right", "Left"}) {
            EXPECT_EQ(Shows(bubble, std::string("Arrows/") + side), side == std::string_view(arrow)) << arrow << side;
        }
        // Half a pixel of slack is allowed at either side edge.
        EXPECT_GE(rect.Min().x, -0.5f) << arrow;
        EXPECT_LE(rect.Max().x, 1280.5f) << arrow;
        const bool right = std::string_view(arrow) == "Right", left = std::string_view(arrow) == "Left";
        if (right) EXPECT_LT(rect.Max().x, tap.x) << arrow;
        if (left) EXPECT_GT(rect.Min().x, tap.x) << arrow;
        // Screen y grows upwards. For the tap at y 700 the bubble must end below it, so the
        // comparison is true and matches "Top"; for the tap at y 30 it must be false, which
        // matches "Bottom".
        if (!right && !left) EXPECT_EQ(rect.Max().y < tap.y, std::string_view(arrow) == "Top") << arrow;
        // The next pass takes the first bubble it finds, so this one has to be gone by then.
        band->ClearSelect();
        RunSeconds(1);
    }
}

TEST_F(InfoWidgets, PlacementBubblesBadgesAndTimersShowWhatTheyAreGiven) {
    std::vector<std::string> said;
    SceneObject* target = SceneObject::Create("Target");
    // The words are copied into the callbacks, which run long after this call has returned; only
    // the list of what was said is shared by reference.
    const auto ask = [&](std::string yes, std::string no) {
        return ComfirmWidgetStyle01::Create(
            target, [&said, yes] { said.push_back(yes); }, [&said, no] { said.push_back(no); });
    };
    const ComfirmWidgetStyle01* first = ask("yes", "no");
    Click(first, "yesBtn");
    // Asking again for the same target gives back the same widget with its callbacks replaced,
    // which is why "yes" is heard once although the yes button is clicked twice.
    const auto again = ask("again", "never");
    EXPECT_EQ(again.Get(), first);
    Click(again, "yesBtn");
    // The no button still reports after the yes button was clicked, so one answer does not drop
    // the other callback.
    Click(again, "noBtn");
    EXPECT_THAT(said, ElementsAre("yes", "again", "never"));

    const auto status = StatusWidget::Create();
    status->Show();
    status->Setup(100, 100, StatusWidget::Status::camping);
    EXPECT_TRUE(Shows(status, "_camping"));
    EXPECT_FALSE(Shows(status, "_march"));
    status->SetStatus(StatusWidget::Status::none);
    EXPECT_FALSE(Shows(status, "_camping"));
    StatusWidget::Close();
    RunSeconds(1);
    // The handle turns null when its widget is destroyed, so it can be asked after the close,
    // where a raw pointer could not.
    EXPECT_FALSE(status.Get());

    // Held so that the end time set below lies exactly two seconds ahead when the bar is created,
    // which makes the bar start full.
    HoldTheClock();
    const WorldObjectPtr castle = AddCastle(kPlayer, {4, 4});
    Change(castle, [](Unit& unit) { unit.set_endtime(CalendarTicks::Now() + 2 * CalendarTicks::kPerSecond); });
    const auto bar = BuildTimerBarWidget::Create(*castle);
    EXPECT_FLOAT_EQ(Node(bar, "Back/sliderBar").GetComponent<Ui::Slider>()->Value(), 1);
    RunSeconds(1);
    // About one of the two seconds is left, so roughly a half is expected, with wide margins for
    // frame steps. The wall clock has not moved, so the bar runs down on frame time.
    EXPECT_THAT(Node(bar, "Back/sliderBar").GetComponent<Ui::Slider>()->Value(), AllOf(Gt(0.1f), Lt(0.9f)));
    RunSeconds(1.1f);
    EXPECT_FLOAT_EQ(Node(bar, "Back/sliderBar").GetComponent<Ui::Slider>()->Value(), 0);
}

TEST_F(InfoWidgets, ACityPlateCountsDownItsWork) {
    HoldTheClock();
    const WorldObjectPtr castle = AddCastle(kPlayer, {4, 4});
    Change(castle, [](Unit& unit) {
        unit.set_starttime(CalendarTicks::Now());
        unit.set_endtime(CalendarTicks::Now() + 10 * CalendarTicks::kPerSecond);
    });
    const auto plate = MainCityInfoWidget::Create(*castle);
    EXPECT_THAT(Text(plate, "cityBG/cityName"), EndsWith(fmt::format(" {} {}", castle->Hex().x(), castle->Hex().y())));
    EXPECT_FALSE(Shows(plate, "timeNumRoot"));
    // The countdown is a routine that the test starts itself; until it runs, the time display
    // stays hidden.
    StartRoutine(plate.Get(), plate->updateWorkTime());
    // Unlike the timer bar, the plate follows the wall clock: 5 of 10 seconds give 0.5, and the
    // short run only lets the routine come round to notice.
    unixNow += 5;
    RunSeconds(0.3f);
    EXPECT_TRUE(Shows(plate, "timeNumRoot"));
    EXPECT_NEAR(Node(plate, "timeNumRoot/timeSlider").GetComponent<Ui::Slider>()->Value(), 0.5f, 0.01f);
    // Now 11 seconds have passed since the start, beyond the end at 10, so the display must hide
    // again.
    unixNow += 6;
    RunSeconds(0.3f);
    EXPECT_FALSE(Shows(plate, "timeNumRoot"));
}

TEST_F(InfoWidgets, AMapMarkerStandsWhereItsArmyIsOnThePicture) {
    SceneObject* map = Testing::MakeCanvas();
    // The picture shows the world from -60 to 340 across and from 0 to -490 down.
    const auto marker = MapTroopsWidget::Create(*Stored(AddArmy(kPlayer, {140, 0, -245})), map);
    const auto at = [&](Vec3 place) { return glm::distance(marker->Object().LocalPosition(), place) < 0.01f; };
    EXPECT_TRUE(at({0, 0, 0}));
    // The marker began at the picture's centre, since (-60 + 340) / 2 is 140 and (0 - 490) / 2 is
    // -245, hence local zero. This point is the top right corner: 200 units right of the centre
    // become 1600, and 245 units up become 1500.
    marker->UpdatePos({340, 0, 0});
    EXPECT_TRUE(at({1600, 1500, 0}));
    RunSeconds(0.5f);
    // An army that stands still does not move its marker.
    EXPECT_TRUE(at({1600, 1500, 0}));
}

TEST_F(InfoWidgets, TheBannersWithoutARowHaveTheirParts) {
    SceneObject* canvas = Testing::MakeCanvas();
    const WorldObjectPtr army = AddArmy(kPlayer, {});
    auto* banner = SpawnSystem::InstantiateTemplate("FightInfoWidget2", "Prefab/UIWidget/World/", canvas)
                       ->GetComponent<FightInfoWidget2>();
    // The banner was instantiated straight from its template, so Setup has to hand it the army
    // before its texts mean anything.
    banner->Setup(*army);
    banner->SwitchMode(true, false);
    EXPECT_EQ(Text(banner, "Full/Info/soldierCount"), "400");
    auto* plate =
        SpawnSystem::InstantiateTemplate("UnitWidget", "Prefab/UIWidget/World/", canvas)->GetComponent<UnitWidget>();
    plate->Setup(*army);
    EXPECT_EQ(plate->getAdjustOffsetValue(), 1600);
}

TEST_F(InfoWidgets, ChoosingATroopTypeShowsItsOwnPrice) {
    // Gold and tech are granted before the panel is created, so that it opens with them in place.
    Database().AttributeManager().AddGold(100'000);
    Database().AttributeManager().LearnedTech(2);
    const auto panel = SpawnTroopsWidget::Create(kWarden, {}, {});
    RunSeconds(0.5f);
    const auto items = panel->Object().GetComponentsInChildren<SoldierTypeItem>();
    ASSERT_THAT(items, SizeIs(2));
    EXPECT_EQ(Text(panel, "Window/Troops/Amount/_purchaseNum"), "400/400");
    // 800 for the 400 troops is 2 apiece. Choosing the second type raises the total to 1200, which
    // the label shortens to 1.2K.
    EXPECT_EQ(Text(panel, "Window/Troops/_pruchasePrice"), "800");
    items[1]->toggle().SetOn(true);
    EXPECT_EQ(Text(panel, "Window/Troops/_pruchasePrice"), "1.2K");
    panel->Hide();
}

// The main screen over the world, once its fade is over.
class MainScreen : public InfoWidgets {
protected:
    MainScreen() {
        UiSystem::SwitchTo(UIConfig::UIID::UIMain);
        // Polls because the screen is not there at once. The limit of 600 frames keeps a failed
        // load from hanging the run; the screen pointer is then null.
        for (int frame = 0; frame < 600 && !UIMain::instance(); ++frame) RunFrames(1);
        RunSeconds(1);
        screen = UIMain::instance();
    }

    // Lists the hero ids in child order, which is the order of the queue. Inactive buttons are
    // empty slots and are skipped.
    std::vector<int> Queue() const {
        std::vector<int> heroes;
        for (const SceneObject* button : Node(screen, "TroopsListRoot").Children()) {
            if (button->ActiveSelf()) heroes.push_back(button->GetComponent<DragMarchButton>()->heroID);
        }
        return heroes;
    }

    UIMain* screen = nullptr;
};

TEST_F(MainScreen, SixHeroesFitInTheQueueInTheOrderThatTheyCame) {
    ASSERT_TRUE(screen);
    // One hero more than there are slots: the seventh is turned away, and none of the first six is
    // pushed out.
    for (int hero = 1; hero <= 7; ++hero) screen->AddTroopsToQueue(hero);
    EXPECT_THAT(Queue(), ElementsAre(1, 2, 3, 4, 5, 6));
    Ui::Canvas::UpdateAll();
    // With y growing upwards, the bottom edge of the last slot has to lie above the top edge of
    // the button row, so a full queue never covers the buttons.
    const float lowest = Ui::Box::Of(*Node(screen, "TroopsListRoot").Children().back()).ScreenRect().Min().y;
    EXPECT_GT(lowest, Ui::Box::Of(Node(screen, "Buttons")).ScreenRect().Max().y);
    // The army belongs to hero 3, who is already queued. Asking for its removal while it still
    // stands in the world leaves all six in place.
    const WorldObjectPtr army = AddArmy(kPlayer, {}, kSwordsmen, 400, 3);
    screen->RemoveTroopsToQueue(army->UID());
    EXPECT_THAT(Queue(), ElementsAre(1, 2, 3, 4, 5, 6));
    screen->onClickOperateMenuButton();
    EXPECT_FALSE(screen->showOperateMenu);
    EXPECT_EQ(Text(screen, "Buttons/TreeBtn/TreeBtnTxt_Style1_7"), "Culture");
    EXPECT_EQ(Text(screen, "Buttons/CollectionBtn/CollectionBtnTxt_Style1_6"), "Collection");
    for (const char* button : {"HomeBtn", "TreeBtn", "CollectionBtn", "Tutorial"}) {
        EXPECT_TRUE(Shows(screen, std::string("Buttons/") + button)) << button;
    }
}

TEST_F(MainScreen, AChatStaysFifteenSecondsBehindTwoHiddenBubbles) {
    screen->AddNPCChatInfo(101);
    EXPECT_TRUE(Shows(screen, "Chats/Chat1"));
    // The checks at 14.5 and 15.5 seconds lie on either side of the moment when the chat should
    // vanish.
    RunSeconds(14.5f);
    EXPECT_TRUE(Shows(screen, "Chats/Chat1"));
    RunSeconds(1);
    EXPECT_FALSE(Shows(screen, "Chats/Chat1"));
}

TEST_F(MainScreen, TheGoldKeyIsForDevelopersOnly) {
    const int gold = Database().AttributeManager().PlayerGold();
    Testing::HitKey(Key::Up);
    EXPECT_EQ(Database().AttributeManager().PlayerGold(), gold);
    App::SetDevelopmentEnvironment(true);
    Testing::HitKey(Key::Up);
    // The flag belongs to the application and not to the fixture, so it is switched back before
    // anything is checked.
    App::SetDevelopmentEnvironment(false);
    EXPECT_EQ(Database().AttributeManager().PlayerGold(), gold + 1'000'000);
    EXPECT_EQ(Text(screen, "Realm/Coin_Num_Value_Style1_21"), StringExtensionMethods::GeneralFormat(gold + 1'000'000));
}

}  // namespace

TEST_F(MainScreen, AnArmysIconTellsWhatItDoesAndWhichTeamItIsIn) {
    const WorldObjectPtr leader = AddArmy(kPlayer, {}, kSwordsmen, 400, kWarden);
    const WorldObjectPtr member = AddArmy(kPlayer, {20, 0, 0}, kSwordsmen, 400, kRanger);
    // Looks the icon up afresh at each call by the army's hero id, and gives null if that hero is
    // not in the queue.
    const auto icon = [&](const WorldObjectPtr& army) {
        for (const SceneObject* button : Node(screen, "TroopsListRoot").Children()) {
            if (button->ActiveSelf() && button->GetComponent<DragMarchButton>()->heroID == army->ID())
                return button->GetComponent<TroopsIcon>();
        }
        return static_cast<TroopsIcon*>(nullptr);
    };
    const auto sprite = [&](const WorldObjectPtr& army, std::string_view part) -> std::string {
        const auto* image = Node(icon(army), part).GetComponent<Ui::Image>();
        // An image without a sprite reads as an empty name, so a comparison fails with a message
        // instead of a crash.
        return image->GetSprite() ? image->GetSprite()->Name() : "";
    };
    ASSERT_TRUE(icon(leader) && icon(member));

    // The changes pile up on one army, so their order counts: it still camps when it transforms,
    // marches and fights, and each later state must win over the camp icon.
    const std::pair<std::function<void(Unit&)>, std::string> states[] = {
        {[](Unit& unit) { unit.set_iscamp(true); }, "i_army_camp"},
        {[](Unit& unit) { unit.set_state(Unit::eTransformer); }, "i_army_transform"},
        {[](Unit& unit) { unit.set_state(Unit::eMarch); }, "i_army_move"},
        {[](Unit& unit) { unit.set_battle(Unit::eFighting); }, "i_army_battle"},
    };
    for (const auto& [change, shown] : states) {
        Change(leader, change);
        EXPECT_EQ(sprite(leader, "_status"), shown);
    }
    // A castle whose row has the hero's id is not the hero's army.
    static_assert(kTown == kWarden);
    // If the icon were matched by hero id alone, this camping castle would turn it to
    // "i_army_camp".
    Change(AddCastle(kPlayer, {3, 3}, kTown), [](Unit& unit) { unit.set_iscamp(true); });
    EXPECT_EQ(sprite(leader, "_status"), "i_army_battle");

    // The leader's row is edited in place, without an update. The member's icon is refreshed by
    // the change to its own row on the next line.
    Stored(leader)->add_members(member->UID());
    Change(member, [&](Unit& unit) { unit.set_parentuid(leader->UID()); });
    EXPECT_EQ(sprite(member, "_frame"), "Bg_Common_Char_Frame_TeamA");
    // An empty change still sends the row out, which lets the leader's icon pick up the member
    // added above.
    Change(leader, [](Unit&) {});
    EXPECT_EQ(sprite(leader, "_frame"), "Bg_Common_Char_Frame_TeamA_Leader");
    // A team keeps the slot it holds, as its banner's badge does, when the other slot comes free.
    Database().TeamALeaderUID = 0;
    // The leader is moved to slot B by hand while slot A stands empty. The next update must
    // neither move it back to A nor fill A.
    Database().TeamBLeaderUID = leader->UID();
    Change(leader, [](Unit&) {});
    EXPECT_EQ(sprite(leader, "_frame"), "Bg_Common_Char_Frame_TeamB_Leader");
    EXPECT_EQ(Database().TeamALeaderUID, 0);
    // Without members there is no team any more: the frame turns plain and slot B is given back.
    Change(leader, [](Unit& unit) { unit.clear_members(); });
    EXPECT_EQ(sprite(leader, "_frame"), "Bg_Common_Char_Frame");
    EXPECT_EQ(Database().TeamBLeaderUID, 0);

    Remove(member);
    // The hero's icon stays in the queue after its army is gone and falls back to the station
    // sprite. The pointer held here still supplies the id to find it by.
    EXPECT_EQ(sprite(member, "_status"), "i_army_station");

    // Once the queue is on its way out, the icon is left as it is.
    icon(leader)->Object().Parent()->Destroy();
    // The destroyed queue can still be found at this point, so the sprite can be read to show that
    // the peace update did not reach it.
    Change(leader, [](Unit& unit) { unit.set_battle(Unit::ePeace); });
    EXPECT_EQ(sprite(leader, "_status"), "i_army_battle");
}

// The screen's changes are laid out with only what they touch, yet come out as a layout of everything would.
TEST_F(MainScreen, WhatChangesOnTheScreenIsLaidOutAsIfAllWere) {
    const WorldObjectPtr leader = AddArmy(kPlayer, {}, kSwordsmen, 400, kWarden);
    const WorldObjectPtr enemy = AddArmy(kEnemy, {30, 0, 0}, kSwordsmen, 400, kRanger);
    // Applied one after another without a reset, so each layout starts from all that came before.
    // The seven half seconds make 3.5 in all, so the chat is still up when the window narrows.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"heroes queued",
         [&] {
             for (int hero = 1; hero <= 4; ++hero) screen->AddTroopsToQueue(hero);
         }},
        {"a chat", [&] { screen->AddNPCChatInfo(101); }},
        {"an army marching", [&] { Change(leader, [](Unit& unit) { unit.set_state(Unit::eMarch); }); }},
        {"an army fighting", [&] { Change(enemy, [](Unit& unit) { unit.set_battle(Unit::eFighting); }); }},
        {"gold", [&] { Database().AttributeManager().AddGold(123456); }},
        {"the operate menu", [&] { screen->onClickOperateMenuButton(); }},
        {"a narrower window", [&] { Screen::SetSize({1024, 768}); }},
    };
    for (const auto& [change, make] : changes) {
        make();
        RunSeconds(0.5f);
        // Names what a full layout would place differently; an empty answer means that the partial
        // one missed nothing.
        EXPECT_THAT(Testing::LaidOutDifferentlyFromScratch(), IsEmpty()) << change;
    }
}
