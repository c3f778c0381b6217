#include "bake/model/sheet.hpp"

#include <numeric>

#include "bake/model/outline.hpp"

namespace Bake::Model {
namespace {

// Fainter pixels are trimmed away.
constexpr uint8_t kFaintest = 4;
// How far, in pixels, an outline may reach past the trimmed rectangle; the picture's border widens to match. Two
// pixels save much of what a longer reach would, while the figures' sheets, a few per cent larger, still share their
// pages as before: wider borders would take more pages, and more memory.
constexpr float kOutlineReach = 2;

Vec4 SumAround(const Picture& picture, int x, int y) {
    Vec4 sum;
    for (int nearY = y - 1; nearY <= y + 1; ++nearY) {
        for (int nearX = x - 1; nearX <= x + 1; ++nearX) {
            if (picture.Contains(nearX, nearY)) sum += picture.At(nearX, nearY);
        }
    }
    return sum;
}

// One pixel for a picture with nothing in it.
Engine::Rect VisiblePart(const Engine::Image& image) {
    IVec2 low = image.Size(), high;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            if (image.At(x, y).a < kFaintest) continue;
            low = glm::min(low, IVec2(x, y));
            high = glm::max(high, IVec2(x + 1, y + 1));
        }
    }
    return high.x == 0 ? Engine::Rect{0, 0, 1, 1} : Engine::Rect::FromCorners(low, high);
}

}  // namespace

Engine::Image ToImage(const Picture& picture) {
    Engine::Image image(picture.size.x, picture.size.y);
    for (int y = 0; y < picture.size.y; ++y) {
        for (int x = 0; x < picture.size.x; ++x) {
            const float alpha = picture.At(x, y).a;
            const Vec4 color = alpha > 0 ? picture.At(x, y) : SumAround(picture, x, y);
            if (color.a <= 0) continue;
            image.At(x, y) = Engine::Color{color.r / color.a, color.g / color.a, color.b / color.a, alpha}.ToBytes();
        }
    }
    return image;
}

void SheetBuilder::Add(std::string name, const Picture& picture, const Camera& camera) {
    const Engine::Image image = ToImage(picture);
    const Engine::Rect kept = VisiblePart(image);
    const Vec2 size(picture.size);
    Engine::SpriteLayout& sprite = sprites_.emplace_back(Engine::SpriteLayout{
        .name = std::move(name),
        .rect = kept,
        .trim = kept.Min(),
        .size = size,
        .pivot = {camera.center.x / size.x, 1 - camera.center.y / size.y},
        .pixelsPerUnit = camera.pixelsPerUnit,
    });
    // Most pictures are a figure at a slant or a long shadow, which leave much of their rectangle empty. The outline
    // may reach a little past the rectangle, over what the trimming cut off.
    const std::vector<Vec2> outline = TightOutline(image, kept, kOutlineReach);
    Vec2 low = kept.Min(), high = kept.Max();
    for (const Vec2 corner : outline) {
        sprite.polygon.emplace_back(corner.x, size.y - corner.y);
        low = glm::min(low, corner), high = glm::max(high, corner);
    }
    if (!outline.empty()) sprite.triangles = {0, 1, 2, 0, 2, 3};
    // A border comes along, so that filtering anywhere within the outline reads the picture's own pixels and not the
    // neighbours' in the sheet: a filtered read takes in the pixels whose centres lie within a pixel of the point.
    const auto rings = [](Vec2 past) { return 1 + IVec2(glm::max(Vec2(0), glm::ceil(past - 0.5f - 1e-3f))); };
    const IVec2 before = rings(kept.Min() - low), after = rings(high - kept.Max());
    images_.push_back({image.Crop(IVec2(kept.Min()) - before, IVec2(kept.Size()) + before + after), before});
}

Sheet SheetBuilder::Pack() const {
    std::vector<size_t> order(images_.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, std::greater(), [&](size_t index) { return images_[index].image.Height(); });
    int area = 0, width = 1;
    for (const Cut& cut : images_) {
        area += cut.image.Width() * cut.image.Height();
        width = std::max(width, cut.image.Width());
    }
    width = std::max(width, int(std::sqrt(float(area)) * 1.2f));

    Sheet sheet{.sprites = sprites_};
    IVec2 next;
    int height = 1;
    for (const size_t index : order) {
        const Engine::Image& image = images_[index].image;
        if (next.x + image.Width() > width) next = {0, height};
        sheet.sprites[index].rect.x = float(next.x + images_[index].border.x);
        sheet.sprites[index].rect.y = float(next.y + images_[index].border.y);
        height = std::max(height, next.y + image.Height());
        next.x += image.Width();
    }
    sheet.image = Engine::Image(width, height);
    for (const size_t index : order) {
        sheet.image.Paste(images_[index].image, IVec2(sheet.sprites[index].rect.Min()) - images_[index].border);
    }
    return sheet;
}

void WriteSheet(JobContext& job, const std::string& path, const Sheet& sheet) {
    job.Write(path + ".png", sheet.image.ToPng());
    job.Write(path + ".atlas", Engine::Atlas::Encode(sheet.sprites));
}

void WriteIcon(JobContext& job, const std::string& path, const Picture& picture) {
    job.Write(path + ".png", ToImage(picture).ToPng());
    job.Write(path + ".sampling", Engine::TextureOptions{.mipmaps = true}.Encode());
}

void WriteSpriteTemplate(JobContext& job, const std::string& path, const std::string& sprite) {
    job.Write("Prefab/UI/DynamicLoadingSprites/" + path + ".yaml", "AssetPackage: {Resource: " + sprite + "}\n");
}

}  // namespace Bake::Model
