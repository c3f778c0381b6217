#include "widgets/common/loading_widget.hpp"

#include <numeric>

#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "data/data_system.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/graphics/label.hpp"
#include "resources/spawn_system.hpp"

using namespace Engine;
using namespace Orv;

namespace {

constexpr int kBegun = 1;
constexpr int kDone = 100;
constexpr float kLeastSeconds = 2;

}  // namespace

Spawned<LoadingWidget> LoadingWidget::Create() {
    const auto widget = SpawnSystem::SpawnPoolUIWidget<LoadingWidget>(SpawnConfig::UIWidgetEnum::Loading);
    if (!widget) return nullptr;
    widget->setup();
    widget->Show();
    return widget;
}

void LoadingWidget::setup() {
    slider->SetValue(0);
    updateSlider();
    btnTouch->Clicked().Clear();
    btnTouch->Clicked() += {this, &LoadingWidget::Refresh};
    Refresh();
    MessageSystem::SendMessage(MessagesConfig::CancelConnectMessage);
}

void LoadingWidget::Refresh() {
    tipsText->SetText(DataSystem::GetRandTips());
}

void LoadingWidget::StartLoading() {
    StartRoutine(TimeProcess(), Segment::Slow);
}

Routine LoadingWidget::TimeProcess() {
    const int id = ProcessRegister();
    co_await Seconds(kLeastSeconds);
    UpdateProcess(id, kDone);
}

int LoadingWidget::ProcessRegister() {
    processes.push_back(kBegun);
    return static_cast<int>(processes.size()) - 1;
}

void LoadingWidget::UpdateProcess(int id, int value) {
    if (id >= 0 && id < std::ssize(processes)) processes[static_cast<size_t>(id)] = value;
    updateSlider();
}

void LoadingWidget::updateSlider() {
    if (processes.empty()) {
        slider->SetValue(0);
    } else {
        const auto sum = static_cast<float>(std::reduce(processes.begin(), processes.end()));
        slider->SetValue(std::max(slider->Value(), sum / kDone / static_cast<float>(processes.size())));
    }
    sliderText->SetText(Format("{0:0.00} %", slider->Value() * kDone));
    if (slider->Value() == 1) Hide();
}

void LoadingWidget::OnLateFrame() {
    Object().SetAsLastSibling();
}

void LoadingWidget::onHide() {
    ResetProcess();
    MessageSystem::SendMessage(MessagesConfig::HideLoadingMessage);
}

void LoadingWidget::Describe(Fields& fields) {
    fields.Require("tipsText", tipsText);
    fields.Require("btnTouch", btnTouch);
    fields.Require("slider", slider);
    fields.Require("sliderText", sliderText);
}
