/*
 * Keeps the barbarian side populated through a small state machine. It starts in the produce
 * state, whose timer calls Refill; that asks the simulated server for the missing fighters and
 * moves on to idle, from which nothing here returns to producing. Castles and fighters get their
 * own unit AIs.
 */
#include "ai/players/ai_barbarian.hpp"

#include <fmt/format.h>

#include "ai/behaviours/barbarian_units.hpp"
#include "data/data_system.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/socket_simulate.hpp"

using namespace Orv;

namespace {

constexpr int kMoveRangeParameter = 36;
constexpr int kIdleTimeParameter = 37;
constexpr int kChasingTimeParameter = 38;

constexpr float kProduceDelay = 1;

}  // namespace

AI_Barbarian::AI_Barbarian(AIManager& manager, int64_t playerId)
    : AIPlayerBase(manager, playerId), mBornInfo(CsvLoader::ReadMapObjectCSV()) {
    // These are static, so each new AI_Barbarian overwrites them for all barbarian fighters.
    UnitMoveRange = DataSystem::ParameterInt(kMoveRangeParameter);
    UnitIdleTime = DataSystem::ParameterFloat(kIdleTimeParameter);
    UnitChasingTime = DataSystem::ParameterFloat(kChasingTimeParameter);
}

void AI_Barbarian::Update() {
    AIFunction::UpdateState(mCurrentState, mNextState);
    AIPlayerBase::Update();
}

AIUnitPtr AI_Barbarian::CreateAIUnit(const UnitPtr& unit) {
    if (unit->type() == Unit::eCastle) return std::make_shared<AI_BarbarianUnit_Castle>(unit);
    if (unit->type() == Unit::eBarbarian) return std::make_shared<AI_BarbarianUnit_Fighter>(unit);
    return nullptr;
}

void AI_Barbarian::Refill() {
    // The count is signed on purpose: with 10 birth rows and 7 living fighters, rows 0 to 2 are
    // created; with 12 living it is -2 and the loop does not run.
    const ptrdiff_t missing =
        std::ssize(mBornInfo) - std::ranges::count_if(GetUnitsByType(Unit::eBarbarian), &AIUnitBase::IsAlive);
    for (ptrdiff_t i = 0; i < missing; ++i) {
        const CsvLoader::BarbarianCSV& birth = mBornInfo[i];
        Network::SocketSimulate::Instance().CreateBarbarian(
            birth.TableID, Data::SimulateDBManager::HexToVector3s(birth.Hex.x, birth.Hex.y));
    }
    mNextState = &mIdleState;
}

void AI_Barbarian::StateBase::OnUpdate() {
    // Rounds up, so 0.4 seconds left shows as 1; with no time left it shows "--".
    mAI.Detail = fmt::format("{0} {1}秒", Description(), mTimer > 0 ? std::to_string(Engine::CeilToInt(mTimer)) : "--");
}

void AI_Barbarian::ProduceState::OnEnter() {
    SetTimer(kProduceDelay, [this] { mAI.Refill(); });
}
