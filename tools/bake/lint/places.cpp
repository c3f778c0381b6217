/*
 * Checks that the hexes named by tables lie on walkable ground and are connected by paths.
 * CheckPlaces adds the ground mesh to the navigation, sends one PlaceChecker through the squad
 * setting, the position tables and the dens, and takes the mesh out again. Each source only
 * extracts coordinates; ProblemWith judges them all and keeps one home point across the sources,
 * so the order of the calls decides which hex is home.
 */
#include "bake/lint/places.hpp"

#include <fmt/format.h>

#include "bake/lint/table.hpp"
#include "engine/base/text.hpp"
#include "engine/navigation/navigation.hpp"
#include "engine/navigation/navigation_data.hpp"
#include "world/hex/hex_utility.hpp"

namespace Bake {

namespace {

namespace Navigation = Engine::Navigation;
namespace Resources = Engine::Resources;

constexpr char kWalkableGround[] = "Terrain/NavMesh/world_Walkable";
constexpr char kSquadHexSetting[] = "100";
constexpr float kTolerance = 0.5f;

class PlaceChecker {
public:
    explicit PlaceChecker(Findings& findings) : findings_(findings) {}

    void CheckSquadHex() {
        ForEachRow("Json/igset_data", [&](const Engine::DataNode& row) {
            return row["id"].AsText() == kSquadHexSetting ? ProblemWith(Engine::Split(row["data"].AsText(), '|')) : "";
        });
    }

    void CheckPositions(std::string_view table) {
        ForEachRow(table, [&](const Engine::DataNode& row) {
            // The key has to match the spelling in the tables. Rows without it pass.
            const Engine::DataNode* position = row.Find("postion");
            return position ? ProblemWith(Engine::Split(position->AsText(), ',')) : "";
        });
    }

    void CheckDens() {
        constexpr size_t kColumnOfX = 2;
        const std::optional<Engine::ResourceFile> file = Resources::ReadFile("Config/Map01_object", "csv");
        int line = 0;
        // A missing file is read as empty text, and no row of that reaches the four cells needed.
        // Lines are counted before short rows are skipped, so the numbers stay those of the file.
        for (const std::string& row : Engine::Split(file ? file->bytes : "", '\n')) {
            ++line;
            const std::vector<std::string> cells = Engine::Split(row, ',');
            if (cells.size() < kColumnOfX + 2) continue;
            const std::string problem = ProblemWith({cells[kColumnOfX], cells[kColumnOfX + 1]});
            if (!problem.empty()) findings_.Add(file->path, line, problem);
        }
    }

private:
    void ForEachRow(std::string_view path, const std::function<std::string(const Engine::DataNode&)>& problemWith) {
        // Going through Check makes a finding of a table that cannot be parsed, and the other
        // tables are still looked at.
        findings_.Check(path, [&] {
            const std::optional<Engine::ResourceFile> file = Resources::ReadFile(path, "json");
            if (!file) return;
            Table table(*file);
            for (const Engine::DataNode& row : table.Rows()) {
                if (const std::string problem = problemWith(row); !problem.empty())
                    table.Report(findings_, row, problem);
            }
        });
    }

    // The first good place is the one that the others are reached from. What is no address is for other checks.
    std::string ProblemWith(const std::vector<std::string>& address) {
        // The address needs at least one part. Only its first and last are read, and a heading
        // such as "x" is no number, so it is passed over.
        const std::optional<int> x = Engine::ParseInt(address.front()), y = Engine::ParseInt(address.back());
        if (!x || !y) return {};
        const Engine::Vec3 place = HexUtility::Hex2Position(*x, *y);
        if (!Navigation::NearestPoint(place, kTolerance)) return fmt::format("nothing can stand on hex {},{}", *x, *y);
        if (!home_) home_ = place;
        // Any status but Complete counts as no way, so a path that ends short of the hex is a
        // problem. The home hex itself is tested against its own position.
        if (Navigation::FindPath(*home_, place).status == Engine::NavigationPath::Status::Complete) return {};
        return fmt::format("no way leads to hex {},{}", *x, *y);
    }

    Findings& findings_;
    std::optional<Engine::Vec3> home_;
};

}  // namespace

void CheckPlaces(Findings& findings) {
    const auto ground = Resources::Load<Engine::NavigationData>(kWalkableGround);
    if (!ground) return;
    const Engine::NavigationHandle mesh = Navigation::Add(ground);
    PlaceChecker checker(findings);
    // This goes first, so a good squad hex becomes the home that later hexes are reached from.
    checker.CheckSquadHex();
    // The camera and the wonder flight of a stage script look at their hexes too.
    for (const char* table :
         {"Json/trigger_data", "Json/building_spawn_data", "Json/area_trigger_data", "Json/event_action"}) {
        checker.CheckPositions(table);
    }
    checker.CheckDens();
    Navigation::Remove(mesh);
}

}  // namespace Bake
