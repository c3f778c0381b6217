#include <map>
#include <random>
#include <set>

#include "engine/scene/scenes.hpp"
#include "support/engine_test.hpp"

namespace Testing {
namespace {

using namespace Engine;
using SiblingOrder = EngineTest;

// Objects are made, destroyed, reordered and moved between parents and the roots at random, many in the way a pool
// hands out the oldest of its waiting instances: its first child. Every parent's children, and the roots, keep the
// order of a plain list that had the same done to it.
TEST_F(SiblingOrder, IsWhatAPlainListWouldKeepWhateverIsMovedWhere) {
    std::mt19937 random(11);
    const auto pick = [&random](size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); };
    std::vector<SceneObject*> parents;
    // None stands for the roots.
    std::map<SceneObject*, std::vector<SceneObject*>> expected = {{nullptr, {}}};
    for (int i = 0; i < 3; ++i) expected[parents.emplace_back(SceneObject::Create("parent"))] = {};
    std::set<SceneObject*> ours;
    const auto place = [&](SceneObject* object) -> std::vector<SceneObject*>& { return expected.at(object->Parent()); };
    const auto make = [&](SceneObject* parent) {
        SceneObject* object = SceneObject::Create("child", parent);
        ours.insert(object);
        expected[parent].push_back(object);
    };
    for (int i = 0; i < 300; ++i) make(parents[pick(3)]);

    for (int step = 0; step < 6000; ++step) {
        SceneObject* parent = pick(5) == 0 ? nullptr : parents[pick(3)];
        std::vector<SceneObject*>& into = expected[parent];
        std::vector<SceneObject*>& from = expected[parents[pick(3)]];
        SceneObject* any = *std::next(ours.begin(), static_cast<std::ptrdiff_t>(pick(ours.size())));
        switch (step % 500 == 0 ? 7 : pick(7)) {
            case 7:
                // Most of them, the oldest first.
                if (&from != &into) {
                    for (size_t left = from.size() / 4; from.size() > left; from.erase(from.begin())) {
                        from.front()->SetParent(parent, Keep::Local);
                        into.push_back(from.front());
                    }
                }
                break;
            case 0:
            case 1:
                // A pool's spawn and despawn.
                if (!from.empty() && from.front()->Parent() != parent) {
                    SceneObject* first = from.front();
                    from.erase(from.begin());
                    first->SetParent(parent, Keep::Local);
                    into.push_back(first);
                }
                break;
            case 2:
                if (any->Parent() != parent) {
                    std::erase(place(any), any);
                    any->SetParent(parent, Keep::Local);
                    into.push_back(any);
                }
                break;
            case 3: {
                std::vector<SceneObject*>& siblings = place(any);
                int index = static_cast<int>(pick(siblings.size() + 3)) - 1;
                // Among the roots, which hold others too, only the ends mean the same in both lists.
                if (!any->Parent() && index > 0) index = std::numeric_limits<int>::max();
                std::erase(siblings, any);
                siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), any);
                any->SetSiblingIndex(index);
                break;
            }
            case 4:
                std::erase(place(any), any);
                ours.erase(any);
                any->DestroyNow();
                [[fallthrough]];
            default:
                if (ours.size() < 300 || pick(2) == 0) make(parent);
        }

        for (const SceneObject* holder : parents) {
            const std::vector<SceneObject*>& children = expected[const_cast<SceneObject*>(holder)];
            ASSERT_EQ(std::vector<SceneObject*>(holder->Children()), children) << "step " << step;
            ASSERT_EQ(holder->ChildCount(), std::ssize(children));
            for (int i = 0; i < holder->ChildCount(); ++i) {
                ASSERT_EQ(holder->Child(i), children[static_cast<size_t>(i)]);
                ASSERT_EQ(children[static_cast<size_t>(i)]->SiblingIndex(), i);
            }
        }
        std::vector<SceneObject*> roots;
        std::ranges::copy_if(Scenes::Roots(), std::back_inserter(roots),
                             [&](SceneObject* root) { return ours.contains(root); });
        ASSERT_EQ(roots, expected[nullptr]) << "step " << step;
    }
}

// A list whose front slots are free hands them over with the rest when it is moved: the one left behind is empty.
TEST_F(SiblingOrder, AListMovedAwayLeavesAnEmptyOne) {
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 8; ++i) objects.push_back(SceneObject::Create("child"));
    Siblings list;
    for (SceneObject* object : objects) list.PushBack(object);
    list.Remove(objects[0]);
    list.Remove(objects[1]);
    const std::vector<SceneObject*> rest(objects.begin() + 2, objects.end());

    Siblings moved = std::move(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(moved, rest);
    list.PushBack(objects[0]);
    EXPECT_EQ(list, std::vector<SceneObject*>{objects[0]});

    Siblings assigned;
    assigned = std::move(moved);
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(assigned, rest);
}

}  // namespace
}  // namespace Testing
