#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace Playtest {

// A player who presses at random: mostly on what can be tapped, sometimes anywhere; drags, turns the wheel, presses
// Escape and other keys, resizes the window, and now and then quits and starts the game again on the same folder.
// It plays `game` (an orv-playtest) through its standard input and output, so it only presses and looks.
struct RandomPlay {
    std::filesystem::path game;
    // Given to each start of the game, such as --data-dir DIR and --no-draw.
    std::vector<std::string> arguments;
    uint64_t seed = 1;
    double minutes = 1;
};

// Plays until that many minutes of game time have passed or until the first fault: a crash, a hang, an error line in
// the log, an exit status other than 0, or a screen that nothing leads away from. Writes what it did and what it
// found to `report`, and returns whether all went well.
bool PlayAtRandom(const RandomPlay& play, std::ostream& report);

// Takes "--random-player SEED" and "--minutes N" out of the command line, if they are there; throws
// std::invalid_argument on a value that is no number.
struct RandomPlayRequest {
    bool wanted = false;
    uint64_t seed = 1;
    double minutes = 1;
};
RandomPlayRequest TakeRandomPlayRequest(std::vector<std::string>& arguments);

}  // namespace Playtest
