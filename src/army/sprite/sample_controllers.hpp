#pragma once

#include "army/sprite/qv2d_controller.hpp"

// For trying a figure out: buttons that make it attack or walk.
class Sample2dInputController final : public Engine::Component {
public:
    void OnActivate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDeactivate() override;

private:
    void DrawButtons();
    // `sign` is the way along its own x axis.
    void Walk(int direction, float sign);

    Engine::Ref<Qv::TwoD::SpriteAnimatorController> anim;
    bool pressButton = false;
};

// For trying a building's shadows out: it goes through its directions while the pointer is held.
class SampleFakeShadowController final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void OnStart() override;
    void OnFrame() override;

private:
    // Seconds until it may turn again.
    float delta = 0.1f;
    Engine::Ref<FakeShadowQv2DController> controller;
    Engine::Ref<Qv::TwoD::SpriteAnimator> animator;
};
