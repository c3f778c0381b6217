#pragma once

#include <optional>
#include <vector>

// The rows of "igset_data" that the server reads.
namespace Orv::InGameSettings {

inline constexpr int kTroopCap = 5;
inline constexpr int kStartGold = 7;
inline constexpr int kSpawnHex = 100;
inline constexpr int kDefaultForceColor = 501;

// The row's integers, which "|" separates. A row that is missing or has fewer than `count` is logged and gives none.
std::optional<std::vector<int>> Numbers(int id, size_t count);

// 0 for a row that is unusable.
int Number(int id);

}  // namespace Orv::InGameSettings
