/*
 * Walks soldiers through collision boxes and compares the changes the boxes report with what
 * entered and left. Each box writes its name and change to one shared list, so a test can follow
 * several boxes at once. The cases cover filtering by layer and exception, switching a box off,
 * and boxes linked into a chain that answer for their neighbours.
 */
#include "army/effects/collision_box.hpp"

#include "engine/physics/box_shape.hpp"
#include "engine/scene/layers.hpp"
#include "support/engine_test.hpp"

namespace {

using Engine::SceneObject;
using Engine::Vec3;
using Testing::RunFrames;

// Boxes along the x axis, and soldiers walked in and out of them in real fixed steps.
class CollisionBoxes : public Testing::EngineTest {
protected:
    CollisionBox& MakeBox(float x, std::string_view name = "Box") {
        auto& box =
            *Make(fmt::format("{{name: {}, BoxShape: {{}}, CollisionBox: {{}}}}", name))->GetComponent<CollisionBox>();
        RunFrames();
        // The listener holds its own copy of the name and a share of the list, so it stays valid
        // after this call and after the fixture has gone.
        box.Setup({x, 0, 0}, {2, 2, 2}, Engine::Quat(1, 0, 0, 0),
                  {Engine::kApplication,
                   [changes = changes, name = std::string(name)](int change) { changes->emplace_back(name, change); }});
        box.AddLayer(kTeam);
        return box;
    }

    // Starts at x = 100, away from the boxes, so nothing is counted before the first walk. The
    // description already gives one shape, so the loop adds boxes - 1 more.
    SceneObject* MakeSoldier(int layer, int boxes = 1) {
        SceneObject* soldier =
            Make(fmt::format("{{layer: {}, position: [100, 0, 0], BoxShape: {{size: 0.5}}}}", layer));
        for (int i = 1; i < boxes; ++i) soldier->AddComponent<Engine::BoxShape>()->size = Vec3(0.5f);
        return soldier;
    }

    // Frames must run after the move, since contacts are found in the physics steps and not by
    // setting the position.
    static void Walk(SceneObject* soldier, float x) {
        soldier->SetPosition({x, 0, 0});
        RunFrames(2);
    }

    std::vector<int> ChangesOf(std::string_view name) const {
        std::vector<int> found;
        for (const auto& [box, change] : *changes) {
            if (box == name) found.push_back(change);
        }
        return found;
    }

    const int kTeam = Engine::Layers::Find("Team");
    // Shared with the boxes' listeners, which the closing scene may still call once the fixture is gone.
    std::shared_ptr<std::vector<std::pair<std::string, int>>> changes =
        std::make_shared<std::vector<std::pair<std::string, int>>>();
};

TEST_F(CollisionBoxes, CountsWatchedObjectsPerShapeAsTheyComeAndGo) {
    CollisionBox& box = MakeBox(0);
    SceneObject* twoShapes = MakeSoldier(kTeam, 2);
    SceneObject* unwatched = MakeSoldier(Engine::Layers::kDefault);
    SceneObject* excepted = MakeSoldier(kTeam);
    box.AddExcept(excepted);
    // Adding the same object twice must do no harm; it is still ignored on the way in and on the
    // way out.
    box.AddExcept(excepted);

    for (SceneObject* soldier : {twoShapes, unwatched, excepted}) Walk(soldier, 0.5f);
    // The soldier with two shapes is reported twice and listed twice, once for each shape; the
    // other two add nothing.
    EXPECT_EQ(ChangesOf("Box"), (std::vector{1, 1}));
    EXPECT_EQ(box.collisions(), (std::vector{twoShapes, twoShapes}));
    EXPECT_TRUE(box.isCollision());

    // Leaving, the ignored ones are not counted off either.
    for (SceneObject* soldier : {unwatched, excepted, twoShapes}) Walk(soldier, 10);
    EXPECT_EQ(ChangesOf("Box"), (std::vector{1, 1, -1, -1}));
    EXPECT_FALSE(box.isCollision());

    box.RemoveLayer(kTeam);
    Walk(twoShapes, 0);
    // Still the four earlier changes: with its layer removed, the soldier can walk in without
    // being reported.
    EXPECT_EQ(ChangesOf("Box").size(), 4u);
    EXPECT_EQ(box.size(), Vec3(2));
}

TEST_F(CollisionBoxes, SwitchingOffCountsEverythingOutAtOnceAndForgetsTheCallback) {
    CollisionBox& box = MakeBox(0);
    for (int i = 0; i < 3; ++i) Walk(MakeSoldier(kTeam), 0);
    ASSERT_EQ(box.collisions().size(), 3u);
    box.SetEnabled(false);
    // Switching off reports the three soldiers in a single change of -3, where walking out gives
    // -1 per shape.
    EXPECT_EQ(ChangesOf("Box"), (std::vector{1, 1, 1, -3}));
    EXPECT_TRUE(box.collisions().empty());

    box.SetEnabled(true);
    SceneObject* late = MakeSoldier(kTeam);
    Walk(late, 0);
    Walk(late, 10);
    // The callback is gone after switching off, so a soldier coming and going adds nothing to the
    // four changes.
    EXPECT_EQ(ChangesOf("Box").size(), 4u);
}

TEST_F(CollisionBoxes, AChainTellsWhatLiesAheadOrBehindAndClosesWhenABoxLeaves) {
    CollisionBox& a = MakeBox(0, "A");
    CollisionBox& b = MakeBox(1.5f, "B");
    CollisionBox& c = MakeBox(3, "C");
    for (CollisionBox* box : {&a, &b, &c}) box->setLayer(kTeam);
    a.setNext(&b);
    b.setNext(&c);
    // The boxes overlap, and each is on a watched layer, yet a neighbour is never counted.
    RunFrames(2);
    EXPECT_TRUE(changes->empty());

    Walk(MakeSoldier(kTeam), 3.8f);
    EXPECT_EQ(ChangesOf("C"), (std::vector{1}));
    // Only C is touched, yet A answers yes, so the question is passed along the chain through B. C
    // counts itself when asked about the front, while A and B do not see what lies ahead of them.
    EXPECT_TRUE(a.isCollisionNext());
    EXPECT_TRUE(c.isCollisionFront());
    EXPECT_FALSE(a.isCollisionFront());
    EXPECT_FALSE(b.isCollisionFront());

    b.SetEnabled(false);
    // A and C are joined around B, but B keeps its own link to C, which is why it can still answer
    // at the end of the test.
    EXPECT_EQ(a.next(), &c);
    EXPECT_EQ(c.front(), &a);
    EXPECT_EQ(b.next(), &c);

    c.ShowInfo();
    EXPECT_THAT(LogLines(), testing::Contains(testing::HasSubstr("C==============================")));
    EXPECT_THAT(LogLines(), testing::Contains(testing::HasSubstr("/ Layer :11")));
    EXPECT_THAT(LogLines(), testing::Contains(testing::HasSubstr("A==============================")));

    // A chain closed on itself still answers.
    c.setNext(&a);
    // The links now run from A to C and back to A, so the search has to stop by itself instead of
    // following them forever.
    EXPECT_TRUE(a.isCollisionNext());
    EXPECT_TRUE(b.isCollisionNext());
}

}  // namespace
