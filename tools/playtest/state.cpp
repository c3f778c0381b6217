/*
 * Copies the state of the running game into plain values: scene, open screen, the player's
 * figures, visible UI nodes and units. Capture reads the engine and the simulation database anew
 * on each call, while Find searches only the nodes already copied, so a State does not follow
 * later changes. The helpers that give screen positions flip the engine's upward y into pixels
 * counted from the top.
 */
#include "playtest/state.hpp"

#include <ranges>

#include "engine/base/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/pointer.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "ui/framework/v_ui_behaviour.hpp"
#include "ui/ui_system.hpp"

namespace Playtest {

using namespace Engine;

namespace {

std::string CurrentScreen() {
    const Orv::UiSystem::Screen* screen = Orv::UiSystem::GetOpenScreen(Orv::UiSystem::GetCurrentUIID());
    return screen ? screen->getName() : std::string();
}

std::vector<UiNode> CaptureUi() {
    std::vector<UiNode> nodes;
    for (const Ui::VisibleNode& node : Ui::ListVisibleNodes()) {
        // The rect's y grows upward, so its top edge is Max().y. On a screen 720 high, a top edge
        // at 700 gives a corner at y 20.
        const IVec2 corner{RoundToInt(node.rect.x), Screen::Height() - RoundToInt(node.rect.Max().y)};
        const IVec2 size{RoundToInt(node.rect.width), RoundToInt(node.rect.height)};
        nodes.push_back({node.path, corner, size, node.text, node.tappable});
    }
    return nodes;
}

std::optional<IVec2> PlaceOnScreen(Vec3 world) {
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    const Vec3 point = camera->WorldToScreen(world);
    const IVec2 pixel(FloorToInt(point.x), FloorToInt(Screen::Height() - point.y));
    // A point behind the camera can still project onto a valid pixel, hence the test on z. The
    // clamp leaves a pixel unchanged only if it is inside: at a width of 1280, x 1279 passes and
    // 1280 does not.
    const bool inView = point.z > 0 && pixel == glm::clamp(pixel, IVec2(0), Screen::Size() - 1);
    return inView ? std::optional(pixel) : std::nullopt;
}

std::vector<UnitView> CaptureUnits(const Orv::Data::SimulateDBManager& database) {
    std::vector<UnitView> units;
    for (const Orv::UnitPtr& unit : database.GetAllButEnvObj()) {
        const Vec3 place = ToVector3(database.GetUnitCurrentPos(unit));
        units.push_back({.uid = unit->uid(),
                         .kind = unit->type(),
                         .state = unit->state(),
                         .battle = unit->battle(),
                         .owner = unit->owner(),
                         .hp = unit->hp(),
                         .position = {place.x, place.z},
                         .screen = PlaceOnScreen(place)});
    }
    return units;
}

}  // namespace

State State::Capture() {
    const Orv::Data::SimulateDBManager& database = Orv::Data::Database();
    return {.scene = Scenes::CurrentName(),
            .screen = CurrentScreen(),
            .paused = Time::Scale() == 0,
            .player = database.PlayerOrvID(),
            .gold = database.AttributeManager().PlayerGold(),
            .errors = Log::ErrorCount(),
            .ui = CaptureUi(),
            .units = CaptureUnits(database)};
}

std::optional<UiNode> State::Find(std::string_view pathEnd) const {
    for (const UiNode& node : ui | std::views::reverse) {
        // The slash in front of both sides makes whole names match: "Button" finds "Panel/Button"
        // and a root "Button", but not "Panel/OkButton".
        if (("/" + node.path).ends_with(fmt::format("/{}", pathEnd))) return node;
    }
    return std::nullopt;
}

}  // namespace Playtest
