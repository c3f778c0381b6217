/*
 * Drives the culture tree screen, its study panel, the eureka splash and the skill entry through
 * simulated taps, wheel turns, pinches and time, then checks what is drawn and what the game
 * server's attributes hold. The fixture writes a small tree and a stage that uses it before any
 * screen opens, so the expectations rest on that layout. Most tests call Open first, because the
 * helpers for nodes and lines read the live screen instance. Gold and learned technologies live in
 * the shared database, and a node shows a change made there after a refresh or a new opening.
 */
#include "core/game_time_manager.hpp"
#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "data/rows/particle_rows.hpp"
#include "data/rows/stage_rows.hpp"
#include "engine/effects/particle_system.hpp"
#include "engine/input/gestures.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/pool.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/box.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/scroll_view.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/label.hpp"
#include "resources/spawn_system.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "support/game_test.hpp"
#include "support/input.hpp"
#include "support/screen_text.hpp"
#include "support/ui.hpp"
#include "ui/color_config.hpp"
#include "ui/effects/image_effects.hpp"
#include "ui/screens/culture/ui_culture_tree.hpp"
#include "ui/ui_system.hpp"
#include "widgets/culture/culture_tree_widgets.hpp"
#include "widgets/culture/culture_units.hpp"
#include "widgets/culture/skill_item.hpp"
#include "world/culture/culture_tree_manager.hpp"

namespace Testing {
namespace {

using namespace Engine;
using namespace Orv;
using enum CultureUnitStatus;
using testing::ElementsAre;
using testing::HasSubstr;
using UIConfig::UIID;

constexpr int kDrill = 1, kFletching = 7, kPikes = 2;
// Equals the gold the fixture hands out, so one study of Drill leaves 0, and a single coin less
// makes it unaffordable.
constexpr int kDrillPrice = 200;

// The centre, the culture numbered as the first technology is. Drill is a large node above it and Fletching a small one
// to its right; Pike Squares, a middle node, lies beyond Drill. The last point has no widget, and three links lack an
// end.
class CultureTreeScreen : public GameTest {
protected:
    // The start is deferred so that the tree resource exists before the root comes up. The stage
    // row has to be in its table before SetStage selects 91, since that row is what leads to
    // culture tree 1.
    CultureTreeScreen() : GameTest(Start::Later) {
        WriteResource("Json/CultureTree/1.json", R"({"Points": [
            {"Type": 0, "ID": 1, "Pattern": 1, "x": 0, "y": 0},
            {"Type": 1, "ID": 1, "Pattern": 0, "x": 0, "y": 200},
            {"Type": 1, "ID": 7, "Pattern": 2, "x": 300, "y": 0},
            {"Type": 1, "ID": 2, "Pattern": 1, "x": 0, "y": 400},
            {"Type": 1, "ID": 4, "Pattern": 3, "x": -300, "y": 0}],
          "Links": [{"LinkA": 0, "LinkB": 1}, {"LinkA": 0, "LinkB": 2}, {"LinkA": 1, "LinkB": 3},
                    {"LinkA": 3, "LinkB": -1}, {"LinkA": 1, "LinkB": 99}, {"LinkA": 0, "LinkB": 4}]})");
        StartRoot();
        SetTable<Data::StageJsonData>(R"([{"stage_id": 91, "force_id": 1, "hero_id": 1, "culture_tree": 1}])");
        Data::Database().SetPlayerOrvID(0);
        Data::Database().SetStage(91);
        Attributes().SetGold(kDrillPrice);
    }

    static GameServerAttribute::GameAttribute& Attributes() { return Data::Database().AttributeManager(); }

    // Thirty frames let the screen finish fading in, so that taps and alpha checks meet a settled
    // screen.
    static UICultureTree& Open() {
        UiSystem::SwitchTo(UIID::UICultureTree);
        RunFrames(30);
        return *UICultureTree::instance();
    }

    // Searches the technology nodes alone. The centre also has ID 1, so a search over both lists
    // could return it in place of Drill.
    static SkillPointBaseUnit& Node(int tech) {
        for (SkillPointBaseUnit* node : UICultureTree::instance()->SkillPoints()) {
            if (node->ID() == tech) return *node;
        }
        throw std::runtime_error("no node");
    }

    // Lines follow the order of the links in the JSON. The three usable links come first there, so
    // 0 is centre to Drill, 1 is centre to Fletching and 2 is Drill to Pike Squares.
    static SkillLinkLine& Line(int index) { return *UICultureTree::instance()->LinkLines().at(index); }

    // An image without a sprite gives an empty name. The part has to exist and carry an image, as
    // neither is checked.
    static std::string SpriteOf(const SceneObject& object, std::string_view part) {
        const auto* image = object.Find(part)->GetComponent<Ui::Image>();
        return image->GetSprite() ? image->GetSprite()->Name() : "";
    }

    // Counts the live copies of one particle effect by going from its table row to the resource
    // path, then to the pooled template and that template's sub-pool. An effect whose template the
    // pool does not know counts as 0 instead of failing.
    static size_t Effects(int particleId) {
        const Pool* pool = Pool::Find("Particle");
        const auto original = pool->FindTemplate(DataSystem::GetData<Data::ParticleJsonData>(particleId)->path());
        return original ? pool->SubPoolOf(*original)->SpawnedInstances().size() : 0;
    }

    // As the screen does after a study.
    static void RefreshedNodes() { UICultureTree::instance()->RefreshUnitStatus(); }

    // Paused means a time scale of exactly 0; slowed time would not count.
    static bool Paused() { return !GameTimeManager::Instance().GetTimeScale(); }
};

TEST_F(CultureTreeScreen, TheStagesTreeHasAWidgetForEveryUsablePointAndLink) {
    UICultureTree& screen = Open();
    // The three unusable links must be dropped quietly, without an error in the log.
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    ASSERT_EQ(screen.CulturePoints().size(), 1);
    ASSERT_EQ(screen.SkillPoints().size(), 3) << "the point of pattern 3 has no widget";
    ASSERT_EQ(screen.LinkLines().size(), 3) << "no line for an end of -1, 99 or without a widget";
    EXPECT_EQ(Line(0).StartPoint(), screen.CulturePoints()[0].Get());
    EXPECT_EQ(Line(0).EndPoint(), &Node(kDrill));
    for (int line : {0, 1, 2}) {
        // Siblings are drawn in order, so a lower index puts the line beneath the node.
        EXPECT_LT(Line(line).Object().SiblingIndex(), screen.CulturePoints()[0]->Object().SiblingIndex())
            << "lines lie under the nodes";
    }

    // Drill and Fletching hang directly on the centre and can be studied at once. Pike Squares
    // waits for Drill, so it starts locked.
    EXPECT_EQ(Node(kDrill).unitStatus(), Unlock);
    EXPECT_EQ(Node(kFletching).unitStatus(), Unlock);
    EXPECT_EQ(Node(kPikes).unitStatus(), Lock);
    EXPECT_EQ(Line(0).unitStatus(), UnLink);
    EXPECT_EQ(Node(kPikes).Object().LocalScale().x, CultureTreeManager::MiddleSkillPointScale);
    EXPECT_EQ(Node(kDrill).Description(), "Drill");
    EXPECT_EQ(SpriteOf(Node(kFletching).Object(), "bgImg"), "ligh_point01");
    EXPECT_EQ(SpriteOf(Node(kDrill).Object(), "frame"), "technology_unlock_frame");
    EXPECT_TRUE(Node(kDrill).Object().Find("mask")->ActiveSelf());
    EXPECT_FALSE(Node(kPikes).Object().Find("mask")->ActiveSelf());

    // Each body reaches from its start to its end, to the right as well as up.
    for (int line : {0, 1, 2}) {
        const Ui::Box& body = Ui::Box::Of(*Line(line).Object().Find("lineBody"));
        const auto corners = body.WorldCorners();
        const Vec3 tip = (corners[1] + corners[2]) * 0.5f;
        const Vec3 end = Line(line).EndPoint()->Object().Position();
        EXPECT_LT(glm::distance(tip, end), 2.f) << "line " << line;
    }
}

TEST_F(CultureTreeScreen, StudyingPaysGrowsTheLinkAndThenLightsTheNodeWhilePaused) {
    Open();
    TapOn(Node(kDrill).Object());
    RunFrames(30);
    EXPECT_TRUE(IsOnScreen("Infantry attack +10%."));
    Press("Study");
    // One frame is enough: gold, learned state and link status change at once, while the drawing
    // catches up over the following seconds.
    RunFrames(1);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Attributes().PlayerGold(), 0) << "the exact price is enough";
    EXPECT_TRUE(Attributes().IsLearnedTech(kDrill));
    EXPECT_TRUE(IsOnScreen("0"));
    EXPECT_EQ(Line(0).unitStatus(), Link);
    EXPECT_EQ(Line(0).StartPoint()->unitType(), CultureUIUnit::UnitType::Culture)
        << "the centre shares the technology's number, but its lines keep their direction";
    EXPECT_EQ(Line(2).StartPoint(), &Node(kPikes)) << "the studied technology's own line turns round";

    // Game time stands still here, so the growth must run on unscaled time. At 0.35 seconds the
    // line is partway, and the node keeps its unlocked frame until the line reaches it.
    RunSeconds(0.35f);
    EXPECT_GT(Line(0).CurLinkLength(), 0.2f * Line(0).FinalLength());
    EXPECT_LT(Line(0).CurLinkLength(), 0.8f * Line(0).FinalLength());
    EXPECT_EQ(SpriteOf(Node(kDrill).Object(), "frame"), "technology_unlock_frame");
    EXPECT_EQ(Effects(SkillLinkLine::kLinkEffect), 1);
    // Now 0.85 seconds have passed since the study. The line is full, and its arrival is what
    // swaps the frame and starts the learned and unlock effects.
    RunSeconds(0.5f);
    EXPECT_EQ(Line(0).CurLinkLength(), Line(0).FinalLength());
    EXPECT_EQ(SpriteOf(Node(kDrill).Object(), "frame"), "technology_frame");
    EXPECT_EQ(Effects(SkillPointUnit::kLearnedEffect), 1);
    EXPECT_EQ(Effects(SkillPointUnit::kUnlockEffect), 1) << "Pike Squares opens";
    // The line to Pike Squares is open but not yet studied, and it is drawn at full length without
    // growing.
    EXPECT_EQ(Line(2).unitStatus(), UnLink);
    EXPECT_EQ(Line(2).CurLinkLength(), Line(2).FinalLength());
}

TEST_F(CultureTreeScreen, ThePanelOffersTheStudyOnlyWhenItCanBePaid) {
    Open();
    Attributes().SetGold(kDrillPrice - 1);
    auto panel = CultureTreeTechInfoWidget::Create(&Node(kDrill));
    RunFrames(20);
    // The lambdas capture the panel variable by reference, so after it is reassigned further down
    // they read the new panel.
    const auto price = [&] { return panel->Object().Find("Window/Price/priceInfoText")->GetComponent<Ui::Label>(); };
    const auto study = [&] { return panel->Object().Find("Window/Price/Study")->ActiveSelf(); };
    EXPECT_FALSE(study());
    EXPECT_EQ(price()->GetColor(), (Color{1, 0, 0, 1}));
    // 199 + 1 reaches the price of 200 exactly. No frame runs before the checks, so the panel has
    // to react to the change itself.
    Attributes().AddGold(1);
    EXPECT_TRUE(study()) << "a change of gold counts at once";
    EXPECT_EQ(price()->GetColor(), kWhite);

    const auto grey = [&] { return panel->Object().GetComponentInChildren<UIGray>()->IsGray(); };
    const auto coin = [&] { return panel->Object().Find("Window/Price/priceInfoIcon")->ActiveSelf(); };
    EXPECT_FALSE(grey());
    // The same panel is set up again for another node, so every part of its look must be replaced,
    // not just the price.
    panel->Setup(&Node(kPikes));
    EXPECT_FALSE(study());
    EXPECT_EQ(price()->Text(), "450");
    EXPECT_EQ(price()->GetColor(), ColorConfig::hexToColor("#737372")) << "a locked price is grey";
    EXPECT_TRUE(grey() && coin());
    // Calls the handler directly although the button is hidden. The handler has to refuse by
    // itself, since hiding the button does not guard this path.
    panel->OnClickStudy();
    EXPECT_FALSE(Attributes().IsLearnedTech(kPikes));
    EXPECT_EQ(Attributes().PlayerGold(), kDrillPrice);

    // A technology already learned costs nothing, and nothing hears of it.
    int studied = 0;
    // The handler refers to this object, which therefore has to exist before the registration.
    Tracked listener;
    MessageSystem::AddListener(MessagesConfig::StudyCultureSkill, {&listener, [&](const IMessage&) { ++studied; }});
    // This writes the learned state straight into the attributes, bypassing the screen. The
    // refresh brings the node up to date before a panel is built from it.
    Attributes().LearnedTech(kDrill);
    RefreshedNodes();
    panel = CultureTreeTechInfoWidget::Create(&Node(kDrill));
    EXPECT_EQ(price()->Text(), "Learned");
    EXPECT_EQ(price()->GetColor(), ColorConfig::hexToColor("#D4AF79"));
    EXPECT_TRUE(!study() && !coin() && !grey());
    // The gold is still exactly 200, enough to pay again, so only the learned state can stop a
    // second payment.
    panel->OnClickStudy();
    EXPECT_EQ(Attributes().PlayerGold(), kDrillPrice);
    EXPECT_EQ(studied, 0);
}

TEST_F(CultureTreeScreen, EveryShowBuildsTheTreeAnewAndLeavingUndoesWhatShowingDid) {
    UICultureTree& screen = Open();
    EXPECT_EQ(screen.GetComponent<Ui::Group>()->Alpha(), 1) << "opaque once it has faded in, so no world shows through";
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(UiSystem::IsFreeze());
    EXPECT_FALSE(Gestures().yieldToUi);
    // The reference turns false once its node is destroyed, which lets the later check tell
    // destruction from mere hiding.
    const Ref<SkillPointBaseUnit> before = &Node(kDrill);
    TapOn(Node(kDrill).Object());
    RunFrames(20);
    ASSERT_TRUE(screen.TechInfoWidget());

    // Leaving must restore all that showing changed: time, the UI freeze and the gestures'
    // yielding to the UI.
    UiSystem::SwitchTo(UIID::None);
    RunFrames(30);
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(UiSystem::IsFreeze());
    EXPECT_TRUE(Gestures().yieldToUi);
    EXPECT_FALSE(screen.CurrentMap());
    auto* panel =
        SpawnSystem::GetUIWidget<CultureTreeTechInfoWidget>(SpawnConfig::UIWidgetEnum::CultureTreeTechInfoWidget);
    EXPECT_TRUE(panel && !panel->Object().ActiveSelf()) << "the panel leaves with the tree";

    // Learned while the screen is closed, so the next opening has to read the state from the
    // attributes instead of receiving a study message.
    Attributes().LearnedTech(kDrill);
    Open();
    RunFrames(2);
    EXPECT_FALSE(before) << "the old nodes are gone, not parked";
    EXPECT_EQ(screen.SkillPoints().size(), 3);
    EXPECT_EQ(Node(kDrill).unitStatus(), Learned);
    EXPECT_EQ(SpriteOf(Node(kDrill).Object(), "frame"), "technology_frame") << "drawn at once on opening";
    // Opening draws a finished state. The effect belongs to the moment of studying and must not
    // replay.
    EXPECT_EQ(Effects(SkillPointUnit::kLearnedEffect), 0);
    EXPECT_EQ(Line(0).CurLinkLength(), Line(0).FinalLength());
    const Pool* pool = Pool::Find("UIWidget");
    // Drill and Pike Squares share the large template, while Fletching uses the small one. Two
    // live copies therefore mean the first showing's nodes are no longer counted; had they stayed,
    // there would be four.
    EXPECT_EQ(pool->SubPoolOf(*pool->TemplateOf(Node(kDrill).Object()))->SpawnedInstances().size(), 2);
}

TEST_F(CultureTreeScreen, TheWheelAndPinchesZoomWithinTheNearestAndFarthestViews) {
    UICultureTree& screen = Open();
    SceneObject& content = *screen.Object().Find("TreeScrollView/Viewport/TreeMapContent");
    // A small turn zooms out without reaching the limit. The much larger one after it would
    // overshoot, so it must stop at 0.3.
    TurnWheel({640, 360}, -3);
    RunFrames(20);
    const float zoomedOut = content.LocalScale().x;
    EXPECT_LT(zoomedOut, 1);
    EXPECT_TRUE(screen.Object().GetComponentInChildren<Ui::ScrollView>()->Vertical()) << "scrolls again after it";
    TurnWheel({640, 360}, -60);
    RunFrames(40);
    EXPECT_FLOAT_EQ(content.LocalScale().x, 0.3f);
    // Each pinch spreads the fingers from 100 to 1400, far more than is needed to get back from
    // 0.3, so the scale must stop at 1.
    for (int pinch = 0; pinch < 4; ++pinch) {
        Pinch({640, 360}, 100, 1400, 20);
        RunFrames(20);
    }
    EXPECT_FLOAT_EQ(content.LocalScale().x, 1);
    // A direct call applies at once: 1 - 0.25 gives 0.75 with no frame in between.
    screen.Zoom(-0.25f);
    EXPECT_FLOAT_EQ(content.LocalScale().x, 0.75f);
}

TEST_F(CultureTreeScreen, TheEurekaSplashClosesOnceByATapOrAfterThreeSeconds) {
    EurekaWidget::Create(4001, "tech_drill");
    RunFrames(20);
    EXPECT_TRUE(IsOnScreen("Drill"));
    EXPECT_TRUE(Paused());
    // Slightly more than three seconds, and since the splash pauses the game, its timer cannot
    // depend on game time.
    RunSeconds(3.2f);
    EXPECT_FALSE(IsOnScreen("Drill"));
    EXPECT_FALSE(Paused());

    auto splash = EurekaWidget::Create(4001, "tech_drill");
    RunFrames(60);
    TapOn(*splash->Object().Find("backMask"));
    RunFrames(20);
    EXPECT_FALSE(Paused());
    Open();
    // Long enough for the tapped splash's timer to have run out. If it still fired, it would close
    // the tree or lift the pause that now belongs to the tree.
    RunSeconds(3.5f);
    EXPECT_EQ(UiSystem::GetCurrentUIID(), UIID::UICultureTree) << "the tapped splash does not come back to close";
    EXPECT_TRUE(Paused());
}

TEST_F(CultureTreeScreen, ALargeNodeRefusesTheSmallPattern) {
    auto node = SpawnSystem::SpawnPoolUIWidget<SkillPointUnit>(SpawnConfig::UIWidgetEnum::SkillPointWidet);
    node->SetTableID(kPikes);
    node->SetPattern(1);
    // The pattern number is stored although it is reported as an error, but the scale stays that
    // of pattern 1.
    node->SetPattern(2);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Pattern 2")));
    EXPECT_EQ(node->Pattern(), 2);
    EXPECT_EQ(node->Object().LocalScale().x, CultureTreeManager::MiddleSkillPointScale);
}

TEST_F(CultureTreeScreen, ASkillEntryShowsItsSkillOpenOrLockedAndAsksForItsDetailsWhileHeld) {
    auto* item = SpawnSystem::InstantiateTemplate("SkillItem", "Prefab/UIWidget/World/", MakeCanvas())
                     ->GetComponent<SkillItem>();
    std::vector<int> asked;
    Tracked listener;
    item->Setup(1, false, {&listener, [&](int id) { asked.push_back(id); }});
    RunFrames(2);
    const auto shown = [&](std::string_view part) { return item->Object().Find(part)->ActiveSelf(); };
    EXPECT_TRUE(shown("_skillLockMask") && shown("_lockTitle") && !shown("_title"));
    EXPECT_EQ(item->Object().Find("_lockTitle")->GetComponent<Ui::Label>()->Text(), "Shield Charge");
    // A second setup must undo the locked look at once, as no frame runs before the checks. It
    // also replaces the callback: one press and release yields two entries, not four.
    item->Setup(1, true, {&listener, [&](int id) { asked.push_back(id); }});
    EXPECT_TRUE(!shown("_skillLockMask") && shown("_title") && shown("_info"));

    const Vec2 middle = MiddleOf(item->Object());
    Press(middle);
    RunFrames(2);
    Release();
    RunFrames(2);
    // Pressing asks for skill 1, and releasing sends 0 to end the request.
    EXPECT_THAT(asked, ElementsAre(1, 0));
}

}  // namespace
}  // namespace Testing
