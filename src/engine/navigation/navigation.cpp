/*
 * Keeps the loaded levels and the placed obstacles in one static service, and answers queries from
 * the last level in the list. Each query goes through MeshInUse, which first brings the cuts up to
 * date, at most once a frame unless something resets carvedInFrame. The revision rises with each
 * change of level or cuts, which lets holders of a path notice that it may be stale.
 */
#include "engine/navigation/navigation.hpp"

#include <algorithm>

#include "engine/base/log.hpp"
#include "engine/navigation/carved_mesh.hpp"
#include "engine/navigation/navigation_agent.hpp"
#include "engine/navigation/navigation_obstacle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/time/loop.hpp"
#include "engine/time/time.hpp"

namespace Engine {

namespace {

constexpr AreaMask kWalkable = 1;
// Marks the cuts as out of date, so that the next query carves again.
constexpr int64_t kNever = -1;

struct Level {
    int id;
    std::unique_ptr<CarvedMesh> mesh;
};

struct PlacedObstacle {
    uint64_t number;
    Ref<const NavigationObstacle> obstacle;
};

struct Service {
    // The last is in use.
    std::vector<Level> levels;
    std::vector<PlacedObstacle> obstacles;
    int lastId = 0;
    uint64_t lastNumber = 0;
    int revision = 0;
    int64_t carvedInFrame = kNever;
};

Service& State() {
    static Service service;
    return service;
}

// A level that comes into use may still carry the cuts of an earlier time, hence the reset.
void NoteOtherMesh() {
    ++State().revision;
    State().carvedInFrame = kNever;
}

void RemoveAll() {
    State().levels.clear();
    NoteOtherMesh();
}

std::vector<Level>::iterator FindLevel(NavigationHandle handle) {
    return std::ranges::find(State().levels, handle.id, &Level::id);
}

Ground::Discs CurrentDiscs() {
    // References that have become empty must go before the loop below follows them.
    std::erase_if(State().obstacles, [](const PlacedObstacle& placed) { return !placed.obstacle; });
    Ground::Discs discs;
    for (const auto& [number, obstacle] : State().obstacles) {
        const Vec3 position = obstacle->Object().Position();
        discs[number] = {{position.x, position.z}, obstacle->Radius()};
    }
    return discs;
}

CarvedMesh* MeshInUse(AreaMask areas) {
    Service& state = State();
    if (state.levels.empty() || !(areas & kWalkable)) return nullptr;
    CarvedMesh& mesh = *state.levels.back().mesh;
    // The first query of frame 7 finds an older number, stores 7 and carves; later ones in that
    // frame find 7 and skip it. The revision rises only if a cut really changed.
    if (std::exchange(state.carvedInFrame, Time::FrameCount()) != Time::FrameCount() && mesh.Carve(CurrentDiscs())) {
        ++state.revision;
    }
    return &mesh;
}

bool IsFinite(Vec3 point) {
    // One NaN or infinity spoils the whole sum, and opposite infinities add up to NaN, so a single
    // test covers all three.
    return std::isfinite(point.x + point.y + point.z);
}

}  // namespace

bool NavigationHandle::IsValid() const {
    return FindLevel(*this) != State().levels.end();
}

NavigationHandle Navigation::Add(std::shared_ptr<const NavigationData> data) {
    if (!data) return {};
    try {
        // Numbers start at 1, so a default handle with id 0 names no level. Data that is refused
        // uses up its number too.
        State().levels.push_back({++State().lastId, std::make_unique<CarvedMesh>(*data)});
    } catch (const std::runtime_error& error) {
        Log::Error("The navigation data \"{}\" cannot be used: {}", data->Path(), error.what());
        return {};
    }
    if (!Loop::At(Phase::Shutdown).Contains(RemoveAll)) Loop::At(Phase::Shutdown) += RemoveAll;
    NoteOtherMesh();
    return {State().lastId};
}

void Navigation::Select(NavigationHandle handle) {
    if (!handle.IsValid()) return;
    const auto level = FindLevel(handle);
    // Moves the level to the end and keeps the order of the others: selecting 1 in 1, 2, 3 gives
    // 2, 3, 1. When the last one is removed, the one before it takes over.
    std::rotate(level, level + 1, State().levels.end());
    NoteOtherMesh();
}

void Navigation::Remove(NavigationHandle handle) {
    if (!handle.IsValid()) return;
    State().levels.erase(FindLevel(handle));
    NoteOtherMesh();
}

std::optional<Vec3> Navigation::NearestPoint(Vec3 position, float radius, AreaMask areas) {
    const CarvedMesh* mesh = MeshInUse(areas);
    return mesh && IsFinite(position) ? mesh->NearestPoint(position, radius) : std::nullopt;
}

NavigationPath Navigation::FindPath(Vec3 from, Vec3 to, AreaMask areas) {
    CarvedMesh* mesh = MeshInUse(areas);
    return mesh && IsFinite(from) && IsFinite(to) ? mesh->FindPath(from, to) : NavigationPath{};
}

void Ground::Place(const NavigationObstacle& obstacle) {
    // Leaves at most one entry per obstacle, and makes the next query carve. The fresh number then
    // makes it a new disc to the mesh.
    Lift(obstacle);
    State().obstacles.push_back({++State().lastNumber, &obstacle});
}

void Ground::Lift(const NavigationObstacle& obstacle) {
    std::erase_if(State().obstacles, [&](const PlacedObstacle& placed) { return placed.obstacle == &obstacle; });
    State().carvedInFrame = kNever;
}

int Ground::Revision() {
    // Carves first, so that an obstacle's move shows in the number returned.
    MeshInUse(kAllAreas);
    return State().revision;
}

void RegisterNavigationComponents() {
    ComponentRegistry::Add<NavigationAgent, NavigationObstacle>();
}

}  // namespace Engine
