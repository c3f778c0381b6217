/*
 * Checks two widgets of the main screen: the list of the player's bonus totals, and the banner
 * that announces a taken castle. Bonuses opens the main screen and finds its list; Grant then
 * writes attribute rows and hands them out as buffs, and Tap folds or unfolds the list. Banner
 * fetches its widget from the spawn system and treats a hidden one as absent.
 */
#include <gmock/gmock.h>

#include "core/message_system.hpp"
#include "data/rows/attribute_rows.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/box.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/graphics/label.hpp"
#include "net/notifications.hpp"
#include "resources/spawn_system.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "support/ui.hpp"
#include "support/world_test.hpp"
#include "ui/screens/ui_main.hpp"
#include "ui/ui_system.hpp"
#include "widgets/attribute/attribute_widget.hpp"

using namespace Engine;
using namespace Orv;
using namespace testing;
using Orv::Data::Database;
using Testing::RunFrames;
using Testing::RunSeconds;

namespace {

// Bonuses of the realm's level: one attribute row for each.
class Bonuses : public Testing::WorldTest {
protected:
    Bonuses() {
        UiSystem::SwitchTo(UIConfig::UIID::UIMain);
        // The screen does not appear at once, so frames are run until it does, 600 at most.
        for (int frame = 0; frame < 600 && !UIMain::instance(); ++frame) RunFrames(1);
        RunSeconds(1);
        list = UIMain::instance()->Object().GetComponentInChildren<AttributeWidget>();
    }
    ~Bonuses() override {
        // Whether the list is open is static state that outlives a widget, as the last Bonuses
        // test shows. Folding it here keeps an open list from leaking into the next test.
        if (list && AttributeWidget::IsOpen()) list->Show(false);
    }

    // Effect and value of each row; ids from 1.
    static void Grant(const std::vector<std::pair<int, int>>& effects) {
        std::string rows;
        // Row ids run from 900 upwards, so two effects become rows 900 and 901. The table has to
        // be set before the buffs are added, because they refer to its rows by id.
        for (size_t index = 0; index < effects.size(); ++index) {
            rows += fmt::format(R"({}{{"id": {}, "effect_1": {}, "effect_1_para": {}}})", index ? "," : "", 900 + index,
                                effects[index].first, effects[index].second);
        }
        SetTable<Data::AttributeJsonData>("[" + rows + "]");
        for (size_t index = 0; index < effects.size(); ++index)
            Database().AttributeManager().AddLevelBuff(kPlayer, 900 + static_cast<int>(index));
    }

    std::vector<int> Types() const {
        std::vector<int> types;
        for (const auto& buff : list->Shown()) types.push_back(static_cast<int>(buff.Type));
        return types;
    }
    float Height() const { return Ui::Box::Of(*list->Object().Find("m_Root/m_ScrollRoot")).Size().y; }
    void Tap() const {
        list->Object().Find("m_OpenBtn")->GetComponent<Ui::Button>()->Click();
        // Gives the fold or unfold time to finish before a test looks at the result.
        RunSeconds(0.5f);
    }

    AttributeWidget* list = nullptr;
};

TEST_F(Bonuses, TheListShowsPositiveTotalsByKindAndScrollsPastNine) {
    ASSERT_TRUE(list);
    ASSERT_FALSE(AttributeWidget::IsOpen());
    // With no bonuses the open list has no height and shows its empty notice instead.
    Tap();
    EXPECT_THAT(list->Shown(), IsEmpty());
    EXPECT_EQ(Height(), 0);
    EXPECT_TRUE(list->Object().Find("m_Root/m_EmptyRoot")->ActiveInHierarchy());
    Tap();
    EXPECT_FALSE(list->Object().Find("m_Root")->ActiveSelf());

    // Two rows of one kind add up; a kind that sums to nothing or less is left out.
    Grant({{208, 5},
           {101, 20},
           {102, 3},
           {103, 10},
           {104, 10},
           {105, 10},
           {106, 10},
           {107, 10},
           {108, 10},
           {109, 10},
           {201, 4},
           {202, 4},
           {203, 4},
           {101, 5},
           {204, 0},
           {205, -5}});
    Tap();
    // The 16 rows hold 15 kinds, and 204 (sum 0) and 205 (sum -5) drop out, which leaves 13. Kind
    // 208 was granted first but comes last, so the order is by kind and not by arrival.
    EXPECT_THAT(Types(), ElementsAre(101, 102, 103, 104, 105, 106, 107, 108, 109, 201, 202, 203, 208));
    // Kind 101 was granted as 20 and again as 5.
    EXPECT_EQ(list->Shown().front().Value, 25);
    // The height stops at nine lines although 13 rows are listed; the remaining ones are reached
    // by scrolling.
    EXPECT_EQ(Height(), 9 * AttributeWidget::kLineHeight);
    EXPECT_FALSE(list->Object().Find("m_Root/m_EmptyRoot")->ActiveInHierarchy());
    const auto* first = list->Object().Find("m_Root/m_ScrollRoot")->GetComponentInChildren<AttributeCard>();
    ASSERT_TRUE(first);
    const auto row = DataSystem::GetData<Data::AttributeEffectStrJsonData>(101);
    // The expected text is built from the table row with the total of 25, so a change of wording
    // does not break the test.
    EXPECT_EQ(first->Object().Find("m_BuffEffect")->GetComponent<Ui::Label>()->Text(), row->GetText2(25));
}

TEST_F(Bonuses, AFoldedListIgnoresNewsAndAnOpenOneReadsTheServer) {
    ASSERT_TRUE(list);
    Grant({{101, 10}});
    Tap();
    ASSERT_THAT(Types(), ElementsAre(101));
    Tap();
    Grant({{101, 10}, {103, 10}});
    // The list is folded here and stays empty; the new bonus shows up when it is next opened.
    Network::Post(eNE_BuffPlayerS, NE_BuffPlayerS());
    RunFrames(2);
    EXPECT_THAT(list->Shown(), IsEmpty());

    Tap();
    EXPECT_THAT(Types(), ElementsAre(101, 103));
    Grant({{101, 10}, {103, 10}, {104, 10}});
    // The notification is sent without contents, so kind 104 can reach the open list only by way
    // of the database.
    Network::Post(eNE_BuffPlayerS, NE_BuffPlayerS());
    RunFrames(2);
    EXPECT_THAT(Types(), ElementsAre(101, 103, 104));
}

TEST_F(Bonuses, ANewListOpensAsTheLastOneWasLeftWithItsArrowTurned) {
    ASSERT_TRUE(list);
    Grant({{101, 10}});
    Tap();
    // Builds a second widget on a canvas of its own, which has to take its open or folded state
    // from the shared flag, as nobody taps it.
    const auto made = [] {
        auto* other = SpawnSystem::InstantiateTemplate("AttributeWidget", "Prefab/UI/Main/", Testing::MakeCanvas())
                          ->GetComponent<AttributeWidget>();
        RunSeconds(0.5f);
        return other;
    };
    const auto turn = [](const AttributeWidget& widget) {
        return widget.Object().Find("m_OpenBtn/m_OpenImage")->LocalEulerAngles().z;
    };
    const AttributeWidget* open = made();
    EXPECT_TRUE(open->Object().Find("m_Root")->ActiveSelf());
    EXPECT_THAT(open->Shown(), SizeIs(1));
    EXPECT_NEAR(turn(*open), 180, 0.01f);

    // This taps the first list, not the new one, and the widget made next must come up folded.
    Tap();
    const AttributeWidget* folded = made();
    EXPECT_FALSE(folded->Object().Find("m_Root")->ActiveSelf());
    EXPECT_THAT(folded->Shown(), IsEmpty());
    EXPECT_NEAR(turn(*folded), 0, 0.01f);
}

class Banner : public Testing::WorldTest {
protected:
    static OccupyMsgWidget* Shown() {
        auto* banner = SpawnSystem::GetUIWidget<OccupyMsgWidget>(SpawnConfig::UIWidgetEnum::OccupyMsgWidget);
        return banner && banner->Object().ActiveInHierarchy() ? banner : nullptr;
    }
    // Callers must first assert that Shown() is not null, as the pointer is used unchecked.
    static std::string Text() { return Shown()->Object().Find("Plate/_info")->GetComponent<Ui::Label>()->Text(); }
};

TEST_F(Banner, ACalledAgainBannerKeepsItsTextWhenGivenNoneAndStartsItsTimeAfresh) {
    OccupyMsgWidget::Create("Millbrook has been taken!", 5);
    RunSeconds(4);
    ASSERT_TRUE(Shown());
    // Called at second 4 for 5 seconds, so the banner now lasts until second 9: it stands at 8 and
    // is gone at 9.5. Without a fresh start it would have vanished at 5.
    OccupyMsgWidget::Create("", 5);
    RunSeconds(4);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Text(), "Millbrook has been taken!");
    RunSeconds(1.5f);
    EXPECT_FALSE(Shown());
}

TEST_F(Banner, TakingACastleAnnouncesItAfterTheFanfareButLosingOneDoesNot) {
    const WorldObjectPtr mine = AddCastle(kPlayer, {2, 2}, kTown);
    const WorldObjectPtr theirs = AddCastle(kEnemy, {6, 2}, 4);
    RunSeconds(0.5f);
    Database().OccupyStronghold(mine->UID(), kEnemy);
    // Waits longer than the 3.5 seconds within which the gain below is announced, so a late banner
    // for the loss would be noticed.
    RunSeconds(4);
    EXPECT_FALSE(Shown());
    Database().OccupyStronghold(theirs->UID(), kPlayer);
    // The banner comes between 2 and 3.5 seconds after the castle changes hands.
    RunSeconds(2);
    EXPECT_FALSE(Shown());
    RunSeconds(1.5f);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Text(), "Millbrook has been taken!");
}

}  // namespace
