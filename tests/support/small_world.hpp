#pragma once

#include <unordered_map>

#include "core/message.hpp"
#include "engine/base/math.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/socket_simulate.hpp"

namespace Testing {

// The simulated server on tables of round numbers (see small_world.cpp), with no more of a client than it needs: each
// troop gets a navigation agent, which sets off when its march is announced.
class SmallWorld : public Engine::Tracked {
public:
    // Beyond 32 bits, as account ids are.
    static constexpr int64_t kPlayer = 5'000'000'007;
    static constexpr int64_t kEnemy = kPlayer + 12;
    static constexpr int64_t kNeutral = kPlayer + 13;

    static constexpr int kFirstStage = 91, kSecondStage = 92, kScriptedStage = 93;
    static constexpr int kInfantry = 1, kArcher = 2, kRider = 3;
    static constexpr int kPlainHero = 1, kPoisoner = 4;
    static constexpr int kKeep = 1, kCapital = 2, kMarket = 11, kHouses = 21, kMint = 22, kTower = 31, kWall = 41;
    static constexpr int kDrill = 1, kRoads = 2, kMedal = 1;

    SmallWorld();

    // Logs the player in, starts the first stage unless a save has one, and opens the world.
    void Start();

    static Orv::UnitPtr AddArmy(int64_t owner, Engine::Vec3 position, int soldier = kInfantry, int amount = 1000,
                                int hero = kPlainHero);
    // Registered as a stronghold, with its buffs.
    static Orv::UnitPtr AddCastle(int64_t owner, int x, int y);
    static Orv::UnitPtr AddBuilding(const Orv::UnitPtr& castle, int buildingId, int x, int y, int subId = 0);

    static GameServerAttribute::GameAttribute& Attributes() { return Orv::Data::Database().AttributeManager(); }
    static Orv::Network::SocketSimulate& Server() { return Orv::Network::SocketSimulate::Instance(); }

private:
    void OnUpdateUnit(const Orv::IMessage& message);
    void OnMarch(const Orv::IMessage& message);
    void MakeView(const Orv::Unit& unit);

    std::unordered_map<int, Engine::Ref<Engine::NavigationAgent>> agents_;
};

}  // namespace Testing
