/*
 * Loads the data, starts the WorldAgent on the same object with the chosen level, and a second
 * later lifts the cloud and puts the map's hexes in sight.
 */
#include "terrain/test_controller.hpp"

#include "data/data_system.hpp"
#include "engine/base/log.hpp"
#include "engine/io/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "terrain/world_agent.hpp"
#include "world/map/world_manager.hpp"

namespace {

Engine::Routine RevealTheMapSoon() {
    co_await Engine::Seconds(1);
    Orv::Data::WorldManager::SetCheat(true);
    // That lifts only the cloud: plants are drawn on explored ground.
    Orv::Data::WorldManager& world = Orv::DataSystem::WorldManager();
    std::vector<Vector2i> hexes;
    for (int y = 0; y < world.WorldHeight(); ++y) {
        // A hex exists only where x and y are both even or both odd: row 0 takes x = 0, 2, 4 and
        // row 1 takes 1, 3, 5.
        for (int x = y % 2; x < world.WorldWidth(); x += 2) hexes.push_back({x, y});
    }
    world.AddSightHexes(hexes);
}

}  // namespace

void TestController::Describe(Engine::Fields& fields) {
    fields.Add("levelName", levelName);
}

void TestController::OnStart() {
    Orv::DataSystem::LoadData();
    auto* agent = GetComponent<WorldAgent>();
    if (!agent) return Engine::Log::Error("TestController needs a WorldAgent on its object");
    agent->Initialize(levelName);
    StartRoutine(RevealTheMapSoon());
}
