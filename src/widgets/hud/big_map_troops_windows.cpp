/*
 * Turns rows of the in-game settings into preset squads and sends the chosen one over the network.
 * Create hands the window its object and shows it; OnStart parses the rows, keeps a prepared
 * request for each usable one and instantiates a portrait per squad. A click on a portrait runs
 * the callback stored in its data, which leads back to the window: it fills in the target, sends
 * the request and hides. The target is read at the click, so a request built earlier still goes to
 * the object that the window holds then.
 */
#include "widgets/hud/big_map_troops_windows.hpp"

#include <charconv>

#include "data/data_system.hpp"
#include "data/rows/system_rows.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/base/text.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/graphics/label.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/simulate_network_system.hpp"
#include "ui/effects/image_effects.hpp"
#include "ui/ui_utility.hpp"
#include "world/objects/world_object_data.hpp"

using namespace Engine;
using namespace Orv;

namespace {

// The in-game settings that hold the preset squads.
constexpr int kFirstSquadRow = 11, kLastSquadRow = 18;
// The hero, then four pairs of troop type and amount.
constexpr size_t kSquadFields = 9;

// Text without leading digits gives 0, since from_chars then leaves the value alone. It stops at
// the first character that is no digit, so "12x" gives 12, and it skips no leading blanks, so " 5"
// gives 0.
int ToInt(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

void MarchSelectionHeroIcon::Setup(Data data) {
    _data = std::move(data);
    // An id without a hero row leaves the picture as it was, but the data is stored all the same,
    // so the clicks still work.
    if (const auto hero = DataSystem::GetData<Orv::Data::HeroJsonData>(_data.id)) {
        UIUtility::LoadHeroSprite(_icon, hero->Icon(), SpriteType::CharIcon_Circle);
    }
}

void MarchSelectionHeroIcon::onClick() const {
    // The callback may take the window, and this icon with it, away.
    const Data data = _data;
    if (data.onClick) data.onClick(data);
}

void MarchSelectionHeroIcon::onClickAddSquad() const {
    const Data data = _data;
    // onCreateSquad fills in onClick alone, and calling an empty std::function throws, hence the
    // test.
    if (data.onClickAddSquad) data.onClickAddSquad(data);
}

void MarchSelectionHeroIcon::OnCreate() {
    if (!_btn) return;
    // The flag is read once, here, while the handlers read _data at the click, so Setup may
    // replace the data later without binding again.
    _btn->Clicked() += addsSquad ? Delegate<>{this, &MarchSelectionHeroIcon::onClickAddSquad}
                                 : Delegate<>{this, &MarchSelectionHeroIcon::onClick};
}

void MarchSelectionHeroIcon::Describe(Fields& fields) {
    fields.Require("_icon", _icon);
    fields.Add("_btn", _btn);
    fields.Add("addsSquad", addsSquad);
}

void BigMapTroopsWindows::CheckPannel::Describe(Fields& fields) {
    fields.Add("root", root);
    fields.Add("addSquadRoot", addSquadRoot);
    fields.Add("marchRoot", marchRoot);
    fields.Add("addSquadInfo", addSquadInfo);
    fields.Add("marchSquadInfo", marchSquadInfo);
    fields.Add("marchLoadingInfo", marchLoadingInfo);
    fields.Add("btnMarch", btnMarch);
    fields.Add("btnAddSquad", btnAddSquad);
}

Spawned<BigMapTroopsWindows> BigMapTroopsWindows::Create(WorldObjectData& object) {
    const auto window =
        SpawnSystem::SpawnPoolUIWidget<BigMapTroopsWindows>(SpawnConfig::UIWidgetEnum::BigMapTroopsWindows);
    if (!window) return nullptr;
    window->Object().SetAsLastSibling();
    window->worldObjectData = &object;
    window->Show();
    return window;
}

void BigMapTroopsWindows::OnCreate() {
    WorldHudWidgetBase::OnCreate();
    if (_closeBtn) _closeBtn->Clicked() += {this, &BigMapTroopsWindows::Hide};
}

void BigMapTroopsWindows::OnStart() {
    // Both ends are included, which makes at most eight squads. Rows that give none leave no gap,
    // because the portraits are made from the finished list.
    for (int id = kFirstSquadRow; id <= kLastSquadRow; ++id) onCreateSquad(id);
    for (const MarchSelectionHeroIcon::Data& squad : _squadData) {
        SceneObject* copy = Instantiate(*_iconHeroTemplate, {.parent = _contentRoot});
        copy->SetActive(true);
        if (auto* icon = copy->GetComponent<MarchSelectionHeroIcon>()) icon->Setup(squad);
    }
}

void BigMapTroopsWindows::onCreateSquad(int id) {
    const auto row = DataSystem::GetData<Data::InGameSettingJsonData>(id);
    // A missing row becomes an empty list, so the size test below covers it too.
    const std::vector<std::string> parts = row ? Split(row->Data(), '|') : std::vector<std::string>{};
    if (parts.size() < kSquadFields) return;

    auto request = std::make_shared<NE_CreateSquadAndMarchC>();
    request->set_orvid(Data::Database().PlayerOrvID());
    request->set_uid(ToInt(parts[0]));
    *request->mutable_end_pos() = _targetPos;
    // The pairs start at fields 1, 3, 5 and 7. The last amount is field 8, still within the nine
    // that were checked.
    for (size_t pair = 1; pair < kSquadFields; pair += 2) {
        Arms& arms = *request->add_arms();
        arms.set_id(ToInt(parts[pair]));
        arms.set_amount(ToInt(parts[pair + 1]));
    }

    MarchSelectionHeroIcon::Data squad{.id = request->uid(), .arms = {request->arms().begin(), request->arms().end()}};
    // The request is shared, so the copies of this callback in the list and in the portraits keep
    // it alive.
    squad.onClick = [this, request](const MarchSelectionHeroIcon::Data&) {
        request->set_target_uid(worldObjectData ? worldObjectData->UID() : 0);
        SimulateNetworkSystem::Send(*request);
        Hide();
    };
    _squadData.push_back(std::move(squad));
}

void BigMapTroopsWindows::Describe(Fields& fields) {
    WorldHudWidgetBase::Describe(fields);
    fields.Add("_checkPannel", _checkPannel);
    fields.Require("_contentRoot", _contentRoot);
    fields.Add("_iconAddSquad", _iconAddSquad);
    fields.Require("_iconHeroTemplate", _iconHeroTemplate);
    fields.Add("_closeBtn", _closeBtn);
}
