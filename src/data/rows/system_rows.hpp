#pragma once

#include "data/json_row.hpp"
#include "engine/base/color.hpp"

namespace Orv {

enum class SystemOptionEnum {
    OptionEnable = 1,
    Mission_UIClose = 100,
    Mission_Lord = 101,
    Mission_Daily = 102,
    Mission_Guild = 103,
    Personal_UIClose = 200,
    Personal_Archive = 201,
    ObjectPrize = 300,
    ShieldButton = 301,
    World_City = 400,
    World_WorldMap = 401,
    InGame_EntryBuilding = 500,
    InGame_DaySign = 501,
    Battle = 600,
    Battle_City = 601,
    Battle_Field = 602,
    Replay = 700,
    BlockList = 800,
    Tutorial = 900,
    GuildManagement = 1000,
};

}  // namespace Orv

namespace Orv::Data {

// "paramater_data": a tuning value.
class ParamaterJsonData final : public JsonRow {
public:
    std::string Data() const { return Text("data"); }

    // A text that is no such number is logged and reads as 0.
    int DataToInt32() const;
    float DataToFloat() const;
    double DataToDouble() const;
};

// "igset_data", as the client reads it.
class IgSetJsonData final : public JsonRow {
public:
    std::string Data() const { return Text("data"); }
};

// "igset_data", as the simulated server loads it.
class InGameSettingJsonData final : public JsonRow {
public:
    std::string Data() const { return Text("data"); }
};

// "color_data": the two colours of a force.
class ColorJsonData final : public JsonRow {
public:
    std::string Code1() const { return Text("code1"); }
    std::string Code2() const { return Text("code2"); }
    Engine::Color OutColor() const;
    Engine::Color InColor() const;
};

// "connect_data": a game server.
class ConnectJsonData final : public JsonRow {
public:
    std::string ServerName() const { return Text("server_name"); }
    std::string ServerIP() const { return Text("server_ip", "127.0.0.1"); }
    int ServerPort() const { return Int("server_port", 7100); }
};

// "audio_data".
class AudioJsonData final : public JsonRow {
public:
    // The event to post, or the music state to set.
    std::string AudioName() const { return Text("name"); }
    // "SFX" or "BGM".
    std::string AudioCategory() const { return Text("category"); }
};

// Whether the feature with this SystemOptionEnum value is on. No file is loaded for it.
class SystemOptionsJsonData final : public JsonRow {
public:
    bool Option() const { return Flag("option", true); }
};

// A quality level. No file is loaded for it.
class PerformanceJsonData final : public JsonRow {
public:
    int GetId() const override { return Int("ID"); }
    int WorldAgentSetting() const { return Int("WorldAgentSetting", 1); }
    int QualitySetting() const { return Int("QualitySetting", 1); }
    int ResolutionPercentage() const { return Int("ResolutionPercentage", 1); }
    bool UseFog() const { return Flag("Fog", false); }
    bool UseImageEffect() const { return Flag("ImageEffect", false); }
};

}  // namespace Orv::Data
