#pragma once

#include "bake/job.hpp"

namespace Bake {

// The recipe (recipe.hpp) "Sources/Textures/X.yaml" becomes the texture "X", and its normals the texture "X_normal".
void PlanTextures(const Content& content, std::vector<Job>& jobs);

}  // namespace Bake
