/*
 * Turns game events into a name and a list of text parameters, writes them to the log and hands
 * them to SdkInterface. All reports pass through Log, which looks up the event's name and sends
 * only under a stored player id. The small builders make one parameter each, so callers can
 * combine them freely, and those that depend on a data row or a running world fall back to a fixed
 * text. OrvID is the one piece of shared state and must be set before the first event that is
 * meant to be sent.
 */
#include "sdk/orv_analysis.hpp"

#include "core/game_time_manager.hpp"
#include "data/data_system.hpp"
#include "data/rows/building_rows.hpp"
#include "engine/app/app.hpp"
#include "engine/base/format.hpp"
#include "engine/base/log.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "world/world_controller.hpp"

namespace {

using Parameter = OrvAnalysis::Parameter;

constexpr const char* kNotAvailable = "N/A";

// Indexed by the number of the Event, so the order must match the enum exactly: a swap would send
// events under each other's names.
constexpr auto kEventNames = std::to_array<std::string_view>({"New_Game",
                                                              "Continue",
                                                              "Start",
                                                              "Restart",
                                                              "Win",
                                                              "Lose",
                                                              "Give_Up",
                                                              "Login",
                                                              "Leave",
                                                              "Player_Behaviour",
                                                              "Condition_Trigger",
                                                              "Area_Trigger",
                                                              "MainBuilding",
                                                              "SubBuilding",
                                                              "RemoveBuilding",
                                                              "CivTree",
                                                              "Hero",
                                                              "March",
                                                              "QuickMove",
                                                              "TroopsMove",
                                                              "NoPerson",
                                                              "NoMoney",
                                                              "Troops",
                                                              "Occupy",
                                                              "Concourse",
                                                              "Goal"});
// Goal has to stay the last member for this to hold. It catches a missing or surplus name, but not
// two in the wrong order.
static_assert(kEventNames.size() == static_cast<size_t>(OrvAnalysis::Event::Goal) + 1);

// Takes 64 bits so that force ids and the smaller int ids share one path without being cut.
Parameter Number(const char* name, int64_t value) {
    return {name, std::to_string(value)};
}

// Joins the parameters on one line, each led by two spaces: a hero 7 becomes "  heroid:7".
void LogContent(std::string_view event, const std::vector<Parameter>& parameters) {
    std::string text;
    for (const Parameter& parameter : parameters) text += fmt::format("  {}:{}", parameter.content, parameter.value);
    Engine::Log::Info("<color=blue>Orv Analysis [{}] {}</color>", event, text);
}

}  // namespace

std::string OrvAnalysis::OrvID;

void OrvAnalysis::GetPlayerOrvID(std::string_view orvid) {
    OrvID = orvid;
}

void OrvAnalysis::Log(Event event, const std::vector<Parameter>& parameters) {
    const std::string_view name = kEventNames.at(static_cast<size_t>(event));
    // Comes before the id check, so the content can be read in the log even when nothing is sent.
    LogContent(name, parameters);
    if (OrvID.empty())
        return Engine::Log::Warning("<color=red>Orv Analysis [{}] Won't Send...Has No OrvID</color>", name);
    // A failed report ends as a warning here and doesn't reach the gameplay code that raised the
    // event.
    try {
        SdkInterface::LogEvent(OrvID, name, parameters);
    } catch (const std::exception& error) {
        Engine::Log::Warning("<color=red>Orv Analysis Error [{}]:</color> [{}]", name, error.what());
    }
}

// The stage number is not used. Giving up takes precedence over isWin, so a call with both flags
// set is logged as Give_Up.
void OrvAnalysis::LogWinLoseGiveUp(int, const std::array<bool, 3>& result, bool isWin, bool giveUp) {
    if (giveUp || !isWin) return Log(giveUp ? Event::Give_Up : Event::Lose, {GameTime()});
    // The goal text starts with 1 for any win, and the second and third flags append their digit:
    // {true, false, true} gives "13".
    Log(Event::Win, {{"goal", fmt::format("1{}{}", result[1] ? "2" : "", result[2] ? "3" : "")}, GameTime()});
}

// Takes the uid of a unit on the map, while CityInfo wants the id of its building row, so the unit
// is looked up first. Nothing is logged when it no longer exists.
void OrvAnalysis::LogCityNoPerson(int strongholdUID) {
    const Orv::UnitPtr unit = Orv::Data::Database().GetUnit(strongholdUID);
    if (unit) Log(Event::NoPerson, {CityInfo(unit->id()), GameTime()});
}

Parameter OrvAnalysis::CityInfo(int buildingID) {
    const auto building = Orv::DataSystem::GetData<Orv::Data::BuildingJsonData>(buildingID);
    return {"cityid", building ? std::to_string(building->CityID()) : kNotAvailable};
}

// The age is asked for only while a WorldController exists, so events raised outside a world, such
// as in a menu, can still carry this parameter.
Parameter OrvAnalysis::GameTime() {
    const bool inWorld = WorldController::instance() != nullptr;
    return {"gametime", inWorld ? std::to_string(GameTimeManager::Instance().GetCurrentAge()) : kNotAvailable};
}

// Sent as the enum's number, LearnTech as "3", so changing those numbers changes the meaning of
// reported data.
Parameter OrvAnalysis::NoMoneySource(emNoMoneySource source) {
    return Number("source", static_cast<int>(source));
}

Parameter OrvAnalysis::ForceInfo(int64_t forceID) {
    return Number("forceid", forceID);
}

Parameter OrvAnalysis::BuildingInfo(int buildingID) {
    return Number("buildingid", buildingID);
}

Parameter OrvAnalysis::CultureTreeInfo(int cultureTreeID) {
    return Number("culturetreeid", cultureTreeID);
}

Parameter OrvAnalysis::HeroInfo(int heroID) {
    return Number("heroid", heroID);
}

Parameter OrvAnalysis::PlayerBehaviourID(int behaviourID) {
    return Number("playerbehaviourid", behaviourID);
}

Parameter OrvAnalysis::ConditionID(int conditionID) {
    return Number("conditionid", conditionID);
}

Parameter OrvAnalysis::AreaTriggerID(int areaTriggerID) {
    return Number("areatriggerid", areaTriggerID);
}

// Narrowed to float before it becomes text, so the digits are those of a float.
Parameter OrvAnalysis::AppRunningTime() {
    return {"duration", Engine::ToText(static_cast<float>(Engine::App::RunningSeconds()))};
}
