/*
 * Checks the world map against small levels, files and meshes that the tests make for themselves.
 * A fixture writes two data tables, lets DataSystem load them and keeps a reference to its
 * WorldManager. A test usually builds a level with Level(), passes it to LoadData and then asks
 * about hexes, fog, territory, borders or paths. Hexes are addressed by an x and a y with an even
 * sum, whereas HexMap and the search grid count rows within a column, so y is halved before it is
 * used as an index there.
 */
#include "world/map/world_manager.hpp"

#include <bit>

#include "data/data_system.hpp"
#include "engine/base/random.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/navigation/navigation_data.hpp"
#include "engine/render/mesh.hpp"
#include "engine/time/loop.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "support/engine_test.hpp"
#include "support/flat_ground.hpp"
#include "terrain/level/level_records.hpp"

namespace Testing {
namespace {

using Orv::DataSystem;
using Orv::Data::WorldManager;
using testing::ElementsAre;
using testing::HasSubstr;

// Terrain n costs n to enter, and terrain 4 blocks.
class WorldMap : public EngineTest {
protected:
    static constexpr int kSize = 16, kBlocking = 4;

    WorldMap() {
        WriteResource("Json/terrain_data.json", R"({"data":[{"id":1,"block":1,"name_id":500},{"id":2,"block":2},
            {"id":3,"block":3},{"id":4,"block":0}]})");
        WriteResource("Json/igset_data.json", R"({"data":[{"id":20,"data":"3"},{"id":21,"data":"x"},
            {"id":22,"data":"5,5,0|abc,1,2|7,7,1|1,1,1,1"}]})");
        // Has to follow both writes, since the tables are taken in here.
        DataSystem::LoadData();
    }

    // A column holds kSize / 2 = 8 hexes, because just every second y exists in it. The terrain
    // number sits above the low three bits, so terrain 4 is stored as 4 << 3 = 32.
    static std::shared_ptr<MP_WorldData> Level(int terrain) {
        auto level = std::make_shared<MP_WorldData>(MP_WorldData{.WorldWidth = kSize, .WorldHeight = kSize});
        level->HexMap.assign(kSize, std::vector<MP_HexData>(kSize / 2, {0, terrain << 3}));
        return level;
    }

    // Discovered() groups the hexes by quadrant, so the sizes of the groups are added up. One hex
    // with its six neighbours counts 7.
    size_t DiscoveredCount() const {
        size_t count = 0;
        for (const auto& [quadrant, hexes] : *map.Discovered()) count += hexes.size();
        return count;
    }

    WorldManager& map = DataSystem::WorldManager();
};

TEST_F(WorldMap, AnswersWithoutALevelOffTheMapAndUnderFog) {
    EXPECT_EQ(map.GetHexID(0, 0), WorldManager::DATA_UNKNOWN);
    EXPECT_EQ(map.GetHexName(0, 0), "Failure Hex");
    EXPECT_TRUE(map.IsHexObstacle(0, 0));

    // All the ground is blocking here. An odd sum of x and y, as in (1, 0), names no hex and gives
    // DATA_UNKNOWN, while an even sum beyond the edge gives 0.
    map.LoadData(Level(kBlocking));
    EXPECT_EQ(map.GetHexID(1, 0), WorldManager::DATA_UNKNOWN);
    EXPECT_EQ(map.GetHexID(-2, 0), 0);
    EXPECT_EQ(map.GetHexID(0, kSize), 0);
    EXPECT_EQ(DiscoveredCount(), 7u);
    // Fog changes the cost that is told: (9, 7) shows the blocking terrain's 0, but the hidden
    // (11, 7) reports 1. It is an obstacle all the same, and lifting the fog leaves it unwalkable.
    EXPECT_EQ(map.GetHexMoveCost(9, 7), 0);
    EXPECT_EQ(map.GetHexMoveCost(11, 7), 1);
    EXPECT_TRUE(map.IsHexObstacle(11, 7));
    DataSystem::SetFog(false);
    EXPECT_FALSE(map.IsHexWalkable(11, 7));
    EXPECT_EQ(WorldManager::GetSightRange(Orv::Unit::eCastle), 3);
    EXPECT_EQ(WorldManager::GetSightRange(Orv::Unit::eArmy), 0);
}

TEST_F(WorldMap, ExploredGroundOutlastsOneLevelLoadAndNoNewStage) {
    map.LoadData(Level(1));
    map.AddSightHexes(map.GetHexesInRange({-20, 4}, 1));
    map.SaveDB(5);
    EXPECT_EQ(Engine::DataFolder::FileSize("SimulateDB/Territory"), 16384);

    // Init stands between saving and loading, so that the explored ground has to come back from
    // the files of player 5.
    map.Init();
    map.LoadDB(5);
    map.LoadData(Level(1));
    // (-22, 4) is the left neighbour of (-20, 4) and so among the hexes saved above. Loaded fog
    // lasts through one LoadData and is gone after the second, so LoadDB must come before a level
    // load that is to keep it.
    EXPECT_NE(map.GetHexState(-22, 4), WorldManager::None);
    map.LoadData(Level(1));
    EXPECT_EQ(map.GetHexState(-22, 4), WorldManager::None);

    map.LoadDB(5);
    // Forgetting has to reach the stored fog as well: after another LoadDB the level shows just
    // the 7 hexes that a new map starts with.
    map.ForgetDiscovery(5);
    map.LoadDB(5);
    map.LoadData(Level(1));
    EXPECT_EQ(DiscoveredCount(), 7u);
}

TEST_F(WorldMap, DamagedFilesKeepWhatIsWhole) {
    // Cut short in its second entry; then one that repeats its first key.
    const std::vector<int32_t> fogs[] = {{1 << 30, 1, 0, 0, 0, 2, 2, 1 << 30, 1, 0, 0, 4, 4},
                                         {3, 1, 0, 0, 0, 2, 2, 1, 0, 0, 0, 4, 4, 1, 1, 0, 0, 6, 6}};
    // Each round damages both files, and both faults must be reported, Territory first. TakeErrors
    // hands over the errors of its own round, which is why two are expected each time.
    for (const std::vector<int32_t>& fog : fogs) {
        Engine::DataFolder::Write("SimulateDB/5.dis", {reinterpret_cast<const char*>(fog.data()), fog.size() * 4});
        Engine::DataFolder::Write("SimulateDB/Territory", std::string("\x09\0\0\0\0\0\0\0\x01", 9));
        map.LoadDB(5);
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Territory"), HasSubstr("5.dis")));
        // What stands before the damage is kept. In the second file reading ends at the repeated
        // key, so the third entry adds nothing and the count stays 1.
        EXPECT_EQ(DiscoveredCount(), 1u);
        // The nine-byte territory file still gives (0, 0) to owner 9: another owner is refused,
        // and the same one may claim it again.
        EXPECT_FALSE(map.SetTerritory(0, 0, 8));
        EXPECT_TRUE(map.SetTerritory(0, 0, 9));
    }
}

TEST_F(WorldMap, QuittingBeforeAnyPlayerHasAWorldLeavesTheTerritoryFile) {
    const std::string owned = std::string("\x09", 1) + std::string(16383, 0);
    Engine::DataFolder::Write("SimulateDB/Territory", owned);
    // No player is known yet, so unloading must not write over the stored territory.
    map.UnloadData();
    EXPECT_EQ(Engine::DataFolder::Read("SimulateDB/Territory"), owned);

    // With a player set, unloading does write. LoadDB was not called, so the 9 in the file never
    // reached the map, and the new contents differ while the size stays 16384.
    Orv::Data::Database().SetPlayerOrvID(5);
    map.UnloadData();
    EXPECT_EQ(Engine::DataFolder::FileSize("SimulateDB/Territory"), 16384);
    EXPECT_NE(Engine::DataFolder::Read("SimulateDB/Territory"), owned);
}

TEST_F(WorldMap, NeighboursShareNoBorderAndALostCastleFreesItsGround) {
    // The castle comes first, because its frontier is then fetched under the same key, 9.
    map.AddCastle(9, 2, {101, nullptr});
    WorldManager::FrontierData& frontier = *map.GetFroniterData(9);
    WorldManager::AddHex(0, 0, frontier);
    WorldManager::AddHex(2, 0, frontier);
    WorldManager::BuildMeshes(frontier);
    // 0x3FFFF sets 18 bits. The border shared with (2, 0) clears bit 6 (1 << 6), bit 10 (2 << 9)
    // and bit 5 (4 << 3), which leaves 15 of them, 0x3FB9F.
    EXPECT_EQ(frontier.FrontierTable.at({0, 0}), 0x3FFFFu & ~(1u << 6 | 2u << 9 | 4u << 3));
    EXPECT_EQ(frontier.MainMesh->Data().positions.size(), 30u);
    EXPECT_EQ(frontier.SubMesh->Data().positions.size(), 12u);
    EXPECT_LT(glm::distance(frontier.MainMesh->Data().positions[2], Engine::Vec3(4.33f, 0, 0)), 0.01f);
    // The two hexes were put in by hand and not claimed through SetTerritory, so a rebuild leaves
    // the mesh empty.
    map.BuildFrontier();
    EXPECT_TRUE(frontier.MainMesh->Data().positions.empty());

    EXPECT_TRUE(map.SetTerritory(63, 63, 9));
    // None of the three may succeed: (63, 63) belongs to 9, x = 64 is past the last column, and
    // (1, 2) has an odd sum.
    EXPECT_FALSE(map.SetTerritory(63, 63, 8) || map.SetTerritory(64, 0, 8) || map.SetTerritory(1, 2, 8));
    map.RemoveCastle(9, 101);
    EXPECT_TRUE(map.SetTerritory(63, 63, 8));
}

TEST_F(WorldMap, ShadowCastersAreListedOnceAndOnlyWithRenderers) {
    map.AddShadowcaster(Make("name: bare"));
    // Without renderers there is no list at all. After the last caster is removed, below, there is
    // a list, but an empty one.
    EXPECT_FALSE(map.GetShadowRenderers());
    Engine::SceneObject* figure = Make("children: [{SpriteRenderer: }, {SpriteRenderer: }]");
    map.AddShadowcaster(figure);
    map.AddShadowcaster(figure);
    EXPECT_THAT(*map.GetShadowRenderers(), ElementsAre(testing::SizeIs(2)));
    map.RemoveShadowcaster(figure);
    EXPECT_THAT(*map.GetShadowRenderers(), testing::IsEmpty());
}

TEST_F(WorldMap, RangesPathsAndALevelsMeshAddedOnce) {
    // The centre comes first, then its neighbours, beginning at the left with x - 2. The order is
    // part of the check, and a negative range holds not even the centre.
    EXPECT_THAT(map.GetHexesInRange({4, 2}, 0), ElementsAre(Vector2i{4, 2}));
    EXPECT_THAT(map.GetHexesInRange({4, 2}, 1),
                ElementsAre(Vector2i{4, 2}, Vector2i{2, 2}, Vector2i{3, 1}, Vector2i{5, 1}, Vector2i{6, 2},
                            Vector2i{5, 3}, Vector2i{3, 3}));
    EXPECT_THAT(map.GetHexesInRange({4, 2}, -1), testing::IsEmpty());

    WriteResource("Terrain/NavMesh/flat_Walkable.navmesh", BuildFlatGround({{-50, -50, 100, 100}})->Encode());
    map.LoadNavMesh("none");
    EXPECT_FALSE(WorldManager::FindPath({-40, 0, -40}, {40, 0, 40}));
    map.LoadNavMesh("flat");
    map.LoadNavMesh("flat");
    EXPECT_THAT(LogLines(), testing::Contains("Add Terrain/NavMesh/flat_Walkable to NavMesh Sys, res = True").Times(1));
    // The path leaves out its start and lies on the ground: the heights 2 and 3 that were asked
    // for become 0.
    EXPECT_THAT(WorldManager::FindPath({-40, 2, -40}, {40, 3, 40}).value(), ElementsAre(Engine::Vec3(40, 0, 40)));
    map.UnLoadNavMesh("flat");
    map.UnLoadNavMesh("flat");
    EXPECT_FALSE(WorldManager::FindPath({-40, 0, -40}, {40, 0, 40}));
}

TEST_F(WorldMap, ALevelsMeshIsAddedAgainAfterTheApplicationHasEnded) {
    const std::string flat = BuildFlatGround({{-50, -50, 100, 100}})->Encode();
    WriteResource("Terrain/NavMesh/flat_Walkable.navmesh", flat);
    map.LoadNavMesh("flat");
    // Shutdown takes the added mesh away, and the record of having added it must go too. Otherwise
    // the second load would be skipped as a repeat, and no path would be found.
    Engine::Loop::Shutdown();
    EXPECT_FALSE(WorldManager::FindPath({-40, 0, -40}, {40, 0, 40}));

    WriteResource("Terrain/NavMesh/flat_Walkable.navmesh", flat);
    map.LoadNavMesh("flat");
    EXPECT_THAT(LogLines(), testing::Contains("Add Terrain/NavMesh/flat_Walkable to NavMesh Sys, res = True").Times(2));
    EXPECT_TRUE(WorldManager::FindPath({-40, 0, -40}, {40, 0, 40}));

    // Data that the service cannot use is tried once.
    const auto bare = BuildFlatGround({{-50, -50, 100, 100}});
    // The mesh still encodes, but its one layer is now 200 bytes of value 1. The failure is
    // remembered like a success, so the second load neither logs nor reports again.
    bare->layers.assign(1, std::string(200, 1));
    WriteResource("Terrain/NavMesh/bare_Walkable.navmesh", bare->Encode());
    map.LoadNavMesh("bare");
    map.LoadNavMesh("bare");
    EXPECT_THAT(LogLines(),
                testing::Contains("Add Terrain/NavMesh/bare_Walkable to NavMesh Sys, res = False").Times(1));
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("cannot be used")));
}

TEST_F(WorldMap, ThePathFinderBreaksTiesByTheEstimateThenByOrderAndKeepsToTheGrid) {
    using Pathfinding::Node;
    DataSystem::SetFog(false);
    const auto level = Level(1);
    // A ring of blocking hexes around (10, 6).
    for (const auto& [x, y] : {std::pair{8, 6}, {9, 5}, {9, 7}, {12, 6}, {11, 7}, {11, 5}}) {
        level->HexMap[x][y >> 1].Blend = kBlocking << 3;
    }
    map.LoadData(level);
    Pathfinding::WorldGrid& grid = *map.SearchGrid();
    const auto addresses = [](const std::vector<Node*>& nodes) {
        std::vector<Vector2i> found;
        for (const Node* node : nodes) found.push_back({node->x, node->y});
        return found;
    };
    // A corner has two neighbours, as the other four steps leave the grid. GetNode takes a column
    // and a row, while a node's own y is the doubled one, hence (1, 1) for row 0 of column 1.
    EXPECT_THAT(addresses(grid.GetNeighbours(*grid.GetNode(0, 0))), ElementsAre(Vector2i{2, 0}, Vector2i{1, 1}));
    EXPECT_EQ(grid.GetNode(kSize, 0), nullptr);
    EXPECT_EQ(grid.GetNode(0, kSize / 2), nullptr);

    const auto search = [&](Vector2i from, Vector2i to) {
        // Stays empty unless the callback runs, which tells "no answer" from "an empty path".
        std::optional<std::vector<Vector2i>> told;
        Pathfinding::Pathfinder(grid, grid.GetNode(from.x, from.y >> 1), grid.GetNode(to.x, to.y >> 1),
                                [&](const std::vector<Node*>& path) { told = addresses(path); })
            .FindPath();
        return told;
    };
    // (2, 2) and (1, 1) tie on both costs, and (2, 2) comes first; then (3, 1) is nearer the goal than (1, 1), which
    // is never taken up, so its neighbour (0, 0) is never reached.
    EXPECT_THAT(search({0, 2}, {4, 0}), testing::Optional(ElementsAre(Vector2i{2, 2}, Vector2i{3, 1}, Vector2i{4, 0})));
    EXPECT_EQ(grid.GetNode(0, 0)->parentNode, nullptr);
    // Both a goal equal to the start and a goal closed in by the ring are answered with an empty
    // path.
    EXPECT_THAT(search({4, 2}, {4, 2}), testing::Optional(testing::IsEmpty()));
    EXPECT_THAT(search({0, 2}, {10, 6}), testing::Optional(testing::IsEmpty()));
}

TEST_F(WorldMap, ThePathFinderMatchesAnExhaustiveSearch) {
    using Pathfinding::Node;
    // Fog would hide the real costs, and both searches have to add up the same ones.
    DataSystem::SetFog(false);
    for (int round = 0; round < 30; ++round) {
        const auto level = Level(1);
        for (auto& column : level->HexMap) {
            for (MP_HexData& hex : column) hex.Blend = Engine::Random::RangeInclusive(1, kBlocking) << 3;
        }
        map.LoadData(level);
        Pathfinding::WorldGrid& grid = *map.SearchGrid();
        Node* start = grid.GetNode(round % kSize, 3);

        // The reference answer: costs are lowered until nothing changes. A node is taken up again
        // just when its cost strictly falls, so the loop ends. The start costs 0, since a hex is
        // paid for on entering it.
        std::map<Node*, int> cheapest{{start, 0}};
        for (std::vector<Node*> changed{start}; !changed.empty();) {
            // The exchange takes the whole batch and leaves the vector empty, so the nodes pushed
            // below form the next batch.
            for (Node* node : std::exchange(changed, {})) {
                for (Node* next : grid.GetNeighbours(*node)) {
                    const int cost = cheapest[node] + next->mCost();
                    if (cheapest.contains(next) && cheapest[next] <= cost) continue;
                    cheapest[next] = cost;
                    changed.push_back(next);
                }
            }
        }
        for (int x = 0; x < kSize; x += 3) {
            Node* target = grid.GetNode(x, x % 8);
            int cost = 0;
            // Six searches share one grid whose nodes store search results, so leftovers of one
            // must not sway the next. An unreachable target gives an empty path and a sum of 0, as
            // does the start itself, which is the target at x = 3 in round 3.
            Pathfinding::Pathfinder(grid, start, target, [&](const std::vector<Node*>& path) {
                for (const Node* step : path) cost += step->mCost();
            }).FindPath();
            EXPECT_EQ(cost, cheapest.contains(target) ? cheapest[target] : 0);
        }
    }
}

}  // namespace
}  // namespace Testing
