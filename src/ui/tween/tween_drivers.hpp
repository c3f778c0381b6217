#pragma once

#include <array>
#include <vector>

#include "engine/base/delegate.hpp"
#include "engine/ui/pointer.hpp"
#include "ui/tween/tweeners.hpp"

namespace UITween {

// Plays one list of tweens or the other. A button reaches it with `send: StartEnterTweens` or `send: StartExitTweens`.
class UIEnterExitTweens final : public Engine::Component {
public:
    void StartEnterTweens() const { PlayAll(enterTweens); }
    void StartExitTweens() const { PlayAll(exitTweens); }

    void Describe(Engine::Fields& fields) override;
    bool OnNamedMessage(std::string_view name, const std::any& argument) override;

private:
    using Tweeners = std::vector<Engine::Ref<TweenerBase>>;

    void PlayAll(const Tweeners& tweens) const;

    bool isToggle = false;
    Tweeners enterTweens;
    Tweeners exitTweens;
};

// Turns the presses on its object into events.
class PointerTrigger final : public Engine::Component, public Engine::Ui::PressHandler {
public:
    enum class Kind { Enter, Exit, Down, Up, Click };

    Engine::Event<>& On(Kind kind) { return events_[static_cast<size_t>(kind)]; }

    void OnPointerEnter(const Engine::Ui::PointerEvent&) override { On(Kind::Enter)(); }
    void OnPointerExit(const Engine::Ui::PointerEvent&) override { On(Kind::Exit)(); }
    void OnPointerDown(const Engine::Ui::PointerEvent&) override { On(Kind::Down)(); }
    void OnPointerUp(const Engine::Ui::PointerEvent&) override { On(Kind::Up)(); }
    void OnPointerClick(const Engine::Ui::PointerEvent&) override { On(Kind::Click)(); }

private:
    std::array<Engine::Event<>, 5> events_;
};

constexpr auto EnumNames(PointerTrigger::Kind) {
    return std::array{"enter", "exit", "down", "up", "click"};
}

// Plays the tweens of an object when the nearest trigger reports a pointer event.
class UIPlayTween final : public Engine::Component {
public:
    enum class Direction { Reverse = -1, Toggle = 0, Forward = 1 };

    void Play(bool forward);

    void Describe(Engine::Fields& fields) override;
    void OnStart() override;

private:
    Engine::Ref<Engine::SceneObject> tweenTarget;
    bool includeChildren = false;
    Direction playDirection = Direction::Forward;
    PointerTrigger::Kind eventTriggerType = PointerTrigger::Kind::Click;
    std::vector<Engine::Ref<TweenerBase>> tweens;
};

}  // namespace UITween
