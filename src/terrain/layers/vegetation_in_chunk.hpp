#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/ref.hpp"
#include "terrain/chunker.hpp"
#include "terrain/layers/vegetation_data.hpp"

class PlantBatch;
namespace Orv {
class IMessage;
}

// Draws the level's plants on the hexes of the chunk window that are explored and in view.
class VegetationInChunk final : public IChunker, public Engine::Tracked {
public:
    // The first two carry a hex address (Vector2i), the last a bool.
    static constexpr std::string_view MESSAGE_SHOW_VEGETATION_ON_HEX = "MESSAGE_SHOW_VEGETATION_ON_HEX";
    static constexpr std::string_view MESSAGE_HIDE_VEGETATION_ON_HEX = "MESSAGE_HIDE_VEGETATION_ON_HEX";
    static constexpr std::string_view MESSAGE_TOGGLE_VEGETATION = "MESSAGE_TOGGLE_VEGETATION";

    // Between two looks at what is in sight; each frame counts as one fixed step of it.
    static constexpr float fixedUpdateTime = 1;

    VegetationInChunk();
    ~VegetationInChunk() override;

    void Initial(const std::string& levelName) override;
    void Release() override;
    void Update() override;
    void Enter(const Vector2i& chunk) override;
    void Leave(const Vector2i& chunk) override;

private:
    using Vegetation = VegetationJsonData::Vegetation;
    // Into the file's records, by the key of an address.
    using Table = std::unordered_map<std::string, std::vector<Vegetation*>>;

    static std::string getKey(int x, int y);
    static std::string getKey(Engine::Vec2 address);

    void createHash();
    void checkVisiable();
    void drawVegetation();
    void SetShown(const Orv::IMessage& message, bool shown);
    void showOnHex(const Orv::IMessage& message) { SetShown(message, true); }
    void hideOnHex(const Orv::IMessage& message) { SetShown(message, false); }
    void toggleVegetation(const Orv::IMessage& message);

    std::optional<VegetationJsonData> vegetationJson;
    Table chunkHashTable;
    // Every hex of the level, and those whose chunk is in the window.
    Table allHexes_;
    Table hexHashTable;
    std::set<std::string, std::greater<>> shownKeys;
    std::unique_ptr<PlantBatch> batch_;
    bool showVegetation = true;
    float updateTime = 0.1f;
    bool firstCall = true;
    // Whether the plants to draw may differ from those of the draws kept in the batch.
    bool plantsChanged_ = true;
    // The main camera's view and projection in the frame before; those that the batch left out what they cannot see
    // for, if any.
    std::optional<Engine::Mat4> lastView_, culledFor_;
};
