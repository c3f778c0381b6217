#pragma once

#include "engine/scene/component.hpp"

// A widget that swallows every tap for a moment of real time, and then goes back to its pool.
class BackGroundHinder final : public Engine::Component {
public:
    static Engine::Spawned<BackGroundHinder> Create(float life);

    void Setting(float life);
    void close();

    void Describe(Engine::Fields& fields) override;
    void OnFrame() override;

private:
    float lifeTime = 0.3f;
    bool isShow = true;
};
