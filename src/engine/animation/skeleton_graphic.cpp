/*
 * Draws a tree of 2D bones as textured quads and moves it by keyframed curves. Play chooses an
 * animation and measures its length by the longest curve, and OnLateFrame moves the time on while
 * it plays; both call Invalidate. BuildGeometry poses the bones in their listed order, each on top
 * of its parent's matrix and alpha, and adds a quad for each one that has a sprite.
 */
#include "engine/animation/skeleton_graphic.hpp"

#include "engine/base/log.hpp"
#include "engine/io/fields.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/time/time.hpp"

namespace Engine {
namespace {

// A sprite of 100 pixels per unit shows each of its pixels as one unit of the canvas.
constexpr float kCanvasUnitsPerUnit = 100;

std::array<Ui::Corner, 4> PictureQuad(const Sprite& sprite, std::optional<Vec2> size, const Mat4& matrix, Color color) {
    // Turns the quad's units into canvas units. With 100 pixels per unit, a sprite size of 48 and
    // a wanted size of 24, the factor is 24 * 100 / 48 = 50, so a quad 0.48 wide becomes 24 wide.
    const Vec2 scale = size ? *size * sprite.Layout().pixelsPerUnit / sprite.Size() : Vec2(kCanvasUnitsPerUnit);
    const auto corner = [&](Vec2 which) {
        const Vec2 point = (sprite.Quad().Min() + sprite.Quad().Size() * which) * scale;
        return Ui::Corner{matrix * Vec4(point, 0, 1), sprite.Uv().Min() + sprite.Uv().Size() * which, color.ToBytes()};
    };
    return {corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0})};
}

}  // namespace

void SkeletonGraphic::Play(std::string_view animation, bool loop) {
    const auto found = animations_.find(animation);
    if (found == animations_.end()) return Log::Warning("{} has no animation \"{}\"", Object().Path(), animation);
    // Points at the map's own entry, so that entry must stay in place while it is current.
    current_ = &*found;
    loop_ = loop;
    time_ = length_ = 0;
    for (const auto& [bone, channels] : found->second) {
        for (const Curve* curve : {&channels.x, &channels.y, &channels.rotation, &channels.scale, &channels.alpha}) {
            length_ = std::max(length_, curve->Duration());
        }
    }
    Invalidate();
}

void SkeletonGraphic::OnLateFrame() {
    if (!IsPlaying()) return;
    time_ += Time::UnscaledDelta();
    if (loop_ && length_ > 0) time_ = Repeat(time_, length_);
    Invalidate();
}

SkeletonGraphic::Posed SkeletonGraphic::Pose(const Bone& bone, const Posed& parent) const {
    static const Channels still;
    const Channels& moves = current_ && current_->second.contains(bone.name) ? current_->second.at(bone.name) : still;
    const Vec2 position = bone.position + Vec2(moves.x.Evaluate(time_), moves.y.Evaluate(time_));
    const Quat rotation = FromEuler(0, 0, bone.rotation + moves.rotation.Evaluate(time_));
    const Vec2 scale = bone.scale * moves.scale.Evaluate(time_);
    return {parent.matrix * Trs({position, 0}, rotation, {scale, 1}), parent.alpha * moves.alpha.Evaluate(time_)};
}

void SkeletonGraphic::BuildGeometry(Ui::Geometry& geometry) {
    std::map<std::string_view, Posed> poses;
    for (const Bone& bone : bones_) {
        // An unknown parent name creates an unmoved, opaque pose, which is what root bones stand
        // on; a child listed before its parent would get it too.
        const Posed posed = Pose(bone, poses[bone.parent]);
        // Unnamed bones stay out, or they would replace the entry under the empty name that root
        // bones use.
        if (!bone.name.empty()) poses[bone.name] = posed;
        if (!bone.sprite) continue;
        geometry.texture = bone.sprite->GetTexture();
        geometry.AddQuad(
            PictureQuad(*bone.sprite, bone.size, posed.matrix, color_ * bone.color * kWhite.WithAlpha(posed.alpha)));
    }
}

void SkeletonGraphic::Bone::Describe(Fields& fields) {
    fields.Add("name", name);
    fields.Add("parent", parent);
    fields.Add("position", position);
    fields.Add("rotation", rotation);
    fields.Add("scale", scale);
    fields.Add("sprite", sprite);
    fields.Add("size", size);
    fields.Add("color", color);
}

void SkeletonGraphic::Channels::Describe(Fields& fields) {
    fields.Add("x", x);
    fields.Add("y", y);
    fields.Add("rotation", rotation);
    fields.Add("scale", scale);
    fields.Add("alpha", alpha);
}

void SkeletonGraphic::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Add("bones", bones_);
    fields.Add("animations", animations_);
}

}  // namespace Engine
