#include "widgets/common/pop_message.hpp"

#include "data/string_config.hpp"
#include "engine/scene/references.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/graphics/label.hpp"
#include "net/network_config.hpp"
#include "resources/spawn_system.hpp"

using namespace Engine;
using namespace Orv;

void PopMessage::ShowMessage(std::string msg) {
    if (!widget) widget = SpawnSystem::SpawnPoolUIWidget<PopMessage>(SpawnConfig::UIWidgetEnum::PopMessage);
    if (widget) widget->messageQueue.push(std::move(msg));
}

void PopMessage::NetworkResultMessage(client_serial_type type, int result) {
    ShowMessage(Format(NetworkConfig::GetResultString(type, result)));
}

void PopMessage::ShowSystemOptionDisablePopMessage() {
    ShowMessage(StringConfig::SystemOptionTipString());
}

void PopMessage::OnFixedStep() {
    if (!messageQueue.empty()) {
        if (Time::Now() > createTime + delay) FloatNext();
    } else if (!newMessage) {
        widget = nullptr;
        Hide();
    }
}

void PopMessage::FloatNext() {
    createTime = Time::Now();
    if (!newMessage) {
        const SceneObject& original = _text->Object();
        newMessage = Instantiate(original, {.parent = original.Parent(), .active = true})->GetComponent<Ui::Label>();
    }
    Ui::Label* text = newMessage;
    text->SetText(messageQueue.front());
    messageQueue.pop();

    StopTweens();
    text->Object().SetLocalPosition(Vec3(0));
    text->SetColor(kWhite);
    rise_ = Tweens::LocalPositionY(text->Object(), static_cast<float>(_targetHeight), time).Eased(Ease::Linear);
    fade_ = Tweens::Between(text, 1.0f, 0.0f, time, [text](float alpha) { text->SetAlpha(alpha); })
                .Eased(Ease::InQuint)
                .OnComplete([this] { RemoveFloating(); });
}

void PopMessage::RemoveFloating() {
    StopTweens();
    newMessage->Object().Destroy();
    newMessage = nullptr;
}

void PopMessage::StopTweens() const {
    rise_.Kill();
    fade_.Kill();
}

void PopMessage::Describe(Fields& fields) {
    fields.Require("_text", _text);
    fields.Add("_targetHeight", _targetHeight);
    fields.Add("time", time);
    fields.Add("delay", delay);
}

bool TransformMessage::OnNamedMessage(std::string_view name, const std::any&) {
    if (name != "Attack") return false;
    Attack();
    return true;
}
