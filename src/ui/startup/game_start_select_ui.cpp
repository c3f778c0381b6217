/*
 * Fills the start-up selection window and passes the choices to the confirmation, or passes fixed
 * ones at once when the window is not wanted.
 */
#include "ui/startup/game_start_select_ui.hpp"

#include "engine/app/app.hpp"
#include "engine/io/preferences.hpp"
#include "engine/scene/references.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/ui/controls/drop_down.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "ui/ui_system.hpp"

using namespace Engine;

void GameStartSelectUI::InitSelections(std::vector<std::string> servers, std::vector<std::string> bundleSources,
                                       Confirmation confirm) {
    // The index of "Build" in the list that GameStart passes; it must change along with that list.
    constexpr int kBuildServer = 2;
    if (!App::IsDevelopmentEnvironment() && Preferences::GetInt(InitSettingKey) == 0) {
        // The receiver may destroy this window during the call, so nothing may touch its members
        // afterwards. The tutorial is on and the SDK off.
        return confirm(kBuildServer, 0, false, true);
    }

    Orv::UiSystem::SetUIParent(Object(), Scenes::Find("PopUI"));
    Ui::Box::Of(Object()).Stretch();
    m_ServerSelect->SetOptions(std::move(servers));
    m_BundleSelect->SetOptions(std::move(bundleSources));
    // The confirmation is captured by copy because it is used long after this method returns,
    // whereas the controls are read at the click.
    m_SelectDone->Clicked() +=
        {this, [this, confirm] {
             confirm(m_ServerSelect->Value(), m_BundleSelect->Value(), m_SDKToggle->IsOn(), m_Tutorialoggle->IsOn());
         }};
    m_ClearDB->Clicked() += &Orv::Data::SimulateDBManager::ClearDB;
}

void GameStartSelectUI::Describe(Fields& fields) {
    fields.Require("m_SelectDone", m_SelectDone);
    fields.Require("m_ServerSelect", m_ServerSelect);
    fields.Require("m_BundleSelect", m_BundleSelect);
    fields.Require("m_SDKToggle", m_SDKToggle);
    fields.Require("m_Tutorialoggle", m_Tutorialoggle);
    fields.Require("m_ClearDB", m_ClearDB);
}
