/*
 * Keeps the outputs of each job packed in one file named by the job's key. Find marks an entry as
 * used by renewing its file time, and Trim goes by those times to choose what to drop. With an
 * empty folder path, Find finds nothing and Store does nothing.
 */
#include "bake/shared_cache.hpp"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "bake/disk.hpp"
#include "engine/base/log.hpp"

namespace Bake {

namespace fs = std::filesystem;

namespace {

constexpr uintmax_t kLargestCache = uintmax_t{2} << 30;

// An entry is the number of files, then "size path" and the bytes of each.
std::string Pack(const Outputs& outputs) {
    std::string packed = fmt::format("{}\n", outputs.size());
    // Nothing separates the bytes from the next entry, as the size tells where they end: "hi" in
    // a.txt packs to "1", "2 a.txt" and "hi". A path may hold spaces but no line break.
    for (const auto& [path, bytes] : outputs) packed.append(fmt::format("{} {}\n", bytes.size(), path)).append(bytes);
    return packed;
}

std::optional<Outputs> Unpack(std::string packed) {
    const size_t total = packed.size();
    std::istringstream stream(std::move(packed));
    Outputs outputs;
    size_t count = 0;
    stream >> count;
    stream.ignore();
    while (stream && outputs.size() < count) {
        size_t size = 0;
        std::string path;
        std::getline((stream >> size).ignore(), path);
        // No file can be larger than the whole entry, so a damaged size is refused before it leads
        // to a huge allocation.
        if (size > total || !StaysInside(path)) return std::nullopt;
        std::string& bytes = outputs[path];
        bytes.resize(size);
        stream.read(bytes.data(), std::ssize(bytes));
    }
    // An entry cut short makes a read fail, and then none of its files are returned.
    return stream ? std::optional(std::move(outputs)) : std::nullopt;
}

}  // namespace

fs::path SharedCache::UserFolder() {
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache) return fs::path(cache) / "orv/bake";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache/orv/bake";
    return {};
}

std::optional<Outputs> SharedCache::Find(const std::string& key) const {
    std::optional<std::string> packed = folder_.empty() ? std::nullopt : ReadFile(folder_ / key);
    if (!packed) return std::nullopt;
    std::error_code ignored;
    // Failing to renew the time does not matter to this read; the entry merely looks older to
    // Trim.
    fs::last_write_time(folder_ / key, fs::file_time_type::clock::now(), ignored);
    return Unpack(std::move(*packed));
}

void SharedCache::Store(const std::string& key, const Outputs& outputs) const {
    if (folder_.empty()) return;
    try {
        WriteIfChanged(folder_ / key, Pack(outputs));
    } catch (const std::runtime_error& error) {
        Engine::Log::Warning("The bake cache is not kept: {}", error.what());
    }
}

void SharedCache::Trim() const {
    std::error_code ignored;
    std::vector<std::pair<fs::file_time_type, fs::path>> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, ignored)) {
        entries.emplace_back(entry.last_write_time(ignored), entry.path());
    }
    std::ranges::sort(entries, std::greater<>());
    uintmax_t kept = 0;
    for (const auto& [used, file] : entries) {
        std::error_code gone;
        const uintmax_t size = fs::file_size(file, gone);
        // Sizes add up from the newest entry, and dropped ones still count: with 1, 0.9, 0.3 and
        // 0.1 GiB the last two both go. A file that another bake has already removed is skipped.
        if (!gone && (kept += size) > kLargestCache) fs::remove(file, ignored);
    }
}

}  // namespace Bake
