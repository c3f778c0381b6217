#pragma once

#include <vector>

#include "engine/render/command_buffer.hpp"

// How much work each step of a bake is, in pixels drawn, so that a bake can be run a share at a time. A draw counts
// the area that its unit quads cover in its target, and a few pixels more for being a draw; a blit counts its
// destination; clearing and setting state count nothing.
std::vector<double> StepCosts(const Engine::CommandBuffer& buffer);

// The end of the steps after `first` that hold about `share` (0 to 1) of all the work: a step is taken when at least
// half of it lies within the share.
size_t StepsWithin(const std::vector<double>& costs, size_t first, double share);
