/*
 * Advances particle emitters and their particles. A late frame either runs a full step, which
 * advances the clock, drops the dying, emits the new and moves them all, or, with a display open
 * but nothing drawn, is only counted as owed. Owed frames are gone through later without any
 * movement, so code that reads or changes the state from outside has to call CatchUp first. Both
 * routes share the aging and emitting code and draw the same random numbers, which keeps births
 * and deaths alike.
 */
#include "engine/effects/particle_system.hpp"

#include "engine/render/display.hpp"
#include "engine/render/graphics.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/time/loop.hpp"
#include "engine/time/time.hpp"

namespace Engine {
namespace {

constexpr float kShortestTime = 0.001f;

struct Start {
    Vec3 position;
    Vec3 direction;
};

// `chance` holds three fractions from 0 to 1.
Start PickStart(const ParticleSettings& settings, Vec3 chance) {
    const float turn = chance.x * 2 * kPi;
    const Vec3 outwards(std::cos(turn), 0, std::sin(turn));
    // The root keeps the density even over the disc, where particles would otherwise crowd the
    // centre: a chance of 0.25 gives a spread of 0.5, as half the radius encloses a quarter of the
    // area.
    const float spread = std::sqrt(chance.y);
    switch (settings.shape) {
        case EmitterShape::Cone: {
            // One spread sets both distance and tilt, so particles further out lean further: with
            // an angle of 30 and a spread of 0.5, one starts at half the radius, tilted by 15
            // degrees.
            const float tilt = settings.angle * kDegToRad * spread;
            return {outwards * spread * settings.radius, kUp * std::cos(tilt) + outwards * std::sin(tilt)};
        }
        case EmitterShape::Sphere:
        case EmitterShape::Hemisphere: {
            const float height = settings.shape == EmitterShape::Sphere ? chance.y * 2 - 1 : chance.y;
            const Vec3 direction = kUp * height + outwards * std::sqrt(1 - height * height);
            return {direction * std::cbrt(chance.z) * settings.radius, direction};
        }
        case EmitterShape::Disc:
            return {outwards * spread * settings.radius, outwards};
        case EmitterShape::Ring:
            return {outwards * settings.radius, outwards};
        default:
            return {(chance - 0.5f) * settings.box, kUp};
    }
}

Vec3 RotationAt(const AxisValues& values, Vec3 chance) {
    return values.At(chance) * (values.separateAxes ? Vec3(1) : kForward);
}

// The lob's height, for a height of 1, at that fraction of the flight.
float Lob(float life) {
    return 4 * life * (1 - life);
}

// Effects have a generator of their own, so that they never change the course of a game. It starts afresh with each
// application, so that the same game looks the same whatever ran before it.
std::mt19937& EffectSeeds() {
    static std::mt19937 seeds;
    static constexpr auto restart = [] { seeds = {}; };
    // The plus turns the lambda into a plain function pointer, which can be compared, so the reset
    // is not added again while it is still registered.
    if (!Loop::At(Phase::Shutdown).Contains(+restart)) Loop::At(Phase::Shutdown) += +restart;
    return seeds;
}

}  // namespace

void RegisterEffectComponents() {
    ComponentRegistry::Add<ParticleSystem>();
}

void ParticleSystem::Play() {
    for (ParticleSystem* system : Object().GetComponentsInChildren<ParticleSystem>()) {
        // Owed frames may end the emission, so they are gone through before emitting_ is tested.
        system->CatchUp();
        if (!system->emitting_) system->Restart();
        system->manual_ = false;
    }
}

void ParticleSystem::Stop() {
    for (ParticleSystem* system : Object().GetComponentsInChildren<ParticleSystem>()) {
        system->CatchUp();
        system->emitting_ = false;
    }
}

void ParticleSystem::Simulate(float seconds) {
    for (ParticleSystem* system : Object().GetComponentsInChildren<ParticleSystem>()) {
        system->CatchUp();
        system->manual_ = true;
        system->owedSeconds_ += seconds;
        for (; system->owedSeconds_ >= Time::kFixedStep; system->owedSeconds_ -= Time::kFixedStep) {
            system->Step(Time::kFixedStep);
        }
    }
}

void ParticleSystem::Restart() {
    random_.seed(EffectSeeds()());
    time_ = -settings_.delay;
    owedParticles_ = 0;
    emitting_ = true;
}

float ParticleSystem::Chance() {
    return static_cast<float>(random_()) / static_cast<float>(std::minstd_rand::max());
}

glm::mat3 ParticleSystem::EmitterAxes() const {
    return settings_.worldSpace ? glm::mat3(Object().LocalToWorld()) : glm::mat3(1);
}

Vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return settings_.worldSpace && particle.placed ? particle.position : Object().TransformPoint(particle.position);
}

int ParticleSystem::Age(float seconds) {
    const int due = emitting_ ? AdvanceEmitter(seconds) : 0;
    // Whatever would reach its lifetime in this step goes beforehand, which frees places under
    // maxParticles for the births that follow.
    std::erase_if(particles_, [&](const Particle& particle) { return particle.age + seconds >= particle.lifetime; });
    return due;
}

void ParticleSystem::Step(float seconds) {
    CatchUp();
    // Move divides by the seconds, so zero must not reach it.
    if (seconds <= 0) return;
    if (std::exchange(coasted_, false)) {
        for (Particle& particle : particles_) {
            if (!particle.placed) Place(particle);
        }
    }
    const int due = Age(seconds);
    for (int i = 0; i < due && std::ssize(particles_) < settings_.maxParticles; ++i) Emit(true);
    if (particles_.empty()) return;
    // The emitter stands still within a step, so its axes and its up are worked out once for all of its particles.
    const glm::mat3 axes = EmitterAxes();
    // World up is brought into the emitter's own axes; under worldSpace the matrix then turns it
    // back with the scale on it, so at a uniform scale of 2 gravity and arc count double in world
    // units.
    const Vec3 up = axes * (glm::conjugate(Object().Rotation()) * kUp);
    for (Particle& particle : particles_) Move(particle, std::min(seconds, particle.lifetime), up, axes);
}

int ParticleSystem::AdvanceEmitter(float seconds) {
    // Without this floor a looping emitter of zero duration would never leave the loop below.
    const float duration = std::max(settings_.duration, kShortestTime);
    float from = time_;
    time_ += seconds;
    int due = 0;
    while (true) {
        const float to = std::min(time_, duration);
        owedParticles_ += settings_.rate * std::max(to - std::max(from, 0.0f), 0.0f);
        for (const ParticleSettings::Burst& burst : settings_.bursts) {
            if (burst.time >= from && burst.time < to) due += burst.count;
        }
        if (time_ < duration) break;
        emitting_ = settings_.loop;
        if (!emitting_) break;
        from = 0;
        // With duration 1, rate 8 and a clock at 0.75, a step of 0.5 owes 2 particles up to the
        // end of the round, wraps the clock to 0.25 and owes 2 more from the new round.
        time_ -= duration;
    }
    const int steady = FloorToInt(owedParticles_);
    owedParticles_ -= steady;
    return due + steady;
}

void ParticleSystem::Coast(float seconds) {
    if (seconds <= 0) return;
    coasted_ = true;
    const int due = Age(seconds);
    for (int i = 0; i < due && std::ssize(particles_) < settings_.maxParticles; ++i) Emit(false);
    for (Particle& particle : particles_) particle.age += std::min(seconds, particle.lifetime);
}

void ParticleSystem::Owe(float seconds) {
    if (seconds <= 0) return;
    // Only one frame length is stored, so a frame of another length first settles those counted so
    // far.
    if (owedFrames_ > 0 && seconds != owedFrameSeconds_) CatchUp();
    owedFrameSeconds_ = seconds;
    ++owedFrames_;
}

void ParticleSystem::CatchUp() const {
    if (owedFrames_ == 0) return;
    // Only those asking after a system see that it is behind, and every component lives in writable memory.
    auto& self = const_cast<ParticleSystem&>(*this);
    // The count drops only after each Coast, so nothing that Coast calls may go through CatchUp,
    // or through Settings() which calls it: that would recurse without end.
    for (; self.owedFrames_ > 0; --self.owedFrames_) self.Coast(owedFrameSeconds_);
}

void ParticleSystem::Emit(bool place) {
    // Braces fix the order of the draws from left to right, which an ordinary function call would
    // leave to the compiler.
    const Start start = PickStart(settings_, Vec3{Chance(), Chance(), Chance()});
    Particle& particle = particles_.emplace_back();
    particle.position = start.position;
    particle.velocity = start.direction * settings_.speed.At(Chance());
    particle.placed = false;
    if (place) Place(particle);
    particle.rotation = RotationAt(settings_.startRotation, Vec3{Chance(), Chance(), Chance()});
    // Kept for life, so that a range read anew in each step gives the same value: a spin of [10,
    // 20] at 0.5 stays 15.
    particle.chance = Vec3{Chance(), Chance(), Chance()};
    particle.lifetime = std::max(settings_.lifetime.At(Chance()), kShortestTime);
    particle.size = settings_.size.At(Chance());
    particle.color = Lerp(settings_.color, settings_.color2.value_or(settings_.color), Chance());
}

void ParticleSystem::Place(Particle& particle) const {
    if (settings_.worldSpace) {
        particle.position = Object().TransformPoint(particle.position);
        particle.velocity = EmitterAxes() * particle.velocity;
    }
    particle.placed = true;
}

void ParticleSystem::Move(Particle& particle, float seconds, Vec3 up, const glm::mat3& axes) const {
    const float lifeBefore = particle.Life();
    particle.age += seconds;
    // Dividing slows the particle without ever reversing it, however long the step: a drag of 4
    // over half a second leaves a third of the velocity.
    particle.velocity = particle.velocity / (1 + settings_.drag * seconds) - up * settings_.gravity * seconds;

    // The change in height over the step, as a speed. It stays out of velocity, so drag does not
    // wear it down and it does not build up from step to step.
    const float rise = settings_.arc * (Lob(particle.Life()) - Lob(lifeBefore)) / seconds;
    particle.travel = particle.velocity + axes * settings_.velocityOverLifetime.At(particle.chance) + up * rise;
    particle.position += particle.travel * seconds;

    particle.rotation.z += settings_.spin.At(particle.chance.z) * seconds;
    if (particle.travel != Vec3(0)) {
        particle.rotation += RotationAt(settings_.rotationBySpeed, particle.chance) * kRadToDeg * seconds;
    }
}

void ParticleSystem::Describe(Fields& fields) {
    // The fields may change the settings, and owed frames must still run with the old ones.
    CatchUp();
    settings_.Describe(fields);
    Renderer::Describe(fields);
}

void ParticleSystem::OnActivate() {
    Renderer::OnActivate();
    if (settings_.playOnActivate) Restart();
}

void ParticleSystem::OnDeactivate() {
    Renderer::OnDeactivate();
    // What the owed frames would have done is cleared here, and a start afresh sets all the rest.
    owedFrames_ = 0;
    particles_.clear();
    emitting_ = manual_ = false;
    owedSeconds_ = 0;
}

void ParticleSystem::OnLateFrame() {
    if (manual_) return;
    // Which clock it keeps matters only while time runs at another pace, so that it is looked up only then.
    const float scaled = Time::Delta(), unscaled = Time::UnscaledDelta();
    const float seconds = scaled == unscaled || !(settings_.realTime || Overlay()) ? scaled : unscaled;
    // Without any display, whoever reads the particles still wants them where they go.
    if (Display::Current() && !Graphics::IsDrawing()) return Owe(seconds);
    Step(seconds);
}

}  // namespace Engine
