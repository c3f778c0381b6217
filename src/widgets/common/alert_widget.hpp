#pragma once

#include <vector>

#include "proto/unit.hpp"
#include "ui/framework/widget_animation_controller.hpp"

namespace Engine {
enum class LoadMode;
}

// Shows for as long as any of the player's castles is in battle.
class AlertWidget final : public Velora::UI::WidgetAnimationController {
public:
    // Call it with every unit update; it picks the castles out.
    static void Create(const Orv::UnitPtr& unit);

    void setup(const Orv::Unit& castle);

private:
    static void ForgetCastles(const std::string& scene, Engine::LoadMode mode);

    // By uid.
    static inline std::vector<int> onAttackCastles;
};
