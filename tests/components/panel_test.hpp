#pragma once

#include "engine/ui/canvas.hpp"
#include "support/drawing.hpp"
#include "support/engine_test.hpp"
#include "support/ui.hpp"

namespace Testing {

// A canvas on an offscreen window, for pieces of the interface that are drawn and looked at.
class PanelTest : public EngineTest {
protected:
    explicit PanelTest(Engine::IVec2 size = {1280, 720}) : display_(size) {}

    Engine::SceneObject& Show(std::string_view yaml) {
        Engine::SceneObject& shown = *Make(yaml, canvas_);
        Engine::Ui::Canvas::UpdateAll();
        return shown;
    }

    OffscreenDisplay display_;
    Engine::SceneObject* canvas_ = MakeCanvas();
};

}  // namespace Testing
