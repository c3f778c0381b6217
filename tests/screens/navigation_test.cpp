/*
 * Checks how the player gets from one screen to another: start-up choices, login, settings, the
 * back key, the loading bar and the rules for opening and closing. Requests go through UiSystem or
 * a widget's own entry point, time is then run, and the outcome is read from the open screens, the
 * text visible on screen or the values a callback collected. Opening and closing take several
 * frames, so many tests check once during the transition and once after it. Preferences and
 * resource files steer the start-up and therefore have to be written before the object that reads
 * them is made. Tests of the main screen use a fixture with a match, the others a plain game.
 */
#include <gmock/gmock.h>

#include "core/game_time_manager.hpp"
#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/preferences.hpp"
#include "engine/io/settings.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/text_field.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/label.hpp"
#include "net/network_system.hpp"
#include "resources/update/bundle_downloader.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "support/game_test.hpp"
#include "support/input.hpp"
#include "support/loopback.hpp"
#include "support/screen_text.hpp"
#include "support/ui.hpp"
#include "support/world_test.hpp"
#include "ui/framework/ui_controller.hpp"
#include "ui/framework/v_ui_behaviour.hpp"
#include "ui/framework/v_ui_manager.hpp"
#include "ui/screens/ui_login.hpp"
#include "ui/screens/ui_login_demo.hpp"
#include "ui/screens/ui_main.hpp"
#include "ui/startup/bundle_download_ui.hpp"
#include "ui/startup/game_start.hpp"
#include "ui/startup/game_start_select_ui.hpp"
#include "ui/ui_system.hpp"
#include "widgets/common/loading_widget.hpp"
#include "widgets/common/setting_widget.hpp"

namespace Testing {

// Remembers what it was last shown with.
class ToolScreen final : public Velora::UI::VUIBehaviour {
public:
    // Counts the builds, so a test can tell a screen that was reused from one that was made again.
    void InitUI(const std::any&) override { ++builds; }
    // The cast throws unless the parameter holds exactly an int, so this screen has to be opened
    // with one.
    void OnShow(const std::any& showParam) override { shownWith = std::any_cast<int>(showParam); }

    int builds = 0;
    int shownWith = 0;
};

namespace {

using namespace Engine;
using namespace Orv;
using UIConfig::UIID;
using UIConfig::UILevel;

class Navigation : public GameTest {
protected:
    // Makes the id current without building its screen, which would need a match.
    void MakeCurrent(UIID id) {
        // Puts a bare object in place of the screen's own template. The switch still makes the id
        // current but finds no screen component, which is the one error expected and taken out of
        // the log below.
        WriteResource("Prefab/UI/" + UIConfig::uiSettings().at(id).fileName + ".yaml", "name: Bare");
        UiSystem::SwitchTo(id);
        RunFrames(30);
        EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("is null")));
    }

    void EnterWorld() {
        // The component that answers the back key is the only thing in this scene, so the tests
        // see its behaviour alone.
        WriteResource("Scenes/world.yaml", "objects: [{AndroidBackButton: {}}]");
        Scenes::LoadNow("world");
        RunFrames(2);
    }

    static void GoBack() {
        // Escape plays the part of the device's back key. The frames afterwards let a closing
        // window finish its outro.
        HitKey(Key::Escape);
        RunFrames(45);
    }
};

TEST_F(Navigation, TheNextScreenWaitsForAnOutroEvenWhilePaused) {
    SceneObject* leaving = Make("{UIController: {}, Animator: {outro: {duration: 1, alpha: [[0, 1, 0], [1, 0, 0]]}}}",
                                UiSystem::GetCanvasObject(UILevel::Forward));
    Time::SetScale(0);
    // Starts the outro of one second. The switch that follows has to wait for it, on real time,
    // since the time scale is 0.
    Velora::UI::UIController::Show(*leaving, false);
    UiSystem::SwitchTo(UIID::UILogin);
    // At 45 frames the outro is still playing and at 90 it is over, so the two checks lie on
    // either side of its end.
    RunFrames(45);
    EXPECT_FALSE(UiSystem::GetOpenScreen(UIID::UILogin));
    RunFrames(45);
    EXPECT_TRUE(UiSystem::GetOpenScreen(UIID::UILogin));
}

TEST_F(Navigation, AScreenClosedAndAskedForInOneFrameEndsUpOpen) {
    UiSystem::SwitchTo(UIID::UILogin);
    RunSeconds(1);
    // No frame runs between closing and asking again, so the second request meets a screen that is
    // still on its way out.
    UiSystem::SwitchTo(UIID::None);
    UiSystem::SwitchTo(UIID::UILogin);
    RunSeconds(1);
    const UiSystem::Screen* screen = UiSystem::GetOpenScreen(UIID::UILogin);
    ASSERT_TRUE(screen);
    // Being listed as open is not enough: the closing must not have left the screen away from the
    // place where it is shown.
    EXPECT_EQ(screen->Object().LocalPosition(), UIConfig::ShowPosition);
}

TEST_F(Navigation, TheStartUpWindowWaitsForAChoiceOnlyWhenItIsAskedFor) {
    using Choice = std::tuple<int, int, bool, bool>;
    std::vector<Choice> choices;
    const auto open = [&] {
        auto* window = Make("include: Prefab/UI/Startup/GameStartSelectUI")->GetComponent<GameStartSelectUI>();
        const auto record = [&](int server, int bundle, bool sdk, bool tutorial) {
            choices.emplace_back(server, bundle, sdk, tutorial);
        };
        window->InitSelections({"Self", "Develop", "Build"}, {"Resources"}, {kApplication, record});
        return window;
    };
    // Without the setting the window does not wait: the choice has already been reported when the
    // object is destroyed right after it is made. It takes the last server, index 2, and no SDK.
    open()->Object().Destroy();
    // The exchange also empties the list, so the second half starts counting from nothing.
    EXPECT_THAT(std::exchange(choices, {}), testing::ElementsAre(Choice(2, 0, false, true)));

    Preferences::SetInt(GameStartSelectUI::InitSettingKey, 1);
    const auto save = Data::SimulateDBManager::dbDataRoot() / "DB_0.txt";
    DataFolder::Write(save, "a world");
    open();
    RunFrames(30);
    Press("Delete saves");
    EXPECT_FALSE(DataFolder::FolderExists(save.parent_path()));
    // Changing an option must not report anything yet. Only Start does, with all four values
    // together.
    Press("Use the SDK");
    EXPECT_THAT(choices, testing::IsEmpty());
    Press("Start");
    EXPECT_THAT(choices, testing::ElementsAre(Choice(0, 0, true, true)));
}

TEST_F(Navigation, AScreenTakesNoTapWhileItsIntroOrOutroPlays) {
    SceneObject* screen = Make(R"(
UIController: {}
Animator: {intro: {duration: 1}, outro: {duration: 1}}
children: [{name: Go, include: Prefab/Kit/Button, Box: {size: [240, 80]}}]
)",
                               UiSystem::GetCanvasObject(UILevel::Forward));
    int taps = 0;
    screen->Find("Go")->GetComponent<Ui::Button>()->Clicked() += {kApplication, [&] { ++taps; }};
    // Runs on, taps once and returns how many taps arrived, setting the counter back. With
    // animations of one second, the first call of a pair taps at about 0.6 and the second after
    // 1.2.
    const auto tapsAfter = [&](float seconds) {
        RunSeconds(seconds);
        TapOn(*screen->Find("Go"));
        return std::exchange(taps, 0);
    };
    // It is made with its intro playing.
    EXPECT_EQ(tapsAfter(0.6f), 0);
    EXPECT_EQ(tapsAfter(0.6f), 1);
    Velora::UI::UIController::Show(*screen, false);
    // The object has to stay active while it is being hidden, or its outro could not play.
    EXPECT_TRUE(screen->ActiveInHierarchy());
    EXPECT_EQ(tapsAfter(0.6f), 0);
    EXPECT_EQ(tapsAfter(0.6f), 1);
    Velora::UI::UIController::Show(*screen, true);
    EXPECT_EQ(tapsAfter(0.6f), 0);
    EXPECT_EQ(tapsAfter(0.6f), 1);
}

TEST_F(Navigation, LockedStagesAreGreyAndAnOpenOneSetsOutOnceItsCardHasFadedIn) {
    Preferences::SetInt(UILoginDemo::LoginKey, 1);
    std::vector<std::string> logins;
    const auto login = [&](const std::string& id) { logins.push_back(id); };
    // The login data carries the callback and the number 7, which is expected back as the text
    // "7".
    UiSystem::SwitchTo(UIID::UILogin, UILoginData{{kApplication, login}, 7});
    RunSeconds(4);
    const UiSystem::Screen* screen = UiSystem::GetOpenScreen(UIID::UILogin);
    ASSERT_TRUE(screen);
    // Only the first stage is open on a first run.
    const auto picture = [&](std::string_view name) {
        return screen->Object().FindDescendant(name)->GetComponent<Ui::Image>();
    };
    EXPECT_FALSE(picture("pic1")->GetMaterial());
    // A locked stage shows the grey material and also lets the pointer pass, so it cannot be
    // chosen.
    EXPECT_TRUE(picture("pic2")->GetMaterial() && picture("pic3")->GetMaterial());
    EXPECT_FALSE(picture("pic2")->BlocksPointer());

    TapOn(*screen->Object().FindDescendant("NewGame"));
    // Pressed as soon as it appears, before a tap could find it.
    const auto setOut = [&] { screen->Object().FindDescendant("Start1")->GetComponent<Ui::Button>()->Clicked()(); };
    RunFrames(2);
    setOut();
    EXPECT_THAT(logins, testing::IsEmpty());
    RunSeconds(1);
    setOut();
    EXPECT_THAT(logins, testing::ElementsAre("7"));
    EXPECT_EQ(Data::Database().Stage(), 1);
}

TEST_F(Navigation, ThePlainLoginPlaysAsTheNumberTyped) {
    // All four parts of the version differ, so the text on screen also proves their order.
    BundleDownloader::CLIENT_VER = BundleDownloader::Version{1, 2, 5, 7};
    SceneObject* object = Make("include: Prefab/UI/UILogin", UiSystem::GetCanvasObject(UILevel::Common));
    auto* screen = object->GetComponent<UILogin>();
    std::vector<std::string> logins;
    screen->Init(UILoginData{{kApplication, [&](const std::string& id) { logins.push_back(id); }}, 0}, {});
    RunFrames(30);
    EXPECT_TRUE(IsOnScreen("Ver 1.2.5.7"));

    auto* input = object->Find("InputField")->GetComponent<Ui::TextField>();
    // Empty text and a word are refused without a login. Blanks around a number are cut off, which
    // leaves a single login as "42".
    for (const char* typed : {"", "twelve", " 42 "}) {
        input->SetText(typed);
        TapOn(*object->Find("PlayButton"));
    }
    EXPECT_THAT(logins, testing::ElementsAre("42"));
    EXPECT_EQ(Data::Database().PlayerOrvID(), 42);
    screen->Hide();
    // A hidden screen cannot be tapped, so the handler is called directly. It must not log in a
    // second time.
    object->Find("PlayButton")->GetComponent<Ui::Button>()->Clicked()();
    EXPECT_EQ(logins.size(), 1);
}

constexpr std::string_view kStart = R"(
GameStart:
  m_SelectUI: Prefab/UI/Startup/GameStartSelectUI
  m_DownloadUI: Prefab/UI/Startup/BundleDownloadUI
  m_AlternativeBundleUrl: https://bundles.example/orv
  otherIP: 10.1.2.3
  otherPort: 7000
)";

TEST_F(Navigation, OnADeviceTheStartUpTakesTheBuildServerAndGoesOnToTheLogin) {
    Make(kStart);
    // The download screen is hidden unless an update is checked for, but it is told that the game goes on.
    const auto entering = [] {
        const SceneObject* common = Scenes::Find("Common");
        // The search includes inactive objects, because the screen is looked for while it is
        // hidden.
        const auto* screen =
            common ? common->GetComponentInChildren<BundleDownloadUI>(Search::IncludeInactive) : nullptr;
        return screen && screen->ProgressMsg().Text() == DataSystem::GetString(20521);
    };
    // Looks again as the game runs on instead of waiting a fixed time, since the message stands
    // only until the login scene takes over.
    ASSERT_TRUE(RunUntil(entering));
    EXPECT_FALSE(IsOnScreen("Delete saves"));
    // These are the results of the choice made without a window: the last server, the first bundle
    // source and the tutorial on.
    EXPECT_EQ(NetworkSystem::connectType, NetworkConfig::ConnectType::Build);
    EXPECT_EQ(Network::SocketClient::Instance().ConnectData().ip, "localhost");
    EXPECT_EQ(Preferences::GetInt("Tutorial"), 1);
    EXPECT_EQ(BundleDownloader::DownloadUrl(), Settings::Text("content.address") + "Development/Android/");
    EXPECT_TRUE(RunUntil([] { return Scenes::CurrentName() == "login"; }));
}

TEST_F(Navigation, TheStartUpWindowCanChooseItsOwnServerAndBundles) {
    // Has to be set before the start object is made, or it would choose by itself and go on
    // without showing the window.
    Preferences::SetInt(GameStartSelectUI::InitSettingKey, 1);
    auto* start = Make(kStart)->GetComponent<GameStart>();
    RunFrames(30);
    ASSERT_TRUE(IsOnScreen("Delete saves"));
    // Hands over the choice as the window would. Server 3 takes the address and port from the YAML
    // above, bundle source 2 its alternative URL, and the last value turns the tutorial off.
    start->OnConfirmSelections(3, 2, true, false);
    RunFrames(2);
    EXPECT_FALSE(IsOnScreen("Delete saves"));
    EXPECT_EQ(NetworkSystem::connectType, NetworkConfig::ConnectType::Other);
    EXPECT_EQ(Network::SocketClient::Instance().ConnectData().ip, "10.1.2.3");
    EXPECT_EQ(Network::SocketClient::Instance().ConnectData().port, 7000);
    EXPECT_EQ(Preferences::GetInt("Tutorial"), 0);
    // The address in the YAML ends without a slash, so one is added before the platform's folder.
    // Unlike the first source, this one has no "Development" part.
    EXPECT_EQ(BundleDownloader::DownloadUrl(), "https://bundles.example/orv/Android/");
}

TEST_F(Navigation, AStageStartsAfreshOnlyOnceItsCardHasFadedInAndALockedOneIsGreyAndDeaf) {
    Preferences::SetInt(UILoginDemo::LoginKey, 1);
    std::vector<std::string> logins;
    UiSystem::SwitchTo(UIID::UILogin,
                       UILoginData{{kApplication, [&](const std::string& id) { logins.push_back(id); }}, 7});
    RunSeconds(4);
    const UiSystem::Screen* screen = UiSystem::GetOpenScreen(UIID::UILogin);
    ASSERT_TRUE(screen);
    const SceneObject& root = screen->Object();
    EXPECT_EQ(root.Find("Login/fx_login/Num_Version_Style1")->GetComponent<Ui::Label>()->Text(), "Ver:1.0.0.0");
    // On a first run there is nothing to go on with, so the entry for continuing is switched off.
    EXPECT_FALSE(root.Find("Login/fx_login/Menu/ContinueRoot")->ActiveSelf());

    const auto* locked = root.Find("SelectBattle/Stages/pic2")->GetComponent<Ui::Image>();
    // Compares with the loaded material itself, so the grey has to be the shared one and not a
    // copy.
    EXPECT_EQ(locked->GetMaterial(), Resources::Load<Material>("Materials/UiGray"));
    EXPECT_FALSE(root.Find("SelectBattle/Stages/pic1")->GetComponent<Ui::Image>()->GetMaterial());

    TapOn(*root.Find("Login/fx_login/Menu/StartRoot/NewGame"));
    // Comes straight after the tap on NewGame, while the card is still fading in, and has to be
    // ignored.
    root.Find("SelectBattle/Stages/pic1/On/Start1")->GetComponent<Ui::Button>()->Clicked()();
    EXPECT_THAT(logins, testing::IsEmpty());
    RunSeconds(1);
    TapOn(*root.Find("SelectBattle/Stages/pic2"));
    // The locked stage was really tapped here. Its toggle must stay off, so that the start below
    // still belongs to the first stage.
    EXPECT_FALSE(root.Find("SelectBattle/Stages/pic2")->GetComponent<Ui::Toggle>()->IsOn());
    TapOn(*root.Find("SelectBattle/Stages/pic1/On/Start1"));
    EXPECT_THAT(logins, testing::ElementsAre("7"));
    EXPECT_EQ(Data::Database().Stage(), 1);
}

TEST_F(Navigation, HidingTheLayersLeavesTheStorysOwn) {
    const auto layerOf = [](UILevel level) { return UiSystem::GetCanvasObject(level)->Layer(); };
    // Forward's render layer serves as the measure, because it is the one that hiding leaves
    // alone. The others are hidden by moving them to a different layer, not by switching them off.
    const auto drawn = layerOf(UILevel::Forward);
    UiSystem::HideAllCanvas();
    EXPECT_NE(layerOf(UILevel::ScaleHud), drawn);
    EXPECT_EQ(layerOf(UILevel::Forward), drawn);
    UiSystem::ShowAllCanvas();
    EXPECT_EQ(layerOf(UILevel::ScaleHud), drawn);
}

TEST_F(Navigation, TheBackKeyClosesOneThingAtATimeAndThenAsksToQuit) {
    EnterWorld();
    MakeCurrent(UIID::UIMain);
    const std::string question = DataSystem::GetString(700009);
    SettingWidget::Show(true);
    RunFrames(30);
    // The open settings stop the game's time. The first back key closes them and must set it
    // running again, without asking to quit in the same stroke.
    EXPECT_FALSE(GameTimeManager::Instance().GetTimeScale());
    GoBack();
    EXPECT_FALSE(IsOnScreen("Music"));
    EXPECT_TRUE(GameTimeManager::Instance().GetTimeScale());
    EXPECT_FALSE(IsOnScreen(question));
    GoBack();
    EXPECT_TRUE(IsOnScreen(question));
    // With the question already open, the back key answers it by closing it.
    GoBack();
    EXPECT_FALSE(IsOnScreen(question));
}

TEST_F(Navigation, TheBackKeyLetsAStoryRunAndAsksCraftingToEndItself) {
    EnterWorld();
    int closings = 0;
    // Counts the requests to end crafting. The counter runs on over both rounds, so the order
    // matters: still 0 after the story, then 1 after crafting.
    MessageSystem::AddListener("CloseCraftMsgID", {kApplication, [&](const IMessage&) { ++closings; }}, true);
    for (const UIID id : {UIID::UIStory, UIID::UICraftBuilding}) {
        MakeCurrent(id);
        GoBack();
        // The id stays current in both cases. For crafting the key only sends the message and
        // leaves the closing to the screen.
        EXPECT_EQ(UiSystem::GetCurrentUIID(), id);
        EXPECT_EQ(closings, id == UIID::UIStory ? 0 : 1);
    }
}

TEST_F(Navigation, TheTermsNeedAgreementOnlyAtFirstAndCanBeReadAgain) {
    int confirmed = 0;
    LawWidget::Show({kApplication, [&] { ++confirmed; }}, true);
    RunFrames(30);
    Press("OK");
    // OK does nothing until the box is ticked; the callback then comes exactly once.
    EXPECT_EQ(confirmed, 0);
    Press("I agree to these terms");
    Press("OK");
    RunFrames(45);
    EXPECT_EQ(confirmed, 1);

    const std::string title = DataSystem::GetString(12024);
    // Shown for reading only: no callback is given, the box is missing and OK simply closes the
    // window.
    LawWidget::Show({}, false);
    RunFrames(45);
    EXPECT_TRUE(IsOnScreen(title));
    EXPECT_FALSE(IsOnScreen("I agree to these terms"));
    Press("OK");
    RunFrames(45);
    EXPECT_FALSE(IsOnScreen(title));
}

TEST_F(Navigation, TheLoadingBarNeverGoesBackAndStaysForTwoSeconds) {
    LoadingWidget* bar = LoadingWidget::Create();
    RunFrames(30);
    // What the next scene opens in the same layer waits behind the bar.
    const SceneObject* story = Make("name: Story", UiSystem::GetCanvasObject(UILevel::Forward));
    RunFrames(1);
    // A higher sibling index is drawn later, so the bar has moved itself in front of an object
    // that was added after it.
    EXPECT_GT(bar->Object().SiblingIndex(), story->SiblingIndex());
    bar->ProcessRegister();
    const int second = bar->ProcessRegister();
    bar->UpdateProcess(second, 100);
    // The bar shows all registered processes together: with one of two finished it stands near the
    // middle.
    EXPECT_TRUE(IsOnScreen("50.50 %"));
    // Neither a lower value for the same process nor an index that was not registered may move the
    // bar.
    bar->UpdateProcess(second, 10);
    bar->UpdateProcess(9, 100);
    EXPECT_TRUE(IsOnScreen("50.50 %"));

    // The next switch: its scene is loaded at once, but the bar stays for two seconds.
    int hidden = 0;
    MessageSystem::AddListener(MessagesConfig::HideLoadingMessage, {kApplication, [&](const IMessage&) { ++hidden; }},
                               true);
    bar->ResetProcess();
    bar->UpdateProcess(0, 0);
    EXPECT_TRUE(IsOnScreen("0.00 %"));
    bar->StartLoading();
    const int scene = bar->ProcessRegister();
    RunSeconds(0.5f);
    bar->UpdateProcess(scene, 100);
    EXPECT_TRUE(IsOnScreen("50.50 %"));
    // 0.5 + 1.3 = 1.8 seconds since StartLoading, just short of the two. Another 0.4 makes 2.2,
    // and the message to hide has been sent once.
    RunSeconds(1.3f);
    EXPECT_EQ(hidden, 0);
    RunSeconds(0.4f);
    EXPECT_EQ(hidden, 1);
}

TEST_F(Navigation, AToolScreenIsBuiltOnceUntilItIsDeleted) {
    ComponentRegistry::Add<ToolScreen>();
    WriteResource("VUIManager.yaml", "VUIManager: {}");
    // The manager finds a screen's template by the name of its type, so the file is written under
    // that name.
    WriteResource(std::string(ComponentType::Of<ToolScreen>().name) + ".yaml", "name: Tool");
    Velora::VUIManager& manager = Velora::VUIManager::Instance();
    const Ref<ToolScreen> screen = manager.OpenUI<ToolScreen>(Velora::VUILevel::Common, "", {}, 1);
    ASSERT_TRUE(screen);
    // The second call must return the same screen and show it again with the new parameter,
    // without building it anew.
    EXPECT_EQ(manager.OpenUI<ToolScreen>(Velora::VUILevel::Common, "", {}, 2), screen.Get());
    EXPECT_EQ(screen->builds, 1);
    EXPECT_EQ(screen->shownWith, 2);
    manager.DeleteUI<ToolScreen>();
    // Deleting takes effect over the next frames. After that both the Ref and the manager's own
    // lookup come back empty.
    RunFrames(2);
    EXPECT_FALSE(screen);
    EXPECT_FALSE(manager.GetUI<ToolScreen>());
}

// The main screen needs a match.
using Switching = WorldTest;

TEST_F(Switching, AScreenAskedForAgainWhileItOpensTakesTheLaterShowParameter) {
    using MainUIMode = MainUIModeSwitcher::MainUIMode;
    UiSystem::SwitchTo(UIID::UIMain);
    RunSeconds(1);
    ASSERT_TRUE(UiSystem::GetOpenScreen(UIID::UIMain));

    // As a screen does that closes itself and then sends the player back to the main one.
    UiSystem::SwitchTo(UIID::None);
    const RoutineHandle opening = UiSystem::SwitchTo(UIID::UIMain);
    // The same handle means that no second opening was started: the request joined the running one
    // and replaced its show parameter.
    EXPECT_EQ(UiSystem::SwitchTo(UIID::UIMain, {}, MainUIMode::Mystery), opening);
    RunSeconds(1);
    const UiSystem::Screen* main = UiSystem::GetOpenScreen(UIID::UIMain);
    ASSERT_TRUE(main);
    EXPECT_EQ(main->Object().LocalPosition(), UIConfig::ShowPosition);
    // Realm is off in the Mystery mode, so this shows that the later parameter won over the
    // request without one.
    EXPECT_FALSE(main->Object().Find("Realm")->ActiveSelf());

    // Once it is open, the same request only tells it so.
    UiSystem::SwitchTo(UIID::UIMain, {}, MainUIMode::World);
    RunSeconds(1);
    // The World mode was not applied to a screen that is already open, so Realm is still off.
    EXPECT_FALSE(main->Object().Find("Realm")->ActiveSelf());
}

}  // namespace
}  // namespace Testing
