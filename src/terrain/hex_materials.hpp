#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.hpp"
#include "world/hex/hex_types.hpp"

namespace Engine {
class Material;
}

// The materials that mark a tapped hex; the template is "Prefab/World/HexMaterials".
class HexMaterials final : public Engine::Component {
public:
    // But for Select, these are terrain ids.
    enum class HexType { Select = 0, Plains = 1, Grass = 2, Desert = 3, GrassHill = 7, DesertHill = 8, Lake = 13 };

    struct HexData {
        void Describe(Engine::Fields& fields);

        HexType type = HexType::Select;
        std::shared_ptr<Engine::Material> material;
    };

    // Of the first entry with that type, or none.
    std::shared_ptr<Engine::Material> GetMaterial(HexType hexType) const;

    void Describe(Engine::Fields& fields) override;

    std::vector<HexData> Hexs;
};

// The payload of "SelectHexID".
struct SelectHexProxy {
    Vector2i hexPos;
    HexMaterials::HexType hexType = HexMaterials::HexType::Select;
};
