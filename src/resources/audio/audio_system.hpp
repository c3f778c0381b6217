#pragma once

#include <string>
#include <string_view>

#include "core/game_system.hpp"
#include "core/message.hpp"
#include "engine/audio/audio.hpp"
#include "engine/scene/scenes.hpp"

class SoundEngineController;

namespace Orv {

namespace AudioConfig {

inline constexpr std::string_view CategoryBGM = "BGM";
inline constexpr std::string_view CategorySFX = "SFX";

inline constexpr int OpeningBGM = 1;
inline constexpr int BigMapBGM = 2;
inline constexpr int SliderSFX = 251;

}  // namespace AudioConfig

// Turns the ids of the audio table into music and effects, and keeps the player's two switches for them.
class AudioSystem final : public IGameSystem {
public:
    static constexpr std::string_view BGMVolumeKey = "BGMVolume";
    static constexpr std::string_view SFXVolumeKey = "SFXVolume";

    // The bus message that plays the audio id (an int) of its payload.
    static constexpr std::string_view TriggerAudio = "TriggerAudio";

    // Called by the controller when it starts.
    static void Init(SoundEngineController* controller);

    // An effect sounds from `object`, or from no particular place. Gives 0 for music, and for an effect that has
    // already been played in the current window of three fixed steps.
    static Engine::PlayingId PlayAudio(int audioID, Engine::SceneObject* object = nullptr);
    static void StopAudio(Engine::PlayingId id, float fadeSeconds = 0,
                          Engine::FadeCurve curve = Engine::FadeCurve::Linear);
    static void StopAllSFXs();

    // Keeps an effect from playing for the rest of the current window.
    static void AddFrameSlienceSound(int audioID);

    // 1 is on, 0 is off.
    static void SetVolByBGM(int value);
    static void SetVolBySFX(int value);
    static bool IsOnBGM();
    static bool IsOnSFX();

    void StartGameSystem() override;
    void DestoryGameSystem() override;
    void Update() override;
    void OnFrame() override;

private:
    static constexpr int fixedCount = 3;

    void onLevelFinishedLoading(const std::string& scene, Engine::LoadMode mode);
    void registerMsg();
    void unregisterMsg();
    void triggerAudio(const IMessage& message);

    // The steps left in the current window.
    int count = fixedCount;
    float pausedSeconds_ = 0;
};

}  // namespace Orv
