#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/io/fields.hpp"

namespace Engine {

class Mesh;
class Sprite;

// A value that each particle picks for itself between two constants. In YAML: a number, or [min, max].
struct Between {
    Between(float constant = 0) : min(constant), max(constant) {}
    Between(float min, float max) : min(min), max(max) {}

    float At(float fraction) const { return min + (max - min) * fraction; }
    bool operator==(const Between&) const = default;

    float min, max;
};

template <>
struct FieldCodec<Between> {
    static void Read(const DataNode& node, Between& value, const ReadContext&);
    static DataNode Write(Between value);
};

// One such value for each axis. In YAML `{y: [1, 2]}`, which also enables it.
struct AxisValues {
    // Zero while it is not enabled.
    Vec3 At(Vec3 fractions) const;

    bool enabled = false;
    // Of a rotation: without this only z counts, which for a billboard is the turn in the picture's plane.
    bool separateAxes = false;
    Between x, y, z;
};

template <>
struct FieldCodec<AxisValues> {
    static void Read(const DataNode& node, AxisValues& value, const ReadContext& context);
    static DataNode Write(const AxisValues& value);
};

// Where particles start and which way they go, around the emitter's y axis.
enum class EmitterShape {
    Cone,        // from a disc of `radius`, up to `angle` away from the axis
    Sphere,      // from within the ball, outwards
    Hemisphere,  // the same, upper half only
    Disc,        // from within the disc, outwards in its plane
    Ring,        // the same, from its rim
    Box,         // from within `box`, along the axis
};

constexpr auto EnumNames(EmitterShape) {
    return std::array{"cone", "sphere", "hemisphere", "disc", "ring", "box"};
}

enum class ParticleFacing {
    Camera,    // a billboard
    Upright,   // turns to the camera about the vertical only
    Ground,    // lies flat, with the picture's top along the emitter's heading
    Velocity,  // the picture's top points where it is going
    Mesh,      // `mesh`, in the emitter's axes
};

constexpr auto EnumNames(ParticleFacing) {
    return std::array{"camera", "upright", "ground", "velocity", "mesh"};
}

// The fields of a ParticleSystem. Times are seconds; lengths are in the emitter's units, so its scale applies.
struct ParticleSettings {
    struct Burst {
        void Describe(Fields& fields);

        float time = 0;
        int count = 1;
    };

    void Describe(Fields& fields);

    // What every step reads comes first, from here to rotationBySpeed.

    // How long it emits.
    float duration = 1;
    bool loop = false;
    // Runs on while the game is paused, as particles under a canvas always do.
    bool realTime = false;
    // Particles stay behind when the emitter moves.
    bool worldSpace = false;

    // Particles a second.
    float rate = 0;
    std::vector<Burst> bursts;
    int maxParticles = 200;

    // Units a second squared, down the world's y axis.
    float gravity = 0;
    // How quickly the start speed dies away, per second.
    float drag = 0;
    // A missile's lob: it rises this far above its straight path at half its life, and is back on it at the end.
    float arc = 0;
    // Added to each particle's own velocity, in the emitter's axes. A change reaches the living particles too.
    AxisValues velocityOverLifetime;
    // Degrees a second about z.
    Between spin = 0;
    // Radians a second, for as long as the particle moves.
    AxisValues rotationBySpeed;

    float delay = 0;
    bool playOnActivate = true;

    EmitterShape shape = EmitterShape::Cone;
    float radius = 0;
    float angle = 0;
    Vec3 box{1};

    Between lifetime = 1;
    Between speed = 0;
    // The height; the width follows from the picture. For a mesh, its scale.
    Between size = 1;
    Color color;
    // Each particle picks its colour between the two.
    std::optional<Color> color2;
    // In degrees.
    AxisValues startRotation;

    // Factors over the particle's life from 0 to 1. The colours are evenly spaced.
    Curve sizeOverLife{{{0, 1}}};
    Curve alphaOverLife{{{0, 1}}};
    std::vector<Color> colorOverLife;

    ParticleFacing facing = ParticleFacing::Camera;
    // With the facing Velocity: this many seconds of travel are added to the height.
    float stretch = 0;
    // Each particle picks one, or with `flipbook` runs through all. Without any it is a soft dot.
    std::vector<std::shared_ptr<Sprite>> sprites;
    bool flipbook = false;
    std::shared_ptr<Mesh> mesh;
};

}  // namespace Engine
