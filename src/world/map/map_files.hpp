#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// The fog and territory files are plain runs of little-endian integers.
namespace Orv::Data::MapFiles {

// Inside the data folder.
inline std::filesystem::path dbDataRoot() {
    return "SimulateDB";
}

// Both log a failure; a missing file is none, silently.
std::optional<std::string> Read(const std::filesystem::path& file);
void Write(const std::filesystem::path& file, std::string_view bytes);

template <class Integer>
void Put(std::string& bytes, Integer value) {
    for (size_t i = 0; i < sizeof value; ++i) bytes += static_cast<char>(static_cast<uint64_t>(value) >> 8 * i);
}

// From the front of `bytes`; false when too few are left.
template <class Integer>
bool Take(std::string_view& bytes, Integer& value) {
    if (bytes.size() < sizeof value) return false;
    uint64_t bits = 0;
    for (size_t i = 0; i < sizeof value; ++i) bits |= uint64_t{static_cast<uint8_t>(bytes[i])} << 8 * i;
    value = static_cast<Integer>(bits);
    bytes.remove_prefix(sizeof value);
    return true;
}

}  // namespace Orv::Data::MapFiles
