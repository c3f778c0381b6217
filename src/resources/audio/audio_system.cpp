/*
 * Looks up audio ids in the data table and passes them by category to the controller, which
 * registers itself through Init. The controller, both volumes and the list of silenced effects are
 * shared by the whole file, so the static methods need no instance. The instance loads and saves
 * the volumes, empties the list at the end of a window, and listens for bus messages and scene
 * loads.
 */
#include "resources/audio/audio_system.hpp"

#include <algorithm>
#include <vector>

#include "core/game_core.hpp"
#include "core/message_system.hpp"
#include "core/util/integers.hpp"
#include "data/data_system.hpp"
#include "data/rows/system_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/io/preferences.hpp"
#include "engine/time/time.hpp"
#include "resources/audio/sound_engine_controller.hpp"

namespace Orv {

using namespace Engine;

namespace {

constexpr int kOn = 1;

Ref<SoundEngineController> Controller;
int BGMVol = kOn;
int SFXVol = kOn;
// The effects that have been played in the current window.
std::vector<int> FrameSlienceSound;

bool IsSilenced(int audioID) {
    return std::ranges::find(FrameSlienceSound, audioID) != FrameSlienceSound.end();
}

}  // namespace

void AudioSystem::Init(SoundEngineController* controller) {
    Controller = controller;
    // Volumes set while there was no controller were only stored, so they are sent to it now.
    SetVolByBGM(BGMVol);
    SetVolBySFX(SFXVol);
}

PlayingId AudioSystem::PlayAudio(int audioID, SceneObject* object) {
    if (!Controller) {
        Log::Error("AudioController Not Ready yet.");
        return 0;
    }
    const auto row = DataSystem::GetData<Data::AudioJsonData>(audioID);
    if (!row) {
        Log::Error("PlayAudio get data is null. audioID:{}", audioID);
        return 0;
    }
    const std::string category = row->AudioCategory();
    if (category == AudioConfig::CategoryBGM) Controller->PlayMusic(row->AudioName());
    // Music was handed over on the line before and also ends here with 0, as it has no playing id
    // to give. Only effects are held back by the list: of two requests for one id in the same
    // window, the second is dropped.
    if (category != AudioConfig::CategorySFX || IsSilenced(audioID)) return 0;
    AddFrameSlienceSound(audioID);
    return Controller->PlaySound(row->AudioName(), object);
}

void AudioSystem::StopAudio(PlayingId id, float fadeSeconds, FadeCurve curve) {
    // Seconds become whole milliseconds, so 0.1 is passed on as 100.
    if (Controller) Controller->StopSound(id, FloorToInt(fadeSeconds * 1000), curve);
}

void AudioSystem::StopAllSFXs() {
    if (Controller) Controller->StopAllSounds();
}

void AudioSystem::AddFrameSlienceSound(int audioID) {
    if (!IsSilenced(audioID)) FrameSlienceSound.push_back(audioID);
}

void AudioSystem::SetVolByBGM(int value) {
    BGMVol = value;
    if (Controller) Controller->SetVol_Music(static_cast<float>(value));
}

void AudioSystem::SetVolBySFX(int value) {
    SFXVol = value;
    if (Controller) Controller->SetVol_Sound(static_cast<float>(value));
}

bool AudioSystem::IsOnBGM() {
    return BGMVol == kOn;
}

bool AudioSystem::IsOnSFX() {
    return SFXVol == kOn;
}

void AudioSystem::StartGameSystem() {
    Log::Info("[AudioSystem] initialized.");
    BGMVol = Preferences::GetInt(BGMVolumeKey, kOn);
    SFXVol = Preferences::GetInt(SFXVolumeKey, kOn);
    Scenes::Loaded() += {this, &AudioSystem::onLevelFinishedLoading};
}

void AudioSystem::DestoryGameSystem() {
    Log::Info("[AudioSystem] destroy.");
    Preferences::SetInt(BGMVolumeKey, BGMVol);
    Preferences::SetInt(SFXVolumeKey, SFXVol);
    Scenes::Loaded() -= {this, &AudioSystem::onLevelFinishedLoading};
}

void AudioSystem::Update() {
    count = IntExtensionMethods::IterateDown(count, fixedCount);
    if (count <= 0) FrameSlienceSound.clear();
}

// Fixed steps stand still during a pause, but a pausing screen's sounds must be able to play again.
void AudioSystem::OnFrame() {
    if (Time::Scale() > 0) return;
    // The remainder is carried to the next frame: two and a half steps of waiting run Update twice
    // and keep half a step.
    for (pausedSeconds_ += Time::UnscaledDelta(); pausedSeconds_ >= Time::kFixedStep; Update()) {
        pausedSeconds_ -= Time::kFixedStep;
    }
}

void AudioSystem::onLevelFinishedLoading(const std::string& scene, LoadMode mode) {
    const GameCore* root = GameCore::instance();
    // Scenes that the root ignores neither cut off the playing effects nor touch the listener.
    if (!root || root->IsIgnoreScene(scene, mode)) return;
    StopAllSFXs();
    registerMsg();
}

void AudioSystem::registerMsg() {
    // This runs after every scene load that counts, and removing the listener first keeps one
    // message from playing its sound twice.
    unregisterMsg();
    MessageSystem::AddListener(TriggerAudio, {this, &AudioSystem::triggerAudio}, false);
}

void AudioSystem::unregisterMsg() {
    MessageSystem::RemoveListener(TriggerAudio, {this, &AudioSystem::triggerAudio}, false);
}

void AudioSystem::triggerAudio(const IMessage& message) {
    // A message without an int payload plays nothing.
    if (const int* audioID = message.Payload<int>()) PlayAudio(*audioID);
}

}  // namespace Orv
