#include "widgets/common/android_back_button.hpp"

#include "core/message_system.hpp"
#include "core/scene_manager.hpp"
#include "data/data_system.hpp"
#include "engine/app/app.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scenes.hpp"
#include "resources/spawn_system.hpp"
#include "sdk/orv_analysis.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "ui/ui_system.hpp"
#include "widgets/common/yes_message.hpp"

using namespace Engine;
using namespace Orv;
using SpawnConfig::UIWidgetEnum;
using UIConfig::UIID;

namespace {

constexpr int kQuitTitle = 700008;
constexpr int kQuitQuestion = 700009;
constexpr std::string_view kCloseCraft = "CloseCraftMsgID";

bool HideIfActive(UIWidgetEnum id) {
    auto* widget = SpawnSystem::GetUIWidget<Velora::UI::WidgetAnimationController>(id);
    if (!widget || !widget->Object().ActiveInHierarchy()) return false;
    widget->Hide();
    return true;
}

bool ReturnToMainScreen() {
    const UIID current = UiSystem::GetCurrentUIID();
    if (current == UIID::UICraftBuilding) {
        // The craft state brings the main screen back when it ends.
        MessageSystem::SendMessage(kCloseCraft);
    } else if (current != UIID::UIMain) {
        UiSystem::SwitchTo(UIID::UIMain);
    }
    return current != UIID::UIMain;
}

void SaveAndQuit(const std::any&) {
    Data::Database().SaveDB();
    App::Quit();
    OrvAnalysis::Log(OrvAnalysis::Event::Leave, {OrvAnalysis::AppRunningTime()});
}

}  // namespace

void AndroidBackButton::OnFrame() {
    if (!Input::KeyPressed(Key::Escape)) return;
    if (Scenes::CurrentName() != SceneManager::Instance().GetSceneName(SceneKey::world)) return;
    // The stage waits for its story to be told to the end.
    if (UiSystem::GetCurrentUIID() == UIID::UIStory) return;

    MessageSystem::SendMessage(this, ANDROID_BACK_KEY_PRESS_MSG);
    // The topmost window closes first: a question, then the terms opened from the settings, then the rest.
    if (HideIfActive(UIWidgetEnum::YesMessage) || HideIfActive(UIWidgetEnum::MenuWidget) ||
        HideIfActive(UIWidgetEnum::SpawnTroopsWidget) || HideIfActive(UIWidgetEnum::StrongholdInfoWidget) ||
        HideIfActive(UIWidgetEnum::BuildingInfoWidget) || HideIfActive(UIWidgetEnum::LawWidget) ||
        HideIfActive(UIWidgetEnum::SettingWidget) || HideIfActive(UIWidgetEnum::CollectionMainWidget) ||
        HideIfActive(UIWidgetEnum::TutorialWidget) || HideIfActive(UIWidgetEnum::CultureTreeTechInfoWidget) ||
        HideIfActive(UIWidgetEnum::EurekaWidget) || ReturnToMainScreen()) {
        return;
    }
    YesMessage::ShowMessage(DataSystem::GetString(kQuitQuestion), DataSystem::GetString(kQuitTitle), &SaveAndQuit,
                            &YesMessage::DoNothing);
}
