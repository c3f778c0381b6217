#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <span>
#include <string>

#include "engine/base/math.hpp"
#include "terrain/map_content.hpp"
#include "world/hex/hex_types.hpp"

class ChunkVisibility;
class LowDetailTiles;
class PaintMap;
class WorldMaker;
struct ModifyData;

// How far one chunk of the window has got.
struct ChunkCatalogue {
    // Its baked textures have been painted.
    bool IsComplete = false;
    // It has had its low-detail paint, and the layers know of it.
    bool IsInitial = false;
    // The placements of the window that include it; 0 marks it for removal.
    int16_t Reference = 0;
};

// The 4 x 4 chunks around the point that the camera looks at. An entering chunk is painted from its low-detail tile
// before the ground shows it; then the chunks are baked one by one, from the middle outwards.
class ChunkWindow {
public:
    // In chunks.
    static constexpr int kSide = 4;

    // Whether the window with that first column and row holds the chunk.
    static bool Holds(Vector2i pivot, Vector2i chunk);

    ChunkWindow(PaintMap& paintMap, LowDetailTiles& lowDetail);
    ~ChunkWindow();

    // Takes an initialised baker. The window then counts as not placed.
    void InitChunkMaker(std::unique_ptr<WorldMaker> maker);
    void ReleaseChunkMaker();
    WorldMaker* Maker() const { return maker_.get(); }

    void InitChunker(ChunkerList layers, const std::string& levelName);
    void ProcessChunker();
    void ReleaseChunker();

    bool IsPlaced() const { return placed_; }
    // The first column and row.
    Vector2i Pivot() const { return pivot_; }
    Engine::Vec3 centerPos() const { return center_; }

    bool IsNeedShiftMap(Engine::Vec3 lookAt) const;
    // Centres it on the chunk corner nearest to the hex; false when it is there already.
    bool MoveToHex(Vector2i hex);

    // Also true for a chunk outside the window.
    bool IsChunkComplete(Vector2i chunk) const;
    // False while its low-detail paint is owed.
    bool IsPainted(Vector2i chunk) const { return std::ranges::count(unpainted_, chunk) == 0; }
    // Once a frame, before the ground is drawn, with the quadrants in view: paints the entered chunks that show or
    // that touch a quadrant in view, whose ground reads their heights at its sides. The ground is drawn only there, so
    // the others may wait; one of them is painted in each frame that does not move the window. A frame that has none
    // left to paint paints ahead one of the chunks that the window would take in if the point the camera looks at
    // went on as it went in the last frame, so that the frame that moves the window only copies them in.
    void PaintEntered(const ChunkVisibility& visibility, Engine::Vec3 lookAt);
    // Every chunk has been baked or has nothing to bake.
    bool IsBuilt() const;

    // Once a frame; every fourth call takes the bake a step further. The calls between run the recorded work of that
    // step a share at a time, so that no frame bears a whole step.
    void ProcessWorldMaker();
    // Back to the low-detail paint; the layers leave and enter every chunk.
    void ResetAllCatalogue();
    void ModidyHexDataList(std::span<const ModifyData> list);

private:
    void ClearAllCatalogue();
    void InitialAllCatalogue();
    void EnterChunk(Vector2i chunk);
    // The first column and row that the window is heading for.
    Vector2i NextPivot(Engine::Vec3 lookAt) const;
    void PaintAhead(Engine::Vec3 lookAt);
    void LeaveChunk(Vector2i chunk);

    std::optional<Vector2i> BuildTarget() const;
    void MoveGenerator() { ++buildIndex_; }
    // Between steps, starts on the target that the next step would start on.
    void PrepareAhead();
    // Drops a bake started ahead for a chunk that is no longer the target.
    void DropBakeAhead(std::optional<Vector2i> target);
    void ChunkComplete(int chunkX, int chunkY, const std::shared_ptr<Engine::Texture>& diffuse,
                       const std::shared_ptr<Engine::Texture>& height);
    void ChunkNoData(int chunkX, int chunkY);

    PaintMap& paintMap_;
    LowDetailTiles& lowDetail_;
    std::unique_ptr<WorldMaker> maker_;
    ChunkerList layers_;
    tsl::ordered_map<Vector2i, ChunkCatalogue> chunks_;
    bool placed_ = false;
    Vector2i pivot_;
    Engine::Vec3 center_;
    // Into the build order.
    size_t buildIndex_ = 0;
    int framesSinceStep_ = 0;
    // The chunk that the baker started on ahead of its step.
    std::optional<Vector2i> ahead_;
    // The window was placed in this frame.
    bool moved_ = false;
    // Where the camera looked at the last frame that painted.
    Engine::Vec3 lastLookAt_;
    // Entered chunks that still show what their cell of the atlases held before, in the order they entered.
    std::vector<Vector2i> unpainted_;
};
