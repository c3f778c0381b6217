#pragma once

#include <functional>

#include "engine/base/color.hpp"
#include "engine/scene/component.hpp"
#include "engine/time/tween.hpp"

namespace Engine::Ui {
class Graphic;
class Group;
}  // namespace Engine::Ui

// Components that move one property of their object between the `from` and `to` of the template.
namespace UITween {

class TweenerBase : public Engine::Component {
public:
    using Callback = std::function<void()>;

    // Forward starts at `from` and ends in `onComplete`; backward returns there from the present value and ends in
    // `onRewind`. A disabled component only calls `onComplete`.
    void Play(bool forward, Callback onComplete = {}, Callback onRewind = {});
    void Toggle(Callback onComplete = {}, Callback onRewind = {});

    virtual void ResetFrom() {}
    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDispose() override { tweener.CompleteAndKill(); }

    bool autoPlay = false;
    bool autoKill = true;
    float delay = 0;
    float duration = 1;
    Engine::Ease ease = Engine::Ease::Linear;
    int loops = 1;
    Engine::LoopKind loopType = Engine::LoopKind::Restart;
    // Runs while the game is paused.
    bool isIndependentUpdate = false;
    bool isForward = false;

protected:
    // A tween from the present value to `to`, or back to `from`.
    virtual Engine::Tween Initialize(bool /*forward*/) { return {}; }

private:
    Engine::Tween tweener;
};

// A tween of one value, which the derived class reads and writes.
template <class Value>
class Tweener : public TweenerBase {
public:
    void ResetFrom() override { Apply(from); }
    void SetStartToCurrentValue() override { from = Current(); }
    void SetEndToCurrentValue() override { to = Current(); }

    void Describe(Engine::Fields& fields) override;

    Value from;
    Value to;

protected:
    Tweener(Value start, Value end) : from(start), to(end) {}

    virtual Value Current() = 0;
    virtual void Apply(Value value) = 0;
    Engine::Tween Initialize(bool forward) override;
};

extern template class Tweener<float>;
extern template class Tweener<Engine::Color>;
extern template class Tweener<Engine::Vec3>;

// Fades the object's group, else its graphic, else all graphics below it through a group that it adds.
class TweenAlpha final : public Tweener<float> {
public:
    TweenAlpha() : Tweener(0, 1) {}

    void SetStartToCurrentValue() override { from = GroupAlpha(); }
    void SetEndToCurrentValue() override { to = GroupAlpha(); }

private:
    float Current() override;
    void Apply(float value) override;
    Engine::Tween Initialize(bool forward) override;
    float GroupAlpha() const;

    Engine::Ref<Engine::Ui::Graphic> graphic;
    Engine::Ref<Engine::Ui::Group> canvasGroup;
};

class TweenColor final : public Tweener<Engine::Color> {
public:
    TweenColor() : Tweener(Engine::kWhite, Engine::kWhite) {}

private:
    Engine::Color Current() override;
    void Apply(Engine::Color value) override;
    Engine::Tween Initialize(bool forward) override;

    Engine::Ref<Engine::Ui::Graphic> graphic;
};

// Uses x and y.
class TweenAnchoredPosition final : public Tweener<Engine::Vec3> {
public:
    TweenAnchoredPosition() : Tweener(Engine::Vec3(0), Engine::Vec3(0)) {}

private:
    Engine::Vec3 Current() override;
    void Apply(Engine::Vec3 value) override;
};

class TweenPosition final : public Tweener<Engine::Vec3> {
public:
    TweenPosition() : Tweener(Engine::Vec3(0), Engine::Vec3(0)) {}

private:
    Engine::Vec3 Current() override;
    void Apply(Engine::Vec3 value) override;
};

// In Euler angles, by the shortest way.
class TweenRotation final : public Tweener<Engine::Vec3> {
public:
    TweenRotation() : Tweener(Engine::Vec3(0), Engine::Vec3(0)) {}

private:
    Engine::Vec3 Current() override;
    void Apply(Engine::Vec3 value) override;
    Engine::Tween Initialize(bool forward) override;
};

class TweenScale final : public Tweener<Engine::Vec3> {
public:
    TweenScale() : Tweener(Engine::Vec3(1), Engine::Vec3(1)) {}

private:
    Engine::Vec3 Current() override;
    void Apply(Engine::Vec3 value) override;
};

}  // namespace UITween
