/*
 * Plays clips from a map of states: Play picks one, and each late frame mixes the enabled ones
 * into a pose, moves their play heads on and sends the events passed.
 */
#include "engine/animation/clip_player.hpp"

#include "engine/io/fields.hpp"
#include "engine/time/time.hpp"

namespace Engine {

ClipState* ClipPlayer::Find(std::string_view name) {
    const auto found = clips_.find(name);
    if (found == clips_.end()) return nullptr;
    found->second.name = found->first;
    return &found->second;
}

bool ClipPlayer::Play(std::string_view name) {
    ClipState* wanted = Find(name);
    if (!wanted) return false;
    for (auto& [key, state] : clips_) state.enabled = &state == wanted;
    wanted->time = 0;
    wanted->weight = 1;
    return true;
}

void ClipPlayer::Describe(Fields& fields) {
    fields.Add("clips", clips_);
    fields.Add("autoPlay", autoPlay_);
}

void ClipPlayer::OnActivate() {
    Play(autoPlay_);
}

// Posing comes before advancing, so that a time set by hand in this frame is the one that shows.
void ClipPlayer::OnLateFrame() {
    bool playing = false;
    for (const auto& [name, state] : clips_) {
        if (state.enabled) mixer_.Add(Object(), state, state.time, state.weight);
        playing |= state.enabled;
    }
    // Without this, applying an empty mix would put the animated nodes back at rest; so the last
    // pose stays.
    if (!playing) return;
    mixer_.Apply();

    for (auto& [name, state] : clips_) {
        if (!state.enabled) continue;
        const float from = std::exchange(state.time, state.time + Time::Delta());
        // Decided before the events go out, so that a handler's call of Play has the last word.
        state.enabled = state.loop || from < state.Length();
        state.SendEvents(Object(), from, state.time);
    }
}

}  // namespace Engine
