#pragma once

#include <functional>
#include <memory>
#include <vector>

struct MP_WorldData;

// An A* search over the hexes of a level. Armies march on the navigation mesh instead.
namespace Pathfinding {

class Node {
public:
    virtual ~Node() = default;

    virtual int fCost() const { return hCost + gCost; }
    // Of entering this hex.
    virtual int mCost() const { return 0; }
    virtual bool isWalkable() const { return mCost() != 0; }

    int x = 0;
    int y = 0;
    // The cost from the start, and the estimate of the rest.
    int gCost = 0;
    int hCost = 0;
    Node* parentNode = nullptr;
};

// Passable by its terrain alone.
class WorldNode : public Node {
public:
    int mCost() const override;
};

// Also blocked by an army that stands on it.
class HexNode final : public WorldNode {
public:
    bool isWalkable() const override;

    // A search may end on an occupied hex.
    bool isEndNode = false;
};

class Grid {
public:
    virtual ~Grid() = default;

    // Only those that can be entered.
    virtual std::vector<Node*> GetNeighbours(const Node& node) = 0;
    virtual int GetDistance(const Node& a, const Node& b) const = 0;
};

// One node for each hex of a level. The nodes live as long as the grid, and keep their costs between searches.
template <class NodeType>
class LevelGrid final : public Grid {
public:
    // None without a level.
    static std::unique_ptr<LevelGrid> Create(const MP_WorldData* level);

    // By column and y >> 1; none outside the grid.
    NodeType* GetNode(int x, int j);

    std::vector<Node*> GetNeighbours(const Node& node) override;
    int GetDistance(const Node& a, const Node& b) const override;

    std::vector<std::vector<NodeType>> Nodes;
};

using WorldGrid = LevelGrid<WorldNode>;
using HexGrid = LevelGrid<HexNode>;

using PathfindingJobComplete = std::function<void(const std::vector<Node*>&)>;

class Pathfinder {
public:
    Pathfinder(Grid& grid, Node* start, Node* target, PathfindingJobComplete callback = {})
        : gridBase(grid), startPosition(start), endPosition(target), completeCallback(std::move(callback)) {}

    // Searches, and then calls back.
    void FindPath();
    void NotifyComplete() const;

    Grid& gridBase;
    Node* startPosition;
    Node* endPosition;
    PathfindingJobComplete completeCallback;
    // From the first step to the target; empty when there is no way, or no need to move.
    std::vector<Node*> foundPath;

private:
    std::vector<Node*> Search() const;
};

}  // namespace Pathfinding
