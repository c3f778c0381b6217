/*
 * Draws the shadow casters into a one-channel map as seen along the sun's direction, copies it,
 * and publishes the copy and its matrix to the shaders. RenderAndPublish runs a frame: Render sets
 * up view and projection, finds the visible casters and the pixels they cover, and records the
 * drawing. Two fields carry over between frames: marked_ is the area that the last executed
 * drawing covered, and mapIsClear_ tells whether the map holds no shadow. They have to change
 * together with the map's contents.
 */
#include "terrain/bake/shadow_maker.hpp"

#include <bit>
#include <cmath>
#include <limits>
#include <ranges>

#include "data/data_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scene_object.hpp"
#include "terrain/agent_config.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/map/world_manager.hpp"

using namespace Engine;

namespace {

constexpr const char* kMapGlobal = "_ProjectionShadowMap";

}  // namespace

ShadowMaker::ShadowMaker(float resolution) : resolution_(resolution) {
    FindSun();
}

void ShadowMaker::FindSun() {
    // Without a light sun_ is left as it was; while it is null, Render draws nothing.
    if (const Light* light = Light::First()) sun_ = &light->Object();
}

const std::shared_ptr<RenderTarget>& ShadowMaker::ShadowMap() {
    if (!map_) {
        // Sides are rounded up to powers of two: a 1920 x 1080 screen gives 2048 x 2048.
        const IVec2 size(std::bit_ceil(unsigned(Screen::Width())), std::bit_ceil(unsigned(Screen::Height())));
        map_ =
            std::make_shared<RenderTarget>(size, TargetOptions{.format = PixelFormat::Red, .resolution = resolution_});
    }
    return map_;
}

const std::shared_ptr<PaintedTexture>& ShadowMaker::GroundCopy() {
    if (!copy_) {
        // Sized by what the map really stores, so that one pixel rectangle fits both in CopyArea.
        copy_ = std::make_shared<PaintedTexture>(ShadowMap()->StoredSize(), TextureOptions{.format = PixelFormat::Red});
    }
    return copy_;
}

const Material& ShadowMaker::DrawShadow() {
    if (!material_) material_ = AgentConfig::CopyMaterial("DrawShadow");
    return *material_;
}

void ShadowMaker::Prepare() {
    if (!Display::Current()) return;
    if (const auto& shader = DrawShadow().GetShader()) shader->Compiled(0);
    ShadowMap()->Upload();
}

void ShadowMaker::CreateView(float height) {
    const Camera* camera = Camera::Main();
    if (!camera || !sun_) return;
    const Vec3 forward = sun_->Forward();
    // The viewpoint lies against the light's direction, height away from the point looked at,
    // which keeps that point in the middle of the map.
    view_ = ViewMatrix(HexUtility::LookAtPlane(*camera) - forward * height, LookRotation(forward));
}

void ShadowMaker::CreateProj(float height) {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    // The higher the camera, the more ground the map spans: a height of 15 gives 25, 40 gives 62.5
    // and 65 gives 100.
    const float halfHeight = Lerp(25.0f, 100.0f, (height - 15) / 50);
    const float halfWidth = camera->Aspect() * halfHeight;
    projection_ = Orthographic(-halfWidth, halfWidth, -halfHeight, halfHeight, 0.3f, 200);
}

ShadowMaker::PixelBox ShadowMaker::PixelBox::Join(const PixelBox& other) const {
    // An empty box must not widen the other one, so its coordinates are left out.
    if (other.Empty()) return *this;
    if (Empty()) return other;
    return {glm::min(min, other.min), glm::max(max, other.max)};
}

// Projects the eight corners of the bounds and returns the pixels around them, cut to the map. If
// a corner cannot be projected, the answer is the whole map: too large a box costs time, too small
// a one would leave old shadow behind.
ShadowMaker::PixelBox ShadowMaker::Covered(const Bounds& bounds, const Mat4& viewProj, IVec2 size) {
    const PixelBox whole{IVec2(0), size};
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    // The bits of the number choose the sides: corner 5, binary 101, takes the largest x, the
    // smallest y and the largest z.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 point((corner & 1) ? bounds.max.x : bounds.min.x, (corner & 2) ? bounds.max.y : bounds.min.y,
                         (corner & 4) ? bounds.max.z : bounds.min.z);
        const Vec4 clip = viewProj * Vec4(point, 1);
        // Written as a negation so that a NaN in w is caught as well.
        if (!(clip.w > 0) || !std::isfinite(clip.x) || !std::isfinite(clip.y) || !std::isfinite(clip.w)) return whole;
        // From the range -1 to 1 to pixels: 0.5 on a map 1024 wide gives 0.75 * 1024 = 768.
        const Vec2 pixel = (Vec2(clip) / clip.w * 0.5f + 0.5f) * Vec2(size);
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    }
    if (!std::isfinite(low.x) || !std::isfinite(low.y) || !std::isfinite(high.x) || !std::isfinite(high.y))
        return whole;
    // Cut to the map while still in floats, so that far corners do not overflow the integers.
    const Vec2 limit(size);
    // One pixel of margin on each side, then outward rounding: 100.4 to 200.2 becomes 99 to 202.
    // Bounds wholly beside the map collapse to an empty box on its border.
    const IVec2 min(glm::floor(glm::clamp(low - 1.0f, Vec2(0), limit)));
    const IVec2 max(glm::ceil(glm::clamp(high + 1.0f, Vec2(0), limit)));
    return {min, max};
}

// The max side is exclusive, so boxes that merely touch, such as 0 to 10 and 10 to 20, share no
// pixel.
bool ShadowMaker::PixelBox::Overlaps(const PixelBox& other) const {
    return !Empty() && !other.Empty() && glm::all(glm::lessThan(min, other.max)) &&
           glm::all(glm::lessThan(other.min, max));
}

bool ShadowMaker::MayShade(const Bounds& bounds) const {
    if (mapIsClear_ || !map_) return false;
    // Without a known area, shadow may lie anywhere on the map.
    if (!marked_) return true;
    const IVec2 size = map_->StoredSize();
    PixelBox read = Covered(bounds, GetMatrixViewProj(), size);
    // Bounds beside the map count as reading its border pixels: on a side of 1024, an empty 1024
    // to 1024 becomes 1023 to 1024, and 0 to 0 becomes 0 to 1.
    read.min = glm::min(read.min, size - 1);
    read.max = glm::max(read.max, IVec2(1));
    return read.Overlaps(*marked_);
}

// Only the pixels that this frame's or the last drawn frame's casters cover are cleared and copied: the rest of the
// map and of its copy are clear already, and clearing and copying the whole map cost the frame more than the casters.
bool ShadowMaker::Render() {
    const Camera* camera = Camera::Main();
    if (!cmd_ || !camera || !sun_) return false;
    const float height = camera->Object().Position().y;
    // View and projection come before FindCasters, which projects the bounds with them, and are
    // also kept current when nothing can be drawn.
    CreateView(height);
    CreateProj(height);
    if (!Graphics::IsDrawing()) return true;

    const PixelBox cast = FindCasters();
    // Last time's area is included to remove shadows that have moved on: 10 to 20 before and 30 to
    // 40 now wipes 10 to 40. If no area is known, the whole map is wiped.
    const PixelBox wiped = cast.Join(marked_.value_or(PixelBox{IVec2(0), ShadowMap()->StoredSize()}));
    cmd_->SetViewProjection(view_, projection_);
    cmd_->SetTarget(ShadowMap());
    cmd_->ClearTarget(kClear, wiped.ToRect());
    const bool noCasters = RecordCasters() == 0;
    cmd_->CopyArea(ShadowMap(), GroundCopy(), wiped.ToRect());
    // When the last caster leaves, this still runs once to wipe its pixels; the frames after that
    // are skipped until a caster returns. marked_ changes only here, because commands that were
    // not executed leave the map as it was.
    if (!noCasters || !mapIsClear_) {
        cmd_->Execute();
        marked_ = cast;
    }
    mapIsClear_ = noCasters;
    cmd_->Clear();
    return true;
}

ShadowMaker::PixelBox ShadowMaker::FindCasters() {
    shown_.clear();
    const auto* casters = Orv::DataSystem::WorldManager().GetShadowRenderers();
    if (!casters) return {};
    // Static to reuse its memory from frame to frame, so calls must not overlap.
    static std::vector<std::pair<const Texture*, Renderer*>> found;
    found.clear();
    for (const auto& renderers : *casters) {
        for (Renderer* renderer : renderers) {
            if (!renderer || !renderer->IsVisible()) continue;
            const auto* sprite = dynamic_cast<const SpriteRenderer*>(renderer);
            found.emplace_back(sprite && sprite->GetSprite() ? sprite->GetSprite()->GetTexture().get() : nullptr,
                               renderer);
        }
    }
    // Renderers without a sprite texture share the null key and so stand together too. The stable
    // sort keeps the given order within a texture.
    std::ranges::stable_sort(found, std::less<>(), [](const auto& one) { return one.first; });
    // The caster material draws each renderer's geometry where it lies, so its outline stays within its bounds.
    const Mat4 viewProj = GetMatrixViewProj();
    const IVec2 size = ShadowMap()->StoredSize();
    PixelBox covered;
    for (Renderer* renderer : found | std::views::values) {
        shown_.push_back(renderer);
        // Without materials there is no slot to draw, so the area need not grow.
        if (renderer->SharedMaterials().empty()) continue;
        if (const std::optional<Bounds> bounds = renderer->WorldBounds()) {
            covered = covered.Join(Covered(*bounds, viewProj, size));
        }
    }
    return covered;
}

// Outlines are drawn whole and overwrite one another with the same value, so their order is free: sprites of one
// texture follow one another and make one draw call, whichever casters they belong to.
int ShadowMaker::RecordCasters() {
    int draws = 0;
    for (Renderer* renderer : shown_) {
        const int slots = int(renderer->SharedMaterials().size());
        // Each material slot is one draw, with the shadow material in place of the renderer's own.
        // Renderers with 2, 0 and 1 slots return 3, and a sum of 0 tells Render that nothing
        // casts.
        for (int slot = 0; slot < slots; ++slot) cmd_->DrawRenderer(*renderer, DrawShadow(), slot, 0);
        draws += slots;
    }
    return draws;
}

void ShadowMaker::RenderAndPublish() {
    Render();
    // Follows Render, which decides mapIsClear_. An empty map is published as no texture.
    ShaderGlobals().SetTexture(kMapGlobal, mapIsClear_ ? nullptr : GroundCopy());
    ShaderGlobals().SetMatrix("_ProjectionViewProj", GetMatrixViewProj());
}

void ShadowMaker::Release() {
    cmd_.reset();
    ReleaseShadowMap();
}

void ShadowMaker::ReleaseShadowMap() {
    // The global is taken back only if it still holds this copy, so a texture that someone else
    // has set since stays. This has to happen before copy_ is reset.
    if (copy_ && ShaderGlobals().GetTexture(kMapGlobal) == copy_) ShaderGlobals().SetTexture(kMapGlobal, nullptr);
    map_.reset();
    copy_.reset();
    // A new map's contents are unknown, so forgetting the area makes the next executed drawing
    // wipe all of it.
    marked_.reset();
    mapIsClear_ = true;
}
