#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/json/px_json_dictionary.hpp"

namespace Orv {

// The developer console: a typed line, a command word and its arguments separated by single spaces, becomes a
// command object. Nothing in the game carries it out; it is written to the log. Up and down walk the history.
class GMWidget {
public:
    // "Command", and "OrvID" or the command's own keys.
    class BaseCmd : public Pellix::CoreClasses::PxJsonDictionary {};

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

}  // namespace Orv
