#include "terrain/window/chunk_window.hpp"

#include "data/data_system.hpp"
#include "terrain/bake/world_maker.hpp"
#include "terrain/window/chunk_visibility.hpp"
#include "terrain/window/low_detail_tiles.hpp"
#include "terrain/window/paint_map.hpp"
#include "world/hex/chunk_utility.hpp"
#include "world/hex/hex_utility.hpp"

using Engine::Vec3;

namespace {

// A little over half a chunk.
constexpr float kShiftDistance = 25.5f;
constexpr float kPivotToCenter = 75;
constexpr int kFramesBetweenSteps = 3;
// The window is taken to be heading for the next chunk on a side when the point that the camera looks at, going on
// as it went in the last frame, would make it move within this many frames.
constexpr float kPaintAheadFrames = 30;
// The chunks that wait in scratch cells of their own, each holding as much memory as one cell of the atlases, a
// sixteenth of them: as many as a side of the window takes in, so that a move to a side paints none.
constexpr size_t kPaintedAheadAtMost = ChunkWindow::kSide;

// Offsets from the pivot: the middle four, then the ring around them.
constexpr Vector2i kBuildOrder[] = {{1, 2}, {1, 1}, {2, 1}, {2, 2}, {2, 3}, {1, 3}, {0, 3}, {0, 2},
                                    {0, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}};

Vector2i PivotFor(Vector2i hex) {
    const Vec3 position = HexUtility::Hex2Position(hex);
    const Vector2i chunk = ChunkUtility::PosionInChunk(position, kWorldChunkSize);
    const Vec3 center = ChunkUtility::GetChunkPosition(chunk, kWorldChunkSize);
    return chunk - Vector2i{position.x <= center.x ? 2 : 1, position.z <= center.z ? 1 : 2};
}

// Some quarter of the chunk, or one next to them, is in view. The ground and the sea at the side of a quarter read
// the heights across it.
bool TouchesView(const ChunkVisibility& visibility, Vector2i chunk) {
    // In quarters: x grows to the east, y to the south.
    for (int x = 2 * chunk.x - 1; x <= 2 * chunk.x + 2; ++x) {
        for (int y = 2 * chunk.y - 1; y <= 2 * chunk.y + 2; ++y) {
            if (visibility.IsChunkVisible({x >> 1, y >> 1, (x & 1) | (y & 1) << 1})) return true;
        }
    }
    return false;
}

}  // namespace

bool ChunkWindow::Holds(Vector2i pivot, Vector2i chunk) {
    return chunk.x >= pivot.x && chunk.x < pivot.x + kSide && chunk.y >= pivot.y && chunk.y < pivot.y + kSide;
}

ChunkWindow::ChunkWindow(PaintMap& paintMap, LowDetailTiles& lowDetail) : paintMap_(paintMap), lowDetail_(lowDetail) {}

ChunkWindow::~ChunkWindow() {
    ReleaseChunker();
    ReleaseChunkMaker();
}

void ChunkWindow::InitChunkMaker(std::unique_ptr<WorldMaker> maker) {
    ReleaseChunkMaker();
    maker_ = std::move(maker);
    maker_->SetEndCallback(std::bind_front(&ChunkWindow::ChunkComplete, this));
    maker_->SetNoDataCallback(std::bind_front(&ChunkWindow::ChunkNoData, this));
    placed_ = false;
}

void ChunkWindow::ReleaseChunkMaker() {
    if (maker_) maker_->Release();
    maker_.reset();
}

void ChunkWindow::InitChunker(ChunkerList layers, const std::string& levelName) {
    ReleaseChunker();
    layers_ = std::move(layers);
    for (const auto& layer : layers_) layer->Initial(levelName);
}

void ChunkWindow::ProcessChunker() {
    for (const auto& layer : layers_) layer->Update();
}

void ChunkWindow::ReleaseChunker() {
    for (const auto& layer : layers_) layer->Release();
    layers_.clear();
}

void ChunkWindow::EnterChunk(Vector2i chunk) {
    for (const auto& layer : layers_) layer->Enter(chunk);
}

void ChunkWindow::LeaveChunk(Vector2i chunk) {
    for (const auto& layer : layers_) layer->Leave(chunk);
}

bool ChunkWindow::IsNeedShiftMap(Vec3 lookAt) const {
    return !placed_ || std::abs(center_.x - lookAt.x) >= kShiftDistance ||
           std::abs(center_.z - lookAt.z) >= kShiftDistance;
}

bool ChunkWindow::MoveToHex(Vector2i hex) {
    // The look-at point can be out of range while its hex is not. Placing the window again would stall the build.
    const Vector2i pivot = PivotFor(hex);
    if (placed_ && pivot == pivot_) return false;
    placed_ = true;
    pivot_ = pivot;
    center_ = ChunkUtility::GetChunkPosition(pivot, kWorldChunkSize) + Vec3(kPivotToCenter, 0, -kPivotToCenter);

    for (auto entry = chunks_.begin(); entry != chunks_.end(); ++entry) --entry.value().Reference;
    for (int column = 0; column < kSide; ++column) {
        for (int row = 0; row < kSide; ++row) ++chunks_[pivot + Vector2i{column, row}].Reference;
    }
    ClearAllCatalogue();
    InitialAllCatalogue();
    // Those that did not enter are far from where the window goes next.
    paintMap_.DropPaintedAhead();
    DropBakeAhead(BuildTarget());
    moved_ = true;
    return true;
}

void ChunkWindow::ClearAllCatalogue() {
    std::vector<Vector2i> stale;
    for (const auto& [chunk, catalogue] : chunks_) {
        if (catalogue.Reference <= 0) stale.push_back(chunk);
    }
    for (const Vector2i chunk : stale) {
        LeaveChunk(chunk);
        chunks_.erase(chunk);
        std::erase(unpainted_, chunk);
    }
}

void ChunkWindow::InitialAllCatalogue() {
    buildIndex_ = 0;
    if (!maker_) return;
    for (auto entry = chunks_.begin(); entry != chunks_.end(); ++entry) {
        if (entry->second.IsInitial) continue;
        const Vector2i chunk = entry->first;
        if (IsPainted(chunk) && !paintMap_.PlacePaintedAhead(chunk)) unpainted_.push_back(chunk);
        EnterChunk(chunk);
        entry.value().IsInitial = true;
    }
}

void ChunkWindow::PaintEntered(const ChunkVisibility& visibility, Vec3 lookAt) {
    if (!maker_) return;
    bool spare = !moved_;
    std::erase_if(unpainted_, [&](Vector2i chunk) {
        if (!TouchesView(visibility, chunk) && !std::exchange(spare, false)) return false;
        const auto tile = lowDetail_.GetLoD(chunk);
        paintMap_.AddPaint(chunk.x, chunk.y, tile ? tile : maker_->GetDefaultDiffuse(), tile);
        return true;
    });
    paintMap_.FlushPaint();
    if (spare && unpainted_.empty()) PaintAhead(lookAt);
    lastLookAt_ = lookAt;
}

Vector2i ChunkWindow::NextPivot(Vec3 lookAt) const {
    const Vec3 away = lookAt - center_;
    const Vec3 motion = lookAt - lastLookAt_;
    // Towards +1 or -1 along an axis; 0 when the window does not move that way soon.
    const auto heading = [](float away, float motion) {
        if (motion == 0) return 0;
        const int towards = motion > 0 ? 1 : -1;
        return kShiftDistance - away * float(towards) <= std::abs(motion) * kPaintAheadFrames ? towards : 0;
    };
    // Columns grow to the east, rows to the south.
    return pivot_ + Vector2i{heading(away.x, motion.x), -heading(away.z, motion.z)};
}

// The one nearest to the point comes first: it is the likeliest to show when the window moves.
void ChunkWindow::PaintAhead(Vec3 lookAt) {
    const Vector2i next = NextPivot(lookAt);
    // What was painted for another heading gives way.
    for (const Vector2i chunk : paintMap_.PaintedAheadChunks()) {
        if (!Holds(next, chunk)) paintMap_.DropPaintedAhead(chunk);
    }
    if (next == pivot_ || paintMap_.PaintedAhead() >= kPaintedAheadAtMost) return;
    std::optional<Vector2i> nearest;
    float nearestDistance = 0;
    for (int column = 0; column < kSide; ++column) {
        for (int row = 0; row < kSide; ++row) {
            const Vector2i chunk = next + Vector2i{column, row};
            if (Holds(pivot_, chunk) || paintMap_.IsPaintedAhead(chunk)) continue;
            const Vec3 offset = ChunkUtility::GetChunkPosition(chunk, kWorldChunkSize) - lookAt;
            const float distance = offset.x * offset.x + offset.z * offset.z;
            if (nearest && distance >= nearestDistance) continue;
            nearest = chunk;
            nearestDistance = distance;
        }
    }
    if (!nearest) return;
    const auto tile = lowDetail_.GetLoD(*nearest);
    paintMap_.PaintAhead(*nearest, tile ? tile : maker_->GetDefaultDiffuse(), tile);
}

void ChunkWindow::ResetAllCatalogue() {
    for (auto entry = chunks_.begin(); entry != chunks_.end(); ++entry) {
        LeaveChunk(entry->first);
        entry.value() = {.Reference = entry->second.Reference};
    }
    InitialAllCatalogue();
}

bool ChunkWindow::IsChunkComplete(Vector2i chunk) const {
    const auto found = chunks_.find(chunk);
    return found == chunks_.end() || found->second.IsComplete;
}

bool ChunkWindow::IsBuilt() const {
    return placed_ && !BuildTarget();
}

std::optional<Vector2i> ChunkWindow::BuildTarget() const {
    if (!placed_ || buildIndex_ >= std::size(kBuildOrder)) return std::nullopt;
    return pivot_ + kBuildOrder[buildIndex_];
}

void ChunkWindow::ProcessWorldMaker() {
    // Also while nothing is baked, so that the next frames paint what was left for them.
    const bool moved = std::exchange(moved_, false);
    if (!maker_ || !Orv::DataSystem::RealTimeCalcChunk()) return;
    if (++framesSinceStep_ <= kFramesBetweenSteps) {
        // A frame that moved the window has painted enough; the next ones catch up.
        if (moved) return;
        PrepareAhead();
        return maker_->RunAhead(double(framesSinceStep_) / kFramesBetweenSteps);
    }
    framesSinceStep_ = 0;
    const auto target = BuildTarget();
    DropBakeAhead(target);
    if (target) IsChunkComplete(*target) ? MoveGenerator() : maker_->Preparation(target->x, target->y);
    maker_->Renderer();
}

// The step would start on the same chunk with the same data, so what is shown comes at the same frame as before.
void ChunkWindow::PrepareAhead() {
    const auto target = BuildTarget();
    if (!target || IsChunkComplete(*target) || maker_->CurState() != WorldMaker::State::Idle) return;
    maker_->Preparation(target->x, target->y);
    ahead_ = target;
}

void ChunkWindow::DropBakeAhead(std::optional<Vector2i> target) {
    if (!ahead_) return;
    const Vector2i ahead = *std::exchange(ahead_, std::nullopt);
    if (ahead != target) maker_->CancelBake();
}

void ChunkWindow::ChunkComplete(int chunkX, int chunkY, const std::shared_ptr<Engine::Texture>& diffuse,
                                const std::shared_ptr<Engine::Texture>& height) {
    auto entry = chunks_.find({chunkX, chunkY});
    if (entry == chunks_.end()) return;
    if (BuildTarget() == entry->first) MoveGenerator();
    std::erase(unpainted_, entry->first);
    paintMap_.PaintWorld(chunkX, chunkY, diffuse, height);
    entry.value().IsComplete = true;
}

void ChunkWindow::ChunkNoData(int chunkX, int chunkY) {
    if (BuildTarget() == Vector2i{chunkX, chunkY}) MoveGenerator();
}

void ChunkWindow::ModidyHexDataList(std::span<const ModifyData> list) {
    std::vector<Vector2i> touched;
    if (!maker_ || !maker_->ModifyHexList(list, touched)) return;
    // What was started ahead may hold the hexes as they were.
    DropBakeAhead(std::nullopt);
    for (const Vector2i chunk : touched) {
        auto entry = chunks_.find(chunk);
        if (entry != chunks_.end() && std::exchange(entry.value().IsComplete, false)) buildIndex_ = 0;
    }
    // A bake in progress took the chunk's hexes as they were, and would mark it complete with them.
    const Vector2i baking{maker_->CurChunX(), maker_->CurChunY()};
    if (maker_->CurState() != WorldMaker::State::Idle && std::ranges::count(touched, baking) > 0) {
        maker_->CancelBake();
        buildIndex_ = 0;
    }
}
