#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio/audio.hpp"

// Drives the sound engine for the audio system. Its object, which carries the listener, follows the main camera, and
// is parked far above the world during a pause so that only music and unplaced sounds are heard.
class SoundEngineController final : public Engine::Component {
public:
    static constexpr std::string_view MusicStateGroup = "MusicState";
    static constexpr std::string_view kSilence = "None";

    // Loads the package and the banks, and starts the music event, silent.
    void LoadPCK();

    void PlayMusic(std::string_view state) const;
    Engine::PlayingId MusicID() const { return musicId_; }

    // Without an object the sound is heard wherever the listener is. 0 when muted.
    Engine::PlayingId PlaySound(std::string_view event, Engine::SceneObject* object);
    void StopSound(Engine::PlayingId id, int fadeMilliseconds, Engine::FadeCurve curve) const;
    // The music plays on.
    void StopAllSounds();

    // From 0 to 1.
    void SetVol_Music(float value) const;
    void SetVol_Sound(float value) const;

    void Describe(Engine::Fields& fields) override;
    void OnStart() override;
    void OnFrame() override;

private:
    Engine::SceneObject& UnplacedEmitter();

    // From a camera higher than this the listener moves down the line of view; 0 or less switches that off.
    float MAX_HEIGHT = 30;
    uint32_t mBankID = 0;
    uint32_t mPackageID = 0;
    bool mIsEditorMute = false;
    Engine::PlayingId musicId_ = 0;
    Engine::Ref<Engine::SceneObject> m2DSoundEmitter;
    std::vector<Engine::Ref<Engine::SceneObject>> mSoundPlayEmitterList;
};
