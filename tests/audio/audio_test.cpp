/*
 * Bakes a small set of sound sources written as YAML text and checks what comes out, from note
 * pitches in the package to the loudness of playing events. The fixture's constructor lays down
 * the sources, and a test then bakes them, either directly to inspect the package or through Load
 * to play events. Playback is mostly judged by advancing time and asking for loudness or whether
 * an id still plays. The mixer itself is measured from samples that an SDL device writes to a
 * file.
 */
#include "engine/audio/audio.hpp"

#include <cstring>
#include <thread>

#include "bake/bake_fixture.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/io/resource_paths.hpp"
#include "engine/time/loop.hpp"
#include "engine/time/time.hpp"

namespace {

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;
using testing::StartsWith;

constexpr float kRate = Recording::kSampleRate;
constexpr const char* kPieces = "Sources/Sound/Pieces/All.yaml";
constexpr const char* kBank = "Sources/Sound/Banks/Main.yaml";

// From the first sample that is not silent to the last.
float SoundingSeconds(std::span<const int16_t> samples) {
    const auto sounds = [](int16_t sample) { return sample != 0; };
    const auto first = std::ranges::find_if(samples, sounds);
    // base() of the reverse iterator points one past the last sounding sample, so the difference
    // is a plain count. It is halved because left and right samples alternate. In pure silence the
    // first search reaches the end and the result is 0.
    const auto last = std::find_if(samples.rbegin(), samples.rend(), sounds).base();
    return first == samples.end() ? 0 : (last - first) / 2 / kRate;
}

// Of the left side, by the lag at which it is most like itself.
float Frequency(const Recording& recording, float atSecond) {
    const int16_t* start = &recording.samples[2 * static_cast<size_t>(atSecond * kRate)];
    int bestLag = 0;
    double best = 0;
    // These lags can only find pitches from kRate / 199 to kRate / 40. With 2000 frames compared,
    // the recording must reach at least 2199 frames beyond the start.
    for (int lag = 40; lag < 200; ++lag) {
        double likeness = 0;
        for (int i = 0; i < 2000; ++i) likeness += start[2 * i] * start[2 * (i + lag)];
        // A tone is as much like itself at twice its period as at one. The margin keeps the
        // shorter lag on a near tie: with a period of 60, lag 120 must not win, or the pitch would
        // read an octave low.
        if (likeness > best * 1.001) best = likeness, bestLag = lag;
    }
    return kRate / bestLag;
}

class Sound : public BakeTest {
protected:
    // Sources are only written here, not baked, so a test can still add, replace or remove some
    // before it bakes.
    Sound() {
        Source("Sources/Sound/Patches.yaml",
               "organ: [{sustain: 1, release: 0.001}]\nstring: [{wave: pluck, decay: 9}]");
        Source("Sources/Sound/Chords.yaml", "Am: A3 C4 E4");
        Source(kPieces, R"(
            beep: {hall: 0.01, tracks: [{patch: organ, notes: "A4:.5", echo: 0}]}
            tune:
              tempo: 120
              loop: true
              phrases: {up: "1:1 3"}
              harmony: Am:4
              tracks: [{patch: organ, notes: $up*2 |, echo: 0}]
            plucked: {tracks: [{patch: string, notes: "G3:1", echo: 0}]})");
        Source(kBank, R"(
            parameters: {Volume: 100}
            stateGroups: {Mood: [None, Calm]}
            events:
              Beep: {recordings: [beep], parameter: Volume, limit: 2, nearDistance: 10, farDistance: 30}
              Tune: {recordings: [tune], parameter: Volume}
              Music: {stateGroup: Mood, states: {Calm: tune}, crossfadeSeconds: 1})");
    }

    // Returns void because ASSERT_NE needs it. A failed assertion leaves only this method, and the
    // calling test goes on.
    void Load() {
        BakeCleanly();
        ASSERT_NE(Audio::LoadPackage("Audio.pck"), 0u);
        ASSERT_NE(Audio::LoadBank("Main.bnk"), 0u);
    }

    // Each call makes a new object, so stopping everything on another object leaves these sounds
    // alone.
    PlayingId Post(std::string_view event) { return Audio::PostEvent(event, *SceneObject::Create("Emitter")); }

    // Plays through the real mixer, on a device that writes to a file, and gives how long the sound is there.
    float MixedSeconds(std::string_view event, float volume) {
        const std::filesystem::path file = Scratch().Path() / "mix.raw";
        // SDL reads these when its audio starts, so they must be set before OpenDevice. The short
        // delay lets the disk driver write faster than real time.
        setenv("SDL_AUDIODRIVER", "disk", true);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), true);
        setenv("SDL_DISKAUDIODELAY", "1", true);
        Load();
        // No expected length is negative, so a device that fails to open also fails the
        // comparison.
        if (!Audio::OpenDevice()) return -1;
        Audio::SetParameter("Volume", volume);
        Post(event);
        // Waits for three more seconds of stereo output, counted from after the post, which leaves
        // room for the two seconds of the longest sound. Silence written earlier does no harm,
        // since SoundingSeconds skips it.
        const auto enough = std::filesystem::file_size(file) + 3 * Recording::kSampleRate * 2 * sizeof(int16_t);
        while (std::filesystem::file_size(file) < enough) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Loop::Shutdown();

        const std::string bytes = ReadWholeFile(file);
        std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
        return SoundingSeconds(samples);
    }
};

TEST_F(Sound, MixedToAFileHasItsWrittenLengthAndNoneAtVolumeZero) {
    EXPECT_NEAR(MixedSeconds("Beep", 100), 0.5f, 0.01f);
    EXPECT_NEAR(MixedSeconds("Tune", 100), 2, 0.01f);
    EXPECT_EQ(MixedSeconds("Beep", 0), 0);
    EXPECT_EQ(MixedSeconds("Tune", 0), 0);
}

TEST_F(Sound, NotesHaveTheirWrittenPitch) {
    BakeCleanly();
    const SoundPackage package = SoundPackage::Decode(Resources::ReadFile("Audio/Audio", "pck").value());
    // The phrase 1 3 is played twice over the chord A3 C4 E4, half a second a note at tempo 120.
    // At 0.1 s the first note sounds, A3 at 220 Hz; at 1.6 s the fourth, E4 at 329.6 Hz.
    EXPECT_NEAR(Frequency(*package.recordings.at("tune"), 0.1f), 220, 2);
    EXPECT_NEAR(Frequency(*package.recordings.at("tune"), 1.6f), 329.6f, 3);
    EXPECT_NEAR(Frequency(*package.recordings.at("plucked"), 0.3f), 196, 1);
}

TEST_F(Sound, APackageMappedInPlaceHoldsTheDecodedSamplesForAsLongAsARecordingLives) {
    BakeCleanly();
    const ResourceFile file = Resources::ReadFile("Audio/Audio", "pck").value();
    const std::filesystem::path onDisk = Resources::PathOnDisk("Audio/Audio", "pck").value();
    // The mapped package is a temporary that is gone after this statement, so the bytes compared
    // below must be kept alive by the recording alone.
    const std::shared_ptr<const Recording> tune = SoundPackage::Map(onDisk, file.path).recordings.at("tune");
    const SoundPackage decoded = SoundPackage::Decode(file);
    EXPECT_TRUE(tune->samples.empty());
    EXPECT_TRUE(std::ranges::equal(tune->Bytes(), decoded.recordings.at("tune")->Bytes()));
    EXPECT_EQ(tune->Seconds(), 2);

    const std::filesystem::path cut = Scratch().Write("cut.pck", file.bytes.substr(0, file.bytes.size() - 3));
    EXPECT_THROW(SoundPackage::Map(cut, "cut.pck"), DataError);
    EXPECT_THROW(SoundPackage::Map(Scratch().Path() / "none.pck", "none.pck"), DataError);
}

TEST_F(Sound, EndsInRealTimeWhenPausedMutedAndWithoutADevice) {
    Load();
    Time::SetScale(0);
    Audio::SetParameter("Volume", 0);
    const PlayingId id = Post("Beep");
    // The beep lasts 0.5 s, so 0.45 s falls just before its end and the further 0.1 s just after,
    // although game time stands still.
    RunSeconds(0.45f);
    EXPECT_TRUE(Audio::IsPlaying(id));
    RunSeconds(0.1f);
    EXPECT_FALSE(Audio::IsPlaying(id));
    EXPECT_EQ(Post("Unheard"), 0u);
    EXPECT_EQ(Audio::LoadBank("Missing.bnk"), 0u);
    EXPECT_EQ(TakeErrors().size(), 2u);
}

TEST_F(Sound, StopsByIdWithAFadeByObjectAndBeyondItsLimit) {
    Load();
    SceneObject& emitter = *SceneObject::Create("Emitter");
    const PlayingId fading = Post("Tune"), onObject = Audio::PostEvent("Tune", emitter);
    // Beep has a limit of 2, so the third post ends the oldest. The check at 0.25 s comes before a
    // beep would end by itself.
    const std::array beeps{Post("Beep"), Post("Beep"), Post("Beep")};
    Audio::Stop(fading, 1000);
    Audio::StopAllOn(emitter);
    EXPECT_FALSE(Audio::IsPlaying(onObject));
    RunSeconds(0.25f);
    // A quarter of the 1000 ms fade has passed, leaving 1 - 0.25. After 0.8 s more the fade is
    // over, well before the tune's own two seconds.
    EXPECT_NEAR(Audio::Loudness(fading), 0.75f, 0.02f);
    EXPECT_FALSE(Audio::IsPlaying(beeps[0]));
    EXPECT_TRUE(Audio::IsPlaying(beeps[1]));
    RunSeconds(0.8f);
    EXPECT_FALSE(Audio::IsPlaying(fading));
}

TEST_F(Sound, MusicFollowsItsStateAndOutlastsSilence) {
    Load();
    const PlayingId music = Post("Music");
    EXPECT_EQ(Audio::SetState("Mood", "Angry"), AudioResult::UnknownState);
    EXPECT_EQ(Audio::SetState("Mood", "Calm"), AudioResult::Success);
    RunSeconds(3);
    // Setting the state it already has must not start another crossfade: half a second into a
    // one-second fade, loudness would not be exactly 1. By then 3.5 s have passed, longer than the
    // tune, so the music has also repeated.
    Audio::SetState("Mood", "Calm");
    RunSeconds(0.5f);
    EXPECT_EQ(Audio::Loudness(music), 1);
    Audio::SetState("Mood", "None");
    RunSeconds(1.1f);
    EXPECT_EQ(Audio::Loudness(music), 0);
    EXPECT_TRUE(Audio::IsPlaying(music));
    Audio::ClearBanks();
    EXPECT_FALSE(Audio::IsPlaying(music));
}

TEST_F(Sound, FadesWithDistanceAndOutlivesItsObject) {
    Load();
    SceneObject& ear = *Make("AudioListener: {}");
    SceneObject& far = *Make("position: [20, 0, 0]");
    const PlayingId distant = Audio::PostEvent("Beep", far);
    const PlayingId own = Audio::PostEvent("Beep", *SceneObject::Create("Child", &ear));
    far.Destroy();
    RunFrames(2);
    // A distance of 20 is halfway between 10 and 30, and the half that remains is squared: 0.5 *
    // 0.5 = 0.25. The sound keeps this loudness though its object was destroyed.
    EXPECT_FLOAT_EQ(Audio::Loudness(distant), 0.25f);
    ear.SetPosition({0, 10000, 0});
    RunFrames();
    EXPECT_EQ(Audio::Loudness(distant), 0);
    // This emitter is a child of the listener and moves along with it, so its distance stays 0.
    EXPECT_EQ(Audio::Loudness(own), 1);
}

TEST_F(Sound, MistakesInItsSourcesNameTheLine) {
    const std::string more = "Sources/Sound/Pieces/More.yaml";
    for (const char* notes : {"H4", "C4:3 |", "$none", "C4:0", "4", "-"}) {
        Source(more, fmt::format("bad: {{harmony: Am,\n tracks: [{{patch: organ, notes: \"{}\"}}]}}", notes));
        EXPECT_THAT(RunBake().errors, ElementsAre(StartsWith(more + ":2: "))) << notes;
    }
    // Without this the last faulty piece would still be baked and add its own error to the one
    // expected from the bank.
    RemoveSource(more);
    Source(kBank, "events:\n  Beep: {recordings: [boop]}");
    EXPECT_THAT(RunBake().errors, ElementsAre(StartsWith(kBank + std::string(":2: "))));
}

}  // namespace
