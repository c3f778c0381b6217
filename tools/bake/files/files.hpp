#pragma once

#include "bake/job.hpp"

namespace Bake {

// Every file outside "Sources/" is a resource as it stands. It has to be UTF-8 text, and JSON and YAML have to parse.
void PlanCopies(const Content& content, std::vector<Job>& jobs);

// "Sources/Fonts.yaml" lists the system's font files that are copied into "Fonts/".
void PlanFonts(const Content& content, std::vector<Job>& jobs);

}  // namespace Bake
