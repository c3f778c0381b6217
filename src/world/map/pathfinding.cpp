/*
 * Runs A* over a grid of hex nodes, where entering a hex costs what the world manager says at that
 * moment. The caller picks start and target from the grid, and the search writes costs and parent
 * links into those same nodes. So two searches must not use one grid at the same time, and the
 * pointers of a path last only as long as its grid.
 */
#include "world/map/pathfinding.hpp"

#include <algorithm>
#include <unordered_set>

#include "data/data_system.hpp"
#include "terrain/level/level_records.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/map/world_manager.hpp"
#include "world/objects/world_object_pool.hpp"

namespace Pathfinding {

bool HexNode::isWalkable() const {
    // A broken troop does not block the hex, and the end node skips the lookup, but the terrain
    // must still be passable in both cases.
    const WorldObjectPtr occupant = isEndNode ? nullptr : WorldObjects().GetObjectDataByNextPos({x, y});
    if (occupant && Orv::IsTroop(occupant->UnitType()) && occupant->UnitState() != Orv::Unit::eBroken) return false;
    return WorldNode::isWalkable();
}

int WorldNode::mCost() const {
    return Orv::DataSystem::WorldManager().GetHexMoveCost(x, y);
}

template <class NodeType>
std::unique_ptr<LevelGrid<NodeType>> LevelGrid<NodeType>::Create(const MP_WorldData* level) {
    if (!level) return nullptr;
    auto grid = std::make_unique<LevelGrid>();
    // A file may state a size that its hex map does not have.
    for (int x = 0; x < level->WorldWidth && x < std::ssize(level->HexMap); ++x) {
        std::vector<NodeType>& column = grid->Nodes.emplace_back();
        for (int j = 0; j < level->WorldHeight >> 1 && j < std::ssize(level->HexMap[x]); ++j) {
            NodeType& node = column.emplace_back();
            node.x = x;
            // x and y of a hex are both even or both odd: in column 3, j = 2 gives y = 5, and 5 >>
            // 1 gives 2 again.
            node.y = 2 * j + (x & 1);
        }
    }
    return grid;
}

template <class NodeType>
NodeType* LevelGrid<NodeType>::GetNode(int x, int j) {
    return x >= 0 && j >= 0 && x < std::ssize(Nodes) && j < std::ssize(Nodes[x]) ? &Nodes[x][j] : nullptr;
}

template <class NodeType>
std::vector<Node*> LevelGrid<NodeType>::GetNeighbours(const Node& node) {
    constexpr Vector2i kSteps[] = {{-2, 0}, {-1, -1}, {-1, 1}, {2, 0}, {1, 1}, {1, -1}};
    std::vector<Node*> neighbours;
    for (const Vector2i step : kSteps) {
        // The shift rounds down, so y = -1 gives j = -1 and is rejected; a division by 2 would
        // give 0, a real hex.
        Node* neighbour = GetNode(node.x + step.x, (node.y + step.y) >> 1);
        if (neighbour && neighbour->isWalkable()) neighbours.push_back(neighbour);
    }
    return neighbours;
}

template <class NodeType>
int LevelGrid<NodeType>::GetDistance(const Node& a, const Node& b) const {
    return HexUtility::HexDistance(HexUtility::InvTransHexAddress(a.x, a.y), HexUtility::InvTransHexAddress(b.x, b.y));
}

// The members are defined in this source file, so a grid of another node type needs its own line
// here to link.
template class LevelGrid<WorldNode>;
template class LevelGrid<HexNode>;

void Pathfinder::FindPath() {
    foundPath = startPosition && endPosition ? Search() : std::vector<Node*>();
    NotifyComplete();
}

void Pathfinder::NotifyComplete() const {
    if (completeCallback) completeCallback(foundPath);
}

std::vector<Node*> Pathfinder::Search() const {
    std::vector<Node*> open{startPosition};
    std::unordered_set<const Node*> closed;
    // Nodes keep the values of earlier searches. Only the start needs a reset, since any other hex
    // gets new ones when it is first reached.
    startPosition->gCost = 0;

    while (!open.empty()) {
        const auto best =
            std::ranges::min_element(open, {}, [](Node* one) { return std::pair(one->fCost(), one->hCost); });
        Node* current = *best;
        open.erase(best);
        closed.insert(current);

        if (current == endPosition) {
            std::vector<Node*> path;
            // The start is left out, so a search from a hex to itself gives an empty path.
            for (; current != startPosition; current = current->parentNode) path.push_back(current);
            std::ranges::reverse(path);
            return path;
        }

        for (Node* neighbour : gridBase.GetNeighbours(*current)) {
            if (closed.contains(neighbour)) continue;
            const int cost = current->gCost + neighbour->mCost();
            const bool isOpen = std::ranges::find(open, neighbour) != open.end();
            if (isOpen && cost >= neighbour->gCost) continue;
            neighbour->gCost = cost;
            neighbour->hCost = gridBase.GetDistance(*neighbour, *endPosition);
            neighbour->parentNode = current;
            if (!isOpen) open.push_back(neighbour);
        }
    }
    return {};
}

}  // namespace Pathfinding
