#pragma once

#include <string>

#include "engine/scene/component.hpp"

// Plays one animation of the bone picture on its object, once, each time it comes on.
class SkeletalAnimationPlay final : public Engine::Component {
public:
    std::string AnimationName = "victory";

    void Describe(Engine::Fields& fields) override;
    void OnActivate() override;
};
