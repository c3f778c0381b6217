#pragma once

#include <map>
#include <string>
#include <string_view>

#include "bake/job.hpp"

namespace Bake {

// A line "digest  path" for each C++ source; the build writes it.
extern const char kSourceDigests[];

// Works out the digest that stands for everything a job's output depends on. Each file is read only once.
class JobKeys {
public:
    explicit JobKeys(const Content& content, std::string_view sourceDigests = kSourceDigests)
        : content_(content), sourceDigests_(sourceDigests) {}

    // Hexadecimal. Throws DataError for an input that cannot be read or code that does not exist.
    std::string Of(const Job& job);

private:
    const std::string& OfInput(const std::string& input);
    const std::string& OfCode(const std::string& prefix);

    const Content& content_;
    std::string_view sourceDigests_;
    std::map<std::string, std::string> inputs_;
    std::map<std::string, std::string> code_;
};

}  // namespace Bake
