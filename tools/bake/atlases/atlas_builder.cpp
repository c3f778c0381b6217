#include "bake/atlases/atlas_builder.hpp"

#include <stb_rect_pack.h>

#include <algorithm>

namespace Bake {

namespace {

using Engine::Color32;
using Engine::Image;
using Engine::IVec2;

// Wide enough for the first two mipmaps not to mix neighbours.
constexpr int kMargin = 4;
constexpr int kSmallestSide = 64;
constexpr int kLargestSide = 4096;

// Filtering mixes in the colour of transparent pixels, so each takes that of the nearest visible one.
void BleedColors(Image& image) {
    std::vector<IVec2> reached;
    std::vector<bool> known(image.Pixels().size());
    const auto reach = [&](IVec2 at) {
        known[at.y * image.Width() + at.x] = true;
        reached.push_back(at);
    };
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            if (image.At(x, y).a > 0) reach({x, y});
        }
    }
    for (size_t next = 0; next < reached.size(); ++next) {
        const IVec2 from = reached[next];
        const Color32 color = image.At(from.x, from.y);
        for (const IVec2& step : {IVec2(1, 0), IVec2(-1, 0), IVec2(0, 1), IVec2(0, -1)}) {
            const IVec2 to = from + step;
            if (!image.Contains(to.x, to.y) || known[to.y * image.Width() + to.x]) continue;
            image.At(to.x, to.y) = {color.r, color.g, color.b, 0};
            reach(to);
        }
    }
}

// Repeats the picture's edge across the margin, so that a stretched sprite does not fade at its rim.
void PasteWithMargin(Image& sheet, const Image& picture, IVec2 corner) {
    for (int y = -kMargin; y < picture.Height() + kMargin; ++y) {
        for (int x = -kMargin; x < picture.Width() + kMargin; ++x) {
            sheet.At(corner.x + x, corner.y + y) =
                picture.At(std::clamp(x, 0, picture.Width() - 1), std::clamp(y, 0, picture.Height() - 1));
        }
    }
}

int PaddedSide(int side) {
    return (side + 3 * kMargin - 1) / kMargin * kMargin;
}

}  // namespace

void AtlasBuilder::Add(Image picture, Engine::SpriteLayout layout) {
    BleedColors(picture);
    pictures_.push_back(std::move(picture));
    layouts_.push_back(std::move(layout));
}

// Gives the size of the smallest sheet that holds them all.
IVec2 AtlasBuilder::Arrange() {
    std::vector<stbrp_rect> cells;
    for (const Image& picture : pictures_) {
        cells.push_back({.w = PaddedSide(picture.Width()), .h = PaddedSide(picture.Height())});
    }
    for (IVec2 size(kSmallestSide); size.x <= kLargestSide; (size.x == size.y ? size.x : size.y) *= 2) {
        stbrp_context packer;
        std::vector<stbrp_node> nodes(size.x);
        stbrp_init_target(&packer, size.x, size.y, nodes.data(), size.x);
        if (!stbrp_pack_rects(&packer, cells.data(), static_cast<int>(cells.size()))) continue;
        // The packer's sheets double in size; the one written ends where its last picture does.
        IVec2 used(0);
        for (size_t i = 0; i < cells.size(); ++i) {
            const Engine::Vec2 corner(cells[i].x + kMargin, cells[i].y + kMargin);
            layouts_[i].rect = Engine::Rect::FromCorners(corner, corner + Engine::Vec2(pictures_[i].Size()));
            used = glm::max(used, IVec2(cells[i].x + cells[i].w, cells[i].y + cells[i].h));
        }
        return used;
    }
    throw std::runtime_error("the pictures do not fit into one texture");
}

void AtlasBuilder::Write(JobContext& job, const std::string& path, const Engine::TextureOptions& options) {
    const IVec2 size = Arrange();
    Image sheet(size.x, size.y);
    for (size_t i = 0; i < pictures_.size(); ++i) PasteWithMargin(sheet, pictures_[i], layouts_[i].rect.Min());
    job.Write(path + ".png", sheet.ToPng());
    job.Write(path + ".sampling", options.Encode());
    job.Write(path + ".atlas", Engine::Atlas::Encode(layouts_));
}

}  // namespace Bake
