/*
 * Turns the player's gold into a squad for one hero. Create takes a pooled panel, shows it and
 * sets it up; Setup ends in ListTypes, which switches on the first unlocked entry and so runs
 * OnTypeChanged, RefreshAmount and ShowStats. The choice lives in _soldierJsonData and
 * _purchaseAmount, which the slider, the price text and Purchase share. CreateSquad sends the
 * request, and a successful reply stores the new army in _resArmy before hiding the panel. onHide
 * then hands that army to the callback and clears the state for the next use.
 */
#include "widgets/hud/spawn_troops_widget.hpp"

#include "core/game_time_manager.hpp"
#include "core/util/strings.hpp"
#include "data/rows/skill_rows.hpp"
#include "data/rows/system_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/scene/references.hpp"
#include "engine/scene/template.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/graphics/label.hpp"
#include "resources/audio/audio_system.hpp"
#include "resources/res_mgr.hpp"
#include "resources/spawn_system.hpp"
#include "sdk/orv_analysis.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/request_command.hpp"
#include "ui/effects/image_effects.hpp"
#include "ui/ui_utility.hpp"
#include "world/objects/world_object_pool.hpp"

using namespace Engine;
using namespace Orv;
using Orv::Data::Database;
using StringExtensionMethods::GeneralFormat;
using UIConfig::StringType;

namespace {

// Id of the IgSetJsonData row whose text Setup parses as the troop capacity before the player's
// buffs.
constexpr int kCapacitySetting = 4;
constexpr int kSliderSound = 251;
constexpr int kRangedText = 608106;
constexpr int kMeleeText = 608107;

GameServerAttribute::GameAttribute& Attributes() {
    return Database().AttributeManager();
}

// The buffed value is truncated before the subtraction: 120.7 over a base of 100 shows +20, while
// 100.9 gives 0 and hides the label. A loss needs no sign in its format, because the number brings
// its own minus: 85 over 100 shows -15.
void ShowBonus(Ui::Label& text, float buffed, int base) {
    const int bonus = static_cast<int>(buffed) - base;
    text.Object().SetActive(bonus != 0);
    text.SetText(bonus == 0 ? ""
                            : Format(bonus > 0 ? "<color=#4ecc4e>+{0}</color>" : "<color=#ea3c3c>{0}</color>", bonus));
}

}  // namespace

void SoldierTypeItem::Setup(int id, Ui::ToggleGroup* group, Delegate<bool, Row> onValueChanged, bool enabled) {
    if (auto* gray = GetComponent<UIGray>()) gray->EnableGray(!enabled);
    _luckGroup->SetActive(!enabled);
    _priceGroup->SetActive(enabled);
    soldierID = id;
    // Entries are reused, so the former type's listener has to go first, or one click would report
    // two rows. With no listener left, joining the group below reports nothing either.
    _toggle->Changed().Clear();
    const Row row = DataSystem::GetData<Data::SoldierJsonData>(id);
    if (!row) return Log::Warning("[SoldierTypeItem] there is no soldier {}", id);
    _price->SetText(GeneralFormat(row->Cost()));
    if (_toggle->GetGroup() != group) _toggle->SetGroup(group);
    // The listener keeps the row itself, so OnTypeChanged gets the type's data without another
    // lookup.
    _toggle->Changed() += {this, [onValueChanged, row](bool on) { onValueChanged(on, row); }};
    UIUtility::LoadSprite(_Icon, row->Icon());
}

void SoldierTypeItem::Describe(Fields& fields) {
    fields.Require("_Icon", _Icon);
    fields.Require("_price", _price);
    fields.Require("_toggle", _toggle);
    fields.Require("_luckGroup", _luckGroup);
    fields.Require("_priceGroup", _priceGroup);
}

// Show has to come before Setup: it runs ResetContent, which would otherwise wipe the type and
// amount that ListTypes has just selected. Without a panel the result is null and onFinish is not
// called.
Spawned<SpawnTroopsWidget> SpawnTroopsWidget::Create(int heroID, Vec3 spawnPoint, Finished onFinish) {
    const auto panel = SpawnSystem::SpawnPoolUIWidget<SpawnTroopsWidget>(SpawnConfig::UIWidgetEnum::SpawnTroopsWidget);
    if (!panel) return nullptr;
    panel->Show();
    panel->Setup(heroID, spawnPoint, std::move(onFinish));
    return panel;
}

// A technology of 0 means that nothing has to be learned first.
bool SpawnTroopsWidget::IsUnlocked(int technology) {
    return technology == 0 || Attributes().IsLearnedTech(technology);
}

// Wires the buttons whose action does not depend on the hero. The two skill buttons are wired in
// SetUpSkill, again for each hero.
void SpawnTroopsWidget::OnCreate() {
    _closeBtn->Clicked() += {this, &SpawnTroopsWidget::Hide};
    _purchaseBtn->Clicked() += {this, &SpawnTroopsWidget::Purchase};
    _purchaseMaxBtn->Clicked() += {this, &SpawnTroopsWidget::RefreshAmount};
    _slider->Changed() += {this, &SpawnTroopsWidget::OnSliderMoved};
    _classTip->Clicked() += {this, [this] { ToggleTip(*_tip); }};
    _heroTip->Clicked() +=
        {this, [this] {
             // The hero is read at the click, not when wiring, so one listener serves whichever
             // hero Setup stored last.
             if (!_heroJsonData) return;
             _heroTipText->SetText(DataSystem::GetString(_heroJsonData->NameID(), StringType::Text1));
             ToggleTip(*_heroInfoTip);
         }};
}

void SpawnTroopsWidget::Show() {
    WidgetAnimationController::Show();
    ResetContent();
    ShowTip(nullptr);
    // All off, so that SetOn(true) in ListTypes is a real change and reaches OnTypeChanged.
    for (SoldierTypeItem* item : _soldierTypeItems) item->toggle().SetOnSilently(false);
    // Paired with AutoUnpause in onHide.
    GameTimeManager::Instance().AutoPause();
}

void SpawnTroopsWidget::onHide() {
    _soldierJsonData = nullptr;
    _heroJsonData = nullptr;
    // Both members are emptied before the call, so hiding again cannot report the same army twice.
    // _resArmy is set only by a successful reply, so closing the panel by hand reports none. The
    // game is still paused while the callback runs.
    std::exchange(_onFinish, {})(std::exchange(_resArmy, nullptr));
    // A toggle that goes off calls OnTypeChanged with false, which returns at once.
    _toggleGroup->SetAllOff();
    // Being inactive is what marks an entry as free for GetAvailableItem.
    for (SoldierTypeItem* item : _soldierTypeItems) item->Object().SetActive(false);
    GameTimeManager::Instance().AutoUnpause();
}

void SpawnTroopsWidget::ResetContent() {
    _purchaseBtn->SetInteractable(false);
    // Dropped before the slider moves: without a type OnSliderMoved returns early, so a reset
    // plays no sound and computes no price.
    _soldierJsonData = nullptr;
    for (Ui::Label* text : {_atk, _def, _life, _move, _pruchasePrice}) text->SetText("0");
    for (Ui::Label* text : {_range, _soldierTypeName}) text->SetText("None");
    // The limit is the last one known, 40000 on first use. ShowAmount writes the current one once
    // a type is chosen.
    _purchaseNum->SetText(Format("0/{0}", _soldierNumMax));
    _slider->SetValue(0);
    _purchaseAmount = _purchaseAmountMax = 0;
}

void SpawnTroopsWidget::Setup(int heroID, Vec3 spawnPoint, Finished onFinish) {
    _heroJsonData = DataSystem::GetData<Data::HeroJsonData>(heroID);
    if (!_heroJsonData) return onFinish(nullptr);
    _spawnPoint = spawnPoint;
    _onFinish = std::move(onFinish);
    UIUtility::LoadHeroSprite(_heroIcon, _heroJsonData->Icon(), SpriteType::CharIcon_HighCube);
    _name->SetText(DataSystem::GetString(_heroJsonData->NameID()));
    if (const int arm = _heroJsonData->Soldier(); arm >= 1 && arm <= 3) {
        _iconAmry->SetActive(arm == 1);
        _iconArcher->SetActive(arm == 2);
        _iconRider->SetActive(arm == 3);
    }
    SetUpSkill(*_intiativeSkill, _heroJsonData->Skill_1());
    SetUpSkill(*_passiveSkill, _heroJsonData->Skill_2());

    const auto setting = DataSystem::GetData<Data::IgSetJsonData>(kCapacitySetting);
    // A missing row or a text that does not parse counts as 0 before the buffs are applied.
    const auto capacity = static_cast<int>(setting ? ParseInt64(setting->Data()).value_or(0) : 0);
    _soldierNumMax = Attributes().GetPlayerBuffTroopMax(Database().PlayerOrvID(), capacity);
    // The limit and the slider's range must be set before ListTypes, because selecting a type
    // there makes RefreshAmount cap by the one and move the other.
    _slider->SetMaxValue(static_cast<float>(_soldierNumMax));
    ListTypes();
}

void SpawnTroopsWidget::SetUpSkill(Ui::Button& button, int skillID) {
    const auto skill = DataSystem::GetData<Data::SkillJsonData>(skillID);
    // The button may still hold the listener of the previous hero's skill, which would open
    // alongside the new one.
    button.Clicked().Clear();
    button.Object().SetActive(skill != nullptr);
    if (!skill) return;
    UIUtility::LoadSprite(button.GetComponent<Ui::Image>(), skill->Icon());
    button.Clicked() +=
        {this, [this, skill] {
             const std::string name = DataSystem::GetString(skill->NameStringID());
             // Both skill buttons fill the same tip, so the name shown tells whose it is. A second
             // click on the same skill closes the tip, a click on the other one swaps its content.
             // This has to be worked out before SetText below overwrites the name.
             const bool again = _skillinfo.root->ActiveSelf() && _skillinfo.skillName->Text() == name;
             ShowTip(again ? nullptr : _skillinfo.root.Get());
             UIUtility::LoadSprite(_skillinfo.icon, skill->Icon());
             _skillinfo.skillName->SetText(name);
             _skillinfo.skillInfo->SetText(DataSystem::GetString(skill->NameStringID(), StringType::Text1));
         }};
}

void SpawnTroopsWidget::ShowTip(const SceneObject* tip) const {
    // Compares addresses, so a null tip matches none and closes them all.
    for (SceneObject* each : {_tip, _heroInfoTip, _skillinfo.root}) each->SetActive(each == tip);
}

void SpawnTroopsWidget::ListTypes() {
    // The unlocked ones first.
    std::vector<std::pair<bool, int>> types;
    for (const auto& row : DataSystem::GetDatas<Data::SoldierJsonData>()) {
        if (static_cast<int>(row->armyType()) != _heroJsonData->Soldier()) continue;
        // The flag is true for a locked type, and false sorts before true. With 12 and 15 unlocked
        // and 10 locked, the order becomes 12, 15, 10.
        types.emplace_back(!IsUnlocked(row->culture_tree_id()), row->ID());
    }
    std::ranges::sort(types);

    // Frees every entry, so that the list is refilled from the first one in sorted order.
    for (SoldierTypeItem* item : _soldierTypeItems) item->Object().SetActive(false);
    for (const auto& [locked, id] : types) {
        SoldierTypeItem* item = GetAvailableItem();
        if (!item) return;
        // Must happen before the next GetAvailableItem, which would otherwise return this same
        // entry again.
        item->Object().SetActive(true);
        item->Setup(id, _toggleGroup, {this, &SpawnTroopsWidget::OnTypeChanged}, !locked);
        // Selects the first entry only if it is unlocked; when all are locked, nothing is selected
        // and the panel keeps its reset content.
        if (!locked && id == types.front().second) item->toggle().SetOn(true);
    }
}

// Reuses an inactive entry and creates one under _content only when all are taken, so the list
// grows to the longest one needed. Null if the template does not load or lacks the component; such
// an object is not kept in the list.
SoldierTypeItem* SpawnTroopsWidget::GetAvailableItem() {
    for (SoldierTypeItem* item : _soldierTypeItems) {
        if (!item->Object().ActiveSelf()) return item;
    }
    const auto original = ResMgr::LoadAsset<Template>(std::string(_templatePath));
    auto* item = original ? Instantiate(*original, {.parent = _content})->GetComponent<SoldierTypeItem>() : nullptr;
    if (item) _soldierTypeItems.emplace_back(item);
    return item;
}

void SpawnTroopsWidget::OnTypeChanged(bool on, SoldierTypeItem::Row type) {
    // Switching types also reports the old toggle going off; only the new one counts.
    if (!on) return;
    _soldierJsonData = type;
    const bool unlocked = IsUnlocked(type->culture_tree_id());
    // Reads _soldierJsonData and sets _purchaseAmountMax, so it belongs between the assignment
    // above and the test below.
    RefreshAmount();
    const bool affordable = unlocked && _purchaseAmountMax > 0;
    _slider->SetInteractable(affordable);
    if (!affordable) _slider->SetValue(0);

    // Locked and too expensive look alike here: the buy button gives way to _luckText. The max
    // button and the _uiGray parts depend on the lock alone.
    _purchaseBtn->SetInteractable(affordable);
    _purchaseBtn->Object().SetActive(affordable);
    _luckText->Object().SetActive(!affordable);
    _purchaseMaxBtn->SetInteractable(unlocked);
    UIUtility::LoadSprite(_selectedArmyIcon, type->Icon());
    _selectedArmyIconGray->EnableGray(!affordable);
    for (UIGray* part : _uiGray) part->EnableGray(!unlocked);
    ShowStats();
}

void SpawnTroopsWidget::ShowStats() const {
    const Data::SoldierJsonData& type = *_soldierJsonData;
    using Buffed = decltype(&GameServerAttribute::GameAttribute::GetPlayerBuffDef);
    // One routine for four stats: the base value goes into the main label, the difference made by
    // the getter into the bonus label. Each getter passed in must have the signature of
    // GetPlayerBuffDef.
    const auto show = [&](Ui::Label& text, Ui::Label& bonus, int base, Buffed buffed) {
        text.SetText(std::to_string(base));
        ShowBonus(bonus, (Attributes().*buffed)(Database().PlayerOrvID(), static_cast<float>(base), type.armyType()),
                  base);
    };
    using GameServerAttribute::GameAttribute;
    show(*_atk, *_atkBuff, type.Atk(), &GameAttribute::GetPlayerBuffAttackPower);
    show(*_def, *_defBuff, type.Def(), &GameAttribute::GetPlayerBuffDef);
    show(*_life, *_lifeBuff, type.HP(), &GameAttribute::GetPlayerBuffHealth);
    show(*_move, *_moveBuff, type.Move(), &GameAttribute::GetPlayerBuffSpeed);
    _range->SetText(DataSystem::GetString(type.RangeType() == BattleDistance::Melee ? kMeleeText : kRangedText));
    _soldierTypeName->SetText(DataSystem::GetString(type.NameID()));
}

void SpawnTroopsWidget::RefreshAmount() {
    // Also guards the division below against a cost of zero.
    if (!_soldierJsonData || _soldierJsonData->Cost() <= 0) return;
    // With 1050 gold, a cost of 100 and a limit of 40 this gives 10; with 9000 gold the quotient
    // 90 is cut to 40.
    _purchaseAmount = _purchaseAmountMax =
        std::min(_soldierNumMax, Attributes().PlayerGold() / _soldierJsonData->Cost());
    // The amount is already stored, so OnSliderMoved finds it equal to the slider and returns
    // without a sound. That is why ShowAmount is called here directly.
    _slider->SetValue(static_cast<float>(_purchaseAmount));
    ShowAmount();
}

void SpawnTroopsWidget::OnSliderMoved(float value) {
    if (!_soldierJsonData || value == static_cast<float>(_purchaseAmount)) return;
    AudioSystem::PlayAudio(kSliderSound);
    // Fractions are dropped and the amount stops at what gold allows: with a maximum of 10, a drag
    // to 25 stores 10 and pulls the slider back to 10. The nested call then sees equal values and
    // ends.
    _purchaseAmount = std::min(static_cast<int>(value), _purchaseAmountMax);
    if (value > static_cast<float>(_purchaseAmountMax)) _slider->SetValue(static_cast<float>(_purchaseAmountMax));
    // A free type has no price to show.
    if (_soldierJsonData->Cost() > 0) ShowAmount();
}

// Needs a selected type. The second number is the hero's limit, not what the gold pays for, so
// 10/40 can be the most the player can buy.
void SpawnTroopsWidget::ShowAmount() const {
    _purchaseNum->SetText(Format("{0}/{1}", _purchaseAmount, _soldierNumMax));
    _pruchasePrice->SetText(GeneralFormat(_purchaseAmount * _soldierJsonData->Cost()));
}

void SpawnTroopsWidget::Purchase() {
    if (!_soldierJsonData || !_heroJsonData) return;
    CreateSquad(_heroJsonData->ID(), _soldierJsonData->ID(), _purchaseAmount, _spawnPoint);
}

void SpawnTroopsWidget::CreateSquad(int heroID, int soldierID, int num, Vec3 pos) {
    if (num < 1 || !_soldierJsonData) return;
    const int cost = num * _soldierJsonData->Cost();
    // The panel stays open here, whereas a refused reply closes it.
    if (!Attributes().IsGoldEnough(cost)) {
        OrvAnalysis::Log(
            OrvAnalysis::Event::NoMoney,
            {OrvAnalysis::NoMoneySource(OrvAnalysis::emNoMoneySource::SendTroop), OrvAnalysis::GameTime()});
        return Log::Warning("產兵失敗,金錢不足");
    }
    RequestCommand::CreateSquad(Database().PlayerOrvID(), heroID, soldierID, num, pos,
                                [&](const NE_CreateSquadS& reply) { OnCreateSquad(reply, heroID, cost); });
}

void SpawnTroopsWidget::OnCreateSquad(const NE_CreateSquadS& reply, int heroID, int cost) {
    if (reply.result() != 0) {
        Log::Warning("產兵失敗!");
        // These lookups only add detail to the log: whether the hero already has a unit, and
        // whether that unit has a world object.
        if (const UnitPtr army = Database().GetUnit(Database().PlayerOrvID(), heroID)) {
            Log::Warning("欲生產之英雄Unit已存在! uid:{}", army->uid());
            if (WorldObjects().GetObjectData(army->uid()))
                Log::Warning("欲生產之英雄WorldObjectData已存在! heroID:{}", heroID);
        }
        return Hide();
    }
    OrvAnalysis::Log(OrvAnalysis::Event::March);
    Log::Info("金幣:{}", Attributes().PlayerGold());
    // Gold is deducted only after a successful reply, by the amount CreateSquad worked out.
    Attributes().CostGold(cost);
    const WorldObjectPtr army = WorldObjects().GetObjectData(reply.uid());
    // Must be set before Hide, since onHide passes it on. If the world object is not found, the
    // callback gets null although the squad was accepted.
    _resArmy = army ? army->ModelRoot() : nullptr;
    Hide();
}

void SpawnTroopsWidget::SkillInfo::Describe(Fields& fields) {
    fields.Require("root", root);
    fields.Require("icon", icon);
    fields.Require("skillName", skillName);
    fields.Require("skillInfo", skillInfo);
}

void SpawnTroopsWidget::Describe(Fields& fields) {
    fields.Require("_iconAmry", _iconAmry);
    fields.Require("_iconArcher", _iconArcher);
    fields.Require("_iconRider", _iconRider);
    fields.Require("_heroIcon", _heroIcon);
    fields.Require("_name", _name);
    fields.Require("_atk", _atk);
    fields.Require("_def", _def);
    fields.Require("_life", _life);
    fields.Require("_move", _move);
    fields.Require("_range", _range);
    fields.Require("_soldierTypeName", _soldierTypeName);
    fields.Require("_pruchasePrice", _pruchasePrice);
    fields.Require("_purchaseNum", _purchaseNum);
    fields.Require("_atkBuff", _atkBuff);
    fields.Require("_defBuff", _defBuff);
    fields.Require("_lifeBuff", _lifeBuff);
    fields.Require("_moveBuff", _moveBuff);
    fields.Require("_heroTipText", _heroTipText);
    fields.Require("_luckText", _luckText);
    fields.Require("_heroTip", _heroTip);
    fields.Require("_intiativeSkill", _intiativeSkill);
    fields.Require("_passiveSkill", _passiveSkill);
    fields.Require("_purchaseBtn", _purchaseBtn);
    fields.Require("_purchaseMaxBtn", _purchaseMaxBtn);
    fields.Require("_closeBtn", _closeBtn);
    fields.Require("_classTip", _classTip);
    fields.Require("_content", _content);
    fields.Require("_tip", _tip);
    fields.Require("_heroInfoTip", _heroInfoTip);
    fields.Require("_slider", _slider);
    fields.Require("_toggleGroup", _toggleGroup);
    fields.Require("_selectedArmyIcon", _selectedArmyIcon);
    fields.Require("_selectedArmyIconGray", _selectedArmyIconGray);
    fields.Require("_skillinfo", _skillinfo);
    // OnTypeChanged only loops over this list, so an empty one is fine.
    fields.Add("_uiGray", _uiGray);
}
