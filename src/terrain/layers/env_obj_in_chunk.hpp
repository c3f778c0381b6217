#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.hpp"
#include "terrain/chunker.hpp"

struct DecalTypeRepository;
struct MP_EnvObj;
struct MP_ModelData;
namespace Engine {
class Material;
class SceneObject;
}  // namespace Engine
namespace Orv {
class IMessage;
}

// Stands the level's rocks and landmarks on their hexes while their chunk is in the window. A model is hidden under a
// building, and all are while the flat map shows.
class EnvObjInChunk final : public IChunker, public Engine::Tracked {
public:
    // Both carry the hex address (Vector2i) of a building or castle.
    static constexpr std::string_view AddBlockMsgID = "AddBlockMsgID";
    static constexpr std::string_view RemoveBlockMsgID = "RemoveBlockMsgID";

    static constexpr std::string_view path = "Terrain/Model/";

    // Also hands the models to the simulated world, which makes a unit of each.
    void Initial(const std::string& levelName) override;
    void Release() override;
    void Update() override {}
    void Enter(const Vector2i& chunk) override;
    void Leave(const Vector2i& chunk) override;

    Engine::SceneObject* rootEnvObjects() const { return root_; }

    static void setLayer(bool isSight, Engine::SceneObject& obj);
    // An own copy; none without a repository or for an unknown type.
    std::shared_ptr<Engine::Material> GetMaterialByDecalTypeID(int id) const;

    std::shared_ptr<const DecalTypeRepository> _decal_type_repository;

private:
    struct Model {
        Vector2i hex;
        Engine::Spawned<Engine::SceneObject> object;
    };

    // Loads the template of each model that the level places and makes it known to the pool, which keeps it, so that
    // a model's first sight loads nothing. Its shadow still joins a figure page then: placing every shadow up front
    // changes how the pages fill, and costs a whole page more.
    void WarmPool() const;
    Engine::Spawned<Engine::SceneObject> Spawn(const MP_EnvObj& record) const;
    void ShowFirstModelOn(Vector2i hex, bool shown);

    void switchWorldLOD(const Orv::IMessage& message);
    void addBlockMsgID(const Orv::IMessage& message);
    void removeBlockMsgID(const Orv::IMessage& message);

    std::shared_ptr<MP_ModelData> mModelTable;
    Engine::Ref<Engine::SceneObject> root_;
    std::map<Vector2i, std::vector<Model>> chunkObjects;
    std::set<Vector2i> blockList;
};
