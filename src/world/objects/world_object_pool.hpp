#pragma once

#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "world/hex/hex_types.hpp"
#include "world/objects/world_object_data.hpp"

// The registry of every object on the map, ordered by kind, and the one selected target. Queries give the first match
// in that order, and lists that are the caller's own.
class WorldObjectPool final : public Engine::Tracked {
public:
    // Posted at once with the new target as a WorldObjectPtr, which is empty for none.
    static constexpr std::string_view TargetSelectChange = "TargetSelectChange";

    // Whose objects a nearest query considers. 0 is a player like any other.
    using OwnerFilter = std::optional<int64_t>;
    static constexpr std::nullopt_t AnyOwner = std::nullopt;

    // None is ignored.
    void AddObjectData(WorldObjectPtr data);
    void DeleteObjectData(int uid);
    // Hands the record to the object with its uid.
    void UpdateObjactData(const Orv::UnitPtr& unit);
    // Forgets everything, for a scene that has gone: nothing is deleted or posted.
    void ClearAll();

    // Once per fixed step: the march lines and, every second, what is hidden by fog or off the screen.
    void Update();
    void SwitchWorldLOD(bool show2D);

    WorldObjectPtr TargetSelect() const { return targetSelect_; }
    void SetTargetSelect(WorldObjectPtr target);
    bool IsSelectedUnit(int uid) const { return targetSelect_ && targetSelect_->UID() == uid; }

    // The list itself. A walk that may add or delete objects takes the clone.
    const WorldObjectList& GetObjectDatas() const { return worldObjects_; }
    WorldObjectList worldObjectsClone() const { return worldObjects_; }

    WorldObjectPtr GetObjectData(int uid) const;
    // With its view closer than 5 units.
    WorldObjectPtr GetObjectData(Engine::Vec3 position) const;

    // ---- By hex. An object is on a hex only when its record puts it on the very centre.

    WorldObjectPtr GetObjectData(Vector2i hex) const;
    WorldObjectList GetObjectDatas(Vector2i hex) const;
    WorldObjectPtr GetObjectDataByNextPos(Vector2i hex) const;
    WorldObjectPtr GetCastleData(Vector2i hex) const;
    // An army or an NPC army.
    bool HasArmy(Vector2i hex) const { return HasUnit(hex, {Orv::Unit::eArmy, Orv::Unit::eNPCArmy}); }
    bool HasSelfArmy(Vector2i hex) const;
    // Only castles count.
    bool HasBuilding(Vector2i hex) const { return HasUnit(hex, {Orv::Unit::eCastle}); }
    bool HasUnit(Vector2i hex, const std::vector<Orv::Unit::EType>& types) const;

    // ---- By the distance of the view. `sqrtDist` is the square of the limit, which is included.

    // eNone stands for any kind.
    WorldObjectPtr GetNearestObjectData(Engine::Vec3 position, Orv::Unit::EType sortType, OwnerFilter owner,
                                        float sqrtDist) const;
    // Nearest first, without the buildings that cannot be attacked. `flag` has bit 1 << kind for each kind wanted.
    WorldObjectList GetNearestObjectDatasByDist(Engine::Vec3 position, int flag, OwnerFilter owner,
                                                float sqrtDist) const;
    WorldObjectList GetNearestObjectDatasByDist(Engine::Vec3 position, Orv::Unit::EType sortType, OwnerFilter owner,
                                                float sqrtDist) const;

    // ---- By owner

    WorldObjectList GetObjectDatas(int64_t owner) const;
    // The local player's first.
    WorldObjectPtr GetCastleData() const;
    WorldObjectList GetCastleDatas(int64_t owner) const;
    // The castle whose record lists the hero.
    WorldObjectPtr GetStronghold(int heroID, int64_t owner) const;
    // Neither NPC armies nor barbarians.
    WorldObjectList GetArmyDatas(int64_t owner) const;
    // Here owner 0 stands for the local player.
    WorldObjectPtr GetObjectDataByHeroID(int heroID, int64_t owner = 0) const;
    // Of the local player's objects that are in a group; -1 when there are none.
    int GetGroupID() const;
    WorldObjectList GetGroupDatas() const;

private:
    struct SortData {
        float dist;
        WorldObjectPtr worldObjectData;
    };

    template <class Keep>
    WorldObjectList Nearest(Engine::Vec3 position, OwnerFilter owner, float sqrtDist, Keep keep) const;
    void UpdateMarchLines() const;
    void UpdateVisibility() const;
    void IndexAdded(const WorldObjectPtr& object);
    void IndexRemoved(const WorldObjectData& object);

    WorldObjectList worldObjects_;
    // The object of each uid, so that a look-up by uid does not walk the list. A uid that two objects share is left
    // to the walk, which finds the first in order.
    std::unordered_map<int, WorldObjectPtr> byUid_;
    std::unordered_set<int> sharedUids_;
    // Those removed since the last tick, which callers further up may still point at.
    WorldObjectList removed_;
    WorldObjectPtr targetSelect_;
    // Seconds until the next visibility check.
    float updateTime_ = 0.1f;
};

// Short for DataSystem::PlayerManager().WorldObjectPool(). Every scene has its own, so ask each time.
WorldObjectPool& WorldObjects();
