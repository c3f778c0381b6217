/*
 * Drives EnvObjInChunk, which puts a level's scenery models into the scene chunk by chunk. The
 * fixture encodes four records for one chunk as the level "small" and loads it with Initial. Tests
 * then stream the chunk with Enter and Leave or send block and detail messages, and compare
 * Shown(), the hexes of the active models under the layer's root.
 */
#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "data/layer_config.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/pool.hpp"
#include "resources/res_mgr.hpp"
#include "resources/spawn_config.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "support/game_test.hpp"
#include "terrain/bake/repositories.hpp"
#include "terrain/layers/env_obj_in_chunk.hpp"
#include "terrain/level/level_records.hpp"
#include "world/hex/hex_utility.hpp"

namespace {

using Engine::SceneObject;
using Orv::MessageSystem;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr Vector2i kChunk{0, 0}, kRock{2, 2}, kRuin{4, 2};

class Scenery : public Testing::GameTest {
protected:
    Scenery() {
        // Models 1 and 6 are the two that appear. The building record and model 99 spawn nothing,
        // though the database still counts four units.
        MP_ModelData models;
        models.ChunkTable[kChunk] = {{.Hex = kRock, .Model = 1, .ModelType = MP_EnvObj::kMapModel},
                                     {.Hex = kRuin, .Model = 6, .ModelType = MP_EnvObj::kMapModel, .ModelDir = 2},
                                     {.Hex = {6, 2}, .Model = 11, .ModelType = MP_EnvObj::kBuilding},
                                     {.Hex = {8, 2}, .Model = 99, .ModelType = MP_EnvObj::kMapModel}};
        WriteResource("Terrain/Model/small.bytes", LevelFile::Encode(&models));
        layer_.Initial("small");
    }

    std::vector<Vector2i> Shown() const {
        std::vector<Vector2i> hexes;
        // Hidden models stay children of the root, so they are filtered by their active state. The
        // result follows child order, which the tests expect to match the table.
        for (const SceneObject* model : layer_.rootEnvObjects()->Children()) {
            if (model->ActiveSelf()) hexes.push_back(HexUtility::Position2Hex(model->Position()));
        }
        return hexes;
    }

    EnvObjInChunk layer_;
};

TEST_F(Scenery, ModelsStreamWithTheirChunkAndGoBackToThePool) {
    EXPECT_EQ(Orv::Data::Database().GetUnitsByType({Orv::Unit::eEnvObj}).size(), 4u);
    // A chunk without records may be entered and adds no models.
    layer_.Enter({5, 5});
    layer_.Enter(kChunk);
    ASSERT_THAT(Shown(), ElementsAre(kRock, kRuin));
    // The reference is kept across Leave and Release to tell whether the same object is reused.
    const Engine::Ref<SceneObject> ruin = layer_.rootEnvObjects()->Child(1);
    // The turn is applied to the inner "realObject": direction 2 gives 120 degrees, that is 60 for
    // a step.
    EXPECT_NEAR(ruin->Find("realObject")->EulerAngles().y, 120, 0.01f);

    layer_.Leave(kChunk);
    EXPECT_THAT(Shown(), IsEmpty());
    layer_.Enter(kChunk);
    EXPECT_EQ(layer_.rootEnvObjects()->Child(1), ruin);

    layer_.Release();
    // A frame runs so that an object queued for destruction would be gone by now. The model must
    // still exist, merely no longer counted as spawned.
    Testing::RunFrames();
    ASSERT_TRUE(ruin);
    EXPECT_FALSE(Engine::Pool::Find("FieldObject")->IsSpawned(ruin));
}

// The level's models are known to their pool from the start, so that the first sight of one loads nothing, and a
// release of unused resources cannot drop a template in between.
TEST_F(Scenery, EachPlacedModelIsKnownToThePoolFromTheStart) {
    const SceneObject* root = layer_.rootEnvObjects();
    EXPECT_THAT(root->Children(), IsEmpty());
    Engine::Resources::ReleaseUnused();
    const Engine::Pool& pool = *Engine::Pool::Find("FieldObject");
    std::vector<const Engine::Template*> known;
    for (const int16_t model : {1, 6}) {
        const MP_EnvObj record{.Model = model, .ModelType = MP_EnvObj::kMapModel};
        const std::string path = std::string(Orv::SpawnConfig::EnvObjPath) + record.GetTemplateName();
        const auto original = ResMgr::LoadAsset<Engine::Template>(path);
        ASSERT_TRUE(original && pool.SubPoolOf(*original)) << path;
        // Just the address is kept, as `original` ends with this turn of the loop. The comparison
        // below works because the pool keeps the template alive.
        known.push_back(original.get());
    }
    layer_.Enter(kChunk);
    std::vector<const Engine::Template*> spawned;
    for (const SceneObject* model : root->Children()) spawned.push_back(pool.TemplateOf(*model));
    EXPECT_EQ(spawned, known);
}

TEST_F(Scenery, ABuildingHidesTheModelOfItsHexFromTheFirstMoment) {
    // The block arrives before the chunk does, so the layer has to remember it and apply it on
    // Enter.
    MessageSystem::SendMessage(EnvObjInChunk::AddBlockMsgID, kRock);
    layer_.Enter(kChunk);
    EXPECT_THAT(Shown(), ElementsAre(kRuin));

    // Blocking twice is undone by one removal below, so blocks are not counted. Switching the
    // level of detail there and back must not reveal a blocked model either.
    for (int i = 0; i < 2; ++i) MessageSystem::SendMessage(EnvObjInChunk::AddBlockMsgID, kRuin);
    MessageSystem::SendMessage(Orv::MessagesConfig::SwitchWorldLOD, true);
    MessageSystem::SendMessage(Orv::MessagesConfig::SwitchWorldLOD, false);
    EXPECT_THAT(Shown(), IsEmpty());

    MessageSystem::SendMessage(EnvObjInChunk::RemoveBlockMsgID, kRuin);
    MessageSystem::SendMessage(EnvObjInChunk::RemoveBlockMsgID, kRock);
    EXPECT_THAT(Shown(), ElementsAre(kRuin)) << "the rock waits until its chunk comes again";

    MessageSystem::SendMessage(Orv::MessagesConfig::SwitchWorldLOD, true);
    EXPECT_THAT(Shown(), IsEmpty());
}

TEST_F(Scenery, HasLayersForSightAndMaterialsForDecals) {
    SceneObject* model = Make("children: [{name: Roof}, {name: Road, layer: Street}]");
    // A part already on the Street layer keeps it, while the other part moves to Discover.
    EnvObjInChunk::setLayer(false, *model);
    EXPECT_EQ(model->Find("Roof")->Layer(), Orv::LayerConfig::Discover());
    EXPECT_EQ(model->Find("Road")->Layer(), Orv::LayerConfig::Street());

    // Without a repository the look-up gives null, and so does an id the repository does not hold,
    // such as 4 below.
    EXPECT_FALSE(layer_.GetMaterialByDecalTypeID(3));
    const auto decals = std::make_shared<DecalTypeRepository>();
    decals->decal_types = {{3, "LineShadow"}};
    layer_._decal_type_repository = decals;
    EXPECT_NEAR(layer_.GetMaterialByDecalTypeID(3)->GetColor("_Color").a, 0.3f, 0.01f);
    EXPECT_FALSE(layer_.GetMaterialByDecalTypeID(4));
}

}  // namespace
