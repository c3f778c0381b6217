/*
 * Drives the collection's pages for badges, buildings, heroes and troop types, each a list of
 * pooled cells beside a panel for the picked row. OnActivate sets the order: RefreshDatas loads
 * the rows and picks the first, RefreshUnitList lists them with that pick marked, and RefreshInfo
 * fills the panel. From then on a SelectChanged message brings a new id, which updates selectedID
 * and the panel but does not refill the list. The base class owns this flow, and each page
 * supplies its rows, its kind of cell and its panel.
 */
#include "ui/screens/collection/ui_collect_page.hpp"

#include <cstdlib>

#include "core/components/collect_widget_preset.hpp"
#include "core/message_system.hpp"
#include "data/data_system.hpp"
#include "data/rows/attribute_rows.hpp"
#include "data/rows/building_rows.hpp"
#include "data/rows/skill_rows.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/box.hpp"
#include "engine/ui/controls/recycled_list.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/label.hpp"
#include "resources/spawn_system.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "ui/effects/image_effects.hpp"
#include "ui/ui_config.hpp"
#include "ui/ui_utility.hpp"
#include "widgets/collection/collection_widgets.hpp"

using namespace Engine;
using namespace Orv;
using SpawnConfig::UIWidgetEnum;
using StringType = UIConfig::StringType;

namespace {

// The titles of the population line: what a building adds, and what it employs.
constexpr int kPeopleAdded = 300020;
constexpr int kPeopleEmployed = 300019;
// Heroes from this id on are the opponents' own.
constexpr int kFirstOpponentHero = 500;

const GameServerAttribute::GameAttribute& Collection() {
    return Data::Database().AttributeManager();
}

std::string Words(int id) {
    return DataSystem::GetString(id);
}

// Names and descriptions share one string id, so callers pass the row's name id here too.
std::string Description(int id) {
    return DataSystem::GetString(id, StringType::Text1);
}

// An empty table gives 0, which InfoRow takes as nothing asked for: the panel is then cleared
// without a warning.
template <class Row>
int FirstID(const std::vector<Data::RowPtr<Row>>& rows) {
    return rows.empty() ? 0 : rows.front()->ID();
}

// A row that is missing is worth a warning, unless none was asked for.
template <class Row>
Data::RowPtr<Row> InfoRow(int tableID, std::string_view page) {
    // Both 0 and an unknown id give null, so callers must check the row. Only the unknown id, say
    // 42 without a row, is logged.
    auto row = DataSystem::GetData<Row>(tableID);
    if (!row && tableID != 0) Log::Warning("[{}] no row {}", page, tableID);
    return row;
}

}  // namespace

void UICollectPage::OnActivate() {
    RefreshDatas();
    RefreshUnitList();
    RefreshInfo(selectedID);
    // Comes after the list and the panel are filled, so the boxes are laid out around the new
    // contents.
    RebuildLayout();
    // Listening starts once the page is filled, when selectedID and the panel already agree.
    MessageSystem::AddListener(SelectChanged, {this, &UICollectPage::OnSelectChanged}, true);
}

void UICollectPage::OnDeactivate() {
    // The pages listen for the same message, so one that is turned off has to stop, or it would
    // look up another page's id in its own table.
    MessageSystem::RemoveListener(SelectChanged, {this, &UICollectPage::OnSelectChanged}, true);
}

void UICollectPage::OnSelectChanged(const IMessage& message) {
    const int* id = message.Payload<int>();
    // A message without an int keeps the current pick.
    if (!id) return;
    // Stored as well as shown, because ProvideData compares against it when a cell is filled
    // later, for example after scrolling.
    selectedID = *id;
    RefreshInfo(selectedID);
    RebuildLayout();
}

void UICollectPage::RebuildLayout() const {
    for (Ui::Box* box : rebuildLayouts) {
        // Entries may be empty and are passed over; the others are rebuilt in the order they are
        // listed.
        if (box) box->RebuildLayout();
    }
}

// Points the list at this page's ids and at the given kind of cell, then fills it from the top.
// The source, the cells and the count all have to be set before Refill, which works from them.
void UICollectPage::RefillListedIDs(UIWidgetEnum cell) {
    Ui::RecycledList* list = scrollRect;
    list->SetDataSource({this, &UICollectPage::ProvideData});
    SceneObject* content = &list->Content()->Object();
    list->SetCellSource({
        .take = [cell, content] { return SpawnSystem::SpawnPoolUIWidget(cell, content).Get(); },
        .giveBack = [](SceneObject& used) { SpawnSystem::DespawnPoolObject(&used, SpawnConfig::PoolType::UIWidget); },
    });
    list->SetTotalCount(static_cast<int>(listedIDs.size()));
    list->Refill(0);
}

void UICollectPage::ProvideData(SceneObject& cell, int index) {
    // Keeps an index outside the listed ids from reading past the vector; the cell is then left
    // unchanged.
    if (index < 0 || index >= static_cast<int>(listedIDs.size())) return;
    const int rowID = listedIDs[index];
    // Sent by name, so the same code serves each kind of widget without knowing its class. With
    // selectedID 7, the cell for row 7 is set up as selected whenever it is filled, and the others
    // are not.
    cell.Send("Setup",
              CollectWidgetPreset{.tableID = rowID, .selected = rowID == selectedID, .belongToggleGroup = toggleGroup});
}

void UICollectPage::Describe(Fields& fields) {
    fields.Require("scrollRect", scrollRect);
    fields.Require("toggleGroup", toggleGroup);
    fields.Add("rebuildLayouts", rebuildLayouts);
}

// ---- Badges

void UICollectBadge::RefreshDatas() {
    badgeDatas = DataSystem::GetDatas<Data::BadgeJsonData>();
    // The test is false for each id, so it tells the sort nothing about which badges are owned.
    // Ownership shows in the panel, through the icon's material.
    SortCollectRows(badgeDatas, [](int) { return false; });
    selectedID = FirstID(badgeDatas);
}

void UICollectBadge::RefreshUnitList() {
    RefillList(UIWidgetEnum::CollectBadgeWidget, badgeDatas);
}

void UICollectBadge::RefreshInfo(int tableID) {
    // Hidden before any lookup, so a badge without a row or without attributes does not keep the
    // effect lines of the one before.
    for (const BuffInfo& buff : buffInfos) buff.root->SetActive(false);
    const auto row = InfoRow<Data::BadgeJsonData>(tableID, "UICollectBadge");
    icon->SetEnabled(row != nullptr);
    if (!row) {
        infoName->SetText("");
        info->SetText("");
        return;
    }
    UIUtility::LoadSprite(icon, row->Icon());
    // An owned badge gets the default material and one not yet owned the gray one. It is set both
    // ways because the same icon serves badge after badge.
    icon->SetMaterial(Collection().HasBadge(tableID) ? defaultMaterial : grayMaterial);
    infoName->SetText(Words(row->NameID()));
    info->SetText(Description(row->NameID()));
    if (const auto attribute = InfoRow<Data::AttributeJsonData>(row->AttributesID(), "UICollectBadge"))
        ShowEffectLines(*attribute, buffInfos);
}

void UICollectBadge::BuffInfo::Describe(Fields& fields) {
    fields.Require("root", root);
    fields.Require("name", name);
    fields.Require("value", value);
}

void UICollectBadge::Describe(Fields& fields) {
    UICollectPage::Describe(fields);
    fields.Require("icon", icon);
    fields.Require("infoName", infoName);
    fields.Require("info", info);
    fields.Require("buffInfos", buffInfos);
    fields.Add("defaultMaterial", defaultMaterial);
    fields.Require("grayMaterial", grayMaterial);
}

// ---- Buildings

void UICollectBuilding::RefreshDatas() {
    // Rows that are neither main nor sub-buildings are left out of the collection.
    buildingDatas = DataSystem::GetData<Data::BuildingJsonData>(
        [](const Data::BuildingJsonData& row) { return row.IsMainBuilding() || row.IsSubBuilding(); });
    SortCollectRows(buildingDatas, [](int id) { return Collection().IsCollectBuilding(id); });
    selectedID = FirstID(buildingDatas);
}

void UICollectBuilding::RefreshUnitList() {
    RefillList(UIWidgetEnum::CollectBuildingWidget, buildingDatas);
}

void UICollectBuilding::RefreshInfo(int tableID) {
    const auto row = InfoRow<Data::BuildingJsonData>(tableID, "UICollectBuilding");
    buildingIcon->SetEnabled(row != nullptr);
    // Without a row the texts are emptied and both kind marks and both effect lines are hidden, so
    // nothing of the building before remains.
    if (!row) {
        buildingName->SetText("");
        info->SetText("");
        iconMain->SetActive(false);
        iconMinor->SetActive(false);
        buff1.iconUnit.Active(false);
        buff2.iconUnit.Active(false);
        return;
    }
    UIUtility::LoadSprite(buildingIcon, row->info2DIcon());
    iconMain->SetActive(row->IsMainBuilding());
    iconMinor->SetActive(row->IsSubBuilding());
    buildingName->SetText(Words(row->nameId()));
    info->SetText(Description(row->nameId()));
    gray->EnableGray(!Collection().IsCollectBuilding(tableID));

    const int worker = row->worker();
    // The sign tells the meaning and the number is shown without it: 3 reads as 3 people added, -3
    // as 3 people employed. With 0 the unit is switched off and the title is not written.
    buff1.iconUnit.Set(worker != 0, std::to_string(std::abs(worker)), std::string(UIConfig::PeopleIconName));
    if (worker != 0) buff1.title->SetText(Words(worker > 0 ? kPeopleAdded : kPeopleEmployed));

    // An attribute id of 0 means the building has none, so no lookup is made. That case and a
    // lookup that finds nothing both end in an empty list of effects.
    const auto attribute = row->attributesID() != 0 ? row->AttributeData() : nullptr;
    const std::vector<EffectText> effects = attribute ? EffectTexts(*attribute) : std::vector<EffectText>{};
    if (effects.empty()) {
        buff2.iconUnit.Active(false);
        return;
    }
    // The panel has one line for effects, so only the first is shown. The reference points into
    // effects, which must stay alive until the title is set.
    const EffectText& first = effects.front();
    // Text, icon and title are all asked for with the same value, since the row may word or draw
    // an effect differently by its value.
    buff2.iconUnit.Set(true, first.row->GetTextByType3(first.value), first.row->GetIcon(first.value));
    buff2.title->SetText(first.row->GetText1(first.value));
}

void UICollectBuilding::BuffInfo::Describe(Fields& fields) {
    fields.Require("iconUnit", iconUnit);
    fields.Require("title", title);
}

void UICollectBuilding::Describe(Fields& fields) {
    UICollectPage::Describe(fields);
    fields.Require("buildingIcon", buildingIcon);
    fields.Require("iconMain", iconMain);
    fields.Require("iconMinor", iconMinor);
    fields.Require("buildingName", buildingName);
    fields.Require("info", info);
    fields.Require("buff1", buff1);
    fields.Require("buff2", buff2);
    fields.Require("gray", gray);
}

// ---- Heroes

void UICollectHero::RefreshDatas() {
    // The bound is exclusive: hero 499 is listed and hero 500 is not.
    heroDatas = DataSystem::GetData<Data::HeroJsonData>(
        [](const Data::HeroJsonData& row) { return row.ID() < kFirstOpponentHero; });
    SortCollectRows(heroDatas, [](int id) { return Collection().IsCollectHero(id); });
    selectedID = FirstID(heroDatas);
}

void UICollectHero::RefreshUnitList() {
    RefillList(UIWidgetEnum::CollectHeroWidget, heroDatas);
}

void UICollectHero::RefreshInfo(int tableID) {
    const auto row = InfoRow<Data::HeroJsonData>(tableID, "UICollectHero");
    heroIcon->SetEnabled(row != nullptr);
    if (!row) {
        heroName->SetText("");
        heroInfo->SetText("");
        // All skill lines are hidden as well, since the loop that sets them below is not reached.
        for (const SkillInfo& skill : skillInfos) skill.root->SetActive(false);
        return;
    }
    UIUtility::LoadHeroSprite(heroIcon, row->Icon(), SpriteType::CharIcon_Oval);
    heroName->SetText(Words(row->NameID()));
    heroInfo->SetText(Description(row->NameID()));
    gray->EnableGray(!Collection().IsCollectHero(tableID));
    if (const std::string kind = row->GetSoldierIconName(); !kind.empty()) UIUtility::LoadSprite(soliderTypeIcon, kind);
    const std::array skills{row->Skill_1(), row->Skill_2()};
    // Runs over the panel's lines and not over the skills, so the two counts may differ: with
    // three lines the third finds no skill and is hidden, and with one line the second skill is
    // not shown.
    for (size_t line = 0; line < skillInfos.size(); ++line) {
        // The bound is checked before the array is read. A skill id of 0 gives null without a
        // warning, which suits a hero with fewer skills.
        const auto skill = line < skills.size() ? InfoRow<Data::SkillJsonData>(skills[line], "UICollectHero") : nullptr;
        // Set either way, so a line hidden for one hero comes back for the next that has the
        // skill.
        skillInfos[line].root->SetActive(skill != nullptr);
        if (!skill) continue;
        UIUtility::LoadSprite(skillInfos[line].icon, skill->Icon());
        skillInfos[line].title->SetText(Words(skill->NameStringID()));
        skillInfos[line].context->SetText(Description(skill->NameStringID()));
    }
}

void UICollectHero::SkillInfo::Describe(Fields& fields) {
    fields.Require("root", root);
    fields.Require("icon", icon);
    fields.Require("title", title);
    fields.Require("context", context);
}

void UICollectHero::Describe(Fields& fields) {
    // The base call binds the list, the toggle group and the layouts; without it RefillListedIDs
    // would have no list to work on. The other pages start the same way.
    UICollectPage::Describe(fields);
    fields.Require("heroIcon", heroIcon);
    fields.Require("soliderTypeIcon", soliderTypeIcon);
    fields.Require("heroName", heroName);
    fields.Require("heroInfo", heroInfo);
    fields.Require("skillInfos", skillInfos);
    fields.Require("gray", gray);
}

// ---- Troop types

void UICollectSoldier::RefreshDatas() {
    // Rows with army type 0 are left out of the list.
    soldierDatas = DataSystem::GetData<Data::SoldierJsonData>(
        [](const Data::SoldierJsonData& row) { return static_cast<int>(row.armyType()) != 0; });
    SortCollectRows(soldierDatas, [](int id) { return Collection().IsCollectSoldier(id); });
    selectedID = FirstID(soldierDatas);
}

void UICollectSoldier::RefreshUnitList() {
    RefillList(UIWidgetEnum::CollectSoldierWidget, soldierDatas);
}

void UICollectSoldier::RefreshInfo(int tableID) {
    const auto row = InfoRow<Data::SoldierJsonData>(tableID, "UICollectSoldier");
    icon->SetEnabled(row != nullptr);
    if (!row) {
        // The seven texts are emptied together, so a label added to this panel belongs in this
        // list too.
        for (Ui::Label* text : {soldierName, info, atk, def, life, move, range}) text->SetText("");
        return;
    }
    UIUtility::LoadSprite(icon, row->Icon());
    soldierName->SetText(Words(row->NameID()));
    info->SetText(Description(row->NameID()));
    atk->SetText(std::to_string(row->Atk()));
    def->SetText(std::to_string(row->Def()));
    life->SetText(std::to_string(row->HP()));
    move->SetText(std::to_string(row->Move()));
    // The range comes from the row as ready text, unlike the numbers above, which are converted
    // here.
    range->SetText(row->GetBattleDistanceString());
    // Grayed until the troop type is collected, and set on each pick because the effect stays on
    // the panel between rows.
    gray->EnableGray(!Collection().IsCollectSoldier(tableID));
}

void UICollectSoldier::Describe(Fields& fields) {
    UICollectPage::Describe(fields);
    fields.Require("icon", icon);
    fields.Require("gray", gray);
    fields.Require("soldierName", soldierName);
    fields.Require("info", info);
    fields.Require("atk", atk);
    fields.Require("def", def);
    fields.Require("life", life);
    fields.Require("move", move);
    fields.Require("range", range);
}
