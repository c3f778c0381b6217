/*
 * Passes music states, sound events and volumes to the audio engine. OnStart loads the banks
 * before it registers with AudioSystem, so that requests arrive only once there is something to
 * play. Each object that emits a sound is remembered, which is how all effects can be stopped at
 * once.
 */
#include "resources/audio/sound_engine_controller.hpp"

#include "engine/base/log.hpp"
#include "engine/io/fields.hpp"
#include "engine/render/camera.hpp"
#include "engine/time/time.hpp"
#include "resources/audio/audio_system.hpp"

using namespace Engine;

namespace {

const Vec3 kParkingPlace{0, 10000, 0};

void SetVolume(std::string_view parameter, float value) {
    // The engine parameter runs from 0 to 100 in whole steps: 0.755 becomes 75.
    Audio::SetParameter(parameter, std::floor(value * 100));
}

}  // namespace

void SoundEngineController::Describe(Fields& fields) {
    fields.Add("MAX_HEIGHT", MAX_HEIGHT);
    fields.Add("mIsEditorMute", mIsEditorMute);
}

void SoundEngineController::OnStart() {
    LoadPCK();
    Orv::AudioSystem::Init(this);
}

void SoundEngineController::LoadPCK() {
    Audio::ClearBanks();
    mPackageID = Audio::LoadPackage("Audio.pck");
    // mBankID ends up with the id of the last bank, Main.bnk.
    for (const std::string_view bank : {"Init.bnk", "Main.bnk"}) mBankID = Audio::LoadBank(bank);
    // The music event is posted once, on this object; from then on only the state changes what is
    // heard.
    musicId_ = Audio::PostEvent("Play_Music", Object());
    PlayMusic(kSilence);
}

void SoundEngineController::PlayMusic(std::string_view state) const {
    if (mIsEditorMute) return;
    Log::Info("PlayMusic [{}] (result：{})", state, ToString(Audio::SetState(MusicStateGroup, state)));
}

PlayingId SoundEngineController::PlaySound(std::string_view event, SceneObject* object) {
    if (mIsEditorMute) return 0;
    SceneObject& emitter = object ? *object : UnplacedEmitter();
    // An emitter is listed once however many sounds it plays, as stopping it ends them all.
    if (std::ranges::count(mSoundPlayEmitterList, &emitter, &Ref<SceneObject>::Get) == 0) {
        // A long battle would otherwise fill the list with the fallen.
        std::erase_if(mSoundPlayEmitterList, [](const Ref<SceneObject>& listed) { return !listed; });
        mSoundPlayEmitterList.emplace_back(&emitter);
    }
    return Audio::PostEvent(event, emitter);
}

void SoundEngineController::StopSound(PlayingId id, int fadeMilliseconds, FadeCurve curve) const {
    // 0 is the id of a sound that was never played, so callers may pass it on unchecked.
    if (id != 0 && !mIsEditorMute) Audio::Stop(id, fadeMilliseconds, curve);
}

void SoundEngineController::StopAllSounds() {
    // Emitters that were destroyed since are skipped.
    for (const Ref<SceneObject>& emitter : std::exchange(mSoundPlayEmitterList, {})) {
        if (emitter) Audio::StopAllOn(*emitter);
    }
}

void SoundEngineController::SetVol_Music(float value) const {
    SetVolume("Music_Vol", value);
}

void SoundEngineController::SetVol_Sound(float value) const {
    SetVolume("SFX_Vol", value);
}

void SoundEngineController::OnFrame() {
    if (Time::Scale() <= 0) return Object().SetPosition(kParkingPlace);
    const Camera* camera = Camera::Main();
    if (!camera) return;
    const Vec3 eye = camera->Object().Position();
    // With a limit of 30 and a camera at height 50, the listener moves 20 along the line of view,
    // which brings it down to 30 only if the camera looks straight down.
    const float excess = MAX_HEIGHT > 0 ? std::max(eye.y - MAX_HEIGHT, 0.0f) : 0;
    Object().SetPosition(eye + camera->Object().Forward() * excess);
}

SceneObject& SoundEngineController::UnplacedEmitter() {
    // Created on first use under this object, so that it stays with the listener.
    if (!m2DSoundEmitter) m2DSoundEmitter = SceneObject::Create("2DSoundEmitter", &Object());
    return *m2DSoundEmitter;
}
