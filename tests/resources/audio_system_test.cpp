/*
 * Plays music and effects through a running game and checks what the sound engine then reports:
 * the music state, the volume parameters and which playing ids still sound. An effect is followed
 * by the id its play call returned or, where a component or button starts it, by an id predicted
 * from the sequence. Time passes only through the frames and scene loads a test asks for. The last
 * test starts the game late, because the stored switches are read during the start.
 */
#include "resources/audio/audio_system.hpp"

#include "core/message_system.hpp"
#include "data/rows/system_rows.hpp"
#include "engine/io/preferences.hpp"
#include "engine/time/loop.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/controls/text_field.hpp"
#include "resources/audio/sound_engine_controller.hpp"
#include "support/game_test.hpp"

namespace {

using namespace Engine;
using namespace Orv;
using testing::ElementsAre;
using Testing::RunFrames;

// An effect of several seconds that is heard from where it is played.
constexpr int kBurning = 302;

class Sound : public Testing::GameTest {
protected:
    static SoundEngineController& Controller() { return *Scenes::FindComponent<SoundEngineController>(); }

    // Ids are given out in sequence, so this tells how many effects have been posted.
    static PlayingId NextId() { return Controller().PlaySound(EventOf(kBurning), nullptr) + 1; }
    // The event name from the audio row lets a test go past AudioSystem to the controller, or
    // compare the row with the music state.
    static std::string EventOf(int id) { return DataSystem::GetData<Data::AudioJsonData>(id)->AudioName(); }
};

TEST_F(Sound, MusicRowsSwitchTheOneMusicEventWhichOutlastsScenes) {
    EXPECT_EQ(Audio::State("MusicState"), "None");
    // A music row gives 0 instead of a playing id, as it only switches the state. The id of the
    // running music event comes from MusicID().
    EXPECT_EQ(AudioSystem::PlayAudio(AudioConfig::BigMapBGM), 0u);
    const PlayingId effect = AudioSystem::PlayAudio(kBurning);
    for (const char* scene : {"Empty", "0_loadScene"})
        WriteResource(fmt::format("Scenes/{}.yaml", scene), "objects: []");

    // The additive load and the load of 0_loadScene both leave the effect sounding. The plain load
    // of Empty ends it, while the music lasts through all three.
    Scenes::LoadNow("Empty", LoadMode::Additive);
    Scenes::LoadNow("0_loadScene");
    EXPECT_TRUE(Audio::IsPlaying(effect));
    Scenes::LoadNow("Empty");
    EXPECT_FALSE(Audio::IsPlaying(effect));
    EXPECT_EQ(Audio::State("MusicState"), EventOf(AudioConfig::BigMapBGM));
    EXPECT_TRUE(Audio::IsPlaying(Controller().MusicID()));
}

TEST_F(Sound, AnEffectPlaysOnceInThreeStepsAlsoWhileTheGameIsPaused) {
    for (const float scale : {1.0f, 0.0f}) {
        // The while loop below ends at the first refused call, which fixes the starting point.
        // With a play accepted at step 0 and refused at step 1, the counted steps 2 to 31 accept
        // one at 3, 6 and so on up to 30, which makes 10. Scale 0 gives the same count, so the
        // limit does not run on scaled time.
        Time::SetScale(scale);
        while (AudioSystem::PlayAudio(kBurning) != 0) Loop::RunFrame(Time::kFixedStep);
        int played = 0;
        for (int step = 0; step < 30; ++step) {
            Loop::RunFrame(Time::kFixedStep);
            played += AudioSystem::PlayAudio(kBurning) != 0;
        }
        EXPECT_EQ(played, 10) << "at time scale " << scale;
    }
}

TEST_F(Sound, TheBusListenerComesBackOnceAfterEachSceneLoad) {
    // The frames give the listener time to register. No row has the id -7, so each listener that
    // hears the message adds one error, and the number of lines is the number of listeners.
    const auto linesAfterTrigger = [this] {
        RunFrames();
        MessageSystem::SendMessage(AudioSystem::TriggerAudio, -7);
        return TakeErrors();
    };
    Scenes::LoadNow("Empty");
    EXPECT_THAT(linesAfterTrigger(), ElementsAre("PlayAudio get data is null. audioID:-7"));
    // This takes the audio listener off the bus too. After the next load, no line would mean that
    // it stayed lost, and two that it was added twice.
    MessageSystem::ClearMessageAndListener();
    Scenes::LoadNow("Empty");
    EXPECT_EQ(linesAfterTrigger().size(), 1u);
}

TEST_F(Sound, AnUnknownCategoryOrAMutedOrMissingControllerPlaysNothing) {
    const std::string event = EventOf(kBurning);
    // The event name is one that plays elsewhere, so the 0 comes from the category alone.
    SetTable<Data::AudioJsonData>(fmt::format(R"([{{"id": 1, "name": "{}", "category": "sfx"}}])", event));
    EXPECT_EQ(AudioSystem::PlayAudio(1), 0u);

    SceneObject* muted = Make("SoundEngineController: {mIsEditorMute: true}");
    RunFrames();
    EXPECT_EQ(muted->GetComponent<SoundEngineController>()->PlaySound(event, nullptr), 0u);
    // Once the muted controller is gone, no other takes its place. The single error belongs to
    // this last call; an unknown category and a mute are refused silently.
    muted->DestroyNow();
    EXPECT_EQ(AudioSystem::PlayAudio(1), 0u);
    EXPECT_THAT(TakeErrors(), ElementsAre("AudioController Not Ready yet."));
}

TEST_F(Sound, TheListenerFollowsTheCameraAndAPauseHushesOnlyTheWorld) {
    // Pitched by 90 degrees at height 50, the camera has the listener 20 units below it, at 30.
    // From height 10 the same distance would end at -10, and the listener stays at the camera
    // instead.
    SceneObject* camera = Make("{position: [1, 50, 2], rotation: [90, 0, 0], Camera: {main: true}}");
    RunFrames();
    EXPECT_LT(glm::distance(Controller().Object().Position(), Vec3(1, 30, 2)), 0.01f);
    camera->SetPosition({1, 10, 2});
    RunFrames();
    EXPECT_EQ(Controller().Object().Position(), Vec3(1, 10, 2));

    // One effect is tied to an object in the world, the other to none. At time scale 0 only the
    // tied one falls silent.
    const PlayingId placed = AudioSystem::PlayAudio(kBurning, Make("{}"));
    const PlayingId unplaced = Controller().PlaySound(EventOf(kBurning), nullptr);
    RunFrames();
    EXPECT_GT(Audio::Loudness(placed), 0);
    Time::SetScale(0);
    RunFrames(2);
    EXPECT_EQ(Audio::Loudness(placed), 0);
    EXPECT_GT(Audio::Loudness(unplaced), 0);
}

TEST_F(Sound, ComponentsPlayWithTheirObject) {
    // NextId() plays an effect itself and returns the id after it, so the looping object gets
    // first and the other one first + 1.
    const PlayingId first = NextId();
    SceneObject* looping = Make(fmt::format("AutoAudio: {{audioID: {}}}", kBurning));
    // Enough frames pass for the same effect to be accepted again when the second object starts.
    RunFrames(4);
    SceneObject* once = Make(fmt::format("AudioPlayObject: {{m_AudioID: {}}}", kBurning));
    RunFrames();
    // Deactivation cuts the second sound at once but fades the first, which is over within the
    // eight frames below.
    for (SceneObject* object : {looping, once}) object->SetActive(false);
    EXPECT_TRUE(Audio::IsPlaying(first)) << "still fading";
    EXPECT_FALSE(Audio::IsPlaying(first + 1));
    RunFrames(8);
    EXPECT_FALSE(Audio::IsPlaying(first));

    once->SetActive(true);
    RunFrames(4);
    looping->SetActive(true);
    // The two reactivations post one effect between them, with the id first + 2. The probe takes
    // first + 3 and returns one more.
    EXPECT_EQ(NextId(), first + 4);
}

TEST_F(Sound, TheTestPanelPlaysAndStopsWhatIsTyped) {
    Scenes::LoadNow("SoundTest");
    RunFrames();
    const auto click = [](std::string_view button, std::string_view typed) {
        Scenes::FindComponent<Ui::TextField>()->SetText(typed);
        Scenes::Find(button)->GetComponent<Ui::Button>()->Click();
    };
    // A press with nothing typed has to leave the panel working for the next one.
    click("m_PlayAudioBtn", "");
    click("m_PlayAudioBtn", "1");
    EXPECT_EQ(Audio::State("MusicState"), EventOf(1));
    click("m_StopMusicBtn", "");
    EXPECT_EQ(Audio::State("MusicState"), "None");

    // The click returns no id, so the one its effect will get is worked out beforehand.
    const PlayingId effect = NextId();
    click("m_Play3DSFXBtn", std::to_string(kBurning));
    RunFrames(10);
    EXPECT_TRUE(Audio::IsPlaying(effect));
    // The reference object swings along x between -60 and 60, following the game time.
    EXPECT_NEAR(Scenes::Find("m_3DReference")->Position().x, 60 * std::sin(Time::Now()), 0.01);
    click("m_StopSFXBtn", "");
    EXPECT_FALSE(Audio::IsPlaying(effect));
}

class StoredSound : public Testing::GameTest {
protected:
    // The game waits for StartRoot(), so a test can store preferences before they are read.
    StoredSound() : GameTest(Start::Later) {}
};

TEST_F(StoredSound, TheSwitchesAreReadAtStartAndWrittenAtTheEnd) {
    // The effects switch is left unstored and shows its default, which is on.
    Preferences::SetInt("BGMVolume", 0);
    StartRoot();
    EXPECT_TRUE(!AudioSystem::IsOnBGM() && AudioSystem::IsOnSFX());
    EXPECT_EQ(std::pair(Audio::Parameter("Music_Vol"), Audio::Parameter("SFX_Vol")), std::pair(0.0f, 100.0f));

    AudioSystem::SetVolByBGM(1);
    AudioSystem::SetVolBySFX(0);
    EXPECT_EQ(std::pair(Audio::Parameter("Music_Vol"), Audio::Parameter("SFX_Vol")), std::pair(100.0f, 0.0f));
    // Destroying the core object writes the switches. A default of -1 would give away a key that
    // was never written.
    Scenes::Find("[GameCore]")->DestroyNow();
    EXPECT_EQ(std::pair(Preferences::GetInt("BGMVolume", -1), Preferences::GetInt("SFXVolume", -1)), std::pair(1, 0));
}

}  // namespace
