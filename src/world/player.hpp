#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Orv {
class Unit;
}

namespace Orv::Data {

// One of a player's groups of units, by uid.
struct Group {
    static constexpr int16_t MaxCount = 7;
    static constexpr int16_t MaxGroup = 7;

    bool HasUnit(int uid) const;
    bool CanJoin(int uid) const { return !HasUnit(uid) && units.size() < MaxCount; }
    bool Full() const { return units.size() == MaxCount; }
    void Join(int uid) { units.push_back(uid); }
    void Leave(int uid);

    template <class Stream>
    void Transfer(Stream& stream) {
        stream.Fields(units);
    }

    std::vector<int> units;
};

// One force of the running stage: the local player or an AI.
struct Player {
    // The first hero; -1 without one.
    int GetLordID() const { return Heros.empty() ? -1 : Heros.front(); }

    // The index of the group that took the unit; -1 when none could.
    int JoinGroup(const Unit& unit);
    void LeaveGroup(const Unit& unit);
    Group* GetGroup(int groupID);

    template <class Stream>
    void Transfer(Stream& stream) {
        stream.Fields(orvid, Diamond, Gold, NameStringID, GuildStringID, MainCityStringID, forceColorID, Heros, groups,
                      Armys, TeamID);
    }

    int64_t orvid = 0;
    int Diamond = 0;
    int Gold = 0;
    int NameStringID = 0;
    int GuildStringID = 0;
    int MainCityStringID = 0;
    int forceColorID = 0;
    std::vector<int> Heros;
    // Made by the first JoinGroup.
    std::optional<std::vector<Group>> groups;
    std::vector<int> Armys;
    int TeamID = 0;
};

using PlayerPtr = std::shared_ptr<Player>;

}  // namespace Orv::Data
