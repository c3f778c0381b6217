/*
 * Drives screens, scene switches, message boxes, timed messages, alerts, settings, tweens and
 * panels through the game's own calls, lets frames or seconds pass and checks what is on screen,
 * what was counted and what still exists. A time scale of 0 stands for a paused game and separates
 * what follows the game's time from what runs regardless of it. A Ref held across steps tells
 * whether an object was reused or destroyed. Several tests depend on when a listener is
 * registered, because a scene switch empties the message bus.
 */
#include <gmock/gmock.h>

#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "core/scene_manager.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphics/image.hpp"
#include "net/socket_core.hpp"
#include "resources/audio/audio_system.hpp"
#include "resources/spawn_system.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "support/game_test.hpp"
#include "support/loopback.hpp"
#include "support/screen_text.hpp"
#include "support/ui.hpp"
#include "ui/framework/v_behaviour.hpp"
#include "ui/framework/v_ui_behaviour.hpp"
#include "ui/tween/tweeners.hpp"
#include "ui/ui_system.hpp"
#include "widgets/common/alert_widget.hpp"
#include "widgets/common/pop_message.hpp"
#include "widgets/common/setting_widget.hpp"
#include "widgets/common/timed_messages.hpp"
#include "widgets/common/yes_message.hpp"

namespace Testing {
namespace {

using namespace Engine;
using namespace Orv;
using UIConfig::UIID;

class Screens : public GameTest {
protected:
    // A widget that was never spawned and one that is inactive, or sits below an inactive parent,
    // give the same answer: not out.
    static bool IsOut(SpawnConfig::UIWidgetEnum id) {
        const auto* widget = SpawnSystem::GetUIWidget<Velora::UI::WidgetAnimationController>(id);
        return widget && widget->Object().ActiveInHierarchy();
    }
};

TEST_F(Screens, AScreenAskedForTwiceOpensOnceWhilePausedAndIsParkedForReuse) {
    UiSystem::SwitchTo(UIID::UILogin);
    UiSystem::SwitchTo(UIID::UILogin);
    // The current id changes with the request itself, before a single frame has run. The open
    // screen is looked up only after a second.
    EXPECT_EQ(UiSystem::GetCurrentUIID(), UIID::UILogin);
    RunSeconds(1);
    const Ref<UiSystem::Screen> first = UiSystem::GetOpenScreen(UIID::UILogin);
    ASSERT_TRUE(first);

    // Frames still run at scale 0, so closing and reopening must not depend on the game's time.
    Time::SetScale(0);
    UiSystem::SwitchTo(UIID::None);
    RunFrames(60);
    EXPECT_FALSE(UiSystem::GetOpenScreen(UIID::UILogin));
    // A closed screen is no longer reported as open, but its object lives on at the hide position.
    // That is why the next request can return the very same screen.
    EXPECT_EQ(first->Object().LocalPosition(), UIConfig::HidePosition);
    UiSystem::SwitchTo(UIID::UILogin);
    RunFrames(60);
    EXPECT_EQ(UiSystem::GetOpenScreen(UIID::UILogin), first.Get());

    UiSystem::SwitchTo(UIID::None);
    // Left closed for the whole destroy time, counted at sixty frames a second, the parked screen
    // is destroyed and the Ref turns false.
    RunFrames(60 * UIConfig::UIDestroyTime);
    EXPECT_FALSE(first);
}

TEST_F(Screens, ASceneSwitchLeavesNoScreenWidgetOrListenerOfTheOldScene) {
    WriteResource("Scenes/world.yaml", "objects: []");
    UiSystem::SwitchTo(UIID::UILogin);
    RunSeconds(1);
    const Ref<UiSystem::Screen> old = UiSystem::GetOpenScreen(UIID::UILogin);
    int heard = 0;
    // Registered with kApplication and not with an object of the old scene; the switch must drop
    // it all the same.
    MessageSystem::AddListener("ping", {kApplication, [&](const IMessage&) { ++heard; }}, true);

    SceneManager::Instance().LoadSceneAsync(SceneKey::world);
    ASSERT_TRUE(RunUntil([] { return IsOut(SpawnConfig::UIWidgetEnum::Loading); }));
    // Asked for while the loading widget already covers the switch, so the box belongs to the old
    // scene and must not turn up in the new one.
    YesMessage::ShowMessage("Too late", "");
    RunSeconds(1.5f);
    EXPECT_EQ(Scenes::CurrentName(), "world");
    // The new scene is current before the loading widget leaves. The widget still covers it at 1.5
    // seconds and must be gone two seconds later.
    EXPECT_TRUE(IsOut(SpawnConfig::UIWidgetEnum::Loading));
    RunSeconds(2);
    MessageSystem::SendMessage("ping");
    RunFrames(2);
    EXPECT_FALSE(IsOut(SpawnConfig::UIWidgetEnum::Loading));
    EXPECT_FALSE(old);
    EXPECT_FALSE(IsOnScreen("Too late"));
    EXPECT_EQ(heard, 0);

    SceneManager::Instance().LoadSceneAsync("nowhere");
    // Exactly one error is expected, and it has to name the scene that could not be loaded.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("nowhere")));
}

TEST_F(Screens, AnAddedSceneKeepsEverythingAndASwitchDropsWhatTheOldSceneStillAwaited) {
    WriteResource("Scenes/world.yaml", "objects: []");
    WriteResource("Scenes/overlay.yaml", "objects: [{name: Added}]");
    std::vector<bool> switches;
    int late = 0;
    MessageSystem::AddListener(MessagesConfig::SwitchSceneMessage, {kApplication, [&](const IMessage& message) {
                                                                        // The payload is true for an added scene and false
                                                                        // for a switch.
                                                                        switches.push_back(*message.Payload<bool>());
                                                                    }});
    MessageSystem::AddListener("late", {kApplication, [&](const IMessage&) { ++late; }});
    const std::string before = Scenes::CurrentName();

    SceneManager::Instance().LoadSceneAsync(SceneNameHolder{"overlay", true});
    ASSERT_TRUE(RunUntil([] { return Scenes::Find("Added"); }));
    // Adding a scene brings in its objects but leaves the current scene's name alone, shows no
    // loading widget and does not hold back received messages.
    EXPECT_EQ(Scenes::CurrentName(), before);
    EXPECT_FALSE(IsOut(SpawnConfig::UIWidgetEnum::Loading));
    EXPECT_FALSE(Network::SocketCore::HoldReceiveHandle());

    // Posted for later than the switch takes to empty the bus.
    MessageSystem::SendMessage("late", {}, 200);
    Time::SetScale(0);
    SceneManager::Instance().LoadSceneAsync(SceneKey::world);
    // No frame has run since the call, so the switch message is delivered within LoadSceneAsync.
    // The hold on receiving is in place just as early, and it is lifted by the time the new scene
    // is current.
    EXPECT_THAT(switches, testing::ElementsAre(true, false));
    EXPECT_TRUE(Network::SocketCore::HoldReceiveHandle());
    // The loading widget covers the old scene for half a second of the game's time.
    RunSeconds(3);
    EXPECT_EQ(Scenes::CurrentName(), before);
    Time::SetScale(1);
    ASSERT_TRUE(RunUntil([] { return Scenes::CurrentName() == "world"; }));
    EXPECT_FALSE(Network::SocketCore::HoldReceiveHandle());
    RunSeconds(3);
    EXPECT_EQ(late, 0);
}

TEST_F(Screens, AnAddedSceneNeedsNoBarAndASwitchWaitsForTheGameBeforeItEmptiesTheBus) {
    WriteResource("Scenes/extra.yaml", "objects: [{name: Extra}]");
    WriteResource("Scenes/world.yaml", "objects: []");
    std::vector<bool> switches;
    std::vector<std::string> loads;
    MessageSystem::AddListener(MessagesConfig::SwitchSceneMessage,
                               {kApplication,
                                [&](const IMessage& message) {
                                    switches.push_back(*message.Payload<bool>());
                                    // Checked at the moment of delivery: listeners hear of the
                                    // change before the loading widget comes out, for an added
                                    // scene as well as for a switch.
                                    EXPECT_FALSE(IsOut(SpawnConfig::UIWidgetEnum::Loading));
                                }},
                               true);
    Scenes::Loaded() += {kApplication, [&](const std::string& scene, LoadMode) { loads.push_back(scene); }};

    SceneManager::Instance().LoadSceneAsync(SceneNameHolder{"extra", true});
    RunSeconds(1);
    EXPECT_TRUE(Scenes::Find("Extra"));
    EXPECT_FALSE(IsOut(SpawnConfig::UIWidgetEnum::Loading));
    EXPECT_THAT(switches, testing::ElementsAre(true));

    // Due long after the bus is emptied.
    MessageSystem::SendMessage("late", {}, 300);
    Time::SetScale(0);
    SceneManager::Instance().LoadSceneAsync(SceneKey::world);
    RunSeconds(2);
    EXPECT_TRUE(IsOut(SpawnConfig::UIWidgetEnum::Loading));
    // The loading widget is out, yet while the game is paused the switch has not loaded even the
    // empty scene that comes first.
    EXPECT_THAT(loads, testing::ElementsAre("extra"));
    Time::SetScale(1);
    ASSERT_TRUE(RunUntil([&] { return Scenes::CurrentName() == "world"; }));
    // A switch goes through the empty scene on its way to the target, whereas the added scene was
    // loaded directly.
    EXPECT_THAT(loads, testing::ElementsAre("extra", std::string(SceneManager::emptySceneName), "world"));
    EXPECT_THAT(switches, testing::ElementsAre(true, false));
    int late = 0;
    // Registered only after the switch, so a count of zero shows that the posted message itself
    // was dropped and not merely its listener.
    MessageSystem::AddListener("late", {kApplication, [&](const IMessage&) { ++late; }}, true);
    RunSeconds(4);
    EXPECT_EQ(late, 0);
}

TEST_F(Screens, ABoxIsAnsweredOnceAndItsAnswerMayOpenAnother) {
    int answers = 0;
    Time::SetScale(0);
    const YesMessage::Callback count{kApplication, [&](const std::any&) { ++answers; }};
    // The answer opens a new box from inside the callback of the one being closed, so closing the
    // first must not take the second with it.
    const YesMessage::Callback askAgain{kApplication,
                                        [&](const std::any&) { YesMessage::ShowMessage("Sure?", "", count); }};
    YesMessage::ShowMessage("March?", "", askAgain, count);
    RunFrames(30);
    Press("OK");
    RunFrames(60);
    ASSERT_TRUE(IsOnScreen("Sure?"));
    // A box given a single callback offers no Cancel.
    EXPECT_FALSE(IsOnScreen("Cancel"));
    Press("OK");
    // The second press comes before any frame has run, while the box is already answered. It must
    // not count again, so the total stays at 1.
    Press("OK");
    RunFrames(60);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(IsOnScreen("Sure?"));
}

TEST_F(Screens, APooledBoxGoesBackOnceAfterItsOutroAndComesAgainAsNew) {
    using SpawnConfig::UIWidgetEnum;
    int despawns = 0;
    Ref<YesMessage> first;
    // The second round must get the same box back from the pool, in a state as good as new: shown
    // again and able to play its outro and despawn once more.
    for (const int use : {1, 2}) {
        YesMessage::ShowMessage("Leave?", "");
        const Ref<YesMessage> box = SpawnSystem::GetUIWidget<YesMessage>(UIWidgetEnum::YesMessage);
        ASSERT_TRUE(box);
        // Subscribed in the first round only, because the handler stays on the pooled box. Adding
        // it again would count 1 in the first round and 2 in the second, making 3 where 2 is
        // expected.
        if (use == 1) {
            first = box;
            box->DespawnEvent() += {kApplication, [&] { ++despawns; }};
        }
        EXPECT_EQ(box.Get(), first.Get());
        RunSeconds(0.5f);
        box->Hide();
        // Hiding twice must still give one outro and one despawn. Until the outro ends the box
        // stays active and IsShow stays true.
        box->Hide();
        RunFrames(2);
        EXPECT_TRUE(IsOut(UIWidgetEnum::YesMessage)) << "while its outro plays";
        EXPECT_TRUE(box->IsShow());
        RunSeconds(0.5f);
        EXPECT_FALSE(IsOut(UIWidgetEnum::YesMessage));
        EXPECT_EQ(despawns, use);
    }
}

TEST_F(Screens, TimedMessagesGoByThemselvesAndANewOneGetsItsWholeTime) {
    // Prompts go by also while the game is paused.
    const std::pair<std::function<void(std::string)>, float> kinds[] = {{&PromptMessageWidget::CreateType1, 0},
                                                                        {&PromptMessageWidget::CreateType2, 0},
                                                                        {&WarningMessageWidget::Create, 1}};
    // The number beside each kind is the time scale it is tested at: 0 for the two prompts, 1 for
    // the warning.
    for (const auto& [show, scale] : kinds) {
        Time::SetScale(scale);
        show("first");
        RunSeconds(1.5f);
        show("second");
        RunSeconds(1.5f);
        // Three seconds after the first message the second is only 1.5 seconds old. Were the first
        // one's time still running, it could take the second away early.
        EXPECT_TRUE(IsOnScreen("second"));
        RunSeconds(4);
        EXPECT_FALSE(IsOnScreen("second"));
    }
    // The last kind left the scale at 1, so this message rises in a running game.
    PopMessage::ShowMessage("rising");
    EXPECT_TRUE(RunUntil([] { return IsOnScreen("rising"); }));
    RunSeconds(5);
    EXPECT_FALSE(IsOut(SpawnConfig::UIWidgetEnum::PopMessage));
}

TEST_F(Screens, TheAlertEndsWhenTheAttackedCastleIsLostOrItsSceneEnds) {
    Unit castle;
    castle.set_uid(7);
    castle.set_id(1);
    castle.set_type(Unit::eCastle);
    castle.set_owner(Data::Database().PlayerOrvID());
    castle.set_battle(Unit::eFighting);
    AlertWidget::Create(UnitPtr::Make(castle));
    RunSeconds(3);
    EXPECT_TRUE(IsOut(SpawnConfig::UIWidgetEnum::AlertWidget));
    // The same castle, uid 7, now has an owner other than the player, which ends the alert
    // although the castle is still fighting.
    castle.set_owner(1102);
    AlertWidget::Create(UnitPtr::Make(castle));
    RunSeconds(1);
    EXPECT_FALSE(IsOut(SpawnConfig::UIWidgetEnum::AlertWidget));

    // Given back to the player, so that an alert is due again when its scene ends.
    castle.set_owner(Data::Database().PlayerOrvID());
    AlertWidget::Create(UnitPtr::Make(castle));
    Scenes::LoadNow("Empty");
    castle.set_uid(8);
    castle.set_battle(Unit::ePeace);
    AlertWidget::Create(UnitPtr::Make(castle));
    RunSeconds(1);
    // Castle 8 is at peace and raises no alert of its own, and the one for castle 7 must not have
    // outlived its scene.
    EXPECT_FALSE(IsOut(SpawnConfig::UIWidgetEnum::AlertWidget));
}

TEST_F(Screens, TheSettingsSwitchTheMusicAndRememberIt) {
    SettingWidget::Show(false);
    RunFrames(30);
    Press("Music");
    RunFrames(30);
    EXPECT_FALSE(AudioSystem::IsOnBGM());
    EXPECT_TRUE(AudioSystem::IsOnSFX());
    EXPECT_TRUE(IsOnScreen("Off"));
    EXPECT_FALSE(IsOnScreen("Give Up"));
    // The flag decides whether Give Up is offered. Showing the settings again must not turn the
    // music back on.
    SettingWidget::Show(true);
    RunFrames(30);
    EXPECT_FALSE(AudioSystem::IsOnBGM());
    EXPECT_TRUE(IsOnScreen("Give Up"));
}

TEST_F(Screens, ATweenPlayedBackwardsReturnsFromWhereItIs) {
    SceneObject* legend = Make("TweenPosition: {from: [0, 0, 0], to: [100, 0, 0], isIndependentUpdate: true}");
    auto* tween = legend->GetComponent<UITween::TweenPosition>();
    Time::SetScale(0);
    tween->Play(true);
    RunFrames(30);
    EXPECT_NEAR(legend->LocalPosition().x, 50, 4);
    bool rewound = false;
    // The second argument answers a forward play and is left empty here; the third is called once
    // the tween is back at its start.
    tween->Play(false, {}, [&] { rewound = true; });
    RunFrames(3);
    // Thirty frames took it to about 50, so at the same pace three frames back leave it near 45.
    // Starting from the far end would put it near 95, outside the range.
    EXPECT_THAT(legend->LocalPosition().x, testing::AllOf(testing::Gt(35), testing::Lt(52)));
    RunFrames(70);
    EXPECT_EQ(legend->LocalPosition().x, 0);
    EXPECT_TRUE(rewound);
}

TEST_F(Screens, ATweenWaitsForTheGameUnlessItIsIndependentAndGoesForwardFromItsStart) {
    SceneObject* scaled = Make("TweenPosition: {to: [100, 0, 0], duration: 0.5}");
    SceneObject* independent = Make("TweenPosition: {to: [100, 0, 0], duration: 0.5, isIndependentUpdate: true}");
    Time::SetScale(0);
    for (SceneObject* object : {scaled, independent}) object->GetComponent<UITween::TweenPosition>()->Play(true);
    RunSeconds(1);
    EXPECT_EQ(scaled->LocalPosition().x, 0);
    // Both had twice their duration of 0.5 seconds, but only the independent one moved while the
    // game was paused.
    EXPECT_EQ(independent->LocalPosition().x, 100);

    auto* tween = independent->GetComponent<UITween::TweenPosition>();
    tween->Play(false);
    RunSeconds(0.25f);
    tween->Play(true);
    RunFrames(1);
    // Half of the way back leaves it near 50. Playing forward starts over from 0, so one frame
    // later it is still under 10; going on from the middle would fail here.
    EXPECT_LT(independent->LocalPosition().x, 10);
    RunSeconds(1);
    EXPECT_EQ(independent->LocalPosition().x, 100);
}

TEST_F(Screens, ADisabledTweenOnlyAnswersAndAnEndedOneCompletes) {
    SceneObject* object = Make("TweenScale: {to: [2, 2, 2], isIndependentUpdate: true}");
    auto* tween = object->GetComponent<UITween::TweenScale>();
    int completed = 0;
    tween->SetEnabled(false);
    tween->Play(true, [&] { ++completed; });
    // A disabled tween calls the completion within Play itself, and neither moves its object nor
    // counts as played forward.
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween->isForward);
    RunSeconds(0.5f);
    EXPECT_EQ(object->LocalScale().x, 1);

    tween->SetEnabled(true);
    tween->Play(true, [&] { ++completed; });
    RunSeconds(0.5f);
    object->Destroy();
    RunFrames(1);
    // One call came from the disabled play. The second play must report exactly once more, by the
    // time its object is destroyed.
    EXPECT_EQ(completed, 2);

    // Played by itself, it reads as not forward, so that a toggle plays it forward again.
    const SceneObject* played = Make("TweenScale: {to: [2, 2, 2], autoPlay: true}");
    RunFrames(1);
    EXPECT_FALSE(played->GetComponent<UITween::TweenScale>()->isForward);
}

TEST_F(Screens, AReversingDriverPlaysItsTweensBackOnATap) {
    // The driver sits on the panel and the tween on its child; includeChildren connects them. A
    // direction of -1 makes a tap play backwards.
    SceneObject* panel = Make(R"(
Box: {size: [200, 80]}
Image: {}
UIPlayTween: {playDirection: -1, includeChildren: true}
children: [{name: Inner, TweenPosition: {from: [0, 0, 0], to: [0, 50, 0], duration: 0.2}}]
)",
                              UiSystem::GetCanvasObject(UIConfig::UILevel::Forward));
    SceneObject& inner = *panel->Find("Inner");
    // Brought to its end first, since playing backwards from the start would change nothing that
    // could be checked.
    inner.GetComponent<UITween::TweenPosition>()->Play(true);
    RunSeconds(0.5f);
    ASSERT_EQ(inner.LocalPosition().y, 50);
    TapOn(*panel);
    RunSeconds(0.5f);
    EXPECT_EQ(inner.LocalPosition().y, 0);
}

TEST_F(Screens, AFadeTakesTheGroupElseThePictureElseAGroupItAddsOverThePictureBelow) {
    const std::string fade = "TweenAlpha: {from: 1, to: 0, duration: 0.2, isIndependentUpdate: true}";
    struct Case {
        std::string yaml;
        float groupAlpha;  // -1: the element keeps no group
        float pictureAlpha;
    };
    // With both present the group fades and the picture keeps its own alpha. A picture alone fades
    // through its colour and gets no group. With neither on the element a group is added, which
    // covers the picture in the child.
    const Case cases[] = {
        {"{Group: {}, Image: {}, " + fade + "}", 0, 1},
        {"{Image: {}, " + fade + "}", -1, 0},
        {"{" + fade + ", children: [{name: Picture, Image: {}}]}", 0, 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.yaml);
        SceneObject* element = Make(each.yaml, UiSystem::GetCanvasObject(UIConfig::UILevel::Forward));
        RunFrames(1);
        Time::SetScale(0);
        element->GetComponent<UITween::TweenAlpha>()->Play(true);
        RunSeconds(0.5f);
        const auto* group = element->GetComponent<Ui::Group>();
        EXPECT_EQ(group ? group->Alpha() : -1, each.groupAlpha);
        // The search includes the element itself, so it finds the picture in the first two cases
        // as well as the child's in the third.
        EXPECT_EQ(element->GetComponentInChildren<Ui::Image>()->GetColor().a, each.pictureAlpha);
        // The next case is created and given its first frame in a running game, like the first
        // one.
        Time::SetScale(1);
    }
}

// A panel with hooks that count.
class CountingPanel final : public Velora::VBehaviour {
public:
    int shown = 0, hidden = 0;

protected:
    void onShow() override { ++shown; }
    void onHide() override { ++hidden; }
};

TEST_F(Screens, APanelAdoptsItsChildAndShowsOrHidesItselfBeforeItsHook) {
    auto* panel = SceneObject::Create("Panel")->AddComponent<CountingPanel>();
    auto* child = SceneObject::Create("Child")->AddComponent<CountingPanel>();
    panel->addChild(*child);
    // Adoption has to set both links: the parent of the scene object and the panel's own parent
    // reference.
    EXPECT_EQ(child->Object().Parent(), &panel->Object());
    EXPECT_EQ(child->parent.Get(), panel);

    child->setPosition({1, 2, 3});
    // The form with two values leaves the depth alone, so z stays 3 from the call before.
    child->setPosition(7, 8);
    EXPECT_EQ(child->Object().LocalPosition(), Vec3(7, 8, 3));
    child->setName("Renamed");
    EXPECT_EQ(child->getName(), "Renamed");

    panel->hide();
    EXPECT_FALSE(panel->Object().ActiveSelf());
    EXPECT_EQ(panel->hidden, 1);
    panel->show();
    EXPECT_TRUE(child->Object().ActiveInHierarchy());
    EXPECT_EQ(panel->shown, 1);
    // The child becomes visible again through its parent, but its own hook is not called: hooks
    // answer only to show and hide on the panel itself.
    EXPECT_EQ(child->shown, 0);
}

}  // namespace
}  // namespace Testing
