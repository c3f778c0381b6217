#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "proto/unit.hpp"
#include "world/hex/hex_types.hpp"

namespace Orv::Data {

// The hexes that the local player has seen. Explored ground stays clear until the next level is loaded.
class FogOfWar {
public:
    // A hex has both flags or neither.
    enum eHexState { None = 0, Discover = 1, Sight = 2 };

    // By the key of the chunk quadrant that holds each hex's centre.
    using DiscoverSets = std::unordered_map<Vector3i, std::unordered_set<Vector2i>>;

    eHexState GetHexState(int x, int y) const;
    eHexState GetHexState(Engine::Vec3 position) const;

    // The units that see for the local player.
    void AddDiscover(int uid);
    void RemoveDiscover(int uid);
    // In hexes.
    static int GetSightRange(Unit::EType kind);

    // Once a frame: adds what those units see now. None until there has been such a unit.
    const DiscoverSets* GetDiscoverMatrix();
    // The same sets without looking around; none before the first level.
    const DiscoverSets* Discovered() const { return discovered_ ? &*discovered_ : nullptr; }
    // Changes whenever the sets do.
    uint64_t DiscoverRevision() const { return revision_; }

    void AddSightHexes(std::span<const Vector2i> hexes);
    void CreateDiscoverMap();
    void ClearDiscoverMap();
    // Adds the areas that every level starts with.
    void SetDiscoverFromDataSystem();

    // Lifts the drawn fog only; GetHexState follows DataSystem::FogCheat.
    static void SetCheat(bool on);

    // The centre, then ring after ring; empty for a negative range.
    std::vector<Vector2i> GetHexesInRange(Vector2i center, int range);

    // Inside the data folder. What is loaded lasts through the next level load. A damaged file is logged, and its
    // complete entries are kept.
    void LoadDiscover(const std::filesystem::path& file);
    void SaveDiscover(const std::filesystem::path& file) const;

protected:
    void StartLevelFog();
    void DropDiscovered();

private:
    std::optional<std::set<int>> sightTable_;
    std::optional<DiscoverSets> discovered_;
    uint64_t revision_ = 0;
    bool continuing_ = false;
    // The spiral around (0, 0), by range.
    std::map<int, std::vector<Vector2i>> rangeCache_;
    // The hex and the range from which each unit last added what it sees to the sets as they are now. Sets only
    // grow until they are made anew, so a unit that has kept both would add nothing.
    struct Sighting {
        Vector2i hex;
        int range = 0;
        bool operator==(const Sighting&) const = default;
    };
    std::unordered_map<int, Sighting> sightings_;
};

}  // namespace Orv::Data
