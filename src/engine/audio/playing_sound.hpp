#pragma once

#include <memory>
#include <vector>

#include "engine/audio/sound_device.hpp"
#include "engine/base/math.hpp"
#include "engine/base/ref.hpp"

namespace Engine {

class SceneObject;

// One posted event: the recordings that it is playing, and where it is.
class PlayingSound {
public:
    PlayingSound(const SoundEvent& event, SceneObject& emitter);
    ~PlayingSound();
    PlayingSound(const PlayingSound&) = delete;
    PlayingSound& operator=(const PlayingSound&) = delete;

    const SoundEvent& Event() const { return event_; }
    bool IsOn(const SceneObject& object) const { return emitter_ == &object; }
    bool IsStopping() const { return stopping_; }
    bool IsOver() const { return voices_.empty() && (stopping_ || event_.stateGroup.empty()); }
    float Loudness() const;

    // Takes up the volume of its parameter, from 0 to 1, and its place as the listener hears it.
    void Mix(float volume, const SceneObject* listener);

    void PlayOnce(std::shared_ptr<const Recording> recording);
    // Fades over to this recording, or to silence for none.
    void LoopInstead(std::shared_ptr<const Recording> recording);
    void Stop(float fadeSeconds);

    void Advance(float seconds);

private:
    struct Voice {
        SoundDevice::Channel channel;
        // Infinite for a loop.
        float secondsLeft;
        float fade = 1;
        float fadePerSecond = 0;
    };

    void FadeOutAll(float seconds);
    void DropSilentVoices();

    const SoundEvent& event_;
    Ref<SceneObject> emitter_;
    Vec3 position_;
    bool positioned_ = true;
    bool stopping_ = false;
    SoundDevice::Level level_;
    std::vector<Voice> voices_;
};

}  // namespace Engine
