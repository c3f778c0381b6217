#pragma once

#include <random>
#include <span>

#include "engine/effects/particle_settings.hpp"
#include "engine/render/renderer.hpp"

namespace Engine {

void RegisterEffectComponents();

// Emits, moves and draws particles. Its fields are those of ParticleSettings and Renderer; the material is
// "Shaders/Particle" unless it names another, such as "Shaders/ParticleAdditive".
//
//     ParticleSystem:
//       bursts: [{count: 12}]
//       shape: hemisphere
//       lifetime: [0.3, 0.6]
//       speed: [2, 4]
//       size: 0.3
//       gravity: 9
//       color: gold_light
//       alphaOverLife: [[0.6, 1], [1, 0]]
//
// The first particles come late in the frame in which it starts, so whoever spawns it can still place and aim it.
// Play, Stop and Simulate also act on the systems of active descendants.
//
// While a display is open but drawing is switched off, the frames only keep the system's clock and its particles'
// lives: it emits, stops and runs out on time, but its particles stand still, and those born meanwhile start from
// where the emitter stands when drawing resumes. So a thousand armies on the march, with nothing drawn, do not
// work out where their dust would have blown, nor read where their emitters stand. Even that keeping waits until
// someone asks after the system or its settings, or drawing resumes, and a system switched off first never does it:
// the answers are those that keeping the time every frame would have given.
class ParticleSystem final : public Renderer {
public:
    struct Particle {
        float Life() const { return age / lifetime; }

        // In the emitter's space, or with `worldSpace` in the world's.
        Vec3 position;
        // What is left of its start speed, with what gravity has added.
        Vec3 velocity;
        // All of its movement in the last step.
        Vec3 travel;
        // Euler angles.
        Vec3 rotation;
        // Its own place within each range of the settings.
        Vec3 chance;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color color;
        // False for one born while nothing was drawn: its start is then in the emitter's axes, wherever the
        // particles are kept, until the first step that is drawn places it.
        bool placed = true;
    };

    ParticleSettings& Settings() {
        CatchUp();
        return settings_;
    }
    const ParticleSettings& Settings() const {
        CatchUp();
        return settings_;
    }

    // From the start, unless it is still emitting; after Simulate it goes on from there.
    void Play();
    // Emits no more; the living particles run out.
    void Stop();
    // Advances by hand in fixed steps, keeping the remainder for the next call. The frames no longer advance it then.
    void Simulate(float seconds);

    // While it emits or has particles.
    bool IsPlaying() const {
        CatchUp();
        return emitting_ || !particles_.empty();
    }
    bool IsEmitting() const {
        CatchUp();
        return emitting_;
    }

    std::span<const Particle> Particles() const {
        CatchUp();
        return particles_;
    }
    Vec3 WorldPosition(const Particle& particle) const;

    std::optional<Bounds> WorldBounds() const override;
    void Draw(Painter& painter, int slot, const Material& material, int pass) const override;

    void Describe(Fields& fields) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnLateFrame() override;

private:
    std::string_view DefaultMaterial() const override { return "Shaders/Particle"; }

    void Restart();
    void Step(float seconds);
    // A step while nothing is drawn: the emitter and the particles' ages advance, and nothing moves.
    void Coast(float seconds);
    // A coasting frame of `seconds`, kept for later while nobody asks.
    void Owe(float seconds);
    // Coasts through the frames that are owed, one by one as they came.
    void CatchUp() const;
    // Advances the emitter and drops the particles that die within `seconds`; how many are born in them.
    int Age(float seconds);
    // `up` is the world's, and `axes` the emitter's, in the axes that the particles are kept in.
    void Move(Particle& particle, float seconds, Vec3 up, const glm::mat3& axes) const;
    // How many particles fall due in the next `seconds`.
    int AdvanceEmitter(float seconds);
    // `place`: from the emitter as it stands now; otherwise the particle waits for Place.
    void Emit(bool place);
    void Place(Particle& particle) const;
    float Chance();
    // From the emitter's axes to those that the particles are kept in.
    glm::mat3 EmitterAxes() const;
    // With the emitter's scale.
    float WorldSize(const Particle& particle) const;

    // What every step reads comes first, and then the settings, whose own first fields are those that a step reads:
    // a thousand armies on the march raise thousands of clouds of dust.
    std::vector<Particle> particles_;
    // Within the present round of `duration`; negative during the delay.
    float time_ = 0;
    float owedParticles_ = 0;
    float owedSeconds_ = 0;
    bool emitting_ = false;
    bool manual_ = false;
    // Some particles may wait to be placed.
    bool coasted_ = false;
    // So many coasting frames of `owedFrameSeconds_` each are still to be gone through.
    int owedFrames_ = 0;
    float owedFrameSeconds_ = 0;
    std::minstd_rand random_;
    ParticleSettings settings_;
};

}  // namespace Engine
