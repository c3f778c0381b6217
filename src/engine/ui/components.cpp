/*
 * Connects the UI toolkit to the engine: it registers the component types and hooks pointer
 * routing, canvas layout, drawing and cleanup to engine events. The listeners share one `passes`
 * object, so the item list and the batcher live on from frame to frame. Each draw collects the
 * display list, builds batches from it and hands them to the painter, in that order.
 */
#include "engine/ui/components.hpp"

#include "engine/render/graphics.hpp"
#include "engine/time/loop.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/batcher.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/cell_pool.hpp"
#include "engine/ui/controls/drop_down.hpp"
#include "engine/ui/controls/recycled_list.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/controls/text_field.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/graphics/label.hpp"
#include "engine/ui/graphics/line.hpp"
#include "engine/ui/graphics/model_view.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/pointer_router.hpp"

namespace Engine {
namespace {

// The toolkit's share of each frame.
struct Passes {
    Ui::PointerRouter router;
    std::vector<Ui::DisplayItem> items;
    Ui::Batcher batcher;
} passes;

void RoutePointers() {
    passes.router.Update();
}

void Draw(Painter& painter) {
    Ui::CollectDisplayList(passes.items);
    passes.batcher.Build(passes.items);
    passes.batcher.Draw(painter);
}

// Lets go of what the router, items and batcher hold in the shutdown phase, before static objects
// are destroyed.
void Release() {
    passes = {};
}

// Keeps a second call of RegisterUiComponents from hooking a pass twice, which would run it twice
// a frame.
template <class... Args>
void ListenOnce(Event<Args...>& event, void (*listener)(Args...)) {
    if (!event.Contains(listener)) event += listener;
}

}  // namespace

void RegisterUiComponents() {
    ComponentRegistry::Add<Ui::Box, Ui::Canvas, Ui::Group, Ui::Mask, Ui::Row, Ui::Column, Ui::Grid, Ui::Animator>();
    ComponentRegistry::Add<Ui::Image, Ui::TextureImage, Ui::Label, Ui::Line, Ui::ModelView>();
    ComponentRegistry::Add<Ui::Button, Ui::Toggle, Ui::ToggleGroup, Ui::Slider, Ui::DropDown, Ui::TextField,
                           Ui::ScrollView, Ui::RecycledList, Ui::PooledCell>();

    Input::SetUiProbe(Ui::HitTest);
    ListenOnce(Input::Routing(), RoutePointers);
    ListenOnce(Loop::At(Phase::Layout), Ui::Canvas::UpdateAll);
    ListenOnce(Graphics::Overlay(Graphics::OverlayLayer::Interface), Draw);
    ListenOnce(Loop::At(Phase::Shutdown), Release);
}

}  // namespace Engine
