#include "simserver/fake_server_logic.hpp"

#include "engine/scene/scene_object.hpp"
#include "simserver/battle/battle_simulator.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/march/march_logic.hpp"
#include "simserver/socket_simulate.hpp"
#include "simserver/unit_rows.hpp"

using namespace Orv;
using Data::Database;

namespace {

constexpr float kLogicPeriod = 2;
constexpr float kRoundSeconds = 1;
constexpr float kRecoverySeconds = 1;
constexpr int kRecoveryParameter = 51;

Engine::Ref<FakeServerLogic> _instance;

}  // namespace

void TimerLogic::Add(int uid, float duration, std::function<void()> finish) {
    Remove(uid);
    Info& info = _contents[uid];
    info.finish = std::move(finish);
    info.routine = StartRoutine(Run(uid, duration));
}

void TimerLogic::Remove(int uid) {
    if (const auto entry = _contents.extract(uid)) entry.mapped().routine.Stop();
}

Engine::Routine TimerLogic::Run(int uid, float duration) {
    co_await Engine::Seconds(duration);
    // Taken out first, as the callback may start the same unit's next timer.
    const auto entry = _contents.extract(uid);
    if (entry && entry.mapped().finish) entry.mapped().finish();
}

void CastleRecovery::OnActivate() {
    mRecoverValue = static_cast<float>(DataSystem::ParameterInt(kRecoveryParameter)) / 1000;
    CallEvery("UpdateRepeating", kRecoverySeconds, kRecoverySeconds, [this] { UpdateRepeating(); });
}

void CastleRecovery::UpdateRepeating() {
    for (const UnitPtr& castle : Database().GetUnits(Database().PlayerOrvID(), {Unit::eCastle})) {
        const auto row = BuildingRowOf(*castle);
        if (!Database().IsStored(castle) || !row || castle->hp() >= row->buildingHp()) continue;
        const float full = static_cast<float>(row->buildingHp());
        castle->set_hp(Engine::TruncateToInt(std::min(mRecoverValue * full + static_cast<float>(castle->hp()), full)));
        Network::SocketSimulate::Publish(castle);
    }
}

FakeServerLogic* FakeServerLogic::instance() {
    return _instance;
}

void FakeServerLogic::AddEventByUID(int uid, std::function<void()> finish, float duration) {
    if (finish && _timerLogic) _timerLogic->Add(uid, duration, std::move(finish));
}

void FakeServerLogic::RemoveEventByUID(int uid) {
    if (_timerLogic) _timerLogic->Remove(uid);
}

void FakeServerLogic::OnActivate() {
    // The calls outlast a deactivation, and a second set of them would double the pace of every battle.
    CancelCalls();
    CallEvery("UpdateMarch", 0, kLogicPeriod, [this] { UpdateMarch(); });
    CallEvery("UpdateBattle", 0, kRoundSeconds, [this] { UpdateBattle(); });
}

void FakeServerLogic::OnStart() {
    if (_instance) {
        CancelCalls();
        DestroyComponent();
        return;
    }
    _instance = this;
    logics.push_back(std::make_unique<MarchLogic>());
    _timerLogic = Object().GetOrAddComponent<TimerLogic>();
    Object().GetOrAddComponent<CastleRecovery>();
}

void FakeServerLogic::OnFixedStep() {
    for (const auto& logic : logics) logic->Update();
}

void FakeServerLogic::OnDispose() {
    if (_instance == this) _instance = nullptr;
}

void FakeServerLogic::UpdateMarch() {
    for (const auto& logic : logics) logic->UpdatePeriod();
}

void FakeServerLogic::UpdateBattle() {
    Database().BattleManager()->GoRound();
}
