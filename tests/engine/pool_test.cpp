/*
 * Checks how a pool keeps track of instances that are spawned, returned, reused, cleared or
 * destroyed from outside. The fixture makes a pool on an object called Effects and one template
 * that the tests spawn from. A Spawned handle stands for one stay outside the pool and lapses when
 * that stay ends, while a Ref or a bare pointer follows the object itself into later stays.
 */
#include "engine/scene/pool.hpp"

#include "engine/scene/scenes.hpp"
#include "support/engine_test.hpp"

namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::IsEmpty;

class Spark final : public Component, public SpawnListener {
public:
    void OnSpawned(Pool& pool) override { spawnedBy.push_back(pool.Name()); }
    void OnDeactivate() override {
        // The function is taken out before it is called, so it runs once and stays alive even if
        // the pool work it sets off switches this object off again.
        if (const auto hook = std::exchange(whenSwitchedOff, nullptr)) hook();
    }

    std::vector<std::string> spawnedBy;
    std::function<void()> whenSwitchedOff;
};

class Pools : public Testing::EngineTest {
protected:
    Pools() {
        ComponentRegistry::Add<Spark>();
        pool = Make("{name: Effects, Pool: {}}")->GetComponent<Pool>();
        spark = Template::Load({"Spark.yaml", "{position: [1, 2, 3], Spark: {}}"});
    }

    Pool* pool;
    std::shared_ptr<Template> spark;
};

TEST_F(Pools, AnOldHandleLapsesWhenItsInstanceIsReused) {
    const Spawned<SceneObject> old = pool->Spawn(spark);
    const Ref<SceneObject> object = old.Get();
    const Spawned<Spark> part = old.With(old->GetComponent<Spark>());
    object->SetParent(Make("{scale: 4, position: [9, 9, 9]}"));

    pool->Despawn(old);
    // The object is already waiting, so this second return, now by the plain object, must change
    // nothing.
    pool->Despawn(object);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(object->Parent(), &pool->Object());

    const Spawned<SceneObject> fresh = pool->Spawn(pool->FindTemplate("Spark"));
    EXPECT_EQ(fresh.Get(), object.Get());
    EXPECT_FALSE(old || part);
    EXPECT_EQ(fresh->LocalPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(fresh->LocalScale(), Vec3(1));
    EXPECT_THAT(fresh->GetComponent<Spark>()->spawnedBy, ElementsAre("Effects", "Effects"));

    // The lapsed handle belongs to the same object that fresh holds, yet returning by it must not
    // end the new stay.
    pool->Despawn(old);
    EXPECT_TRUE(pool->IsSpawned(fresh));
}

TEST_F(Pools, ALimitReusesTheOldestInstanceOrRefuses) {
    SubPool& subPool = pool->Register(spark);
    subPool.limit = {2, true};
    const Spawned<SceneObject> first = pool->Spawn(spark);
    SceneObject* oldest = first;
    SceneObject* second = pool->Spawn(spark);

    // With two out and a limit of two, the third spawn takes back the first instance and hands it
    // out as the newest, so the order turns from first, second to second, first.
    EXPECT_EQ(pool->Spawn(spark).Get(), oldest);
    EXPECT_FALSE(first);
    EXPECT_THAT(subPool.SpawnedInstances(), ElementsAre(second, oldest));

    subPool.limit->reuseOldest = false;
    EXPECT_FALSE(pool->Spawn(spark));
}

TEST_F(Pools, ForgetInstancesThatDieWithAParentOrAScene) {
    WriteResource("Scenes/Next.yaml", "objects: []");
    Pool* bound = Make("{name: Bound, Pool: {sceneBound: true}}")->GetComponent<Pool>();
    bound->Object().KeepAcrossScenes();
    // Two of the three instances die outside the pool and one is returned. Were the dead still
    // counted, this limit without reuse would refuse the spawns at the end.
    bound->Register(spark).limit = {3, false};
    SceneObject* parent = SceneObject::Create("Parent");
    bound->Spawn(spark)->SetParent(parent);
    const Spawned<SceneObject> loose = bound->Spawn(spark);
    SceneObject* waiting = bound->Spawn(spark);
    bound->Despawn(waiting);

    parent->DestroyNow();
    Scenes::LoadNow("Next");

    EXPECT_FALSE(loose);
    EXPECT_EQ(Pool::Find("Effects"), nullptr);
    EXPECT_THAT(bound->SubPoolOf(*spark)->SpawnedInstances(), IsEmpty());
    EXPECT_EQ(bound->Spawn(spark).Get(), waiting);
    EXPECT_TRUE(bound->Spawn(spark) && bound->Spawn(spark));
}

TEST_F(Pools, ClearDestroysEveryInstanceAndForgetsTheTemplates) {
    const Spawned<SceneObject> out = pool->Spawn(spark);
    const Ref<SceneObject> outObject = out.Get();
    const Ref<SceneObject> waiting = pool->Spawn(spark).Get();
    pool->Despawn(waiting);

    pool->Clear();
    EXPECT_FALSE(out);
    EXPECT_EQ(pool->FindTemplate("Spark"), nullptr);
    Testing::RunFrames();
    EXPECT_FALSE(outObject || waiting);
}

TEST_F(Pools, AnInstanceMaySpawnOrClearWhileItIsBeingReturned) {
    SceneObject* first = pool->Spawn(spark);
    Spawned<SceneObject> second;
    // The spawn happens while first is halfway back, so it must be given another instance.
    first->GetComponent<Spark>()->whenSwitchedOff = [&] { second = pool->Spawn(spark); };
    pool->Despawn(first);
    ASSERT_TRUE(second);
    EXPECT_NE(second.Get(), first);

    second->GetComponent<Spark>()->whenSwitchedOff = [&] { pool->Clear(); };
    pool->Despawn(second);
    Testing::RunFrames();
    EXPECT_EQ(pool->Object().ChildCount(), 0);
}

}  // namespace
