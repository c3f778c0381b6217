/*
 * Checks rules that span rows and tables. Run opens all the tables before it checks a row, because
 * rows look up ids in other tables through Has, and it goes through the map-object list last. The
 * opened tables live in one map for the whole run. A table that is not in the tree has no rows to
 * check, but every id looked up in it counts as absent.
 */
#include <fmt/format.h>

#include "bake/lint/table.hpp"
#include "bake/lint/tables.hpp"
#include "data/csv_loader.hpp"
#include "data/table_files.hpp"
#include "data/tech_tree_save.hpp"
#include "engine/base/text.hpp"

namespace Bake {
namespace {

using Engine::DataNode;
namespace Resources = Engine::Resources;

// The in-game settings that are squads: a hero, then four times a troop type and its amount.
constexpr int kFirstSquad = 11;
// Both ends are included, which makes eight squads.
constexpr int kLastSquad = 18;
constexpr size_t kSquadNumbers = 9;

// Two whole numbers are both even or both odd exactly when their sum is even: "4,6" and "3,-1"
// pass, "4,7" does not. Comparing the lowest bits avoids a sum that could overflow and also works
// for negative numbers.
bool IsHex(std::string_view text) {
    const std::vector<std::string> parts = Engine::Split(text, ',');
    const auto x = Engine::ParseInt(parts.front()), y = Engine::ParseInt(parts.back());
    return parts.size() == 2 && x && y && (*x & 1) == (*y & 1);
}

class RuleChecker {
public:
    explicit RuleChecker(Findings& findings) : findings_(findings) {}

    void Run() {
        Open(Orv::Data::kChineseStrings);
        for (const Orv::Data::TableFile& file : Orv::Data::TableFiles()) Open(file.name);
        // Each table has its own Check, so an error thrown in one ends only the rest of that
        // table.
        for (const auto& table : tables_) findings_.Check(table.first, [&] { CheckRows(table.first); });
        CheckBornPoints();
    }

private:
    void Open(std::string_view name) {
        findings_.Check(name, [&] {
            // The map's key is a view, so the text of the name has to outlive the checker.
            if (auto file = Resources::ReadFile(fmt::format("Json/{}", name), "json"))
                tables_.emplace(name, std::move(*file));
        });
    }

    bool Has(std::string_view name, const std::string& id) {
        const auto table = tables_.find(name);
        return table != tables_.end() && table->second.Has("id", id);
    }

    void CheckRows(std::string_view name) {
        Table& table = tables_.at(name);
        const char* idKey = name == "stage_data" ? "stage_id" : name == "force_data" ? "force_id" : "id";
        std::set<int> ids;
        for (const DataNode& row : table.Rows()) {
            // Reports and goes on, so one row can yield several findings.
            const auto expect = [&](bool holds, const std::string& problem) {
                if (!holds) table.Report(findings_, row, problem);
            };
            const DataNode* idCell = row.Find(idKey);
            const std::optional<int> id = idCell ? Engine::ParseInt(idCell->AsText()) : std::nullopt;
            // The insertion fails for an id already seen: of the ids 1, 2, 2 only the third row is
            // reported. An absent or unreadable id is not inserted.
            expect(id && ids.insert(*id).second, fmt::format("the row needs an {} of its own", idKey));

            const DataNode* position = row.Find("postion");
            expect(!position || position->AsText().empty() || IsHex(position->AsText()),
                   "postion is no hex: \"x,y\" with x + y even");
            // An empty optional compares less than any number, so a row without an id is never
            // taken for a squad.
            if (name == "igset_data" && id >= kFirstSquad && id <= kLastSquad) {
                expect(IsSquad(row["data"].AsText()), "a squad is a hero and four pairs of troop type and amount");
            }
            if (name == "culture_tree_civ_data" && id) {
                const auto layout = Resources::ReadFile(fmt::format("Json/CultureTree/{}", *id), "json");
                expect(layout.has_value(), "the tree has no layout in Json/CultureTree/");
                // The nested Check puts problems under the layout's own file and lets the table's
                // remaining rows be checked.
                if (layout) findings_.Check(layout->path, [&] { CheckLayout(*layout); });
            }
        }
    }

    bool IsSquad(std::string_view text) {
        const std::vector<std::string> numbers = Engine::Split(text, '|');
        // The count is tested first, so that the pairs at 1, 3, 5 and 7 below can read the number
        // after them, up to index 8.
        if (numbers.size() != kSquadNumbers || !Has("hero_data", numbers.front())) return false;
        for (size_t i = 1; i < numbers.size(); i += 2) {
            if (!Has("soldier_data", numbers[i]) || !Engine::ParseInt(numbers[i + 1])) return false;
        }
        return true;
    }

    void CheckLayout(const Engine::ResourceFile& file) {
        // The game's own parser has to accept the text before the points and links are looked at
        // one by one.
        if (!Orv::TechTreeSave::FromJson(file.bytes)) file.Fail("this is no layout");
        // Only the YAML reader knows lines.
        const DataNode layout = file.ParseYaml();
        const auto points = layout["Points"].Items();
        for (const DataNode& point : points) {
            const bool isSkill = point["Type"].AsInt() == Orv::TechPoint::kSkillPoint;
            const char* table = isSkill ? "culture_tree_data" : "culture_tree_civ_data";
            const std::string& id = point["ID"].AsText();
            if (!Has(table, id)) point.Fail(fmt::format("ID is {}, which is not in {}", id, table));
        }
        for (const DataNode& link : layout["Links"].Items()) {
            // A link names its ends by their place in Points, counted from 0. With five points a
            // larger end of 4 passes and one of 5 fails.
            if (std::max(link["LinkA"].AsInt(), link["LinkB"].AsInt()) >= std::ssize(points))
                link.Fail("the link leads to no point");
        }
    }

    void CheckBornPoints() {
        // This read only shows that the file exists and gives its path for the findings; the
        // points and their lines come from the game's CSV loader.
        const auto file = Resources::ReadFile("Config/Map01_object", Engine::TextAsset::kExtensions);
        if (!file) return;
        findings_.Check(file->path, [&] {
            for (const CsvLoader::BarbarianCSV& point : CsvLoader::ReadMapObjectCSV()) {
                if (Has("monster_data", std::to_string(point.TableID))) continue;
                findings_.Add(file->path, point.line, fmt::format("{} is not in monster_data", point.TableID));
            }
        });
    }

    Findings& findings_;
    std::map<std::string_view, Table> tables_;
};

}  // namespace

void CheckTableRules(Findings& findings) {
    RuleChecker(findings).Run();
}

}  // namespace Bake
