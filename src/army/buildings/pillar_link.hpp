#pragma once

#include <unordered_map>
#include <vector>

#include "engine/scene/scene_object.hpp"
#include "world/hex/hex_types.hpp"

class WorldObjectData;

// Closes the gaps between a pillar and the walls and gates that point at it, with copies of the node `m_HalfWall`.
class PillarLink final : public Engine::Component {
public:
    // Joins those that already stand around the hex.
    void Init(Vector2i hex);
    // Joins a neighbour, if it lies along the way between the two.
    void CheckNearbyAndCreateWall(const WorldObjectData& building);
    // A piece from the pool as it was left, or else a new one towards the building.
    Engine::SceneObject* GetWall(const WorldObjectData& building);

    void RemoveNearbyWall(Vector2i hex);
    void RemoveAllWall();

    void Describe(Engine::Fields& fields) override;

private:
    Vector2i DeltaTo(Vector2i hex) const { return {hex.x - mHex.x, hex.y - mHex.y}; }
    void PutAway(Engine::SceneObject* piece);

    Engine::Ref<Engine::SceneObject> m_HalfWall;
    Vector2i mHex;
    std::vector<Engine::Ref<Engine::SceneObject>> mWallPool;
    // By the step from the pillar's hex to the neighbour's.
    std::unordered_map<Vector2i, Engine::Ref<Engine::SceneObject>> mWallShow;
};
