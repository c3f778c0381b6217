/*
 * Files units into square cells of side 16 by x and z at construction, then answers radius
 * searches from the nearby cells or, for wide radii, from the full list. The cells hold pointers
 * into that list, so it is filled completely before the first pointer is taken.
 */
#include "simserver/database/unit_grid.hpp"

#include <algorithm>

#include "simserver/battle/battle_simulator.hpp"

namespace {

constexpr float kCellSize = 16;

// Beyond this, walking every unit is cheaper than walking the cells.
constexpr float kWidestCellSearch = 8 * kCellSize;

int64_t CellOf(float coordinate) {
    return Engine::FloorToInt(coordinate / kCellSize);
}

// Without the 32-bit cast a negative z would fill the upper half with ones: cell (1, -1) becomes
// 0x00000001FFFFFFFF.
uint64_t KeyOf(int64_t x, int64_t z) {
    return static_cast<uint64_t>(x) << 32 | static_cast<uint32_t>(z);
}

}  // namespace

UnitGrid::UnitGrid(const Orv::UnitList& units) {
    all_.reserve(units.size());
    for (const Orv::UnitPtr& unit : units) all_.push_back({unit, BattleSimulator::GetWorldPosition(unit)});
    for (const Candidate& one : all_) byCell_[KeyOf(CellOf(one.position.x), CellOf(one.position.z))].push_back(&one);
}

std::vector<const UnitGrid::Candidate*> UnitGrid::Within(Engine::Vec3 center, float radius) const {
    std::vector<const Candidate*> found;
    if (radius > kWidestCellSearch) {
        for (const Candidate& one : all_) found.push_back(&one);
    } else {
        for (int64_t x = CellOf(center.x - radius); x <= CellOf(center.x + radius); ++x) {
            for (int64_t z = CellOf(center.z - radius); z <= CellOf(center.z + radius); ++z) {
                const auto cell = byCell_.find(KeyOf(x, z));
                if (cell != byCell_.end()) found.insert(found.end(), cell->second.begin(), cell->second.end());
            }
        }
    }
    std::erase_if(found, [&](const Candidate* one) { return !(glm::distance(one->position, center) <= radius); });
    // The pointers all lead into one array, so sorting them by address restores the list order
    // that the walk over cells mixed up.
    std::ranges::sort(found);
    return found;
}
