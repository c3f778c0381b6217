/*
 * Turns a typed console line into a JSON command object, and draws the window in which the line is
 * edited. OnSendClick passes the line to BuildCommand, which finds the first word in the Commands
 * table, creates the object through that entry's factory and fills its keys from the words that
 * follow. The result is logged and the line joins the history that ReadHistoryKeys walks. Text set
 * by code rather than typed goes through Reload, so that the edit field takes it up.
 */
#include "ui/dev/gm_widget.hpp"

#include <fmt/format.h>

#include <utility>

#include "engine/base/log.hpp"
#include "engine/base/text.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/dev_gui.hpp"

namespace Orv {
namespace {

using Pellix::CoreClasses::JsonValue;
using Pellix::CoreClasses::PxJsonNode;

// The keys are stored beside the factory because several words share BaseCmd and yet differ in
// their keys: reload_game_db takes none, reset_city takes the player id.
struct Command {
    std::string_view word;
    std::shared_ptr<GMWidget::BaseCmd> (*make)();
    std::span<const GMWidget::CmdKey> keys;
};

constexpr GMWidget::CmdKey kPlayerOnly[] = {GMWidget::BaseCmd::kPlayerKey};

template <class Cmd>
constexpr Command Of(std::string_view word, std::span<const GMWidget::CmdKey> keys = Cmd::kKeys) {
    // The lambda captures nothing, so it converts to the plain function pointer that Command
    // stores.
    return {word,
            []() -> std::shared_ptr<GMWidget::BaseCmd> {
                return PxJsonNode::Create<Cmd>(PxJsonNode::Permissions::CREATABLE);
            },
            keys};
}

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        Of<GMWidget::AddHero>("add_hero"),
        Of<GMWidget::GainResource>("gain_resource"),
        Of<GMWidget::GainExp>("gain_exp"),
        Of<GMWidget::GainItem>("gain_item"),
        Of<GMWidget::GainDiamond>("gain_diamond"),
        Of<GMWidget::GainFriendShip>("gain_friendship"),
        Of<GMWidget::LearnTech>("learn_tech"),
        Of<GMWidget::ResetSign>("reset_sign"),
        Of<GMWidget::ResetMission>("reset_mission"),
        Of<GMWidget::ResetAchievement>("reset_achieve"),
        Of<GMWidget::Broadcast>("broadcast"),
        Of<GMWidget::ResetObject>("reset_object"),
        Of<GMWidget::BaseCmd>("reload_game_db"),
        Of<GMWidget::BaseCmd>("GMCmd", kPlayerOnly),
        Of<GMWidget::BaseCmd>("canncel_donation", kPlayerOnly),
        Of<GMWidget::BaseCmd>("reset_city", kPlayerOnly),
        Of<GMWidget::BaseCmd>("reset_mall", kPlayerOnly),
    };
    return commands;
}

// Every single space parts two words, so two in a row make an empty one.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    size_t start = 0;
    for (size_t space = line.find(' '); space != std::string_view::npos; space = line.find(' ', start)) {
        words.emplace_back(line.substr(start, space - start));
        start = space + 1;
    }
    words.emplace_back(line.substr(start));
    return words;
}

}  // namespace

// For example, "gain_item 12 3 900" becomes Command "gain_item", ItemId 12, Amount 3 and OrvID
// 900. With two spaces after the command word the first argument is an empty word, so ItemId is
// left out and 12 is read as Amount.
std::shared_ptr<GMWidget::BaseCmd> GMWidget::BuildCommand(std::string_view line) {
    if (line.empty()) return nullptr;
    const std::vector<std::string> words = Words(line);
    const auto command = std::ranges::find(Commands(), words.front(), &Command::word);
    if (command == Commands().end()) return nullptr;
    const std::shared_ptr<BaseCmd> built = command->make();
    built->SetValue("Command", words.front());
    // Key 0 belongs to word 1, since word 0 is the command. The loop ends with the shorter of the
    // two lists, so surplus words are ignored.
    for (size_t index = 0; index < command->keys.size() && index + 1 < words.size(); ++index) {
        const CmdKey& key = command->keys[index];
        const std::string& word = words[index + 1];
        if (key.kind == KeyKind::Words) {
            JsonValue list = JsonValue::NewList();
            // The list takes every word from here on, so "broadcast 1 20 a b" gives StrList a and
            // b. Such a key has to be the last of its command, or the keys after it would read the
            // same words again.
            for (size_t rest = index + 1; rest < words.size(); ++rest) list.List()->emplace_back(words[rest]);
            built->SetObjectValue(key.name, list);
        } else if (key.kind == KeyKind::Int64) {
            if (const std::optional<int64_t> number = Engine::ParseInt64(word)) {
                built->SetValue(key.name, *number);
            }
        } else if (const std::optional<int> number = Engine::ParseInt(word)) {
            built->SetValue(key.name, *number);
        }
    }
    return built;
}

void GMWidget::OnSendClick() {
    if (inputField.empty()) return;
    const std::shared_ptr<BaseCmd> command = BuildCommand(inputField);
    // An unknown command clears the text of the previous one, and its line still enters the
    // history, where it can be fetched and corrected.
    lastCommand = command ? command->json().Serialize() : "";
    if (command) Engine::Log::Info("Developer command: {}", lastCommand);
    commandHistory[commandHistoryIndex] = inputField;
    // The history grows by one entry for each step of the index, which keeps the index within it.
    commandHistory.emplace_back();
    ++commandHistoryIndex;
    inputField.clear();
    Reload();
}

void GMWidget::EditContentClick(std::string text) {
    inputField = std::move(text);
    Reload();
}

void GMWidget::ReadHistoryKeys() {
    // Up stops at the first entry and Down at the last, so the index stays valid at both ends.
    if (Engine::Input::KeyReleased(Engine::Key::Up) && commandHistoryIndex > 0) {
        inputField = commandHistory[--commandHistoryIndex];
    } else if (Engine::Input::KeyReleased(Engine::Key::Down) &&
               commandHistoryIndex < static_cast<int>(commandHistory.size()) - 1) {
        inputField = commandHistory[++commandHistoryIndex];
    }
}

void GMWidget::Draw() {
    namespace DevGui = Engine::DevGui;
    DevGui::Window("Console", [this] {
        // The request is taken and reset in one step, so the focus is set once after a Reload and
        // not in each frame.
        if (std::exchange(refocus_, false)) DevGui::FocusNext();
        if (DevGui::EditLine(fmt::format("##line{}", generation_), inputField)) OnSendClick();
        DevGui::SameLine();
        if (DevGui::Button("Send")) OnSendClick();
        for (std::string_view preset : {"add_hero ", "gain_resource ", "learn_tech ", "reload_game_db"}) {
            if (DevGui::Button(preset)) EditContentClick(std::string(preset));
            DevGui::SameLine();
        }
        if (DevGui::Button("Close")) OnCloseClick();
        if (!lastCommand.empty()) DevGui::Text(lastCommand);
    });
    // The copy is taken after the window is drawn, so only a change made by the history keys
    // causes a Reload. Typing must not, or the edit field would get a new label at each keystroke.
    const std::string before = inputField;
    ReadHistoryKeys();
    if (inputField != before) Reload();
}

void GMWidget::Reload() {
    ++generation_;
    refocus_ = true;
}

}  // namespace Orv
