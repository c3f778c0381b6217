#pragma once

#include <string_view>
#include <vector>

#include "army/sprite/direction_tools.hpp"
#include "army/sprite/sprite_animator_controller.hpp"
#include "engine/scene/scene_object.hpp"

// Steers a sprite figure, which starts with "idle". In a template it comes after the figure's animation controller.
class Qv2DController : public Engine::Component {
public:
    void Play(std::string_view animationName, Qv::TwoD::WaitList waitAnims = {});
    virtual void LookAt(Engine::Vec3 facingPosition);
    virtual void ChangeDirection(Engine::Vec3 dirVect);
    // Of the last way that ChangeDirection was given; -1 before the first.
    int turnedTo() const { return memo_.last(); }
    const Qv::TwoD::DirectionTools& directions() const { return dir; }
    // Whether turning that way would change nothing for now. False until the figure has its animations.
    bool Faces(int direction) const { return qvAnimator && qvAnimator->Faces(direction); }

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;

protected:
    Engine::Ref<Qv::TwoD::SpriteAnimatorController> qvAnimator;

private:
    Qv::TwoD::DirectionTools dir;
    int defaultDir = 0;
    Qv::TwoD::DirectionMemo memo_;
};

// Turns a mesh together with its shadow, which is a flat sprite drawn for each direction.
class FakeShadowQv2DController final : public Qv2DController {
public:
    // Where the shadow lies in one direction.
    struct DirInfo {
        void Describe(Engine::Fields& fields);

        Engine::Vec3 position{0, 0.05f, 0};
        Engine::Vec3 rotate;
        Engine::Vec3 scale{5};
    };

    using Qv2DController::ChangeDirection;
    void ChangeDirection(int dir);

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;

private:
    Engine::Ref<Engine::SceneObject> realObject;
    std::vector<DirInfo> dirInfos;
    Engine::Ref<Engine::SceneObject> dirTrans;
};
