#include "terrain/layers/vegetation_in_chunk.hpp"

#include <algorithm>

#include "core/message_system.hpp"
#include "data/data_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/projection.hpp"
#include "engine/render/texture.hpp"
#include "engine/time/time.hpp"
#include "resources/res_mgr.hpp"
#include "terrain/layers/plant_batch.hpp"
#include "terrain/level/json_file.hpp"
#include "terrain/world_agent.hpp"
#include "world/map/world_manager.hpp"

using Orv::MessageSystem;

namespace {

std::shared_ptr<Engine::Material> CopyMaterial(const std::string& texturePath) {
    const auto original = ResMgr::LoadAsset<Engine::Material>("Vegetation/Vegetation");
    if (!original) return nullptr;
    const std::shared_ptr<Engine::Material> copy = original->Clone();
    copy->SetTexture("_MainTex", ResMgr::LoadAsset<Engine::Texture>(texturePath));
    return copy;
}

bool IsInSight(Engine::Vec3 position) {
    const WorldAgent* terrain = WorldAgent::instance();
    return (Orv::DataSystem::WorldManager().GetHexState(position) & Orv::Data::WorldManager::Sight) && terrain &&
           terrain->IsVisible(position);
}

// Whether any pixel of the plant's card or shadow can fall within the view. Both lie within `reach` of its foot however
// the card is tilted and the shadow turned, the sway and the shadow's lift included.
bool MayBeSeen(const Engine::Frustum& view, const VegetationJsonData::Vegetation& plant) {
    constexpr float kSlack = 1;
    const Engine::Vec3 foot = plant.Position - Engine::kUp * plant.OffsetY;
    const float reach = std::abs(plant.Scale) * (std::max(1.0f, std::abs(plant.ShadowLength)) + 0.5f) +
                        std::abs(plant.OffsetY) + kSlack;
    return std::ranges::all_of(view.planes,
                               [&](const Engine::Plane& plane) { return plane.DistanceTo(foot) >= -reach; });
}

std::optional<Engine::Mat4> MainView() {
    const Engine::Camera* camera = Engine::Camera::Main();
    return camera ? std::optional(camera->Projection() * camera->View()) : std::nullopt;
}

}  // namespace

VegetationInChunk::VegetationInChunk() = default;
VegetationInChunk::~VegetationInChunk() = default;

std::string VegetationInChunk::getKey(int x, int y) {
    return fmt::format("{0},{1}", x, y);
}

std::string VegetationInChunk::getKey(Engine::Vec2 address) {
    return getKey(Engine::TruncateToInt(address.x), Engine::TruncateToInt(address.y));
}

void VegetationInChunk::Initial(const std::string& levelName) {
    Release();
    const std::string path = "Terrain/Vegetation/" + levelName;
    vegetationJson = LevelFile::LoadJson<VegetationJsonData>(path);
    if (!vegetationJson) return;
    std::ranges::stable_sort(vegetationJson->data, std::greater(),
                             [](const Vegetation& plant) { return plant.Position.z; });
    batch_ = std::make_unique<PlantBatch>(CopyMaterial(path));
    plantsChanged_ = true;
    createHash();
    MessageSystem::AddListener(MESSAGE_SHOW_VEGETATION_ON_HEX, {this, &VegetationInChunk::showOnHex});
    MessageSystem::AddListener(MESSAGE_HIDE_VEGETATION_ON_HEX, {this, &VegetationInChunk::hideOnHex});
    MessageSystem::AddListener(MESSAGE_TOGGLE_VEGETATION, {this, &VegetationInChunk::toggleVegetation});
    showVegetation = Orv::DataSystem::ShowVegetation();
}

void VegetationInChunk::createHash() {
    for (Vegetation& plant : vegetationJson->data) {
        chunkHashTable[getKey(plant.Chunk)].push_back(&plant);
        allHexes_[getKey(plant.Hex)].push_back(&plant);
    }
    hexHashTable = allHexes_;
}

void VegetationInChunk::Release() {
    if (!vegetationJson) return;
    shownKeys.clear();
    hexHashTable.clear();
    allHexes_.clear();
    chunkHashTable.clear();
    batch_.reset();
    vegetationJson.reset();
    MessageSystem::RemoveListener(MESSAGE_SHOW_VEGETATION_ON_HEX, {this, &VegetationInChunk::showOnHex});
    MessageSystem::RemoveListener(MESSAGE_HIDE_VEGETATION_ON_HEX, {this, &VegetationInChunk::hideOnHex});
    MessageSystem::RemoveListener(MESSAGE_TOGGLE_VEGETATION, {this, &VegetationInChunk::toggleVegetation});
}

void VegetationInChunk::Enter(const Vector2i& chunk) {
    if (std::exchange(firstCall, false)) {
        hexHashTable.clear();
        plantsChanged_ = true;
    }
    const auto plants = chunkHashTable.find(getKey(chunk.x, chunk.y));
    if (plants == chunkHashTable.end()) return;
    for (Vegetation* plant : plants->second) hexHashTable[getKey(plant->Hex)].push_back(plant);
    plantsChanged_ = true;
}

void VegetationInChunk::Leave(const Vector2i& chunk) {
    const auto plants = chunkHashTable.find(getKey(chunk.x, chunk.y));
    if (plants == chunkHashTable.end()) return;
    plantsChanged_ = true;
    for (Vegetation* plant : plants->second) {
        const auto hex = hexHashTable.find(getKey(plant->Hex));
        if (hex == hexHashTable.end()) continue;
        std::vector<Vegetation*>& onHex = hex->second;
        if (const auto found = std::ranges::find(onHex, plant); found != onHex.end()) onHex.erase(found);
        if (onHex.empty()) hexHashTable.erase(hex);
    }
}

void VegetationInChunk::Update() {
    if (!vegetationJson || !showVegetation) return;
    if (updateTime > 0) {
        updateTime -= Engine::Time::kFixedStep;
    } else {
        checkVisiable();
        updateTime = fixedUpdateTime;
    }
    drawVegetation();
}

void VegetationInChunk::checkVisiable() {
    for (const auto& [key, plants] : hexHashTable) {
        if (IsInSight(plants.front()->Position)) {
            plantsChanged_ |= shownKeys.insert(key).second;
        } else {
            plantsChanged_ |= shownKeys.erase(key) > 0;
        }
    }
}

// Until something that they depend on changes, the frames submit the draws of the first of them again: the sway, the
// outline and everything else that depends on the time is worked out by the shader. While the main camera stands still,
// the plants that it cannot see are left out: the driver would shade their corners and clip their triangles for
// nothing. A moving camera has them all drawn, rather than gathered anew in every frame. The cameras that draw the
// plants follow the main one, which has moved for the frame by the time the terrain draws.
void VegetationInChunk::drawVegetation() {
    const std::optional<Engine::Mat4> view = MainView();
    const std::optional<Engine::Mat4> cullFor = view == lastView_ ? view : std::nullopt;
    lastView_ = view;
    if (cullFor != culledFor_) plantsChanged_ = true;
    if (!std::exchange(plantsChanged_, false)) return batch_->Repeat();
    culledFor_ = cullFor;
    const std::optional<Engine::Frustum> frustum =
        cullFor ? std::optional(Engine::Frustum::Of(*cullFor)) : std::nullopt;
    batch_->Clear();
    for (const std::string& key : shownKeys) {
        const auto hex = hexHashTable.find(key);
        if (hex == hexHashTable.end()) continue;
        for (const Vegetation* plant : hex->second) {
            if (!plant->Show) continue;
            if (!frustum || MayBeSeen(*frustum, *plant)) {
                batch_->Add(*plant);
            } else {
                batch_->Skip(*plant);
            }
        }
    }
    batch_->Flush();
}

void VegetationInChunk::SetShown(const Orv::IMessage& message, bool shown) {
    const Vector2i* address = message.Payload<Vector2i>();
    const auto hex = address ? allHexes_.find(getKey(address->x, address->y)) : allHexes_.end();
    if (hex == allHexes_.end()) return;
    for (Vegetation* plant : hex->second) plant->Show = shown;
    plantsChanged_ = true;
}

void VegetationInChunk::toggleVegetation(const Orv::IMessage& message) {
    if (const bool* on = message.Payload<bool>()) showVegetation = *on;
}
