#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/sdk_interface.hpp"

// Reports what the player does. Every event goes to the log; it is sent only once the player id is known.
//
//     OrvAnalysis::Log(OrvAnalysis::Event::Hero, {OrvAnalysis::HeroInfo(id), OrvAnalysis::GameTime()});
class OrvAnalysis {
public:
    // A member's name is the event's name at the analytics service.
    enum class Event {
        New_Game,
        Continue,
        Start,
        Restart,
        Win,
        Lose,
        Give_Up,
        Login,
        Leave,
        Player_Behaviour,
        Condition_Trigger,
        Area_Trigger,
        MainBuilding,
        SubBuilding,
        RemoveBuilding,
        CivTree,
        Hero,
        March,
        QuickMove,
        TroopsMove,
        NoPerson,
        NoMoney,
        Troops,
        Occupy,
        Concourse,
        Goal,
    };

    enum class emNoMoneySource { SendTroop = 1, Building = 2, LearnTech = 3 };

    using Parameter = SdkInterface::EventParameters;

    // Stores the id under which events are sent; with the empty text none is.
    static void GetPlayerOrvID(std::string_view orvid);

    static void Log(Event event, const std::vector<Parameter>& parameters = {});
    // `result` has a flag for each of the stage's three goals.
    static void LogWinLoseGiveUp(int stage, const std::array<bool, 3>& result, bool isWin, bool giveUp);
    static void LogCityNoPerson(int strongholdUID);

    static Parameter CityInfo(int buildingID);
    static Parameter GameTime();
    static Parameter NoMoneySource(emNoMoneySource source);
    static Parameter ForceInfo(int64_t forceID);
    static Parameter BuildingInfo(int buildingID);
    static Parameter CultureTreeInfo(int cultureTreeID);
    static Parameter HeroInfo(int heroID);
    static Parameter PlayerBehaviourID(int behaviourID);
    static Parameter ConditionID(int conditionID);
    static Parameter AreaTriggerID(int areaTriggerID);
    static Parameter AppRunningTime();

private:
    static std::string OrvID;
};
