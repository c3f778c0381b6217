/*
 * Plays sounds by the names of events and keeps them in step with parameters, states and the
 * listener. Loaded files fill one shared bank and one shared package; PostEvent finds the event,
 * makes a PlayingSound for it and hands it a recording. From then on Advance moves its fades,
 * mixes it and removes it once it is over. Events name their recordings only as text, which is
 * looked up when one is to play, so a package may be loaded after the bank but must be there
 * before the event is posted.
 */
#include "engine/audio/audio.hpp"

#include <algorithm>

#include "engine/audio/playing_sound.hpp"
#include "engine/base/log.hpp"
#include "engine/io/fields.hpp"
#include "engine/io/resource_paths.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/time/loop.hpp"
#include "engine/time/time.hpp"

namespace Engine {

namespace {

constexpr float kFullVolume = 100;
constexpr float kGiveWaySeconds = 0.05f;

// Playing sounds and `timesPosted` point at events inside `bank`. Merging more banks leaves those
// addresses valid, since a map's nodes do not move, but the events may only be cleared along with
// both.
struct SoundEngine {
    SoundPackage package;
    // Everything that the loaded banks define.
    SoundBank bank;
    std::map<std::string, std::string, std::less<>> states;
    std::map<const SoundEvent*, size_t> timesPosted;
    // The oldest first.
    std::map<PlayingId, PlayingSound> sounds;
    Ref<AudioListener> listener;
    PlayingId lastId = 0;
    uint32_t lastFileId = 0;
};

SoundEngine& Shared() {
    static auto* const engine = new SoundEngine;
    return *engine;
}

// Gives a pointer into the map, or null if the key is absent. The maps with std::less<> are
// searched by string_view without making a string.
template <class Map, class Key>
auto* Find(Map& map, const Key& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

// A parameter of 50 gives the volume 0.5, and an event without a known parameter plays at 1.
// Values are stored as they were set and are clamped only here.
void Mix(PlayingSound& sound) {
    const float* parameter = Find(Shared().bank.parameters, sound.Event().parameter);
    const AudioListener* listener = Shared().listener;
    sound.Mix(parameter ? Clamp01(*parameter / kFullVolume) : 1, listener ? &listener->Object() : nullptr);
}

// The fades move before the mixing, so that the device gets this turn's levels. A sound that is
// over stays in the map until the end of this function, which is why IsPlaying also asks IsOver.
void Advance() {
    for (auto& [id, sound] : Shared().sounds) {
        sound.Advance(Time::UnscaledDelta());
        Mix(sound);
    }
    std::erase_if(Shared().sounds, [](const auto& entry) { return entry.second.IsOver(); });
}

// The sounds go first: their destructors halt voices, which needs the device and its slots as they
// were.
void ShutDown() {
    Shared().sounds.clear();
    // The counter of ids lives on, so that an id kept from before cannot name a later sound.
    Shared() = {.lastId = Shared().lastId};
    SoundDevice::Close();
}

// Called on each load and each opening, so it checks first; joining twice would run the fades at
// double speed.
void JoinLoop() {
    if (!Loop::At(Phase::Services).Contains(Advance)) Loop::At(Phase::Services) += Advance;
    if (!Loop::At(Phase::Shutdown).Contains(ShutDown)) Loop::At(Phase::Shutdown) += ShutDown;
}

// `take` is given the file's path among the resources, without its extension.
uint32_t LoadFile(std::string_view fileName, std::string_view extension, void (*take)(const std::string& path)) {
    JoinLoop();
    try {
        // "theme.bnk" becomes "Audio/theme". A name without a dot is kept whole, since rfind then
        // gives npos.
        const std::string path = fmt::format("Audio/{}", fileName.substr(0, fileName.rfind('.')));
        // This check is what lets the callers take value() of the resource without asking again.
        if (!Resources::PathOnDisk(path, extension)) throw DataError("there is no such file");
        take(path);
        return ++Shared().lastFileId;
    } catch (const DataError& error) {
        Log::Error("The sound file \"{}\" cannot be loaded: {}", fileName, error.what());
        return 0;
    }
}

std::shared_ptr<const Recording> RecordingNamed(const std::string& name) {
    if (const auto* recording = Find(Shared().package.recordings, name)) return *recording;
    Log::Error("No loaded sound package has the recording \"{}\"", name);
    return nullptr;
}

// A state for which the event has no recording, or whose recording is not loaded, fades the music
// to silence, and the sound lives on to follow the next state.
void FollowState(PlayingSound& sound) {
    // This map has no std::less<>, so it needs a real string as the key.
    const std::string* name = Find(sound.Event().states, std::string(Audio::State(sound.Event().stateGroup)));
    sound.LoopInstead(name ? RecordingNamed(*name) : nullptr);
}

// Walks from the newest sound to the oldest and counts those of this event that are not already
// stopping. With a limit of 4 and five sounds, the newest four count 1 to 4 and the oldest, at 5,
// is faded out. Stopping does not erase, so the walk stays valid.
void KeepWithinLimit(const SoundEvent& event) {
    int count = 0;
    for (auto entry = Shared().sounds.rbegin(); entry != Shared().sounds.rend(); ++entry) {
        PlayingSound& sound = entry->second;
        if (&sound.Event() == &event && !sound.IsStopping() && ++count > event.limit) sound.Stop(kGiveWaySeconds);
    }
}

}  // namespace

std::string_view ToString(AudioResult result) {
    constexpr std::array kNames{"Success", "UnknownGroup", "UnknownState", "UnknownParameter"};
    return kNames[static_cast<size_t>(result)];
}

void AudioListener::OnActivate() {
    Shared().listener = this;
}

// Another listener may have become active in the meantime, and must not be cleared by the old one
// leaving.
void AudioListener::OnDeactivate() {
    if (Shared().listener == this) Shared().listener = nullptr;
}

bool Audio::OpenDevice() {
    JoinLoop();
    return SoundDevice::Open();
}

// The sounds refer to the events, so they go first. The counts of posts are keyed by the events'
// addresses, which later events could be given again.
void Audio::ClearBanks() {
    SoundEngine& engine = Shared();
    engine.sounds.clear();
    engine.timesPosted.clear();
    engine.states.clear();
    engine.bank.events.clear();
    engine.bank.stateGroups.clear();
}

uint32_t Audio::LoadPackage(std::string_view fileName) {
    return LoadFile(fileName, "pck", [](const std::string& path) {
        const std::filesystem::path onDisk = Resources::PathOnDisk(path, "pck").value();
        // Merging keeps what is there already: if two packages share a name, the one loaded first
        // wins.
        Shared().package.recordings.merge(SoundPackage::Map(onDisk, path + ".pck").recordings);
    });
}

std::vector<std::string> Audio::LoadedRecordings() {
    std::vector<std::string> names;
    for (const auto& [name, recording] : Shared().package.recordings) names.push_back(name);
    return names;
}

uint32_t Audio::LoadBank(std::string_view fileName) {
    return LoadFile(fileName, "bnk", [](const std::string& path) {
        const ResourceFile file = Resources::ReadFile(path, "bnk").value();
        // The bank is read completely before anything is merged, so a damaged file adds nothing.
        auto bank = ReadAs<SoundBank>(DataNode::ParseJson(file.bytes, file.path));
        // A parameter that is already known keeps its present value, even when its bank is loaded
        // again after ClearBanks.
        Shared().bank.parameters.merge(bank.parameters);
        Shared().bank.stateGroups.merge(bank.stateGroups);
        Shared().bank.events.merge(bank.events);
    });
}

PlayingId Audio::PostEvent(std::string_view name, SceneObject& emitter) {
    SoundEngine& engine = Shared();
    const SoundEvent* event = Find(engine.bank.events, name);
    if (!event) {
        Log::Error("No loaded sound bank has the event \"{}\"", name);
        return 0;
    }
    const PlayingId id = ++engine.lastId;
    PlayingSound& sound = engine.sounds.try_emplace(id, *event, emitter).first->second;
    // Comes before any recording starts, so that the first samples already have the right volume
    // and side.
    Mix(sound);
    if (!event->stateGroup.empty()) {
        FollowState(sound);
    } else if (!event->recordings.empty()) {
        // Three recordings are played in the order 0, 1, 2, 0, counted for each event over all its
        // emitters.
        const size_t turn = engine.timesPosted[event]++ % event->recordings.size();
        // If the recording is missing, the sound has no voice and is over at once, yet the caller
        // still gets an id.
        if (auto recording = RecordingNamed(event->recordings[turn])) sound.PlayOnce(std::move(recording));
    }
    // The new sound is in the map by now and counts as the newest, so an older one gives way to
    // it.
    KeepWithinLimit(*event);
    return id;
}

bool Audio::IsPlaying(PlayingId id) {
    const PlayingSound* sound = Find(Shared().sounds, id);
    return sound && !sound->IsOver();
}

void Audio::Stop(PlayingId id, int fadeMilliseconds, FadeCurve) {
    if (PlayingSound* sound = Find(Shared().sounds, id)) sound->Stop(fadeMilliseconds / 1000.0f);
}

// Erasing cuts the sounds off without a fade, as their destructors halt the voices.
void Audio::StopAllOn(const SceneObject& emitter) {
    std::erase_if(Shared().sounds, [&](const auto& entry) { return entry.second.IsOn(emitter); });
}

AudioResult Audio::SetState(std::string_view group, std::string_view state) {
    const std::vector<std::string>* known = Find(Shared().bank.stateGroups, group);
    if (!known) return AudioResult::UnknownGroup;
    if (std::ranges::find(*known, state) == known->end()) return AudioResult::UnknownState;
    // Going on would fade the music out and start the same recording again from its beginning.
    if (State(group) == state) return AudioResult::Success;
    // Has to be stored before the loop, because FollowState reads the state back from here.
    Shared().states[std::string(group)] = state;
    for (auto& [id, sound] : Shared().sounds) {
        if (sound.Event().stateGroup == group) FollowState(sound);
    }
    return AudioResult::Success;
}

std::string_view Audio::State(std::string_view group) {
    const std::string* state = Find(Shared().states, group);
    return state ? std::string_view(*state) : std::string_view();
}

AudioResult Audio::SetParameter(std::string_view name, float value) {
    float* parameter = Find(Shared().bank.parameters, name);
    if (!parameter) return AudioResult::UnknownParameter;
    *parameter = value;
    for (auto& [id, sound] : Shared().sounds) Mix(sound);
    return AudioResult::Success;
}

float Audio::Parameter(std::string_view name) {
    const float* parameter = Find(Shared().bank.parameters, name);
    return parameter ? *parameter : 0;
}

float Audio::Loudness(PlayingId id) {
    const PlayingSound* sound = Find(Shared().sounds, id);
    return sound ? sound->Loudness() : 0;
}

void RegisterAudioComponents() {
    ComponentRegistry::Add<AudioListener>();
}

}  // namespace Engine
