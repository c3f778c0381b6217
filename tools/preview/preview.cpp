/*
 * Renders a template offscreen by running the engine's loop by hand in fixed steps. Drawing stays
 * off while the template is set up and its time passes, then a single drawn frame supplies the
 * screenshot.
 */
#include "preview/preview.hpp"

#include "app/game.hpp"
#include "engine/base/guard.hpp"
#include "engine/io/palette.hpp"
#include "engine/render/display.hpp"
#include "engine/render/graphics.hpp"
#include "engine/scene/template.hpp"
#include "engine/time/loop.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/graphics/image.hpp"

namespace Preview {
namespace {

using namespace Engine;

constexpr float kFrameSeconds = 1.0f / 30;

void RemoveGameComponents(const SceneObject& root) {
    // The search must include inactive objects, because Draw calls this before it activates the
    // instance.
    for (Component* one : root.GetComponentsInChildren<Component>(Search::IncludeInactive)) {
        const bool isToolkit =
            dynamic_cast<Ui::Element*>(one) || dynamic_cast<Ui::Box*>(one) || dynamic_cast<Ui::ToggleGroup*>(one);
        if (!isToolkit) one->DestroyComponent();
    }
    Loop::RunFrame(kFrameSeconds);
}

}  // namespace

Image Draw(const Options& options) {
    Orv::RegisterComponents();
    Display display({.size = options.size, .offscreen = true});
    // Declared after display, so it is destroyed first: the loop shuts down while the display
    // still exists, and after the screenshot is taken.
    const AtScopeEnd shutdown(Loop::Shutdown);

    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Ui::Canvas>();
    canvas->AddComponent<Ui::Image>()->SetColor(Palette::Parse("grass").value_or(kBlack));

    Graphics::SetDrawing(false);
    const auto original = Resources::Require<Template>(DataNode::Text(options.path));
    SceneObject& shown = *Instantiate(*original, {.parent = canvas, .active = false});
    if (options.bare) RemoveGameComponents(shown);
    shown.SetActive(true);
    // One second takes about 30 frames; zero or less takes none, leaving just the drawn frame
    // below.
    for (float time = 0; time < options.seconds; time += kFrameSeconds) Loop::RunFrame(kFrameSeconds);

    Graphics::SetDrawing(true);
    Loop::RunFrame(kFrameSeconds);
    return display.Screenshot();
}

}  // namespace Preview
