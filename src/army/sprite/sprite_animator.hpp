#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "army/sprite/update_manager.hpp"
#include "engine/base/delegate.hpp"

namespace Engine {
class Sprite;
class SpriteRenderer;
}  // namespace Engine

namespace Qv::TwoD {

using SpritePtr = std::shared_ptr<Engine::Sprite>;

// The three layers of one direction, by frame.
struct SpriteDirection {
    void Describe(Engine::Fields& fields);

    std::vector<SpritePtr> body;
    std::vector<SpritePtr> shadows;
    std::vector<SpritePtr> colors;
};

// The pictures of an animation. In a file it is the list of directions; all copies of a template share that list.
struct SpriteDirections {
    std::shared_ptr<const std::vector<SpriteDirection>> list;
};

// The animation's name, and the position of a frame or time event in its list, or kEndEvent.
using AnimationEvent = Engine::Event<std::string_view, int>;
inline constexpr int kEndEvent = -1;

// Plays one animation of a figure, counted in fixed steps. A cycle is the run of pictures and then an optional pause,
// which shows the first picture of the idle animation or else the run's last.
class SpriteAnimator final : public UpdateRegister {
public:
    enum class State { STOP = 0, PLAYING_FRAME = 1, PLAYING_DELAY = 2 };

    // onAnimationEvent, the frame, time and end events, is declared last.

    const std::string& animationName() const { return m_AnimationName; }
    // Of the run, at speed 1.
    float animationDuration() const { return m_AnimationDuration; }
    const std::vector<int>& animationFrameEvents() const { return m_AnimationFrameEvents; }
    Engine::SpriteRenderer* bodyRenderer() const { return m_BodyRenderer; }
    Engine::SpriteRenderer* shadowRenderer() const { return m_ShadowRenderer; }
    Engine::SpriteRenderer* colorRenderer() const { return m_ColorRenderer; }

    int maxDirection() const;
    int direction() const { return m_Direction; }
    // One that the figure lacks is ignored.
    void SetDirection(int direction);
    // Whether turning that way would change nothing: it faces so, and its picture does not follow the direction alone.
    bool Faces(int direction) const { return m_Direction == direction && m_SpriteMax != 1; }

    // ---- Playing

    State state() const { return state_; }
    // Whether another cycle follows this one.
    bool internalLoop() const { return internalLoop_; }
    void SetInternalLoop(bool loop) { internalLoop_ = loop; }

    // Only from a stop.
    void Play();
    // Starts the run anew, and leaves the cycle's clock as it is.
    void PlayLoop();
    void Stop();
    void Next();

    // ---- Timing. A change keeps the fraction of the cycle that has been played.

    float speed() const { return m_Speed; }
    // 0 holds the picture; less is ignored.
    void SetSpeed(float speed);
    // Of a cycle. While the picture is held, the length that it had before.
    float totalDuration() const { return m_TotalDuration; }
    void SetTotalDuration(float seconds);
    void UpdateTimeCommon(float prevTotalDuration);
    float remainAnimationTime() const;

    // ---- Pictures. A layer without a sprite keeps the one that it shows.

    void SetSprite(int direction, int frame);
    void SetSprite(const SpritePtr& body, const SpritePtr& shadow, const SpritePtr& color);
    void SetDefaultSprite();
    // Shows the picture of the first frame event.
    void SetDefaultAnimation(int direction);
    const SpritePtr& GetBodySprite(int direction, int index) const;
    const SpritePtr& GetShadowSprite(int direction, int index) const;
    const SpritePtr& GetColorSprite(int direction, int index) const;

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;
    void FixedUpdateMe() override;
    unsigned Hooks() const override { return kFixedStep; }

protected:
    // A stopped animator waits for Play off the manager's list: most of a figure's animators are stopped.
    bool WantsCalls() const override { return state_ != State::STOP; }

private:
    void SetState(State state);
    // Empty for a direction that the figure lacks.
    const SpriteDirection& Pictures(int direction) const;
    float CycleAtNormalSpeed() const { return m_AnimationDuration + m_NextAnimationDelay; }
    void Retime(float speed);
    void ShowPictureOf(const SpriteAnimator& source, int direction, int frame);
    void ShowCounter();
    void EndRun();
    void FireTimeEvents();

    // What every fixed step of a playing animation reads comes first, in the cache line after the base classes, and
    // what a new picture reads next: a thousand armies play tens of thousands of animations.
    State state_ = State::STOP;
    bool internalLoop_ = false;
    // Whether the run is under way.
    bool m_IsNext = false;
    // The last time event fired in this cycle.
    int m_TimeEventIndex = 0;
    float m_Speed = 1;
    // Seconds into the cycle, and into the picture.
    float m_TimeTotal = 0;
    float m_TimeNext = 0;
    float m_TotalDuration = 0;
    // Seconds a picture.
    float m_NextRepeatRate = 0;
    float m_AnimationDuration = 0;
    float m_NextAnimationDelay = 0;
    int m_Direction = 0;
    // The next picture to show, of m_SpriteMax.
    int m_SpriteCounter = 0;
    int m_SpriteMax = 0;
    // Seconds into a cycle at speed 1, ascending.
    std::vector<float> m_AnimationTimeEvents;
    std::vector<int> m_AnimationFrameEvents;
    SpriteDirections directionSprites;
    Engine::Ref<Engine::SpriteRenderer> m_BodyRenderer;
    Engine::Ref<Engine::SpriteRenderer> m_ShadowRenderer;
    Engine::Ref<Engine::SpriteRenderer> m_ColorRenderer;
    Engine::Ref<SpriteAnimator> m_IdleAnimator;
    std::string m_AnimationName;
    std::string m_IdleAnimationName;

public:
    // After the timing, which it would otherwise push out of the line that the fixed steps read.
    AnimationEvent onAnimationEvent;
};

}  // namespace Qv::TwoD
