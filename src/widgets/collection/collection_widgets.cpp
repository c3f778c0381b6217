#include "widgets/collection/collection_widgets.hpp"

#include "core/game_time_manager.hpp"
#include "core/message_system.hpp"
#include "data/data_system.hpp"
#include "data/rows/attribute_rows.hpp"
#include "data/rows/building_rows.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/label.hpp"
#include "resources/spawn_system.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "ui/effects/image_effects.hpp"
#include "ui/screens/collection/ui_collect_page.hpp"
#include "ui/ui_utility.hpp"

using namespace Engine;
using namespace Orv;
using SpawnConfig::UIWidgetEnum;

namespace {

constexpr int kBookTitle = 700015;
// Badges, buildings, heroes and troop types, for both the tab and the page.
constexpr std::array kPageTitles{700022, 700023, 700024, 700025};
// The template's names, in CollectType order.
constexpr std::array<std::string_view, 4> kTabNames{"Tab_Badge", "Tab_Building", "Tab_Hero", "Tab_Soldier"};
constexpr std::array<std::string_view, 4> kPageNames{"Page_Badge", "Page_Building", "Page_Hero", "Page_Soldier"};
constexpr std::array<std::string_view, 4> kTabTitleNames{"tabTitle_Badge", "tabTitle_Building", "tabTitle_Hero",
                                                         "tabTitle_Soldier"};
constexpr std::array<std::string_view, 4> kPageTitleNames{"Page_Badge_Title", "Page_Building_Title", "Page_Hero_Title",
                                                          "Page_Soldier_Title"};

const GameServerAttribute::GameAttribute& Collection() {
    return Data::Database().AttributeManager();
}

std::string Words(int id) {
    return DataSystem::GetString(id);
}

}  // namespace

Spawned<CollectionMainWidget> CollectionMainWidget::Create() {
    auto widget = SpawnSystem::SpawnPoolUIWidget<CollectionMainWidget>(UIWidgetEnum::CollectionMainWidget);
    if (widget) widget->initialize();
    return widget;
}

void CollectionMainWidget::initialize() {
    pages.assign(pageRoots.begin(), pageRoots.end());
    title->SetText(Words(kBookTitle));
    for (size_t kind = 0; kind < tabs.size(); ++kind) {
        tabTitles[kind]->SetText(Words(kPageTitles[kind]));
        pageTitles[kind]->SetText(Words(kPageTitles[kind]));
    }
    closeBtn->Clicked().Clear();
    closeBtn->Clicked() += {this, &CollectionMainWidget::Hide};
    if (!std::exchange(wired, true)) {
        for (size_t kind = 0; kind < tabs.size(); ++kind) {
            tabs[kind]->Changed() += {this, [this, kind](bool on) {
                                          if (on) SwitchCollectType(static_cast<CollectType>(kind));
                                      }};
        }
    }
    // A book that was left on another page would not come back to the badges through its toggle alone.
    Ui::Toggle* badges = tabs[static_cast<size_t>(CollectType::Badge)];
    if (badges->IsOn()) {
        SwitchCollectType(CollectType::Badge);
    } else {
        badges->SetOn(true);
    }
    GameTimeManager::Instance().AutoPause();
}

void CollectionMainWidget::SwitchCollectType(CollectType type) {
    const auto shown = static_cast<size_t>(type);
    if (shown >= pages.size()) {
        Log::Error("[CollectionMainWidget] there is no page {}", shown);
        return;
    }
    for (size_t kind = 0; kind < pages.size(); ++kind) {
        if (kind != shown) pages[kind]->SetActive(false);
    }
    pages[shown]->SetActive(true);
}

void CollectionMainWidget::OnLateFrame() {
    if (!animator || !canvasGroup || !canvasGroupRefImg) return;
    if (animator->Current() == Ui::Animator::Setup::Loop) return;
    canvasGroup->SetAlpha(canvasGroupRefImg->GetColor().a);
}

void CollectionMainWidget::onHide() {
    GameTimeManager::Instance().AutoUnpause();
}

void CollectionMainWidget::Describe(Fields& fields) {
    fields.Require("closeBtn", closeBtn);
    fields.Require("title", title);
    for (size_t kind = 0; kind < tabs.size(); ++kind) {
        fields.Require(kTabNames[kind], tabs[kind]);
        fields.Require(kPageNames[kind], pageRoots[kind]);
        fields.Require(kTabTitleNames[kind], tabTitles[kind]);
        fields.Require(kPageTitleNames[kind], pageTitles[kind]);
    }
    fields.Add("canvasGroupRefImg", canvasGroupRefImg);
    fields.Add("canvasGroup", canvasGroup);
    fields.Add("animator", animator);
}

void CollectItemWidget::OnCreate() {
    selectToggle->Changed() += {this, &CollectItemWidget::OnToggle};
    selectedMark->SetActive(selectToggle->IsOn());
}

// A list is filled afresh when it is switched on again. An entry that came back still on would, as it rejoins the
// group, switch off the entry that had just been selected.
void CollectItemWidget::OnDeactivate() {
    if (selectToggle) selectToggle->SetOnSilently(false);
    if (selectedMark) selectedMark->SetActive(false);
}

bool CollectItemWidget::OnNamedMessage(std::string_view name, const std::any& argument) {
    if (name != "Setup") return false;
    if (const auto* preset = std::any_cast<CollectWidgetPreset>(&argument)) {
        Setup(*preset);
    } else {
        Log::Error("[{}] Setup wants a CollectWidgetPreset", Object().Name());
    }
    return true;
}

void CollectItemWidget::Setup(const CollectWidgetPreset& preset) {
    tableID = preset.tableID;
    selectToggle->SetGroup(preset.belongToggleGroup);
    Fill();
    // Last, so that the page hears of a restored selection once the entry shows its row.
    selectToggle->SetOn(preset.selected);
    selectedMark->SetActive(selectToggle->IsOn());
}

void CollectItemWidget::OnToggle(bool on) {
    selectedMark->SetActive(on);
    if (on) MessageSystem::SendMessage(UICollectPage::SelectChanged, tableID);
}

void CollectItemWidget::ShowCollected(UIGray* gray, Ui::Label* title, bool collected, const Color& collectedColor,
                                      const Color& unCollectColor) {
    title->SetColor(collected ? collectedColor : unCollectColor);
    gray->EnableGray(!collected);
}

void CollectItemWidget::Describe(Fields& fields) {
    fields.Require("selectedMark", selectedMark);
    fields.Require("selectToggle", selectToggle);
}

void CollectBadgeWidget::Fill() {
    const auto row = DataSystem::GetData<Data::BadgeJsonData>(tableID);
    if (!row) {
        Log::Warning("[CollectBadgeWidget] no badge {}", tableID);
        return;
    }
    UIUtility::LoadSprite(icon, row->Icon());
    icon->SetMaterial(Collection().HasBadge(tableID) ? defaultMaterial : grayMaterial);
}

void CollectBadgeWidget::Describe(Fields& fields) {
    CollectItemWidget::Describe(fields);
    fields.Require("icon", icon);
    fields.Add("defaultMaterial", defaultMaterial);
    fields.Require("grayMaterial", grayMaterial);
}

void CollectBuildingWidget::Fill() {
    const auto row = DataSystem::GetData<Data::BuildingJsonData>(tableID);
    if (!row) {
        Log::Warning("[CollectBuildingWidget] no building {}", tableID);
        return;
    }
    const bool main = row->IsMainBuilding();
    const bool sub = row->IsSubBuilding();
    // Any other kind keeps the frame and colour of the entry's last use.
    if (main || sub) UIUtility::LoadSprite(frame, main ? mainBuildingFrameName : subBuildingFrameName);
    UIUtility::LoadSprite(icon, row->info2DIcon());
    title->SetText(Words(row->nameId()));
    if (!Collection().IsCollectBuilding(tableID)) {
        ShowCollected(gray, title, false, {}, unCollectTextColor);
    } else if (main || sub) {
        ShowCollected(gray, title, true, main ? mainBuildingTextColor : subBuildingTextColor, {});
    } else {
        gray->EnableGray(false);
    }
}

void CollectBuildingWidget::Describe(Fields& fields) {
    CollectItemWidget::Describe(fields);
    fields.Require("icon", icon);
    fields.Require("frame", frame);
    fields.Require("title", title);
    fields.Require("gray", gray);
    fields.Add("mainBuildingTextColor", mainBuildingTextColor);
    fields.Add("subBuildingTextColor", subBuildingTextColor);
    fields.Add("unCollectTextColor", unCollectTextColor);
}

void CollectNamedItemWidget::ShowName(int nameID, bool collected) const {
    title->SetText(Words(nameID));
    ShowCollected(gray, title, collected, normalTextColor, unCollectTextColor);
}

void CollectNamedItemWidget::Describe(Fields& fields) {
    CollectItemWidget::Describe(fields);
    fields.Require("title", title);
    fields.Require("gray", gray);
    fields.Add("normalTextColor", normalTextColor);
    fields.Add("unCollectTextColor", unCollectTextColor);
}

void CollectHeroWidget::Fill() {
    const auto row = DataSystem::GetData<Data::HeroJsonData>(tableID);
    if (!row) {
        Log::Warning("[CollectHeroWidget] no hero {}", tableID);
        return;
    }
    UIUtility::LoadHeroSprite(icon, row->Icon(), SpriteType::CharIcon_Circle);
    ShowName(row->NameID(), Collection().IsCollectHero(tableID));
}

void CollectHeroWidget::Describe(Fields& fields) {
    CollectNamedItemWidget::Describe(fields);
    fields.Require("icon", icon);
}

void CollectSoldierWidget::Fill() {
    const auto row = DataSystem::GetData<Data::SoldierJsonData>(tableID);
    if (!row) {
        Log::Warning("[CollectSoldierWidget] no troop type {}", tableID);
        return;
    }
    UIUtility::LoadSprite(icon, row->Icon());
    ShowName(row->NameID(), Collection().IsCollectSoldier(tableID));
}

void CollectSoldierWidget::Describe(Fields& fields) {
    CollectNamedItemWidget::Describe(fields);
    fields.Require("icon", icon);
}

Spawned<BadgeWidget> BadgeWidget::Open() {
    auto widget = SpawnSystem::SpawnPoolUIWidget<BadgeWidget>(UIWidgetEnum::BadgeWidget);
    if (widget) widget->initialize();
    return widget;
}

void BadgeWidget::initialize() {
    closeBtn->Clicked().Clear();
    closeBtn->Clicked() += {this, &BadgeWidget::Hide};
    for (size_t index = 0; index < icons.size(); ++index) {
        const int badge = static_cast<int>(index) + 1;
        if (auto* image = icons[index]->GetComponent<Ui::Image>())
            image->SetMaterial(Collection().HasBadge(badge) ? defaultMaterial : grayMaterial);
        if (!wired) icons[index]->Changed() += {this, &BadgeWidget::valueChanged};
    }
    wired = true;
    updateInfo();
}

void BadgeWidget::updateInfo() {
    for (const Buff& buff : buffInfos) buff.root->SetActive(false);
    const Ui::Toggle* chosen = toggleGroup->Selected();
    if (!chosen) {
        infoIcon->SetEnabled(false);
        infoName->SetText("");
        return;
    }
    infoIcon->SetEnabled(true);
    const auto found = std::ranges::find(icons, chosen, [](const Ref<Ui::Toggle>& icon) { return icon.Get(); });
    if (found == icons.end()) return;
    const int badge = static_cast<int>(found - icons.begin()) + 1;
    const auto row = DataSystem::GetData<Data::BadgeJsonData>(badge);
    if (!row) {
        Log::Warning("[BadgeWidget] no badge {}", badge);
        return;
    }
    UIUtility::LoadSprite(infoIcon, row->Icon());
    infoIcon->SetMaterial(Collection().HasBadge(badge) ? defaultMaterial : grayMaterial);
    infoName->SetText(Words(row->NameID()));
    if (const auto attribute = DataSystem::GetData<Data::AttributeJsonData>(row->AttributesID()))
        ShowEffectLines(*attribute, buffInfos);
}

void BadgeWidget::Buff::Describe(Fields& fields) {
    fields.Require("root", root);
    fields.Require("name", name);
    fields.Require("value", value);
}

void BadgeWidget::Describe(Fields& fields) {
    fields.Require("icons", icons);
    fields.Require("buffInfos", buffInfos);
    fields.Require("closeBtn", closeBtn);
    fields.Require("infoIcon", infoIcon);
    fields.Require("infoName", infoName);
    fields.Require("grayMaterial", grayMaterial);
    fields.Add("defaultMaterial", defaultMaterial);
    fields.Require("toggleGroup", toggleGroup);
}

namespace Orv {

void RegisterCollectionWidgetComponents() {
    using Engine::ComponentRegistry::Add;
    Add<CollectionMainWidget, CollectBadgeWidget, CollectBuildingWidget, CollectHeroWidget, CollectSoldierWidget>();
    Add<BadgeWidget>();
}

}  // namespace Orv
