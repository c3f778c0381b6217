#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Testing {

std::filesystem::path SourceDir();

// Holds bin/ and resources/.
std::filesystem::path BuildDir();

// A new, empty folder that is removed with this object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Writes a file below the folder, making the folders on the way, and gives its full path.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};

std::string ReadWholeFile(const std::filesystem::path& file);

}  // namespace Testing
