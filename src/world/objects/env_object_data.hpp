#pragma once

#include "world/objects/world_object_data.hpp"

// A piece of scenery. The terrain draws its model, so its view is empty: it is here to be picked and targeted.
class EnvObjectData final : public WorldObjectData {
public:
    explicit EnvObjectData(Orv::UnitPtr unit) : WorldObjectData(std::move(unit)) {}

    bool NeedBurning() const { return false; }

    void UpdateUnit(Orv::UnitPtr unit) override;
    // Also on the flat map, whose icon it leaves alone.
    void SetVisible(bool visible) override { ShowModel(visible); }

private:
    void Construct(EUpdateType updateType) override;
};
