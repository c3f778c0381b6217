#pragma once

#include "engine/scene/component.hpp"
#include "proto/unit.hpp"

namespace Orv::Data {
class AreaTriggerJsonData;
}

namespace WorldEvents {

class WorldEvent;

// Watches a circle around its object, and tells the stage which armies enter and leave it.
class AreaArmyDetector final : public Engine::Component {
public:
    // One below `parent` for each of the stage's areas that has a place.
    static std::vector<Engine::Ref<AreaArmyDetector>> CreateArmyDetector(const WorldEvent& stage,
                                                                         Engine::SceneObject& parent);

    void Init(const Orv::Data::AreaTriggerJsonData& area, bool enabled);
    void EnableDetecting() { Detecting = true; }
    void UpdateDetecting(WorldEvent& stage, const Orv::UnitList& armies);

    int AreaID = 0;
    bool Detecting = false;

private:
    bool Counts(const Orv::Unit& army) const;

    int mRadius = 0;
    // 0 is any.
    int mForceID = 0, mHeroID = 0, mSoldierType = 0;
};

}  // namespace WorldEvents
