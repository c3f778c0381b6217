#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "army/sprite/sprite_animator_controller.hpp"
#include "engine/animation/clip.hpp"
#include "engine/scene/scene_object.hpp"

namespace OrvExtensions::Qv2D {

namespace CommonValue {

// The pause of an animation that plays once: two days.
inline constexpr float NoLoopDelayTime = 172800;
inline constexpr int AnimationeEndEventIndex = Qv::TwoD::kEndEvent;

}  // namespace CommonValue

// A figure of eight directions that steers itself: it faces the way it moves, stays turned towards the camera, and
// passes its animation events on as named messages.
class SpriteAnimation final : public Qv::TwoD::SpriteAnimatorController {
public:
    // The messages of one animation, by event index.
    struct AnimationEventData {
        struct EventData {
            enum class ParameterType { Int = 0, Float = 1, String = 2 };
            friend constexpr auto EnumNames(ParameterType) { return std::array{"Int", "Float", "String"}; }

            EventData() = default;
            // Takes the name and all three parameters of a model's animation event; the type stays Int.
            explicit EventData(const Engine::Clip::Cue& event);

            void Describe(Engine::Fields& fields);
            void SendTo(Engine::SceneObject& receiver) const;

            ParameterType TheParameterType = ParameterType::Int;
            int IntParameter = 0;
            float FloatParameter = 0;
            std::string StringParameter;
            std::string FunctionName;
        };

        void Describe(Engine::Fields& fields);

        std::string AnimationName;
        std::vector<EventData> EventDatas;
    };

    // Called with the animation's name whenever a run of pictures ends.
    Engine::Delegate<std::string_view> OnAnimationFinished;

    // The camera that all such figures face.
    static void ChangeBaseVector(Engine::SceneObject& cameraTransform);

    void PlayAnimation(std::string_view animationName) { Play(animationName); }
    float Speed() const { return _speed; }
    // Less than 0 is ignored.
    void SetSpeed(float speed);

    void Describe(Engine::Fields& fields) override;
    void OnStart() override;
    void FixedUpdateMe() override;
    unsigned Hooks() const override { return kFixedStep; }

private:
    void OnAnimationEvent(std::string_view animationName, int animationEventIndex) override;
    void FaceMovement();

    // The way of moving that shows direction 0.
    static inline Engine::Vec3 baseVector{-0.4f, 0, 0.9f};
    static inline Engine::Ref<Engine::SceneObject> _cameraTransform;

    Engine::Ref<Engine::SceneObject> eventReciever;
    std::vector<AnimationEventData> animationEventDatas;
    Engine::Vec3 oldPosition;
    float timeBetweenUpdateDirection = 0.2f;
    float timeSinceLastUpdateDirection = 0;
    float _speed = 0;
};

// Marks an object on which animation events are authored.
class CreateAnimationEvent1 final : public Engine::Component {};

}  // namespace OrvExtensions::Qv2D
