/*
 * Grows plants cell by cell: first by the rules of the cell's biome, then by the riverbank rules
 * where a river touches walkable land. Sow turns a rule into a number of plants and gives each the
 * best of several random spots, judged by CanGrowAt and RoomAt. The feet of plants already placed
 * are shared between cells, so the order of the cells affects the outcome.
 */
#include "bake/level/planting.hpp"

#include <algorithm>

#include "bake/level/dice.hpp"
#include "bake/textures/noise.hpp"
#include "engine/base/format.hpp"
#include "world/hex/hex_utility.hpp"

using Engine::Vec2;
using Engine::Vec3;

namespace Bake::Level {

namespace {

// Each plant takes the roomiest of this many spots, which spreads plants evenly without lining them up.
constexpr int kSpotsTried = 10;
constexpr float kBankWidth = 1.4f;
constexpr float kModelMargin = 3.8f;
constexpr float kBridgeMargin = 5;
// At a few pixels a plant is mostly outline, and would be a dark speck.
constexpr float kUndergrowthSize = 2, kUndergrowthLight = 1.3f;
// The world units after which the patches of plants repeat, and how many there are in that length.
constexpr float kPatchPeriod = 512;
constexpr int kPatchCells = 16;

// Holds only references to the landscape, ground and pictures, which must outlive it; the plants
// it returns also point into `pictures`.
class Gardener {
public:
    Gardener(const Landscape& land, const Ground& ground, const std::vector<Engine::SpriteLayout>& pictures)
        : land_(land), ground_(ground), pictures_(pictures) {}

    void Tend(const Cell& cell, const Legend& legend) {
        if (std::ranges::count(land_.Cities(), cell.hex, &City::castle) > 0) return;
        // One set of dice serves all of the cell's rules, so changing or reordering a rule can
        // change the rolls of those after it.
        Dice dice(cell.hex, Dice::Purpose::Plants);
        for (const PlantRule& rule : cell.biome->plants) {
            Sow(cell, rule, dice, [&] { return AnywhereOn(cell, dice); });
        }
        if (!cell.river || !cell.biome->walkable) return;
        for (const PlantRule& rule : legend.Riverbank()) Sow(cell, rule, dice, [&] { return OnBankOf(cell, dice); });
    }

    std::vector<Plant> Take() { return std::move(plants_); }

private:
    template <class NextSpot>
    void Sow(const Cell& cell, const PlantRule& rule, Dice& dice, NextSpot nextSpot) {
        for (int left = dice.About(rule.count * Abundance(rule, cell.center)); left > 0; --left) {
            const Engine::SpriteLayout& picture = PictureOf(dice.Pick(rule.kinds));
            // A picture 100 pixels wide at 50 pixels per unit is 2 units by nature, and 2.2 with a
            // factor of 1.1.
            Plant plant{.hex = cell.hex,
                        .picture = &picture,
                        .size = picture.rect.width / picture.pixelsPerUnit * dice.Between(rule.size.x, rule.size.y),
                        .brightness = dice.Between(0.9f, 1.08f)};
            if (plant.size < kUndergrowthSize) plant.brightness *= kUndergrowthLight;
            float mostRoom = 0;
            for (int attempt = 0; attempt < kSpotsTried; ++attempt) {
                const Vec3 spot = nextSpot();
                const float room = CanGrowAt(cell, spot) ? RoomAt(spot) : 0;
                if (room > mostRoom) plant.position = spot;
                mostRoom = std::max(mostRoom, room);
            }
            // Room stays exactly 0 when none of the spots is allowed. The plant has no position
            // then and is dropped, so a hex may get fewer plants than were rolled.
            if (mostRoom == 0) continue;
            plants_.push_back(plant);
            feet_[cell.hex].push_back(plant.position);
        }
    }

    // 1 on average. Rules that begin with the same plant share their patches.
    static float Abundance(const PlantRule& rule, Vec3 point) {
        uint32_t seed = 0;
        for (const char letter : rule.kinds.front().AsText()) seed = seed * 31 + static_cast<uint8_t>(letter);
        const Noise patches{.cells = Engine::IVec2(kPatchCells), .seed = seed};
        const float inPatch = glm::smoothstep(0.55f, 0.7f, patches.At(Vec2(point.x, point.z) / kPatchPeriod));
        // With clumps 0 this is 1 everywhere, with 1 it runs from 0 to 4, and with 0.5 from 0.5 to
        // 2.5. The 4 makes up for the bare land, so it has to change along with the thresholds
        // above.
        return std::lerp(1.0f, inPatch * 4, rule.clumps);
    }

    static Vec3 AnywhereOn(const Cell& cell, Dice& dice) {
        const float angle = dice.Between(0, 2 * Engine::kPi);
        // The root spreads the spots evenly over the disc; without it they would crowd the centre.
        // The disc reaches beyond the hex's sides, and CanGrowAt rejects what lands outside.
        return cell.center + Vec3(std::cos(angle), 0, std::sin(angle)) * std::sqrt(dice.Value()) * kWorldHexSize;
    }

    static Vec3 OnBankOf(const Cell& cell, Dice& dice) {
        const Vec3 inland = AnywhereOn(cell, dice), midstream = cell.river->NearestPoint(inland);
        // Keeps to the side of the river that the random spot was on, at a fixed distance from
        // midstream.
        return midstream + Engine::Normalized(inland - midstream) * (River::kWidth / 2 + kBankWidth);
    }

    bool CanGrowAt(const Cell& cell, Vec3 spot) const {
        // Compares addresses, so `cell` must be the landscape's own element and not a copy.
        if (land_.CellAt(spot) != &cell) return false;
        if (cell.model && glm::distance(spot, cell.center) < kModelMargin) return false;
        return !land_.IsBridgeWithin(kBridgeMargin, spot) && ground_.IsLevelLand({spot.x, spot.z});
    }

    float RoomAt(Vec3 spot) {
        // Any more room than this counts as equal. The spot's own hex and the ring around it are
        // enough to search, as hexes farther off are at least kWorldHexSize away.
        float room = kWorldHexSize * 0.6f;
        for (const Vector2i hex : HexUtility::GetHexesInSpiral(HexUtility::Position2Hex(spot), 1)) {
            for (const Vec3 foot : feet_[hex]) room = std::min(room, glm::distance(foot, spot));
        }
        return room;
    }

    const Engine::SpriteLayout& PictureOf(const DataNode& kind) const {
        const auto found = std::ranges::find(pictures_, kind.AsText(), &Engine::SpriteLayout::name);
        if (found == pictures_.end()) kind.Fail(Engine::Format("there is no plant \"{0}\"", kind.AsText()));
        return *found;
    }

    const Landscape& land_;
    const Ground& ground_;
    const std::vector<Engine::SpriteLayout>& pictures_;
    std::vector<Plant> plants_;
    std::map<Vector2i, std::vector<Vec3>> feet_;
};

}  // namespace

std::vector<Plant> GrowPlants(const Landscape& land, const Ground& ground, const Legend& legend,
                              const std::vector<Engine::SpriteLayout>& pictures) {
    Gardener gardener(land, ground, pictures);
    for (const Cell& cell : land.Cells()) gardener.Tend(cell, legend);
    return gardener.Take();
}

}  // namespace Bake::Level
