#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/scene/component.hpp"
#include "world/hex/hex_types.hpp"

class WorldMaker;
struct ModifyData;
struct TerrainParts;
struct WorldAgentSetting;
namespace Engine {
class Material;
class Mesh;
class Texture;
}  // namespace Engine
namespace Orv {
class IMessage;
}

// The terrain renderer. It keeps a window of chunks around the point that the main camera looks at, and draws the
// ground, the sea, the overlays and the cloud over unexplored land. The scene's controller calls Initialize.
// Fields: AgentSetting, mShadow, mArtDebugTex, mBoundaryMesh, mMaxChunkY.
class WorldAgent : public Engine::Component {
public:
    using Vector2i = ::Vector2i;
    using Vector3i = ::Vector3i;

    static constexpr float WORLD_HEX_SIZE = kWorldHexSize;
    static constexpr float HEX_SIZE_IN_GAME = WORLD_HEX_SIZE;
    static constexpr float WORLD_CHUNK_SIZE = 50.0f;
    static constexpr float CHUNK_SIZE_IN_GAME = WORLD_CHUNK_SIZE;
    static constexpr float WORLD_HALF_CHUNK_SIZE = WORLD_CHUNK_SIZE / 2;
    static constexpr float NORMAL_WORLD_CHUNK_SIZE = 1 / WORLD_CHUNK_SIZE;

    WorldAgent();
    ~WorldAgent() override;

    // None until a renderer has started, and after it has gone.
    static WorldAgent* instance();

    static Engine::Vec3 HexPosition(Vector2i hex);
    static Vector2i Address2Hex(Engine::Vec3 position);
    static int DistanceBetweenHex(Vector2i hex1, Vector2i hex2);

    // Takes a bare level name, such as "world", and ends by posting WorldAgentInitialized.
    void Initialize(const std::string& levelName);
    bool initialized() const { return parts_ != nullptr; }
    const std::string& levelName() const { return levelName_; }

    // Whether the quarter of a chunk that holds the position lay in the window and in the main camera's view at the
    // last frame. False while any of the 2D map shows.
    bool IsVisible(Engine::Vec3 position) const;
    bool Is2D() const;

    // Places the window for the hex that the main camera looks at.
    void ForceMoveto();
    // Changes hexes of the level, and has their chunks baked again.
    void ModidyHexDataList(std::span<const ModifyData> list);

    // From the settings in use, or the defaults.
    int GetWorldTextureSize() const;
    int GetOceanTextureSize() const;
    int GetAreaTextureSize() const;
    int GetSketchTextureSize() const;
    int GetProjectionTextureSize() const;
    int GetHeightMapTextureSize() const;
    bool IsLoadHeightMap() const;
    bool IsUseStrethScreen() const;

    // The stages of the frame; none unless it is initialised.
    TerrainParts* Parts() const { return parts_.get(); }

    void Describe(Engine::Fields& fields) override;
    void OnStart() override;
    void OnFixedStep() override;
    void OnLateFrame() override;
    void OnDispose() override;

    // Another asset takes effect at the next fixed step.
    std::shared_ptr<WorldAgentSetting> AgentSetting;

protected:
    // One job runs in each fixed step, in turn, and is given the time since the round began.
    using BatchJob = std::function<void(float)>;

    virtual void InitBatchRenders();
    virtual std::unique_ptr<WorldMaker> CreateChunkMaker();

    std::vector<BatchJob> mBatchRenders;

private:
    void InitSetting() { setting_ = AgentSetting; }
    float TargetResolution() const;
    void InitParts(TerrainParts& parts);
    void ReleaseParts();
    void RegisterEvent();
    void UnRegisterEvent();
    void onChangeWorldLod(const Orv::IMessage& message);
    void onChangeChunkIdle(const Orv::IMessage& message);

    void MoveToHex(Vector2i hex);
    void RenderTerrain(Engine::Vec3 lookAt);
    bool CheckUpdateApplySetting();
    void ResetAllRenderTexture();
    void DrawBatchRender(float step);
    void ReleaseBatchRenders() { mBatchRenders.clear(); }

    std::shared_ptr<Engine::Material> shadowMaterial_;
    std::shared_ptr<Engine::Texture> artDebugTex_;
    std::shared_ptr<Engine::Mesh> boundaryMesh_;
    int maxChunkY_ = 0;

    std::string levelName_ = "World";
    std::shared_ptr<WorldAgentSetting> setting_;
    std::unique_ptr<TerrainParts> parts_;
    size_t batchIndex_ = 0;
    float batchTime_ = 0;
    // Where the last drawn ground was looked at from: while the view moves, every tile is drawn by one pass.
    std::optional<Engine::Vec3> drawnLookAt_;
};
