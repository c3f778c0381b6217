#include "terrain/bake/shadow_maker.hpp"

#include <bit>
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
    if (const Light* light = Light::First()) sun_ = &light->Object();
}

const std::shared_ptr<RenderTarget>& ShadowMaker::ShadowMap() {
    if (!map_) {
        const IVec2 size(std::bit_ceil(unsigned(Screen::Width())), std::bit_ceil(unsigned(Screen::Height())));
        map_ =
            std::make_shared<RenderTarget>(size, TargetOptions{.format = PixelFormat::Red, .resolution = resolution_});
    }
    return map_;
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
    view_ = ViewMatrix(HexUtility::LookAtPlane(*camera) - forward * height, LookRotation(forward));
}

void ShadowMaker::CreateProj(float height) {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    const float halfHeight = Lerp(25.0f, 100.0f, (height - 15) / 50);
    const float halfWidth = camera->Aspect() * halfHeight;
    projection_ = Orthographic(-halfWidth, halfWidth, -halfHeight, halfHeight, 0.3f, 200);
}

bool ShadowMaker::Render() {
    const Camera* camera = Camera::Main();
    if (!cmd_ || !camera || !sun_) return false;
    const float height = camera->Object().Position().y;
    CreateView(height);
    CreateProj(height);
    if (!Graphics::IsDrawing()) return true;

    cmd_->SetViewProjection(view_, projection_);
    cmd_->SetTarget(ShadowMap());
    cmd_->ClearTarget(kClear);
    const bool noCasters = RecordCasters() == 0;
    if (!noCasters || !mapIsClear_) cmd_->Execute();
    mapIsClear_ = noCasters;
    cmd_->Clear();
    return true;
}

// Outlines are drawn whole and overwrite one another with the same value, so their order is free: sprites of one
// texture follow one another and make one draw call, whichever casters they belong to.
int ShadowMaker::RecordCasters() {
    const auto* casters = Orv::DataSystem::WorldManager().GetShadowRenderers();
    if (!casters) return 0;
    static std::vector<std::pair<const Texture*, Renderer*>> shown;
    shown.clear();
    for (const auto& renderers : *casters) {
        for (Renderer* renderer : renderers) {
            if (!renderer || !renderer->IsVisible()) continue;
            const auto* sprite = dynamic_cast<const SpriteRenderer*>(renderer);
            shown.emplace_back(sprite && sprite->GetSprite() ? sprite->GetSprite()->GetTexture().get() : nullptr,
                               renderer);
        }
    }
    std::ranges::stable_sort(shown, std::less<>(), [](const auto& one) { return one.first; });
    int draws = 0;
    for (Renderer* renderer : shown | std::views::values) {
        const int slots = int(renderer->SharedMaterials().size());
        for (int slot = 0; slot < slots; ++slot) cmd_->DrawRenderer(*renderer, DrawShadow(), slot, 0);
        draws += slots;
    }
    return draws;
}

void ShadowMaker::RenderAndPublish() {
    Render();
    ShaderGlobals().SetTexture(kMapGlobal, mapIsClear_ ? nullptr : ShadowMap());
    ShaderGlobals().SetMatrix("_ProjectionViewProj", GetMatrixViewProj());
}

void ShadowMaker::Release() {
    cmd_.reset();
    ReleaseShadowMap();
}

void ShadowMaker::ReleaseShadowMap() {
    if (map_ && ShaderGlobals().GetTexture(kMapGlobal) == map_) ShaderGlobals().SetTexture(kMapGlobal, nullptr);
    map_.reset();
}
