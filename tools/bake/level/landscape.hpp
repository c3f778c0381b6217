#pragma once

#include <optional>
#include <vector>

#include "bake/level/legend.hpp"
#include "bake/level/river.hpp"

namespace Bake::Level {

struct PlacedModel {
    MapModel model;
    // In steps of 60 degrees.
    int direction = 0;
    // Whether armies go round it.
    bool solid = true;
};

struct Cell {
    Vector2i hex;
    Engine::Vec3 center;
    const Biome* biome = nullptr;
    std::optional<PlacedModel> model;
    // The id of the city whose area it is in; 0 for none.
    int city = 0;
    // The river that flows along its sides, if any.
    const River* river = nullptr;
};

struct City {
    int id = 0;
    Vector2i castle;
};

// A level as its description gives it (level.hpp). Mistakes throw DataError.
class Landscape {
public:
    Landscape(const DataNode& source, const Legend& legend);
    Landscape(const Landscape&) = delete;

    // In addresses.
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Row by row from the north.
    const std::vector<Cell>& Cells() const { return cells_; }
    const std::vector<City>& Cities() const { return cities_; }
    const std::vector<River>& Rivers() const { return rivers_; }

    // None outside the map.
    const Cell* Find(Vector2i hex) const;
    const Cell* CellAt(Engine::Vec3 point) const;

    bool IsWalkable(Engine::Vec3 point) const;
    bool IsBridgeWithin(float distance, Engine::Vec3 point) const;

private:
    void ReadMap(const DataNode& map, const Legend& legend);
    void ReadRivers(const DataNode& list);
    void ReadBridges(const DataNode& list, const Legend& legend);
    void ReadLandmarks(const DataNode& list, const Legend& legend);
    void ReadCities(const DataNode& list);
    void ShareOutLand();

    Vector2i ReadHex(const DataNode& address) const;
    Cell& At(Vector2i hex) { return cells_[Find(hex) - cells_.data()]; }

    int width_ = 0;
    int height_ = 0;
    std::vector<Cell> cells_;
    std::vector<City> cities_;
    std::vector<River> rivers_;
    // The middle of each.
    std::vector<Engine::Vec3> bridges_;
};

}  // namespace Bake::Level
