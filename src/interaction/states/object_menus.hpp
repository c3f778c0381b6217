#pragma once

#include "world/objects/world_object_data.hpp"

// What the menu over a tapped object offers, and what its items do.
namespace ObjectMenus {

void OpenForArmy(const WorldObjectPtr& army);
// Another player's castle offers its information only.
void OpenForCastle(const WorldObjectPtr& castle);
void OpenForBuilding(const WorldObjectPtr& building);
void Close();

}  // namespace ObjectMenus
