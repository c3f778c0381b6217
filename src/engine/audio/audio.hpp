#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.hpp"

// The sound engine. A package holds the recordings; banks hold the events that play them (see sound_bank.hpp).
// Sounds run by the unscaled clock, so they start and end in the same way when paused, muted or without a device.
namespace Engine {

// Names one posted event; 0 is none.
using PlayingId = uint32_t;

enum class FadeCurve { Linear };

enum class AudioResult { Success, UnknownGroup, UnknownState, UnknownParameter };

// "Success", "UnknownGroup" and so on.
std::string_view ToString(AudioResult result);

// Marks the object from which positioned sounds are heard. A sound on that object or below it is not positioned, and
// neither is any sound while there is no active listener.
class AudioListener final : public Component {
public:
    void OnActivate() override;
    void OnDeactivate() override;
};

namespace Audio {

// Until this has succeeded the engine runs silently. The device is closed at shutdown.
bool OpenDevice();

// Stops every sound and forgets the banks; parameters keep their values.
void ClearBanks();

// By file name in the resource folder "Audio". Each gives the file's id, or logs an error and gives 0.
uint32_t LoadPackage(std::string_view fileName);
uint32_t LoadBank(std::string_view fileName);
// The names of the recordings of every loaded package, in order of name.
std::vector<std::string> LoadedRecordings();

// The sound follows the object, and plays on where it last was if that is destroyed.
// An unknown event is logged and gives 0.
PlayingId PostEvent(std::string_view event, SceneObject& emitter);

// False once the sound has ended or faded out. An event that follows a state group plays until it is stopped.
bool IsPlaying(PlayingId id);

void Stop(PlayingId id, int fadeMilliseconds = 0, FadeCurve curve = FadeCurve::Linear);
void StopAllOn(const SceneObject& emitter);

// Events that follow the group fade over to the recording of that state.
AudioResult SetState(std::string_view group, std::string_view state);
// Empty until one is set.
std::string_view State(std::string_view group);

// A volume from 0 to 100 for the events that name the parameter.
AudioResult SetParameter(std::string_view name, float value);
// 0 for an unknown one.
float Parameter(std::string_view name);

// How loud the sound is now, from 0 to 1, with its parameter, fade and distance.
float Loudness(PlayingId id);

}  // namespace Audio

void RegisterAudioComponents();

}  // namespace Engine
