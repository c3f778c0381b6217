#pragma once

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/base/ref.hpp"
#include "engine/time/ease.hpp"
#include "engine/time/routine.hpp"

// Tweens change a value over time, once a frame after the routines:
//
//     glide_ = Tweens::Position(Object(), goal, 0.5f).Eased(Ease::Linear).OnComplete([this] { Arrive(); });
//
// A tween plays from the next pass on and reads its start value at its first step, after its delay. It ends with its
// owner, without completing. Any callback may kill or complete any tween, its own included.
namespace Engine {

class SceneObject;
struct TweenState;

// How the passes of a looped tween follow each other: each from the start, or there and back.
enum class LoopKind { Restart, PingPong };

constexpr auto EnumNames(LoopKind) {
    return std::array{"Restart", "PingPong"};
}

// A weak handle: every operation does nothing once the tween has ended.
class Tween {
public:
    static constexpr int kForever = -1;

    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

    // OutQuad unless set; punches, shakes and sequences run linearly.
    Tween Eased(Ease ease) const;
    Tween Delayed(float seconds) const;
    Tween Looped(int passes, LoopKind kind = LoopKind::Restart) const;
    // Runs whatever the time scale.
    Tween Unscaled(bool unscaled = true) const;
    // A kept tween only pauses at its end, so it can be played again. Others end there.
    Tween Kept(bool kept = true) const;
    // Also ends with this one, for a tween of an object whose callbacks use something else.
    Tween EndsWith(Owner other) const;

    // Each replaces the earlier callback. OnStart runs once, just before the start value is read; OnRewind runs when
    // playing backwards reaches the start.
    Tween OnStart(std::function<void()> call) const;
    Tween OnComplete(std::function<void()> call) const;
    Tween OnRewind(std::function<void()> call) const;

    Tween Pause() const;
    // Both go on from where the tween stands.
    void PlayForward() const;
    void PlayBackward() const;
    // Plays forward from the beginning, delay included, and from the start value that it read the first time.
    void Restart() const;

    // Jumps to the end and runs the completion callback before it returns. An endless tween is left alone.
    void Complete() const;
    // Ends where it stands.
    void Kill() const;
    void CompleteAndKill() const;

    bool IsAlive() const;
    bool IsPlaying() const;

    // Waits until the tween has completed or ended.
    Routine operator co_await() const;

protected:
    // None once the tween has ended.
    std::shared_ptr<TweenState> State() const;

private:
    friend class TweenSequence;

    std::weak_ptr<TweenState> state_;
};

// Plays other tweens on its own clock; they can no longer be played by themselves. An empty one completes at its first
// step.
class TweenSequence : public Tween {
public:
    TweenSequence() = default;
    explicit TweenSequence(Owner owner);

    // After everything so far.
    const TweenSequence& Then(const Tween& tween) const;
    // Together with the tween that was added last.
    const TweenSequence& With(const Tween& tween) const;
    // That many seconds from the sequence's start.
    const TweenSequence& At(float offset, const Tween& tween) const;
    const TweenSequence& ThenWait(float seconds) const;
    const TweenSequence& ThenCall(std::function<void()> call) const;
};

namespace Tweens {

// What all the others are made of: `begin`, if any, runs at the first step, and `apply` gets the eased progress.
Tween Drive(Owner owner, float seconds, std::function<void()> begin, std::function<void(float)> apply);

// The value at progress `t`, and exactly `to` at 1. Integers are rounded; rotations take the shortest way.
template <class T>
T Blend(const T& from, const T& to, float t) {
    if (t == 1) return to;
    if constexpr (std::is_integral_v<T>) {
        return from + static_cast<T>(std::llround((static_cast<double>(to) - static_cast<double>(from)) * t));
    } else if constexpr (std::is_same_v<T, Quat>) {
        return Normalized(glm::slerp(Normalized(from), Normalized(to), t));
    } else {
        return LerpUnclamped(from, to, t);
    }
}

// Moves a float, integer, Color, vector or Quat from what `get` gives at the first step to `to`.
template <class T>
Tween Value(Owner owner, std::type_identity_t<std::function<T()>> get, std::type_identity_t<std::function<void(T)>> set,
            T to, float seconds) {
    const auto from = std::make_shared<T>(to);
    return Drive(
        owner, seconds, [from, get = std::move(get)] { *from = get(); },
        [from, to, set = std::move(set)](float t) { set(Blend(*from, to, t)); });
}

// The same, from a start value known now.
template <class T>
Tween Between(Owner owner, T from, T to, float seconds, std::type_identity_t<std::function<void(T)>> set) {
    return Drive(owner, seconds, nullptr, [from, to, set = std::move(set)](float t) { set(Blend(from, to, t)); });
}

// These belong to the object that they move.
Tween Position(SceneObject& object, Vec3 to, float seconds);
Tween PositionY(SceneObject& object, float to, float seconds);
Tween LocalPosition(SceneObject& object, Vec3 to, float seconds);
Tween LocalPositionY(SceneObject& object, float to, float seconds);
Tween Rotation(SceneObject& object, Quat to, float seconds);
Tween LocalRotation(SceneObject& object, Quat to, float seconds);
Tween Scale(SceneObject& object, Vec3 to, float seconds);

enum class Facing { Unchanged, AlongPath };

// From where the object stands through the world points, in straight lines and at one speed.
Tween Path(SceneObject& object, std::vector<Vec3> points, float seconds, Facing facing = Facing::Unchanged);

// Swings the scale out by `punch` and back, `vibrato` half swings a second, dying away. `elasticity`, from 0 to 1, is
// how far it swings to the other side.
Tween PunchScale(SceneObject& object, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);

// Jolts the local position in x and y, `vibrato` times a second and fading out, and ends where it began. Each jolt
// goes the opposite way of the last, give or take `randomness` degrees.
Tween Shake(SceneObject& object, float seconds, float strength, int vibrato = 10, float randomness = 90);

// Lets those that are paused go on.
void PlayOwnedBy(Owner owner);

// Neither completes anything.
void KillOwnedBy(Owner owner);
void KillAll();

}  // namespace Tweens
}  // namespace Engine
