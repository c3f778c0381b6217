/*
 * Turns a sprite, a plain colour or a whole texture into triangles that fit a box. BuildGeometry
 * picks the shape through GetType, and the helpers at the top cut the source and the target by the
 * same share, so a partly shown picture is cropped and not squeezed. DrawnRect places the picture
 * for the hit test and for the shapes other than sliced, which works from the box grown by its
 * bleed. Setters that can alter the preferred size also ask the box for a new layout.
 */
#include "engine/ui/graphics/image.hpp"

#include "engine/render/sprite.hpp"
#include "engine/ui/display_list.hpp"

namespace Engine::Ui {
namespace {

// A sprite with this many pixels to a world unit has one pixel to a UI unit.
constexpr float kReferencePixelsPerUnit = 100;
constexpr Rect kWhole{0, 0, 1, 1};

// A sprite with 200 pixels to a world unit gives 0.5, so 64 of its pixels take 32 UI units.
float UnitsPerPixel(const Sprite& sprite) {
    return kReferencePixelsPerUnit / sprite.Layout().pixelsPerUnit;
}

// The part of `rect` given in fractions of it.
Rect PartOf(const Rect& rect, const Rect& part) {
    return Rect::FromCorners(rect.Min() + rect.Size() * part.Min(), rect.Min() + rect.Size() * part.Max());
}

// Shows `source`, in pixels of the whole picture, in `target`. What the atlas has trimmed away is left out.
void AddPatch(Geometry& geometry, const Sprite& sprite, const Rect& source, const Rect& target, Color32 color) {
    const Rect kept = Intersection(source, sprite.Kept());
    // Nothing is left to show in a fully trimmed patch. The return also keeps an empty source from
    // being divided by below.
    if (kept.width <= 0 || kept.height <= 0) return;
    // Where the kept pixels lie within the source, as fractions. If the source spans 0 to 10 and
    // the atlas kept 2 to 10, the share is 0.2 to 1, and the target loses its first fifth too.
    const Rect share =
        Rect::FromCorners((kept.Min() - source.Min()) / source.Size(), (kept.Max() - source.Min()) / source.Size());
    geometry.AddQuad(PartOf(target, share), Rect::FromCorners(sprite.UvAt(kept.Min()), sprite.UvAt(kept.Max())), color);
}

// Shows the same part of the picture and of the target.
void AddPart(Geometry& geometry, const Sprite* sprite, const Rect& target, const Rect& part, Color32 color) {
    if (sprite) {
        AddPatch(geometry, *sprite, PartOf(Rect::FromCorners({}, sprite->Size()), part), PartOf(target, part), color);
    } else {
        geometry.AddQuad(PartOf(target, part), kWhole, color);
    }
}

// A fan from the middle, beginning at the top; `turn` is the share of a full turn, clockwise when positive.
void AddSector(Geometry& geometry, const Sprite* sprite, const Rect& target, float turn, Color32 color) {
    // Without a sprite the size is 1, so pixels and fractions are the same numbers and the clamp
    // below changes nothing inside the square.
    const Vec2 size = sprite ? sprite->Size() : Vec2(1);
    const Rect kept = sprite ? sprite->Kept() : kWhole;
    const auto add = [&](Vec2 fraction) {
        // Points in the trimmed margin are pulled to the edge of what was kept. Position and
        // texture coordinate both come from the clamped pixel, so the picture is not distorted.
        const Vec2 pixel = glm::clamp(fraction * size, kept.Min(), kept.Max());
        geometry.vertices.push_back(
            {target.Min() + target.Size() * pixel / size, sprite ? sprite->UvAt(pixel) : fraction, color});
    };
    // Steps of an eighth fall on the corners of the square.
    constexpr float kStep = 0.125f;
    // The middle must become vertex 0, since the triangles below use absolute indices; the
    // geometry has to be empty on entry.
    add(Vec2(0.5f));
    for (uint32_t step = 0;; ++step) {
        // The last step is cut short to end exactly at the turn. For 0.3 the rim points lie at 0,
        // 0.125, 0.25 and 0.3, which makes three triangles; for 0 the loop ends after one point
        // and adds none.
        const float reached = std::min(step * kStep, std::abs(turn));
        const float angle = std::copysign(reached, turn) * 2 * kPi;
        const Vec2 direction{std::sin(angle), std::cos(angle)};
        // Dividing by the larger component pushes the point from the circle out to the square. At
        // an eighth of a turn, (0.71, 0.71) becomes (1, 1), the top right corner.
        add(0.5f + direction * 0.5f / std::max(std::abs(direction.x), std::abs(direction.y)));
        if (step > 0) geometry.AddTriangle(0, step, step + 1);
        if (reached >= std::abs(turn)) break;
    }
}

}  // namespace

// An explicit type wins. Under Auto a fill is looked at before the border, so a bordered sprite
// with a fill is drawn filled, not sliced.
Image::Type Image::GetType() const {
    if (type_ != Type::Auto) return type_;
    if (fill_ != Fill::None) return Type::Filled;
    return sprite_ && sprite_->Layout().border != Vec4() ? Type::Sliced : Type::Simple;
}

void Image::SetNativeSize() {
    if (sprite_) GetBox().SetSize(sprite_->Size() * UnitsPerPixel(*sprite_));
}

void Image::SetSprite(const std::shared_ptr<Sprite>& sprite) {
    // The size that it asks for follows the sprite.
    if (sprite != sprite_) GetBox().RequestLayout();
    Change(sprite_, sprite);
}

void Image::SetType(Type type) {
    // PreferredLength depends on the type, so the box has to be measured again.
    if (type != type_) GetBox().RequestLayout();
    Change(type_, type);
}

float Image::PreferredLength(Axis axis) {
    // A sliced frame can stretch to whatever size it is given, so it asks for none, as does an
    // image without a sprite.
    return sprite_ && GetType() != Type::Sliced ? sprite_->Size()[axis] * UnitsPerPixel(*sprite_) : 0;
}

bool Image::Covers(Vec2 localPoint) const {
    // With the default threshold of 0 the image takes the pointer everywhere, and the sprite's
    // pixels are never read.
    if (alphaHitThreshold_ <= 0 || !sprite_) return true;
    const Rect rect = DrawnRect();
    if (!rect.Contains(localPoint)) return false;
    // The point is scaled from the drawn rectangle to sprite pixels: 25 units into a rectangle 50
    // wide is pixel 50 of a sprite 100 wide.
    return sprite_->AlphaAt((localPoint - rect.Min()) / rect.Size() * sprite_->Size()) >= alphaHitThreshold_;
}

Rect Image::DrawnRect() const {
    const Rect rect = bleed_.Grow(GetBox().LocalRect());
    if (!preserveAspect_ || !sprite_ || sprite_->Size().x <= 0 || sprite_->Size().y <= 0) return rect;
    // The smaller ratio is the largest scale at which both sides fit. A 100 by 50 sprite in a 200
    // by 200 box has ratios 2 and 4 and is drawn 200 by 100; with the pivot at the middle, the
    // spare 100 units of height are split evenly.
    const Vec2 ratio = rect.Size() / sprite_->Size();
    const Vec2 size = sprite_->Size() * std::min(ratio.x, ratio.y);
    const Vec2 corner = rect.Min() + (rect.Size() - size) * GetBox().Pivot();
    return Rect::FromCorners(corner, corner + size);
}

void Image::BuildGeometry(Geometry& geometry) {
    geometry.texture = sprite_ ? sprite_->GetTexture() : nullptr;
    // Suits upright quads. The round fills and the sprite's own mesh switch it off again, as their
    // edges may slant.
    geometry.snaps = true;
    const Type type = GetType();
    if (type == Type::Filled) {
        BuildFilled(geometry);
    } else if (type == Type::Sliced && sprite_) {
        BuildSliced(geometry);
    } else if (type == Type::Polygon) {
        BuildPolygon(geometry, DrawnRect());
    } else {
        AddPart(geometry, sprite_.get(), DrawnRect(), kWhole, color_.ToBytes());
    }
}

void Image::BuildPolygon(Geometry& geometry, const Rect& rect) const {
    geometry.texture = sprite_ ? sprite_->GetTexture() : nullptr;
    // A sprite without a mesh is drawn as a plain quad, and `snaps` stays as the caller set it.
    if (!sprite_ || sprite_->Layout().triangles.empty()) {
        AddPart(geometry, sprite_.get(), rect, kWhole, color_.ToBytes());
        return;
    }
    geometry.snaps = false;
    const SpriteLayout& layout = sprite_->Layout();
    const size_t first = geometry.vertices.size();
    for (const Vec2 point : layout.polygon) {
        geometry.vertices.push_back(
            {rect.Min() + rect.Size() * point / sprite_->Size(), sprite_->UvAt(point), color_.ToBytes()});
    }
    // The layout's indices count from the sprite's own first point, so they are shifted past the
    // vertices already present: with four of them, index 2 becomes 6.
    for (const int index : layout.triangles) geometry.indices.push_back(static_cast<uint32_t>(first + index));
}

void Image::BuildSliced(Geometry& geometry) const {
    // Tests the box itself and not the grown rectangle, so a collapsed box does not leave its
    // bleed on the screen.
    if (GetBox().Size().x <= 0 || GetBox().Size().y <= 0) return;
    const Rect rect = bleed_.Grow(GetBox().LocalRect());
    const Vec4 border = sprite_->Layout().border;
    // `low` holds the left and bottom borders, `high` the right and top ones, in sprite pixels.
    // The scale is found for each axis alone: borders of 30 and 30 at one unit to a pixel, in a
    // rectangle 40 wide, shrink by 40/60 to 20 each and leave no middle. The floor of 1 avoids a
    // division by zero where an axis has no border.
    const Vec2 low{border.x, border.y}, high{border.z, border.w};
    // In a box too small for them, the borders shrink.
    const Vec2 scale = glm::min(Vec2(UnitsPerPixel(*sprite_) * borderScale_), rect.Size() / glm::max(low + high, 1.0f));

    // Four grid lines on each axis bound the nine cells. A border of zero makes two lines
    // coincide, and AddPatch drops the empty cells.
    const std::array<Vec2, 4> source{Vec2(), low, sprite_->Size() - high, sprite_->Size()};
    const std::array<Vec2, 4> target{rect.Min(), rect.Min() + low * scale, rect.Max() - high * scale, rect.Max()};
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            if (hollow_ && row == 1 && column == 1) continue;
            const auto cell = [&](const std::array<Vec2, 4>& lines) {
                return Rect::FromCorners({lines[column].x, lines[row].y}, {lines[column + 1].x, lines[row + 1].y});
            };
            AddPatch(geometry, *sprite_, cell(source), cell(target), color_.ToBytes());
        }
    }
}

void Image::BuildFilled(Geometry& geometry) const {
    // Clamped here as well as in SetFillAmount, because Describe hands out the field itself.
    const float amount = Clamp01(amount_);
    if (fill_ == Fill::Clockwise || fill_ == Fill::CounterClockwise) {
        geometry.snaps = false;
        // The sign carries the direction; AddSector takes the length of the turn from its absolute
        // value.
        const float turn = fill_ == Fill::Clockwise ? amount : -amount;
        AddSector(geometry, sprite_.get(), DrawnRect(), turn, color_.ToBytes());
        return;
    }
    // An amount of 0.25 to the left gives the strip from 0.75 to 1. Right is the last case, and
    // also serves the Filled type when no fill is set.
    const Rect part = fill_ == Fill::Left   ? Rect{1 - amount, 0, amount, 1}
                      : fill_ == Fill::Up   ? Rect{0, 0, 1, amount}
                      : fill_ == Fill::Down ? Rect{0, 1 - amount, 1, amount}
                                            : Rect{0, 0, amount, 1};
    AddPart(geometry, sprite_.get(), DrawnRect(), part, color_.ToBytes());
}

void Image::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Add("sprite", sprite_);
    fields.Add("type", type_);
    fields.Add("fill", fill_);
    fields.Add("amount", amount_);
    fields.Add("borderScale", borderScale_);
    fields.Add("bleed", bleed_);
    fields.Add("hollow", hollow_);
    fields.Add("preserveAspect", preserveAspect_);
    fields.Add("alphaHitThreshold", alphaHitThreshold_);
}

void TextureImage::BuildGeometry(Geometry& geometry) {
    const Rect& rect = GetBox().LocalRect();
    // An empty rectangle must not reach the ratios below, where it could divide zero by zero.
    if (!texture_ || rect.width <= 0 || rect.height <= 0) return;
    Vec2 shown(1);
    if (cover_) {
        const Vec2 ratio = rect.Size() / Vec2(texture_->Size());
        // The axis that needs the larger scale shows the whole texture, and the other is cropped
        // about the middle. A 100 by 100 texture in a 200 by 100 box has ratios 2 and 1, so it
        // shows its full width and heights 0.25 to 0.75.
        shown = ratio / std::max(ratio.x, ratio.y);
    }
    geometry.texture = texture_;
    geometry.snaps = true;
    geometry.AddQuad(rect, Rect::FromCorners(0.5f - shown * 0.5f, 0.5f + shown * 0.5f), color_.ToBytes());
}

void TextureImage::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Add("texture", texture_);
    fields.Add("cover", cover_);
}

}  // namespace Engine::Ui
