/*
 * Answers the AIs' questions about hexes: neighbours, walkability, distance and where to step
 * next. GetNearWalkHex passes the six neighbours through CheckHexCanWalk, and both choosers pick
 * from its result. Blocked neighbours stay in the array as NonHex, so whoever reads it must skip
 * them.
 */
#include "ai/ai_base.hpp"
#include "ai/ai_manager.hpp"
#include "data/data_system.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/map/world_manager.hpp"
#include "world/objects/world_object_pool.hpp"

using Orv::Unit;

namespace {

// The list must not be empty; both calls below check that first.
Vector2i AnyOf(const std::vector<Vector2i>& hexes) {
    return hexes[Engine::Random::Range(0, static_cast<int>(hexes.size()))];
}

// The limits themselves count as inside. Without a manager no hex is within bounds, so none can be
// walked on.
bool IsWithinBounds(Vector2i hex) {
    const AIManager* manager = AIManager::Instance();
    return manager && Vector2i::Max(hex, manager->MinHex()) == hex && Vector2i::Min(hex, manager->MaxHex()) == hex;
}

}  // namespace

AIBase::AIFunction::Neighbours AIBase::AIFunction::GetNearHex(Vector2i hex) {
    Neighbours hexes = NearHexShift;
    for (Vector2i& near : hexes) near = near + hex;
    return hexes;
}

AIBase::AIFunction::Neighbours AIBase::AIFunction::GetNearWalkHex(Vector2i hex) {
    Neighbours hexes = GetNearHex(hex);
    for (Vector2i& near : hexes) near = CheckHexCanWalk(near);
    return hexes;
}

Vector2i AIBase::AIFunction::CheckHexCanWalk(Vector2i hex) {
    if (!IsWithinBounds(hex) || Orv::DataSystem::WorldManager().IsHexObstacle(hex.x, hex.y)) return NonHex;
    const bool taken =
        WorldObjects().HasUnit(hex, {Unit::eArmy, Unit::eNPCArmy, Unit::eBarbarian, Unit::eCastle, Unit::eEnvObj});
    return taken ? NonHex : hex;
}

float AIBase::AIFunction::HexDistance(int ax, int ay, int bx, int by) {
    const int dx = std::abs(ax - bx);
    const int dy = std::abs(ay - by);
    // A sideways step changes x by 2 and a diagonal one changes x and y by 1, so each counts as 1.
    // From (0, 0) to (5, 3): (5 + 3) / 2 = 4, three diagonal steps and one sideways.
    return static_cast<float>(std::max(dx, dy) + dy) * 0.5f;
}

float AIBase::AIFunction::HexDistance(const Orv::Vector3s& a, const Orv::Vector3s& b) {
    const Vector2i from = HexUtility::Position2Hex(ToVector3(a));
    const Vector2i to = HexUtility::Position2Hex(ToVector3(b));
    return HexDistance(from.x, from.y, to.x, to.y);
}

Vector2i AIBase::AIFunction::GetNearstWalkHex(int targetX, int targetY, int meX, int meY) {
    const auto distanceOf = [&](Vector2i hex) { return HexDistance(hex.x, hex.y, meX, meY); };
    Vector2i best = NonHex;
    for (const Vector2i hex : GetNearWalkHex({targetX, targetY})) {
        // On a tie the earlier neighbour in NearHexShift's order stays.
        if (hex != NonHex && (best == NonHex || distanceOf(hex) < distanceOf(best))) best = hex;
    }
    return best == NonHex ? Vector2i{meX, meY} : best;
}

Vector2i AIBase::AIFunction::RandomSelectWalkHex(Vector2i nowHex, int radius, bool selectInside) {
    std::vector<Vector2i> seen;
    for (int step = 0; step < radius; ++step) {
        std::vector<Vector2i> fresh;
        for (const Vector2i hex : GetNearWalkHex(nowHex)) {
            // Hexes offered at an earlier step are not offered again, even those not taken, so the
            // walk may end before `radius` steps. The starting hex is not in `seen` and may be
            // stepped back on.
            if (hex != NonHex && std::ranges::find(seen, hex) == seen.end()) fresh.push_back(hex);
        }
        if (fresh.empty()) break;
        seen.insert(seen.end(), fresh.begin(), fresh.end());
        nowHex = AnyOf(fresh);
    }
    return selectInside && !seen.empty() ? AnyOf(seen) : nowHex;
}
