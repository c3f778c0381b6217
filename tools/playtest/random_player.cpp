/*
 * Plays the game in a child process by sending it random commands and judging its answers. Game
 * owns the process and its two pipes; Player repeats one look and one action until the game time
 * is used up or a fault is found. Fault writes the report where the trouble is noticed, and the
 * false or empty result then travels up to Play without a second report. When the game leaves by
 * itself with status 0, Player starts another and carries on. Game time is added up from what the
 * commands should take, not measured.
 */
#include "playtest/random_player.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <deque>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <random>
#include <set>

#include "engine/base/text.hpp"

namespace Playtest {
namespace {

using Json = nlohmann::json;

// Longer than any answer takes, even under a sanitizer.
constexpr int kLongestAnswerMs = 300'000;
// Of game time, with all the pressing around it, before a screen that stays the same counts as a dead end.
constexpr double kDeadEndSeconds = 240;
// Looks and waits count too, so this covers roughly the last ten actions.
constexpr size_t kRememberedCommands = 25;

// One run of the game, from its start to its end.
class Game {
public:
    // Builds the argument list before the fork, so that the child has only descriptors to arrange
    // before it becomes the game.
    Game(const RandomPlay& play, uint64_t seed) {
        std::vector<std::string> words{play.game.string()};
        words.insert(words.end(), play.arguments.begin(), play.arguments.end());
        words.insert(words.end(), {"--seed", std::to_string(seed)});
        std::vector<char*> arguments;
        // The pointers refer to the strings in `words`, so no word may be added or changed after
        // this.
        for (std::string& word : words) arguments.push_back(word.data());
        arguments.push_back(nullptr);

        int toGame[2], fromGame[2];
        // Close-on-exec keeps the pipes' original ends out of the game. If it held the writing end
        // of its own input, closing ours would never give it an end of file.
        if (pipe2(toGame, O_CLOEXEC) != 0 || pipe2(fromGame, O_CLOEXEC) != 0) throw std::runtime_error("no pipes");
        id_ = fork();
        if (id_ < 0) throw std::runtime_error("cannot start " + words.front());
        if (id_ == 0) {
            // A player that ends must not leave the game behind.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            // The copies made by dup2 do not inherit close-on-exec, so these two survive into the
            // game.
            dup2(toGame[0], STDIN_FILENO);
            dup2(fromGame[1], STDOUT_FILENO);
            execv(arguments.front(), arguments.data());
            // Reached only if execv fails. _exit skips the exit handlers and stream buffers copied
            // from the parent; 127 then shows up as the exit status.
            _exit(127);
        }
        // The parent must drop the game's ends. While it held the writing end of the output, read
        // would not report the end when the game dies.
        close(toGame[0]);
        close(fromGame[1]);
        input_ = toGame[1];
        output_ = fromGame[0];
    }

    ~Game() {
        // A negative status means the process has not been waited for, so it may still run and
        // Finish could block on it for long.
        if (status_ < 0) kill(id_, SIGKILL);
        Finish();
    }

    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The answer, or none once the game has ended or stopped answering.
    std::optional<Json> Ask(const std::string& command) {
        const std::string line = command + '\n';
        // With SIGPIPE ignored, writing to a game that has ended returns an error here.
        if (write(input_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return std::nullopt;
        const std::optional<std::string> answer = ReadLine();
        if (!answer) return std::nullopt;
        // Parsing without exceptions: a line that is not JSON counts as no answer.
        Json parsed = Json::parse(*answer, nullptr, false);
        if (parsed.is_discarded()) return std::nullopt;
        return parsed;
    }

    bool Hung() const { return hung_; }

    // Closes its input, and gives the exit status, or 128 plus the signal that ended it.
    int Finish() {
        // Exchanging with -1 makes a second call harmless: the descriptors are not closed twice,
        // and the stored status is returned. Closing the input comes before the wait because it is
        // what lets a game waiting for commands end.
        if (input_ >= 0) close(std::exchange(input_, -1));
        if (output_ >= 0) close(std::exchange(output_, -1));
        for (int status = 0; status_ < 0;) {
            // The loop repeats when a signal interrupts the wait. A game killed by signal 9 gives
            // 137.
            if (waitpid(id_, &status, 0) == id_)
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        return status_;
    }

private:
    std::optional<std::string> ReadLine() {
        // An answer may arrive in several pieces, so pieces are gathered until there is a newline.
        // The time limit starts anew with each piece.
        while (buffer_.find('\n') == std::string::npos) {
            pollfd waiting{.fd = output_, .events = POLLIN};
            const int ready = poll(&waiting, 1, kLongestAnswerMs);
            if (ready < 0 && errno == EINTR) continue;
            if (ready == 0) {
                // Killed at once, so that the Finish that follows does not wait for a stuck
                // process.
                hung_ = true;
                kill(id_, SIGKILL);
                return std::nullopt;
            }
            char chunk[65536];
            const ssize_t count = read(output_, chunk, sizeof chunk);
            // Zero means that the game has closed its output, usually by ending; the caller learns
            // why from Finish.
            if (count <= 0) return std::nullopt;
            buffer_.append(chunk, count);
        }
        const size_t end = buffer_.find('\n');
        std::string line = buffer_.substr(0, end);
        // What came after the newline stays for the next call.
        buffer_.erase(0, end + 1);
        return line;
    }

    pid_t id_ = 0;
    int input_ = -1, output_ = -1;
    // Below zero until the process has been waited for.
    int status_ = -1;
    bool hung_ = false;
    std::string buffer_;
};

struct Size {
    int width = 1280, height = 720;
};

// Reads the window's size from the game's own options, so that presses fall inside it. "800x600"
// gives both sides; a missing or misshapen value gives 1280 by 720, and a single side that is no
// number falls back alone.
Size SizeIn(const std::vector<std::string>& arguments) {
    const auto found = std::ranges::find(arguments, "--size");
    if (found == arguments.end() || found + 1 == arguments.end()) return {};
    const std::vector<std::string> sides = Engine::Split(found[1], 'x');
    if (sides.size() != 2) return {};
    return {Engine::ParseInt(sides[0]).value_or(1280), Engine::ParseInt(sides[1]).value_or(720)};
}

// What a command takes of game time, at 60 frames a second: a press is held 3 frames and settles for 2.
constexpr double kFrame = 1.0 / 60;
// A tap is a drag to the same point: 3 frames held, 1 of moving and 2 to settle.
constexpr double kTapSeconds = 6 * kFrame;

// Holds one game at a time and replaces it on a restart. `size_` follows the window, because the
// driver refuses points outside it and a refusal counts as a fault.
class Player {
public:
    Player(const RandomPlay& play, std::ostream& report)
        : play_(play), report_(report), random_(play.seed), size_(SizeIn(play.arguments)) {}

    bool Play() {
        game_.emplace(play_, play_.seed);
        // The time is checked between steps, so the last step may run past the limit. With 0
        // minutes the game is only started and told to quit.
        while (seconds_ < play_.minutes * 60) {
            if (!Step()) return false;
        }
        // Both halves are needed: Send accepts silence after "quit", and Ended then checks the
        // exit status.
        const bool sound = Send("quit") && Ended();
        if (sound) {
            report_ << fmt::format("seed {}: {:.1f} game-minutes, {} commands, {} restarts, no fault; seen: {}\n",
                                   play_.seed, seconds_ / 60, commands_, restarts_, fmt::join(seen_, " "));
        }
        return sound;
    }

private:
    // One look, and one thing done about it.
    bool Step() {
        // Without an answer, Ask has already reported the fault. After a restart it gives a bare
        // {"ok":true}, so every field below is read with a default.
        const std::optional<Json> state = Ask("state");
        if (!state) return false;
        if (const int errors = state->value("errors", 0); errors > 0)
            return Fault(fmt::format("{} error lines", errors));
        if (!Moved(*state)) return Fault("a screen without a way out: nothing changed for a long time");

        std::vector<Json> tappable;
        for (const Json& node : state->value("ui", Json::array())) {
            if (node.value("tappable", false)) tappable.push_back(node);
        }
        std::vector<Point> units;
        for (const Json& unit : state->value("units", Json::array())) {
            // "screen" is null for a unit without a screen point, and such units cannot be aimed
            // at.
            if (const Json& screen = unit.value("screen", Json()); screen.is_array())
                units.push_back(Inside({screen[0].get<int>(), screen[1].get<int>()}));
        }
        // One roll out of 1000 picks the action, and the bounds add up: below 450 a node is tapped
        // (45%), from 450 to 499 a unit (5%). When a list is empty the roll falls through to the
        // next line that fits, so with nothing tappable and no units, everything below 580 taps
        // anywhere.
        const int roll = Below(1000);
        if (roll < 450 && !tappable.empty()) return Tap(Within(tappable[Below(tappable.size())]));
        if (roll < 500 && !units.empty()) return Tap(units[Below(units.size())]);
        if (roll < 580) return Tap(Anywhere());
        // From what can be tapped, such as a hero's portrait, onto a unit or the ground, or from anywhere to anywhere.
        if (roll < 630 && !tappable.empty()) {
            const Point to = !units.empty() && Below(2) ? units[Below(units.size())] : Anywhere();
            return Drag(Within(tappable[Below(tappable.size())]), to);
        }
        if (roll < 660) return Drag(Anywhere(), Anywhere());
        // From -4 to 4 steps. The half second is what the driver waits after turning the wheel.
        if (roll < 710) return Do(fmt::format("wheel {}", Below(9) - 4), 0.5);
        if (roll < 770) return Do("key Escape", 5 * kFrame);
        if (roll < 810) return Key();
        if (roll < 830) return Type();
        if (roll < 855) return Resize();
        // Only rolls 855 and 856, or 0.2%, since a restart is costly.
        if (roll < 857) return QuitAndContinue();
        // Between 0.20 and 3.19 seconds. The time passed is 0 because Do reads it from the command
        // itself.
        return Do(fmt::format("wait {:.2f}", 0.2 + Below(300) / 100.0), 0);
    }

    struct Point {
        int x = 0, y = 0;
    };

    // Nodes and units may lie partly or wholly outside the window; the nearest pixel inside is
    // pressed instead.
    Point Inside(Point point) const {
        return {std::clamp(point.x, 0, size_.width - 1), std::clamp(point.y, 0, size_.height - 1)};
    }
    Point Anywhere() { return {Below(size_.width), Below(size_.height)}; }
    // Somewhere inside a node, most often near its middle.
    Point Within(const Json& node) {
        const Json& rect = node["rect"];
        const int width = rect[2].get<int>(), height = rect[3].get<int>();
        // A node 100 wide at x 200 gives 250 plus or minus 25, so x lies from 225 to 275.
        return Inside(
            {rect[0].get<int>() + width / 2 + Jitter(width / 4), rect[1].get<int>() + height / 2 + Jitter(height / 4)});
    }

    bool Tap(Point point) { return Do(fmt::format("tap {} {}", point.x, point.y), kTapSeconds); }

    bool Drag(Point from, Point to) {
        const double seconds = Below(100) / 100.0;
        // The duration is sent with two decimals, which it has exactly, being a whole number of
        // hundredths.
        return Do(fmt::format("drag {} {} {} {} {:.2f}", from.x, from.y, to.x, to.y, seconds), seconds + 5 * kFrame);
    }

    bool Key() {
        static constexpr const char* kKeys[] = {"Return", "Space", "Tab", "Backspace", "Delete", "Up", "Down",
                                                "Left",   "Right", "A",   "W",         "S",      "D",  "1",
                                                "2",      "F1",    "F5",  "Home",      "End",    "M",  "Escape"};
        return Do(fmt::format("key {}", kKeys[Below(std::size(kKeys))]), 5 * kFrame);
    }

    bool Type() {
        static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789 -_.!?";
        std::string text;
        for (int count = 1 + Below(12); count > 0; --count) text += kLetters[Below(kLetters.size())];
        return Do("type " + text, 2 * kFrame);
    }

    bool Resize() {
        // The usual shapes, and some that nobody plays in: the smallest, a phone's upright and one very wide.
        static constexpr Size kShapes[] = {{1280, 720},  {1024, 768}, {1920, 1080}, {800, 600},
                                           {2560, 1080}, {64, 64},    {480, 960},   {3000, 400}};
        // One time in four the sides are random, 64 to 2063 wide and 64 to 1263 high; otherwise a
        // shape comes from the list.
        const Size shape =
            Below(4) == 0 ? Size{64 + Below(2000), 64 + Below(1200)} : kShapes[Below(std::size(kShapes))];
        if (!Do(fmt::format("resize {} {}", shape.width, shape.height), 2 * kFrame)) return false;
        size_ = shape;
        return true;
    }

    bool QuitAndContinue() {
        // The exit status is checked before the restart, so a game that fails while saving or
        // closing is not passed over.
        if (!Send("quit") || !Ended()) return false;
        Restart();
        return true;
    }

    // On the same folder, which the game continues from.
    void Restart() {
        ++restarts_;
        // emplace destroys the old Game first, so two never share the folder. The seed grows by
        // one each time: a player with seed 7 starts its third game with 9.
        game_.emplace(play_, play_.seed + restarts_);
        // The new window opens at the size from the options, not at the last one set.
        size_ = SizeIn(play_.arguments);
    }

    // Sends a command that answers {"ok":true}, which takes `seconds` of game time and a wait of its own after it.
    bool Do(const std::string& command, double seconds) {
        // Counted before sending, so a fault report includes the command that caused it.
        seconds_ += seconds;
        if (!Send(command)) return false;
        if (command.starts_with("wait ")) {
            seconds_ += std::stod(command.substr(5));
            return true;
        }
        // Now and then the next press comes at once, while the screen still moves.
        if (Below(3) == 0) return true;
        const double after = Below(80) / 100.0;
        seconds_ += after;
        return Send(fmt::format("wait {:.2f}", after));
    }

    bool Send(const std::string& command) {
        const std::optional<Json> answer = Ask(command);
        // A game told to quit may end before it answers; its exit status tells how it went.
        if (!answer) return command == "quit";
        if (!answer->value("ok", false)) return Fault("the game refused \"" + command + "\": " + answer->dump());
        return true;
    }

    std::optional<Json> Ask(const std::string& command) {
        ++commands_;
        recent_.push_back(command);
        if (recent_.size() > kRememberedCommands) recent_.pop_front();
        std::optional<Json> answer = game_->Ask(command);
        // After "quit" silence is left to the caller, which must call Ended to learn the status.
        if (answer || command == "quit") return answer;
        // Must come before the status check: a hung game was killed here, and would otherwise be
        // reported as ended with status 137.
        if (game_->Hung()) {
            Fault("the game stopped answering");
            return std::nullopt;
        }
        // The player may have chosen to leave the game by one of its own buttons.
        if (const int status = game_->Finish(); status != 0) {
            Fault(fmt::format("the game ended with status {}", status));
            return std::nullopt;
        }
        Restart();
        // The command is treated as done, and the next look finds the new game.
        return Json{{"ok", true}};
    }

    bool Ended() {
        const int status = game_->Finish();
        return status == 0 || Fault(fmt::format("the game ended with status {}", status));
    }

    // Whether the screen has changed lately, judged by the names of what is on it.
    bool Moved(const Json& state) {
        // A set sorts the paths and drops repeats, so the order of nodes makes no difference, nor
        // does a changed text or position.
        std::set<std::string> paths;
        for (const Json& node : state.value("ui", Json::array())) paths.insert(node.value("path", ""));
        const std::string where = state.value("scene", "") + '/' + state.value("screen", "");
        seen_.insert(where);
        std::string look = where;
        for (const std::string& path : paths) look += '|' + path;
        // A restart counts as a change even when the new game shows the same screen, which gives
        // it the full time again.
        if (look != look_ || restarts_ != lookRestarts_) {
            look_ = std::move(look);
            lookRestarts_ = restarts_;
            lookSince_ = seconds_;
        }
        return seconds_ - lookSince_ < kDeadEndSeconds;
    }

    // Always returns false, so that callers can report and fail in one statement.
    bool Fault(const std::string& what) {
        report_ << fmt::format("seed {}: FAULT after {:.1f} game-minutes and {} restarts: {}\nlast commands:\n",
                               play_.seed, seconds_ / 60, restarts_, what);
        for (const std::string& command : recent_) report_ << "    " << command << '\n';
        return false;
    }

    // A bound of 0 is treated as 1 and gives 0. The generator's sequence is fixed by the standard
    // and a plain remainder keeps it so, which makes a seed give the same draws with any library.
    int Below(size_t bound) { return static_cast<int>(random_() % std::max<size_t>(bound, 1)); }
    // A reach of 10 gives -10 to 10, both included.
    int Jitter(int reach) { return reach > 0 ? Below(2 * reach + 1) - reach : 0; }

    const RandomPlay& play_;
    std::ostream& report_;
    std::mt19937_64 random_;
    Size size_;
    std::optional<Game> game_;
    double seconds_ = 0;
    int commands_ = 0, restarts_ = 0;
    std::deque<std::string> recent_;
    // Scenes and screens, as "scene/screen".
    std::set<std::string> seen_;
    std::string look_;
    int lookRestarts_ = 0;
    double lookSince_ = 0;
};

// The whole text must be a number: "5x" uses one character of two and is refused. The initial -1
// catches empty text, where `used` and the size are both 0.
double ParseNumber(const std::string& option, const std::string& text) {
    size_t used = 0;
    double number = -1;
    try {
        number = std::stod(text, &used);
    } catch (const std::exception&) {
    }
    if (used != text.size() || !(number >= 0) || std::isinf(number))
        throw std::invalid_argument(fmt::format("{} needs a number, not \"{}\"", option, text));
    return number;
}

uint64_t ParseSeed(const std::string& text) {
    // Nineteen digits always fit in 64 bits, while twenty may not, so stoull cannot overflow.
    if (text.empty() || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }) || text.size() > 19)
        throw std::invalid_argument(fmt::format("--random-player needs a seed, not \"{}\"", text));
    return std::stoull(text);
}

}  // namespace

bool PlayAtRandom(const RandomPlay& play, std::ostream& report) {
    // A game that has ended must not end the player when it is told something.
    std::signal(SIGPIPE, SIG_IGN);
    return Player(play, report).Play();
}

RandomPlayRequest TakeRandomPlayRequest(std::vector<std::string>& arguments) {
    RandomPlayRequest request;
    for (auto word = arguments.begin(); word != arguments.end();) {
        if (*word != "--random-player" && *word != "--minutes") {
            ++word;
            continue;
        }
        if (word + 1 == arguments.end()) throw std::invalid_argument(*word + " needs a number");
        if (*word == "--minutes") {
            request.minutes = ParseNumber(*word, word[1]);
        } else {
            request.wanted = true;
            request.seed = ParseSeed(word[1]);
        }
        // erase invalidates the iterator, so the loop goes on from the one it returns, which is
        // past the value. Of "--no-draw --random-player 7 --minutes 2" only "--no-draw" remains.
        // If an option is repeated, its last value holds.
        word = arguments.erase(word, word + 2);
    }
    return request;
}

}  // namespace Playtest
