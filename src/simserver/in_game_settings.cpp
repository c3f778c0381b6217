/*
 * Reads settings rows as lists of integers and logs unusable ones, so callers only have to handle
 * the empty result.
 */
#include "simserver/in_game_settings.hpp"

#include "data/data_system.hpp"
#include "data/rows/system_rows.hpp"
#include "engine/base/log.hpp"
#include "simserver/database/simulate_db_manager.hpp"

namespace Orv::InGameSettings {

std::optional<std::vector<int>> Numbers(int id, size_t count) {
    const auto row = DataSystem::GetData<Data::InGameSettingJsonData>(id);
    auto numbers = row ? Data::SimulateDBManager::stringPaser(row->Data()) : std::nullopt;
    // Extra integers are allowed and returned too: "3|7|9" satisfies a count of 2 and gives all
    // three.
    if (numbers && numbers->size() >= count) return numbers;
    Engine::Log::Error("In-game setting {} is missing or does not hold {} integers", id, count);
    return std::nullopt;
}

int Number(int id) {
    const auto numbers = Numbers(id, 1);
    return numbers ? numbers->front() : 0;
}

}  // namespace Orv::InGameSettings
