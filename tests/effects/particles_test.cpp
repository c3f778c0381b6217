/*
 * Checks particle systems in numbers and in pictures: how many are emitted and when, where they
 * fly, how they face the camera and which are sent to be drawn. Systems are built from short
 * setting texts by Spawn and run frame by frame; the drawing tests count red pixels or triangles.
 * The longest test compares runs with drawing on and off, which must give the same answers.
 * Loop::Shutdown is called where two runs have to start from the same state of chance.
 */
#include "engine/effects/particle_system.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/mesh.hpp"
#include "engine/time/loop.hpp"
#include "engine/time/time.hpp"
#include "support/drawing.hpp"
#include "support/engine_test.hpp"

namespace {

using namespace Engine;
using Testing::RunFrames;
using Testing::RunSeconds;

class Particles : public Testing::EngineTest {
protected:
    // The fields go inside the ParticleSystem, the node text before it, so the latter must end in
    // a comma. The doubled braces are fmt's way of writing one: "rate: 5" becomes
    // "{ParticleSystem: {rate: 5}}".
    ParticleSystem& Spawn(std::string_view fields, std::string_view node = "") {
        return *Make(fmt::format("{{{}ParticleSystem: {{{}}}}}", node, fields))->GetComponent<ParticleSystem>();
    }
};

TEST_F(Particles, EmitAsTheirSettingsSay) {
    // All live 9 seconds, so the counts are of all that were emitted. Without loop, 10.5 a second
    // stops after one second at 10. With loop, 1.1 * 2.5 = 2.75 gives 2, so fractions carry over
    // from round to round. The bursts fall at 0, 0.75, 1, 1.75 and 2: 3 + 10 + 3 + 10 + 3 = 29.
    const std::pair<std::string_view, size_t> afterTwoAndAHalfSeconds[] = {
        {"rate: 10.5", 10},
        {"rate: 1.1, loop: true", 2},
        {"bursts: [{count: 3}, {time: 0.75, count: 10}], loop: true", 29},
        {"bursts: [{count: 3}], delay: 3", 0},
        {"bursts: [{count: 3}], playOnActivate: false", 0},
        {"rate: 1000, maxParticles: 7", 7},
    };
    for (const auto& [fields, count] : afterTwoAndAHalfSeconds) {
        const ParticleSystem& system = Spawn(fmt::format("lifetime: 9, {}", fields));
        RunSeconds(2.5f);
        EXPECT_EQ(system.Particles().size(), count) << fields;
    }
}

TEST_F(Particles, RunOutAfterStopAndStartAfreshWhenReused) {
    ParticleSystem& system = Spawn("rate: 60, loop: true, lifetime: 0.5");
    RunSeconds(1);
    system.Stop();
    RunSeconds(0.25f);
    // Stop ends the emission alone. The last particles live for 0.5 seconds more, so the system
    // still plays after 0.25 and is done after 0.55.
    EXPECT_TRUE(system.IsPlaying());
    RunSeconds(0.3f);
    EXPECT_FALSE(system.IsPlaying());

    system.Play();
    RunSeconds(0.2f);
    EXPECT_FALSE(system.Particles().empty());
    // Switching the object off and on works like a fresh start: the old particles are gone and
    // emission begins again.
    system.Object().SetActive(false);
    system.Object().SetActive(true);
    EXPECT_TRUE(system.Particles().empty());
    EXPECT_TRUE(system.IsEmitting());
}

// The second of two equal systems is compared, once in a fresh run and once after a shutdown. The
// system spawned just before the shutdown uses up chances of its own, which must leave no trace in
// the next run.
TEST_F(Particles, LookTheSameInEachApplicationWhateverPlayedBefore) {
    const auto firstPositions = [this] {
        Spawn("rate: 50, lifetime: 9, shape: Sphere, radius: 2");
        ParticleSystem& system = Spawn("rate: 50, lifetime: 9, shape: Sphere, radius: 2");
        RunSeconds(0.2f);
        std::vector<Vec3> positions;
        for (const ParticleSystem::Particle& particle : system.Particles()) positions.push_back(particle.position);
        return positions;
    };
    const std::vector<Vec3> first = firstPositions();
    ASSERT_FALSE(first.empty());
    Spawn("rate: 50, lifetime: 9");
    Loop::Shutdown();
    EXPECT_EQ(firstPositions(), first);
}

TEST_F(Particles, AMissileAimedAfterItsSpawnLobsOntoItsTarget) {
    for (const bool worldSpace : {false, true}) {
        ParticleSystem& arrow = Spawn(fmt::format("bursts: [{{count: 1}}], arc: 3, worldSpace: {}", worldSpace));
        // Place, aim and speed are set after the spawn but before the first frame, and the burst
        // at time 0 must already follow them. The turn points the emitter's up along +x.
        arrow.Object().SetPosition({5, 0, 0});
        arrow.Object().SetEulerAngles({90, 90, 0});
        arrow.Settings().velocityOverLifetime = {.enabled = true, .y = 12};
        arrow.Settings().rotationBySpeed = {.enabled = true, .separateAxes = true, .x = {kPi, kPi}};

        RunSeconds(0.5f);
        ASSERT_EQ(arrow.Particles().size(), 1u);
        // After half a second at 12 a second the arrow is at 5 + 6 = 11, and halfway through its
        // life it is at the top of its arc, 3. Turning by pi a second, it has made 90 degrees.
        EXPECT_LT(glm::distance(arrow.WorldPosition(arrow.Particles()[0]), Vec3(11, 3, 0)), 0.01f);
        EXPECT_NEAR(arrow.Particles()[0].rotation.x, 90, 0.1f);
        // These frames stop just short of the end of its life, so that it is still there to be
        // measured. It would land at 5 + 12 = 17, and the tolerance covers the bit of way left.
        RunFrames(29);
        EXPECT_LT(glm::distance(arrow.WorldPosition(arrow.Particles()[0]), Vec3(17, 0, 0)), 0.3f);

        arrow.Object().SetPosition({5, 100, 0});
        // Lifting the emitter afterwards carries a local particle along, while one in world space
        // stays below.
        EXPECT_EQ(arrow.WorldPosition(arrow.Particles()[0]).y < 50, worldSpace);
    }
}

TEST_F(Particles, StandStillInAPauseUnlessSteppedByHandOrInRealTime) {
    ParticleSystem& scaled = Spawn("rate: 10.5", "children: [{name: Child, ParticleSystem: {rate: 21}}], ");
    const ParticleSystem& real = Spawn("rate: 10.5, realTime: true");
    Time::SetScale(0);
    RunSeconds(0.5f);
    EXPECT_EQ(scaled.Particles().size(), 0u);
    EXPECT_EQ(real.Particles().size(), 5u);

    // By hand it goes 100 * 0.0051 = 0.51 seconds, which makes 5 particles, and 10 in the child,
    // which is stepped along.
    for (int i = 0; i < 100; ++i) scaled.Simulate(0.0051f);
    Time::SetScale(1);
    // Once stepped by hand, a system no longer follows the frames: 0.3 seconds more would have
    // brought it to 8.
    RunSeconds(0.3f);
    EXPECT_EQ(scaled.Particles().size(), 5u);
    EXPECT_EQ(scaled.Object().Child(0)->GetComponent<ParticleSystem>()->Particles().size(), 10u);
}

TEST_F(Particles, FaceTheWayTheyAreAsked) {
    Testing::OffscreenDisplay display({100, 100});
    WriteResource("Bar.png", Image(1, 4, {255, 255, 255}).ToPng());
    WriteResource("Quad.mesh", Mesh::Quad()->Data().Encode());
    // Looks down at 30° with ten pixels to a unit, so that heights show at 0.87 and depths at 0.5.
    Make("{position: [0, 5, -8.66], rotation: [30, 0, 0], Camera: {orthographic: true, orthographicSize: 5}}");
    // The bar is 1 by 4 units, so 10 by 40 pixels when it faces the camera; turned by 90° and
    // doubled it is 80 by 20. Upright shows 40 * 0.87 = 35 of its height, flat on the ground 40 *
    // 0.5 = 20. Along its velocity of 1, a stretch of 2 adds two units to the length: 60.
    const std::pair<std::string_view, IVec2> extents[] = {
        {"facing: camera", {10, 40}},
        {"facing: camera, startRotation: {z: 90}, sizeOverLife: 2", {80, 20}},
        {"facing: upright", {10, 35}},
        {"facing: ground", {10, 20}},
        {"facing: velocity, velocityOverLifetime: {x: 1}, stretch: 2", {60, 10}},
        {"facing: mesh, mesh: Quad", {40, 35}},
    };
    for (const auto& [fields, extent] : extents) {
        ParticleSystem& system =
            Spawn(fmt::format("bursts: [{{count: 1}}], size: 4, sprites: [Bar], color: '#FF0000', {}", fields));
        const Image frame = display.DrawFrame();
        // The row and the column through the middle of the picture give width and height. One
        // pixel of play allows for rounding at the edges.
        EXPECT_NEAR(Testing::CountPixels(frame.Crop({0, 50}, {100, 1}), Color32{255, 0, 0}), extent.x, 1) << fields;
        EXPECT_NEAR(Testing::CountPixels(frame.Crop({50, 0}, {1, 100}), Color32{255, 0, 0}), extent.y, 1) << fields;
        // Removed at once, or its red would be counted with the next system's.
        system.Object().DestroyNow();
    }
}

// The system's bounds reach into the view, yet only the particles that lie there are sent to be drawn. A bar half a
// unit wide is seen from x = -5 to 5.
TEST_F(Particles, OnlyThoseInViewAreDrawn) {
    Testing::OffscreenDisplay display({100, 100});
    WriteResource("Bar.png", Image(1, 4, {255, 255, 255}).ToPng());
    Make("{position: [0, 0, -10], Camera: {orthographic: true, orthographicSize: 5}}");
    // Two triangles make one particle, and the first always lies in the middle of the view. The
    // second reaches 0.25 to each side: at 5.3 it ends at 5.05, just outside, and at 4.9 it begins
    // at 4.65 and is drawn, which makes 4.
    const std::pair<float, int64_t> trianglesWithTheSecondAt[] = {{7, 2}, {5.3f, 2}, {4.9f, 4}, {-5.3f, 2}};
    for (const auto& [x, triangles] : trianglesWithTheSecondAt) {
        ParticleSystem& system = Spawn(
            "bursts: [{count: 1}, {time: 0.1, count: 1}], lifetime: 9, size: 2, sprites: [Bar], color: '#FF0000', "
            "worldSpace: true");
        // The first burst is born at the origin in this frame. Then the emitter moves to x, where
        // the second burst follows at 0.1; in world space the first stays behind.
        RunFrames(1);
        system.Object().SetPosition({x, 0, 0});
        RunSeconds(0.2f);
        ASSERT_EQ(system.Particles().size(), 2u);

        // The count of triangles keeps running, so the difference is what this frame has drawn.
        const int64_t before = Graphics::Stats().triangles;
        const Image frame = display.DrawFrame();
        EXPECT_EQ(Graphics::Stats().triangles - before, triangles) << x;
        // The middle bar is half a unit by 2 units, at ten pixels to a unit 5 by 20, and must be
        // there whatever becomes of the second.
        EXPECT_EQ(Testing::CountPixels(frame.Crop({45, 40}, {10, 20}), Color32{255, 0, 0}), 5 * 20) << x;
        system.Object().DestroyNow();
    }
}

// With drawing switched off a system emits, stops and runs out in the same frames as one that is drawn, and those
// born meanwhile start from the emitter once drawing resumes.
TEST_F(Particles, KeepTheirTimeWhileNothingIsDrawn) {
    Testing::OffscreenDisplay display({100, 100});
    const std::string_view settingsList[] = {
        "bursts: [{count: 4}, {time: 0.3, count: 2}], lifetime: [0.2, 0.6], duration: 0.5",
        "rate: 30, lifetime: [0.1, 0.4], duration: 0.7, delay: 0.2, maxParticles: 5",
        "rate: 12, lifetime: 0.3, loop: true, duration: 0.25",
    };
    for (const std::string_view fields : settingsList) {
        // Each frame: how many particles, whether it emits, whether it plays, and their lifetimes, which show that
        // the particles draw the same chances.
        const auto trace = [&](auto drawnAt) {
            // Puts chance back to its start, so that the runs compared below can draw the same
            // lifetimes.
            Loop::Shutdown();
            ParticleSystem& system = Spawn(fmt::format("worldSpace: true, speed: 3, {}", fields));
            std::vector<std::tuple<size_t, bool, bool, float>> frames;
            for (int frame = 0; frame < 90; ++frame) {
                // The looping system would go on for good without this; at the end of the 90
                // frames each of the three must have run out.
                if (frame == 50) system.Stop();
                Graphics::SetDrawing(drawnAt(frame));
                RunFrames(1);
                float lifetimes = 0;
                for (const ParticleSystem::Particle& particle : system.Particles()) lifetimes += particle.lifetime;
                frames.emplace_back(system.Particles().size(), system.IsEmitting(), system.IsPlaying(), lifetimes);
            }
            system.Object().DestroyNow();
            Graphics::SetDrawing(true);
            return frames;
        };
        // The run with drawing on throughout is the measure for the other two.
        const auto drawn = trace([](int) { return true; });
        EXPECT_EQ(trace([](int) { return false; }), drawn) << fields;
        // Switched off and on again in the middle of the effect.
        EXPECT_EQ(trace([](int frame) { return frame < 8 || frame >= 25; }), drawn) << fields;
        EXPECT_FALSE(std::get<2>(drawn.back())) << fields;
    }

    // Nobody asks for a long while, and the settings change in between: the answers are those of every frame.
    for (const bool drawing : {true, false}) {
        Loop::Shutdown();
        Graphics::SetDrawing(drawing);
        ParticleSystem& system = Spawn("rate: 30, lifetime: [0.2, 0.9], loop: true, duration: 0.4");
        std::vector<std::tuple<size_t, bool, float>> asked;
        for (int frame = 0; frame < 90; ++frame) {
            RunFrames(1);
            // This comes after the frame has run. The frames up to here, if still owed, have to be
            // gone through with the old rate and not with the new one.
            if (frame == 20) system.Settings().rate = 5;
            if (frame == 40) system.Settings().loop = false;
            // Asks in frames 28, 57 and 86 alone. In between, a system that is not drawn can fall
            // behind, and it must catch up when asked.
            if (frame % 29 != 28) continue;
            float lifetimes = 0;
            for (const ParticleSystem::Particle& particle : system.Particles()) lifetimes += particle.lifetime;
            asked.emplace_back(system.Particles().size(), system.IsEmitting(), lifetimes);
        }
        // Static, so that the answers of the first pass, with drawing on, are still there in the
        // second to compare with. The order true, false in the loop is therefore needed.
        static std::vector<std::tuple<size_t, bool, float>> drawnAnswers;
        if (drawing) drawnAnswers = asked;
        EXPECT_EQ(asked, drawnAnswers);
        EXPECT_FALSE(std::get<1>(asked.back()));
        system.Object().DestroyNow();
    }

    // Frames of other lengths and paces, a pause among them, while nobody asks: each owed frame is gone through with
    // its own length, on the clock that the system keeps.
    for (const std::string_view clock : {"realTime: false", "realTime: true"}) {
        const auto answers = [&](bool drawing) {
            Loop::Shutdown();
            Graphics::SetDrawing(drawing);
            ParticleSystem& system = Spawn(fmt::format("rate: 40, lifetime: [0.1, 0.5], duration: 2, {}", clock));
            std::vector<std::tuple<size_t, bool, float>> asked;
            for (int frame = 0; frame < 120; ++frame) {
                // The pace changes every ten frames, from 1 to a pause, to half, to triple and
                // round again. Every third frame is also given a length of its own, so catching up
                // with one sum of time would come out differently.
                Time::SetScale(std::array{1.0f, 0.0f, 0.5f, 3.0f}[frame / 10 % 4]);
                Loop::RunFrame(frame % 3 == 0 ? 0.05f : Testing::kFrameSeconds);
                if (frame % 37 != 36) continue;
                float lifetimes = 0;
                for (const ParticleSystem::Particle& particle : system.Particles()) lifetimes += particle.lifetime;
                asked.emplace_back(system.Particles().size(), system.IsEmitting(), lifetimes);
            }
            // The scale belongs to the application, so it is put back before the next run.
            Time::SetScale(1);
            system.Object().DestroyNow();
            return asked;
        };
        const auto drawn = answers(true);
        EXPECT_EQ(answers(false), drawn) << clock;
        EXPECT_FALSE(std::get<1>(drawn.back())) << clock;
    }

    Graphics::SetDrawing(false);
    ParticleSystem& dust = Spawn("rate: 20, lifetime: 9, loop: true, worldSpace: true, speed: 2, radius: 0.5");
    RunSeconds(0.5f);
    // The particles were born around the origin while nothing was drawn. Had they been placed
    // then, in world space they would now lie some 40 units from the emitter.
    dust.Object().SetPosition({40, 0, 0});
    ASSERT_GE(dust.Particles().size(), 9u);
    Graphics::SetDrawing(true);
    RunFrames(1);
    RunSeconds(0.25f);
    for (const ParticleSystem::Particle& particle : dust.Particles()) {
        const float away = glm::distance(dust.WorldPosition(particle), Vec3(40, 0, 0));
        EXPECT_GT(away, 0.1f);
        // The farthest start is 0.5 from the centre, and since drawing resumed they have flown for
        // less than 0.3 seconds at speed 2. Counted from birth, the oldest would have come 1.5
        // units instead of 0.6.
        EXPECT_LT(away, 0.5f + 2 * 0.3f);
    }
}

}  // namespace
