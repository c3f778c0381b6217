/*
 * Counts one research down and shows its progress on a slider. Setup stores the times and switches
 * the object on, activation starts the repeating call to CountDown, and at zero CountDown reports
 * the end and switches the object off, which cancels the call.
 */
#include "ui/technology_status.hpp"

#include "data/data_system.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/label.hpp"

using namespace Engine;
using namespace Orv;

namespace {

constexpr std::string_view kCountDown = "CountDown";

}  // namespace

void TechnologyStatus::Setup(std::string_view, int stringID, float researchDuration, float boostDuration,
                             Delegate<> onFinish) {
    _onFinish = std::move(onFinish);
    _researchDuration = researchDuration;
    // The boost shortens the wait but not the total: with 100 and a boost of 20, the first tick
    // leaves 79 and the slider shows 0.21.
    _countdown = researchDuration - boostDuration;
    _info->SetText(Format("{0}\n{1}", DataSystem::GetString(stringID, UIConfig::StringType::Words),
                          DataSystem::GetString(stringID, UIConfig::StringType::Text2)));
    _slider->SetValue(0);
    Object().SetActive(true);
}

void TechnologyStatus::Describe(Fields& fields) {
    fields.Require("_slider", _slider);
    fields.Add("icon", icon);
    fields.Require("_info", _info);
}

void TechnologyStatus::OnActivate() {
    ShowInfo(false);
    CallEvery(kCountDown, 0, 1, [this] { CountDown(); });
}

void TechnologyStatus::OnDeactivate() {
    CancelCall(kCountDown);
}

void TechnologyStatus::CountDown() {
    _countdown -= 1;
    if (_countdown <= 0) {
        _onFinish();
        Object().SetActive(false);
        // An overshoot would push the slider past 1.
        _countdown = 0;
    }
    // A research without a duration shows as complete instead of dividing by zero.
    if (_slider) _slider->SetValue(_researchDuration > 0 ? 1 - _countdown / _researchDuration : 1);
}

void TechnologyStatus::ShowInfo(bool shown) const {
    if (SceneObject* panel = _info ? _info->Object().Parent() : nullptr) panel->SetActive(shown);
}
