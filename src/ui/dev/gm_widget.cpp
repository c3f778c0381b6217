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

enum class Kind { Int32, Int64, Words };

struct Key {
    std::string_view name;
    Kind kind = Kind::Int32;
};

struct Command {
    std::string_view word;
    std::vector<Key> keys;
};

constexpr Key kPlayer{"OrvID", Kind::Int64};

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"add_hero", {{"HeroID"}, kPlayer}},
        {"gain_resource",
         {{"Grain", Kind::Int64}, {"Wood", Kind::Int64}, {"Gold", Kind::Int64}, {"Stone", Kind::Int64}, kPlayer}},
        {"gain_exp", {{"EXP", Kind::Int64}, kPlayer}},
        {"gain_item", {{"ItemId"}, {"Amount"}, kPlayer}},
        {"gain_diamond", {{"Amount", Kind::Int64}, kPlayer}},
        {"gain_friendship", {{"CityId"}, {"Amount"}, kPlayer}},
        {"learn_tech", {{"TechID"}, kPlayer}},
        {"reset_sign", {{"Type"}, kPlayer}},
        {"reset_mission", {{"Group"}, {"Index"}, kPlayer}},
        {"reset_achieve", {{"Group"}, {"ID"}, kPlayer}},
        {"broadcast", {{"Type"}, {"StrID"}, {"StrList", Kind::Words}}},
        {"reset_object", {{"Cycle"}}},
        {"reload_game_db", {}},
        {"GMCmd", {kPlayer}},
        {"canncel_donation", {kPlayer}},
        {"reset_city", {kPlayer}},
        {"reset_mall", {kPlayer}},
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

std::shared_ptr<GMWidget::BaseCmd> GMWidget::BuildCommand(std::string_view line) {
    if (line.empty()) return nullptr;
    const std::vector<std::string> words = Words(line);
    const auto command = std::ranges::find(Commands(), words.front(), &Command::word);
    if (command == Commands().end()) return nullptr;
    auto built = PxJsonNode::Create<BaseCmd>(PxJsonNode::Permissions::CREATABLE);
    built->SetValue("Command", words.front());
    for (size_t index = 0; index < command->keys.size() && index + 1 < words.size(); ++index) {
        const Key& key = command->keys[index];
        const std::string& word = words[index + 1];
        if (key.kind == Kind::Words) {
            JsonValue list = JsonValue::NewList();
            for (size_t rest = index + 1; rest < words.size(); ++rest) list.List()->emplace_back(words[rest]);
            built->SetObjectValue(key.name, list);
        } else if (key.kind == Kind::Int64) {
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
    lastCommand = command ? command->json().Serialize() : "";
    if (command) Engine::Log::Info("Developer command: {}", lastCommand);
    commandHistory[commandHistoryIndex] = inputField;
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
    const std::string before = inputField;
    ReadHistoryKeys();
    if (inputField != before) Reload();
}

void GMWidget::Reload() {
    ++generation_;
    refocus_ = true;
}

}  // namespace Orv
