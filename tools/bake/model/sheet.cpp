#include "bake/model/sheet.hpp"

#include <numeric>

namespace Bake::Model {
namespace {

// Fainter pixels are trimmed away.
constexpr uint8_t kFaintest = 4;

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
    // A border of one pixel comes along, to keep the neighbours in the sheet from bleeding in.
    images_.push_back(image.Crop(IVec2(kept.Min()) - 1, IVec2(kept.Size()) + 2));
    sprites_.push_back({.name = std::move(name),
                        .rect = kept,
                        .trim = kept.Min(),
                        .size = size,
                        .pivot = {camera.center.x / size.x, 1 - camera.center.y / size.y},
                        .pixelsPerUnit = camera.pixelsPerUnit});
}

Sheet SheetBuilder::Pack() const {
    std::vector<size_t> order(images_.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, std::greater(), [&](size_t index) { return images_[index].Height(); });
    int area = 0, width = 1;
    for (const Engine::Image& image : images_) {
        area += image.Width() * image.Height();
        width = std::max(width, image.Width());
    }
    width = std::max(width, int(std::sqrt(float(area)) * 1.2f));

    Sheet sheet{.sprites = sprites_};
    IVec2 next;
    int height = 1;
    for (const size_t index : order) {
        if (next.x + images_[index].Width() > width) next = {0, height};
        sheet.sprites[index].rect.x = float(next.x + 1);
        sheet.sprites[index].rect.y = float(next.y + 1);
        height = std::max(height, next.y + images_[index].Height());
        next.x += images_[index].Width();
    }
    sheet.image = Engine::Image(width, height);
    for (const size_t index : order) sheet.image.Paste(images_[index], IVec2(sheet.sprites[index].rect.Min()) - 1);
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
