#pragma once

#include "engine/scene/component.hpp"

namespace Engine::Ui {
class Canvas;
}

// Lifts the effects on and below its object just above a canvas, and then removes itself.
class ParticleOrderInLayerAdjuster final : public Engine::Component {
public:
    void AdjustOrderInLayer(const Engine::Ui::Canvas& baseCanvas);
};
