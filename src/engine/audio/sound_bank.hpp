#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/resources.hpp"

namespace Engine {

class Fields;

// Stereo sound: 16-bit samples, left and right in turn.
struct Recording {
    static constexpr int kSampleRate = 32000;

    float Seconds() const { return samples.size() / 2.0f / kSampleRate; }

    std::vector<int16_t> samples;
};

// A ".pck" file: the tag "OPCK1", a count, and the name and the samples of each recording.
struct SoundPackage {
    // Throws DataError.
    static SoundPackage Decode(const ResourceFile& file);
    std::string Encode() const;

    std::map<std::string, std::shared_ptr<const Recording>, std::less<>> recordings;
};

// What posting a name does. It plays either once, or for ever as the music of a state group.
struct SoundEvent {
    void Describe(Fields& fields);

    // Played once; several take turns.
    std::vector<std::string> recordings;
    // Beyond this many at a time, the oldest gives way.
    int limit = 4;

    // The recording that loops in each state of the group; other states are silent.
    std::string stateGroup;
    std::map<std::string, std::string> states;
    float crossfadeSeconds = 1.5f;

    // The parameter that sets its volume, if any.
    std::string parameter;
    // It grows quieter between these distances from the listener.
    float nearDistance = 80;
    float farDistance = 280;
};

// A ".bnk" file is this record as JSON.
struct SoundBank {
    void Describe(Fields& fields);

    // With their first values.
    std::map<std::string, float, std::less<>> parameters;
    // With their states.
    std::map<std::string, std::vector<std::string>, std::less<>> stateGroups;
    std::map<std::string, SoundEvent, std::less<>> events;
};

}  // namespace Engine
