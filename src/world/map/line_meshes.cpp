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
    float u;
};

void AddRibbon(Engine::MeshData& mesh, RibbonEnd from, RibbonEnd to, Vec3 direction, Engine::Color color, float w = 0) {
    const Vec3 side = glm::cross(direction, Engine::kUp) * kHalfWidth;
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    for (const RibbonEnd& end : {from, to}) {
        mesh.positions.insert(mesh.positions.end(), {end.point - side, end.point + side});
        mesh.uvs.insert(mesh.uvs.end(), {Vec3(end.u, 0, w), Vec3(end.u, 1, w)});
    }
    mesh.colors.insert(mesh.colors.end(), 4, color);
    for (const uint32_t corner : {0, 1, 2, 3, 2, 1}) mesh.Triangles().push_back(first + corner);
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

void CutEnd(std::vector<Vec3>& path, float length) {
    for (; path.size() > 1; path.pop_back()) {
        const Vec3 before = path[path.size() - 2];
        const float stretch = glm::distance(before, path.back());
        if (length <= stretch) {
            path.back() = Engine::MoveTowards(path.back(), before, length);
            return;
        }
        length -= stretch;
    }
}

Engine::Color RelationColor(const WorldObjectData& object) {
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
    linesChanged_ = false;
    for (MeshPtr* mesh :
         {&straight_.line, &straight_.point, &linkMesh_, &marchLine_.mesh, &marchPoint_.mesh, &enemyMarchLine_.mesh}) {
        if (*mesh) std::exchange(*mesh, nullptr)->Clear();
    }
    BeginMarch();
}

int LineMeshes::NextKey() {
    return lastKey_ = lastKey_ % std::numeric_limits<int>::max() + 1;
}

// ---- Straight lines

int LineMeshes::AddLine(Vec3 start, Vec3 end, Engine::Color color) {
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
        AddRibbon(mesh, {line.Start, 0}, {line.End - direction * kLineEndGap, glm::distance(line.Start, line.End)},
                  direction, line.Color);
    }
}

// ---- Links

int LineMeshes::AddLink(int startUID, int endUID) {
    const WorldObjectPtr start = WorldObjects().GetObjectData(startUID);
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
    linesChanged_ = true;
    BeginMarch();
    EndMarch();
}

LineMeshes::MeshPtr LineMeshes::GetLinkData() {
    return Made(linkMesh_);
}

void LineMeshes::BuildLinkData() {
    Engine::MeshData& mesh = Refill(linkMesh_);
    if (!links_) return;
    for (const auto& [key, link] : *links_) {
        const Engine::SceneObject* start = ViewOf(link.startUID);
        const Engine::SceneObject* end = ViewOf(link.endUID);
        if (!start || !end) continue;
        const Vec3 a = start->Position(), b = end->Position();
        const float length = glm::distance(a, b) - 2 * kLinkGap;
        if (length <= 0) continue;
        const Vec3 direction = Engine::Normalized(b - a);
        AddRibbon(mesh, {a + direction * kLinkGap, -length}, {b - direction * kLinkGap, 0}, direction, link.color, 1);
    }
}

// ---- Marches

void LineMeshes::BeginMarch() {
    for (MarchMeshData* march : {&marchLine_, &marchPoint_, &enemyMarchLine_}) Empty(march->pending);
}

void LineMeshes::UpdateMarch(const WorldObjectData& object) {
    if (object.UnitState() != Unit::eMarch) return;
    if (auto path = object.Path()) AddMarchPath(std::move(*path), RelationColor(object));
}

void LineMeshes::AddMarchPath(std::vector<Vec3> corners, Engine::Color color) {
    std::ranges::reverse(corners);
    CutEnd(corners, kMarchGap);
    std::ranges::reverse(corners);
    CutEnd(corners, kMarchGap);

    float toDestination = 0;
    for (; corners.size() > 1; corners.pop_back()) {
        const Vec3 from = corners[corners.size() - 2], to = corners.back();
        const float length = glm::distance(from, to);
        AddRibbon(marchLine_.pending, {from, toDestination + length}, {to, toDestination},
                  Engine::Normalized(to - from), color);
        toDestination += length;
    }
}

void LineMeshes::EndMarch() {
    for (MarchMeshData* march : {&marchLine_, &marchPoint_, &enemyMarchLine_})
        Made(march->mesh)->Edit() = march->pending;
}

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
