#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/texture.hpp"

namespace Engine {

// Where one picture lies in its atlas. The picture has `size` pixels, of which the atlas keeps only a rectangle: the
// transparent margin is trimmed away.
struct SpriteLayout {
    std::string name;
    // The kept rectangle in the atlas image, from its top left.
    Rect rect;
    // The kept rectangle's top left within the whole picture, from that one's top left.
    Vec2 trim;
    // Of the whole picture; zero means that nothing was trimmed.
    Vec2 size;
    // As fractions of the whole picture, from its bottom left.
    Vec2 pivot{0.5f};
    float pixelsPerUnit = 100;
    // The nine-slice border in pixels: left, bottom, right, top.
    Vec4 border;
    // An optional outline, in pixels from the whole picture's bottom left, and three indices into it for each triangle.
    // A sprite renderer draws only the outline's triangles, the interface's cut images only within them.
    std::vector<Vec2> polygon;
    std::vector<int> triangles;
};

// A picture in a texture. The resource "AtlasPath/name" is a sprite of that atlas, and a texture's path gives the whole
// texture as a sprite. Alpha is straight, so transparent pixels should carry their neighbours' colour.
class Sprite final : public Asset {
public:
    static std::shared_ptr<Sprite> Resolve(std::string_view path);

    Sprite(std::shared_ptr<Texture> texture, SpriteLayout layout);
    // The whole texture.
    explicit Sprite(std::shared_ptr<Texture> texture);

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    const SpriteLayout& Layout() const { return layout_; }

    // Of the whole picture, in pixels.
    Vec2 Size() const { return layout_.size; }
    // The kept rectangle in pixels from the whole picture's bottom left,
    Rect Kept() const;
    // in texture coordinates,
    const Rect& Uv() const { return uv_; }
    // and in units from the pivot.
    const Rect& Quad() const { return quad_; }
    // In units from the pivot, the rectangle around the quad and the outline: a sprite renderer draws nothing
    // outside it.
    const Rect& Reach() const { return reach_; }

    // The texture coordinates of a point given in pixels from the whole picture's bottom left,
    Vec2 UvAt(Vec2 point) const;
    // and its place in units from the pivot.
    Vec2 UnitsAt(Vec2 point) const;
    // The outline's triangles, three indices into the layout's polygon each; none draws the kept rectangle.
    std::span<const uint16_t> Triangles() const { return triangles_; }
    // The opacity there, from 0 to 1.
    float AlphaAt(Vec2 point) const;

private:
    std::shared_ptr<Texture> texture_;
    SpriteLayout layout_;
    Rect uv_;
    Rect quad_;
    Rect reach_;
    std::vector<uint16_t> triangles_;
};

// The sprites of one texture: "Name.atlas" beside "Name.png". Sprites of one atlas are drawn together.
class Atlas final : public Asset {
public:
    static constexpr std::string_view kExtensions = "atlas";
    static std::shared_ptr<Atlas> Load(const ResourceFile& file);

    // The text of an ".atlas" file: a line for each sprite, with its name, a tab, and the numbers of its layout in the
    // order of the fields; the polygon and the triangles each start with their count.
    static std::string Encode(std::span<const SpriteLayout> sprites);

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    // In the order of the file.
    const std::vector<std::shared_ptr<Sprite>>& Sprites() const { return sprites_; }
    // Ignores case; none for an unknown name. A name may contain "/".
    std::shared_ptr<Sprite> Find(std::string_view name) const;

private:
    std::shared_ptr<Texture> texture_;
    std::vector<std::shared_ptr<Sprite>> sprites_;
    std::map<std::string, size_t, std::less<>> indexByName_;
};

}  // namespace Engine
