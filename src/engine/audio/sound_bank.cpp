#include "engine/audio/sound_bank.hpp"

#include "engine/io/binary.hpp"
#include "engine/io/fields.hpp"

namespace Engine {

namespace {

constexpr std::string_view kPackageTag = "OPCK1";
constexpr size_t kFrameBytes = 2 * sizeof(int16_t);

}  // namespace

SoundPackage SoundPackage::Decode(const ResourceFile& file) {
    BinaryReader reader(file, kPackageTag);
    SoundPackage package;
    for (size_t left = reader.GetCount(); left > 0; --left) {
        const std::string name(reader.GetBlock());
        const std::string_view bytes = reader.GetBlock();
        if (bytes.empty() || bytes.size() % kFrameBytes != 0) file.Fail("the recording \"" + name + "\" is damaged");
        auto recording = std::make_shared<Recording>();
        recording->samples.resize(bytes.size() / sizeof(int16_t));
        std::memcpy(recording->samples.data(), bytes.data(), bytes.size());
        package.recordings[name] = std::move(recording);
    }
    return package;
}

std::string SoundPackage::Encode() const {
    BinaryWriter writer(kPackageTag);
    writer.PutCount(recordings.size());
    for (const auto& [name, recording] : recordings) {
        const std::span bytes = std::as_bytes(std::span(recording->samples));
        writer.PutBlock(name);
        writer.PutBlock({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    }
    return writer.Take();
}

void SoundEvent::Describe(Fields& fields) {
    fields.Add("recordings", recordings);
    fields.Add("limit", limit);
    fields.Add("stateGroup", stateGroup);
    fields.Add("states", states);
    fields.Add("crossfadeSeconds", crossfadeSeconds);
    fields.Add("parameter", parameter);
    fields.Add("nearDistance", nearDistance);
    fields.Add("farDistance", farDistance);
}

void SoundBank::Describe(Fields& fields) {
    fields.Add("parameters", parameters);
    fields.Add("stateGroups", stateGroups);
    fields.Add("events", events);
}

}  // namespace Engine
