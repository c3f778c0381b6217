/*
 * Moves one transparency value towards 0 or 1 and passes it to both map materials, and copies the
 * two meshes on first use.
 */
#include "terrain/passes/map_fade.hpp"

using namespace Engine;

namespace {

constexpr float kFadePerSecond = 2;
constexpr float kNeverCulled = 99999;

const std::shared_ptr<Mesh>& CopyOnce(std::shared_ptr<Mesh>& copy, std::string_view path) {
    if (copy) return copy;
    // The copy lets Init2D change the bounds without touching the loaded resource. If that is
    // missing, an empty mesh is kept, so callers never get null.
    const auto original = AgentConfig::LoadResources<Mesh>(path);
    return copy = std::make_shared<Mesh>(original ? original->Data() : MeshData());
}

}  // namespace

const std::shared_ptr<Mesh>& MapFade::MapMesh() {
    return CopyOnce(map_, "Terrain/Map/Map2D");
}

const std::shared_ptr<Mesh>& MapFade::MapBackGroundMesh() {
    return CopyOnce(background_, "Terrain/Map/InfinitePlane");
}

void MapFade::Init2D() {
    MapBackGroundMesh()->SetLocalBounds(Bounds::FromCenter({}, Vec3(kNeverCulled)));
}

void MapFade::UpdateTransparency(float delta) {
    // A whole fade takes half a second: a step of 0.1 s moves the value by 0.2. At either end the
    // clamp holds it, and the materials are left alone.
    const float next = Clamp01(transparency_ + (is2D_ ? kFadePerSecond : -kFadePerSecond) * delta);
    if (std::exchange(transparency_, next) == next) return;
    materials_.Map().SetFloat("_Transparency", next);
    materials_.MapBackGround().SetFloat("_Transparency", next);
}
