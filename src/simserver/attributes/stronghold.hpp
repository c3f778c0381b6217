#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace GameServerAttribute {

// A building as its stronghold sees it: what its row and its sub-building's row said when it was attached.
class FunctionBuilding {
public:
    FunctionBuilding() = default;
    explicit FunctionBuilding(int uid);

    // Only the local player's buildings give buffs.
    void CheckAddBuff() const;
    void CheckRemoveBuff() const;

    template <class Stream>
    void Transfer(Stream& stream) {
        stream.Fields(UID, WorkerCost_Main, WorkerCost_Minor, BuffPopulation_Main, BuffPopulation_Minor, mOwner,
                      mAttributeID_Main, mAttributeID_Minor);
    }

    int UID = 0;
    // Below 0 the people that it employs, above 0 those that it houses.
    int WorkerCost_Main = 0;
    int WorkerCost_Minor = 0;
    int BuffPopulation_Main = 0;
    int BuffPopulation_Minor = 0;

private:
    static constexpr int kNone = -1;

    int64_t mOwner = kNone;
    int mAttributeID_Main = kNone;
    int mAttributeID_Minor = kNone;
};

// A castle's buildings and the population that they share.
class Stronghold {
public:
    Stronghold() = default;
    Stronghold(int uid, int capacity);

    int UID() const { return uid_; }
    int FreePopulation() const { return freePopulation_; }
    int Capacity() const { return addCapacity + strongholdCapacity; }

    // Whether there are people enough. An upgrade first gets back the share of the sub-building that it replaces.
    bool CanAddBuilding(int buildingId, int subId) const;
    bool CanUpgradeBuilding(int buildingUid, int newSubId) const;

    // Good until the next attachment or detachment.
    const FunctionBuilding* TryGetFunctionBuilding(int uid) const;
    void AddFunctionBuilding(int uid);
    bool RemoveFunctionBuilding(int uid);
    std::vector<int> GetAttachedBuildings() const;

    void RefreshPopulation();
    void OnPopulationBuffChange() { RefreshPopulation(); }

    template <class Stream>
    void Transfer(Stream& stream) {
        stream.Fields(uid_, freePopulation_, addCapacity, strongholdCapacity, mAttachedBuildings);
    }

private:
    bool HasPeopleFor(int change) const;

    int uid_ = 0;
    int freePopulation_ = 0;
    int addCapacity = 0;
    int strongholdCapacity = 0;
    std::vector<FunctionBuilding> mAttachedBuildings;
};

// Also the data of the "AddStronghold" message.
using StrongholdPtr = std::shared_ptr<Stronghold>;

}  // namespace GameServerAttribute
