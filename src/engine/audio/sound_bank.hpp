#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/io/resources.hpp"

namespace Engine {

class Fields;

// Stereo sound: 16-bit samples, left and right in turn.
struct Recording {
    static constexpr int kSampleRate = 32000;
    static constexpr size_t kFrameBytes = 2 * sizeof(int16_t);

    float Seconds() const { return static_cast<float>(Bytes().size() / kFrameBytes) / kSampleRate; }

    // The samples as they lie in memory, at an address that may be odd.
    std::span<const std::byte> Bytes() const { return inPlace.empty() ? std::as_bytes(std::span(samples)) : inPlace; }

    std::vector<int16_t> samples;
    // Instead of `samples`, the recording where it lies in a package mapped into memory, which `package` keeps.
    std::span<const std::byte> inPlace;
    std::shared_ptr<const void> package;
};

// A ".pck" file: the tag "OPCK1", a count, and the name and the samples of each recording.
struct SoundPackage {
    // Copies the samples. Throws DataError.
    static SoundPackage Decode(const ResourceFile& file);
    // Leaves the samples in the file, mapped into memory: a recording takes memory only once it is heard, and the
    // system may take it back. `path` names the file in errors. Throws DataError.
    static SoundPackage Map(const std::filesystem::path& onDisk, const std::string& path);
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
