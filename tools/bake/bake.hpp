#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bake/job.hpp"

namespace Bake {

struct Options {
    std::filesystem::path content;
    std::filesystem::path out;
    // The icon collection's JSON file.
    std::filesystem::path iconSet;
    // Where the outputs of jobs are shared with other bakes; empty for nowhere.
    std::filesystem::path cache;
    std::vector<Step> steps = AllSteps();
};

struct Report {
    // Each starts with the file and the line.
    std::vector<std::string> errors;
    int jobsRun = 0;
    int jobsFromCache = 0;
    int filesWritten = 0;
    int filesRemoved = 0;
};

// Brings the resource tree up to date with the content sources. Whatever was mounted in the resource store is
// unmounted.
Report Run(const Options& options);

}  // namespace Bake
