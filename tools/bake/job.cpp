/*
 * Gives steps and jobs their view of the content folder. Content lists the folder once, when it is
 * made, and answers List and Has from that, while Read goes to the disk each time and so sees
 * later edits. JobContext narrows reading to the declared inputs and keeps outputs in memory until
 * the job is over and they are taken from it.
 */
#include "bake/job.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "bake/disk.hpp"

namespace Bake {

namespace fs = std::filesystem;

// The icon file becomes absolute so that Read does not look for it below the content folder. An
// empty path stays empty.
Content::Content(fs::path root, fs::path iconSet)
    : root_(std::move(root)), iconSet_(iconSet.empty() ? iconSet : fs::absolute(iconSet)) {
    if (!fs::is_directory(root_)) throw DataError(root_.string() + ": there is no such folder");
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root_)) {
        // Editors leave hidden files and backups behind.
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name.starts_with('.') || name.ends_with('~')) continue;
        files_.push_back(entry.path().lexically_relative(root_).generic_string());
    }
    // List and Has search by bisection, which needs this order.
    std::ranges::sort(files_);
}

std::vector<std::string> Content::List(std::string_view folder, std::string_view suffix) const {
    std::string prefix(folder);
    // The slash keeps "Maps" from matching "MapsOld/a.yaml" too. Paths with one prefix stand
    // together in the sorted list, so the walk can end at the first that lacks it.
    if (!prefix.empty() && !prefix.ends_with('/')) prefix += '/';
    std::vector<std::string> found;
    for (auto file = std::ranges::lower_bound(files_, prefix); file != files_.end() && file->starts_with(prefix);
         ++file) {
        if (file->ends_with(suffix)) found.push_back(*file);
    }
    return found;
}

bool Content::Has(std::string_view path) const {
    return std::binary_search(files_.begin(), files_.end(), path);
}

std::string Content::Read(const std::string& path) const {
    // Appending an absolute path replaces the root, which is how system files are read.
    std::optional<std::string> bytes = ReadFile(root_ / path);
    if (!bytes) throw DataError(path + ":1: the file cannot be read");
    return std::move(*bytes);
}

DataNode Content::ReadYaml(const std::string& path) const {
    return DataNode::ParseYaml(Read(path), path);
}

// An undeclared file would be missing from the job's key, and a change to it would leave old
// output in place.
std::string JobContext::Read(const std::string& path) const {
    const bool declared = std::ranges::any_of(job_.inputs, [&](const std::string& input) {
        return input.ends_with('/') ? path.starts_with(input) : path == input;
    });
    if (!declared) throw DataError(fmt::format("{}:1: \"{}\" is not among the inputs of this job", job_.name, path));
    return content_.Read(path);
}

DataNode JobContext::ReadYaml(const std::string& path) const {
    return DataNode::ParseYaml(Read(path), path);
}

std::vector<std::string> JobContext::List(std::string_view folder, std::string_view suffix) const {
    return content_.List(folder, suffix);
}

void JobContext::Write(const std::string& path, std::string bytes) {
    if (!StaysInside(path)) throw DataError(fmt::format("{}:1: \"{}\" is no resource path", job_.name, path));
    // This finds repeats within one job; clashes between jobs show only when all have run.
    if (!outputs_.emplace(path, std::move(bytes)).second) {
        throw DataError(fmt::format("{}:1: \"{}\" is made twice", job_.name, path));
    }
}

std::vector<std::string> WithPictureCode(std::vector<std::string> code) {
    // The final dot takes in header and source alike, but not a longer name such as
    // "math_extra.cpp".
    code.insert(code.end(), {"src/engine/base/math.", "src/engine/base/color.", "src/engine/render/image."});
    return code;
}

// Only the last extension goes: "a/b.c.png" gives "b.c".
std::string Stem(std::string_view path) {
    return fs::path(path).stem().string();
}

std::string PathWithin(std::string_view folder, std::string_view path) {
    return fs::path(path).lexically_relative(folder).replace_extension().generic_string();
}

}  // namespace Bake
