/*
 * Prepares flat ground and a world with empty trigger and event tables for tests that run on the
 * field. Tables, ground, player and stage are set before the controllers are made, and three
 * frames then let those start up.
 */
#pragma once

#include "army/formation/army_unit.hpp"
#include "engine/scene/pool.hpp"
#include "simserver/fake_server_logic.hpp"
#include "support/flat_ground.hpp"
#include "support/game_test.hpp"
#include "support/small_world.hpp"
#include "world/objects/world_object_pool.hpp"
#include "world/world_controller.hpp"
#include "data/rows/stage_rows.hpp"

namespace Testing {

class FieldTest : public GameTest {
protected:
    FieldTest() {
        SetTable<Orv::Data::TriggerJsonData>("[]");
        SetTable<Orv::Data::EventConditionJsonData>("[]");
        AddFlatGround({{-200, -200, 400, 400}});
        Orv::Data::Database().SetPlayerOrvID(0);
        Orv::Data::Database().SetStage(1);
        Make("WorldController: {}\nFakeServerLogic: {}");
        RunFrames(3);
    }
    static int64_t Player() { return 0; }
    // Asked of the database on each call, after the constructor has set the stage.
    static int64_t Enemy() { return Orv::Data::Database().BarbarianOrvID(); }
};

}  // namespace Testing
