/*
 * Keeps file operations inside one root folder and turns their failures into FileError. Open has
 * to come first, since Resolve, through which the callers' paths pass, asks Root for the folder
 * and throws while there is none. Functions that change an existing target or create a file go
 * through ResolveBelowRoot, which also refuses the root itself. Reading and writing use the
 * system's own calls, wrapped in File; the rest uses std::filesystem with error codes, which Check
 * turns into exceptions.
 */
#include "engine/io/data_folder.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "engine/base/log.hpp"
#include "engine/base/text.hpp"
#include "engine/io/preferences.hpp"
#include "engine/io/settings.hpp"

namespace Engine::DataFolder {
namespace {

namespace fs = std::filesystem;

// An empty path means that no folder is open. The object is never destroyed, so code that runs
// while the program exits can still use it.
fs::path& OpenRoot() {
    static fs::path* root = new fs::path;
    return *root;
}

void Check(std::error_code error, std::string_view action, const fs::path& path) {
    if (error) throw FileError(fmt::format("cannot {} {}: {}", action, path.string(), error.message()));
}

// An open file whose failures are reported under the name of `subject`.
class File {
public:
    // `subject_` is declared before `descriptor_` and so is ready when a failed open reports it.
    // The mode 0666 is narrowed by the process's umask.
    File(const fs::path& path, int flags, fs::path subject)
        : subject_(std::move(subject)), descriptor_(open(path.c_str(), flags | O_CLOEXEC, 0666)) {
        if (descriptor_ < 0) Fail("open");
    }
    ~File() { close(descriptor_); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    std::string ReadAll() const {
        std::string bytes;
        char block[1 << 16];
        // Zero is the end of the file. A read interrupted by a signal gives -1 with EINTR, adds
        // nothing and is tried again.
        while (const ssize_t count = read(descriptor_, block, sizeof block)) {
            if (count < 0 && errno != EINTR) Fail("read");
            if (count > 0) bytes.append(block, count);
        }
        return bytes;
    }

    void WriteAll(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t count = write(descriptor_, bytes.data(), bytes.size());
            if (count < 0 && errno != EINTR) Fail("write");
            // The system may take fewer bytes than offered: of 10 it may write 4, and the next
            // round offers the other 6.
            if (count > 0) bytes.remove_prefix(count);
        }
    }

    void Flush() const {
        if (fsync(descriptor_) != 0) Fail("write");
    }

private:
    void Fail(std::string_view action) const { Check({errno, std::generic_category()}, action, subject_); }

    fs::path subject_;
    int descriptor_;
};

void MakeFolders(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    Check(error, "create the folder", folder);
}

// For whatever changes its target, which the data folder itself must never be.
fs::path ResolveBelowRoot(const fs::path& path) {
    fs::path full = Resolve(path);
    if (full == Root()) throw FileError(fmt::format("the path \"{}\" names nothing in the data folder", path.string()));
    return full;
}

fs::path PrepareTarget(const fs::path& path) {
    fs::path full = ResolveBelowRoot(path);
    MakeFolders(full.parent_path());
    return full;
}

// A closing slash would add an empty last element to the path, and then neither the comparison
// with the root nor the search for it in Resolve would match. "/game/" becomes "/game", while "/"
// stays as it is.
fs::path WithoutClosingSlash(const fs::path& path) {
    const fs::path normal = path.lexically_normal();
    return normal.has_filename() ? normal : normal.parent_path();
}

fs::file_type TypeOf(const fs::path& full) {
    std::error_code error;
    const fs::file_type type = fs::status(full, error).type();
    // A missing file is an answer here and not a failure, although the system reports it as an
    // error.
    if (type != fs::file_type::not_found) Check(error, "examine", full);
    return type;
}

constexpr std::string_view kUnfinished = ".new";

// Where a write puts its bytes until they are complete; the process's id keeps two games on one folder apart.
fs::path Beside(const fs::path& target) {
    // "/game/a.txt" written by process 123 goes to "/game/a.txt.123.new". Being in the same
    // folder, it can take the target's place by a plain rename. IsAbandoned reads the number back,
    // so the two must agree on this form.
    return fmt::format("{}.{}{}", target.string(), getpid(), kUnfinished);
}

// A write that was cut short by the end of its process, such as a kill, or a power cut.
bool IsAbandoned(const fs::path& file) {
    const std::string name = file.filename();
    if (!name.ends_with(kUnfinished)) return false;
    const std::string_view rest = std::string_view(name).substr(0, name.size() - kUnfinished.size());
    const size_t dot = rest.rfind('.');
    const std::optional<int> writer = dot == std::string_view::npos ? std::nullopt : ParseInt(rest.substr(dot + 1));
    // Signal 0 sends nothing and only asks whether the process exists. ESRCH alone means that it
    // is gone; a process of another user gives a different error, and its file stays. Zero and
    // negative numbers would address groups of processes.
    return writer && *writer > 0 && kill(*writer, 0) != 0 && errno == ESRCH;
}

void RemoveAbandonedWrites(const fs::path& root) {
    std::error_code error;
    // Collected first and removed after the walk, so that no folder changes while it is being
    // listed. Errors are passed over here: a leftover that cannot be removed does not keep the
    // folder from opening.
    std::vector<fs::path> abandoned;
    for (fs::recursive_directory_iterator entry(root, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->is_regular_file(error) && IsAbandoned(entry->path())) abandoned.push_back(entry->path());
    }
    for (const fs::path& file : abandoned) {
        Log::Info("Removing {}, which a write that did not finish left behind", file.string());
        fs::remove(file, error);
    }
}

}  // namespace

void Open(const fs::path& root) {
    std::error_code error;
    const fs::path full = WithoutClosingSlash(fs::absolute(root, error));
    Check(error, "use the data folder", root);
    MakeFolders(full);
    RemoveAbandonedWrites(full);
    // Set only once the folder is there, so a failure above leaves the former root in place. The
    // reloads follow, so that whatever they look up through Root finds the new folder.
    OpenRoot() = full;
    Preferences::Reload();
    Settings::Reload();
}

const fs::path& Root() {
    if (OpenRoot().empty()) throw FileError("no data folder is open");
    return OpenRoot();
}

fs::path Resolve(const fs::path& path) {
    const fs::path& root = Root();
    // Joining with an absolute path gives that path alone, which is how both forms of path are
    // accepted.
    const fs::path full = WithoutClosingSlash(root / path);
    // Looked for in the path as given, because normalizing has already removed it from `full`.
    const bool climbs = std::find(path.begin(), path.end(), "..") != path.end();
    // Compares whole elements, not characters: with the root "/game", the path "/game2/a" differs
    // at the second element and is refused.
    const bool inside = std::mismatch(root.begin(), root.end(), full.begin(), full.end()).first == root.end();
    // The system would end the path at a zero byte, and so see another one than was checked.
    const bool hidesItsEnd = path.native().find('\0') != std::string::npos;
    if (climbs || !inside || hidesItsEnd) {
        throw FileError(fmt::format("the path \"{}\" leaves the data folder", path.c_str()));
    }
    return full;
}

bool FileExists(const fs::path& path) {
    return TypeOf(Resolve(path)) == fs::file_type::regular;
}

bool FolderExists(const fs::path& path) {
    return TypeOf(Resolve(path)) == fs::file_type::directory;
}

std::optional<std::string> Read(const fs::path& path) {
    const fs::path full = Resolve(path);
    // Only a missing file gives none; a folder gets past this line and fails in the read.
    if (TypeOf(full) == fs::file_type::not_found) return std::nullopt;
    return File(full, O_RDONLY, full).ReadAll();
}

std::optional<int64_t> FileSize(const fs::path& path) {
    if (!FileExists(path)) return std::nullopt;
    std::error_code error;
    const uintmax_t size = fs::file_size(Resolve(path), error);
    Check(error, "examine", path);
    return static_cast<int64_t>(size);
}

void Write(const fs::path& path, std::string_view bytes) {
    const fs::path target = PrepareTarget(path);
    const fs::path beside = Beside(target);
    std::error_code error;
    try {
        const File file(beside, O_WRONLY | O_CREAT | O_TRUNC, target);
        file.WriteAll(bytes);
        // The bytes must reach the disk before the rename. Otherwise a power cut could leave the
        // new name on a file without its contents.
        file.Flush();
        fs::rename(beside, target, error);
        Check(error, "replace", target);
    } catch (const FileError&) {
        // The outcome of this removal is ignored, so the caller learns of the failure that came
        // first.
        fs::remove(beside, error);
        throw;
    }
}

// Adds in place, without the second file that Write uses, so the work depends on the added bytes
// and not on the size of the file.
void Append(const fs::path& path, std::string_view bytes) {
    const fs::path target = PrepareTarget(path);
    File(target, O_WRONLY | O_CREAT | O_APPEND, target).WriteAll(bytes);
}

void Move(const fs::path& from, const fs::path& to) {
    // Checked before PrepareTarget runs, so a refused source creates no folders.
    const fs::path source = ResolveBelowRoot(from);
    std::error_code error;
    fs::rename(source, PrepareTarget(to), error);
    Check(error, "move", source);
}

void Remove(const fs::path& path) {
    // Without the refusal of the root, an empty path would resolve to it and remove everything.
    const fs::path full = ResolveBelowRoot(path);
    std::error_code error;
    fs::remove_all(full, error);
    Check(error, "remove", full);
}

void CreateFolder(const fs::path& path) {
    MakeFolders(Resolve(path));
}

std::vector<std::string> ListFiles(const fs::path& folder) {
    std::vector<std::string> names;
    if (!FolderExists(folder)) return names;
    std::error_code error;
    for (fs::directory_iterator entry(Resolve(folder), error), end; !error && entry != end; entry.increment(error)) {
        if (TypeOf(entry->path()) == fs::file_type::regular) names.push_back(entry->path().filename());
    }
    // An error ends the loop just as the last entry does; this tells them apart, so a partial list
    // is never returned.
    Check(error, "list", folder);
    // Sorted by character, so "DB_10.txt" comes before "DB_2.txt".
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace Engine::DataFolder
