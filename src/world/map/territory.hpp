#pragma once

#include <tsl/ordered_map.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/ref.hpp"
#include "world/hex/hex_types.hpp"

class WorldObjectData;
namespace Engine {
class Mesh;
}

namespace Orv::Data {

// Who owns which hex, and meshes of the edges of each owner's ground.
class Territory {
public:
    // The neighbours, clockwise from the upper left.
    enum FrontierDir { LU, RU, R, RD, LD, L };
    // The whole edge that faces a neighbour, and its two halves.
    enum FrontierForm : uint32_t { Center = 1, Side_L = 2, Side_R = 4 };

    struct FrontierData {
        // The owner's castles, which may have gone with their scene.
        struct Castle {
            int uid;
            Engine::Ref<WorldObjectData> object;
        };

        int64_t Owner = 0;
        std::vector<Castle> BuildingList;
        // For each hex, the forms that it keeps: three bits for each direction.
        tsl::ordered_map<Vector2i, uint32_t> FrontierTable;
        bool needReBuild = false;
        // The whole edges, and the halves that round off the corners. None before the first build.
        std::shared_ptr<Engine::Mesh> MainMesh;
        std::shared_ptr<Engine::Mesh> SubMesh;
        int ForceColorID = 0;
    };

    static constexpr std::string_view territoryName = "Territory";

    // Makes the table of owners, unless it exists.
    void InitTerritory();
    void InitDB() { InitTerritory(); }
    // False outside the table, and for a hex that another owner holds.
    bool SetTerritory(int x, int y, int64_t owner);
    void ClearTerritory(int64_t owner);
    // A short file is logged, and the values that it has are kept.
    void LoadTerritory();
    void SaveTerritory() const;

    void InitFrontier() { frontiers_.emplace(); }
    void ReleaseFrontier() { frontiers_.reset(); }

    // Both ignore none, and any object but a castle.
    void AddTerritory(WorldObjectData* object);
    void RemoveTerritory(const WorldObjectData* object);
    void AddCastle(int64_t owner, int forceColorId, FrontierData::Castle castle);
    // Also clears all of that owner's hexes.
    void RemoveCastle(int64_t owner, int uid);

    std::vector<int64_t> GetFroniterDataKeys() const;
    FrontierData* GetFroniterData(int64_t owner) const;

    static void AddHex(int x, int y, FrontierData& frontier);
    // From the record's pieces as they stand.
    static void BuildMeshes(FrontierData& frontier);
    // Empties the pieces of every marked record and builds its meshes.
    void BuildFrontier();

private:
    static constexpr int kTableSize = 64;

    // Column after column, each indexed by y >> 1; 0 for no owner.
    std::vector<int64_t> owners_;
    std::optional<tsl::ordered_map<int64_t, std::unique_ptr<FrontierData>>> frontiers_;
};

}  // namespace Orv::Data
