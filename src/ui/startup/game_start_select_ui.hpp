#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/delegate.hpp"
#include "engine/scene/component.hpp"

namespace Engine::Ui {
class Button;
class DropDown;
class Toggle;
}  // namespace Engine::Ui

// Lets a developer choose the game server and the bundle source. Players never see it: it confirms at once unless the
// game runs with --dev or the preference InitSettingKey is set.
class GameStartSelectUI final : public Engine::Component {
public:
    static constexpr std::string_view InitSettingKey = "OpenInitSetting";

    // The indexes of the server and the bundle source, and whether to use the SDK and the tutorial.
    using Confirmation = Engine::Delegate<int, int, bool, bool>;

    void InitSelections(std::vector<std::string> servers, std::vector<std::string> bundleSources, Confirmation confirm);

    void Describe(Engine::Fields& fields) override;

private:
    Engine::Ref<Engine::Ui::Button> m_SelectDone, m_ClearDB;
    Engine::Ref<Engine::Ui::DropDown> m_ServerSelect, m_BundleSelect;
    Engine::Ref<Engine::Ui::Toggle> m_SDKToggle, m_Tutorialoggle;
};
