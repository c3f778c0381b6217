#pragma once

#include "data/json_row.hpp"
#include "engine/base/math.hpp"

class CutImage;
class UIHud;
class WorldObjectData;
namespace Engine::Ui {
class Line;
}
namespace Orv::Data {
class HeroJsonData;
}

// What the banners of an army have in common.
namespace ArmyGauges {

// The share of its soldiers that still stand; 0 for an army without any.
float Power(const WorldObjectData& army);
// How near that hero's skill is; 0 without a hero.
float Rage(const WorldObjectData& army, const Orv::Data::RowPtr<Orv::Data::HeroJsonData>& hero);

// Moves the first point of a line, which shares the portrait's place, onto the object that the HUD follows.
void AimLine(Engine::Ui::Line& line, const CutImage& portrait, UIHud& hud);

}  // namespace ArmyGauges
