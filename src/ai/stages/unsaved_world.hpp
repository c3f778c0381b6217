#pragma once

#include "engine/scene/component.hpp"

// Placed before a scene's world controller: the scene is played by the local player alone in a world of its own, which
// is never saved, so the player's campaign stays as it was.
class UnsavedWorld final : public Engine::Component {
public:
    void OnCreate() override;
};
