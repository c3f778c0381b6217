#pragma once

#include <map>
#include <string>

#include "bake/job.hpp"

namespace Bake {

// Works out the digest that stands for everything a job's output depends on. Each file is read only once.
class JobKeys {
public:
    explicit JobKeys(const Content& content) : content_(content) {}

    // Hexadecimal. Throws DataError for an input that cannot be read or code that does not exist.
    std::string Of(const Job& job);

private:
    const std::string& OfInput(const std::string& input);
    const std::string& OfCode(const std::string& prefix);

    const Content& content_;
    std::map<std::string, std::string> inputs_;
    std::map<std::string, std::string> code_;
};

}  // namespace Bake
