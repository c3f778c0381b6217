/*
 * Tests a scrolling list that gives cells only to the items in view, and the pool that hands out
 * such cells. MakeList shows a list whose data source notes the index of each item it is asked to
 * fill. A test then compares TakeProvided with the items that should have been filled, and
 * CellRect with the place where a cell should stand. The sources and the total count are set
 * before the first Refill.
 */
#include "engine/scene/template.hpp"
#include "engine/ui/controls/cell_pool.hpp"
#include "engine/ui/controls/recycled_list.hpp"
#include "engine/ui/graphics/label.hpp"
#include "ui_toolkit/toolkit_test.hpp"

namespace {

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;

class UiList : public ToolkitTest {
protected:
    // The view is 120 high and a cell 50, so at most three rows show at rest, the last one cut.
    // The box sits in the screen's bottom left corner, so screen positions are also positions
    // within the list. The text in fields must fit inside a YAML flow mapping.
    Ui::RecycledList& MakeList(std::string_view fields, int count) {
        WriteResource("Cell.yaml", "Box: {height: 50}");
        auto& list = *Show(fmt::format(R"(
Box: {{anchor: bottom-left, size: [200, 120]}}
RecycledList: {{cell: Cell, {}}}
children: [{{name: Content}}])",
                                       fields))
                          .GetComponent<Ui::RecycledList>();
        list.SetDataSource({kApplication, [this](SceneObject&, int index) { provided_.push_back(index); }});
        list.SetTotalCount(count);
        return list;
    }

    // Empties the record too, so that each check sees only what was filled since the one before.
    std::vector<int> TakeProvided() { return std::exchange(provided_, {}); }
    static Rect CellRect(Ui::RecycledList& list, int index) { return Ui::Box::Of(*list.CellAt(index)).ScreenRect(); }

    std::vector<int> provided_;
};

TEST_F(UiList, OnlyVisibleItemsHaveCellsAndScrollingReusesThem) {
    Ui::RecycledList& list = MakeList("wheelStep: 50", 10000);
    list.Refill();
    EXPECT_THAT(TakeProvided(), ElementsAre(0, 1, 2));
    EXPECT_EQ(CellRect(list, 1), (Rect{0, 20, 200, 50}));

    // 100 steps of 50 units scroll by 5000, which is 100 rows of 50: item 100 takes the place of
    // item 0.
    TurnWheel({100, 60}, -100);
    EXPECT_THAT(TakeProvided(), ElementsAre(100, 101, 102));
    EXPECT_EQ(CellRect(list, 101), (Rect{0, 20, 200, 50}));
    EXPECT_EQ(list.Content()->Object().ChildCount(), 3);

    list.RefreshCells();
    EXPECT_THAT(TakeProvided(), ElementsAre(100, 101, 102));

    list.RefillFromEnd();
    EXPECT_EQ(CellRect(list, 9999), (Rect{0, 0, 200, 50}));

    list.ClearCells();
    RunFrames();
    EXPECT_EQ(list.TotalCount(), 0);
    EXPECT_EQ(list.CellAt(9999), nullptr);
}

TEST_F(UiList, CellsStandInColumnsOrRunSideways) {
    Ui::RecycledList& grid = MakeList("columns: 2, gap: [10, 4], padding: 5", 3);
    // Each column is (200 - 2 * 5 - 10) / 2 = 90 wide, so the second starts at 5 + 90 + 10 = 105.
    // Both rows need 5 + 50 + 4 + 50 + 5 = 114 of the 120 units, so even a refill from the end
    // leaves them at the top: 120 - 5 - 50 = 65, then 65 - 4 - 50 = 11.
    grid.RefillFromEnd();
    EXPECT_EQ(CellRect(grid, 1), (Rect{105, 65, 90, 50}));
    EXPECT_EQ(CellRect(grid, 2), (Rect{5, 11, 90, 50}));

    Ui::RecycledList& strip = MakeList("horizontal: true, vertical: false, cellSize: [80, 100]", 9);
    strip.Refill(4);
    EXPECT_EQ(CellRect(strip, 5), (Rect{80, 10, 80, 100}));
}

TEST_F(UiList, CellsFromASourceAreToldBeforeTheyGoBack) {
    struct Cell final : Component {
        bool OnNamedMessage(std::string_view name, const std::any&) override {
            return told = name == "ScrollCellReturn";
        }
        bool told = false;
    };
    int out = 0;
    Ui::RecycledList& list = MakeList("cellSize: [0, 50]", 5);
    const auto take = [&] {
        ++out;
        return &SceneObject::Create("Cell")->AddComponent<Cell>()->Object();
    };
    // Only a cell that got the message before it came back lowers the count. Untold cells would
    // leave it at 3 instead of 3 - 2 = 1.
    const auto giveBack = [&](SceneObject& cell) {
        out -= cell.GetComponent<Cell>()->told;
        cell.Destroy();
    };
    list.SetCellSource({take, giveBack});
    list.Refill();
    EXPECT_EQ(out, 3);
    list.SetTotalCount(1);
    RunFrames();
    EXPECT_EQ(out, 1);
}

TEST_F(UiList, ACellPoolGrowsBeforeItRunsOutAndRefusesStrangers) {
    using Growth = Ui::CellPool::Growth;
    const SceneObject* cell = Make("name: Cell");
    Ui::CellPool doubling("A", cell, canvas_, 3, Growth::Double), byOne("B", cell, canvas_, 3, Growth::ByOne);
    SceneObject* taken = nullptr;
    // Four takes from three cells make both pools grow: one then has four to spare, the other a
    // single one.
    for (int i = 0; i < 4; ++i) {
        doubling.Take(false);
        taken = byOne.Take(true);
    }
    EXPECT_EQ(doubling.AvailableCount(), 4);
    EXPECT_EQ(byOne.AvailableCount(), 1);
    EXPECT_TRUE(taken->ActiveSelf());

    // The wrong pool reports an error and leaves the cell as it is, so its own pool can still take
    // it back.
    doubling.Return(*taken->GetComponent<Ui::PooledCell>());
    EXPECT_EQ(TakeErrors().size(), 1u);
    byOne.Return(*taken->GetComponent<Ui::PooledCell>());
    EXPECT_EQ(byOne.AvailableCount(), 2);
    EXPECT_FALSE(taken->ActiveSelf());

    byOne.Reset();
    RunFrames();
    EXPECT_EQ(canvas_->Find("BPool"), nullptr);
    EXPECT_EQ(byOne.Take(true), nullptr);
}

}  // namespace

// A cell that fits its content is as wide as its own text, frame after frame, as a layout of everything makes it.
TEST_F(UiList, ACellThatFitsItsContentKeepsItsOwnSize) {
    WriteResource("Line.yaml", "{Box: {anchor: top-left, height: 30}, children: [{Label: {size: 20}}]}");
    auto& list = *Show(R"(
Box: {anchor: bottom-left, size: [400, 120]}
RecycledList: {cell: Line}
children: [{name: Content}])")
                      .GetComponent<Ui::RecycledList>();
    // The texts are 1, 5 and 9 letters long, so cells that share one width would be noticed.
    list.SetDataSource({kApplication, [](SceneObject& cell, int index) {
                            cell.GetComponentInChildren<Ui::Label>()->SetText(std::string(index * 4 + 1, 'w'));
                        }});
    list.SetTotalCount(3);
    list.Refill();
    RunFrames(3);
    EXPECT_LT(CellRect(list, 0).width, CellRect(list, 2).width);
    EXPECT_THAT(LaidOutDifferentlyFromScratch(), testing::IsEmpty());
}
