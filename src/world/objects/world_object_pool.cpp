/*
 * Keeps a scene's map objects in one list sorted by kind, beside an index by uid, and answers
 * look-ups by uid, hex, distance and owner. Adding and removing an object also tell the world
 * manager about sight and territory and post a message, so listeners run in the middle of both. A
 * removed object is parked until the next tick, which keeps plain pointers to it good for the rest
 * of the current one. The tick passes marching armies to the map and, on a slower countdown, shows
 * or hides views. Queries combine small predicates with two list walkers, First and All, or with a
 * sorted walk for distances.
 */
#include "world/objects/world_object_pool.hpp"

#include <algorithm>

#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/time/time.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/unit_rows.hpp"
#include "terrain/world_agent.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/map/world_manager.hpp"

using namespace Orv;

namespace {

constexpr float kVisibilityPeriod = 1;
constexpr float kPickDistance = 5;

using Object = const WorldObjectData&;

// Of several matches this gives the earliest in the list: in the registry, the lowest kind and,
// within that kind, the one added first. No match gives a null pointer.
WorldObjectPtr First(const WorldObjectList& objects, auto matches) {
    const auto found = std::ranges::find_if(objects, [&](const WorldObjectPtr& object) { return matches(*object); });
    return found == objects.end() ? nullptr : *found;
}

// Keeps the order of the list it walks, so First on the result still picks by kind and then by
// age.
WorldObjectList All(const WorldObjectList& objects, auto matches) {
    WorldObjectList found;
    for (const WorldObjectPtr& object : objects) {
        if (matches(*object)) found.push_back(object);
    }
    return found;
}

// Tells whether a position of a record is the hex's very centre, at whatever height.
auto CentreOf(Vector2i hex) {
    // The centre is worked out once and captured, then compared exactly, with no tolerance. A unit
    // whose recorded position lies between two hexes therefore matches neither.
    return [centre = ToVector3s(HexUtility::Hex2Position(hex))](const Vector3s& position) {
        return position.x() == centre.x() && position.z() == centre.z();
    };
}

auto OfKind(Unit::EType kind, int64_t owner) {
    return [=](Object object) { return object.UnitType() == kind && object.Owner() == owner; };
}

bool IsLocal(Object object) {
    return object.Owner() == Data::Database().PlayerOrvID();
}

bool IsInLocalGroup(Object object) {
    return object.HasGroup() && IsLocal(object);
}

bool IsUnattackableBuilding(Object object) {
    if (object.UnitType() != Unit::eBuilding) return false;
    // A building without a table row counts as attackable, because the test is false when there is
    // no row.
    const auto row = BuildingRowOf(*object.unit());
    return row && row->battleType() < BuildingAttackType::Uncounter;
}

// None when its view has gone.
std::optional<float> SqrDistance(Object object, Engine::Vec3 position) {
    const Engine::SceneObject* root = object.RootTransform();
    return root ? std::optional(Engine::SqrLength(root->Position() - position)) : std::nullopt;
}

}  // namespace

void WorldObjectPool::AddObjectData(WorldObjectPtr data) {
    if (!data) return;
    const auto before = [](const WorldObjectPtr& a, const WorldObjectPtr& b) { return a->CompareTo(*b) < 0; };
    // upper_bound puts the newcomer behind its equals, so a kind stays in order of arrival. With
    // kinds 1, 1, 3 in the list, another 1 goes in at index 2. The list and the index are both
    // filled before the message goes out, so listeners can already look the object up.
    worldObjects_.insert(std::ranges::upper_bound(worldObjects_, data, before), data);
    IndexAdded(data);
    if (IsLocal(*data)) DataSystem::WorldManager().AddDiscover(data->UID());
    DataSystem::WorldManager().AddTerritory(data.get());
    MessageSystem::SendMessage(MessagesConfig::AddWorldObjectData, data);
}

void WorldObjectPool::DeleteObjectData(int uid) {
    const WorldObjectPtr object = GetObjectData(uid);
    // A listener may ask for the same removal again.
    if (!object || std::ranges::find(removed_, object) != removed_.end()) return;
    // Marks the removal as under way, which stops a nested call for the same object, and holds a
    // reference until Update drops it.
    removed_.push_back(object);

    if (IsLocal(*object)) DataSystem::WorldManager().RemoveDiscover(uid);
    DataSystem::WorldManager().RemoveTerritory(object.get());
    // Sent while the object is still in the list and the index, so a listener can still fetch it
    // by uid.
    MessageSystem::SendMessage(MessagesConfig::RemoveWorldObjectData, uid);
    object->ClearSelect();
    object->Delete();
    std::erase(worldObjects_, object);
    // Has to follow the erase: for a shared uid it searches the list for the holders that remain,
    // and must not find this one.
    IndexRemoved(*object);
    object->EndLife();
    // Comes last, so whoever hears of the lost target finds the object already out of the registry
    // and its life ended.
    if (targetSelect_ == object) SetTargetSelect(nullptr);
}

void WorldObjectPool::UpdateObjactData(const UnitPtr& unit) {
    const WorldObjectPtr object = GetObjectData(unit->uid());
    if (!object) return;
    object->UpdateUnit(unit);
    // A building that the update broke has already left, with its sight.
    if (!object->GetLife().Alive()) return;
    // A castle taken or lost changes whose sight it lends.
    Data::WorldManager& map = DataSystem::WorldManager();
    IsLocal(*object) ? map.AddDiscover(object->UID()) : map.RemoveDiscover(object->UID());
}

void WorldObjectPool::ClearAll() {
    // Ending each life makes the Refs to the object lapse even if someone still holds a shared
    // pointer to it.
    for (const WorldObjectPtr& object : worldObjects_) object->EndLife();
    worldObjects_.clear();
    byUid_.clear();
    sharedUids_.clear();
    targetSelect_ = nullptr;
}

void WorldObjectPool::SetTargetSelect(WorldObjectPtr target) {
    if (target == targetSelect_) return;
    // Stored before the message, so a listener that asks for the target gets the new one.
    targetSelect_ = target;
    MessageSystem::SendMessage(this, TargetSelectChange, target);
}

void WorldObjectPool::SwitchWorldLOD(bool show2D) {
    for (const WorldObjectPtr& object : worldObjectsClone()) object->SwitchWorldLOD(show2D);
}

// ---- The tick

void WorldObjectPool::Update() {
    // Drops the references to objects removed since the previous tick; those that nobody else
    // holds are destroyed here.
    removed_.clear();
    if (!worldObjects_.empty()) UpdateMarchLines();
    // The countdown may end at or below zero, and the check then runs on the following tick, not
    // on the one that used it up.
    if (updateTime_ > 0) {
        updateTime_ -= Engine::Time::kFixedStep;
    } else {
        UpdateVisibility();
        updateTime_ = kVisibilityPeriod;
    }
}

void WorldObjectPool::UpdateMarchLines() const {
    Data::WorldManager& map = DataSystem::WorldManager();
    map.BeginMarch();
    // Walks the list itself and not a clone, so UpdateMarch must not add or delete objects.
    for (const WorldObjectPtr& object : worldObjects_) {
        if (object->UnitType() == Unit::eArmy || object->UnitType() == Unit::eNPCArmy) map.UpdateMarch(*object);
    }
    map.EndMarch();
}

void WorldObjectPool::UpdateVisibility() const {
    const Data::WorldManager& map = DataSystem::WorldManager();
    const WorldAgent* terrain = WorldAgent::instance();
    for (const WorldObjectPtr& object : worldObjectsClone()) {
        const Engine::SceneObject* root = object->RootTransform();
        if (!root) continue;
        const bool inSight = map.GetHexState(object->unit().Position()) & Data::WorldManager::Sight;
        // Sight is judged by the recorded position, the screen by where the view stands now.
        // Without a terrain, sight alone decides.
        object->SetVisible(inSight && (!terrain || terrain->IsVisible(root->Position())));
    }
}

// ---- Queries

void WorldObjectPool::IndexAdded(const WorldObjectPtr& object) {
    const int uid = object->UID();
    // try_emplace leaves an existing entry alone, so a second object with the same uid only marks
    // that uid as shared.
    if (!byUid_.try_emplace(uid, object).second) sharedUids_.insert(uid);
}

void WorldObjectPool::IndexRemoved(const WorldObjectData& object) {
    const int uid = object.UID();
    if (!sharedUids_.contains(uid)) {
        byUid_.erase(uid);
        return;
    }
    const WorldObjectList left = All(worldObjects_, [uid](Object other) { return other.UID() == uid; });
    // With three holders, removing one leaves two and the uid stays shared. With two, one is left:
    // the mark goes and the index entry is pointed at the survivor, since it may still hold the
    // removed object.
    if (left.size() > 1) return;
    sharedUids_.erase(uid);
    left.empty() ? void(byUid_.erase(uid)) : void(byUid_[uid] = left.front());
}

WorldObjectPtr WorldObjectPool::GetObjectData(int uid) const {
    const auto found = byUid_.find(uid);
    if (found == byUid_.end()) return nullptr;
    if (!sharedUids_.contains(uid)) return found->second;
    return First(worldObjects_, [uid](Object object) { return object.UID() == uid; });
}

// Gives the first in list order within reach, not the nearest. The comparison is strict and on
// squares: a squared distance of 24 matches, 25 does not.
WorldObjectPtr WorldObjectPool::GetObjectData(Engine::Vec3 position) const {
    return First(worldObjects_, [position](Object object) {
        const std::optional<float> distance = SqrDistance(object, position);
        return distance && *distance < kPickDistance * kPickDistance;
    });
}

WorldObjectPtr WorldObjectPool::GetObjectData(Vector2i hex) const {
    return First(worldObjects_, [isHex = CentreOf(hex)](Object object) { return isHex(object.Hex()); });
}

WorldObjectList WorldObjectPool::GetObjectDatas(Vector2i hex) const {
    return All(worldObjects_, [isHex = CentreOf(hex)](Object object) { return isHex(object.Hex()); });
}

WorldObjectPtr WorldObjectPool::GetObjectDataByNextPos(Vector2i hex) const {
    return First(worldObjects_, [isHex = CentreOf(hex)](Object object) { return isHex(object.NextHex()); });
}

WorldObjectPtr WorldObjectPool::GetCastleData(Vector2i hex) const {
    return First(GetObjectDatas(hex), [](Object object) { return object.UnitType() == Unit::eCastle; });
}

bool WorldObjectPool::HasSelfArmy(Vector2i hex) const {
    return First(GetObjectDatas(hex), OfKind(Unit::eArmy, Data::Database().PlayerOrvID())) != nullptr;
}

bool WorldObjectPool::HasUnit(Vector2i hex, const std::vector<Unit::EType>& types) const {
    return std::ranges::any_of(GetObjectDatas(hex), [&](const WorldObjectPtr& object) {
        return std::ranges::find(types, object->UnitType()) != types.end();
    });
}

// Objects without a view have no distance and are left out. The limit is compared with squared
// distances, so for a reach of 10 pass 100; an offset of 3 and 4 counts as 25. The stable sort
// leaves equal distances in list order.
template <class Keep>
WorldObjectList WorldObjectPool::Nearest(Engine::Vec3 position, OwnerFilter owner, float sqrtDist, Keep keep) const {
    std::vector<SortData> near;
    for (const WorldObjectPtr& object : worldObjects_) {
        if ((owner && *owner != object->Owner()) || !keep(*object)) continue;
        const std::optional<float> distance = SqrDistance(*object, position);
        if (distance && *distance <= sqrtDist) near.push_back({*distance, object});
    }
    std::ranges::stable_sort(near, {}, &SortData::dist);

    WorldObjectList objects;
    for (SortData& entry : near) objects.push_back(std::move(entry.worldObjectData));
    return objects;
}

WorldObjectPtr WorldObjectPool::GetNearestObjectData(Engine::Vec3 position, Unit::EType sortType, OwnerFilter owner,
                                                     float sqrtDist) const {
    // Unlike the list queries below, this one does not filter out unattackable buildings.
    const WorldObjectList near = Nearest(position, owner, sqrtDist, [sortType](Object object) {
        return sortType == Unit::eNone || object.UnitType() == sortType;
    });
    return near.empty() ? nullptr : near.front();
}

WorldObjectList WorldObjectPool::GetNearestObjectDatasByDist(Engine::Vec3 position, int flag, OwnerFilter owner,
                                                             float sqrtDist) const {
    return Nearest(position, owner, sqrtDist, [flag](Object object) {
        // The shift binds tighter than the &. For kinds 1 and 3 the flag is 2 + 8 = 10: kind 3
        // gives 10 & 8 = 8 and passes, kind 2 gives 10 & 4 = 0 and does not.
        return (flag & 1 << object.UnitType()) && !IsUnattackableBuilding(object);
    });
}

WorldObjectList WorldObjectPool::GetNearestObjectDatasByDist(Engine::Vec3 position, Unit::EType sortType,
                                                             OwnerFilter owner, float sqrtDist) const {
    // eNone is no wildcard here: it is turned into a bit like any other kind.
    return GetNearestObjectDatasByDist(position, 1 << sortType, owner, sqrtDist);
}

WorldObjectList WorldObjectPool::GetObjectDatas(int64_t owner) const {
    return All(worldObjects_, [owner](Object object) { return object.Owner() == owner; });
}

WorldObjectPtr WorldObjectPool::GetCastleData() const {
    return First(worldObjects_, OfKind(Unit::eCastle, Data::Database().PlayerOrvID()));
}

WorldObjectList WorldObjectPool::GetCastleDatas(int64_t owner) const {
    return All(worldObjects_, OfKind(Unit::eCastle, owner));
}

WorldObjectPtr WorldObjectPool::GetStronghold(int heroID, int64_t owner) const {
    // Owner 0 is taken literally here, unlike in GetObjectDataByHeroID.
    return First(GetCastleDatas(owner),
                 [heroID](Object castle) { return std::ranges::count(castle.Heros(), heroID) > 0; });
}

WorldObjectList WorldObjectPool::GetArmyDatas(int64_t owner) const {
    return All(worldObjects_, OfKind(Unit::eArmy, owner));
}

WorldObjectPtr WorldObjectPool::GetObjectDataByHeroID(int heroID, int64_t owner) const {
    if (owner == 0) owner = Data::Database().PlayerOrvID();
    return First(worldObjects_, [=](Object object) {
        // A castle or a building may have the same id.
        return object.UnitType() == Orv::Unit::eArmy && object.ID() == heroID && object.Owner() == owner;
    });
}

int WorldObjectPool::GetGroupID() const {
    const WorldObjectPtr member = First(worldObjects_, IsInLocalGroup);
    // Group 0 is a real group, so -1 has to stand for none.
    return member ? member->GroupID() : -1;
}

WorldObjectList WorldObjectPool::GetGroupDatas() const {
    // Does not compare group numbers, so objects from different groups would come back together.
    return All(worldObjects_, IsInLocalGroup);
}
