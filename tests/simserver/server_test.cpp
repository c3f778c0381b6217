/*
 * Turns what the simulated server posts into short lines of text that tests can compare. The
 * constructor subscribes to the notices, the listeners append to one shared journal in order of
 * arrival, and Heard() empties it. The other methods drive the server: StartClock() adds the
 * component that runs it over time, while Round() steps the battle directly.
 */
#include "server_test.hpp"

#include <fmt/ranges.h>

namespace Testing {

UnstartedServerTest::UnstartedServerTest() {
    Journal<NE_UpdateUnitS>(eNE_UpdateUnitS, [](const auto& update) {
        // Indexed by the update type, so 0 is a change, 1 an arrival and 2 a removal; at() throws
        // on other values.
        constexpr std::array kVerbs = {"update", "add", "delete"};
        const Unit& unit = update.unit();
        return fmt::format("{} {} {}", kVerbs.at(update.update_type()), unit.uid(), Unit::EState_Name(unit.state()));
    });
    Journal<NE_KillS>(
        eNE_KillS, [](const auto& kill) { return fmt::format("kill {} by {}", kill.victim_uid(), kill.killer_uid()); });
    Journal<NE_HurtS>(eNE_HurtS,
                      [](const auto& hurt) { return fmt::format("hurt {} {}", hurt.troop_uid(), hurt.hppatch()); });
    Journal<NE_SurroundS>(eNE_SurroundS, [](const auto& ring) {
        return fmt::format("surround {} {}", ring.troop_uid(), ring.surround());
    });
    Journal<NE_BuffHurtS>(eNE_BuffHurtS,
                          [](const auto& tick) { return fmt::format("tick {} {}", tick.troop_uid(), tick.hppatch()); });
    Journal<NE_BuffUnitS>(eNE_BuffUnitS, [](const auto& buff) {
        return fmt::format("buff {} {}={}", buff.troop_uid(), buff.buff_type(), buff.value());
    });
    Journal<NE_BuffPlayerS>(eNE_BuffPlayerS,
                            [](const auto& buff) { return fmt::format("buff {}={}", buff.buff_type(), buff.value()); });
    Journal<NE_SkillS>(eNE_SkillS, [](const auto& skill) {
        std::string line = fmt::format("skill {} of {}", skill.skill_id(), skill.user_uid());
        for (const SkillResult& target : skill.targets())
            line += fmt::format(", {} {}", target.uid(), target.hppatch());
        return line;
    });
    Journal<NE_NotifyTransformerStatS>(eNE_NotifyStatTransformerS, [](const auto& notice) {
        std::string line = "camp";
        // An entry holds the uid, whether the army is to camp, and the countdown, as in "camp
        // 101:true:200".
        for (const CampInfo& info : notice.infos()) {
            line += fmt::format(" {}:{}:{}", info.uid(), info.armytocamp(), info.countdown());
        }
        return line;
    });
    Journal<NE_NotifyConfluenceS>(eNE_NotifyConfluenceS, [](const auto& notice) {
        std::string line = "teams";
        // A parent is followed by its uids, as in "teams 0[104] 104[102]". Without uids the
        // brackets stay empty.
        for (const ConfuencesInfo& info : notice.infos()) {
            line += fmt::format(" {}[{}]", info.parentuid(), fmt::join(info.uids(), ","));
        }
        return line;
    });
    // These two carry a plain int as payload and have no packed message to read, so they are heard
    // directly and not through Journal().
    for (const std::string_view type : {MessagesConfig::UpdateGold, MessagesConfig::OccupyStronghold}) {
        const auto note = [this](const IMessage& message) {
            journal_.push_back(fmt::format("{} {}", message.Type(), *message.Payload<int>()));
        };
        MessageSystem::AddListener(type, {this, note});
    }
}

Lines UnstartedServerTest::Heard(std::string_view prefix) {
    // The whole journal is taken before the filter runs, so lines without the prefix are lost and
    // not kept for the next call.
    Lines lines = std::exchange(journal_, {});
    std::erase_if(lines, [&](const std::string& line) { return !line.starts_with(prefix); });
    return lines;
}

void UnstartedServerTest::StartClock() {
    Engine::SceneObject::Create("Server")->AddComponent<FakeServerLogic>();
    RunFrames();
}

void UnstartedServerTest::Round(int count) {
    for (int i = 0; i < count; ++i) Database().BattleManager()->GoRound();
}

std::vector<int> UnstartedServerTest::Uids(const UnitList& units) {
    std::vector<int> uids;
    for (const UnitPtr& unit : units) uids.push_back(unit->uid());
    return uids;
}

}  // namespace Testing
