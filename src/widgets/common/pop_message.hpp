#pragma once

#include <queue>
#include <string>

#include "engine/time/tween.hpp"
#include "ui/framework/widget_animation_controller.hpp"

namespace Engine::Ui {
class Label;
}

namespace Orv {
enum client_serial_type : int;
}

// Texts that rise and fade, one after another.
class PopMessage final : public Velora::UI::WidgetAnimationController {
public:
    static void ShowMessage(std::string msg);
    static void NetworkResultMessage(Orv::client_serial_type type, int result);
    static void ShowSystemOptionDisablePopMessage();

    void Describe(Engine::Fields& fields) override;
    void OnFixedStep() override;
    void OnDispose() override { StopTweens(); }

private:
    void FloatNext();
    void RemoveFloating();
    void StopTweens() const;

    static inline Engine::Spawned<PopMessage> widget;

    // Each message floats on a copy of it.
    Engine::Ref<Engine::Ui::Label> _text;
    int _targetHeight = 150;
    float time = 1;
    // The least time between two messages.
    float delay = 1;
    double createTime = 0;
    std::queue<std::string> messageQueue;
    Engine::Ref<Engine::Ui::Label> newMessage;
    Engine::Tween rise_, fade_;
};

// Passes the attack event of an animation on.
class TransformMessage final : public Engine::Component {
public:
    void Attack() const { onAttack(); }

    bool OnNamedMessage(std::string_view name, const std::any& argument) override;

    Engine::Event<> onAttack;
};
