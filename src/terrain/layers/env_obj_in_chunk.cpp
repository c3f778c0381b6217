/*
 * Spawns the level's models from a pool as their chunks enter the window and gives them back as
 * they leave. Initial loads the model table, which Enter reads by chunk, and chunkObjects records
 * what stands in each. Three messages change what is visible: one switches the flat map, the other
 * two add a hex to blockList or take it out. Without a table, Enter spawns nothing and the other
 * methods find no models.
 */
#include "terrain/layers/env_obj_in_chunk.hpp"

#include <algorithm>

#include "army/sprite/qv2d_controller.hpp"
#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "core/util/scene_objects.hpp"
#include "data/layer_config.hpp"
#include "engine/scene/pool.hpp"
#include "engine/scene/template.hpp"
#include "resources/res_mgr.hpp"
#include "resources/spawn_system.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "terrain/agent_config.hpp"
#include "terrain/bake/repositories.hpp"
#include "terrain/level/level_records.hpp"
#include "terrain/world_agent.hpp"
#include "world/hex/chunk_utility.hpp"

using Engine::SceneObject;
using Orv::MessageSystem;
using Orv::MessagesConfig::SwitchWorldLOD;

namespace {

constexpr auto kPool = Orv::SpawnConfig::PoolType::FieldObject;

}  // namespace

void EnvObjInChunk::Initial(const std::string& levelName) {
    // A second Initial would otherwise leave the old root and models in the scene. This also
    // clears blockList, so blocks have to be sent after it.
    Release();
    root_ = SceneObject::Create("RootEnvObjects");
    mModelTable = LevelFile::Load<MP_ModelData>(std::string(path) + levelName);
    if (mModelTable) Orv::Data::Database().InitEnvObj(*mModelTable);
    WarmPool();
    // At once, for the starting buildings block their hexes before the bus's next update.
    MessageSystem::AddListener(SwitchWorldLOD, {this, &EnvObjInChunk::switchWorldLOD});
    MessageSystem::AddListener(AddBlockMsgID, {this, &EnvObjInChunk::addBlockMsgID});
    MessageSystem::AddListener(RemoveBlockMsgID, {this, &EnvObjInChunk::removeBlockMsgID});
}

void EnvObjInChunk::WarmPool() const {
    if (!mModelTable) return;
    // A set, since a level places the same model many times and its template needs loading just
    // once.
    std::set<std::string> names;
    for (const auto& [chunk, records] : mModelTable->ChunkTable) {
        for (const MP_EnvObj& record : records) {
            if (!record.CheckEnvObj()) names.insert(record.GetTemplateName());
        }
    }
    // A record without a template name is never spawned, so there is nothing to load for it.
    names.erase(std::string());
    Engine::Pool* pool = Engine::Pool::Find(Orv::SpawnConfig::ToString(kPool));
    if (!pool) return;
    for (const std::string& name : names) {
        const auto original = ResMgr::LoadAsset<Engine::Template>(std::string(Orv::SpawnConfig::EnvObjPath) + name);
        if (original) pool->Register(original);
    }
}

void EnvObjInChunk::Release() {
    // Leave empties a chunk's list but keeps its key in the map, so this loop's iterator stays
    // valid. The keys go with the clear below.
    for (const auto& [chunk, models] : chunkObjects) Leave(chunk);
    // The models were spawned with this root, so they go back to the pool before it is destroyed.
    if (root_) root_->Destroy();
    root_ = nullptr;
    mModelTable.reset();
    chunkObjects.clear();
    blockList.clear();
    MessageSystem::RemoveListener(SwitchWorldLOD, {this, &EnvObjInChunk::switchWorldLOD});
    MessageSystem::RemoveListener(AddBlockMsgID, {this, &EnvObjInChunk::addBlockMsgID});
    MessageSystem::RemoveListener(RemoveBlockMsgID, {this, &EnvObjInChunk::removeBlockMsgID});
}

void EnvObjInChunk::Enter(const Vector2i& chunk) {
    if (!mModelTable || !mModelTable->ChunkTable.contains(chunk)) return;
    // Models are appended, so a chunk has to leave before it enters again, or its models would
    // stand there twice.
    std::vector<Model>& models = chunkObjects[chunk];
    for (const MP_EnvObj& record : mModelTable->ChunkTable.at(chunk)) {
        if (const auto object = Spawn(record)) models.push_back({record.Hex, object});
    }
}

Engine::Spawned<SceneObject> EnvObjInChunk::Spawn(const MP_EnvObj& record) const {
    const std::string name = record.GetTemplateName();
    // A building of the level is shown as a unit instead.
    if (name.empty() || record.CheckEnvObj() || blockList.contains(record.Hex)) return nullptr;
    const auto object = Orv::SpawnSystem::SpawnPoolItem(Orv::SpawnConfig::ToString(kPool),
                                                        std::string(Orv::SpawnConfig::EnvObjPath) + name, root_);
    if (!object) return nullptr;
    object->SetPosition(WorldAgent::HexPosition(record.Hex));
    // Only models with this component have a direction to set; the others keep that of their
    // template.
    if (auto* figure = object->GetComponent<FakeShadowQv2DController>()) figure->ChangeDirection(record.ModelDir);
    return object;
}

void EnvObjInChunk::Leave(const Vector2i& chunk) {
    const auto models = chunkObjects.find(chunk);
    if (models == chunkObjects.end()) return;
    // The list is taken out first, so a repeated Leave finds it empty and returns no object to the
    // pool twice.
    for (const Model& model : std::exchange(models->second, {})) {
        // A handle can be empty if its object has gone in the meantime.
        if (model.object) Orv::SpawnSystem::DespawnPoolObject(model.object, kPool);
    }
}

void EnvObjInChunk::switchWorldLOD(const Orv::IMessage& message) {
    const bool* flatMap = message.Payload<bool>();
    if (!flatMap) return;
    for (const auto& [chunk, models] : chunkObjects) {
        for (const Model& model : models) {
            // Returning from the flat map must not bring back a model under a building, so a
            // blocked hex stays hidden in both views.
            if (model.object) model.object->SetActive(!*flatMap && !blockList.contains(model.hex));
        }
    }
}

void EnvObjInChunk::addBlockMsgID(const Orv::IMessage& message) {
    const Vector2i* hex = message.Payload<Vector2i>();
    // The second value is false for a hex that is blocked already, and then nothing changes.
    // Blocks are not counted: two adds on one hex are undone by a single remove.
    if (hex && blockList.insert(*hex).second) ShowFirstModelOn(*hex, false);
}

void EnvObjInChunk::removeBlockMsgID(const Orv::IMessage& message) {
    const Vector2i* hex = message.Payload<Vector2i>();
    if (hex && blockList.erase(*hex) > 0) ShowFirstModelOn(*hex, true);
}

void EnvObjInChunk::ShowFirstModelOn(Vector2i hex, bool shown) {
    // Goes from the hex to its world position and from there to the chunk, so just one chunk's
    // models are searched. A chunk that has not entered yet has no entry, and its models are
    // checked against blockList when they spawn.
    const auto models = chunkObjects.find(ChunkUtility::PosionInChunk(WorldAgent::HexPosition(hex), kWorldChunkSize));
    if (models == chunkObjects.end()) return;
    const auto model = std::ranges::find(models->second, hex, &Model::hex);
    if (model != models->second.end() && model->object) model->object->SetActive(shown);
}

void EnvObjInChunk::setLayer(bool isSight, SceneObject& obj) {
    const int layer = isSight ? Orv::LayerConfig::Default() : Orv::LayerConfig::Discover();
    // Only the object's own layer is compared, which saves the walk through its children when
    // nothing changes. A child on a different layer is therefore not noticed.
    if (obj.Layer() != layer) SceneObjectExtension::SetLayerRecursively(obj, layer, Orv::LayerConfig::Street());
}

std::shared_ptr<Engine::Material> EnvObjInChunk::GetMaterialByDecalTypeID(int id) const {
    if (!_decal_type_repository) return nullptr;
    const auto& types = _decal_type_repository->decal_types;
    // The first entry with the id counts if there are several.
    const auto type = std::ranges::find(types, id, &DecalTypeRepository::DecalType::ID);
    return type == types.end() ? nullptr : AgentConfig::CopyMaterial(type->Material);
}
