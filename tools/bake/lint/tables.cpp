#include "bake/lint/tables.hpp"

#include <fmt/format.h>
#include <fnmatch.h>

#include <algorithm>
#include <set>

#include "engine/audio/sound_bank.hpp"
#include "engine/base/text.hpp"
#include "engine/io/fields.hpp"

namespace Bake {

namespace {

using Engine::DataNode;
namespace Resources = Engine::Resources;

constexpr const char* kMusicStates = "MusicState";

class Table {
public:
    explicit Table(Engine::ResourceFile file)
        : file_(std::move(file)), root_(DataNode::ParseJson(file_.bytes, file_.path)) {}

    std::span<const DataNode> Rows() const { return root_["data"].Items(); }

    bool Has(const std::string& column, const std::string& value) {
        const auto [values, isNew] = columns_.try_emplace(column);
        for (const DataNode& row : isNew ? Rows() : std::span<const DataNode>()) {
            if (const DataNode* cell = row.Find(column)) values->second.insert(cell->AsText());
        }
        return values->second.contains(value);
    }

    // Only the slow YAML reader knows lines, so it is asked when there is something to report.
    void Report(Findings& findings, const DataNode& row, const std::string& problem) {
        if (!withLines_) withLines_ = file_.ParseYaml();
        findings.Check(file_.path, [&] { (*withLines_)["data"].Items()[&row - Rows().data()].Fail(problem); });
    }

private:
    Engine::ResourceFile file_;
    DataNode root_;
    std::optional<DataNode> withLines_;
    std::map<std::string, std::set<std::string>> columns_;
};

class LinkChecker {
public:
    explicit LinkChecker(Findings& findings) : findings_(findings) {}

    void Check(const DataNode& links) {
        Table& table = Open(links.Key(), links);
        for (const DataNode& row : table.Rows()) {
            for (const DataNode& cell : row.Entries()) {
                for (const DataNode& link : links.Entries()) {
                    if (fnmatch(link.Key().c_str(), cell.Key().c_str(), 0) != 0 || Holds(link, cell.AsText())) continue;
                    table.Report(findings_, row,
                                 fmt::format("{} is {}, which is not in {}", cell.Key(), cell.AsText(), link.AsText()));
                }
            }
        }
    }

private:
    bool Holds(const DataNode& link, const std::string& value) {
        if (value.empty() || value == "0") return true;
        const std::string& target = link.AsText();
        if (target.find("{}") != std::string::npos) {
            return Resources::ReadFile(Engine::ReplaceAll(target, "{}", value), "yaml").has_value();
        }
        const std::vector<std::string> names = Engine::Split(target, '.');
        return Open(names[0], link).Has(names.size() > 1 ? names[1] : "id", value);
    }

    Table& Open(const std::string& name, const DataNode& namedAt) {
        if (const auto open = tables_.find(name); open != tables_.end()) return open->second;
        std::optional<Engine::ResourceFile> file = Resources::ReadFile("Json/" + name, "json");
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
            if (category == "BGM" && std::ranges::count(banks.stateGroups[kMusicStates], name) > 0) continue;
            table.Report(findings, row, fmt::format("the sound banks have no {} \"{}\"", category, name));
        }
    });
}

}  // namespace Bake
