/*
 * Builds tweens that move, turn, scale and shake a scene object, by handing callbacks that read
 * and write one of its properties to Value or Drive. Punches and shakes only compute a list of
 * offsets and share Swing to play it; paths measure their corners anew at each step. The callbacks
 * hold the bare address of the object, which is why the object is also passed as the tween's
 * owner: the tween must not outlive it.
 */
#include "engine/base/random.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/time/tween.hpp"

namespace Engine::Tweens {
namespace {

// One of an object's placement properties.
template <class T>
struct Property {
    T (SceneObject::*get)() const;
    void (SceneObject::*set)(T);
};

constexpr Property<Vec3> kPosition{&SceneObject::Position, &SceneObject::SetPosition};
constexpr Property<Vec3> kLocalPosition{&SceneObject::LocalPosition, &SceneObject::SetLocalPosition};
constexpr Property<Vec3> kScale{&SceneObject::LocalScale, &SceneObject::SetLocalScale};

template <class T>
Tween Change(SceneObject& object, Property<T> property, T to, float seconds) {
    return Value<T>(&object, std::bind_front(property.get, &object), std::bind_front(property.set, &object), to,
                    seconds);
}

// Leaves x and z to whoever else moves the object.
Tween ChangeHeight(SceneObject& object, Property<Vec3> property, float to, float seconds) {
    // The property is captured by value because the parameter is gone by the time the tween runs.
    const auto get = [&object, property] { return (object.*property.get)().y; };
    const auto set = [&object, property](float y) {
        const Vec3 now = (object.*property.get)();
        (object.*property.set)({now.x, y, now.z});
    };
    return Value<float>(&object, get, set, to, seconds);
}

// Swings from the value at the first step through each offset in turn, and back to that value.
Tween Swing(SceneObject& object, Property<Vec3> property, std::vector<Vec3> offsets, float seconds) {
    // The zero offsets at both ends make the first leg leave the rest value and the last one
    // return to it, so n offsets give n + 1 legs.
    offsets.insert(offsets.begin(), Vec3());
    offsets.emplace_back();
    // Shared by both callbacks: begin fills it at the first step and apply reads it from then on.
    const auto rest = std::make_shared<Vec3>();
    const auto begin = [&object, property, rest] { *rest = (object.*property.get)(); };
    const auto apply = [&object, property, rest, offsets = std::move(offsets)](float t) {
        const int legs = static_cast<int>(offsets.size()) - 1;
        // With 4 legs, t = 0.6 gives 2.4: leg 2, 0.4 of the way along. At t = 1 the floor is 4,
        // and the clamp keeps to leg 3 at its end.
        const int leg = Clamp(FloorToInt(t * legs), 0, legs - 1);
        const Vec3 offset = Blend(offsets[leg], offsets[leg + 1], Evaluate(Ease::OutQuad, t * legs - leg));
        (object.*property.set)(*rest + offset);
    };
    // Each leg is eased by itself, so the whole must run evenly; the default ease would hurry
    // through the early legs.
    return Drive(&object, seconds, begin, apply).Eased(Ease::Linear);
}

// The number of legs: 0.5 s at a vibrato of 10 gives 5. At least two are needed for one swing out
// and back, and the upper limit bounds the list of offsets.
int SwingCount(float seconds, int vibrato) {
    constexpr int kMost = 1000;
    return Clamp(TruncateToInt(seconds * vibrato), 2, kMost);
}

float Fade(int swing, int count) {
    return 1 - static_cast<float>(swing) / count;
}

// Takes t as a share of the whole length, so that speed does not depend on how the corners are
// spaced. With legs of 3 and 1, t = 0.9 means 3.6 along, which is 0.6 into the second leg. With a
// single corner nothing moves.
void FollowPath(SceneObject& object, const std::vector<Vec3>& corners, float t, Facing facing) {
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    float left = length * t;
    for (size_t i = 1; i < corners.size(); ++i) {
        const Vec3 leg = corners[i] - corners[i - 1];
        const float legLength = glm::length(leg);
        // The last leg is never skipped, so a curve that overshoots 1 carries the object on beyond
        // the final corner.
        if (left > legLength && i + 1 < corners.size()) {
            left -= legLength;
            continue;
        }
        // At exactly 1 the corner itself is used, so that no rounding error remains in the final
        // position.
        object.SetPosition(t == 1 ? corners.back() : corners[i - 1] + Normalized(leg) * left);
        // A leg between two equal corners has no direction, so the rotation stays as it was.
        if (facing == Facing::AlongPath && Normalized(leg) != Vec3()) object.SetRotation(LookRotation(leg));
        return;
    }
}

}  // namespace

Tween Position(SceneObject& object, Vec3 to, float seconds) {
    return Change(object, kPosition, to, seconds);
}

Tween PositionY(SceneObject& object, float to, float seconds) {
    return ChangeHeight(object, kPosition, to, seconds);
}

Tween LocalPosition(SceneObject& object, Vec3 to, float seconds) {
    return Change(object, kLocalPosition, to, seconds);
}

Tween LocalPositionY(SceneObject& object, float to, float seconds) {
    return ChangeHeight(object, kLocalPosition, to, seconds);
}

Tween Rotation(SceneObject& object, Quat to, float seconds) {
    return Change<Quat>(object, {&SceneObject::Rotation, &SceneObject::SetRotation}, to, seconds);
}

Tween LocalRotation(SceneObject& object, Quat to, float seconds) {
    return Change<Quat>(object, {&SceneObject::LocalRotation, &SceneObject::SetLocalRotation}, to, seconds);
}

Tween Scale(SceneObject& object, Vec3 to, float seconds) {
    return Change(object, kScale, to, seconds);
}

Tween Path(SceneObject& object, std::vector<Vec3> points, float seconds, Facing facing) {
    // Shared because the first step puts the object's position of that moment in front, and the
    // later steps read the result.
    const auto corners = std::make_shared<std::vector<Vec3>>(std::move(points));
    return Drive(
        &object, seconds, [&object, corners] { corners->insert(corners->begin(), object.Position()); },
        [&object, corners, facing](float t) { FollowPath(object, *corners, t, facing); });
}

Tween PunchScale(SceneObject& object, Vec3 punch, float seconds, int vibrato, float elasticity) {
    const int count = SwingCount(seconds, vibrato);
    std::vector<Vec3> offsets;
    for (int i = 0; i < count - 1; ++i) {
        // With 5 legs and an elasticity of 0.5 the factors are 1, -0.4, 0.6 and -0.2. An
        // elasticity of 0 returns to rest instead of swinging through.
        offsets.push_back(punch * Fade(i, count) * (i % 2 == 0 ? 1 : -Clamp01(elasticity)));
    }
    return Swing(object, kScale, std::move(offsets), seconds);
}

Tween Shake(SceneObject& object, float seconds, float strength, int vibrato, float randomness) {
    const int count = SwingCount(seconds, vibrato);
    std::vector<Vec3> offsets;
    float degrees = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < count - 1; ++i) {
        const Vec3 direction(std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad), 0);
        offsets.push_back(direction * strength * Fade(i, count));
        // About half a turn, so that each swing crosses to the other side; a randomness of 0 keeps
        // the shake on one line.
        degrees += 180 + Random::Range(-randomness, randomness);
    }
    return Swing(object, kLocalPosition, std::move(offsets), seconds);
}

}  // namespace Engine::Tweens
