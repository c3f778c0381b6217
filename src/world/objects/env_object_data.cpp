/*
 * Keeps a scenery unit's record current and takes its widgets down once it is broken.
 */
#include "world/objects/env_object_data.hpp"

void EnvObjectData::Construct(EUpdateType updateType) {
    WorldObjectData::Construct(updateType);
    UpdateUnit(nullptr);
}

void EnvObjectData::UpdateUnit(Orv::UnitPtr unit) {
    WorldObjectData::UpdateUnit(std::move(unit));
    if (UnitState() == Orv::Unit::eBroken) DestroyWidget();
}
