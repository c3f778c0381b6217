/*
 * Draws a hero's army in two places: as a queue icon with state and team frame, and as a marker on
 * the map. The queue icon listens for unit updates while active; each matching one goes through
 * Refresh, which picks the state picture from the record received and the frame from the unit it
 * holds. Frames depend on two team slots kept in the database, so the icons share them and drawing
 * one can claim a slot for its leader. The map marker gets no messages: OnFrame looks its unit up
 * by uid and moves it while the unit marches.
 */
#include "widgets/hud/troops_icon.hpp"

#include "core/message_system.hpp"
#include "data/data_system.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/navigation/navigation_agent.hpp"
#include "engine/scene/references.hpp"
#include "engine/time/time.hpp"
#include "net/notifications.hpp"
#include "proto/positions.hpp"
#include "resources/spawn_system.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "ui/effects/image_effects.hpp"
#include "ui/ui_utility.hpp"

using namespace Orv;
using Orv::Data::Database;

namespace {

// Indexed by TroopsIcon::Stat, so the order must follow that enum.
constexpr std::array _stats{"i_army_idle", "i_army_camp",    "i_army_move",     "i_army_battle",
                            "i_army_back", "i_army_station", "i_army_transform"};

// The values index _frameNameArray below; change both together.
enum Frame { kAlone, kLeaderA, kMemberA, kLeaderB, kMemberB };
constexpr std::array _frameNameArray{"Bg_Common_Char_Frame", "Bg_Common_Char_Frame_TeamA_Leader",
                                     "Bg_Common_Char_Frame_TeamA", "Bg_Common_Char_Frame_TeamB_Leader",
                                     "Bg_Common_Char_Frame_TeamB"};

// Claims one of the two team slots for the army's leader. None when both belong to others.
std::optional<Frame> FrameOf(const Unit& army) {
    // References into the database, so whatever is written here stays for later calls and for the
    // other icons.
    int& a = Database().TeamALeaderUID;
    int& b = Database().TeamBLeaderUID;
    // A slot is freed once its leader is gone or has no members left. Without this, disbanded
    // teams would keep both slots and a new leader would find none.
    for (int* slot : {&a, &b}) {
        const UnitPtr leader = Database().GetUnit(*slot);
        if (!leader || leader->members().empty()) *slot = 0;
    }

    // An army with members is the leader itself; otherwise parentuid names the leader, and 0 means
    // no team.
    const bool leads = !army.members().empty();
    const int leader = leads ? army.uid() : army.parentuid();
    if (leader == 0) return kAlone;
    // The leader has no slot yet and takes the first free one. With a = 7 and b = 0, a leader with
    // uid 9 goes into b and gets kLeaderB; an army whose parentuid is 9 then finds b taken by its
    // leader and gets kMemberB.
    if (a != leader && b != leader) {
        if (leads && a != 0 && b != 0) return std::nullopt;
        (a == 0 || b != 0 ? a : b) = leader;
    }
    if (a == leader) return leads ? kLeaderA : kMemberA;
    return leads ? kLeaderB : kMemberB;
}

// An icon whose object is being destroyed must not be drawn on any more.
bool Gone(const Engine::SceneObject& object, std::string_view warning) {
    // Ancestors count too: an icon under a destroyed panel is gone even if its own flag is not
    // set.
    for (const Engine::SceneObject* at = &object; at; at = at->Parent()) {
        if (!at->IsDestroyed()) continue;
        Engine::Log::Warning("{}", warning);
        return true;
    }
    return false;
}

}  // namespace

void TroopsIcon::Setup(int heroID) {
    if (Gone(Object(), "[TroopsIcon.Setup] 元件不存在卻更新介面 !")) return;
    const auto hero = DataSystem::GetData<Data::HeroJsonData>(heroID);
    if (!hero) return;
    unit = Database().GetUnit(Database().PlayerOrvID(), heroID);
    _heroID = heroID;
    UIUtility::LoadHeroSprite(_icon, hero->Icon(), SpriteType::CharIcon_SwordFlag2);
    changeState(unit ? &*unit : nullptr);
    updateFrameImage();
}

void TroopsIcon::SetState(Stat state) {
    _state = state;
    UIUtility::LoadSprite(_status, _stats[static_cast<size_t>(state)]);
}

void TroopsIcon::Refresh(const Unit& record) {
    if (Gone(Object(), "[TroopsIcon.Refresh] 元件不存在卻更新介面 !")) return;
    // A fight outranks the unit's state, so an army attacked on the march shows the battle
    // picture.
    record.battle() != Unit::ePeace ? SetState(Stat::battle) : changeState(&record);
    updateFrameImage();
}

void TroopsIcon::changeState(const Unit* record) {
    if (Gone(Object(), "[TroopsIcon.changeState] 元件不存在卻更新介面 !")) return;
    // No record is treated like eBroken and ends in the default branch, the station picture. The
    // eIdle branch can therefore use the record without a check.
    switch (record ? record->state() : Unit::eBroken) {
        case Unit::eTransformer:
            return SetState(Stat::transform);
        case Unit::eMarch:
            return SetState(Stat::move);
        case Unit::eIdle:
            return SetState(record->iscamp() ? Stat::camp : Stat::idle);
        default:
            return SetState(Stat::station);
    }
}

// Although const, this can change the team slots through FrameOf. Without a unit the plain frame
// is used; if no slot is free, the previous frame stays.
void TroopsIcon::updateFrameImage() const {
    if (Gone(Object(), "[TroopsIcon.updateFrameImage] 元件不存在卻更新介面 !")) return;
    const std::optional<Frame> frame = unit ? FrameOf(*unit) : kAlone;
    if (!frame) return Engine::Log::Warning("無法指定隊長圖示!!");
    UIUtility::LoadSprite(_frame, _frameNameArray[*frame]);
}

void TroopsIcon::onUpdateUnit(const IMessage& message) {
    if (Gone(Object(), "[TroopsIcon.onUpdateUnit] 元件不存在卻更新介面 !")) return;
    // An icon that has no hero yet skips reading the message.
    const auto update = _heroID > 0 ? Network::Read<NE_UpdateUnitS>(message) : std::nullopt;
    if (!update) return;
    const Unit& record = update->unit();
    // A castle or a building may have the same id as the hero.
    if (record.type() != Unit::eArmy || record.id() != _heroID || record.owner() != Database().PlayerOrvID()) return;
    if (update->update_type() != NE_UpdateUnitS::eDelete) return Refresh(record);
    // Cleared before redrawing, so that updateFrameImage falls back to the frame without a team.
    unit = nullptr;
    changeState(nullptr);
    updateFrameImage();
}

void TroopsIcon::OnActivate() {
    MessageSystem::AddListener(BusKey(eNE_UpdateUnitS), {this, &TroopsIcon::onUpdateUnit}, true);
    // Catches up on changes that went unheard while the icon was inactive and had no listener.
    if (const UnitPtr army = Database().GetUnit(Database().PlayerOrvID(), _heroID)) Refresh(*army);
}

void TroopsIcon::OnDeactivate() {
    // Key, method and flag repeat those given to AddListener, so that the same registration is
    // meant.
    MessageSystem::RemoveListener(BusKey(eNE_UpdateUnitS), {this, &TroopsIcon::onUpdateUnit}, true);
}

void TroopsIcon::Describe(Engine::Fields& fields) {
    fields.Require("_icon", _icon);
    fields.Require("_status", _status);
    fields.Require("_frame", _frame);
}

// Shared by both Create overloads. The result is null when the pool yields no marker, and they
// pass that on.
Engine::Spawned<MapTroopsWidget> MapTroopsWidget::Spawn(Engine::SceneObject* parent) {
    const auto marker =
        SpawnSystem::SpawnPoolUIWidget<MapTroopsWidget>(SpawnConfig::UIWidgetEnum::MapTroopsWidget, parent);
    if (marker) marker->Object().SetAsLastSibling();
    return marker;
}

Engine::Spawned<MapTroopsWidget> MapTroopsWidget::Create(const Unit& unit, Engine::SceneObject* parent) {
    const auto marker = Spawn(parent);
    if (marker) marker->Setup(unit);
    return marker;
}

Engine::Spawned<MapTroopsWidget> MapTroopsWidget::Create(int heroID, Engine::SceneObject* parent) {
    const auto marker = Spawn(parent);
    if (marker) marker->Setup(heroID);
    return marker;
}

void MapTroopsWidget::ShowPortrait(int heroID) const {
    if (const auto hero = DataSystem::GetData<Data::HeroJsonData>(heroID)) {
        UIUtility::LoadHeroSprite(_icon, hero->Icon(), SpriteType::CharIcon_SwordFlag2);
    }
}

// Places the marker at once from the record's position, so it does not sit at an old spot until
// the first timed update.
void MapTroopsWidget::Setup(const Unit& unit) {
    passTime = 0;
    uid = unit.uid();
    ShowPortrait(unit.id());
    UpdatePos(ToVector3(unit.pos()));
    enableUpdate = true;
}

void MapTroopsWidget::Setup(int heroID) {
    ShowPortrait(heroID);
    // A pooled marker may have followed an army before; this stops OnFrame from moving it.
    enableUpdate = false;
}

// Scales linearly from world x and z to map x and y; height is ignored. With the default bounds, x
// = 125 gives -1600 + 125 * 3200 / 500 = -800, and z = -100 gives -1500 + 400 * 3000 / 500 = 900.
// Nothing is clamped, so a point outside the world bounds lands outside the picture.
void MapTroopsWidget::UpdatePos(Engine::Vec3 p) const {
    rect->SetLocalPosition({mapMinX + (p.x - minX) * (mapMaxX - mapMinX) / (maxX - minX),
                            mapMinY + (p.z - minZ) * (mapMaxY - mapMinY) / (maxZ - minZ), 0});
}

void MapTroopsWidget::OnFrame() {
    if (!enableUpdate) return;
    if (passTime > updateTime) {
        const UnitPtr unit = Database().GetUnit(uid);
        if (unit && unit->state() == Unit::eMarch && unit.agent()) {
            UpdatePos(unit.agent()->Object().Position());
            // Reset only after a move. While the army stands still the time keeps growing, so the
            // marker follows on the first frame after a march begins.
            passTime = 0;
        }
    }
    passTime += Engine::Time::Delta();
}

// minX and maxX must differ, and so must minZ and maxZ, because UpdatePos divides by their
// differences.
void MapTroopsWidget::Describe(Engine::Fields& fields) {
    fields.Require("_icon", _icon);
    fields.Add("minX", minX);
    fields.Add("maxX", maxX);
    fields.Add("minZ", minZ);
    fields.Add("maxZ", maxZ);
    fields.Add("mapMinX", mapMinX);
    fields.Add("mapMaxX", mapMaxX);
    fields.Add("mapMinY", mapMinY);
    fields.Add("mapMaxY", mapMaxY);
    fields.Add("updateTime", updateTime);
}
