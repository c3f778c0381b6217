/*
 * Plays the collection book and the separate badge panel as a player would and reads the result
 * back from the scene. A test first replaces data tables and marks entries as collected, then
 * opens the widget, taps tabs or entries, lets frames run and looks at labels, sprites, toggles
 * and pages. The order matters: what is collected decides which entry stands first on the
 * building, hero and soldier pages, and a page starts with its first entry selected. The badge
 * panel instead opens with nothing chosen, so it has its own fixture.
 */
#include <gmock/gmock.h>

#include "core/game_time_manager.hpp"
#include "core/message_system.hpp"
#include "data/data_system.hpp"
#include "data/rows/attribute_rows.hpp"
#include "data/rows/building_rows.hpp"
#include "data/rows/skill_rows.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/recycled_list.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/label.hpp"
#include "resources/spawn_system.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "support/game_test.hpp"
#include "support/ui.hpp"
#include "ui/effects/image_effects.hpp"
#include "ui/screens/collection/ui_collect_page.hpp"
#include "widgets/collection/collection_widgets.hpp"

namespace Testing {
namespace {

using namespace Engine;
using namespace Orv;
using testing::ElementsAre;
using Kind = CollectionMainWidget::CollectType;

// What a test collects through this is the state the pages are checked against for order and
// greying, so call it before the widget is opened.
GameServerAttribute::GameAttribute& Collection() {
    return Data::Database().AttributeManager();
}

// Holds one open book at a time and the lookups that turn a page kind into scene nodes. Apart from
// Open, the page helpers dereference what they find without a check, so they need an open book.
class Book : public GameTest {
protected:
    // Indexed by the numeric value of Kind, as kTabs is. Both arrays must keep the order of the
    // CollectType values, or Turn and Page would reach the wrong node while the code still
    // compiles.
    static constexpr std::array<std::string_view, 4> kPages{"Page_Badge", "Page_Building", "Page_Hero", "Page_Soldier"};
    static constexpr std::array<std::string_view, 4> kTabs{"Tab_Badge", "Tab_Building", "Tab_Hero", "Tab_Soldier"};

    // The pause checks mean something only if the clock runs beforehand: Paused() looks for a time
    // scale of zero, and closing the book is expected to bring back a scale that is not zero.
    Book() { GameTimeManager::Instance().StartGame(); }

    // A failing ASSERT leaves this helper only, not the test that called it. The frames are run
    // here because tests read cells and labels straight after the call.
    void Open() {
        book = CollectionMainWidget::Create();
        ASSERT_TRUE(book);
        RunFrames(3);
    }
    // Goes through the tab's own tap handling instead of switching the page directly, so the tabs
    // are tested along with the pages.
    void Turn(Kind kind) {
        TapOn(*book->Object().FindDescendant(kTabs[static_cast<size_t>(kind)]));
        RunFrames(3);
    }

    // The lookup has to reach pages that are switched off as well, since tests ask for the
    // ActiveSelf of pages that are not showing.
    SceneObject& Page(Kind kind) const { return *book->Object().FindDescendant(kPages[static_cast<size_t>(kind)]); }
    UICollectPage& PageOf(Kind kind) const { return *Page(kind).GetComponent<UICollectPage>(); }
    Ui::RecycledList& List(Kind kind) const {
        return *Page(kind).FindDescendant("List")->GetComponent<Ui::RecycledList>();
    }
    // Gives "(hidden)" both for a missing node and for one switched off by itself or through a
    // parent. A line that is showing but blank gives "", so the two cases can be told apart in an
    // expectation.
    std::string Text(Kind kind, std::string_view path) const {
        const SceneObject* node = Page(kind).Find(path);
        return node && node->ActiveInHierarchy() ? node->GetComponent<Ui::Label>()->Text() : "(hidden)";
    }

    // The table ids of the entries in view, in the list's order.
    std::vector<int> Entries(Kind kind) const {
        std::vector<int> ids;
        // Ends at the first index without a cell, so a row that has no cell at the moment is not
        // in the result.
        for (int index = 0; SceneObject* cell = List(kind).CellAt(index); ++index)
            ids.push_back(cell->GetComponent<CollectItemWidget>()->TableID());
        return ids;
    }
    // Throws when no cell shows the id, which ends the test as a failure. Cells are reused for
    // other rows, so look an entry up again after a refill instead of keeping the reference.
    SceneObject& EntryOf(Kind kind, int tableID) const {
        for (int index = 0; SceneObject* cell = List(kind).CellAt(index); ++index) {
            if (cell->GetComponent<CollectItemWidget>()->TableID() == tableID) return *cell;
        }
        throw std::runtime_error("no entry in view");
    }
    static bool Marked(const SceneObject& entry) { return entry.Find("Chosen")->ActiveSelf(); }
    static bool Grey(const SceneObject& entry) { return entry.GetComponent<UIGray>()->IsGray(); }

    static bool Paused() { return !GameTimeManager::Instance().GetTimeScale(); }

    // Tests false once the widget has gone, which is how the tests see that closing has finished.
    Spawned<CollectionMainWidget> book;
};

TEST_F(Book, OpensOnTheBadgesPausedAndClosesByItsButtonIntoARunningGame) {
    Open();
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(Page(Kind::Badge).ActiveSelf());
    Turn(Kind::Hero);
    EXPECT_TRUE(Page(Kind::Hero).ActiveSelf());
    // Checks the other three pages as well, so a tab that shows its page without hiding the
    // previous one fails here.
    EXPECT_FALSE(Page(Kind::Badge).ActiveSelf() || Page(Kind::Building).ActiveSelf() ||
                 Page(Kind::Soldier).ActiveSelf());

    // The second that follows leaves time for the book to go away; the clock and the handle are
    // checked only after it.
    TapOn(*book->Object().FindDescendant("CloseButton"));
    RunSeconds(1);
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(book);

    // Left on the heroes, it comes back on the badges.
    Open();
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(Page(Kind::Badge).ActiveSelf());
    EXPECT_FALSE(Page(Kind::Hero).ActiveSelf());
    EXPECT_TRUE(book->Object().FindDescendant("Tab_Badge")->GetComponent<Ui::Toggle>()->IsOn());
}

TEST_F(Book, FadesInThroughItsPictureEachTimeItOpensAndThenHoldsStill) {
    // The second pass opens a book after the first was left fully visible with its picture at 0.3,
    // so a fade that resumes from old values instead of starting afresh would fail.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        Open();
        const auto* group = book->GetComponent<Ui::Group>();
        auto* picture = book->Object().Find("FadeRef")->GetComponent<Ui::Image>();
        // Three frames after opening, the fade must be under way: strictly between 0 and 1, and
        // equal to the picture's alpha, which the group follows during the fade.
        EXPECT_GT(group->Alpha(), 0);
        EXPECT_LT(group->Alpha(), 1);
        EXPECT_FLOAT_EQ(group->Alpha(), picture->GetColor().a);
        RunSeconds(1);
        EXPECT_FLOAT_EQ(group->Alpha(), 1);
        // Once in, the book no longer follows the picture.
        picture->SetAlpha(0.3f);
        RunFrames(2);
        EXPECT_FLOAT_EQ(group->Alpha(), 1);
        TapOn(*book->Object().FindDescendant("CloseButton"));
        RunSeconds(1);
        ASSERT_FALSE(book);
    }
}

TEST_F(Book, ListsCollectedEntriesFirstThenByIdAndLeavesOutWhatIsNoCollectible) {
    // Badges go by id alone, whatever the table's order and whichever are obtained.
    SetTable<Data::BadgeJsonData>(R"([{"id": 3, "name_id": 6003, "icon": "badge_raiders_bane"},
                                      {"id": 1, "name_id": 6001, "icon": "badge_oak_wreath"},
                                      {"id": 2, "name_id": 6002, "icon": "badge_last_ember"}])");
    // Badge 2 is obtained, yet the expected badge order stays 1, 2, 3 and the selection starts on
    // 1. On the other pages the collected entries move to the front.
    Collection().GetBadge(2);
    Collection().CollectBuilding(27);
    Collection().CollectHero(9);
    Collection().CollectHero(3);
    Collection().CollectSoldier(401);
    Open();
    EXPECT_THAT(Entries(Kind::Badge), ElementsAre(1, 2, 3));
    EXPECT_EQ(PageOf(Kind::Badge).SelectedID(), 1);
    Turn(Kind::Building);
    EXPECT_THAT(PageOf(Kind::Building).SelectedID(), 27);
    // Read from the page's rows and not from Entries(), because the list has cells only for the
    // rows in view and the whole order is to be checked.
    const auto& buildings = Page(Kind::Building).GetComponent<UICollectBuilding>()->Rows();
    std::vector<int> buildingIds;
    for (const auto& row : buildings) buildingIds.push_back(row->ID());
    // Castles, towers, walls, wonders and camps are neither main nor sub buildings.
    EXPECT_THAT(buildingIds, ElementsAre(27, 11, 12, 13, 14, 21, 22, 23, 24, 25, 26, 28));
    Turn(Kind::Hero);
    const auto& heroes = Page(Kind::Hero).GetComponent<UICollectHero>()->Rows();
    std::vector<int> heroIds;
    for (const auto& row : heroes) heroIds.push_back(row->ID());
    // Heroes 3 and 9 come first, in id order although 9 was collected before 3. The other eight
    // follow, again by id.
    EXPECT_THAT(heroIds, ElementsAre(3, 9, 1, 2, 4, 5, 6, 7, 8, 10));
    Turn(Kind::Soldier);
    EXPECT_THAT(Entries(Kind::Soldier), ElementsAre(401, 101, 102, 201, 202, 301, 302));
    EXPECT_FALSE(Grey(EntryOf(Kind::Soldier, 401)));
    EXPECT_TRUE(Grey(EntryOf(Kind::Soldier, 101)));
    EXPECT_EQ(Text(Kind::Soldier, "Info/Stats/Atk/Value"), "240");
    EXPECT_EQ(Text(Kind::Soldier, "Info/Stats/Range/Value"), DataSystem::GetString(608106));
    // The large icon follows the selected entry: soldier 401 is collected and stands first, so it
    // is selected and not grey.
    EXPECT_FALSE(Page(Kind::Soldier).FindDescendant("SoldierIcon")->GetComponent<UIGray>()->IsGray());
}

// Covers cells that are reused while an entry is chosen: the mark must belong to the row, not to
// the cell that happened to be tapped.
TEST_F(Book, ARecycledEntryShowsTheSelectionOfItsNewRowAndTheChosenOneKeepsIt) {
    Open();
    Turn(Kind::Hero);
    const int first = Entries(Kind::Hero).front();
    EXPECT_TRUE(Marked(EntryOf(Kind::Hero, first)));
    TapOn(EntryOf(Kind::Hero, 5));
    RunFrames(2);
    EXPECT_EQ(PageOf(Kind::Hero).SelectedID(), 5);
    EXPECT_EQ(Text(Kind::Hero, "Info/Head/Name"), DataSystem::GetString(2005));
    EXPECT_FALSE(Marked(EntryOf(Kind::Hero, first)));

    // Every cell goes to other rows and comes back, in another order.
    List(Kind::Hero).Refill(7);
    RunFrames(2);
    // Hero 5 is out of view after this refill, so a mark on any cell here would be one left over
    // from the cell's previous row.
    for (int index = 0; SceneObject* cell = List(Kind::Hero).CellAt(index); ++index) EXPECT_FALSE(Marked(*cell));
    List(Kind::Hero).Refill(0);
    RunFrames(2);
    EXPECT_TRUE(Marked(EntryOf(Kind::Hero, 5)));
    EXPECT_TRUE(EntryOf(Kind::Hero, 5).GetComponent<Ui::Toggle>()->IsOn());
    EXPECT_FALSE(Marked(EntryOf(Kind::Hero, first)));
    EXPECT_EQ(PageOf(Kind::Hero).SelectedID(), 5);
    EXPECT_EQ(Text(Kind::Hero, "Info/Head/Name"), DataSystem::GetString(2005));

    // A page that is switched off does not follow selections, and starts on its first entry again.
    Turn(Kind::Badge);
    // Sent while the badge page is showing. Both pages use the same message, so the hero page must
    // keep 5 while the badge page takes 8, without a tap on an entry.
    MessageSystem::SendMessage(UICollectPage::SelectChanged, 8);
    EXPECT_EQ(PageOf(Kind::Hero).SelectedID(), 5);
    EXPECT_EQ(PageOf(Kind::Badge).SelectedID(), 8);
    Turn(Kind::Hero);
    EXPECT_EQ(PageOf(Kind::Hero).SelectedID(), first);
}

TEST_F(Book, OpenedAgainAPageMarksOnlyItsFirstEntryWhateverWasChosenBefore) {
    // Its ASSERT returns from the lambda only. It shows that the selection really moved to 5, as
    // otherwise the later check for the first entry would pass without proving anything.
    const auto chooseAHero = [&] {
        Turn(Kind::Hero);
        TapOn(EntryOf(Kind::Hero, 5));
        RunFrames(2);
        ASSERT_EQ(PageOf(Kind::Hero).SelectedID(), 5);
    };
    // The mark and the toggle are separate states of a cell, so both are compared for each hero in
    // view: on for the first entry and off for the others. The ASSERT guards the front() calls,
    // which need a non-empty list.
    const auto onlyTheFirstIsMarked = [&] {
        const std::vector<int> entries = Entries(Kind::Hero);
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(PageOf(Kind::Hero).SelectedID(), entries.front());
        for (const int hero : entries) {
            SCOPED_TRACE(hero);
            EXPECT_EQ(Marked(EntryOf(Kind::Hero, hero)), hero == entries.front());
            EXPECT_EQ(EntryOf(Kind::Hero, hero).GetComponent<Ui::Toggle>()->IsOn(), hero == entries.front());
        }
    };
    Open();
    chooseAHero();
    // Two ways of leaving the choice behind are tried: turning to another page and back within the
    // same book, and then closing the book and opening it again.
    Turn(Kind::Soldier);
    Turn(Kind::Hero);
    onlyTheFirstIsMarked();

    chooseAHero();
    TapOn(*book->Object().FindDescendant("CloseButton"));
    RunSeconds(1);
    Open();
    Turn(Kind::Hero);
    onlyTheFirstIsMarked();
}

TEST_F(Book, AHeroShowsItsTroopKindAndASkillLineForEachSkillItHas) {
    // Hero 2 has two skills and hero 1 has one, with 0 in the second slot. Hero 3 has a skill but
    // 0 as its troop kind.
    SetTable<Data::HeroJsonData>(R"([
        {"id": 1, "name_id": 2001, "icon": "hero_ranger", "soldier": 2, "skill_1": 2, "skill_2": 0},
        {"id": 2, "name_id": 2002, "icon": "hero_ranger", "soldier": 3, "skill_1": 2, "skill_2": 22},
        {"id": 3, "name_id": 2003, "icon": "hero_ranger", "soldier": 0, "skill_1": 22, "skill_2": 0}])");
    Collection().CollectHero(2);
    Open();
    Turn(Kind::Hero);
    // Hero 2 is the one collected, so it stands first and is already selected; the checks before
    // the first tap are about it.
    ASSERT_THAT(Entries(Kind::Hero), ElementsAre(2, 1, 3));
    // Gives an empty name when the icon has no sprite, so a missing icon fails the substring match
    // instead of crashing.
    const auto kind = [&] {
        const auto& sprite =
            Page(Kind::Hero).FindDescendant("Kind")->Find("Icon")->GetComponent<Ui::Image>()->GetSprite();
        return sprite ? sprite->Name() : "";
    };
    const auto skill = [](int id) {
        return DataSystem::GetString(DataSystem::GetData<Data::SkillJsonData>(id)->NameStringID());
    };
    const auto portraitGrey = [&] {
        return Page(Kind::Hero).FindDescendant("Portrait")->GetComponent<UIGray>()->IsGray();
    };

    EXPECT_THAT(kind(), testing::HasSubstr("i_type_rider"));
    EXPECT_EQ(Text(Kind::Hero, "Info/Skill1/Text/Name"), skill(2));
    EXPECT_EQ(Text(Kind::Hero, "Info/Skill2/Text/Name"), skill(22));
    EXPECT_FALSE(portraitGrey());

    // Must come before the tap on hero 3. That hero leaves the icon alone, so the archer shown
    // here is what is expected to remain.
    TapOn(EntryOf(Kind::Hero, 1));
    RunFrames(2);
    EXPECT_THAT(kind(), testing::HasSubstr("i_type_archer"));
    EXPECT_EQ(Text(Kind::Hero, "Info/Skill1/Text/Name"), skill(2));
    EXPECT_EQ(Text(Kind::Hero, "Info/Skill2/Text/Name"), "(hidden)");
    EXPECT_TRUE(portraitGrey());

    // A hero of no troop kind leaves the kind's icon as it was.
    TapOn(EntryOf(Kind::Hero, 3));
    RunFrames(2);
    EXPECT_THAT(kind(), testing::HasSubstr("i_type_archer"));
    EXPECT_EQ(Text(Kind::Hero, "Info/Skill1/Text/Name"), skill(22));
}

TEST_F(Book, APageWithoutRowsShowsAnEmptyInformationArea) {
    // The table is not empty: its one soldier has army_type 0 and is left out of the page, so the
    // page itself has to cope with having no rows.
    SetTable<Data::SoldierJsonData>(R"([{"id": 601, "name_id": 2601, "icon": "raider", "army_type": 0}])");
    Open();
    Turn(Kind::Soldier);
    EXPECT_THAT(Entries(Kind::Soldier), testing::IsEmpty());
    EXPECT_EQ(PageOf(Kind::Soldier).SelectedID(), 0);
    // Expects "" and not "(hidden)": the labels stay in place with blank text, while the icon is
    // switched off through its image.
    EXPECT_EQ(Text(Kind::Soldier, "Info/Head/Name"), "");
    EXPECT_EQ(Text(Kind::Soldier, "Info/Stats/Atk/Value"), "");
    EXPECT_FALSE(Page(Kind::Soldier).FindDescendant("SoldierIcon")->GetComponent<Ui::Image>()->Enabled());
}

// Effect 101 has a text row; 999 has none. Only as many slots count as there are effects, so row 2 has one empty one.
constexpr std::string_view kAttributes = R"([
    {"id": 1, "effect_1": 101, "effect_1_para": 10, "effect_2": 999, "effect_2_para": 20, "effect_3": 101, "effect_3_para": -30},
    {"id": 2, "effect_1": 0, "effect_2": 101, "effect_2_para": 15},
    {"id": 3, "effect_1": 999, "effect_1_para": 5},
    {"id": 4, "effect_1": 999, "effect_1_para": 5, "effect_2": 101, "effect_2_para": 15}])";

TEST_F(Book, EffectLinesSkipEffectsWithoutTextAndShowEachWithItsOwnValue) {
    SetTable<Data::AttributeJsonData>(kAttributes);
    SetTable<Data::BadgeJsonData>(R"([{"id": 1, "name_id": 6001, "icon": "badge_oak_wreath", "attributes_ID": 1},
                                      {"id": 2, "name_id": 6002, "icon": "badge_last_ember", "attributes_ID": 4}])");
    Collection().GetBadge(2);
    Open();
    const auto text = [](int effect, int value) {
        const auto row = DataSystem::GetData<Data::AttributeEffectStrJsonData>(effect);
        return std::pair{row->GetText1(value), row->GetText2(value)};
    };
    const auto line = [&](int number) {
        return std::pair{Text(Kind::Badge, fmt::format("Info/Buff{}/Name", number)),
                         Text(Kind::Badge, fmt::format("Info/Buff{}/Value", number))};
    };
    EXPECT_EQ(line(1), text(101, 10));
    EXPECT_EQ(line(2), text(101, -30));
    EXPECT_EQ(line(3).first, "(hidden)");
    // The icon of a badge that has not been obtained carries a material, and that of an obtained
    // one has none.
    EXPECT_TRUE(EntryOf(Kind::Badge, 1).FindDescendant("icon")->GetComponent<Ui::Image>()->GetMaterial());
    EXPECT_FALSE(EntryOf(Kind::Badge, 2).FindDescendant("icon")->GetComponent<Ui::Image>()->GetMaterial());

    TapOn(EntryOf(Kind::Badge, 2));
    RunFrames(2);
    EXPECT_EQ(line(1), text(101, 15));
    EXPECT_EQ(line(2).first, "(hidden)");
}

TEST_F(Book, ABuildingShowsThePeopleItAddsOrEmploysAndItsFirstShownEffect) {
    SetTable<Data::AttributeJsonData>(kAttributes);
    // The sign of worker picks the title and its size is the number shown: 2 shows "2" under text
    // 300020, -3 shows "3" under text 300019, and 0 hides the line.
    SetTable<Data::BuildingJsonData>(R"([
        {"id": 1, "type": 10, "name_id": 3011, "info_2D": "farmstead", "worker": 2, "attributes_ID": 4},
        {"id": 2, "type": 51, "name_id": 3023, "info_2D": "barracks_forge", "worker": -3, "attributes_ID": 3},
        {"id": 3, "type": 52, "name_id": 3025, "info_2D": "academy_library", "worker": 0},
        {"id": 4, "type": 1, "name_id": 3001, "info_2D": "castle_town"}])");
    // Building 3 moves to the front because it is collected. Building 4 is collected too but its
    // type is not listed, so the expected order is 3, 1, 2.
    Collection().CollectBuilding(3);
    Collection().CollectBuilding(4);
    Open();
    Turn(Kind::Building);
    ASSERT_THAT(Entries(Kind::Building), ElementsAre(3, 1, 2));
    struct Case {
        int building;
        std::string people, peopleTitle, effect, effectTitle;
        bool main, grey;
    };
    const auto effect = DataSystem::GetData<Data::AttributeEffectStrJsonData>(101);
    // Building 1 uses attribute row 4, so 999 is passed over and effect 101 is shown with 15.
    // Building 2's row has nothing but 999, and building 3 has no attributes, so both hide the
    // effect line.
    for (const Case& test : {
             Case{1, "2", DataSystem::GetString(300020), effect->GetTextByType3(15), effect->GetText1(15), true, true},
             Case{2, "3", DataSystem::GetString(300019), "(hidden)", "(hidden)", false, true},
             Case{3, "(hidden)", "(hidden)", "(hidden)", "(hidden)", false, false},
         }) {
        SCOPED_TRACE(test.building);
        TapOn(EntryOf(Kind::Building, test.building));
        RunFrames(2);
        EXPECT_EQ(Text(Kind::Building, "Info/People/Value"), test.people);
        EXPECT_EQ(Text(Kind::Building, "Info/People/Name"), test.peopleTitle);
        EXPECT_EQ(Text(Kind::Building, "Info/Effect/Value"), test.effect);
        EXPECT_EQ(Text(Kind::Building, "Info/Effect/Name"), test.effectTitle);
        // Exactly one of the two frames may be on. Here type 10 takes the main one, and types 51
        // and 52 the minor one.
        EXPECT_EQ(Page(Kind::Building).FindDescendant("MainFrame")->ActiveSelf(), test.main);
        EXPECT_EQ(Page(Kind::Building).FindDescendant("MinorFrame")->ActiveSelf(), !test.main);
        EXPECT_EQ(Page(Kind::Building).FindDescendant("BuildingIcon")->GetComponent<UIGray>()->IsGray(), test.grey);
        EXPECT_EQ(Grey(EntryOf(Kind::Building, test.building)), test.grey);
    }

    // An entry given a building of no listed kind keeps the board and colour of its last row, and is not grey.
    SceneObject& entry = EntryOf(Kind::Building, 1);
    const auto* frame = entry.FindDescendant("frame")->GetComponent<Ui::Image>();
    // The sprite handle and the colour are copied before Setup runs, so the comparison is with the
    // old values and not with the live ones.
    const auto board = frame->GetSprite();
    const Color colour = entry.FindDescendant("title")->GetComponent<Ui::Label>()->GetColor();
    // Building 4 never gets a cell from the list, so the preset is sent straight to an existing
    // entry. That entry was grey as building 1, so the last check also shows that the grey is
    // taken off.
    entry.Send("Setup", CollectWidgetPreset{.tableID = 4});
    EXPECT_EQ(frame->GetSprite(), board);
    EXPECT_EQ(entry.FindDescendant("title")->GetComponent<Ui::Label>()->GetColor(), colour);
    EXPECT_FALSE(Grey(entry));
}

class Badges : public GameTest {
protected:
    // The tables and the obtained badge have to be in place before the panel opens. A fatal
    // assertion cannot be used in a constructor, so the test itself checks the handle first.
    Badges() {
        SetTable<Data::AttributeJsonData>(kAttributes);
        SetTable<Data::BadgeJsonData>(R"([{"id": 1, "name_id": 6001, "icon": "badge_oak_wreath", "attributes_ID": 1},
                                          {"id": 2, "name_id": 6002, "icon": "badge_last_ember", "attributes_ID": 2}])");
        Collection().GetBadge(2);
        panel = BadgeWidget::Open();
        RunFrames(3);
    }
    SceneObject& Node(std::string_view name) const { return *panel->Object().FindDescendant(name); }
    // Looks at the node's own switch only, not at its parents.
    bool Shown(std::string_view name) const { return Node(name).ActiveSelf(); }

    Spawned<BadgeWidget> panel;
};

TEST_F(Badges, ShowNothingUntilOneIsChosenThenItsNameAndTheEffectsThatHaveText) {
    ASSERT_TRUE(panel);
    EXPECT_FALSE(Node("InfoIcon").GetComponent<Ui::Image>()->Enabled());
    EXPECT_EQ(Node("InfoName").GetComponent<Ui::Label>()->Text(), "");
    EXPECT_FALSE(Shown("Buff1") || Shown("Buff2") || Shown("Buff3"));
    EXPECT_TRUE(Node("Badge1").GetComponent<Ui::Image>()->GetMaterial());
    EXPECT_FALSE(Node("Badge2").GetComponent<Ui::Image>()->GetMaterial());

    // A badge that has not been obtained can still be chosen. Its attribute row 1 has text for
    // slots 1 and 3, which fill Buff1 and Buff2.
    TapOn(Node("Badge1"));
    RunFrames(2);
    EXPECT_TRUE(Node("InfoIcon").GetComponent<Ui::Image>()->Enabled());
    EXPECT_EQ(Node("InfoName").GetComponent<Ui::Label>()->Text(), DataSystem::GetString(6001));
    EXPECT_TRUE(Shown("Buff1") && Shown("Buff2"));
    EXPECT_FALSE(Shown("Buff3"));

    // Badge 2's only effect sits after an empty slot.
    TapOn(Node("Badge2"));
    RunFrames(2);
    EXPECT_EQ(Node("InfoName").GetComponent<Ui::Label>()->Text(), DataSystem::GetString(6002));
    // Row 2 has one effect, 101 in slot 2, so just one slot is counted and slot 1 holds 0. No line
    // appears, unlike row 4 in the book, where two effects make slot 2 count.
    EXPECT_FALSE(Shown("Buff1") || Shown("Buff2") || Shown("Buff3"));
    EXPECT_FALSE(Node("InfoIcon").GetComponent<Ui::Image>()->GetMaterial());
}

}  // namespace
}  // namespace Testing
