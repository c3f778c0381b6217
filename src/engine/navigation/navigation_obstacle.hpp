#pragma once

#include "engine/scene/component.hpp"

namespace Engine {

// Cuts a disc around its object out of the navigation mesh until it is destroyed. It keeps carving while its object is
// switched off, so that paths do not depend on what is in view. Fields: radius.
class NavigationObstacle final : public Component {
public:
    float Radius() const { return radius_; }
    // Also starts the carving on an object that has never been active.
    void SetRadius(float radius);

    // Ends the carving at once, ahead of a destruction that waits for the end of the frame.
    void StopCarving();

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnDispose() override { StopCarving(); }

private:
    float radius_ = 0.5f;
};

}  // namespace Engine
