#include "simserver/request_command.hpp"
#include "support/world_test.hpp"
#include "world/map/world_manager.hpp"

namespace Testing {
namespace {

using Engine::Vec3;
using Orv::DataSystem;
using Orv::Data::WorldManager;
using testing::ElementsAre;
using testing::IsEmpty;

void ExpectNear(const std::vector<Vec3>& actual, const std::vector<Vec3>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_LT(glm::distance(actual[i], expected[i]), 0.002f) << i;
}

class Ribbons : public WorldTest {
protected:
    WorldManager& map = DataSystem::WorldManager();
};

TEST_F(Ribbons, ADragLineSnapsToWholeUnitsAndRefillsTheSameMesh) {
    const auto mesh = map.GetStraightData().line;
    const int key = map.AddLine(Vec3(2.7f, 1, -3.2f), Vec3(10.1f, 0, -3.9f), Engine::kBlack);
    map.BuildStraightData();
    ExpectNear(mesh->Data().positions, {{2, 0, -3.5f}, {2, 0, -2.5f}, {9.4f, 0, -3.5f}, {9.4f, 0, -2.5f}});
    ExpectNear(mesh->Data().uvs, {{0, 0, 0}, {0, 1, 0}, {8, 0, 0}, {8, 1, 0}});

    EXPECT_NE(map.AddLine(Vector2i{0, 0}, Vector2i{4, 0}, Engine::kWhite), key);
    map.BuildStraightData();
    EXPECT_THAT(mesh->Data().subMeshes[0], ElementsAre(0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5));
    EXPECT_TRUE(map.RemoveLine(key));
    map.BuildStraightData();
    EXPECT_THAT(mesh->Data().colors, testing::AllOf(testing::SizeIs(4), testing::Each(Engine::kWhite)));

    // Nobody is left to remove it.
    EnterWorld();
    map.BuildStraightData();
    EXPECT_THAT(mesh->Data().positions, IsEmpty());

    map.Release();
    EXPECT_EQ(map.AddLine(Vec3(), Vec3(5), Engine::kWhite), 0);
    EXPECT_FALSE(map.RemoveLine(key));
}

TEST_F(Ribbons, ALinkFollowsItsObjectsAndNeedsRoom) {
    const auto from = AddArmy(kAlly, {}), to = AddArmy(kPlayer, {3, 0, 0});
    EXPECT_EQ(map.AddLink(from->UID(), 99999), 0);
    ASSERT_NE(map.AddLink(from->UID(), to->UID()), 0);
    const Engine::MeshData& mesh = map.GetLinkData()->Data();
    map.BuildLinkData();
    ExpectNear(mesh.positions, {{1, 0, -0.5f}, {1, 0, 0.5f}, {2, 0, -0.5f}, {2, 0, 0.5f}});
    ExpectNear(mesh.uvs, {{-1, 0, 1}, {-1, 1, 1}, {0, 0, 1}, {0, 1, 1}});
    EXPECT_EQ(mesh.colors[0], WorldManager::PATH_TEAM);

    to->ModelRoot()->SetPosition({2, 0, 0});
    map.BuildLinkData();
    EXPECT_THAT(mesh.positions, IsEmpty());
    to->ModelRoot()->SetPosition({9, 0, 0});
    Remove(to);
    map.BuildLinkData();
    EXPECT_THAT(mesh.positions, IsEmpty());
}

TEST_F(Ribbons, AMarchPathIsTrimmedAtBothEndsAndCountsFromItsGoal) {
    map.BeginMarch();
    map.AddMarchPath({{0, 0, 0}, {1.9f, 0, 0}}, Engine::kWhite);
    map.AddMarchPath({{0, 0, 0}}, Engine::kWhite);
    map.AddMarchPath({{0, 0, -0.5f}, {0, 0, 0}, {4, 0, 0}, {4, 0, 3}}, Engine::kWhite);
    map.EndMarch();
    const Engine::MeshData& mesh = map.BuildMarchLine()->Data();
    ExpectNear(mesh.positions, {{4.5f, 0, 0},
                                {3.5f, 0, 0},
                                {4.5f, 0, 2},
                                {3.5f, 0, 2},
                                {0.5f, 0, -0.5f},
                                {0.5f, 0, 0.5f},
                                {4, 0, -0.5f},
                                {4, 0, 0.5f}});
    ExpectNear(mesh.uvs,
               {{2, 0, 0}, {2, 1, 0}, {0, 0, 0}, {0, 1, 0}, {5.5f, 0, 0}, {5.5f, 1, 0}, {2, 0, 0}, {2, 1, 0}});

    // A trim may use up several short stretches.
    map.BeginMarch();
    map.AddMarchPath({{0, 0, 0}, {0.4f, 0, 0}, {0.8f, 0, 0}, {3, 0, 0}, {3, 0, 0.5f}}, Engine::kBlack);
    map.EndMarch();
    ExpectNear(mesh.positions, {{1, 0, -0.5f}, {1, 0, 0.5f}, {2.5f, 0, -0.5f}, {2.5f, 0, 0.5f}});
    ExpectNear(mesh.uvs, {{1.5f, 0, 0}, {1.5f, 1, 0}, {0, 0, 0}, {0, 1, 0}});
    EXPECT_THAT(mesh.colors, testing::AllOf(testing::SizeIs(4), testing::Each(Engine::kBlack)));
    EXPECT_THAT(mesh.subMeshes, ElementsAre(ElementsAre(0, 1, 2, 3, 2, 1)));
}

// The lists that a mesh gives up at the end of a step come back to be refilled two steps later.
TEST_F(Ribbons, EachStepLeavesTheMarchMeshOnlyItsOwnLines) {
    const auto line = map.BuildMarchLine();
    const Engine::MeshData& mesh = line->Data();
    const auto step = [&](std::initializer_list<std::vector<Vec3>> paths) {
        map.BeginMarch();
        for (const std::vector<Vec3>& path : paths) map.AddMarchPath(path, Engine::kWhite);
        map.EndMarch();
    };
    step({{{0, 0, 0}, {5, 0, 0}}, {{0, 0, 2}, {5, 0, 2}}});
    // Whatever else the mesh was given goes with the lists it gives up.
    line->Edit().ComputeNormals();
    line->Edit().Triangles(1) = {0, 1, 2};
    step({{{0, 0, 4}, {4, 0, 4}}});
    step({{{0, 0, 6}, {3, 0, 6}}});
    ExpectNear(mesh.positions, {{1, 0, 5.5f}, {1, 0, 6.5f}, {2, 0, 5.5f}, {2, 0, 6.5f}});
    ExpectNear(mesh.uvs, {{1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {0, 1, 0}});
    EXPECT_THAT(mesh.colors, testing::SizeIs(4));
    EXPECT_THAT(mesh.normals, IsEmpty());
    EXPECT_THAT(mesh.subMeshes, ElementsAre(ElementsAre(0, 1, 2, 3, 2, 1)));

    // A step without a marching army leaves nothing but one empty sub-mesh, whichever lists it hands over.
    for (int again = 0; again < 2; ++again) {
        step({});
        EXPECT_THAT(mesh.positions, IsEmpty());
        EXPECT_THAT(mesh.uvs, IsEmpty());
        EXPECT_THAT(mesh.colors, IsEmpty());
        EXPECT_THAT(mesh.normals, IsEmpty());
        EXPECT_THAT(mesh.subMeshes, ElementsAre(IsEmpty()));
    }
}

TEST_F(Ribbons, MarchLinesTellTheSidesShortenAndEndWithTheMarch) {
    const Engine::MeshData& mesh = map.BuildMarchLine()->Data();
    float z = 0;
    for (const int64_t owner : {kPlayer, kAlly, kEnemy}) {
        z += 40;
        RequestCommand::SendMarch(AddArmy(owner, {0, 0, z})->UID(), ToVector3s({20, 0, z}), true);
    }
    RunSeconds(0.5f);
    ASSERT_EQ(mesh.colors.size(), 12u);
    EXPECT_THAT((std::array{mesh.colors[0], mesh.colors[4], mesh.colors[8]}),
                ElementsAre(WorldManager::PATH_MYSELF, WorldManager::PATH_TEAM, WorldManager::PATH_ENEMY));
    const float length = mesh.uvs[0].x;
    RunSeconds(1);
    EXPECT_LT(mesh.uvs.at(0).x, length - 1);
    RunSeconds(15);
    EXPECT_THAT(mesh.positions, IsEmpty());
}

}  // namespace
}  // namespace Testing
