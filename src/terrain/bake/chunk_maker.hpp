#pragma once

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <unordered_map>

#include "engine/render/command_buffer.hpp"
#include "terrain/bake/modify_data.hpp"
#include "terrain/bake/repositories.hpp"
#include "terrain/bake/river_decals.hpp"
#include "terrain/level/level_records.hpp"
#include "terrain/terrain_materials.hpp"

struct WorldAgentSetting;

// Bakes the ground of one chunk on the graphics processor, in three steps: how much each hex weighs at each point,
// then the height and its shading, then the colour. Each step is recorded ahead and runs at the next Renderer call.
// It draws in bake space, where a hex has size 1 and the chunk, 10 wide, fills the target.
class ChunkMaker {
public:
    enum class State { Idle, CreateGlobalMixer, CreateHeight, CreateDiffuse, CreateHexLine, NoData };

    using BlendData = TerrainBlendRepository::BlendData;
    using TexturePtr = std::shared_ptr<Engine::Texture>;

    static constexpr size_t MAX_DRAW_INSTANCING = 128;
    // The hexes of a group go to the target in draws of this many at most, each a step of its own.
    static constexpr size_t kHexesPerDraw = 16;
    // How far from its centre a hex's quad can reach, in hex sizes.
    static constexpr float kHexFootprint = 2.262f;
    static constexpr std::string_view path = "Terrain/Level/";

    virtual ~ChunkMaker() = default;

    // Goes on without whatever is missing.
    void Initialize(const std::string& levelName);
    // Drops a bake in progress, and makes the textures anew. None stands for the defaults.
    virtual void LoadSetting(std::shared_ptr<WorldAgentSetting> setting);
    void Release();
    // Takes a whole resource path.
    void InitData(const std::string& levelPath) { LoadFile(levelPath, worldData_); }
    void ReleaseData() { worldData_.reset(); }
    void InitHexMesh();
    void ReleaseHexMesh();

    // Starts on a chunk, unless it is busy.
    void Preparation(int chunkX, int chunkY);
    // Runs what is left of the recorded step, then records the next.
    virtual void Renderer();
    // Runs the recorded step ahead of the next Renderer call, up to `share` (0 to 1) of its work, so that a bake's work
    // can be spread over the frames before that call.
    void RunAhead(double share);
    void PreparationBeforeHeight();
    void PreparationBeforeDiffuse();
    // Draws the hex grid over the colour.
    void PreparationBeforeOutline();
    void ResetState() { state_ = State::Idle; }
    // Drops the bake in progress with all that it has recorded.
    void CancelBake();

    State CurState() const { return state_; }
    void SetCurState(State state) { state_ = state; }
    int CurChunX() const { return chunk_.x; }
    int CurChunY() const { return chunk_.y; }
    int GetChunkTexSize() const;
    // What the next step will run.
    const Engine::CommandBuffer& Recorded() const { return cmd_; }

    // -1 outside the map.
    int GetHexBlend(int x, int y) const;
    int GetHexRotate(int x, int y) const;
    int GetHexArea(int x, int y) const;
    int GetHexAttribute(int x, int y) const;
    // None for a hex that has no look.
    const BlendData* GetHexBlendData(int x, int y) const;
    const MP_ChunkRender* GetRenderInChunk(int chunkX, int chunkY) const;

    // Where the unit quad goes in the current chunk, or in another; the identity without a level.
    Engine::Mat4 GetHexMatrix(int x, int y) const;
    Engine::Mat4 GetHexMatrixInChunk(int x, int y, int chunkX, int chunkY) const;
    Engine::Mat4 GetStandardHexMatrix(int x, int y) const;
    Engine::Mat4 getRiverMatrix(Engine::Vec3 position, Engine::Quat rotation, Engine::Vec3 scale) const;

    // Changes the level in place and gives the chunks to bake again. False outside the map.
    bool ModifyHex(const ModifyData& data, std::vector<Vector2i>& modifiedChunks);
    // False only for an empty list.
    bool ModifyHexList(std::span<const ModifyData> list, std::vector<Vector2i>& modifiedChunks);

    // None when "Terrain/CommonTex" is missing.
    TexturePtr GetDefaultDiffuse() const { return common_ ? common_->DefaultDiffuse : nullptr; }
    TexturePtr GetDefaultHeight() const { return common_ ? common_->DefaultHeight : nullptr; }
    TexturePtr GetSketch() const { return common_ ? common_->Sketch : nullptr; }
    TexturePtr GetFowMask() const { return common_ ? common_->FowMask : nullptr; }
    TexturePtr GetFowRamp() const { return common_ ? common_->FowRamp : nullptr; }
    TexturePtr GetNoise() const { return common_ ? common_->Noise : nullptr; }
    TexturePtr GetHexOutline() const { return common_ ? common_->Outline : nullptr; }
    TexturePtr GetClearTexture() const { return clear_; }

protected:
    // False when there is no level to be had.
    virtual bool LoadFile(const std::string& levelPath, std::shared_ptr<MP_WorldData>& data);

    // Runs after each executed step.
    std::function<void()> mProcess;
    std::shared_ptr<Engine::RenderTarget> MixerRT;
    // Light in the colour, and the height in the alpha.
    std::shared_ptr<Engine::RenderTarget> BrightnessRT;
    std::shared_ptr<Engine::RenderTarget> DiffuseRT;

private:
    template <class T>
    using PerInstance = std::array<T, MAX_DRAW_INSTANCING>;

    // One of the four atlases that a hex has a cell in.
    struct Layer {
        std::string_view resource;
        const char* rectsInput;
        int BlendData::* atlas;
        int BlendData::* rect;
        std::shared_ptr<TerrainTextureRepository> repository;
        PerInstance<Engine::Vec4> rects;
    };

    // A layer's atlas as one of a pass's textures.
    struct Binding {
        const char* input;
        Layer& layer;
    };

    void LoadTextureRepository();
    void LoadBlendDataTable();
    void LoadCommonRepository();
    void LoadTextures();
    void ReleaseTextureRepository();
    void ReleaseBlendDataTable();
    void ReleaseCommonRepository();
    void ReleaseTextures();
    void InitRiver(const std::string& levelName);
    void InitRTs();
    void ReleaseRTs();

    void BeginPass(State state, const char* name, std::shared_ptr<Engine::RenderTarget> target);
    void RecordMixer();
    void RecordGroups(Engine::Material& material, std::initializer_list<Binding> bindings);
    void RecordBatch(const Engine::Material& material, std::initializer_list<Binding> bindings, size_t count);
    void RecordRivers();
    const TerrainTextureRepository::TexturePack* PackOf(const Layer& layer, const BlendData& row);
    // False for -1 and, with one error line for each, for numbers out of range.
    bool IsInRange(const Layer& layer, std::string_view kind, int number, size_t count);

    const MP_HexData* FindHex(int x, int y) const;
    Engine::Mat4 PlaceInChunk(Engine::Vec3 position, Vector2i chunk, Engine::Quat rotation, Engine::Vec3 scale) const;
    MP_ChunkRender Regroup(const MP_ChunkRender& render) const;

    State state_ = State::Idle;
    Vector2i chunk_;
    // A copy, since hexes can be edited during a bake.
    MP_ChunkRender renderInChunk_;
    std::shared_ptr<MP_WorldData> worldData_;
    std::shared_ptr<WorldAgentSetting> setting_;
    Engine::CommandBuffer cmd_;
    // The steps of cmd_ that have run already.
    size_t ran_ = 0;
    std::shared_ptr<Engine::Mesh> hexMesh_;
    TexturePtr clear_;

    LazyMaterial mMixer{"MixerShader"};
    LazyMaterial mHeight{"HeightShader"};
    LazyMaterial mBlur{"FastBlur"};
    LazyMaterial mBrightness{"ShadowsAndHeightShader"};
    LazyMaterial mDiffuse{"BumpShader"};
    LazyMaterial mOutLine{"DrawHexOutline"};

    Layer diffuse_{"Terrain/diffuse", "_DiffuseUV", &BlendData::Altas_Diffuse, &BlendData::Rect_Diffuse};
    Layer normal_{"Terrain/normal", "_NormalUV", &BlendData::Altas_Normal, &BlendData::Rect_Normal};
    Layer height_{"Terrain/height", "_HeightUV", &BlendData::Altas_Height, &BlendData::Rect_Height};
    Layer mixer_{"Terrain/mixer", "_MixerUV", &BlendData::Altas_Mixer, &BlendData::Rect_Mixer};
    PerInstance<Engine::Mat4> matrices_;
    PerInstance<float> rotations_{};
    std::shared_ptr<CommonTextureRepository> common_;
    std::unordered_map<int, BlendData> blendTable_;
    std::set<std::string> reported_;

    RiverDecalJsonData rivers_;
    std::shared_ptr<Engine::Material> riverMaterial_;
};
