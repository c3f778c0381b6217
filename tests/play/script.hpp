#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "playtest/driver.hpp"
#include "support/process.hpp"

namespace Testing {

// Plays the real game in this process and writes each step down as a line of orv-playtest's input, so that
// another process can play the same game from the same folder state.
class Script {
public:
    explicit Script(Playtest::Driver& game) : game_(game) {}

    const std::string& Lines() const { return lines_; }

    void Wait(float seconds) {
        game_.Wait(seconds);
        lines_ += fmt::format("wait {}\n", seconds);
    }
    void Tap(Engine::IVec2 point) {
        game_.Tap(point);
        lines_ += fmt::format("tap {} {}\n", point.x, point.y);
    }
    void Drag(Engine::IVec2 from, Engine::IVec2 to, float seconds) {
        game_.Drag(from, to, seconds);
        lines_ += fmt::format("drag {} {} {} {} {}\n", from.x, from.y, to.x, to.y, seconds);
    }
    void Key(std::string_view name) {
        game_.Key(name);
        lines_ += fmt::format("key {}\n", name);
    }
    void Look() { lines_ += "state\n"; }

    bool CanTap(std::string_view node) const {
        const auto found = game_.Look().Find(node);
        return found && found->tappable;
    }

    // Waits for the node as a player would, and taps its middle.
    void Press(std::string_view node) {
        for (int tries = 0; tries < 20 && !CanTap(node); ++tries) Wait(0.5f);
        ASSERT_TRUE(CanTap(node)) << node;
        Wait(0.6f);
        Tap(game_.Look().Find(node)->Middle());
        Wait(0.5f);
    }

    // From the first run's terms to the first stage's world, with its story read.
    void StartTheFirstStage() {
        for (int tries = 0; tries < 10 && !CanTap("NewGame"); ++tries) {
            for (const char* node : {"checkToggle", "comfirmBtn"})
                if (CanTap(node)) Press(node);
            Wait(0.5f);
        }
        Press("NewGame");
        Press("Start1");
        Wait(8);
        for (int page = 0; page < 10 && game_.Look().screen == "UIStory"; ++page) {
            Tap({640, 200});
            Wait(0.6f);
        }
        Wait(0.5f);
    }

private:
    Playtest::Driver& game_;
    std::string lines_;
};

// The answers of orv-playtest, one JSON value a line.
inline std::vector<nlohmann::json> Answers(std::string_view output) {
    std::vector<nlohmann::json> answers;
    std::istringstream lines{std::string(output)};
    for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line, nullptr, false));
    return answers;
}

// The topmost of a state's nodes whose path ends with these names, or null.
inline const nlohmann::json* FindNode(const nlohmann::json& state, std::string_view name) {
    if (!state.contains("ui")) return nullptr;
    const nlohmann::json& nodes = state["ui"];
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
        if (("/" + node->value("path", "")).ends_with(fmt::format("/{}", name))) return &*node;
    }
    return nullptr;
}

inline bool Tappable(const nlohmann::json& state, std::string_view name) {
    const nlohmann::json* node = FindNode(state, name);
    return node && node->value("tappable", false);
}

// "tap X Y" at the middle of a node that the state shows.
inline std::string TapOn(const nlohmann::json& state, std::string_view name) {
    const nlohmann::json* node = FindNode(state, name);
    if (!node) throw std::runtime_error(fmt::format("{} is not shown", name));
    const auto& rect = (*node)["rect"];
    return fmt::format("tap {} {}\n", rect[0].get<int>() + rect[2].get<int>() / 2,
                       rect[1].get<int>() + rect[3].get<int>() / 2);
}

inline std::vector<std::string> PlaytestCommand(const std::filesystem::path& folder,
                                                std::vector<std::string> options = {}) {
    options.insert(options.begin(), {BuildDir() / "bin/orv-playtest", "--no-draw", "--data-dir", folder});
    return options;
}

}  // namespace Testing
