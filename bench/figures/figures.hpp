#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace Bench {

// The headline figures of one run of the benchmarks, picked from google benchmark's JSON output: each is a number
// under its own name, and "targets" holds its bound and whether it was met. A figure whose case did not run is
// absent.
nlohmann::json Figures(const nlohmann::json& runs);

// One line for each figure: its name, value, target and "met" or "MISS".
std::string FigureTable(const nlohmann::json& figures);

}  // namespace Bench
