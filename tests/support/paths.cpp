/*
 * Tells tests where the source and build folders are, as fixed at compile time, and handles their
 * files. A TempDir ties a folder on disk to the life of an object.
 */
#include "support/paths.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace Testing {

std::filesystem::path SourceDir() {
    return ORV_SOURCE_DIR;
}

std::filesystem::path BuildDir() {
    return ORV_BUILD_DIR;
}

TempDir::TempDir() {
    std::string pattern = std::filesystem::temp_directory_path() / "orv-test-XXXXXX";
    // mkdtemp replaces the X's in place, so afterwards `pattern` holds the real name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // With an error code, a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::Write(const std::filesystem::path& relative, std::string_view bytes) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    // A file that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(stream), {}};
}

}  // namespace Testing
