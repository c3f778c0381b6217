#pragma once

#include "engine/scene/component.hpp"

// Holds the engine's time scale at a value: any other change, a pause included, lasts only until the next frame.
class TimeScale final : public Engine::Component {
public:
    void setTimeScale(float value);

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override { setTimeScale(1); }
    void OnFrame() override;

    float scale = 1;
};
