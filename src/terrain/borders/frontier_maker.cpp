/*
 * Traces the border of a hex set into closed loops of corner points. BorderSidesOf first reduces
 * the set to a table of hexes with a bit for each side that faces outward. ParserHex then walks
 * one loop at a time, clearing the bit of each side it passes and erasing hexes that have none
 * left, and Generate repeats this until the table is empty. The walk relies on side numbers, bits
 * and neighbour steps all running in the same clockwise order.
 */
#include "terrain/borders/frontier_maker.hpp"

#include <array>

#include "data/data_system.hpp"
#include "data/rows/system_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/base/text.hpp"
#include "world/hex/hex_utility.hpp"

using Engine::Vec3;
using LineType = FrontierMaker::FrontierPoint::LineType;

namespace {

constexpr int kSides = 6;
// In hundredths of a world unit, to the outer edge of the border's ribbon.
constexpr int kBorderReachParameter = 49;
// LineMaker lays the ribbon half a unit to each side of the outline, so this much is taken off the
// reach to get its middle line.
constexpr float kHalfRibbon = 0.5f;

// Indexed by side. Opposite sides are three apart and their steps cancel, as {1, -1} and {-1, 1}
// do; GetNeighbor depends on this.
constexpr std::array<Vector2i, kSides> kAcross{{{1, -1}, {2, 0}, {1, 1}, {-1, 1}, {-2, 0}, {-1, -1}}};
const std::array<Vec3, kSides> kCornerCubes{{{0.5f, 0.5f, -0.5f},
                                             {0.5f, -0.5f, -0.5f},
                                             {0.5f, -0.5f, 0.5f},
                                             {-0.5f, -0.5f, 0.5f},
                                             {-0.5f, 0.5f, 0.5f},
                                             {-0.5f, 0.5f, -0.5f}}};

uint32_t BitOf(int side) {
    return 1u << side;
}

// Wraps around: 5 gives 0.
int After(int side) {
    return (side % kSides + kSides + 1) % kSides;
}

bool CheckSide(int side) {
    if (side >= 0 && side < kSides) return true;
    Engine::Log::Error("WTF!!");
    return false;
}

// ParserHex starts at side 0, so it needs a hex whose upper right side is still untraced. A hex
// with no bits should have been erased, so finding one stops the search.
std::optional<Vector2i> FindStart(const FrontierMaker::SideTable& table) {
    for (const auto& [hex, sides] : table) {
        if (sides & FrontierMaker::RightUp) return hex;
        if (sides != 0) continue;
        Engine::Log::Error("curPiece = 0 !!, Code Need Debug at ({0},{1})", hex.x, hex.y);
        return std::nullopt;
    }
    Engine::Log::Error("Parser Error !!, need debug");
    return std::nullopt;
}

}  // namespace

FrontierMaker::FrontierMaker() {
    const auto row = Orv::DataSystem::GetData<Orv::Data::ParamaterJsonData>(kBorderReachParameter);
    if (const std::optional<int> reach = row ? Engine::ParseInt(row->Data()) : std::nullopt) {
        // A value of 475 gives 4.75 - 0.5 = 4.25, while 80 would give 0.3 and is raised to 0.5.
        // Without a readable row the default stays.
        innerLen = std::max(static_cast<float>(*reach) / 100 - kHalfRibbon, kHalfRibbon);
    }
}

bool FrontierMaker::Generate(const std::vector<Vector2i>& hexes, std::vector<Outline>& loops) const {
    loops.clear();
    if (hexes.empty()) return false;
    SideTable table = BorderSidesOf(hexes);
    for (bool done = false; !done;) done = ParserHex(table, loops.emplace_back());
    return true;
}

FrontierMaker::SideTable FrontierMaker::BorderSidesOf(const std::vector<Vector2i>& hexes) {
    SideTable all, border;
    // A hex listed twice is entered once.
    for (const Vector2i hex : hexes) all.emplace(hex, Complete);
    // Works on copies and tests against the full set, so the order of the hexes does not matter.
    // Of {0, 0} and {2, 0}, the first loses Right and keeps 61, the second loses Left and keeps
    // 47.
    for (auto [hex, sides] : all) {
        for (int side = 0; side < kSides; ++side) {
            if (all.contains(hex + kAcross[side])) sides &= ~BitOf(side);
        }
        if (sides != 0) border.emplace(hex, sides);
    }
    return border;
}

// Follows open sides clockwise within a hex and crosses into the neighbour at the first side that
// is not open. For {0, 0} and {2, 0} it takes side 0 of the first, crosses side 1, takes sides 5,
// 0, 1, 2, 3 of the second, crosses back and takes 2 to 5. A side already traced leads out of the
// set to a hex that is not in the table, which ends the loop.
bool FrontierMaker::ParserHex(SideTable& table, Outline& loop) const {
    loop.clear();
    const std::optional<Vector2i> start = table.empty() ? std::nullopt : FindStart(table);
    if (!start) return true;
    Vector2i hex = *start;
    for (int side = 0; table.contains(hex); side = After(side)) {
        if (table[hex] & BitOf(side)) {
            loop.push_back(GetLinkPt(hex.x, hex.y, side, LineType::Straight));
            // While the hex has sides left the walk stays in it. After the last one the hex is
            // erased and the walk goes on to cross the next side.
            if ((table[hex] &= ~BitOf(side)) != 0) continue;
            table.erase(hex);
            side = After(side);
        }
        GetNeighbor(hex, side);
        if (CheckNeighbor(table, hex, side)) loop.push_back(GetLinkPt(hex.x, hex.y, side, LineType::Curve));
    }
    return table.empty();
}

FrontierMaker::FrontierPoint FrontierMaker::GetLinkPt(int x, int y, int side, LineType type) const {
    const Vec3 center = HexUtility::Hex2Position(x, y);
    // An invalid side is logged and gives the hex's centre.
    return {CheckSide(side) ? center + HexUtility::CalcVerticePos(kCornerCubes[side], 1) * innerLen : center, type};
}

void FrontierMaker::GetNeighbor(Vector2i& hex, int& side) {
    if (!CheckSide(side)) return;
    hex = hex + kAcross[side];
    // Crossing side 1 enters the neighbour through its side 4.
    side = (side + kSides / 2) % kSides;
}

bool FrontierMaker::CheckNeighbor(const SideTable& table, Vector2i hex, int side) {
    const auto found = table.find(hex);
    return found != table.end() && (found->second & BitOf(After(side))) != 0;
}
