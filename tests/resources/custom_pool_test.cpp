/*
 * Checks how pooled cells are taken, returned and counted, and what happens to a template when the
 * pool is set up again. MyPool is tested directly for growth and ownership. CustomPool is tested
 * through the CellPool object that InitPool puts under the root, whose children are the parked
 * cells.
 */
#include "resources/custom_pool.hpp"

#include "resources/res_mgr.hpp"
#include "support/engine_test.hpp"

namespace {

using namespace Engine;
using testing::ElementsAre;
using Growth = MyPool::Growth;

class ListCells : public Testing::EngineTest {
protected:
    // Needs an earlier InitPool, without which there is no CellPool to find.
    int ParkedCells() const { return root->Find("CellPool")->ChildCount(); }

    SceneObject* root = SceneObject::Create("Root");
    CustomPool pool;
};

TEST_F(ListCells, ThePoolGrowsBeforeItsLastCellIsTaken) {
    // A size of 3 gives 4 cells. Three takes leave 1, and the fourth first grows the pool:
    // doubling adds 4 and leaves 4, growing by one leaves 1.
    for (const auto& [growth, available] : {std::pair(Growth::Double, 4), std::pair(Growth::ByOne, 1)}) {
        MyPool cells("Cell", Make("{}"), root, 3, growth);
        EXPECT_EQ(cells.AvailableCount(), 4);
        for (int i = 0; i < 4; ++i) cells.Take(true);
        EXPECT_EQ(cells.AvailableCount(), available);
    }
}

TEST_F(ListCells, ACellOfAnotherPoolIsRefused) {
    MyPool mine("Mine", Make("{}"), root, 1, Growth::ByOne), other("Other", Make("{}"), root, 1, Growth::ByOne);
    SceneObject* stranger = other.Take(true);
    // The refusal logs one error and changes no count in either pool, so the cell can still go
    // back to its owner.
    mine.Return(*stranger->GetComponent<Ui::PooledCell>());
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_EQ(std::pair(mine.AvailableCount(), mine.InUseCount()), std::pair(2, 0));
    EXPECT_EQ(std::pair(other.AvailableCount(), other.InUseCount()), std::pair(1, 1));
    EXPECT_FALSE(stranger->GetComponent<Ui::PooledCell>()->pooled);
}

TEST_F(ListCells, AReturnedCellStaysActiveFarAboveTheScene) {
    pool.InitPool(root, Growth::ByOne, Make("name: Cell"));
    EXPECT_EQ(ParkedCells(), 6);
    SceneObject* cell = pool.GetObject(true);
    // Moving the cell out of the pool's tree makes the final 6 prove that the return brought it
    // back. The plain object returned after it is not taken in.
    cell->SetParent(nullptr, Keep::Local);
    pool.ReturnObject(cell);
    pool.ReturnObject(Make("{}"));
    EXPECT_TRUE(cell->ActiveInHierarchy());
    EXPECT_EQ(cell->Position(), Vec3(0, 1000, 0));
    EXPECT_EQ(ParkedCells(), 6);
}

TEST_F(ListCells, TheSameTemplateCanBeInstalledAgainButAReplacedOneIsDestroyed) {
    const Ref<SceneObject> original = Make("name: Cell");
    // A second setup with the same template may neither destroy it nor leave a second CellPool.
    // The frames let a pending destruction take effect before the check.
    for (int i = 0; i < 2; ++i) pool.InitPool(root, Growth::ByOne, original);
    Testing::RunFrames();
    EXPECT_TRUE(original && pool.GetObject(false));
    EXPECT_EQ(root->ChildCount(), 1);

    pool.InitPool(root, Growth::ByOne, Make("name: Other"));
    Testing::RunFrames();
    EXPECT_FALSE(original);
}

TEST_F(ListCells, ATemplateIsFoundByItsPathAndTheResourceLeftAlone) {
    // Asking before any setup gives null and the first error. The second error comes from a path
    // with no resource behind it yet.
    EXPECT_EQ(pool.GetObject(true), nullptr);
    pool.templateName = "Prefab/Cell";
    pool.InitPool(root, Growth::ByOne);
    EXPECT_THAT(TakeErrors(), ElementsAre("快取池未初始化 (CustomPool)", "CustomPool Prefab 為空! path = Prefab/Cell"));

    WriteResource("Prefab/Cell.yaml", "{}");
    for (int i = 0; i < 2; ++i) {
        pool.InitPool(root, Growth::ByOne);
        Testing::RunFrames();
        EXPECT_EQ(ParkedCells(), 6);
        pool.Reset();
    }
    // The loaded asset is shared, so its root has to stay active after serving as the pool's
    // template.
    EXPECT_TRUE(ResMgr::LoadAsset<Template>("Prefab/Cell")->Root().ActiveSelf());
}

}  // namespace
