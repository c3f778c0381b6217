/*
 * Reads whole files, and replaces them through a draft that is renamed into place, so that a
 * reader finds the old bytes or the new but no mixture.
 */
#include "bake/disk.hpp"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>

namespace Bake {

namespace fs = std::filesystem;

std::optional<std::string> ReadFile(const fs::path& file) {
    std::error_code error;
    const uintmax_t size = fs::file_size(file, error);
    if (error) return std::nullopt;
    std::string bytes(size, '\0');
    if (!std::ifstream(file, std::ios::binary).read(bytes.data(), std::ssize(bytes))) return std::nullopt;
    return bytes;
}

bool WriteIfChanged(const fs::path& file, std::string_view bytes) {
    // A missing file gives no value, which differs even from empty bytes, so an empty file is
    // still made.
    if (ReadFile(file) == bytes) return false;
    // Other threads and other bakes may be writing into the same folder.
    static std::atomic<int> serial;
    // The draft lies in the target's folder because a rename cannot cross file systems.
    const fs::path draft = file.parent_path() / fmt::format(".draft-{}-{}", getpid(), serial++);
    fs::create_directories(file.parent_path());
    std::ofstream stream(draft, std::ios::binary);
    stream.write(bytes.data(), std::ssize(bytes));
    // Closing flushes the rest, so a full disk shows before the rename.
    stream.close();
    if (!stream) {
        fs::remove(draft);
        throw std::runtime_error(file.string() + " cannot be written");
    }
    fs::rename(draft, file);
    return true;
}

bool StaysInside(const fs::path& relative) {
    return relative.has_filename() && relative.is_relative() &&
           std::none_of(relative.begin(), relative.end(), [](const fs::path& piece) { return piece == ".."; });
}

}  // namespace Bake
