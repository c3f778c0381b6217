/*
 * Puts armies, castles and buildings into a test world, lets frames or seconds pass, and reads the
 * widgets that appear on the canvas by their template paths. A test usually selects or changes an
 * object, gives the widget time to react, and then checks what is shown, its text or its bar.
 * Widgets are reused: a removed army's banner can come back for the next one, so some tests hold
 * on to a widget to see that nothing of its former owner remains.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "hud/hud_fixture.hpp"

#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "engine/input/input.hpp"
#include "engine/render/graphics.hpp"
#include "engine/time/routine.hpp"
#include "engine/time/scheduler.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/label.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "support/drawing.hpp"
#include "support/ui.hpp"
#include "ui/ui_system.hpp"
#include "widgets/hud/banner_variants.hpp"
#include "widgets/hud/building_status_widget.hpp"
#include "widgets/hud/camp_widgets.hpp"
#include "widgets/hud/hero_item.hpp"
#include "widgets/hud/hero_widget.hpp"
#include "widgets/hud/hert_widget.hpp"
#include "widgets/hud/unit_plates.hpp"
#include "widgets/hud/unit_view_widget.hpp"
#include "world/hex/hex_utility.hpp"

using namespace Engine;
using namespace Orv;
using namespace testing;
using Testing::RunFrames;
using Testing::RunSeconds;

namespace {

class Hud : public Testing::HudTest {
protected:
    // Null when the army's current widget is of another kind, so callers need an army that has its
    // banner.
    static HeroWidget* Banner(const WorldObjectPtr& army) {
        return dynamic_cast<HeroWidget*>(army->GetCurrentUnitWidget());
    }
};

// An element over a point whose sight the test decides.
class Marker final : public UIHud {
public:
    bool inSight = true;
    // Turns the visibility check itself into the failure, which then surfaces from whatever asked
    // for it.
    bool fails = false;

protected:
    bool CheckVisible() override {
        if (fails) throw std::runtime_error("no sight to be had");
        return inSight;
    }
};

// With nothing drawn, an element that hides out of sight waits: whenever the interface is looked at, and at the next
// drawn frame, it shows and stands as the frames before would have left it.
TEST_F(Hud, WithNothingDrawnAnElementWaitsForALookAndIsThenInItsPlace) {
    Testing::OffscreenDisplay display;
    // Plays the same eight steps with drawing on or off and records, for each, where the node
    // stands and whether its picture is enabled. The two records can then be compared step by
    // step.
    const auto play = [&](bool drawing) {
        Graphics::SetDrawing(drawing);
        SceneObject& target = *SceneObject::Create("Target");
        SceneObject& node = *SceneObject::Create("Marker", &UiSystem::GetCanvasRectTransform()->Object());
        node.AddComponent<Ui::Box>();
        SceneObject& picture = *SceneObject::Create("Picture", &node);
        auto& image = *picture.AddComponent<Ui::Image>();
        auto& marker = *node.AddComponent<Marker>();
        marker.SetTargetTransform(&target);
        std::vector<std::pair<Vec3, bool>> seen;
        const auto step = [&](Vec3 at, bool inSight, bool looked) {
            target.SetPosition(at);
            marker.inSight = inSight;
            RunFrames(1);
            // The answer is thrown away; asking what lies under a point is the look that makes
            // waiting elements catch up.
            if (looked) Input::IsOverUi({1, 1});
            seen.emplace_back(node.LocalPosition(), image.Enabled());
        };
        step({0, 0, 0}, true, true);
        step({3, 0, 2}, true, false);
        step({6, 0, 4}, true, true);
        // Out of sight it hides where it was last seen.
        step({9, 0, 6}, false, true);
        step({12, 0, 8}, true, false);
        step({15, 0, 10}, true, true);
        step({18, 0, 12}, false, false);
        // Drawing resumes before the last step, so that step is settled by a drawn frame and needs
        // no look.
        Graphics::SetDrawing(true);
        step({21, 0, 14}, true, false);
        node.DestroyNow();
        target.DestroyNow();
        return seen;
    };
    const auto drawn = play(true);
    const auto undrawn = play(false);
    ASSERT_THAT(undrawn, SizeIs(drawn.size()));
    // Steps 0, 2, 3 and 5 end in a look and step 7 is drawn; 1, 4 and 6 are neither, so there the
    // two runs may differ.
    for (const size_t looked : {0, 2, 3, 5, 7}) EXPECT_EQ(undrawn[looked], drawn[looked]) << "step " << looked;
    // Between looks it stays as it was.
    EXPECT_EQ(undrawn[1], undrawn[0]);
    EXPECT_NE(drawn[1], drawn[0]) << "the target moves on the screen";
    // At step 6 the target is already out of sight, yet without a look the picture stays as it was
    // at step 5.
    EXPECT_EQ(undrawn[6], undrawn[5]);
    EXPECT_FALSE(drawn[6].second);
    EXPECT_FALSE(drawn[3].second);
}

// One element failing at a look leaves those behind it waiting for the next look, not where they stood for good.
TEST_F(Hud, AnElementThatFailsAtALookDoesNotStrandTheOthers) {
    Testing::OffscreenDisplay display;
    Graphics::SetDrawing(false);
    SceneObject& target = *SceneObject::Create("Target");
    const auto add = [&](const char* name) -> Marker& {
        SceneObject& node = *SceneObject::Create(name, &UiSystem::GetCanvasRectTransform()->Object());
        node.AddComponent<Ui::Box>();
        auto& marker = *node.AddComponent<Marker>();
        marker.SetTargetTransform(&target);
        return marker;
    };
    Marker& failing = add("Failing");
    Marker& other = add("Other");
    RunFrames(1);
    failing.fails = true;
    EXPECT_ANY_THROW(Input::IsOverUi({1, 1}));
    failing.fails = false;

    // A new place for the target gives the next look something to correct; had the other marker
    // been dropped from waiting, it would still stand at the old one.
    target.SetPosition({6, 0, 4});
    RunFrames(1);
    Input::IsOverUi({1, 1});
    const Vec3 looked = other.Object().LocalPosition();
    Graphics::SetDrawing(true);
    // The target has not moved since the look, so a drawn frame must leave the marker exactly
    // where the look put it.
    RunFrames(1);
    EXPECT_EQ(looked, other.Object().LocalPosition());
    EXPECT_EQ(failing.Object().LocalPosition(), other.Object().LocalPosition());
    failing.Object().DestroyNow();
    other.Object().DestroyNow();
    target.DestroyNow();
}

TEST_F(Hud, ABannerWearsItsSidesBarsAndGoesWithItsArmy) {
    for (const auto& [owner, bars] : {std::pair{kPlayer, "Mine"}, {kAlly, "Friend"}, {kEnemy, "Enemy"}}) {
        const WorldObjectPtr army = AddArmy(owner, {});
        army->SetIsSelectTarget();
        // 100 of the 400 soldiers an army gets by default fill a quarter of the bar: 0.25.
        Change(army, [](Unit& unit) { unit.set_hp(100); });
        RunFrames(2);
        for (const std::string group : {"Mine", "Friend", "Enemy"}) {
            EXPECT_EQ(Shows(Banner(army), "Full/" + group), group == bars) << bars;
        }
        EXPECT_FLOAT_EQ(Bar(Banner(army), std::string("Full/") + bars + "/power"), 0.25f);
        EXPECT_EQ(Text(Banner(army), "Full/Info/soldierCount"), "100");
        Remove(army);
        EXPECT_THAT(Out<HeroWidget>(), IsEmpty());
    }
}

TEST_F(Hud, TappingABannerSelectsOnlyAnOwnArmyAndPostsItsHex) {
    std::vector<Vector2i> tapped;
    MessageSystem::AddListener(MessagesConfig::TapHexID, MessageHandler(kApplication, [&](const IMessage& message) {
                                   tapped.push_back(std::any_cast<Vector2i>(message.Data()));
                               }));
    const Vec3 place{30, 0, -40};
    for (const int64_t owner : {kEnemy, kPlayer}) {
        const WorldObjectPtr army = AddArmy(owner, place);
        Banner(army)->Show();
        // Without terrain nothing counts as visible.
        Node(Banner(army), "Lite/armyRoot").GetComponent<Ui::Image>()->SetEnabled(true);
        RunFrames(2);
        // Drops hexes posted during the setup, so that the list holds this tap alone.
        tapped.clear();
        Testing::TapOn(Node(Banner(army), "Lite/armyRoot"));
        // An enemy army is not selected, but its hex is posted all the same.
        EXPECT_EQ(army->enableSelect(), owner == kPlayer);
        EXPECT_THAT(tapped, ElementsAre(HexUtility::Position2Hex(place)));
        Remove(army);
    }
}

TEST_F(Hud, TheFullBannerFoldsHalfASecondAfterTheFirstRequest) {
    const WorldObjectPtr army = AddArmy(kPlayer, {});
    army->SetIsSelectTarget();
    army->ClearSelect();
    RunSeconds(0.3f);
    // The second request comes 0.3 s after the first and must not restart the wait: 0.6 s after
    // the first the banner is folded, though only 0.3 s have passed since the second.
    army->ClearSelect();
    EXPECT_TRUE(Shows(Banner(army), "Full"));
    RunSeconds(0.3f);
    EXPECT_FALSE(Shows(Banner(army), "Full"));
    EXPECT_TRUE(Shows(Banner(army), "Lite"));
}

TEST_F(Hud, TheMarchTimerOutlastsABannerOutOfSightEndsAndIsNotHandedOn) {
    const WorldObjectPtr first = AddArmy(kPlayer, {});
    first->SetIsSelectTarget();
    HeroWidget* banner = Banner(first);
    banner->SetCountDown(3725.5f);
    RunFrames(2);
    // 3725.5 s are 1 h, 2 min and 5.5 s; the parts are not padded with zeros and the fraction is
    // dropped.
    EXPECT_EQ(Text(banner, "Full/timerRoot/timer"), "1:2:5");
    // Out of sight for a moment (off the screen, or the map zoomed out), the march is still counted.
    first->SetVisible(false);
    RunSeconds(2);
    ASSERT_TRUE(banner->Object().ActiveSelf()) << "back in sight";
    EXPECT_TRUE(Shows(banner, "Full/timerRoot"));
    const std::string later = Text(banner, "Full/timerRoot/timer");
    EXPECT_THAT(later, StartsWith("1:2:"));
    RunSeconds(1);
    // The text has to differ from the one read a second ago, which tells a running timer from a
    // frozen one. About 3 s off 3725.5 still leave the minute at 2.
    EXPECT_THAT(Text(banner, "Full/timerRoot/timer"), AllOf(StartsWith("1:2:"), Ne(later)));
    Remove(first);

    const WorldObjectPtr second = AddArmy(kPlayer, {});
    second->SetIsSelectTarget();
    // The checks below mean something only if the second army got the very widget the first gave
    // back.
    ASSERT_EQ(Banner(second), banner);
    EXPECT_FALSE(Shows(banner, "Full/timerRoot"));
    banner->SetCountDown(1.5f);
    RunSeconds(1.2f);
    EXPECT_TRUE(Shows(banner, "Full/timerRoot"));
    RunSeconds(1);
    EXPECT_FALSE(Shows(banner, "Full/timerRoot"));
}

// A banner handed on to another army, or set up again after its army's hero changed, shows the hero it now stands for.
TEST_F(Hud, ABannerShowsThePortraitOfTheHeroItNowStandsFor) {
    const auto portrait = [](const WorldObjectPtr& army) {
        return Node(Banner(army), "Full/heroIcon").GetComponent<Ui::Image>()->GetSprite();
    };
    const WorldObjectPtr first = AddArmy(kPlayer, {});
    first->SetIsSelectTarget();
    RunFrames(2);
    const auto warden = portrait(first);
    ASSERT_TRUE(warden);
    HeroWidget* banner = Banner(first);
    Remove(first);
    RunFrames(2);

    const WorldObjectPtr second = AddArmy(kPlayer, {}, kSwordsmen, 400, kRanger);
    second->SetIsSelectTarget();
    RunFrames(2);
    ASSERT_EQ(Banner(second), banner);
    const auto ranger = portrait(second);
    EXPECT_TRUE(ranger && ranger != warden);
    // Begins with no hero at all, for which an empty sprite is expected, so the ranger's portrait
    // must not linger; after that each hero's own portrait must return.
    for (const auto& [heroes, expected] : {std::pair{std::vector<int>{}, decltype(warden)()},
                                           {std::vector<int>{kRanger}, ranger},
                                           {std::vector<int>{kWarden}, warden}}) {
        Change(second, [&heroes](Unit& unit) { unit.mutable_heros()->Assign(heroes.begin(), heroes.end()); });
        RunFrames(2);
        banner->Setup(*second);
        EXPECT_EQ(portrait(second), expected) << heroes.size();
    }
}

TEST_F(Hud, AFullBannerFadesBeforeItGoesAndFitsItsNamePlate) {
    const WorldObjectPtr army = AddArmy(kPlayer, {});
    army->SetIsSelectTarget();
    RunFrames(2);
    HeroWidget* banner = Banner(army);
    SceneObject& info = Node(banner, "Full/Info");
    StartRoutine(banner, banner->adjustFullModeInfoPos());
    RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(info.LocalPosition().x, 0) << "the plate is as wide as the design";

    // The reference turns false if the banner is destroyed, so both ways of going, destroyed or
    // merely inactive, pass the check at the end.
    const Engine::Ref<HeroWidget> held = banner;
    banner->CloseThenHide();
    RunSeconds(0.5f);
    EXPECT_TRUE(held && held->Object().ActiveSelf());
    RunSeconds(1);
    EXPECT_FALSE(held && held->Object().ActiveSelf());
}

TEST_F(Hud, TwoLeadersGetASlotAndKeepItsBadge) {
    std::vector<WorldObjectPtr> leaders;
    const auto badge = [&](int i) {
        return Node(Banner(leaders[i]), "Lite/armyRoot/LeaderIcon").GetComponent<Ui::Image>();
    };
    for (int i = 0; i < 3; ++i) {
        leaders.push_back(AddArmy(kPlayer, {i * 20, 0, 0}, kSwordsmen, 400, i + 1));
        // Gives the unit a member. The first two leaders whose banners then switch mode are found
        // in slots A and B; the third comes when both are taken.
        leaders.back()->unit()->add_members(900 + i);
        Banner(leaders.back())->SwitchMode(false, false);
    }
    EXPECT_EQ(Data::Database().TeamALeaderUID, leaders[0]->UID());
    EXPECT_EQ(Data::Database().TeamBLeaderUID, leaders[1]->UID());
    // Puts the wrong badge on the second banner, so the next SwitchMode must restore the one that
    // belongs to its slot.
    badge(1)->SetSprite(badge(0)->GetSprite());
    Banner(leaders[1])->SwitchMode(false, false);
    EXPECT_NE(badge(1)->GetSprite(), badge(0)->GetSprite());
}

TEST_F(Hud, CombatTextsStreamPerUnitAndLeaveTheirTargetInPlace) {
    SceneObject* target = SceneObject::Create("Target");
    // All four texts are asked for at once, but only one appears right away; the rest wait their
    // turn, with three out after 0.16 s and the fourth later.
    for (int i = 0; i < 3; ++i) HertWidget::Create(9, Vec3(), "-5", kWhite, 7);
    HertWidget::Create(2, *target, "-7", kWhite, 8);
    EXPECT_THAT(Out<HertWidget>(), SizeIs(1));
    RunSeconds(0.16f);
    EXPECT_THAT(Out<HertWidget>(), SizeIs(3));
    // The target first hit takes its turn first, so the other's text comes before it.
    EXPECT_EQ(Text(Out<HertWidget>()[0], "damageText"), "-7");
    RunSeconds(1.5f);
    EXPECT_THAT(Out<HertWidget>(), SizeIs(4));
    // A text rises from its target without carrying it along, and leaves no child on it when it
    // ends.
    EXPECT_EQ(target->Position(), Vec3());
    RunSeconds(1);
    EXPECT_THAT(Out<HertWidget>(), IsEmpty());
    EXPECT_EQ(target->ChildCount(), 0);
}

TEST_F(Hud, CombatTextsStillWaitingWhenTheApplicationEndsAreNotShownInTheNextWorld) {
    for (int i = 0; i < 3; ++i) HertWidget::Create(9, Vec3(), "-5", kWhite, 7);
    // Two of the three are still waiting and are dropped with the routines. The one already on the
    // canvas stays, hence a single "-5" beside the new text.
    Scheduler::DropRoutines();
    HertWidget::Create(2, Vec3(), "-7", kWhite, 7);
    RunSeconds(1);
    std::vector<std::string> texts;
    for (HertWidget* text : Out<HertWidget>()) texts.push_back(Text(text, "damageText"));
    EXPECT_THAT(texts, testing::UnorderedElementsAre("-5", "-7"));
}

// A castle's texts start above its health bar, and a soldier's where he stands.
TEST_F(Hud, ACastlesTextsRiseFromAboveItsNameAndHealthBar) {
    const WorldObjectPtr castle = AddCastle(kEnemy, {3, 3});
    const WorldObjectPtr army = AddArmy(kPlayer, {});
    // Both texts are given the same point, so the difference in height comes from the unit that
    // the id names.
    HertWidget::Create(castle->UID(), Vec3(), "-900", kWhite, 7);
    HertWidget::Create(army->UID(), Vec3(), "-5", kWhite, 7);
    RunSeconds(0.16f);
    std::map<std::string, float> heights;
    for (HertWidget* text : Out<HertWidget>())
        heights[Text(text, "damageText")] = text->TargetTransform()->Position().y;
    EXPECT_GT(heights.at("-900"), 4);
    EXPECT_LT(heights.at("-5"), 2);
}

TEST_F(Hud, TheCountDownWaitsOutAPauseAndIgnoresAStaleDespawn) {
    const WorldObjectPtr army = AddArmy(kPlayer, {});
    int finished = 0;
    const auto first = CountDownWidget::Create(*army);
    first->Setup(1, Delegate<>(kApplication, [&] { ++finished; }));
    RunSeconds(0.55f);
    Time::SetScale(0);
    // Frames go on at scale 0 but the count must not: 0.55 s of the 1 s leaves the bar near the
    // middle.
    RunFrames(120);
    Time::SetScale(1);
    EXPECT_NEAR(Bar(first, "_imgCounter"), 0.5f, 0.1f);
    // 0.55 + 0.7 = 1.25 s of running time exceeds the 1 s, and the callback must have come just
    // once.
    RunSeconds(0.7f);
    EXPECT_EQ(finished, 1);

    const auto second = CountDownWidget::Create(*army);
    // The first count is over, so its handle is stale; despawning through it must not take away
    // the second, even if both use one widget.
    CountDownWidget::Despawn(first);
    RunSeconds(0.5f);
    EXPECT_THAT(Out<CountDownWidget>(), ElementsAre(second.Get()));
}

TEST_F(Hud, APlateShowsDamageAndTheEffectsOfTheSelectedBuilding) {
    const WorldObjectPtr castle = AddCastle(kEnemy, {4, 4});
    const BuildingStatusWidget* plate = Out<BuildingStatusWidget>().at(0);
    EXPECT_THAT(Text(plate, "playerNameRoot/playerName"), Not(IsEmpty()));
    EXPECT_FALSE(Shows(plate, "Panel/hpSlider"));
    Change(castle, [](Unit& unit) { unit.set_hp(unit.hp() / 2); });
    EXPECT_TRUE(Shows(plate, "Panel/hpSlider"));
    EXPECT_NEAR(Bar(plate, "Panel/hpSlider"), 0.5f, 0.01f);
    Remove(castle);

    const WorldObjectPtr farm = AddBuilding(kPlayer, {8, 8}, kFarmstead);
    // Fetched anew because the castle's plate went with it, and the earlier pointer may no longer
    // stand for anything shown.
    plate = Out<BuildingStatusWidget>().at(0);
    EXPECT_FALSE(Shows(plate, "playerNameRoot"));
    farm->SetIsSelectTarget();
    EXPECT_TRUE(Shows(plate, "Panel/attributeRoot/Effect1"));
    // The message is handled before the call returns, so no frame is needed ahead of the check.
    MessageSystem::SendMessage("WorldCraftStateTriggerMsg");
    EXPECT_FALSE(Shows(plate, "Panel/attributeRoot"));
}

TEST_F(Hud, TheArrowPointsAtAnArmyOnlyWhileItIsOffTheScreen) {
    SceneObject* canvas = Testing::MakeCanvas();
    const auto near = UnitViewWidget::CreateByUnit(*AddArmy(kPlayer, {}), canvas);
    const WorldObjectPtr army = AddArmy(kPlayer, {200, 0, 0}, kSwordsmen, 400, kRanger);
    const auto far = UnitViewWidget::CreateByUnit(*army, canvas);
    RunFrames(2);
    EXPECT_FALSE(Shows(near, "DirectionImage"));
    EXPECT_TRUE(Shows(far, "DirectionImage"));
    // The arrow points along its own up axis; the army lies 200 to the right, so that axis has
    // turned to x = 1.
    EXPECT_NEAR(Node(far, "DirectionImage").Up().x, 1, 0.01f);
    far->GetComponent<Ui::Button>()->Click();
    EXPECT_TRUE(army->enableSelect());

    far->Hide();
    const auto group = UnitViewWidget::CreateByGroup(1, canvas);
    RunFrames(2);
    EXPECT_TRUE(Shows(group, "GroupImage"));
    EXPECT_FALSE(Shows(group, "DirectionImage"));
}

TEST_F(Hud, TheOtherPlatesShowTheirObject) {
    const WorldObjectPtr castle = AddCastle(kPlayer, {4, 4});
    const auto city = CityNameWidget::Create(*castle);
    EXPECT_EQ(Node(city, "playerNameRoot/playerName").GetComponent<Ui::Label>()->GetColor(), (Color{0, 1, 0, 1}));

    const WorldObjectPtr army = AddArmy(kEnemy, {-60, 0, -60});
    const auto fight = FightInfoWidget::Create(*army);
    EXPECT_TRUE(Shows(fight, "bottomNameInfoRoot"));
    army->SetIsSelectTarget();
    // Setup runs again so that the widget takes up the selected state, in which the bottom name
    // plate is hidden and the left one is read.
    fight->Setup(*army);
    EXPECT_FALSE(Shows(fight, "bottomNameInfoRoot"));
    EXPECT_EQ(Text(fight, "leftNameInfoRoot/soldierCount"), "400");
    EXPECT_EQ(Text(ArmyWidget::Create(*army), "Lite/armyRoot/playerName"), Text(fight, "leftNameInfoRoot/playerName"));

    UnitWidget* plate = SceneObject::Create("Plate")->AddComponent<UnitWidget>();
    plate->Setup(*army);
    EXPECT_EQ(plate->getAdjustOffsetValue(), 1600);
    plate->Setup(*castle);
    EXPECT_EQ(plate->getAdjustOffsetValue(), 850);
}

TEST_F(Hud, AHeroEntryShowsItsRankAndReportsBeingChosen) {
    auto* item = SpawnSystem::InstantiateTemplate("HeroItem", "Prefab/UIWidget/World/", Testing::MakeCanvas())
                     ->GetComponent<HeroItem>();
    Hero hero;
    hero.set_template_id(kRanger);
    hero.set_rank(2);
    std::vector<int> chosen;
    item->InitHeroItem(hero, {kApplication, [&](const Hero& one) { chosen.push_back(one.template_id()); }});
    EXPECT_TRUE(Shows(item, "Stars/Star2"));
    EXPECT_FALSE(Shows(item, "Stars/Star3"));
    Testing::TapOn(item->Object());
    // A second tap on an entry already chosen must not report it again.
    Testing::TapOn(item->Object());
    EXPECT_THAT(chosen, ElementsAre(kRanger));
}

}  // namespace
