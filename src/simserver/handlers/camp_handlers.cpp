#include "data/data_system.hpp"
#include "engine/base/log.hpp"
#include "net/notifications.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/fake_server_logic.hpp"
#include "simserver/handlers/handlers.hpp"
#include "simserver/request_command.hpp"
#include "simserver/socket_simulate.hpp"

namespace Orv::Network::Handlers {

using Data::Database;

namespace {

constexpr int kCampSecondsParameter = 44;

enum class Change { ToCamp, ToArmy };

bool IsChanging(const Unit& unit) {
    return unit.state() == Unit::eTransformer;
}

// A camp, or an army on its way to being one.
bool IsBoundForCamp(const Unit& unit) {
    return unit.iscamp() != IsChanging(unit);
}

// The leader, then those of its members that change with it.
template <class Predicate>
std::vector<int> CampList(const UnitPtr& leader, Predicate changesToo) {
    std::vector<int> uids = {leader->uid()};
    for (const int uid : leader->members()) {
        const UnitPtr member = Database().GetUnit(uid);
        if (member && changesToo(*member)) uids.push_back(uid);
    }
    return uids;
}

// Any of them may have died since they were listed.
template <class Action>
void ForSurvivors(const std::vector<int>& uids, Action action) {
    for (const int uid : uids) {
        if (const UnitPtr unit = Database().GetUnit(uid)) action(unit);
    }
}

void FinishChange(const std::vector<int>& uids, Change change) {
    const auto finish = [change](const UnitPtr& army) {
        army->set_state(Unit::eIdle);
        army->set_iscamp(change == Change::ToCamp);
        SocketSimulate::Publish(army);
    };
    // The leader of a new camp is posted on its own first, and then again with the others.
    if (change == Change::ToCamp) ForSurvivors({uids.front()}, finish);
    ForSurvivors(uids, finish);
}

void BeginChange(const std::vector<int>& uids, Change change, FakeServerLogic& clock) {
    const float seconds = DataSystem::ParameterFloat(kCampSecondsParameter);
    NE_NotifyTransformerStatS notice;
    ForSurvivors(uids, [&](const UnitPtr& army) {
        army->set_state(Unit::eTransformer);
        SocketSimulate::Publish(army);

        CampInfo& info = *notice.add_infos();
        info.set_uid(army->uid());
        info.set_armytocamp(change == Change::ToCamp);
        info.set_countdown(Engine::TruncateToInt(std::trunc(seconds) * 100));
    });
    Post(eNE_NotifyStatTransformerS, notice);
    clock.AddEventByUID(uids.front(), [uids, change] { FinishChange(uids, change); }, seconds);
}

// Without a clock a change would never end.
FakeServerLogic* RequireClock() {
    FakeServerLogic* clock = FakeServerLogic::instance();
    if (!clock) Engine::Log::Error("An army cannot change camp while the server's clock is not running");
    return clock;
}

}  // namespace

NE_StartCampingS StartCamping(const NE_StartCampingC& request) {
    const auto reply = ReplyFor(request);
    const UnitPtr army = Database().GetUnit(request.uid());
    if (!army || army->iscamp()) return Refused(reply);
    const bool marching = army->state() == Unit::eMarch;
    if (!marching && army->state() != Unit::eIdle) return Refused(reply);
    FakeServerLogic* clock = RequireClock();
    if (!clock) return Refused(reply);

    RequestCommand::SendConflunces(army->uid(), 0);
    const std::vector<int> uids = CampList(army, [](const Unit& member) { return !IsBoundForCamp(member); });
    if (marching) ForSurvivors(uids, cancelBehaviour);
    BeginChange(uids, Change::ToCamp, *clock);
    return reply;
}

NE_EndCampingS TransformToArmy(const NE_EndCampingC& request) {
    const auto reply = ReplyFor(request);
    const UnitPtr camp = Database().GetUnit(request.uid());
    if (!camp || !camp->iscamp()) return Refused(reply);
    FakeServerLogic* clock = RequireClock();
    if (!clock) return Refused(reply);

    // A repeated order replaces the timer of the first, so it must take along the members that wait for that one.
    const bool repeated = IsChanging(*camp);
    const auto changesToo = [repeated](const Unit& member) {
        return IsBoundForCamp(member) || (repeated && member.iscamp());
    };
    BeginChange(CampList(camp, changesToo), Change::ToArmy, *clock);
    return reply;
}

}  // namespace Orv::Network::Handlers
