#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <vector>

#include "engine/base/math.hpp"
#include "world/hex/hex_types.hpp"

// Traces the closed outlines of a set of hexes: one around each piece and one around each hole, a little inside the set
// and with the set on their right. Sides are numbered clockwise from the upper right.
class FrontierMaker {
public:
    // The sides of a hex that are still to be traced.
    enum HexPiece : uint32_t {
        RightUp = 1,
        Right = 2,
        RightDown = 4,
        LeftDown = 8,
        Left = 16,
        LeftUp = 32,
        Complete = 63,
    };

    struct FrontierPoint {
        // Curve is the first corner of a hex after passing over from another.
        enum class LineType { Straight, Curve };

        Engine::Vec3 Position;
        LineType Type = LineType::Straight;
    };

    using Outline = std::vector<FrontierPoint>;
    using SideTable = tsl::ordered_map<Vector2i, uint32_t>;

    // Reads the outline's distance from the hex centres from the parameter table.
    FrontierMaker();

    // False for no hexes.
    bool Generate(const std::vector<Vector2i>& hexes, std::vector<Outline>& loops) const;
    // Takes one outline out of the table; true when there is no other to trace.
    bool ParserHex(SideTable& table, Outline& loop) const;

    // At the corner between that side and the next.
    FrontierPoint GetLinkPt(int x, int y, int side, FrontierPoint::LineType type) const;
    // Steps across the side, which becomes the side that was entered by.
    static void GetNeighbor(Vector2i& hex, int& side);
    // Whether the side after this one is still to be traced.
    static bool CheckNeighbor(const SideTable& table, Vector2i hex, int side);

private:
    static SideTable BorderSidesOf(const std::vector<Vector2i>& hexes);

    float innerLen = 4.25f;
};
