/*
 * Reads sprites from atlases or whole pictures and works out where they lie in the texture and in
 * the scene. Atlas::Load takes one layout from each line that is not empty, in the form that
 * Atlas::Encode writes, and the Sprite constructor derives its rectangles from that once.
 * Sprite::Resolve looks a path up in atlases first and then as a picture. The layout's rect and
 * trim count pixels down from the top, while points within a sprite count up from the bottom.
 */
#include "engine/render/sprite.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <locale>
#include <sstream>

#include "engine/base/text.hpp"

namespace Engine {
namespace {

// The fixed numbers of an atlas line, in their order.
template <class Layout>
auto NumbersOf(Layout& s) {
    // Reading and writing share this order, so a change to it makes atlases written before
    // unreadable or wrong.
    return std::array{&s.rect.x,        &s.rect.y,   &s.rect.width, &s.rect.height, &s.trim.x,
                      &s.trim.y,        &s.size.x,   &s.size.y,     &s.pivot.x,     &s.pivot.y,
                      &s.pixelsPerUnit, &s.border.x, &s.border.y,   &s.border.z,    &s.border.w};
}

std::optional<SpriteLayout> ParseLayout(const std::string& line) {
    std::istringstream in(line);
    // Keeps the decimal point a point, whatever the program's global locale.
    in.imbue(std::locale::classic());
    SpriteLayout layout;
    std::getline(in, layout.name, '\t');
    for (float* number : NumbersOf(layout)) in >> *number;
    size_t count = 0;
    // Ends at the first failed read, so a count larger than the line can fill does not run on. The
    // failed stream then rejects the line below.
    for (in >> count; in && count > 0; --count) {
        Vec2& point = layout.polygon.emplace_back();
        in >> point.x >> point.y;
    }
    for (in >> count; in && count > 0; --count) in >> layout.triangles.emplace_back();

    // A negative index becomes a huge unsigned number, so the one comparison rejects it too.
    const auto known = [&](int index) { return static_cast<size_t>(index) < layout.polygon.size(); };
    if (!in || layout.pixelsPerUnit <= 0 || !std::ranges::all_of(layout.triangles, known)) return std::nullopt;
    return layout;
}

template <class T>
std::shared_ptr<T> Find(std::string_view path) {
    return std::static_pointer_cast<T>(Resources::FindOrThrow(AssetKind::Of<T>(), path));
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Resolve(std::string_view path) {
    // Tries the longest atlas path first: "UI/Icons/Star" is looked up as "Star" in "UI/Icons",
    // then as "Icons/Star" in "UI", and last as a picture. Stopping at slash 0 keeps slash - 1
    // from wrapping round.
    for (size_t slash = path.rfind('/'); slash != path.npos && slash > 0; slash = path.rfind('/', slash - 1)) {
        const std::shared_ptr<Atlas> atlas = Find<Atlas>(path.substr(0, slash));
        if (auto sprite = atlas ? atlas->Find(path.substr(slash + 1)) : nullptr) return sprite;
    }
    const std::shared_ptr<Texture> texture = Find<Texture>(path);
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>(texture);
    sprite->SetPath(texture->Path());
    return sprite;
}

Sprite::Sprite(std::shared_ptr<Texture> texture, SpriteLayout layout)
    : texture_(std::move(texture)), layout_(std::move(layout)) {
    // No size means nothing was trimmed. This has to come before Kept, which counts from the full
    // height.
    if (layout_.size == Vec2(0)) layout_.size = layout_.rect.Size();
    const Rect kept = Kept();
    uv_ = Rect::FromCorners(UvAt(kept.Min()), UvAt(kept.Max()));
    quad_ = Rect::FromCorners(UnitsAt(kept.Min()), UnitsAt(kept.Max()));
    const auto known = [&](int index) { return index >= 0 && static_cast<size_t>(index) < layout_.polygon.size(); };
    // The polygon is used only if its indices form whole triangles, name existing points and fit
    // 16 bits. Otherwise triangles_ stays empty and the reach is that of the quad.
    if (layout_.triangles.size() % 3 == 0 && layout_.polygon.size() <= UINT16_MAX &&
        std::ranges::all_of(layout_.triangles, known)) {
        triangles_.assign(layout_.triangles.begin(), layout_.triangles.end());
    }
    Vec2 low = quad_.Min(), high = quad_.Max();
    for (const Vec2 point : triangles_.empty() ? std::span<const Vec2>() : layout_.polygon) {
        low = glm::min(low, UnitsAt(point)), high = glm::max(high, UnitsAt(point));
    }
    reach_ = Rect::FromCorners(low, high);
    SetName(layout_.name);
}

Sprite::Sprite(std::shared_ptr<Texture> texture)
    : Sprite(texture, {.name = texture->Name(), .rect = Rect::FromCorners({}, texture->Size())}) {}

// The part left after trimming, measured from the bottom of the full sprite. With a height of 100,
// 10 trimmed from the top and 60 kept, it starts at 100 - 10 - 60 = 30.
Rect Sprite::Kept() const {
    const Rect& rect = layout_.rect;
    return {layout_.trim.x, layout_.size.y - layout_.trim.y - rect.height, rect.width, rect.height};
}

Vec2 Sprite::UvAt(Vec2 point) const {
    // At least 1, so that an empty texture does not cause a division by zero.
    const Vec2 textureSize = glm::max(texture_->Size(), IVec2(1));
    const Vec2 corner(layout_.rect.x, textureSize.y - layout_.rect.Max().y);
    return (corner + point - Kept().Min()) / textureSize;
}

// The pivot is a fraction of the untrimmed size, so trimming does not shift the sprite. At size
// 64, pivot 0.5 and 32 pixels per unit, point 64 lies at (64 - 32) / 32 = 1.
Vec2 Sprite::UnitsAt(Vec2 point) const {
    return (point - layout_.pivot * layout_.size) / layout_.pixelsPerUnit;
}

float Sprite::AlphaAt(Vec2 point) const {
    const Rect kept = Kept();
    if (!kept.Contains(point)) return 0;
    const int x = FloorToInt(layout_.rect.x + point.x - kept.x);
    // Image rows run downwards. For a rect ending at 10, a point on the lower edge gives row 10 -
    // 1 = 9, the last one, where rounding down would give 10, just past the rect.
    const int y = CeilToInt(layout_.rect.Max().y - (point.y - kept.y)) - 1;
    const Image& image = texture_->Pixels();
    return image.Contains(x, y) ? image.At(x, y).a / 255.0f : 0;
}

std::shared_ptr<Atlas> Atlas::Load(const ResourceFile& file) {
    const std::string path = file.path.substr(0, file.path.rfind('.'));
    auto atlas = std::make_shared<Atlas>();
    // Qualified because the member Atlas::Find hides the function template.
    atlas->texture_ = Engine::Find<Texture>(path);
    if (!atlas->texture_) file.Fail("the atlas has no picture");
    int lineNumber = 0;
    for (const std::string& line : Split(file.bytes, '\n')) {
        ++lineNumber;
        if (line.empty()) continue;
        std::optional<SpriteLayout> layout = ParseLayout(line);
        if (!layout) throw DataError(fmt::format("{}:{}: the sprite's layout is damaged", file.path, lineNumber));
        auto sprite = std::make_shared<Sprite>(atlas->texture_, std::move(*layout));
        sprite->SetPath(path + '/' + sprite->Layout().name);
        // Of names that differ only in case, the first keeps the entry. The index is the size
        // before the sprite is appended.
        atlas->indexByName_.emplace(ToLower(sprite->Layout().name), atlas->sprites_.size());
        atlas->sprites_.push_back(std::move(sprite));
    }
    return atlas;
}

// A name must contain no tab or line break, since these end the name and the line. The numbers are
// written in the shortest form that reads back as the same float.
std::string Atlas::Encode(std::span<const SpriteLayout> sprites) {
    std::string text;
    for (const SpriteLayout& sprite : sprites) {
        text += sprite.name + '\t';
        for (const float* number : NumbersOf(sprite)) text += fmt::format("{} ", *number);
        text += fmt::format("{}", sprite.polygon.size());
        for (const Vec2& point : sprite.polygon) text += fmt::format(" {} {}", point.x, point.y);
        text += fmt::format(" {}", sprite.triangles.size());
        for (const int index : sprite.triangles) text += fmt::format(" {}", index);
        text += '\n';
    }
    return text;
}

std::shared_ptr<Sprite> Atlas::Find(std::string_view name) const {
    const auto found = indexByName_.find(ToLower(name));
    return found == indexByName_.end() ? nullptr : sprites_[found->second];
}

}  // namespace Engine
