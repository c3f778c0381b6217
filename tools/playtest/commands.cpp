/*
 * Turns lines of text into calls on the driver, and answers each with one line of JSON. Serve
 * splits off the command's name, Execute takes the remaining words and calls the driver, and the
 * ToJson overloads build the answer to "state". A command's words are checked before its driver
 * call, so a malformed line leaves the game untouched. A std::invalid_argument from either side
 * becomes an answer with "ok" false and the loop goes on; other exceptions leave Serve.
 */
#include "playtest/commands.hpp"

#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "playtest/driver.hpp"

namespace Playtest {
namespace {

using Json = nlohmann::ordered_json;

// What follows a command's name.
class Arguments {
public:
    explicit Arguments(std::istream& rest) : rest_(rest) {}

    // Exactly these, with nothing after them.
    template <class... Numbers>
    std::tuple<Numbers...> Take(const std::string& usage) {
        std::tuple<Numbers...> numbers;
        std::apply([this](Numbers&... each) { ((rest_ >> each), ...); }, numbers);
        // "tap 10" fails the stream, and "tap 10 20 30" leaves "30" for `extra`, so both end in
        // the usage message.
        if (std::string extra; !rest_ || rest_ >> extra) throw std::invalid_argument("usage: " + usage);
        return numbers;
    }

    // Everything after the first blank.
    std::string Text(const std::string& usage) {
        std::string text;
        // Only one blank is skipped, and further ones belong to the text. When nothing follows,
        // getline fails, so an empty text is refused.
        if (!std::getline(rest_.ignore(), text)) throw std::invalid_argument("usage: " + usage);
        return text;
    }

private:
    std::istream& rest_;
};

Json ToJson(const UiNode& node) {
    return {{"path", node.path},
            {"rect", {node.corner.x, node.corner.y, node.size.x, node.size.y}},
            {"text", node.text},
            {"tappable", node.tappable}};
}

// As a double, a float would be written with digits that mean nothing.
double Thousandths(float value) {
    // 0.1f widened to a double would print as 0.10000000149011612; this gives 0.1.
    return std::round(value * 1000.0) / 1000;
}

// A unit without a screen point gets null for "screen", so a reader must check before indexing it.
Json ToJson(const UnitView& unit) {
    return {{"uid", unit.uid},
            {"kind", unit.kind},
            {"state", unit.state},
            {"battle", unit.battle},
            {"owner", unit.owner},
            {"hp", unit.hp},
            {"pos", {Thousandths(unit.position.x), Thousandths(unit.position.y)}},
            {"screen", unit.screen ? Json{unit.screen->x, unit.screen->y} : Json()}};
}

template <class T>
Json ToJson(const std::vector<T>& items) {
    // A default Json is null; starting from an array makes an empty vector come out as [].
    Json list = Json::array();
    for (const T& item : items) list.push_back(ToJson(item));
    return list;
}

Json ToJson(const State& state) {
    return {{"ok", true},
            {"scene", state.scene},
            {"screen", state.screen},
            {"paused", state.paused},
            {"player", state.player},
            {"gold", state.gold},
            {"errors", state.errors},
            {"ui", ToJson(state.ui)},
            {"units", ToJson(state.units)}};
}

Json Execute(Driver& driver, const std::string& command, Arguments arguments) {
    if (command == "wait") {
        driver.Wait(std::get<0>(arguments.Take<float>("wait SECONDS")));
    } else if (command == "tap") {
        const auto [x, y] = arguments.Take<int, int>("tap X Y");
        driver.Tap({x, y});
    } else if (command == "drag") {
        const auto [x1, y1, x2, y2, seconds] = arguments.Take<int, int, int, int, float>("drag X1 Y1 X2 Y2 SECONDS");
        driver.Drag({x1, y1}, {x2, y2}, seconds);
    } else if (command == "wheel") {
        driver.Wheel(std::get<0>(arguments.Take<float>("wheel STEPS")));
    } else if (command == "resize") {
        const auto [width, height] = arguments.Take<int, int>("resize W H");
        driver.Resize({width, height});
    } else if (command == "key") {
        driver.Key(arguments.Text("key NAME"));
    } else if (command == "type") {
        driver.Type(arguments.Text("type TEXT"));
    } else if (command == "shot") {
        driver.Shot(arguments.Text("shot FILE"));
    } else if (command == "state") {
        arguments.Take<>("state");
        return ToJson(driver.Look());
    } else if (command != "quit") {
        throw std::invalid_argument("there is no command \"" + command + "\"");
    }
    return {{"ok", true}};
}

}  // namespace

void Serve(Driver& driver, std::istream& input, std::ostream& output) {
    // The game is asked first, so one that ended during the last command does not wait for another
    // line.
    for (std::string line; driver.IsRunning() && std::getline(input, line);) {
        if (line.ends_with('\r')) line.pop_back();
        std::istringstream words(line);
        std::string command;
        words >> command;
        Json answer;
        try {
            answer = Execute(driver, command, Arguments(words));
        } catch (const std::invalid_argument& error) {
            answer = {{"ok", false}, {"error", error.what()}};
        }
        // Bytes that are not UTF-8 are replaced, where dump would otherwise throw. The flush
        // matters because the other side may wait for this answer before it sends more.
        output << answer.dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
        if (command == "quit") return;
    }
}

}  // namespace Playtest
