/*
 * Builds small worlds, asks for paths through them and compares corners and lengths with figures
 * that can be worked out by hand. The path tests call Navigation directly, while the agent tests
 * put components into the scene and run frames, so that movement, turning and obstacles act
 * together. Meshes and obstacles meet in the static Navigation interface, and some tests turn on
 * the order in which they were added. A ground rectangle reads as x, z, width and depth.
 */
#include "engine/navigation/navigation.hpp"

#include <glm/gtx/closest_point.hpp>

#include "engine/navigation/navigation_agent.hpp"
#include "engine/navigation/navigation_data.hpp"
#include "engine/navigation/navigation_obstacle.hpp"
#include "engine/time/time.hpp"
#include "support/engine_test.hpp"
#include "support/flat_ground.hpp"

namespace {

using namespace Engine;
using namespace Testing;
using Status = NavigationPath::Status;

// Two fields that are joined only at their far end.
const std::vector<Rect> kHorseshoe{{-100, -100, 90, 200}, {10, -100, 90, 200}, {-10, 80, 20, 20}};

// Fewer than two corners give 0, so a lower bound on the length also fails when no path came back.
float Length(const std::vector<Vec3>& corners) {
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

template <class T>
T* Spawn(Vec3 position) {
    SceneObject* object = SceneObject::Create("Thing");
    object->SetPosition(position);
    return object->AddComponent<T>();
}

NavigationObstacle* Block(Vec3 position) {
    auto* obstacle = Spawn<NavigationObstacle>(position);
    obstacle->SetRadius(5);
    return obstacle;
}

class Paths : public EngineTest {};
class Agents : public EngineTest {};

TEST_F(Paths, AreStraightInTheOpenAndHugCorners) {
    AddFlatGround(kHorseshoe);
    const Vec3 from(-93.3f, 0, -88), to(-17, 0, 61.7f);
    // Exact equality: both ends come back unrounded, with no corner between them.
    EXPECT_EQ(Navigation::FindPath(from, to).corners, (std::vector{from, to}));

    const NavigationPath around = Navigation::FindPath({-80, 0, -70}, {75, 0, -60});
    EXPECT_EQ(around.status, Status::Complete);
    // The taut line round the two inner corners is about 165.5 + 20 + 154.4 = 339.9, which leaves
    // the path less than 6.8 to spare.
    const float shortest = Length({{-80, 0, -70}, {-10, 0, 80}, {10, 0, 80}, {75, 0, -60}});
    EXPECT_GE(Length(around.corners), shortest);
    EXPECT_LT(Length(around.corners), shortest * 1.02f);
}

TEST_F(Paths, EndShortOfAGoalThatIsCutOffAndFailFarFromTheMesh) {
    EXPECT_FALSE(Navigation::FindPath({}, {1, 0, 1}).Found());
    AddFlatGround({{0, 0, 20, 20}, {40, 0, 20, 20}});
    const NavigationPath path = Navigation::FindPath({5, 0, 10}, {50, 0, 10});
    // The goal stands on the second island, so the path stops at the edge of the first, near x =
    // 20.
    EXPECT_EQ(path.status, Status::Partial);
    EXPECT_NEAR(path.corners.back().x, 19.5f, 0.6f);

    // This goal is on no ground at all, 20 from the nearest edge, and counts as not found instead
    // of partial.
    EXPECT_FALSE(Navigation::FindPath({5, 0, 10}, {5, 0, 40}).Found());
    EXPECT_FALSE(Navigation::FindPath({5, 0, 10}, {NAN, 0, 10}).Found());
    EXPECT_FALSE(Navigation::FindPath({5, 0, 10}, {6, 0, 10}, 2).Found());
    EXPECT_EQ(Navigation::NearestPoint({5, 3, 10}, 10), Vec3(5, 0, 10));
    EXPECT_NEAR(Navigation::NearestPoint({10, 0, -8}, 10).value().z, 0.5f, 0.6f);
    // 8 along both axes is 11.3 from the corner at the origin, out of a reach of 10, while the
    // point before it is only 8 from its edge.
    EXPECT_FALSE(Navigation::NearestPoint({-8, 0, -8}, 10));
}

TEST_F(Paths, GoRoundAnObstacleUntilItIsDestroyed) {
    AddFlatGround();
    // One in the middle of a tile, and one across the corner of four.
    for (const Vec3& center : {Vec3(12, 0, 12), Vec3(-4, 0, -4)}) {
        const Vec3 from = center - Vec3(30, 0, 0), to = center + Vec3(30, 0, 0);
        SceneObject& building = Block(center)->Object();
        // Deactivating does not lift the block: the detour is expected while the building is
        // inactive, and the straight line only after its destruction.
        building.SetActive(false);
        // The straight way is 60. The tightest way round a circle of radius 5 is two tangents of
        // 29.58 and an arc of 1.67, about 60.83 in all.
        EXPECT_GT(Length(Navigation::FindPath(from, to).corners), 60.8f);
        EXPECT_NEAR(glm::distance(Navigation::NearestPoint(center, 10).value(), center), 5.4f, 0.45f);

        building.Destroy();
        RunFrames();
        EXPECT_EQ(Navigation::FindPath(from, to).corners, (std::vector{from, to}));
    }
}

TEST_F(Paths, SeeAWallOfManyObstaclesMadeBeforeTheMesh) {
    // Circles of radius 5 set 2 apart overlap, so they leave no gap between them. The mesh is
    // added afterwards and must take in obstacles that already exist.
    for (float z = -100; z <= 100; z += 2) Block({0, 0, z});
    AddFlatGround();
    EXPECT_EQ(Navigation::FindPath({-30, 0, 0}, {30, 0, 0}).status, Status::Partial);
}

TEST_F(Paths, CrossAHexMapWithoutTouchingItsHolesOrBuildings) {
    constexpr float kSide = 5;
    std::vector<Vec3> triangles, open, blocked;
    for (int index = 0; index < 32 * 32; ++index) {
        const int x = index % 32, y = index / 32;
        // Columns are 7.5 apart and rows 8.66, with odd columns shifted by half a row, so that the
        // hexagons share their edges.
        const Vec3 center(1.5f * kSide * x, 0, -std::sqrt(3.0f) * kSide * (y + x % 2 / 2.0f));
        // Lakes and buildings, too few to cut anything off.
        const int lot = (x * 7 + y * 13 + x * y) % 11;
        // Odd columns and the outer rows stay open, which keeps every open cell joined to the
        // rest. A lot of 0 or 1 is a hole without triangles and 2 is an obstacle: x = 2, y = 2
        // gives 44 % 11 = 0, a hole, and x = 4, y = 3 gives 79 % 11 = 2, an obstacle.
        const bool inland = x % 31 != 0 && y % 31 != 0 && x % 2 == 0;
        (inland && lot < 3 ? blocked : open).push_back(center);
        if (inland && lot == 2) Block(center);
        for (int side = 0; side < 6 && !(inland && lot < 2); ++side) {
            const auto corner = [&](int at) { return center + AngleAxis(60.0f * at, kUp) * kRight * kSide; };
            triangles.insert(triangles.end(), {center, corner(side), corner(side + 1)});
        }
    }
    Navigation::Add(NavigationData::Build(triangles));
    for (size_t trip = 0; trip < 300; ++trip) {
        const Vec3 from = open[trip * 37 % open.size()], to = open[(trip * 211 + 5) % open.size()];
        const NavigationPath path = Navigation::FindPath(from, to);
        ASSERT_EQ(path.status, Status::Complete);
        ASSERT_EQ(path.corners.back(), to);
        ASSERT_LT(Length(path.corners), glm::distance(from, to) * 1.25f + 15);
        for (size_t i = 1; i < path.corners.size(); ++i) {
            for (const Vec3& center : blocked) {
                const Vec3 nearest = glm::closestPointOnLine(center, path.corners[i - 1], path.corners[i]);
                // The limit is the hexagon's inner radius, about 4.33. Being a negated less-than,
                // it also passes for a segment of no length, whose nearest point is NaN.
                ASSERT_FALSE(glm::distance(nearest, center) < kSide * std::sqrt(0.75f));
            }
        }
    }
}

TEST_F(Paths, UseTheLevelThatWasAddedOrSelectedLast) {
    const std::string file = BuildFlatGround({{0, 0, 50, 50}})->Encode();
    WriteResource("Level.navmesh", file);
    // One missing byte must make the load fail with a single error, not yield a partial mesh.
    WriteResource("Cut.navmesh", file.substr(0, file.size() - 1));
    EXPECT_FALSE(Resources::Load<NavigationData>("Cut"));
    EXPECT_EQ(TakeErrors().size(), 1u);

    const NavigationHandle first = Navigation::Add(Resources::Load<NavigationData>("Level"));
    const NavigationHandle second = AddFlatGround({{-50, -50, 50, 50}});
    // The second mesh covers only negative coordinates, so a miss here shows that adding it
    // replaced the first as the one in use.
    EXPECT_FALSE(Navigation::NearestPoint({25, 0, 25}, 1));
    Navigation::Select(first);
    EXPECT_TRUE(Navigation::NearestPoint({25, 0, 25}, 1));
    Navigation::Remove(first);
    EXPECT_FALSE(first.IsValid());
    EXPECT_TRUE(second.IsValid());
    EXPECT_TRUE(Navigation::NearestPoint({-25, 0, -25}, 1));
}

TEST_F(Agents, AThousandHaveTheirWholePathAtOnceAndArrive) {
    AddFlatGround(kHorseshoe);
    std::vector<std::pair<NavigationAgent*, Vec3>> orders;
    for (int i = 0; i < 1000; ++i) {
        // Starts fill the left field in rows of 40: agent 41 stands at x = -93, z = -83. Even
        // agents go to their mirrored position and odd ones share one goal, so agents must not
        // push each other off it.
        auto* agent = Spawn<NavigationAgent>({-95 + i % 40 * 2, 0, -90 + i / 40 * 7});
        const Vec3 goal = i % 2 ? Vec3(50, 0, -50) : -agent->Position();
        agent->SetSpeed(200);
        ASSERT_TRUE(agent->SetDestination(goal));
        ASSERT_EQ(agent->Corners().back(), goal);
        orders.emplace_back(agent, goal);
    }
    // At speed 200 this allows 500 units. Agent 1, for one, has about 345 to go.
    RunSeconds(2.5f);
    for (const auto& [agent, goal] : orders) {
        ASSERT_LT(glm::distance(agent->Position(), goal), 0.1f);
        // An agent that has arrived reports its own position as its destination.
        ASSERT_EQ(agent->Destination(), agent->Position());
    }
}

TEST_F(Agents, FaceTheirWayAndStandWhileStoppedOrPaused) {
    AddFlatGround();
    auto* agent = Spawn<NavigationAgent>({});
    agent->SetSpeed(4);
    agent->SetDestination({50, 0, 0});
    RunSeconds(1);
    EXPECT_NEAR(agent->Position().x, 4, 0.1f);
    EXPECT_NEAR(agent->Object().Forward().x, 1, 0.001f);

    const Vec3 halt = agent->Position();
    agent->SetStopped(true);
    // A new goal is accepted while stopped, but the agent neither moves nor turns towards it, as
    // the unchanged facing shows later.
    agent->SetDestination({0, 0, 50});
    RunSeconds(0.5f);
    agent->SetStopped(false);
    Time::SetScale(0);
    RunSeconds(0.5f);
    EXPECT_EQ(agent->Position(), halt);
    EXPECT_NEAR(agent->Object().Forward().x, 1, 0.001f);
    // A goal that is refused leaves the former destination in force.
    EXPECT_FALSE(agent->SetDestination({500, 0, 0}));
    EXPECT_EQ(agent->Destination(), Vec3(0, 0, 50));
}

TEST_F(Agents, WalkRoundWhatIsBuiltInTheirWayAndOutOfWhatIsBuiltOnThem) {
    AddFlatGround();
    auto* agent = Spawn<NavigationAgent>({-30, 0, 0});
    agent->SetSpeed(30);
    agent->SetDestination({30, 0, 0});
    // Both obstacles appear after the path was laid: one across it, the other centred 1 from the
    // agent, which then starts inside its radius.
    Block({});
    Block({-31, 0, 0});
    for (int frame = 0; frame < 180; ++frame) {
        RunFrames();
        // Checked after each frame, since the final position alone would not show a walk straight
        // through the obstacle. The radius is 5, less 0.1 of slack.
        ASSERT_GT(glm::length(agent->Position()), 4.9f);
    }
    EXPECT_EQ(agent->Position(), Vec3(30, 0, 0));
}

}  // namespace
