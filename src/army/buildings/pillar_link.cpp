/*
 * Fills the gap between a pillar and the walls or gates next to it with half-wall pieces. Init
 * looks at the hexes around the pillar, and a neighbour whose direction runs along the line to the
 * pillar gets a piece. Shown pieces are kept by their step from the pillar, so that removal can
 * find them by hex; removed ones are hidden in a pool and used again before new ones are made.
 */
#include "army/buildings/pillar_link.hpp"

#include "ai/ai_base.hpp"
#include "army/sprite/qv2d_controller.hpp"
#include "data/data_system.hpp"
#include "data/rows/building_rows.hpp"
#include "engine/scene/references.hpp"
#include "engine/scene/template.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/objects/world_object_pool.hpp"

using namespace Engine;
using namespace Orv;

namespace {

// A piece reaches from the pillar to the side of its hex, so its middle is a quarter of the way to the neighbour.
constexpr float kPieceMiddle = 0.25f;

bool IsWallOrGate(const WorldObjectData& object) {
    if (object.UnitType() != Unit::eBuilding) return false;
    const auto row = DataSystem::GetData<Data::BuildingJsonData>(object.ID());
    return row && (row->resType() == BigMapResType::wall || row->resType() == BigMapResType::wallGate);
}

// Directions go in steps of 60 degrees from the x axis, and opposite ones give the same line.
bool LiesAlong(Vector2i delta, int direction) {
    // A step of (1, 0) fits directions 0 and 3, (1, 1) and (-1, -1) fit 1 and 4, and (1, -1) and
    // (-1, 1) fit 2 and 5. A step such as (0, 1) fits none.
    if (delta.y == 0) return direction % 3 == 0;
    if (delta.x * delta.y == 1) return (direction - 1) % 3 == 0;
    return delta.x * delta.y == -1 && (direction - 2) % 3 == 0;
}

}  // namespace

void PillarLink::Describe(Fields& fields) {
    fields.Require("m_HalfWall", m_HalfWall);
}

void PillarLink::Init(Vector2i hex) {
    // Set before the search, since each step is measured from this hex.
    mHex = hex;
    if (m_HalfWall) m_HalfWall->SetActive(false);
    for (const Vector2i near : AIBase::AIFunction::GetNearHex(hex)) {
        const WorldObjectPtr neighbour = WorldObjects().GetObjectData(near);
        if (neighbour && IsWallOrGate(*neighbour)) CheckNearbyAndCreateWall(*neighbour);
    }
}

void PillarLink::CheckNearbyAndCreateWall(const WorldObjectData& building) {
    const Vector2i delta = DeltaTo(HexUtility::Position2Hex(ToVector3(building.Hex())));
    // A neighbour that already has its piece is passed over, so repeated calls do not stack
    // pieces.
    if (mWallShow.contains(delta) || !LiesAlong(delta, building.Dir())) return;
    if (SceneObject* piece = GetWall(building)) mWallShow.emplace(delta, piece);
}

SceneObject* PillarLink::GetWall(const WorldObjectData& building) {
    SceneObject* piece = nullptr;
    if (!mWallPool.empty()) {
        piece = mWallPool.front();
        mWallPool.erase(mWallPool.begin());
    } else if (m_HalfWall) {
        if (auto* controller = GetComponent<FakeShadowQv2DController>(); controller && building.ModelRoot()) {
            // The node itself is moved and turned first, and the copy is then made from it. With
            // the pillar at x = 0 and the neighbour at x = 8, the piece stands at x = 2.
            m_HalfWall->SetPosition(Lerp(Object().Position(), building.ModelRoot()->Position(), kPieceMiddle));
            controller->ChangeDirection(building.Dir());
        }
        piece = Instantiate(*m_HalfWall, {.parent = m_HalfWall->Parent()});
    }
    // Both kinds arrive hidden: pooled pieces were switched off by PutAway, and new ones copy the
    // node that Init switched off.
    if (piece) piece->SetActive(true);
    return piece;
}

void PillarLink::RemoveNearbyWall(Vector2i hex) {
    // Taking out the entry also frees the step, so a wall built there later can be joined again. A
    // hex without a piece changes nothing.
    if (const auto shown = mWallShow.extract(DeltaTo(hex))) PutAway(shown.mapped());
}

void PillarLink::RemoveAllWall() {
    for (const auto& [delta, piece] : std::exchange(mWallShow, {})) PutAway(piece);
}

void PillarLink::PutAway(SceneObject* piece) {
    if (!piece) return;
    piece->SetActive(false);
    // A piece listed twice would be handed out for two neighbours at once.
    if (!Qv::Generic::SmartList::Contains(mWallPool, piece)) mWallPool.emplace_back(piece);
}
