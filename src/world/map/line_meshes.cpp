/*
 * Builds flat ribbon meshes for three kinds of connection: fixed lines, links between two objects,
 * and the paths of marching units. Lines and links are kept by key, and need InitLines first.
 * BuildStraightData works only after a change, while BuildLinkData starts over on each call
 * because its objects move. Marches are gathered anew for each step: BeginMarch, then UpdateMarch
 * for each unit, then EndMarch, which hands the lists to the meshes. The getters return shared
 * meshes that are refilled in place, so a holder sees later changes until ReleaseLines.
 */
#include "world/map/line_meshes.hpp"

#include <algorithm>
#include <limits>

#include "engine/scene/scene_object.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/objects/world_object_pool.hpp"

namespace Orv::Data {
namespace {

using Engine::Vec3;

constexpr float kHalfWidth = 0.5f;
// How far short of its ends each kind of ribbon stops.
constexpr float kLineEndGap = 0.6f;
constexpr float kLinkGap = 1;
constexpr float kMarchGap = 1;

// One end of a stretch of ribbon.
struct RibbonEnd {
    Vec3 point;
    // The texture coordinate along the ribbon, in world units.
    float u;
};

// Room for n more at the end of the list.
template <class T>
T* Grow(std::vector<T>& list, size_t n) {
    // Growing may move the storage, so pointers from an earlier call on the same list are no
    // longer valid.
    list.resize(list.size() + n);
    return list.data() + list.size() - n;
}

// The direction must be level and of length 1 for the ribbon to be 1 wide; a vertical one would
// give no width. w is stored as the third texture coordinate: links pass 1, lines and marches
// leave it at 0.
void AddRibbon(Engine::MeshData& mesh, RibbonEnd from, RibbonEnd to, Vec3 direction, Engine::Color color, float w = 0) {
    const Vec3 side = glm::cross(direction, Engine::kUp) * kHalfWidth;
    // This has to be read before the list grows, since the new triangles count from here.
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    Vec3* positions = Grow(mesh.positions, 4);
    Vec3* uvs = Grow(mesh.uvs, 4);
    for (const RibbonEnd& end : {from, to}) {
        *positions++ = end.point - side;
        *positions++ = end.point + side;
        *uvs++ = Vec3(end.u, 0, w);
        *uvs++ = Vec3(end.u, 1, w);
    }
    std::fill_n(Grow(mesh.colors, 4), 4, color);
    uint32_t* triangles = Grow(mesh.Triangles(), 6);
    // Corners 0 and 1 lie at the start and 2 and 3 at the end, with the odd ones on the + side.
    // Both triangles turn the same way round, so they face the same side.
    for (const uint32_t corner : {0, 1, 2, 3, 2, 1}) *triangles++ = first + corner;
}

// Keeps the lists' storage.
void Empty(Engine::MeshData& mesh) {
    mesh.positions.clear();
    mesh.uvs.clear();
    mesh.colors.clear();
    mesh.Triangles().clear();
}

const LineMeshes::MeshPtr& Made(LineMeshes::MeshPtr& mesh) {
    if (!mesh) mesh = std::make_shared<Engine::Mesh>();
    return mesh;
}

Engine::MeshData& Refill(LineMeshes::MeshPtr& mesh) {
    Engine::MeshData& data = Made(mesh)->Edit();
    Empty(data);
    return data;
}

Engine::Color RelationColor(const WorldObjectData& object) {
    // The team is compared first, so an object of another team gets the enemy colour whoever owns
    // it.
    if (object.TeamID() != Database().PlayerTeamID()) return LineMeshes::PATH_ENEMY;
    return object.Owner() == Database().PlayerOrvID() ? LineMeshes::PATH_MYSELF : LineMeshes::PATH_TEAM;
}

const Engine::SceneObject* ViewOf(int uid) {
    const WorldObjectPtr object = WorldObjects().GetObjectData(uid);
    return object ? object->RootTransform() : nullptr;
}

}  // namespace

void LineMeshes::InitLines() {
    lines_.emplace();
    links_.emplace();
}

void LineMeshes::ReleaseLines() {
    lines_.reset();
    links_.reset();
    // BuildStraightData reads lines_ without a test when this flag is set, so the flag must not
    // outlive the list.
    linesChanged_ = false;
    for (MeshPtr* mesh :
         {&straight_.line, &straight_.point, &linkMesh_, &marchLine_.mesh, &marchPoint_.mesh, &enemyMarchLine_.mesh}) {
        // The mesh is emptied as well as let go, because others may still hold it. The next getter
        // makes a new one.
        if (*mesh) std::exchange(*mesh, nullptr)->Clear();
    }
    BeginMarch();
}

int LineMeshes::NextKey() {
    // Keys run from 1 to the largest int and then start at 1 again; 0 is left out because AddLine
    // and AddLink return it on failure. Lines and links draw from the same counter.
    return lastKey_ = lastKey_ % std::numeric_limits<int>::max() + 1;
}

// ---- Straight lines

int LineMeshes::AddLine(Vec3 start, Vec3 end, Engine::Color color) {
    // Moves a point to a whole corner on the ground: (3.7, 2, -2.3) becomes (3, 0, -2).
    const auto snap = [](Vec3 point) { return Vec3(std::floor(point.x), 0, std::ceil(point.z)); };
    return AddLine({snap(start), snap(end), color});
}

int LineMeshes::AddLine(Vector2i start, Vector2i end, Engine::Color color) {
    return AddLine({HexUtility::Hex2Position(start), HexUtility::Hex2Position(end), color});
}

int LineMeshes::AddLine(LineData line) {
    if (!lines_) return 0;
    linesChanged_ = true;
    return lines_->insert_or_assign(NextKey(), line).first->first;
}

// The result tells whether there is a list, not whether the key was in it.
bool LineMeshes::RemoveLine(int key) {
    if (!lines_) return false;
    lines_->erase(key);
    linesChanged_ = true;
    return true;
}

LineMeshes::StraightMeshes LineMeshes::GetStraightData() {
    return {Made(straight_.line), Made(straight_.point)};
}

void LineMeshes::BuildStraightData() {
    if (!std::exchange(linesChanged_, false)) return;
    Engine::MeshData& mesh = Refill(straight_.line);
    for (const auto& [key, line] : *lines_) {
        const Vec3 direction = Engine::Normalized(line.End - line.Start);
        // A line of length 10 is drawn for 9.4 units, and u runs from 0 to 10 over them.
        AddRibbon(mesh, {line.Start, 0}, {line.End - direction * kLineEndGap, glm::distance(line.Start, line.End)},
                  direction, line.Color);
    }
}

// ---- Links

int LineMeshes::AddLink(int startUID, int endUID) {
    const WorldObjectPtr start = WorldObjects().GetObjectData(startUID);
    // Both objects must be known now. The colour is settled here from the first one, and does not
    // follow a later change of owner or team.
    if (!links_ || !start || !WorldObjects().GetObjectData(endUID)) return 0;
    return links_->insert_or_assign(NextKey(), LinkData{startUID, endUID, RelationColor(*start)}).first->first;
}

bool LineMeshes::RemoveLink(int key) {
    if (links_) links_->erase(key);
    return links_.has_value();
}

void LineMeshes::ClearLines() {
    if (!lines_) return;
    InitLines();
    // Has the next BuildStraightData empty its mesh. The march meshes are emptied at once by the
    // pair of calls below, which swaps in empty lists.
    linesChanged_ = true;
    BeginMarch();
    EndMarch();
}

LineMeshes::MeshPtr LineMeshes::GetLinkData() {
    return Made(linkMesh_);
}

void LineMeshes::BuildLinkData() {
    // Emptied before the test, so that no old links stay visible once the list is gone.
    Engine::MeshData& mesh = Refill(linkMesh_);
    if (!links_) return;
    for (const auto& [key, link] : *links_) {
        const Engine::SceneObject* start = ViewOf(link.startUID);
        const Engine::SceneObject* end = ViewOf(link.endUID);
        // The link itself is kept, and is drawn again as soon as both objects have a view.
        if (!start || !end) continue;
        const Vec3 a = start->Position(), b = end->Position();
        // Objects 10 apart get a ribbon of 8, with u from -8 at the start to 0 at the end. At a
        // distance of 2 or less there is no room between the gaps.
        const float length = glm::distance(a, b) - 2 * kLinkGap;
        if (length <= 0) continue;
        const Vec3 direction = Engine::Normalized(b - a);
        AddRibbon(mesh, {a + direction * kLinkGap, -length}, {b - direction * kLinkGap, 0}, direction, link.color, 1);
    }
}

// ---- Marches

void LineMeshes::BeginMarch() {
    for (MarchMeshData* march : {&marchLine_, &marchPoint_, &enemyMarchLine_}) {
        // What the mesh gave back may hold more than the four lists that a march fills.
        Empty(march->pending);
        march->pending.normals.clear();
        march->pending.subMeshes.resize(1);
    }
}

void LineMeshes::UpdateMarch(const WorldObjectData& object) {
    // A unit that stops marching is simply not gathered again, and its ribbon is gone after the
    // next EndMarch.
    if (object.UnitState() != Unit::eMarch) return;
    if (const auto path = object.Path()) AddMarchPath(*path, RelationColor(object));
}

void LineMeshes::AddMarchPath(const std::vector<Vec3>& corners, Engine::Color color) {
    if (corners.size() < 2) return;
    // The path is trimmed by moving its ends inward, without copying its corners: [first, last] are what is left of
    // it, with start and end in place of the corners at those two indices.
    size_t first = 0, last = corners.size() - 1;
    Vec3 start = corners[first];
    // Whole stretches shorter than what is left to trim are dropped. With corners at x = 0, 0.4
    // and 5, the first stretch uses up 0.4 of the gap, and the other 0.6 puts the start at x = 1,
    // in place of corner 1.
    for (float length = kMarchGap;; ++first) {
        if (first == last) return;
        const float stretch = glm::distance(corners[first + 1], corners[first]);
        if (length <= stretch) {
            start = Engine::MoveTowards(corners[first], corners[first + 1], length);
            break;
        }
        length -= stretch;
    }
    const auto point = [&](size_t index) { return index == first ? start : corners[index]; };
    Vec3 end = corners[last];
    for (float length = kMarchGap;; --last) {
        if (last == first) return;
        // Measured from the trimmed start, so that the two gaps can't overlap. In the same example
        // the end comes to x = 4; a path shorter than 2 runs out of corners and draws nothing.
        const Vec3 before = point(last - 1);
        const float stretch = glm::distance(before, corners[last]);
        if (length <= stretch) {
            end = Engine::MoveTowards(corners[last], before, length);
            break;
        }
        length -= stretch;
    }

    // Goes backwards from the destination, so that u is the distance left to go. Pieces of 3 and
    // then 2 units get u from 5 to 2 and from 2 to 0: they agree at the bend, and the pattern on
    // the remaining path stays put while the unit advances.
    float toDestination = 0;
    for (size_t index = last; index > first; --index) {
        const Vec3 from = point(index - 1), to = index == last ? end : corners[index];
        const float length = glm::distance(from, to);
        AddRibbon(marchLine_.pending, {from, toDestination + length}, {to, toDestination},
                  Engine::Normalized(to - from), color);
        toDestination += length;
    }
}

// The mesh takes the gathered lists, and the next step refills the ones that it gave up, keeping their storage.
void LineMeshes::EndMarch() {
    // Meshes are swapped even when nothing was gathered for them, which removes the ribbons of the
    // step before.
    for (MarchMeshData* march : {&marchLine_, &marchPoint_, &enemyMarchLine_}) {
        std::swap(Made(march->mesh)->Edit(), march->pending);
    }
}

// Builds nothing itself: the mesh holds what the last EndMarch gave it, and is empty before the
// first.
LineMeshes::MeshPtr LineMeshes::BuildMarchLine() {
    return Made(marchLine_.mesh);
}

LineMeshes::MeshPtr LineMeshes::BuildMarchPoint() {
    return Made(marchPoint_.mesh);
}

LineMeshes::MeshPtr LineMeshes::BuildEnemyMarchLine() {
    return Made(enemyMarchLine_.mesh);
}

}  // namespace Orv::Data
