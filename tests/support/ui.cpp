#include "support/ui.hpp"

#include "engine/ui/canvas.hpp"
#include "support/input.hpp"

namespace Testing {

using namespace Engine;

SceneObject* MakeCanvas() {
    return &SceneObject::Create("Canvas")->AddComponent<Ui::Canvas>()->Object();
}

Vec2 MiddleOf(SceneObject& object) {
    Ui::Canvas::UpdateAll();
    return Ui::Box::Of(object).ScreenRect().Center();
}

void TapOn(SceneObject& object) {
    Tap(MiddleOf(object));
}

}  // namespace Testing
