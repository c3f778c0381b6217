/*
 * Sets up a world scene on flat ground and lets tests put units into it by way of the simulated
 * server. The constructor prepares the stage, ground and scene file, picks the player and stage,
 * loads the scene and then adds the two other players. Each Add method makes a unit on the server
 * and looks up the world object with the same uid.
 */
#include "support/world_test.hpp"

#include "core/message_system.hpp"
#include "data/rows/particle_rows.hpp"
#include "data/rows/stage_rows.hpp"
#include "engine/scene/pool.hpp"
#include "engine/scene/scenes.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/socket_simulate.hpp"
#include "support/flat_ground.hpp"

namespace Testing {

using namespace Orv;
using Data::Database;
using Network::SocketSimulate;

namespace {

// A unit the server did not create gives null here, as does one without a world object.
WorldObjectPtr ObjectOf(const UnitPtr& unit) {
    return unit ? WorldObjects().GetObjectData(unit->uid()) : nullptr;
}

}  // namespace

WorldTest::WorldTest() {
    SetTable<Data::StageJsonData>(R"([{"stage_id": 91, "force_id": 1, "hero_id": 1, "culture_tree": 1}])");
    DataSystem::SetFog(false);
    AddFlatGround({{-300, -300, 600, 600}});
    WriteResource("Scenes/FlatWorld.yaml", R"(
objects:
  - {name: Main Camera, position: [0, 45, -45], rotation: [45, 0, 0], Camera: {main: true}}
  - {name: Controller, WorldController: {}, FakeServerLogic: {}}
)");
    // Player and stage are chosen before the scene loads, because EnterWorld opens the world as
    // the database has it.
    Database().SetPlayerOrvID(kPlayer);
    Database().SetStage(91);
    EnterWorld();
    // After the scene has handed out its AIs.
    Database().AddPlayer(
        {.orvid = kAlly, .NameStringID = 1103, .forceColorID = 3, .TeamID = Database().PlayerTeamID()});
    // The ally copies the player's team, while the enemy gets a team number of its own.
    Database().AddPlayer({.orvid = kEnemy, .NameStringID = 1102, .forceColorID = 2, .TeamID = 9});
}

void WorldTest::EnterWorld() {
    // Listeners of the previous scene must go before the new one loads. Clearing later would also
    // drop those that the new scene has just registered.
    MessageSystem::ClearMessageAndListener();
    Engine::Scenes::LoadNow("FlatWorld");
    RunFrames(2);
}

WorldObjectPtr WorldTest::AddArmy(int64_t owner, Engine::Vec3 position, int soldier, int amount, int hero) {
    Unit plan;
    plan.set_type(Unit::eArmy);
    plan.set_id(hero);
    plan.add_heros(hero);
    plan.set_owner(owner);
    plan.set_group_index(-1);
    *plan.mutable_pos() = ToVector3s(position);
    *plan.add_arms() = MakeArms(soldier, amount);
    const UnitPtr army = Database().AddUnit(std::move(plan));
    // The lookup has to come after this update, which is what makes the world object known to the
    // client's side.
    SocketSimulate::SendUnitUpdateS(NE_UpdateUnitS::eAdd, army);
    return ObjectOf(army);
}

WorldObjectPtr WorldTest::AddMonster(int64_t owner, Engine::Vec3 position, Unit::EType kind, int monster) {
    return ObjectOf(SocketSimulate::Instance().CreateMonsterTroop(monster, ToVector3s(position), owner, kind));
}

WorldObjectPtr WorldTest::AddCastle(int64_t owner, Vector2i hex, int building) {
    const Vector3s place = Database().HexToVector3s(hex.x, hex.y);
    return ObjectOf(SocketSimulate::Instance().CreateWorldStageCastle(building, place, owner, 0));
}

WorldObjectPtr WorldTest::AddBuilding(int64_t owner, Vector2i hex, int building, int direction) {
    const Vector3s place = Database().HexToVector3s(hex.x, hex.y);
    return ObjectOf(SocketSimulate::Instance().CreateWorldStageBuilding(building, place, owner, direction));
}

UnitPtr WorldTest::Stored(const WorldObjectPtr& object) {
    return Database().GetUnit(object->UID());
}

void WorldTest::Change(const WorldObjectPtr& object, const std::function<void(Unit&)>& change) {
    const UnitPtr unit = Stored(object);
    // Works in place on the record the server keeps. Without the Publish after it, the world
    // object would go on showing the old values.
    change(*unit);
    SocketSimulate::Publish(unit);
}

void WorldTest::Remove(const WorldObjectPtr& object) {
    SocketSimulate::Instance().DeleteUnit(object->UID());
}

// Goes from the particle row to its template, and from there to the instances now spawned. The
// particle id needs a row, and a scene with the "Particle" pool must be loaded.
std::vector<Engine::SceneObject*> WorldTest::Effects(int particleId, const WorldObjectPtr& on) {
    const Engine::Pool* pool = Engine::Pool::Find("Particle");
    const auto original = pool->FindTemplate(DataSystem::GetData<Data::ParticleJsonData>(particleId)->path());
    // With no template in the pool under that path, there can be no instances to list.
    if (!original) return {};
    std::vector<Engine::SceneObject*> out = pool->SubPoolOf(*original)->SpawnedInstances();
    // Keeps effects that hang anywhere below the object's model, not just its direct children.
    if (on) std::erase_if(out, [&](const Engine::SceneObject* effect) { return !effect->IsWithin(*on->ModelRoot()); });
    return out;
}

}  // namespace Testing
