/*
 * Reads and writes packages of recordings, and lists the fields by which banks are read. Decode
 * and Map share ReadPackage, which checks each recording and hands out a view of its bytes; Decode
 * copies that view, while Map keeps it and lets every recording hold the mapping that it points
 * into. Encode writes the same layout back from either kind.
 */
#include "engine/audio/sound_bank.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "engine/io/binary.hpp"
#include "engine/io/fields.hpp"

namespace Engine {

namespace {

constexpr std::string_view kPackageTag = "OPCK1";

// Each recording's name and samples, as they lie in `file`'s bytes or in `bytes`.
template <class Take>
void ReadPackage(const ResourceFile& file, std::string_view bytes, Take take) {
    BinaryReader reader(file, bytes, kPackageTag);
    for (size_t left = reader.GetCount(); left > 0; --left) {
        std::string name(reader.GetBlock());
        const std::string_view samples = reader.GetBlock();
        // A frame is 4 bytes, so 10 bytes would end in the middle of one. Empty samples are
        // refused too, as an empty `inPlace` means that a recording uses `samples` instead.
        if (samples.empty() || samples.size() % Recording::kFrameBytes != 0) {
            file.Fail("the recording \"" + name + "\" is damaged");
        }
        // The view points into `bytes`, so whoever keeps it has to keep those bytes as well.
        take(std::move(name), std::as_bytes(std::span(samples)));
    }
}

// The whole file, read-only, until the last holder lets go.
std::shared_ptr<const void> MapFile(const ResourceFile& named, const std::filesystem::path& onDisk,
                                    std::string_view& bytes) {
    const int descriptor = open(onDisk.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status{};
    void* mapped = MAP_FAILED;
    // An empty file cannot be mapped. It leaves `mapped` at MAP_FAILED, as does a failure to open
    // or to get the status, so one test below covers them all.
    if (descriptor >= 0 && fstat(descriptor, &status) == 0 && status.st_size > 0) {
        mapped = mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
    }
    // The mapping holds on to the file by itself, so the descriptor is closed at once, whether or
    // not the mapping succeeded.
    if (descriptor >= 0) close(descriptor);
    if (mapped == MAP_FAILED) named.Fail("the file cannot be read");
    const auto size = static_cast<size_t>(status.st_size);
    bytes = {static_cast<const char*>(mapped), size};
    // Unmapping needs the length as well as the address, so the deleter carries it.
    return {mapped, [size](const void* start) { munmap(const_cast<void*>(start), size); }};
}

}  // namespace

SoundPackage SoundPackage::Decode(const ResourceFile& file) {
    SoundPackage package;
    // If a name occurs twice in the file, the later recording replaces the earlier one.
    ReadPackage(file, file.bytes, [&](std::string name, std::span<const std::byte> bytes) {
        auto recording = std::make_shared<Recording>();
        recording->samples.resize(bytes.size() / sizeof(int16_t));
        // Copied as bytes, because samples in the file may begin at an odd address, where reading
        // them as int16_t is not allowed.
        std::memcpy(recording->samples.data(), bytes.data(), bytes.size());
        package.recordings[std::move(name)] = std::move(recording);
    });
    return package;
}

SoundPackage SoundPackage::Map(const std::filesystem::path& onDisk, const std::string& path) {
    // Carries only the path, for the messages of errors; the bytes come from the mapping.
    const ResourceFile named{path, {}};
    std::string_view bytes;
    // Each recording below takes a share in this, so the file stays mapped until the last of them
    // is gone, even if the package goes earlier.
    const std::shared_ptr<const void> mapping = MapFile(named, onDisk, bytes);
    SoundPackage package;
    ReadPackage(named, bytes, [&](std::string name, std::span<const std::byte> samples) {
        package.recordings[std::move(name)] =
            std::make_shared<Recording>(Recording{.inPlace = samples, .package = mapping});
    });
    // Reading the names has brought in the pages around them; they are read again from the file when they are heard.
    madvise(const_cast<char*>(bytes.data()), bytes.size(), MADV_DONTNEED);
    return package;
}

// The order of the calls has to match ReadPackage. Recordings are written in order of name, so
// equal packages give equal bytes.
std::string SoundPackage::Encode() const {
    BinaryWriter writer(kPackageTag);
    writer.PutCount(recordings.size());
    for (const auto& [name, recording] : recordings) {
        const std::span bytes = recording->Bytes();
        writer.PutBlock(name);
        writer.PutBlock({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    }
    return writer.Take();
}

// These names are the keys in the bank's JSON, so changing one means changing the bank files with
// it.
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
