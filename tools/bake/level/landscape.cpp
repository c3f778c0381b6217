/*
 * Builds a level's hex grid from one YAML document and answers where one can walk on it. The map
 * comes first and makes the cells, and the later readers add to them. Bridges need the rivers to
 * be known, cities need the final models to check for open ground, and sharing out the land needs
 * both rivers and cities. Cells point into the list of rivers, which therefore must not change
 * once they are linked.
 */
#include "bake/level/landscape.hpp"

#include <queue>

#include "bake/level/dice.hpp"
#include "bake/option.hpp"
#include "engine/base/text.hpp"
#include "world/hex/hex_utility.hpp"

using Engine::Format;
using Engine::Vec3;

namespace Bake::Level {

namespace {

constexpr int kDirections = 6;
// A city builds on the hexes this near to its castle.
constexpr int kBuildingRange = 3;
// How far a solid model blocks the ground around the centre of its hex.
constexpr float kModelRadius = 2.5f;
// How near to the middle of a bridge the river can be walked on.
constexpr float kBridgeRadius = 2.4f;
// How far the middle of a bridge's side may lie from the river.
constexpr float kOnRiver = 0.5f;

PlacedModel ReadModel(const DataNode& entry, const Legend& legend) {
    entry.AllowOnly({"model", "at", "direction"});
    const int direction = Option(entry, "direction", 0);
    if (direction < 0 || direction >= kDirections) entry.Fail("a direction is from 0 to 5");
    return {legend.ModelNamed(entry["model"]), direction};
}

// Direction 0 lies along kRight, and each further one turns by 60 degrees around the up axis, so
// direction 2 is at 120.
Vec3 MiddleOfSide(const Cell& cell, int direction) {
    const Vec3 east = Engine::kRight * HexUtility::HEX_DIR_X.x * kWorldHexSize;
    return cell.center + Engine::AngleAxis(360.0f / kDirections * float(direction), Engine::kUp) * east;
}

// Areas grow from the castles by these costs, so that they tend to meet at rivers and ridges.
int CostOfStep(const Cell& from, const Cell& to) {
    // A detour of three open steps costs 6 and beats one barrier at 7; four cost 8 and lose.
    constexpr int kOpenGround = 2, kBarrier = 7;
    const bool crossesRiver = to.river && to.river->DistanceTo((from.center + to.center) * 0.5f) < River::kWidth / 2;
    return crossesRiver || !to.biome->walkable ? kBarrier : kOpenGround;
}

}  // namespace

Landscape::Landscape(const DataNode& source, const Legend& legend) {
    source.AllowOnly({"map", "rivers", "bridges", "landmarks", "cities", "picture"});
    const auto list = [&](std::string_view key) { return source.Find(key) ? source[key] : DataNode(); };
    ReadMap(source["map"], legend);
    ReadRivers(list("rivers"));
    ReadBridges(list("bridges"), legend);
    ReadLandmarks(list("landmarks"), legend);
    ReadCities(list("cities"));
    ShareOutLand();
}

const Cell* Landscape::Find(Vector2i hex) const {
    if (hex.x < 0 || hex.y < 0 || hex.x >= width_ || hex.y >= height_ || (hex.x + hex.y) % 2 != 0) return nullptr;
    // Only hexes with an even x + y exist, so a row holds width_ / 2 cells. With a width of 8, hex
    // 3,1 gives (8 + 3) / 2 = 5: four cells of row 0, then the second of row 1. This relies on the
    // even width and the row order that ReadMap ensures.
    return &cells_[(hex.y * width_ + hex.x) / 2];
}

const Cell* Landscape::CellAt(Vec3 point) const {
    return Find(HexUtility::Position2Hex(point));
}

bool Landscape::IsWalkable(Vec3 point) const {
    const Cell* cell = CellAt(point);
    if (!cell || !cell->biome->walkable) return false;
    if (cell->model && cell->model->solid && glm::distance(point, cell->center) < kModelRadius) return false;
    // In a cell with a river, a point has to be off the water or near a bridge. A bridge does not
    // help where the biome itself cannot be walked on, as that was refused above.
    return !cell->river || cell->river->DistanceTo(point) > River::kWidth / 2 || IsBridgeWithin(kBridgeRadius, point);
}

bool Landscape::IsBridgeWithin(float distance, Vec3 point) const {
    return std::ranges::any_of(bridges_, [&](Vec3 bridge) { return glm::distance(bridge, point) < distance; });
}

void Landscape::ReadMap(const DataNode& map, const Legend& legend) {
    const std::vector<std::string> rows = Engine::Split(Engine::Trim(map.AsText()), '\n');
    // Letters stand at their x with a filler between them, and odd rows start one column in. A
    // first row "a b c d" has 7 characters and gives width 8; the next, " e f g h", must have 8.
    width_ = static_cast<int>(rows[0].size()) + 1;
    height_ = static_cast<int>(rows.size());
    if (width_ % 2 != 0 || height_ % 2 != 0) map.Fail("a map has an even number of rows and of columns");
    for (int y = 0; y < height_; ++y) {
        if (std::ssize(rows[y]) != width_ - 1 + y % 2)
            map.Fail(Format("row {0} has not as many hexes as the first", y));
        for (int x = y % 2; x < width_; x += 2) {
            Cell cell{.hex = {x, y}, .center = HexUtility::Hex2Position(x, y), .biome = legend.Find(rows[y][x])};
            if (!cell.biome) map.Fail(Format("the letter of hex {0},{1} is not in the legend", x, y));
            if (!cell.biome->models.empty()) {
                Dice dice(cell.hex, Dice::Purpose::Model);
                // Braces evaluate from left to right, so the model takes the first roll and the
                // direction the second. Swapping them would change the look of existing maps.
                cell.model = {dice.Pick(cell.biome->models), dice.Below(kDirections)};
            }
            cells_.push_back(std::move(cell));
        }
    }
}

void Landscape::ReadRivers(const DataNode& list) {
    for (const DataNode& entry : list.Items()) {
        std::vector<Vector2i> course;
        for (const DataNode& address : entry.Items()) course.push_back(ReadHex(address));
        if (course.size() < 2 || course.front() == course.back()) entry.Fail("a river needs a source and a mouth");
        rivers_.emplace_back(course);
    }
    // Runs after all rivers are read, since a growing list could move those that cells already
    // point to. Where several are in reach, the cell keeps the last one listed.
    for (Cell& cell : cells_) {
        for (const River& river : rivers_) {
            if (river.DistanceTo(cell.center) < kWorldHexSize + River::kWidth) cell.river = &river;
        }
    }
}

void Landscape::ReadBridges(const DataNode& list, const Legend& legend) {
    for (const DataNode& entry : list.Items()) {
        Cell& cell = At(ReadHex(entry["at"]));
        cell.model = ReadModel(entry, legend);
        // A solid bridge would block the very crossing that it makes in IsWalkable.
        cell.model->solid = false;
        const Vec3 middle = MiddleOfSide(cell, cell.model->direction);
        if (!cell.river || cell.river->DistanceTo(middle) > kOnRiver) entry.Fail("no river flows along this side");
        bridges_.push_back(middle);
    }
}

void Landscape::ReadLandmarks(const DataNode& list, const Legend& legend) {
    // Replaces whatever model the cell had, including the one rolled for its biome.
    for (const DataNode& entry : list.Items()) At(ReadHex(entry["at"])).model = ReadModel(entry, legend);
}

void Landscape::ReadCities(const DataNode& list) {
    for (const DataNode& entry : list.Items()) {
        entry.AllowOnly({"id", "castle"});
        const City city{entry["id"].AsInt(), ReadHex(entry["castle"])};
        // Ids start at 1 because 0 marks a cell that no city owns yet.
        if (city.id < 1 || std::ranges::count(cities_, city.id, &City::id) > 0) entry.Fail("a city needs its own id");
        for (const Vector2i hex : HexUtility::GetHexesInSpiral(city.castle, kBuildingRange)) {
            const Cell* cell = Find(hex);
            // Hexes off the map fail too, so a castle cannot stand too close to the edge.
            if (cell && cell->biome->walkable && !cell->model) continue;
            entry.Fail(Format("hex {0},{1} is near the castle and must be open ground", hex.x, hex.y));
        }
        cities_.push_back(city);
    }
}

// Spreads out from all castles at once, cheapest claim first, as in Dijkstra's algorithm. The
// first claim taken for a cell is therefore final, and later ones are skipped.
void Landscape::ShareOutLand() {
    struct Claim {
        // The order of these members is the order of comparison: at equal cost the lower city id
        // wins, whatever the order of the list.
        int cost, city;
        Vector2i hex;
        auto operator<=>(const Claim&) const = default;
    };
    std::priority_queue<Claim, std::vector<Claim>, std::greater<>> claims;
    for (const City& city : cities_) claims.push({0, city.id, city.castle});
    while (!claims.empty()) {
        const Claim claim = claims.top();
        claims.pop();
        Cell& cell = At(claim.hex);
        if (cell.city != 0) continue;
        cell.city = claim.city;
        for (const Vector2i hex : HexUtility::GetHexesInRing(claim.hex, 1)) {
            const Cell* next = Find(hex);
            // Sea is neither owned nor crossed, so an island without a castle keeps city 0.
            if (!next || next->biome->water == Water::Sea) continue;
            claims.push({claim.cost + CostOfStep(cell, *next), claim.city, hex});
        }
    }
}

Vector2i Landscape::ReadHex(const DataNode& address) const {
    const auto numbers = Engine::ReadAs<Engine::IVec2>(address);
    // Find refuses hexes outside the map as well, so callers can look up the result without
    // another check.
    if (!Find({numbers.x, numbers.y})) address.Fail("this is no hex of the map: x + y must be even");
    return {numbers.x, numbers.y};
}

}  // namespace Bake::Level
