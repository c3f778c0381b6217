/*
 * Ties sounds to the life of scene objects: the components keep the playing ids they are given and
 * hand them back to AudioSystem to stop them.
 */
#include "resources/audio/audio_components.hpp"

#include <algorithm>

#include "engine/io/fields.hpp"
#include "resources/audio/audio_system.hpp"

using namespace Engine;
using Orv::AudioSystem;

void Orv::AudioPlayer::AddAudio(PlayingId id) {
    if (std::ranges::find(_ids, id) == _ids.end()) _ids.push_back(id);
}

void Orv::AudioPlayer::OnDeactivate() {
    // The list is emptied before the loop, so a second deactivation finds nothing left to stop.
    for (const PlayingId id : std::exchange(_ids, {})) AudioSystem::StopAudio(id);
}

void AutoAudio::Describe(Fields& fields) {
    fields.Add("audioID", audioID);
    fields.Add("is3D", is3D);
}

void AutoAudio::OnActivate() {
    if (audioID <= 0) return;
    // The last sound must be stopped before its id is overwritten, or nothing could stop it any
    // more.
    FadeOut();
    playID = AudioSystem::PlayAudio(audioID, is3D ? &Object() : nullptr);
}

void AutoAudio::FadeOut() const {
    constexpr float kFadeSeconds = 0.1f;
    AudioSystem::StopAudio(playID, kFadeSeconds);
}

void AudioPlayObject::Describe(Fields& fields) {
    fields.Add("m_AudioID", m_AudioID);
    fields.Add("m_Is3D", m_Is3D);
}

void AudioPlayObject::OnStart() {
    mPlayingUID = AudioSystem::PlayAudio(m_AudioID, m_Is3D ? &Object() : nullptr);
}

void AudioPlayObject::OnDeactivate() {
    AudioSystem::StopAudio(mPlayingUID);
}
