#pragma once

#include "support/game_test.hpp"
#include "world/hex/hex_types.hpp"
#include "world/objects/world_object_pool.hpp"

namespace Testing {

// A running world scene on the real tables and templates: the controller, the server's clock and a main camera over
// flat, empty ground from -300 to 300, with no terrain and no fog. The three players' units take no orders from an AI.
class WorldTest : public GameTest {
protected:
    // The local player has the id of an offline game.
    static constexpr int64_t kPlayer = 0, kAlly = 71, kEnemy = 72;

    static constexpr int kWarden = 1, kRanger = 2;
    static constexpr int kSwordsmen = 101, kBowmen = 201, kCatapults = 401;
    static constexpr int kTown = 1, kFarmstead = 11, kTower = 31, kWall = 41, kGate = 42, kPillar = 43;
    static constexpr int kRaiders = 2001, kReaverArmy = 2101;

    WorldTest();

    // Loads the scene again on the world as it stands, as Continue does.
    void EnterWorld();

    // These go through the server, and give the new object.
    static WorldObjectPtr AddArmy(int64_t owner, Engine::Vec3 position, int soldier = kSwordsmen, int amount = 400,
                                  int hero = kWarden);
    static WorldObjectPtr AddMonster(int64_t owner, Engine::Vec3 position, Orv::Unit::EType kind,
                                     int monster = kRaiders);
    static WorldObjectPtr AddCastle(int64_t owner, Vector2i hex, int building = kTown);
    static WorldObjectPtr AddBuilding(int64_t owner, Vector2i hex, int building, int direction = 0);

    // The server's own record of that object.
    static Orv::UnitPtr Stored(const WorldObjectPtr& object);
    // Changes that record, and posts the update.
    static void Change(const WorldObjectPtr& object, const std::function<void(Orv::Unit&)>& change);
    static void Remove(const WorldObjectPtr& object);

    // The instances of a particle row's effect that are out of their pool: anywhere, or below that object's view.
    static std::vector<Engine::SceneObject*> Effects(int particleId, const WorldObjectPtr& on = nullptr);
};

}  // namespace Testing
