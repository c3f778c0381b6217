#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/json/px_json_dictionary.hpp"

namespace Orv {

// How a word of a console line is written: a 32-bit or 64-bit number, or the rest of the line's words as a list.
struct GMCmdKey {
    enum class Kind { Int32, Int64, Words };
    std::string_view name;
    Kind kind = Kind::Int32;
};

// The developer console: a typed line, a command word and its arguments separated by single spaces, becomes a
// command object. Nothing in the game carries it out; it is written to the log. Up and down walk the history.
class GMWidget {
public:
    using CmdKey = GMCmdKey;
    using KeyKind = GMCmdKey::Kind;

    // "Command", and the keys of its kind, in the order of the line's words after the command word. Used as it is,
    // it takes no keys or only the player id.
    class BaseCmd;
    class AddHero;
    class GainResource;
    class GainExp;
    class GainItem;
    class GainDiamond;
    class GainFriendShip;
    class LearnTech;
    class ResetSign;
    class ResetMission;
    class ResetAchievement;
    class Broadcast;
    class ResetObject;

    // None for an empty line or an unknown command word. A word that is missing, or is no decimal integer where a
    // number belongs, leaves its key out.
    static std::shared_ptr<BaseCmd> BuildCommand(std::string_view line);

    // Draws the console's window, and reads the arrow keys.
    void Draw();

    void OnSendClick();
    void EditContentClick(std::string text);
    void OnCloseClick() { open = false; }
    void ReadHistoryKeys();

    bool open = false;
    std::string inputField;
    std::vector<std::string> commandHistory{""};
    int commandHistoryIndex = 0;
    // The object that the last line built, as JSON; empty when it built none.
    std::string lastCommand;

private:
    // The edit shows a text set from outside under a new label.
    void Reload();
    int generation_ = 0;
    bool refocus_ = false;
};

class GMWidget::BaseCmd : public Pellix::CoreClasses::PxJsonDictionary {
public:
    static constexpr std::span<const CmdKey> kKeys{};
    static constexpr CmdKey kPlayerKey{"OrvID", KeyKind::Int64};
};

#define ORV_GM_COMMAND(Name, ...)                                 \
    class GMWidget::Name final : public GMWidget::BaseCmd {       \
    public:                                                       \
        static constexpr CmdKey kKeyList[] = {__VA_ARGS__};       \
        static constexpr std::span<const CmdKey> kKeys{kKeyList}; \
    }
ORV_GM_COMMAND(AddHero, {"HeroID"}, kPlayerKey);
ORV_GM_COMMAND(GainResource, {"Grain", KeyKind::Int64}, {"Wood", KeyKind::Int64}, {"Gold", KeyKind::Int64},
               {"Stone", KeyKind::Int64}, kPlayerKey);
ORV_GM_COMMAND(GainExp, {"EXP", KeyKind::Int64}, kPlayerKey);
ORV_GM_COMMAND(GainItem, {"ItemId"}, {"Amount"}, kPlayerKey);
ORV_GM_COMMAND(GainDiamond, {"Amount", KeyKind::Int64}, kPlayerKey);
ORV_GM_COMMAND(GainFriendShip, {"CityId"}, {"Amount"}, kPlayerKey);
ORV_GM_COMMAND(LearnTech, {"TechID"}, kPlayerKey);
ORV_GM_COMMAND(ResetSign, {"Type"}, kPlayerKey);
ORV_GM_COMMAND(ResetMission, {"Group"}, {"Index"}, kPlayerKey);
ORV_GM_COMMAND(ResetAchievement, {"Group"}, {"ID"}, kPlayerKey);
ORV_GM_COMMAND(Broadcast, {"Type"}, {"StrID"}, {"StrList", KeyKind::Words});
ORV_GM_COMMAND(ResetObject, {"Cycle"});
#undef ORV_GM_COMMAND

}  // namespace Orv
