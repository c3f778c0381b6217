/*
 * Prices a recorded command buffer and finds where to cut it into slices. StepCosts walks the
 * steps in order and carries the pixel count of the current target from one to the next, since a
 * draw does not name its own target. It gives one cost for each step, in the same order, so the
 * index that StepsWithin returns is also a step index.
 */
#include "terrain/bake/step_costs.hpp"

#include <numeric>

using namespace Engine;

namespace {

// What a draw costs besides its pixels: its vertices and its setting up.
constexpr double kDrawPixels = 4096;

double Pixels(const std::shared_ptr<RenderTarget>& target) {
    return target ? double(target->Width()) * target->Height() : 0;
}

}  // namespace

std::vector<double> StepCosts(const CommandBuffer& buffer) {
    std::vector<double> costs;
    costs.reserve(buffer.Steps().size());
    double targetPixels = 0;
    for (const CommandBuffer::Step& step : buffer.Steps()) {
        double cost = 0;
        if (const auto* target = std::get_if<CommandBuffer::TargetStep>(&step)) {
            targetPixels = Pixels(target->target);
        } else if (const auto* blit = std::get_if<CommandBuffer::BlitStep>(&step)) {
            // A blit's destination also becomes the target that later draws are measured against.
            targetPixels = Pixels(blit->destination);
            cost = targetPixels + kDrawPixels;
        } else if (const auto* draw = std::get_if<CommandBuffer::MeshStep>(&step)) {
            // The target spans 2 by 2 in its own space.
            for (const Mat4& matrix : draw->matrices) {
                // The determinant is the quad's area, and its sign is dropped so that mirrored
                // quads count too. Scales of 2 and 2 give 4 / 4, the whole target; scales of 1 and
                // 1 give a quarter of it.
                cost += std::abs(matrix[0][0] * matrix[1][1] - matrix[0][1] * matrix[1][0]) / 4 * targetPixels;
            }
            cost += kDrawPixels;
        }
        costs.push_back(cost);
    }
    return costs;
}

size_t StepsWithin(const std::vector<double>& costs, size_t first, double share) {
    const double goal = std::clamp(share, 0.0, 1.0) * std::accumulate(costs.begin(), costs.end(), 0.0);
    double done = std::accumulate(costs.begin(), costs.begin() + ptrdiff_t(std::min(first, costs.size())), 0.0);
    // With costs 10, 10, 10, 10, first 0 and share 0.5 the goal is 20: 0 + 5 and 10 + 5 fit, 20 +
    // 5 does not, so the end is 2.
    size_t end = first;
    while (end < costs.size() && done + costs[end] / 2 <= goal) done += costs[end++];
    return end;
}
