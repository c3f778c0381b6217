#pragma once

#include "engine/scene/component.hpp"

namespace Engine::Ui {
class Box;
}

// Makes its box as wide as the canvas and at least as tall, and never flatter than 16:9.
class CoverExpandPanel final : public Engine::Component {
public:
    // Without a box, that of the root canvas is taken.
    void ExpandPanel(const Engine::Ui::Box* canvasRect = nullptr) const;

    void OnCreate() override;
    void OnStart() override { ExpandPanel(); }

private:
    Engine::Ref<Engine::Ui::Box> target;
};
