/*
 * Runs the voices of one posted event, each a recording on a channel of the device with a fade of
 * its own. Mix works out the common volume and pan, and the device gets that volume times each
 * voice's fade. Starting and stopping only set how fast a fade moves; Advance moves it, and voices
 * that have faded out or run their course are dropped.
 */
#include "engine/audio/playing_sound.hpp"

#include <algorithm>

#include "engine/scene/scene_object.hpp"

namespace Engine {

namespace {

// A sound at one side is still heard on the other.
constexpr float kWidestPan = 0.7f;
// Keeps the divisions by a fade's length away from zero; anything shorter is a cut.
constexpr float kShortestFade = 0.001f;

}  // namespace

PlayingSound::PlayingSound(const SoundEvent& event, SceneObject& emitter) : event_(event), emitter_(&emitter) {}

PlayingSound::~PlayingSound() {
    FadeOutAll(0);
}

float PlayingSound::Loudness() const {
    float fade = 0;
    // The loudest voice counts, not the sum, so a crossfade never reports more than the full
    // volume.
    for (const Voice& voice : voices_) fade = std::max(fade, voice.fade);
    return level_.volume * fade;
}

void PlayingSound::Mix(float volume, const SceneObject* listener) {
    if (emitter_) {
        position_ = emitter_->Position();
        positioned_ = !listener || !emitter_->IsWithin(*listener);
    }
    level_ = {volume};
    if (listener && positioned_) {
        const Vec3 offset = position_ - listener->Position();
        // With distances of 80 and 280, a sound 180 away has a nearness of 0.5 and, squared, a
        // quarter of its volume.
        const float nearness = 1 - InverseLerp(event_.nearDistance, event_.farDistance, glm::length(offset));
        level_ = {volume * nearness * nearness, kWidestPan * glm::dot(Normalized(offset), listener->Right())};
    }
    for (const Voice& voice : voices_) SoundDevice::SetLevel(voice.channel, {level_.volume * voice.fade, level_.pan});
}

void PlayingSound::PlayOnce(std::shared_ptr<const Recording> recording) {
    voices_.push_back({SoundDevice::Play(recording, false, level_), recording->Seconds()});
}

void PlayingSound::LoopInstead(std::shared_ptr<const Recording> recording) {
    // A change of state must not bring back music that is already fading out for good.
    if (stopping_) return;
    // Comes before the new voice is added, which would otherwise be faded out as well.
    FadeOutAll(event_.crossfadeSeconds);
    if (!recording) return;
    voices_.push_back({.channel = SoundDevice::Play(std::move(recording), true, {}),
                       .secondsLeft = INFINITY,
                       .fade = 0,
                       .fadePerSecond = 1 / std::max(event_.crossfadeSeconds, kShortestFade)});
}

void PlayingSound::Stop(float fadeSeconds) {
    stopping_ = true;
    FadeOutAll(fadeSeconds);
}

void PlayingSound::FadeOutAll(float seconds) {
    for (Voice& voice : voices_) {
        // Lets the voice be dropped and halted within this call, without waiting for Advance.
        if (seconds < kShortestFade) voice.fade = 0;
        // The steeper fall wins: a voice falling at 20 a second is not slowed to 0.67 by a later
        // fade of 1.5 seconds. A rising voice turns round from where it is, so at half volume it
        // needs half the time.
        voice.fadePerSecond = std::min(voice.fadePerSecond, -1 / std::max(seconds, kShortestFade));
    }
    DropSilentVoices();
}

void PlayingSound::Advance(float seconds) {
    for (Voice& voice : voices_) {
        voice.secondsLeft -= seconds;
        voice.fade = Clamp01(voice.fade + voice.fadePerSecond * seconds);
    }
    DropSilentVoices();
}

// One that has run its course is not halted: the device lags a little, and ends it by itself.
void PlayingSound::DropSilentVoices() {
    std::erase_if(voices_, [](const Voice& voice) {
        // The falling rate matters, because a loop that has just begun also stands at 0, but is
        // rising.
        const bool fadedOut = voice.fade <= 0 && voice.fadePerSecond < 0;
        if (fadedOut) SoundDevice::Halt(voice.channel);
        return fadedOut || voice.secondsLeft <= 0;
    });
}

}  // namespace Engine
