#pragma once

#include "engine/scene/component.hpp"

namespace Orv {

// A service that lives on the application root for the whole run. The root's systems are listed in Scenes/Start.
class IGameSystem : public Engine::Component {
public:
    // Runs on every system before any of them starts.
    virtual void PreStartSystem() {}
    // The bus exists, and so do this system and those attached before it.
    virtual void StartGameSystem() = 0;
    virtual void DestoryGameSystem() = 0;
    // Once per fixed step, even while the component is disabled.
    virtual void Update() = 0;
};

}  // namespace Orv
