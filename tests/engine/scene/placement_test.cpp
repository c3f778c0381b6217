#include <random>

#include "engine/scene/scene_object.hpp"
#include "support/engine_test.hpp"

namespace Testing {
namespace {

using namespace Engine;
using Placement = EngineTest;

// Where an object stands, worked out afresh from its own and its parents' local placements.
Mat4 Expected(const SceneObject& object) {
    const Mat4 own = Trs(object.LocalPosition(), object.LocalRotation(), object.LocalScale());
    return object.Parent() ? Expected(*object.Parent()) * own : own;
}

// Moves, turns and reparents at random in a small tree, reading some parts and not others, as a walking figure whose
// parts nobody reads: every part that is read stands where its parents put it, and faces the way they turned it.
TEST_F(Placement, EveryPartStandsWhereItsParentsPutItWhicheverWereReadBefore) {
    std::mt19937 random(7);
    const auto pick = [&random](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    std::vector<SceneObject*> objects = {SceneObject::Create("root")};
    for (int i = 1; i < 12; ++i) objects.push_back(SceneObject::Create("part", objects[pick(i)]));

    for (int step = 0; step < 4000; ++step) {
        SceneObject& object = *objects[pick(std::ssize(objects))];
        switch (pick(9)) {
            case 0:
            case 1:
                object.SetLocalPosition({pick(9) - 4, pick(3), pick(9) - 4});
                break;
            case 2:
                object.SetLocalRotation(AngleAxis(static_cast<float>(pick(8) * 45), kUp));
                break;
            case 3:
                object.SetPosition({pick(9) - 4, 0, pick(9) - 4});
                break;
            case 4: {
                // Only under an object that is not its own descendant.
                SceneObject* parent = objects[pick(std::ssize(objects))];
                if (!parent->IsWithin(object)) object.SetParent(parent, pick(2) ? Keep::World : Keep::Local);
                break;
            }
            case 5:
                object.SetLocalScale(Vec3(static_cast<float>(pick(3) + 1)));
                break;
            case 6:
                // A part made under one that has moved since its last read.
                if (objects.size() < 24) objects.push_back(SceneObject::Create("new part", &object));
                break;
            default: {
                // Where it stands, which way it faces, or both: each is worked out on its own when asked for.
                const int read = pick(3);
                const Mat4 expected = Expected(object);
                if (read != 1) ASSERT_LT(glm::distance(object.Position(), Vec3(expected[3])), 1e-3f) << "step " << step;
                // Scaled down by many parents, the way is too short for Normalized.
                const Vec3 way = Vec3(expected * Vec4(kForward, 0));
                if (read != 0) ASSERT_LT(glm::distance(object.Forward(), way / glm::length(way)), 1e-3f) << step;
            }
        }
    }
}

}  // namespace
}  // namespace Testing
