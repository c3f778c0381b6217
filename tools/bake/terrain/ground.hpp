#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bake/job.hpp"
#include "engine/base/color.hpp"

struct MP_WorldData;

// What the level step needs of the ground's look:
//
//     AddGroundInputs(job);                      // when planning
//     const Ground ground(context, level, rivers);
//     ground.Write(context, "world");            // and the level file itself, from `level`
namespace Bake {

// Points that it flows through, as (world x, world z) from the spring to the mouth, in straight lines.
using RiverCourse = std::vector<Engine::Vec2>;

// Lets the job read the terrain's sources, and has it run again when they or this code change.
void AddGroundInputs(Job& job);

// The ground of one level, much as the game will bake it.
class Ground {
public:
    // `level` comes with its size and each hex's terrain (Blend = id * 8). This chooses each hex's variant and
    // rotation, and fills the chunk table. Throws DataError for a terrain that has no look.
    Ground(const JobContext& job, MP_WorldData& level, const std::vector<RiverCourse>& rivers);
    ~Ground();

    // Lit and opaque, at (world x, world z).
    Engine::Color ColorAt(Engine::Vec2 point) const;
    // Clear of the sea, lakes, rivers and their banks, and not raised into a mountain: where a plant can stand.
    bool IsLevelLand(Engine::Vec2 point) const;

    // "Terrain/Level/<name>_LoD", and the river file and texture "Terrain/RiverDecal/<name>".
    void Write(JobContext& job, const std::string& levelName) const;

private:
    class Surface;
    std::unique_ptr<Surface> surface_;
};

}  // namespace Bake
