#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace Orv {

struct TechPoint {
    static constexpr int kCulturePoint = 0;
    static constexpr int kSkillPoint = 1;

    // Points of any other type are ignored.
    int Type = kCulturePoint;
    // A civilisation for a culture point, the first of which names the layout; a technology for a skill point.
    int ID = 0;
    // 0 and 1 are the large node, 2 the small one.
    int Pattern = 0;
    // Its place on the tree screen.
    int x = 0;
    int y = 0;
};

// The ends index the culture points followed by the skill points, each in file order; -1 is no point.
struct TechLink {
    int LinkA = 0;
    int LinkB = 0;
};

// The layout of one culture tree, as in "Json/CultureTree/<id>": an object with these fields' names as its keys.
struct TechTreeSave {
    // None when the text is no such object.
    static std::optional<TechTreeSave> FromJson(std::string_view text);

    std::vector<TechPoint> Points;
    std::vector<TechLink> Links;
};

}  // namespace Orv
