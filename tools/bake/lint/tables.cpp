/*
 * Follows names in table cells to the things they stand for. CheckTableLinks reads the link rules
 * and has one LinkChecker hold every cell of each listed table against them; tables are opened at
 * first use and kept, so one that many links point to is parsed once. CheckAudioTable gathers the
 * sound banks into one and looks up each audio row in it.
 */
#include "bake/lint/tables.hpp"

#include <fmt/format.h>
#include <fnmatch.h>

#include <algorithm>

#include "bake/lint/table.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/base/text.hpp"
#include "engine/io/fields.hpp"

namespace Bake {

namespace {

using Engine::DataNode;
namespace Resources = Engine::Resources;

constexpr const char* kMusicStates = "MusicState";

class LinkChecker {
public:
    explicit LinkChecker(Findings& findings) : findings_(findings) {}

    void Check(const DataNode& links) {
        // This reference stays valid while Holds opens more tables, because a std::map does not
        // move its elements when it grows.
        Table& table = Open(links.Key(), links);
        for (const DataNode& row : table.Rows()) {
            for (const DataNode& cell : row.Entries()) {
                for (const DataNode& link : links.Entries()) {
                    // Each link is tried on each cell, so a cell that fits two patterns has to
                    // satisfy both.
                    if (!Applies(link, row, cell) || HoldsAll(link, cell.AsText())) continue;
                    table.Report(findings_, row,
                                 fmt::format("{} is {}, which is not in {}", cell.Key(), cell.AsText(), link.AsText()));
                }
            }
        }
    }

private:
    static bool Applies(const DataNode& link, const DataNode& row, const DataNode& cell) {
        // "pattern", or "pattern if column value".
        const std::vector<std::string> words = Engine::Split(link.Key(), ' ');
        // "target_id if action_type 1" gives four words: the pattern, "if", the deciding column
        // and its value. Any other count than one or four is a mistake in the links file.
        if (words.size() != 1 && (words.size() != 4 || words[1] != "if"))
            link.Fail("expected \"column if column value\"");
        // fnmatch returns 0 for a match.
        if (fnmatch(words[0].c_str(), cell.Key().c_str(), 0) != 0) return false;
        if (words.size() == 1) return true;
        // A row without the deciding column is not bound by the link.
        const DataNode* kind = row.Find(words[2]);
        return kind && kind->AsText() == words[3];
    }

    bool HoldsAll(const DataNode& link, const std::string& values) {
        // In "3,0,12" the ids 3 and 12 are looked up and the 0 passes; one bad id fails the whole
        // cell.
        return std::ranges::all_of(Engine::Split(values, ','),
                                   [&](const std::string& value) { return Holds(link, value); });
    }

    bool Holds(const DataNode& link, const std::string& value) {
        if (value.empty() || value == "0") return true;
        const std::string& target = link.AsText();
        if (target.find("{}") != std::string::npos) {
            // With the target "Prefab/Character/Hero/{}" the value 12 asks for
            // "Prefab/Character/Hero/12". Only its existence matters here, not its content.
            return Resources::ReadFile(Engine::ReplaceAll(target, "{}", value), "yaml").has_value();
        }
        const std::vector<std::string> names = Engine::Split(target, '.');
        // "stage_data.stage_id" searches the column stage_id of stage_data, while plain
        // "string_data" searches its id.
        return Open(names[0], link).Has(names.size() > 1 ? names[1] : "id", value);
    }

    Table& Open(const std::string& name, const DataNode& namedAt) {
        if (const auto open = tables_.find(name); open != tables_.end()) return open->second;
        std::optional<Engine::ResourceFile> file = Resources::ReadFile("Json/" + name, "json");
        // The failure is told at the link that names the table, not at the cell being checked.
        if (!file) namedAt.Fail(fmt::format("there is no table \"{}\"", name));
        return tables_.emplace(name, Table(std::move(*file))).first->second;
    }

    Findings& findings_;
    std::map<std::string, Table> tables_;
};

Engine::SoundBank AllBanks() {
    Engine::SoundBank all;
    for (const std::string& path : Resources::ListFiles("Audio")) {
        if (!path.ends_with(".bnk")) continue;
        auto bank =
            Engine::ReadAs<Engine::SoundBank>(DataNode::ParseJson(Resources::ReadFile(path, "bnk")->bytes, path));
        // A merge leaves out names that are already there, so the first bank listed wins.
        all.events.merge(bank.events);
        all.stateGroups.merge(bank.stateGroups);
    }
    return all;
}

}  // namespace

void CheckTableLinks(Findings& findings) {
    const std::optional<Engine::ResourceFile> file = Resources::ReadFile("Config/TableLinks", "yaml");
    if (!file) return;
    const DataNode tables = file->ParseYaml();
    LinkChecker checker(findings);
    // A bad entry ends only the check of its own table.
    for (const DataNode& links : tables.Entries()) findings.Check(file->path, [&] { checker.Check(links); });
}

void CheckAudioTable(Findings& findings) {
    const std::optional<Engine::ResourceFile> file = Resources::ReadFile("Json/audio_data", "json");
    if (!file) return;
    findings.Check(file->path, [&] {
        Engine::SoundBank banks = AllBanks();
        Table table(*file);
        for (const DataNode& row : table.Rows()) {
            const std::string &name = row["name"].AsText(), &category = row["category"].AsText();
            if (category == "SFX" && banks.events.contains(name)) continue;
            // A group that no bank has is created empty by the brackets, so the count is 0 and the
            // row is reported. That is why `banks` is not const. A category other than SFX or BGM
            // is reported too.
            if (category == "BGM" && std::ranges::count(banks.stateGroups[kMusicStates], name) > 0) continue;
            table.Report(findings, row, fmt::format("the sound banks have no {} \"{}\"", category, name));
        }
    });
}

}  // namespace Bake
