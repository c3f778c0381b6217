#include "bake/model/outline.hpp"

#include <gmock/gmock.h>

namespace {

using namespace Engine;
using Bake::Model::TightOutline;

// Filtered as the graphics processor does, with pixel centres at halves.
float FilteredAlpha(const Image& image, Vec2 at) {
    const Vec2 from = at - 0.5f;
    const IVec2 corner(glm::floor(from));
    const Vec2 part = from - Vec2(corner);
    const auto alpha = [&](int x, int y) { return image.Contains(x, y) ? float(image.At(x, y).a) : 0.0f; };
    return glm::mix(glm::mix(alpha(corner.x, corner.y), alpha(corner.x + 1, corner.y), part.x),
                    glm::mix(alpha(corner.x, corner.y + 1), alpha(corner.x + 1, corner.y + 1), part.x), part.y);
}

// Strictly, by a hair.
bool Inside(const std::vector<Vec2>& outline, Vec2 point) {
    bool left = false, right = false;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const float side = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
        left |= side > -1e-3f, right |= side < 1e-3f;
    }
    return left != right;
}

float Area(const std::vector<Vec2>& outline) {
    float twice = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

struct Case {
    const char* name;
    // Pixels are drawn where this gives an alpha above zero.
    int (*alpha)(int x, int y);
    // Of the kept rectangle; zero when the rectangle itself is the best outline.
    float mostCovered;
};

const Case kCases[] = {
    // A long shadow, falling at a slant, with a faint fringe that spills over the trimmed edge.
    {"slanting",
     [](int x, int y) {
         const bool along = x + y >= 12 && x + y <= 44;
         return along && std::abs(x - y) < 3 ? 200 : along && std::abs(x - y) < 5 ? 2 : 0;
     },
     0.6f},
    // A man with a lance held out at the top left.
    {"lance", [](int x, int y) { return (x > 12 && x < 18 && y > 8) || (x + y == 20 && x < 14) ? 255 : 0; }, 0.85f},
    {"block", [](int, int) { return 90; }, 0},
    {"ring", [](int x, int y) { return std::abs(std::hypot(x - 14.5, y - 14.5) - 9) < 2 ? 255 : 0; }, 0},
};

TEST(TightOutline, HoldsEveryPointOfTheRectangleThatFilteringShowsAndCoversLess) {
    for (const Case& shape : kCases) {
        SCOPED_TRACE(shape.name);
        Image image(30, 30);
        IVec2 low(30), high(0);
        for (int y = 1; y < 29; ++y) {
            for (int x = 1; x < 29; ++x) {
                image.At(x, y) = {40, 40, 40, uint8_t(shape.alpha(x, y))};
                if (image.At(x, y).a >= 4) low = glm::min(low, IVec2(x, y)), high = glm::max(high, IVec2(x + 1, y + 1));
            }
        }
        const Rect kept = Rect::FromCorners(low, high);
        const std::vector<Vec2> outline = TightOutline(image, kept, 3);
        if (shape.mostCovered == 0) {
            EXPECT_THAT(outline, testing::IsEmpty());
            continue;
        }
        ASSERT_EQ(outline.size(), 4u);
        EXPECT_LT(Area(outline), kept.width * kept.height * shape.mostCovered);
        for (const Vec2 corner : outline) {
            EXPECT_TRUE(Rect::FromCorners(kept.Min() - 3.0f, kept.Max() + 3.0f).Contains(corner));
        }
        // Whatever shows within the rectangle is drawn.
        for (float y = kept.y + 0.05f; y < kept.Max().y; y += 0.1f) {
            for (float x = kept.x + 0.05f; x < kept.Max().x; x += 0.1f) {
                if (FilteredAlpha(image, {x, y}) > 0) ASSERT_TRUE(Inside(outline, {x, y})) << x << ", " << y;
            }
        }
    }
}

}  // namespace
