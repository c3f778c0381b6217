/*
 * Draws the cards of the building list and fills the three panels that describe a building row, a
 * building on the map and a city. A card keeps the row from its last RefreshView; a tap checks it
 * against the selected world object and posts a WorldCraftState message, which leaves the placing
 * itself to the listeners. The panels are spawned from a pool, filled, and then shown.
 * BuildingInfoWidget and StrongholdInfoWidget share ShowEffects, which moves list entries between
 * a hidden parent and the visible one instead of making new ones each time. Since pooled objects
 * keep their former state, the refresh code has to switch parts off as well as on.
 */
#include "widgets/building/building_card.hpp"

#include "core/message_system.hpp"
#include "core/util/strings.hpp"
#include "data/rows/attribute_rows.hpp"
#include "data/rows/culture_rows.hpp"
#include "engine/base/format.hpp"
#include "engine/base/log.hpp"
#include "engine/scene/references.hpp"
#include "engine/scene/template.hpp"
#include "engine/ui/box.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/label.hpp"
#include "interaction/states/world_craft_state.hpp"
#include "resources/audio/audio_system.hpp"
#include "resources/spawn_system.hpp"
#include "sdk/orv_analysis.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/in_game_settings.hpp"
#include "ui/color_config.hpp"
#include "ui/effects/image_effects.hpp"
#include "ui/ui_config.hpp"
#include "ui/ui_utility.hpp"
#include "widgets/common/timed_messages.hpp"
#include "world/objects/world_object_pool.hpp"

using namespace Engine;
using namespace Orv;
using Orv::Data::BuildingJsonData;
using StringExtensionMethods::GeneralFormat;
namespace Colors = Orv::BuildingCardColorConfig;

namespace {

// From here to kWallsTitle these are string ids for DataSystem::GetString. The text of kLockedText
// is a format that takes the name of the technology.
constexpr int kInUseText = 300026;
constexpr int kLockedText = 300006;
constexpr int kCannotBuildText = 300007;
constexpr int kNoGoldText = 300008;
constexpr int kBuildingLimitText = 300009;
constexpr int kPeopleEmployedTitle = 300019;
constexpr int kPeopleHousedTitle = 300020;
constexpr int kCostTitle = 300021;
constexpr int kUnlockTitle = 300022;
constexpr int kIncomeTitle = 300017;
constexpr int kEffectsTitle = 300018;
constexpr int kPopulationTitle = 300016;
constexpr int kWallsTitle = 300038;
constexpr int kMainBuildingLimitSetting = 6;
constexpr int kCloseSound = 410;

GameServerAttribute::GameAttribute& Attributes() {
    return Data::Database().AttributeManager();
}

// The first effect that has a text row, with its value.
std::optional<Data::EffectText> FirstEffect(const BuildingJsonData& row) {
    const auto attributes = row.AttributeData();
    if (!attributes) return std::nullopt;
    const std::vector<Data::EffectText> texts = Data::EffectTexts(*attributes);
    // Attribute data without a text row counts as no effect, so callers have a single case to
    // test.
    if (texts.empty()) return std::nullopt;
    return texts.front();
}

std::string TechnologyName(int technology) {
    const auto row = DataSystem::GetData<CultureTreeJsonData>(technology);
    return row ? DataSystem::GetString(row->StringID()) : std::string();
}

int MainBuildingLimit() {
    return InGameSettings::Number(kMainBuildingLimitSetting);
}

// Always returns false, so that a check can show its reason and fail in one return statement.
bool Refuse(int text) {
    PromptMessageWidget::CreateType1(DataSystem::GetString(text));
    return false;
}

}  // namespace

// The sign of the number picks the title: -5 shows "5" as people employed, 8 shows "8" as people
// housed. Zero falls on the employed side and shows "0", so a caller that wants no line for it
// must hide the unit itself.
void ShowPeople(const UITitleContentUnit& people, int worker) {
    people.Init(DataSystem::GetString(worker <= 0 ? kPeopleEmployedTitle : kPeopleHousedTitle),
                std::to_string(worker <= 0 ? -worker : worker));
}

// ---- BuildingCard

void BuildingCard::OnCreate() {
    curSelectInfo->SetText(DataSystem::GetString(kInUseText));
    cardBtn->Clicked() += {this, &BuildingCard::OnClick};
    // The id is read at the click, not here, so a card that has been refreshed opens the panel of
    // its present row.
    infoBtn->Clicked() += {this, [this] { BuildingCardInfoWidget::Create(buildingID); }};
}

void BuildingCard::RefreshView(const BuildingCardPreset& preset) {
    buildingID = preset.buildingID;
    buildingData = DataSystem::GetData<BuildingJsonData>(buildingID);
    // With buildingData null, a later tap still posts the id but goes no further in OnClick.
    if (!buildingData) {
        Log::Warning("[BuildingCard] no building row {}", buildingID);
        return;
    }
    const BuildingJsonData& row = *buildingData;
    title->SetText(DataSystem::GetString(row.nameId()));
    UIUtility::LoadSprite(icon.Get(), row.info2DIcon());
    RefreshAttribute(row, oneAttribute, twoAttribute);

    const bool unlocked = row.IsUnlock();
    gray->EnableGray(!unlocked);
    lockInfo.root->SetActive(!unlocked);
    title->SetColor(unlocked ? Colors::titleUnlockColor : Colors::titleLockColor);
    cardBtn->SetInteractable(unlocked);
    // The price is drawn in oneCostType, so this group stays off whether the row is locked or not.
    twoCostType.root->SetActive(false);
    // A locked card shows what unlocks it in place of a price or the in-use label, and its button
    // has been disabled above.
    if (!unlocked) {
        if (const auto technology = DataSystem::GetData<CultureTreeJsonData>(row.culture_tree_id())) {
            lockInfo.unlockInfo->SetText(
                Format(DataSystem::GetString(kLockedText), DataSystem::GetString(technology->StringID())));
        }
        curSelectInfo->Object().SetActive(false);
        oneCostType.root->SetActive(false);
        return;
    }
    // A card is in use when its row is the sub-building of the object that the list was opened
    // for: if that object has SubID 12, card 12 is marked. Without an object no card is.
    isUsing = preset.curBuildingObj && buildingID == preset.curBuildingObj->SubID();
    curSelectInfo->Object().SetActive(isUsing);
    oneCostType.root->SetActive(!isUsing);
    if (isUsing) return;
    oneCostType.gemInfo.Set(true, GeneralFormat(row.gold()));
    // The colour reflects the gold at this refresh and does not follow later changes; a tap on a
    // main or sub-building checks the gold again.
    oneCostType.gemInfo.SetContentColor(Attributes().IsGoldEnough(row.gold()) ? Colors::positiveValue
                                                                              : Colors::negativeValue);
}

// Static and free of card state, so it can fill the groups of another widget too. It shows at most
// one group, chosen by how many of the two items the row has.
void BuildingCard::RefreshAttribute(const BuildingJsonData& row, const OneAttribute& one, const TowAttribute& two) {
    const int worker = row.worker();
    // Adds two truth values: a worker count of -3 with no attributes gives 1, with attributes 2,
    // and neither gives 0, which leaves both groups hidden.
    const int count = (worker != 0) + (row.attributesID() != 0);
    one.root->SetActive(count == 1);
    two.root->SetActive(count == 2);
    if (count == 0) return;
    const bool unlocked = row.IsUnlock();
    SceneObject* line = count == 2 ? two.root.Get() : one.root.Get();
    // The plate is looked up by name and is optional; a group without one is simply not covered.
    if (SceneObject* plate = line->Find("LockPlate")) plate->SetActive(!unlocked);
    const UIIconUnit& workerUnit = count == 2 ? two.attribute1 : one.attribute;
    // When the row has one item, this and workerUnit are the same unit, one.attribute. With two,
    // people come first and the effect second.
    const UIIconUnit& effectUnit = count == 2 ? two.attribute2 : one.attribute;
    if (worker != 0) {
        // The number goes in with its sign, unlike in ShowPeople, and the colour follows that sign
        // once the row is unlocked.
        workerUnit.Set(true, GeneralFormat(worker), UIConfig::PeopleIconName);
        workerUnit.SetContentColor(!unlocked    ? Colors::attributeLockColor
                                   : worker > 0 ? Colors::positiveValue
                                                : Colors::negativeValue);
    }
    if (const auto effect = FirstEffect(row)) {
        const auto& [text, value] = *effect;
        effectUnit.Set(true, text->GetTextByType3(value), text->GetIcon(value));
        effectUnit.SetContentColor(unlocked ? Colors::attributeUnlockColor : Colors::attributeLockColor);
    }
}

void BuildingCard::OnClick() {
    // Sent before the checks, so listeners learn of the tap even when the building is then
    // refused.
    MessageSystem::SendMessage(this, ChangeBuildingCard, buildingID);
    if (!buildingData) return;
    using Craft = WorldCraftState;
    const WorldObjectPtr target = WorldObjects().TargetSelect();
    // The 0 for no selection does not reach a message: the castle branch leaves the uid out, and
    // the other two first pass a check that fails without a target.
    const int targetUid = target ? target->UID() : 0;
    // A castle stands on its own, so neither a selected target nor the gold is checked here.
    if (buildingData->resType() == BigMapResType::castle) {
        MessageSystem::SendMessage(Craft::ChangePreviewBuildingMsgID,
                                   Craft::Data{.buildID = buildingID, .state = Craft::State::SelectCastle});
    } else if (buildingData->IsMainBuilding()) {
        if (!CanCraftMainBuilding()) return;
        MessageSystem::SendMessage(Craft::ChangeUIMsg, Craft::Data{.belongBuildUID = targetUid,
                                                                   .buildID = buildingID,
                                                                   .state = Craft::State::ChangeToUICraftBuilding});
    } else if (buildingData->IsSubBuilding() && !isUsing && CanCraftSubBuilding()) {
        // The condition tests isUsing before CanCraftSubBuilding, so tapping the card in use does
        // nothing more and brings up no refusal message.
        MessageSystem::SendMessage(
            Craft::ChangePreviewBuildingMsgID,
            Craft::Data{.belongBuildUID = targetUid, .buildID = buildingID, .state = Craft::State::SelectSubBuilding});
    }
}

// The target is the city to build in. The checks run in order and stop at the first failure, so
// the player gets one reason at a time: the general rule, then gold, then the limit.
bool BuildingCard::CanCraftMainBuilding() const {
    const WorldObjectPtr target = WorldObjects().TargetSelect();
    if (!target || !buildingData) {
        Log::Warning("[BuildingCard] no city is selected to build in");
        return false;
    }
    // Building id first, city uid second, while CanUpgradeBuilding takes the uid first. If both
    // are plain ints, the compiler won't notice a swap.
    if (!Attributes().CanAddBuilding(buildingID, target->UID(), -1)) return Refuse(kCannotBuildText);
    if (!Attributes().IsGoldEnough(buildingData->gold())) {
        // Of the refusals, only the lack of gold is reported to the analysis.
        OrvAnalysis::Log(OrvAnalysis::Event::NoMoney,
                         {OrvAnalysis::NoMoneySource(OrvAnalysis::emNoMoneySource::Building), OrvAnalysis::GameTime()});
        return Refuse(kNoGoldText);
    }
    // Counts what stands before this one is added, hence >=: with a limit of 5, a city with 4 may
    // build and a city with 5 may not.
    if (Attributes().GetStrongholdMainBuildingCount(target->UID()) >= MainBuildingLimit()) {
        return Refuse(kBuildingLimitText);
    }
    return true;
}

// Here the target is the building to be expanded, not a city, and there is no limit on the count.
bool BuildingCard::CanCraftSubBuilding() const {
    const WorldObjectPtr target = WorldObjects().TargetSelect();
    if (!target || !buildingData) {
        Log::Warning("[BuildingCard] no building is selected to expand");
        return false;
    }
    if (!Attributes().CanUpgradeBuilding(target->UID(), buildingID)) return Refuse(kCannotBuildText);
    if (!Attributes().IsGoldEnough(buildingData->gold())) {
        OrvAnalysis::Log(OrvAnalysis::Event::NoMoney,
                         {OrvAnalysis::NoMoneySource(OrvAnalysis::emNoMoneySource::Building), OrvAnalysis::GameTime()});
        return Refuse(kNoGoldText);
    }
    return true;
}

void BuildingCard::Describe(Fields& fields) {
    fields.Require("cardBtn", cardBtn);
    fields.Require("icon", icon);
    fields.Require("title", title);
    fields.Require("curSelectInfo", curSelectInfo);
    fields.Require("infoBtn", infoBtn);
    // Each of these groups has a Describe of its own below, which requires the group's root.
    fields.Add("oneAttribute", oneAttribute);
    fields.Add("twoAttribute", twoAttribute);
    fields.Add("oneCostType", oneCostType);
    fields.Add("twoCostType", twoCostType);
    fields.Add("lockInfo", lockInfo);
    fields.Require("gray", gray);
}

void BuildingCard::OneAttribute::Describe(Fields& fields) {
    fields.Require("root", root);
    fields.Add("attribute", attribute);
}

// RefreshAttribute relies on this order: people go to attribute1 and the effect to attribute2.
void BuildingCard::TowAttribute::Describe(Fields& fields) {
    fields.Require("root", root);
    fields.Add("attribute1", attribute1);
    fields.Add("attribute2", attribute2);
}

void BuildingCard::OneCostType::Describe(Fields& fields) {
    fields.Require("root", root);
    fields.Add("gemInfo", gemInfo);
}

void BuildingCard::TwoCostType::Describe(Fields& fields) {
    fields.Require("root", root);
    fields.Add("gemInfo", gemInfo);
    fields.Add("clockInfo", clockInfo);
}

void BuildingCard::LockInfo::Describe(Fields& fields) {
    fields.Require("root", root);
    fields.Require("unlockInfo", unlockInfo);
}

// ---- BuildingCardInfoWidget

Spawned<BuildingCardInfoWidget> BuildingCardInfoWidget::Create(int buildingID) {
    const auto widget =
        SpawnSystem::SpawnPoolUIWidget<BuildingCardInfoWidget>(SpawnConfig::UIWidgetEnum::BuildingCardInfoWidget);
    // Callers must be ready for null, which means that the pool gave no widget.
    if (!widget) return nullptr;
    // Filled before it is shown, so that the panel doesn't appear with the texts of its last use.
    widget->RefreshView(buildingID);
    widget->Show();
    return widget;
}

void BuildingCardInfoWidget::OnCreate() {
    exitBtn->Clicked() += {this, &BuildingCardInfoWidget::Close};
}

void BuildingCardInfoWidget::Close() {
    AudioSystem::PlayAudio(kCloseSound);
    Hide();
}

void BuildingCardInfoWidget::RefreshView(int buildingID) {
    const auto row = DataSystem::GetData<BuildingJsonData>(buildingID);
    if (!row) {
        Log::Warning("[BuildingCardInfoWidget] no building row {}", buildingID);
        return;
    }
    title->SetText(DataSystem::GetString(row->nameId()));
    // One string id holds both texts: the plain lookup gives the name, and Text1 the description.
    info->SetText(DataSystem::GetString(row->nameId(), UIConfig::StringType::Text1));
    unlockInfo.Active(!row->IsUnlock());
    if (!row->IsUnlock()) unlockInfo.Init(DataSystem::GetString(kUnlockTitle), TechnologyName(row->culture_tree_id()));
    coin.Init(DataSystem::GetString(kCostTitle), GeneralFormat(row->gold()));
    // Unlike BuildingInfoWidget, this panel keeps the line for a row without workers, which then
    // reads "0".
    ShowPeople(people, row->worker());
    const auto effect = FirstEffect(*row);
    attribute.Active(effect.has_value());
    if (effect) attribute.Init(effect->row->GetText1(effect->value), effect->row->GetTextByType3(effect->value));
    // Comes last because the texts set above change the sizes that the layout works with. The
    // boxes are rebuilt in the order of the list.
    for (Ui::Box* box : rebuildLayouts) {
        if (box) box->RebuildLayout();
    }
}

void BuildingCardInfoWidget::Describe(Fields& fields) {
    fields.Require("title", title);
    fields.Require("info", info);
    fields.Require("exitBtn", exitBtn);
    fields.Add("unlockInfo", unlockInfo);
    fields.Add("coin", coin);
    fields.Add("people", people);
    fields.Add("attribute", attribute);
    fields.Add("rebuildLayouts", rebuildLayouts);
}

// ---- BuildingInfoWidget

Spawned<BuildingInfoWidget> BuildingInfoWidget::Create(const WorldObjectData& worldObject) {
    const auto widget =
        SpawnSystem::SpawnPoolUIWidget<BuildingInfoWidget>(SpawnConfig::UIWidgetEnum::BuildingInfoWidget);
    if (!widget) return nullptr;
    widget->RefreshView(worldObject);
    widget->Show();
    return widget;
}

// StrongholdInfoWidget doesn't override this, so the city panel gets its two closing buttons here
// as well.
void BuildingInfoWidget::OnCreate() {
    closeBtn->Clicked() += {this, &BuildingInfoWidget::Close};
    exitBtn->Clicked() += {this, &BuildingInfoWidget::Close};
}

void BuildingInfoWidget::Close() {
    Hide();
}

void BuildingInfoWidget::RefreshView(const WorldObjectData& worldObject) {
    // The row gives the fixed data, but the sub-building is known only to the unit in the
    // database, so both are needed.
    const UnitPtr unit = Data::Database().GetUnit(worldObject.UID());
    const auto main = DataSystem::GetData<BuildingJsonData>(worldObject.ID());
    if (!unit || !main) {
        Log::Warning("[BuildingInfoWidget] no building {} of row {}", worldObject.UID(), worldObject.ID());
        return;
    }
    const int subId = unit->subid();
    const auto sub = subId != 0 ? DataSystem::GetData<BuildingJsonData>(subId) : nullptr;
    title->SetText(DataSystem::GetString(main->nameId()));
    UIUtility::LoadSprite(icon.Get(), main->info2DIcon());

    // The signed numbers are added before a title is chosen: -10 and -5 show 15 employed. With 10
    // and -10 the sum is 0 and the line is hidden.
    const int workers = main->worker() + (sub ? sub->worker() : 0);
    people.Active(workers != 0);
    if (workers != 0) ShowPeople(people, workers);

    std::vector<int> ids{main->GetId()};
    if (subId != 0) ids.push_back(subId);
    ShowEffects(BuildingJsonData::TotalEffects(ids));
}

// Splits the effects in two: gold per second goes to the coin line, the others become list entries
// under a heading. For {902, 3} and {7, 10}, both with a text row, the coin line shows 3 and the
// list gets one entry, for 7. With incomeFromEffects false, 902 is skipped and the coin line is
// left as the caller set it.
void BuildingInfoWidget::ShowEffects(const std::vector<std::pair<int, int>>& effects, bool incomeFromEffects) {
    // Takes back the entries of the last refresh; otherwise a reused panel would list the former
    // building's effects as well.
    ResetEffectInfos();
    bool income = false, others = false;
    for (const auto& [id, value] : effects) {
        if (IsProduceGoldPerSecAttribute(id) && !incomeFromEffects) continue;
        const auto text = DataSystem::GetData<Data::AttributeEffectStrJsonData>(id);
        if (!text) continue;
        if (IsProduceGoldPerSecAttribute(id)) {
            income = true;
            coin.Active(true);
            coin.Init(DataSystem::GetString(kIncomeTitle), text->GetTextByType3(value));
            continue;
        }
        // The exchange yields the old value, so the heading is set only at the first effect that
        // belongs to the list.
        if (!std::exchange(others, true)) {
            atkTitleRoot->SetActive(true);
            atkTitle->SetText(DataSystem::GetString(kEffectsTitle));
        }
        SceneObject* entry = GetEffectInfo();
        if (!entry) continue;
        // This has to happen before the next GetEffectInfo, which hands out the second child of
        // hideInfoRoot: an entry left there would be given out again.
        entry->SetParent(atkInfoRoot.Get(), Keep::Local);
        // Keep::Local carries the old local placement over to the new parent, so position and
        // scale are set back here.
        entry->SetLocalPosition(Vec3());
        entry->SetLocalScale(Vec3(1));
        entry->SetActive(true);
        for (const auto& [child, line] : {std::pair{"Txt_Buff_Style2", text->GetText1(value)},
                                          std::pair{"Txt_BuffValue_Style2", text->GetTextByType3(value)}}) {
            SceneObject* node = entry->Find(child);
            Ui::Label* label = node ? node->GetComponent<Ui::Label>() : nullptr;
            if (!label) continue;
            label->SetText(line);
            AdjustTextTransparent(label, 1);
        }
        // Recorded so that ResetEffectInfos can return the entry; one left out would stay in the
        // visible list.
        effectInfos.emplace_back(entry);
    }
    // Hides the line when no gold effect was found, but only if this method is in charge of it.
    if (incomeFromEffects) coin.Active(income);
    // Also switches off a heading left on by an earlier building when this one has nothing to
    // list.
    atkTitleRoot->SetActive(others);
}

// ---- StrongholdInfoWidget

Spawned<StrongholdInfoWidget> StrongholdInfoWidget::Create(const WorldObjectData& stronghold) {
    const auto widget =
        SpawnSystem::SpawnPoolUIWidget<StrongholdInfoWidget>(SpawnConfig::UIWidgetEnum::StrongholdInfoWidget);
    if (!widget) return nullptr;
    widget->RefreshView(stronghold);
    widget->Show();
    return widget;
}

void StrongholdInfoWidget::RefreshView(const WorldObjectData& stronghold) {
    const auto row = DataSystem::GetData<BuildingJsonData>(stronghold.ID());
    if (!row) {
        Log::Warning("[StrongholdInfoWidget] no building row {} for city {}", stronghold.ID(), stronghold.UID());
        return;
    }
    title->SetText(DataSystem::GetString(row->nameId()));
    UIUtility::LoadSprite(icon.Get(), row->info2DIcon());

    const auto population = Attributes().GetStrongholdPopulationInfo(stronghold.UID());
    people.Active(population.has_value());
    // Shown as a pair, such as "12/20".
    if (population)
        people.Init(DataSystem::GetString(kPopulationTitle), Format("{0}/{1}", (*population)[0], (*population)[1]));
    hp.Init(DataSystem::GetString(kWallsTitle), std::to_string(stronghold.HP()));
    // The income comes from the attribute manager and not from the summed effects, which is why
    // ShowEffects is told below to leave gold out.
    const int income = Attributes().GetStrongholdGoldPerSec(stronghold.UID());
    coin.Active(income > 0);
    if (income > 0) coin.Init(DataSystem::GetString(kIncomeTitle), GeneralFormat(income));

    // Gathers the city's own row, then the row of each building and of its sub-building. A row id
    // may occur more than once, as with two buildings of one kind: 100, 7, 7, 12.
    std::vector<int> ids{stronghold.ID()};
    for (const int uid : Attributes().GetStrongholdBuildings(stronghold.UID()).value_or(std::vector<int>{})) {
        const UnitPtr building = Data::Database().GetUnit(uid);
        // A uid without a unit in the database adds nothing to the sum.
        if (!building) continue;
        ids.push_back(building->id());
        if (building->subid() != 0) ids.push_back(building->subid());
    }
    ShowEffects(BuildingJsonData::TotalEffects(ids), false);
}

void StrongholdInfoWidget::Describe(Fields& fields) {
    // Binds the fields inherited from BuildingInfoWidget, which the shared methods use without a
    // null check.
    BuildingInfoWidget::Describe(fields);
    fields.Add("hp", hp);
}

// The first child of hideInfoRoot is the template and is never handed out itself. With only the
// template there, a copy is made under the same parent; with template, a, b the result is a. The
// caller must move the entry elsewhere before it asks for the next.
SceneObject* BuildingInfoWidget::GetEffectInfo() {
    if (hideInfoRoot->ChildCount() == 0) {
        Log::Warning("[BuildingInfoWidget] the effect list has no entry to copy");
        return nullptr;
    }
    if (hideInfoRoot->ChildCount() < 2) {
        return Instantiate(*hideInfoRoot->Children().front(), {.parent = hideInfoRoot.Get()});
    }
    return hideInfoRoot->Children()[1];
}

// Puts the used entries back under hideInfoRoot, where GetEffectInfo finds them as spares. The
// template has to remain the first child there.
void BuildingInfoWidget::ResetEffectInfos() {
    for (SceneObject* entry : effectInfos) {
        if (entry) entry->SetParent(hideInfoRoot.Get(), Keep::Local);
    }
    effectInfos.clear();
}

// Changes the alpha alone and keeps the label's colour.
void BuildingInfoWidget::AdjustTextTransparent(Ui::Label* text, float alpha) {
    if (text) text->SetColor(text->GetColor().WithAlpha(alpha));
}

// The list effectInfos is not bound here, since ShowEffects fills it at run time.
void BuildingInfoWidget::Describe(Fields& fields) {
    fields.Require("title", title);
    fields.Require("icon", icon);
    fields.Require("closeBtn", closeBtn);
    fields.Require("exitBtn", exitBtn);
    fields.Add("people", people);
    fields.Add("coin", coin);
    fields.Require("atkTitleRoot", atkTitleRoot);
    fields.Require("atkTitle", atkTitle);
    fields.Require("atkInfoRoot", atkInfoRoot);
    fields.Require("hideInfoRoot", hideInfoRoot);
}
