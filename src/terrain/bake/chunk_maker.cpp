/*
 * Loads and frees what a bake needs, and drives the bake from step to step. Initialize loads the
 * mesh, atlases, tables and rivers; LoadSetting makes the targets and binds them to the materials.
 * Preparation then records the first step of a chunk, and each Renderer call runs what is left of
 * the recorded step and calls mProcess, the place to record the next. The count ran_ refers to
 * steps of cmd_, so the two are reset together.
 */
#include "terrain/bake/chunk_maker.hpp"

#include "engine/base/log.hpp"
#include "resources/res_mgr.hpp"
#include "terrain/bake/draw_mesh.hpp"
#include "terrain/bake/step_costs.hpp"
#include "terrain/world_agent_setting.hpp"

using namespace Engine;

void ChunkMaker::Initialize(const std::string& levelName) {
    InitHexMesh();
    LoadTextureRepository();
    LoadBlendDataTable();
    LoadCommonRepository();
    LoadTextures();
    LoadFile(std::string(path) + levelName, worldData_);
    InitRiver(levelName);
}

void ChunkMaker::Release() {
    ReleaseHexMesh();
    ReleaseRTs();
    cmd_.Clear();
    ran_ = 0;
    ReleaseTextureRepository();
    ReleaseBlendDataTable();
    ReleaseCommonRepository();
    ReleaseTextures();
    ReleaseData();
}

void ChunkMaker::InitHexMesh() {
    ReleaseHexMesh();
    hexMesh_ = DrawMesh::Mesh();
}

void ChunkMaker::ReleaseHexMesh() {
    DrawMesh::ReleaseDrawMesh(hexMesh_);
}

// The base class has no source of levels: it empties the data and reports none. A subclass
// overrides this to supply one.
bool ChunkMaker::LoadFile(const std::string&, std::shared_ptr<MP_WorldData>& data) {
    data.reset();
    return false;
}

void ChunkMaker::LoadTextureRepository() {
    ReleaseTextureRepository();
    for (Layer* layer : {&diffuse_, &normal_, &height_, &mixer_}) {
        layer->repository = AgentConfig::LoadResources<TerrainTextureRepository>(layer->resource);
    }
}

void ChunkMaker::ReleaseTextureRepository() {
    for (Layer* layer : {&diffuse_, &normal_, &height_, &mixer_}) AgentConfig::UnLoadResources(layer->repository);
}

void ChunkMaker::LoadCommonRepository() {
    ReleaseCommonRepository();
    common_ = AgentConfig::LoadResources<CommonTextureRepository>("Terrain/CommonTex");
}

void ChunkMaker::ReleaseCommonRepository() {
    AgentConfig::UnLoadResources(common_);
}

void ChunkMaker::LoadTextures() {
    ReleaseTextures();
    clear_ = DrawTexture::Clear();
}

void ChunkMaker::ReleaseTextures() {
    DrawTexture::ReleaseDrawMesh(clear_);
}

void ChunkMaker::LoadBlendDataTable() {
    ReleaseBlendDataTable();
    const auto asset = AgentConfig::LoadResources<TerrainBlendRepository>("Terrain/TerrainBlendTable");
    if (!asset) return;
    for (const BlendData& row : asset->Datas) {
        // A repeated key is not inserted, and one such key empties the whole table rather than
        // leave the choice of row to the order in the asset.
        if (blendTable_.emplace(row.Key, row).second) continue;
        Log::Error("{}: key {} has two rows", asset->Path(), row.Key);
        return blendTable_.clear();
    }
}

void ChunkMaker::ReleaseBlendDataTable() {
    blendTable_.clear();
}

void ChunkMaker::InitRiver(const std::string& levelName) {
    const std::string file = RiverDecalJsonData::PathOf(levelName);
    // Emptied before the file is read, so that a missing or malformed one does not leave the
    // rivers of the previous level.
    rivers_ = {};
    try {
        const auto text = Resources::ReadFile(file, TextAsset::kExtensions);
        if (!text) return Log::Warning("{}: there is no such file", file);
        rivers_ = RiverDecalJsonData::Decode(*text);
    } catch (const DataError& error) {
        return Log::Error("{}", error.what());
    }
    const auto material = ResMgr::LoadAsset<Material>("RiverDecal/RiverDecal");
    // A copy of its own, because the texture set below belongs to this level and must not end up
    // in the shared asset.
    riverMaterial_ = material ? material->Clone() : nullptr;
    if (riverMaterial_) riverMaterial_->SetTexture("_MainTex", ResMgr::LoadAsset<Texture>(file));
}

void ChunkMaker::LoadSetting(std::shared_ptr<WorldAgentSetting> setting) {
    setting_ = std::move(setting);
    // Comes before InitRTs, since the recorded steps were made for the targets that it replaces.
    CancelBake();
    InitRTs();
}

int ChunkMaker::GetChunkTexSize() const {
    return setting_ ? setting_->ChunkTexSize : 512;
}

void ChunkMaker::InitRTs() {
    for (auto* target : {&MixerRT, &BrightnessRT, &DiffuseRT}) {
        *target = std::make_shared<RenderTarget>(IVec2(GetChunkTexSize()));
    }
    // The targets serve one chunk after another, so binding them once is enough: the height pass
    // reads the weights, and the colour pass reads both the weights and the shaded height.
    mHeight().SetTexture("_GlobalMixer", MixerRT);
    mDiffuse().SetTexture("_GlobalMixer", MixerRT);
    mDiffuse().SetTexture("_Height", BrightnessRT);
    // The outline comes from the common textures, so Initialize has to run before LoadSetting for
    // it to be there.
    mOutLine().SetTexture("_MainTex", GetHexOutline());
}

void ChunkMaker::ReleaseRTs() {
    // The three targets are made and dropped together, so this one stands for all.
    if (!MixerRT) return;
    mHeight().SetTexture("_GlobalMixer", nullptr);
    mDiffuse().SetTexture("_GlobalMixer", nullptr);
    mDiffuse().SetTexture("_Height", nullptr);
    mOutLine().SetTexture("_MainTex", nullptr);
    MixerRT = BrightnessRT = DiffuseRT = nullptr;
}

void ChunkMaker::Preparation(int chunkX, int chunkY) {
    // NoData counts as busy too: after a chunk without render data, the state has to be set back
    // to Idle before another can start.
    if (state_ != State::Idle) return;
    chunk_ = {chunkX, chunkY};
    const MP_ChunkRender* render = GetRenderInChunk(chunkX, chunkY);
    if (!render) return SetCurState(State::NoData);
    renderInChunk_ = *render;
    RecordMixer();
}

void ChunkMaker::Renderer() {
    if (state_ == State::Idle) return;
    cmd_.Execute(ran_, cmd_.Steps().size());
    // Cleared before mProcess runs, since that may record the next step into the same buffer.
    cmd_.Clear();
    ran_ = 0;
    if (mProcess) mProcess();
}

void ChunkMaker::RunAhead(double share) {
    if (state_ == State::Idle) return;
    // The end is exclusive. If 4 of 10 steps fit the share, steps 0 to 3 run here, ran_ becomes 4,
    // and the next Renderer call runs 4 to 9.
    const size_t end = StepsWithin(StepCosts(cmd_), ran_, share);
    cmd_.Execute(ran_, end);
    ran_ = end;
}

void ChunkMaker::CancelBake() {
    state_ = State::Idle;
    cmd_.Clear();
    ran_ = 0;
}
