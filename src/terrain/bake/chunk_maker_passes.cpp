/*
 * Records the passes that bake a chunk's mixer, height, diffuse and outline textures into cmd_.
 * Each pass sets its state and target through BeginPass, then draws the hexes of renderInChunk_
 * group by group; RecordBatch reads that state to choose its shader inputs. The passes share
 * matrices_, rotations_ and the layers' rectangle arrays, where one slot belongs to one instance.
 * The outline goes into the diffuse target without clearing it, so it has to follow the diffuse
 * pass.
 */
#include "engine/base/log.hpp"
#include "terrain/bake/blur.hpp"
#include "terrain/bake/chunk_maker.hpp"

using namespace Engine;

namespace {

// The height where there is no hex: the floor of the open sea.
constexpr Color kSeaFloor{0.15f, 0.15f, 0.15f, 0.15f};

// Calls record with the first index and the length of each batch. With a limit of 100, 230 items
// give (0, 100), (100, 100) and (200, 30); an empty list gives no call.
template <class T>
void ForEachBatch(const std::vector<T>& items, std::invocable<size_t, size_t> auto record) {
    for (size_t first = 0; first < items.size(); first += ChunkMaker::MAX_DRAW_INSTANCING) {
        record(first, std::min(ChunkMaker::MAX_DRAW_INSTANCING, items.size() - first));
    }
}

}  // namespace

void ChunkMaker::BeginPass(State state, const char* name, std::shared_ptr<RenderTarget> target) {
    state_ = state;
    cmd_.SetName(name);
    // With identity matrices the instance matrices map straight to the target, whose visible range
    // from -1 to 1 is the chunk's width of 2.
    cmd_.SetViewProjection(Mat4(1), Mat4(1));
    cmd_.SetTarget(std::move(target));
}

void ChunkMaker::RecordMixer() {
    BeginPass(State::CreateGlobalMixer, "Chunk Mixer", MixerRT);
    cmd_.ClearTarget(kClear);
    RecordGroups(mMixer(), {{"_MainTex", mixer_}});
    cmd_.SetTarget(nullptr);
}

void ChunkMaker::PreparationBeforeHeight() {
    // The unblurred height has half the side of the chunk's texture: 512 gives 256 here, and 128
    // is what the blur below is given.
    const auto raw = RenderTarget::Temporary(IVec2(GetChunkTexSize() >> 1));
    BeginPass(State::CreateHeight, "Chunk Height", raw);
    cmd_.ClearTarget(kSeaFloor);
    RecordGroups(mHeight(), {{"_MainTex", height_}, {"_Mixer", mixer_}});
    // Rivers come after the hexes, so that they cut into finished ground, and before the blur, so
    // that it softens their edges too.
    RecordRivers();
    cmd_.Blit(RecordBlur(cmd_, raw, GetChunkTexSize() >> 2, mBlur()), BrightnessRT, mBrightness());
    cmd_.SetTarget(nullptr);
}

void ChunkMaker::PreparationBeforeDiffuse() {
    BeginPass(State::CreateDiffuse, "Chunk Diffuse", DiffuseRT);
    cmd_.ClearTarget(kBlack);
    // The background covers the black, which stays only if there is no default texture. The hexes
    // are then drawn over it.
    if (const TexturePtr background = GetDefaultDiffuse()) cmd_.Blit(background, DiffuseRT);
    RecordGroups(mDiffuse(), {{"_MainTex", diffuse_}, {"_BumpMap", normal_}, {"_Mixer", mixer_}});
    cmd_.SetTarget(nullptr);
}

void ChunkMaker::PreparationBeforeOutline() {
    BeginPass(State::CreateHexLine, "Hex Outline", DiffuseRT);
    std::vector<Mat4> outlines;
    for (const MP_RenderInstancing& group : renderInChunk_.Renders) {
        for (const Vector2i hex : group.Hexes) outlines.push_back(GetStandardHexMatrix(hex.x, hex.y));
    }
    ForEachBatch(outlines, [&](size_t first, size_t count) {
        cmd_.DrawInstanced(hexMesh_, std::span(outlines).subspan(first, count), mOutLine());
    });
    cmd_.SetTarget(nullptr);
}

// Draws each group with the atlases of its first hex, which is enough because the hexes of a group
// share their atlases. What differs from hex to hex goes into the per-instance arrays. A group
// whose first hex has no blend row is skipped whole.
void ChunkMaker::RecordGroups(Material& material, std::initializer_list<Binding> bindings) {
    for (const auto& [hexes] : renderInChunk_.Renders) {
        const BlendData* groupRow = hexes.empty() ? nullptr : GetHexBlendData(hexes[0].x, hexes[0].y);
        if (!groupRow) continue;
        for (const auto& [input, layer] : bindings) {
            const auto* pack = PackOf(layer, *groupRow);
            material.SetTexture(input, pack ? pack->Altas : nullptr);
        }

        size_t count = 0;
        for (const Vector2i hex : hexes) {
            const BlendData* row = GetHexBlendData(hex.x, hex.y);
            if (!row) continue;
            matrices_[count] = GetHexMatrix(hex.x, hex.y);
            rotations_[count] = float(GetHexRotate(hex.x, hex.y));
            for (const auto& [input, layer] : bindings) {
                const auto* pack = PackOf(layer, *groupRow);
                // The rectangle number comes from the hex's own row, the pack from the group's. An
                // unknown rectangle becomes a zero vector, so that the slot is still filled and
                // the arrays stay in step.
                const int rect = row->*layer.rect;
                const bool known = pack && IsInRange(layer, "rectangle", rect, pack->Rects.size());
                layer.rects[count] = known ? pack->Rects[rect] : Vec4();
            }
            // The exchange hands over the full count and restarts at slot 0. If the hexes end
            // exactly here, the call after the loop gets 0 and records nothing.
            if (++count == MAX_DRAW_INSTANCING) RecordBatch(material, bindings, std::exchange(count, 0));
        }
        RecordBatch(material, bindings, count);
    }
}

// A batch is recorded as several draws, so that a share of its step can stop between them. They blend in the same
// order as a single draw would.
void ChunkMaker::RecordBatch(const Material& material, std::initializer_list<Binding> bindings, size_t count) {
    // If a draw took 8 hexes, a batch of 20 would become draws of 8, 8 and 4. Every array is cut
    // at the same place, which keeps matrix, rectangle and angle of a hex together.
    for (size_t first = 0; first < count; first += kHexesPerDraw) {
        const size_t size = std::min(kHexesPerDraw, count - first);
        PropertyBlock properties;
        for (const auto& [input, layer] : bindings) {
            properties.SetVectorArray(layer.rectsInput, std::span(layer.rects).subspan(first, size));
        }
        if (state_ == State::CreateDiffuse) {
            properties.SetFloatArray("_RotateHex", std::span(rotations_).subspan(first, size));
        }
        // These are left over from the previous chunk; the mixer's shader does not read them.
        if (state_ == State::CreateGlobalMixer && count < MAX_DRAW_INSTANCING) {
            properties.SetVectorArray(height_.rectsInput, std::span(height_.rects).subspan(first, size));
        }
        cmd_.DrawInstanced(hexMesh_, std::span(matrices_).subspan(first, size), material, properties);
    }
}

void ChunkMaker::RecordRivers() {
    if (!riverMaterial_) return;
    ForEachBatch(rivers_.data, [&](size_t first, size_t count) {
        PerInstance<Vec4> rects;
        for (size_t slot = 0; slot < count; ++slot) {
            const RiverDecalJsonData::River& river = rivers_.data[first + slot];
            // Slots restart at 0 for each batch, while the river's index runs on from first.
            matrices_[slot] = getRiverMatrix(river.Position, FromEuler(0, 0, river.Rotate), Vec3(river.Scale));
            rects[slot] = river.UV;
        }
        PropertyBlock properties;
        properties.SetVectorArray("_UV", rects);
        cmd_.DrawInstanced(hexMesh_, std::span(matrices_).first(count), *riverMaterial_, properties);
    });
}

// Null means that the layer has no repository, the row names no atlas, or the number is out of
// range. The repository is tested first because the range check reads its size.
const TerrainTextureRepository::TexturePack* ChunkMaker::PackOf(const Layer& layer, const BlendData& row) {
    const int atlas = row.*layer.atlas;
    const bool known = layer.repository && IsInRange(layer, "atlas", atlas, layer.repository->Packs.size());
    return known ? &layer.repository->Packs[atlas] : nullptr;
}

// A -1 is a deliberate "none" and fails silently. With 3 packs, 0 to 2 pass, while 3 or -2 is
// logged, once per distinct message, since the same row is met again for each hex that uses it.
bool ChunkMaker::IsInRange(const Layer& layer, std::string_view kind, int number, size_t count) {
    if (number == -1) return false;
    if (number >= 0 && size_t(number) < count) return true;
    const std::string problem = fmt::format("{} has no {} {}", layer.resource, kind, number);
    if (reported_.insert(problem).second) Log::Error("Terrain/TerrainBlendTable: {}", problem);
    return false;
}
