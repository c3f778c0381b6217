#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/singleton.hpp"
#include "engine/base/color.hpp"
#include "simserver/database/association_data.hpp"
#include "simserver/database/map_cell.hpp"
#include "simserver/database/unit_store.hpp"
#include "simserver/march/march_behaviour.hpp"
#include "simserver/uid_list.hpp"
#include "world/player.hpp"

class BattleSimulator;
struct MP_ModelData;
namespace GameServerAttribute {
class GameAttribute;
}
namespace WorldEvents {
class WorldEvent;
}

namespace Orv::Data {

class StageJsonData;
struct SaveData;

// The one store of the simulated world. Queries hand out the stored records themselves, in lists that are the caller's
// own: change a unit in place, then call SocketSimulate::Publish. Absent things give none or an empty list.
class SimulateDBManager : public Utils::Singleton<SimulateDBManager> {
public:
    using AssociationData = Data::AssociationData;
    using SaveData = Data::SaveData;
    using AssociationMap = std::unordered_map<int, std::shared_ptr<AssociationData>>;
    using Kinds = std::vector<Unit::EType>;

    // The heroes stationed in one castle, in the order of their arrival.
    struct StrongholdInfo {
        bool BelongSelf() const;

        template <class Stream>
        void Transfer(Stream& stream) {
            stream.Fields(owner, heros);
        }

        int64_t owner = 0;
        std::vector<int> heros;
    };

    // What the border round one player's cities is drawn from.
    struct PlayerCityData {
        int64_t orvID = 0;
        std::vector<int> cityIDs;
        Engine::Color inColor;
        Engine::Color outColor;
    };

    static constexpr int PlayerTitleStringID = 280001;
    static constexpr int PlayerDemoNameStringID = 281002;
    static constexpr int PlayerDemoGuildNameStringID = 281003;
    static constexpr int DefaultHeroID = 999;

    SimulateDBManager();

    // The rule engines. Loads and resets replace them, so ask each time.
    GameServerAttribute::GameAttribute& AttributeManager() const { return *attributeManager_; }
    std::shared_ptr<BattleSimulator> BattleManager() const { return battleManager_; }
    // None before the first stage.
    std::shared_ptr<::WorldEvents::WorldEvent> WorldEvents() const { return worldEvents_; }

    // ---- The life of a world (world_setup.cpp)

    int64_t PlayerOrvID() const { return playerOrvID.value_or(0); }
    bool HasPlayerOrvID() const { return playerOrvID.has_value(); }
    // The first call, and the first after a reset, loads that player's save or prepares an empty world.
    void SetPlayerOrvID(int64_t id);
    int Stage() const { return stage; }
    // Starts that stage, unless it is the running one.
    void SetStage(int id);
    // There is a loaded stage to continue.
    bool HaveSaved() const { return haveSaved && stage != 0; }

    // Adds a level's scenery, without removing any first.
    void InitEnvObj(const MP_ModelData& models);
    // Adds one piece of scenery, at a hex address.
    UnitPtr AddEnvObj(int modelId, int x, int y);
    // Ends the stage, in memory and in the save. Cleared stages, badges and collections stay.
    void ResetDB();
    void DeleteAllUnitAndBehaviour();
    // The local player alone, with the first force, in a world without units that is never saved, so that a
    // scene of its own can be played without touching the player's save.
    void OpenUnsavedWorld();
    // In an unsaved world, or while saving is suspended, nothing of the world is written.
    bool SavesNothing() const { return unsavedWorld_ || savingSuspended_; }

    // The in-game setting table.
    void LoadData();

    // ---- The save file (save_file.cpp)

    // Inside the data folder.
    static std::filesystem::path dbDataRoot() { return "Data"; }
    static std::filesystem::path SavePath(int64_t playerId);

    // False when no player is known yet, while nothing is saved, or when writing failed: that is logged, and the
    // previous save stays.
    bool SaveDB();
    // False, with the world unchanged, when there is no usable save. An unusable one is logged and set aside.
    bool LoadDB(int64_t playerId);
    // Deletes every player's save, and leaves the world in memory alone.
    static void ClearDB();
    // While suspended, SaveDB writes nothing, so that a developer's scene leaves the stored world as it was.
    void SuspendSaving(bool on) { savingSuspended_ = on; }

    // ---- Players (players.cpp)

    int PlayerTeamID() const { return playerTeamID; }
    int EnemyTeamID() const { return playerTeamID - 100; }
    int EnemyTeamID_2() const { return playerTeamID - 200; }
    int64_t BarbarianOrvID() const;
    bool IsBarbarian(int64_t id) const { return id == BarbarianOrvID(); }
    // The list in the local player's record; none outside a stage.
    std::vector<int>* OwnHeroIDs() const;

    PlayerPtr GetPlayer(int64_t id) const;
    const std::vector<PlayerPtr>& GetAllPlayers() const { return players; }
    PlayerPtr GetForceOwner(int teamId) const;
    // The civilisation of the player's first hero.
    int GetCulture(int64_t id) const;

    // None of these replaces a player who is already there.
    void AddPlayer(Player player);
    void AddMysteryPlayer(int64_t id, int nameStringId, int teamId);
    void AddBarbarianPlayer();
    void setPlayer(int64_t id, std::vector<int> heroes, int nameStringId, int guildStringId, int colorId, int teamId);
    // `startData` is the hex of the castle, the string id of its name and the colour id.
    void setPlayer(int64_t id, int defaultHero, std::vector<int> heroes, const std::vector<int>& startData,
                   int nameStringId, int guildStringId);

    // ---- Units, cells and marches

    // Gives it its uid, hit points, team and cells.
    UnitPtr AddUnit(Unit unit);
    UnitPtr SetCastleUnit(int64_t owner, int buildingId, const std::vector<int>& startData);
    // Moves the unit's cell to where it now stands.
    UnitPtr UpdateUnit(const UnitPtr& unit);
    // Posts nothing: see SocketSimulate::DeleteUnit.
    void DeleteUnit(int uid);

    UnitPtr GetUnit(int uid) const { return units.Find(uid); }
    // The owner's army that this hero leads.
    UnitPtr GetUnit(int64_t owner, int heroId) const;
    // False once it has been deleted.
    bool IsStored(const UnitPtr& unit) const { return unit && GetUnit(unit->uid()) == unit; }

    // These lists are ordered by kind, then by arrival. Scenery runs to thousands of units: ask for it sparingly.
    UnitList GetAllUnit() const;
    UnitList GetAllButEnvObj() const;
    UnitList GetUnitsByType(const Kinds& kinds) const;
    UnitList GetUnits(int64_t owner, const Kinds& kinds) const;

    void AddMapData(Map cell);
    void DeleteMapData(int uid) { maps.Erase(uid); }
    // The unit of the lowest kind on that cell.
    UnitPtr GetMapUnit(const Vector3s& pos) const;
    UnitPtr GetMapUnitByType(Unit::EType kind, const Vector3s& pos) const;
    // A unit is listed once for each of its cells.
    UnitList GetMapUnitsByType(Unit::EType kind) const;

    MarchPtr AddMarchBehaviour(MarchPtr march);
    MarchPtr GetMarchBehaviour(int uid) const;
    std::vector<MarchPtr> GetAllMarchBehaviour() const;
    bool IsStored(const MarchPtr& march) const { return march && marchBehaviours.Contains(march->unit_uid, march); }
    void DeleteMarchBehaviour(MarchPtr march);
    void DeleteMarchBehaviour(int uid) { DeleteMarchBehaviour(GetMarchBehaviour(uid)); }
    void AssignAgentToMarchBehaviour(int uid, Engine::Ref<Engine::NavigationAgent> agent);
    Vector3s GetUnitCurrentPos(const UnitPtr& unit) const;

    // Who fights whom, by uid. The world scene keeps it up to date; it is not saved.
    AssociationMap& associationMapping() { return _associationMapping; }

    // The centre of a hex.
    static Vector3s HexToVector3s(int x, int y);
    // The integers between "|" or ","; none for an empty text or one with a piece that is no integer.
    static std::optional<std::vector<int>> stringPaser(std::string_view text);
    static std::optional<std::vector<int>> posParser(std::string_view text);

    // ---- Castles and their heroes (strongholds.cpp). Owner 0 stands for the local player.

    const std::map<int, StrongholdInfo>& strongholdInfos() const { return _strongholdInfos; }
    const StrongholdInfo* GetStrongholdInfo(int castleUid) const;
    void AddHeroToStronghold(int heroId, int castleUid, int64_t owner = 0);
    void RemoveHeroFromStronghold(int heroId, int castleUid);
    void RemoveStronghold(int castleUid) { _strongholdInfos.erase(castleUid); }
    void TransferAllHerosBetweenStronghold(int fromUid, int toUid);
    // Where the view of the hero's castle stands; zero when the hero is stationed nowhere, or its castle is not shown.
    Engine::Vec3 GetStrongholdPosByHero(int heroId, int64_t owner = 0) const;

    UnitPtr GetNearestStronghold(int64_t owner, Engine::Vec3 point) const;
    UnitPtr GetNearestEnemyStronghold(int teamId, Engine::Vec3 point) const;
    UnitPtr GetNearestTeamStronghold(int teamId, Engine::Vec3 point) const;

    // Hands a castle with its buildings to a player, and moves its heroes on.
    void OccupyStronghold(int castleUid, int64_t newOwner);

    // One for each cell of the player's castles.
    std::vector<int> GetPlayerCityIDs(int64_t playerId) const;
    std::vector<PlayerCityData> getAllPlayerCitys() const;
    // Draws every player's border anew, in a scene that shows them.
    void RefreshAllCityForceColor() const;

    // What the long form of setPlayer starts a player with.
    int DefaultFood = 0;
    int DefaultWood = 0;
    int DefaultStone = 0;
    int DefaultGold = 0;
    int DefaultDiamond = 0;
    int CombatScore = 0;
    int VIP = 0;

    // The leaders of the two confluences that the HUD has marked; 0 for none.
    int TeamALeaderUID = 0;
    int TeamBLeaderUID = 0;

private:
    int64_t ForceOrvID(int offset) const;
    void initNewDB();
    void initNewStage(const StageJsonData& row);
    void OccupyCells(const UnitPtr& unit);
    void ReportConquest(const Unit& castle) const;
    void TransferBuildings(int castleUid, const Player& newOwner);
    SaveData Snapshot() const;
    void Restore(SaveData&& saved);
    void SetAside(int64_t playerId);

    int uidCounter = 100;
    std::optional<int64_t> playerOrvID;
    int stage = 0;
    int playerTeamID = 0;
    bool initFinish = false;
    bool haveSaved = false;
    // The player whose save was last written by a reset, and so holds nothing that is not in memory.
    std::optional<int64_t> resetSave_;
    // The player whose save could be neither read nor set aside, and so must not be written over.
    std::optional<int64_t> protectedSave_;
    bool unsavedWorld_ = false;
    bool savingSuspended_ = false;

    std::vector<PlayerPtr> players;
    UnitStore units;
    UidList<Map> maps;
    UidList<MarchPtr> marchBehaviours;
    std::map<int, StrongholdInfo> _strongholdInfos;
    AssociationMap _associationMapping;

    std::shared_ptr<BattleSimulator> battleManager_;
    std::shared_ptr<GameServerAttribute::GameAttribute> attributeManager_;
    std::shared_ptr<::WorldEvents::WorldEvent> worldEvents_;
};

// Short for SimulateDBManager::Instance().
inline SimulateDBManager& Database() {
    return SimulateDBManager::Instance();
}

}  // namespace Orv::Data
