#pragma once

#include <functional>
#include <optional>

#include "engine/render/camera.hpp"
#include "engine/render/graphics.hpp"
#include "support/drawing.hpp"
#include "support/game_test.hpp"
#include "terrain/bake/world_maker.hpp"
#include "terrain/terrain_parts.hpp"
#include "terrain/world_agent.hpp"
#include "world/hex/chunk_utility.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/map/world_manager.hpp"

namespace Testing {

// Blend keys of the real table.
inline constexpr int kGrass = 2 * 8, kDesert = 3 * 8, kSea = 12 * 8;

// Each chunk lists the hexes that reach into it, as one group.
inline MP_WorldData MakeLevel(int width, int height, const std::function<int(Vector2i)>& blendOf) {
    MP_WorldData level{.WorldWidth = width, .WorldHeight = height};
    level.HexMap.assign(width, std::vector<MP_HexData>(height / 2));
    for (int y = 0; y < height; ++y) {
        for (int x = y & 1; x < width; x += 2) {
            *level.Find(x, y) = {.Blend = blendOf({x, y}), .Rotate = int16_t(x * 37 + y * 101)};
            for (const Vector2i chunk : ChunkUtility::GetHexInChunks(x, y, 1, 10, ChunkMaker::kHexFootprint)) {
                level.ChunkTable[chunk].Renders.resize(1);
                level.ChunkTable[chunk].Renders[0].Hexes.push_back({x, y});
            }
        }
    }
    return level;
}

// The level "test", 200 units square: grass, and desert from x = 130 on. It has no tiles and no rivers.
class TerrainTest : public GameTest {
protected:
    static constexpr const char* kSmallSetting = "{WorldTexSize: 512, ChunkTexSize: 128, TargetResolution: 0.25}";

    TerrainTest() {
        WriteLevel(MakeLevel(46, 26, [](Vector2i hex) { return hex.x < 30 ? kGrass : kDesert; }));
        WriteResource("Small.yaml", kSmallSetting);
    }

    static Orv::Data::WorldManager& World() { return Orv::DataSystem::WorldManager(); }

    void WriteLevel(const MP_WorldData& level) { WriteResource("Terrain/Level/test.bytes", LevelFile::Encode(&level)); }

    void OpenDisplay() { display.emplace(Engine::IVec2(320, 180)); }

    // A camera that looks at the level's middle, the sun, and an initialised renderer.
    void OpenMap(const std::string& level = "test") {
        scene = Make(R"(
children:
  - {name: Eye, rotation: [45, 0, 0], Camera: {main: true, fieldOfView: 40, clear: color, background: "#FF00FF"}}
  - {name: Environment, include: Prefab/World/Environment}
  - {name: Controller, WorldAgent: {AgentSetting: Small}})");
        agent = scene->GetComponentInChildren<WorldAgent>();
        LookAt(100, -100);
        agent->Initialize(level);
    }

    static void LookAt(float x, float z, float height = 45) {
        Engine::Camera::Main()->Object().SetPosition({x, height, z - height});
    }

    TerrainParts& Parts() const { return *agent->Parts(); }

    // Gives the number of frames that it took; at most 500.
    int Build() {
        Engine::Graphics::SetDrawing(false);
        int frames = 0;
        do RunFrames();
        while (++frames < 500 && !Parts().window.IsBuilt());
        Engine::Graphics::SetDrawing(true);
        return frames;
    }

    // What the frame shows at a point of the ground.
    static Engine::Color32 Shown(const Engine::Image& frame, float x, float z) {
        const Engine::Vec3 point = Engine::Camera::Main()->WorldToScreen({x, 0, z});
        return frame.Crop({int(point.x), frame.Height() - 1 - int(point.y)}, {1, 1}).At(0, 0);
    }

    bool Logged(std::string_view text) const {
        return std::ranges::any_of(LogLines(), [&](const std::string& line) { return line.find(text) != line.npos; });
    }

    std::optional<OffscreenDisplay> display;
    Engine::Ref<Engine::SceneObject> scene;
    Engine::Ref<WorldAgent> agent;
};

}  // namespace Testing
