/*
 * Runs a test screen that turns a chosen hero row, soldier row, amount and speed into squads
 * through simulated server requests. Creating by button and loading from the file both end in
 * `CreateSquad`, whose reply adds a line to the list and a record to `_saveData`. Saving first
 * refreshes the positions in those records, then writes them out. `OnStart` must have filled the
 * hero and soldier maps before a squad can be made by button.
 */
#include "ui/dev/ui_battle_simulator.hpp"

#include <fmt/format.h>

#include "army/formation_unit.hpp"
#include "core/message_system.hpp"
#include "data/data_system.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/base/text.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/scene/references.hpp"
#include "engine/scene/template.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/drop_down.hpp"
#include "engine/ui/controls/text_field.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/graphics/label.hpp"
#include "interaction/cameras/world_camera.hpp"
#include "proto/ClientModelIDs.pb.h"
#include "proto/GameModel.pb.h"
#include "resources/serialized_file.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/request_command.hpp"
#include "simserver/socket_simulate.hpp"
#include "world/objects/world_object_data.hpp"
#include "world/objects/world_object_pool.hpp"

using namespace Engine;

namespace Orv {

void SoldierInfo::Describe(Fields& fields) {
    fields.Require("_select", _select);
    fields.Require("_actorName", _actorName);
    fields.Require("_soldierType", _soldierType);
    fields.Require("_amount", _amount);
    fields.Require("_speed", _speed);
}

// Can be called again on the same line: the old click listeners are cleared first, so one click
// runs only the latest action. The action gets `_uid` as it stands at the click.
void SoldierInfo::Setup(const std::string& name, const std::string& soldierType, int amount, float speed, int uid,
                        std::function<void(int)> action) {
    _actorName->SetText(name);
    _soldierType->SetText(soldierType);
    _amount->SetText(std::to_string(amount));
    _speed->SetText(fmt::format("{}", speed));
    _uid = uid;
    _select->Clicked().Clear();
    _select->Clicked() += {this, [this, action = std::move(action)] { action(_uid); }};
}

// A squad whose world object or formation unit is gone keeps the position it last had, and stays
// in the list.
void UIBattleSimulator::SaveData::Save() {
    for (SquadData& squad : squadDatas) {
        const WorldObjectPtr object = WorldObjects().GetObjectData(squad.uid);
        if (object && object->formationUnit()) squad.SetPos(object->formationUnit()->Object().Position());
    }
}

void UIBattleSimulator::Describe(Fields& fields) {
    fields.Require("_inputHP", _inputHP);
    fields.Require("_inputAtk", _inputAtk);
    fields.Require("_inputDef", _inputDef);
    fields.Require("_inputAtkSpan", _inputAtkSpan);
    fields.Require("_inputAmount", _inputAmount);
    fields.Require("_inputSpeed", _inputSpeed);
    fields.Require("_btnCreatSquad", _btnCreatSquad);
    fields.Require("_btnSave", _btnSave);
    fields.Require("_btnLoad", _btnLoad);
    fields.Require("_heroList", _heroList);
    fields.Require("_soldierTypeList", _soldierTypeList);
    fields.Require("_soldierInfoTemplate", _soldierInfoTemplate);
    fields.Require("_root", _root);
    fields.Require("_toggleATeam", _toggleATeam);
    fields.Require("_toggleBTeam", _toggleBTeam);
    fields.Require("_content", _content);
}

// Anything other than a `Data` in `initData`, an empty one included, leaves `_data` unset, and
// squads are then made without calling `onFinish`.
void UIBattleSimulator::InitUI(const std::any& initData) {
    const auto* data = std::any_cast<Data>(&initData);
    _data = data ? std::optional(*data) : std::nullopt;
}

// Shows the default amount and speed, fills both lists from the data tables and hooks up the
// controls.
void UIBattleSimulator::OnStart() {
    _inputAmount->SetText(std::to_string(_amount));
    _inputSpeed->SetText(fmt::format("{}", _speed));

    std::vector<std::string> heroes, soldiers;
    for (const auto& row : DataSystem::GetDatas<Orv::Data::HeroJsonData>()) {
        // The map key is the option's place in the list, so the index that the list reports finds
        // its row: the third hero row gets key 2 and is option 2.
        const int index = static_cast<int>(heroes.size());
        heroes.push_back(DataSystem::GetString(row->NameID()));
        _heroDatas[index] = {heroes.back(), row};
    }
    for (const auto& row : DataSystem::GetDatas<Orv::Data::SoldierJsonData>()) {
        const int index = static_cast<int>(soldiers.size());
        soldiers.push_back(DataSystem::GetString(row->NameID()));
        _soldierDatas[index] = {soldiers.back(), row};
    }
    _heroList->SetOptions(heroes);
    _soldierTypeList->SetOptions(soldiers);
    // Key 0 is the first option, so a squad can be made before either list has been touched. With
    // an empty table the current row stays null, which `CreateCurrentSquad` checks.
    if (!_heroDatas.empty()) _currentHeroData = _heroDatas.begin()->second;
    if (!_soldierDatas.empty()) _currentSoldierData = _soldierDatas.begin()->second;
    _heroList->Changed() += {this, [this](int index) {
                                 Log::Info("HeroList id ={}", index);
                                 // An index outside the map leaves the previous choice in place.
                                 if (const auto found = _heroDatas.find(index); found != _heroDatas.end()) {
                                     _currentHeroData = found->second;
                                 }
                             }};
    _soldierTypeList->Changed() +=
        {this, [this](int index) {
             Log::Info("SoldierList id ={}", index);
             if (const auto found = _soldierDatas.find(index); found != _soldierDatas.end()) {
                 _currentSoldierData = found->second;
             }
         }};
    _inputAmount->EditEnded() += {this, [this](const std::string& text) {
                                      if (const auto amount = ParseInt(text)) _amount = *amount;
                                  }};
    _inputSpeed->EditEnded() += {this, [this](const std::string& text) {
                                     if (const auto speed = ParseFloat(text)) _speed = *speed;
                                 }};
    _btnCreatSquad->Clicked() += {this, &UIBattleSimulator::CreateCurrentSquad};
    _btnSave->Clicked() += {this, [this] { SaveSquads(); }};
    _btnLoad->Clicked() += {this, &UIBattleSimulator::LoadSquads};
}

// An input that does not read keeps the value that it last had.
void UIBattleSimulator::CreateCurrentSquad() {
    const auto& hero = _currentHeroData.jsonData;
    const auto& soldier = _currentSoldierData.jsonData;
    if (!hero || !soldier) return Log::Warning("There is no hero or soldier");
    // The fields are read again here, so text whose edit has not ended counts too.
    if (const auto amount = ParseInt(_inputAmount->Text())) _amount = *amount;
    if (const auto speed = ParseFloat(_inputSpeed->Text())) _speed = *speed;
    CreateSquad(hero->ID(), soldier->ID(), _amount, _speed, _currentHeroData.name, _currentSoldierData.name, kStart);
}

// Sends the request and returns; the list line and the record are made only in the reply. A squad
// is therefore missing from `_saveData` until its reply has come, and the records stand in the
// order of the replies.
void UIBattleSimulator::CreateSquad(int heroID, int soldierID, int num, float speed, const std::string& heroName,
                                    const std::string& soldierName, Vec3 pos) {
    const Ref<UIBattleSimulator> self(this);
    // The names and numbers are captured by value because the caller's strings may be gone when
    // the reply comes. `self` is captured beside `this` to tell whether the screen still exists.
    const auto onReply = [=, this](const NE_CreateSquadS& reply) {
        // Must come before any use of a member: the screen may have been destroyed while the
        // request was under way.
        if (!self) return;
        // A refused request leaves neither a line nor a record.
        if (reply.result() != eSucceed) {
            return Log::Warning("No squad of hero {} and soldier {}: the request was refused", heroID, soldierID);
        }
        const int uid = reply.uid();
        SceneObject* line = Instantiate(*_soldierInfoTemplate, {.parent = _content, .active = true});
        const WorldObjectPtr object = WorldObjects().GetObjectData(uid);
        // `onFinish` is skipped when the pool has no object for the new uid; the line and the
        // record are made all the same.
        if (_data && _data->onFinish && object) _data->onFinish(object->ModelRoot());
        if (auto* info = line->GetComponent<SoldierInfo>()) {
            info->Setup(heroName, soldierName, num, speed, uid, [self](int squad) {
                // The object is looked up by uid at each click instead of being kept, so a line
                // whose army has gone does nothing.
                const WorldObjectPtr found = WorldObjects().GetObjectData(squad);
                if (!self || !found || !found->RootTransform()) return;
                MessageSystem::SendMessage(self.Get(), WorldCamera::FocusWorldPosMsgID,
                                           found->RootTransform()->Position(), 0);
            });
        }
        SquadData squad{.heroID = heroID,
                        .soldierID = soldierID,
                        .num = num,
                        .uid = uid,
                        .speed = speed,
                        .heroName = heroName,
                        .soldierName = soldierName};
        // Records the requested position; `SaveData::Save` later replaces it with where the army
        // stands.
        squad.SetPos(pos);
        _saveData.squadDatas.push_back(std::move(squad));
    };
    RequestCommand::CreateSquad(Orv::Data::Database().PlayerOrvID(), heroID, soldierID, num, pos, onReply);
}

// Positions are refreshed before the write and stay refreshed in memory even when the write fails.
// Only a `FileError` is turned into false; other exceptions pass through.
bool UIBattleSimulator::SaveSquads() {
    _saveData.Save();
    try {
        ResMgr::SaveSerializedFile(SquadFile(), _saveData);
    } catch (const FileError& error) {
        Log::Error("The squads could not be saved: {}", error.what());
        return false;
    }
    return true;
}

// Reads the whole file into a local before touching the scene, so a failed read returns with the
// armies, the lines and `_saveData` as they were.
void UIBattleSimulator::LoadSquads() {
    std::optional<SaveData> loaded;
    try {
        loaded = ResMgr::LoadSerializedFile<SaveData>(SquadFile());
    } catch (const std::runtime_error& error) {
        return Log::Error("The squads could not be loaded: {}", error.what());
    }
    if (!loaded) return;
    // Deletes every object in the pool, not only those this screen made, and walks a clone so that
    // deletions cannot disturb the loop.
    for (const WorldObjectPtr& object : WorldObjects().worldObjectsClone()) {
        Network::SocketSimulate::Instance().DeleteUnit(object->UID());
    }
    // The children are copied first, since destroying a line may change the list being walked.
    for (SceneObject* line : std::vector<SceneObject*>(_content->Children())) line->Destroy();
    // Emptied before the requests go out, because each reply appends its own record; clearing
    // later could drop new squads.
    _saveData = {};
    // The saved uid is not passed on: each squad gets a new one from its reply, and its record is
    // built afresh with that uid.
    for (const SquadData& squad : loaded->squadDatas) {
        CreateSquad(squad.heroID, squad.soldierID, squad.num, squad.speed, squad.heroName, squad.soldierName,
                    squad.pos());
    }
}

}  // namespace Orv
