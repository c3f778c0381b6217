#include "bake/model/outline.hpp"

#include "bake/model/models.hpp"
#include "bake/model/sheet.hpp"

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

// Slanting strokes of a colour each, whose outlines reach past their rectangles, packed together: filtering anywhere
// within an outline reads the picture's own pixels and never a neighbour's.
TEST(SheetBuilder, GivesEachPictureABorderAsWideAsItsOutlineReaches) {
    using Bake::Model::Picture;
    Bake::Model::SheetBuilder builder;
    constexpr int kPictures = 12, kSide = 24;
    const auto colorOf = [](int picture) { return Vec3(float(picture + 1) / kPictures, 0.5f, 1); };
    for (int i = 0; i < kPictures; ++i) {
        Picture picture{IVec2(kSide)};
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                // Steeper or flatter, rising or falling, thinner or thicker.
                const float along = i % 2 ? float(x) : float(kSide - 1 - x), slope = 0.5f + float(i % 3) * 0.5f;
                const float off = std::abs(float(y) - along * slope) / (1 + float(i % 4) * 0.7f);
                // With its colour weighted by its opacity, as rendered.
                const float alpha = off < 1 ? 1 : off < 2 ? 0.012f : 0;
                picture.At(x, y) = Vec4(colorOf(i) * alpha, alpha);
            }
        }
        builder.Add(std::to_string(i), picture, {.pixelsPerUnit = 10, .center = Vec2(kSide / 2)});
    }
    const Bake::Model::Sheet sheet = builder.Pack();
    ASSERT_EQ(sheet.sprites.size(), size_t(kPictures));
    int reachingFar = 0;
    for (int i = 0; i < kPictures; ++i) {
        SCOPED_TRACE(i);
        const SpriteLayout& sprite = sheet.sprites[i];
        // In the sheet's pixels, from its top left.
        std::vector<Vec2> outline;
        for (const Vec2 point : sprite.polygon) {
            outline.push_back(sprite.rect.Min() + Vec2(point.x, sprite.size.y - point.y) - sprite.trim);
        }
        if (outline.empty()) continue;
        Vec2 low = outline[0], high = outline[0];
        for (const Vec2 corner : outline) low = glm::min(low, corner), high = glm::max(high, corner);
        reachingFar += glm::any(glm::greaterThan(sprite.rect.Min() - low, Vec2(1))) ||
                       glm::any(glm::greaterThan(high - sprite.rect.Max(), Vec2(1)));
        const Vec3 color = colorOf(i);
        const Color32 own = Color{color.r, color.g, color.b, 1}.ToBytes();
        for (float y = low.y; y <= high.y; y += 0.1f) {
            for (float x = low.x; x <= high.x; x += 0.1f) {
                if (!Inside(outline, {x, y})) continue;
                // The pixels whose centres lie within a pixel of the point along each axis.
                for (int pixelY = int(std::floor(y - 0.5f)); pixelY <= int(std::ceil(y - 0.5f)); ++pixelY) {
                    for (int pixelX = int(std::floor(x - 0.5f)); pixelX <= int(std::ceil(x - 0.5f)); ++pixelX) {
                        if (!sheet.image.Contains(pixelX, pixelY)) continue;
                        const Color32 read = sheet.image.At(pixelX, pixelY);
                        if (read.r == 0 && read.g == 0 && read.b == 0) continue;
                        ASSERT_EQ(read.r, own.r) << x << ", " << y;
                    }
                }
            }
        }
    }
    EXPECT_GT(reachingFar, 0) << "no outline reaches past the single border that a rectangle needs";
}

}  // namespace
