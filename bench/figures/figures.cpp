#include "figures/figures.hpp"

#include <fmt/format.h>

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace Bench {
namespace {

using nlohmann::json;

// Where each figure comes from. A frame time is bounded by a number of fills, each timed by turns with the frames of
// the same case; anything else by a fixed bound.
struct Source {
    const char* figure;
    const char* casePrefix;
    const char* counter;
    bool atMost;
    double bound;
    bool inFills;
    // A counter that the run must have and not be 0 for its figure to count, or none.
    const char* heldIf = nullptr;
};

constexpr std::array kSources = {
    // In the world scene with its HUD. Farmland, forest, coast and fog: the resting frame is the worst of those that
    // ran, and its fill is `fill_ms`.
    Source{"rest_frame_ms", "WorldResting/", "frame_ms", true, 4, true},
    Source{"battle_frame_ms", "ThirtyArmiesFighting/watched", "frame_ms", true, 7, true},
    Source{"pan_p99_ms", "WorldPanning", "p99_ms", true, 8, true},
    Source{"realtime_250", "ArmiesLeftToThemselves", "x_real_time_250", false, 4, false},
    Source{"realtime_1000", "ArmiesLeftToThemselves", "x_real_time_1000", false, 1, false},
    // Only of a stage that was still being played in the world at the end.
    Source{"peak_mib", "StagePeakMemory", "peak_mib", true, 350, false, "in_world"},
};

constexpr const char* kFill = "fill_ms";

std::optional<double> Counter(const json& run, const char* name) {
    if (!run.contains(name) || !run[name].is_number()) return std::nullopt;
    return run[name].get<double>();
}

// The runs of the cases whose names start so, that have the counter: of a case that was repeated, its median only.
std::vector<const json*> RunsOf(const json& runs, const Source& source) {
    std::vector<const json*> found, medians;
    if (!runs.contains("benchmarks") || !runs["benchmarks"].is_array()) return found;
    for (const json& run : runs["benchmarks"]) {
        if (!run.is_object() || !run.value("run_name", "").starts_with(source.casePrefix)) continue;
        if (run.contains("error_occurred") || !Counter(run, source.counter)) continue;
        if (source.inFills && Counter(run, kFill).value_or(0) <= 0) continue;
        if (source.heldIf && Counter(run, source.heldIf).value_or(0) == 0) continue;
        if (run.value("run_type", "") == "iteration") found.push_back(&run);
        if (run.value("aggregate_name", "") == "median") medians.push_back(&run);
    }
    return medians.empty() ? found : medians;
}

// Of several cases, the one that does worst against its target.
const json* Worst(const std::vector<const json*>& runs, const Source& source) {
    const auto share = [&](const json* run) {
        const double value = *Counter(*run, source.counter);
        const double bound = source.inFills ? source.bound * *Counter(*run, kFill) : source.bound;
        return source.atMost ? value / bound : bound / std::max(value, 1e-9);
    };
    const json* worst = nullptr;
    for (const json* run : runs) {
        if (!worst || share(run) > share(worst)) worst = run;
    }
    return worst;
}

}  // namespace

json Figures(const json& runs) {
    json figures = json::object();
    for (const Source& source : kSources) {
        const json* run = Worst(RunsOf(runs, source), source);
        if (!run) continue;
        const double value = *Counter(*run, source.counter);
        double bound = source.bound;
        if (source.inFills) {
            const double fill = *Counter(*run, kFill);
            if (!figures.contains(kFill)) figures[kFill] = fill;
            bound *= fill;
        }
        figures[source.figure] = value;
        figures["targets"][source.figure] = {{source.atMost ? "at_most" : "at_least", bound},
                                             {"met", source.atMost ? value <= bound : value >= bound}};
    }
    return figures;
}

std::string FigureTable(const json& figures) {
    std::string table = fmt::format("{:<16} {:>10} {:>12}\n", "figure", "value", "target");
    if (figures.contains(kFill)) table += fmt::format("{:<16} {:>10.2f}\n", kFill, figures[kFill].get<double>());
    for (const Source& source : kSources) {
        if (!figures.contains(source.figure)) continue;
        const json& target = figures["targets"][source.figure];
        const char* side = source.atMost ? "at_most" : "at_least";
        table += fmt::format("{:<16} {:>10.2f} {:>12}  {}\n", source.figure, figures[source.figure].get<double>(),
                             fmt::format("{} {:.2f}", source.atMost ? "<=" : ">=", target[side].get<double>()),
                             target["met"].get<bool>() ? "met" : "MISS");
    }
    return table;
}

}  // namespace Bench
