#pragma once

#include <string>
#include <vector>

#include "bake/level/planting.hpp"

namespace Bake::Level {

// The whole level from above, for the map screen.
class MapPicture {
public:
    // `frame` is the description's `picture`.
    MapPicture(const DataNode& frame, const Landscape& land);

    void WriteLand(JobContext& job, const std::string& path, const Ground& ground, std::vector<Plant> plants,
                   const Engine::Image& plantSheet) const;
    void WriteAreas(JobContext& job, const std::string& path) const;
    // A JSON row for each city: where its castle stands on the map screen's picture, from the centre and with y up.
    std::vector<std::string> CityRows() const;

private:
    Engine::Vec3 PointAt(Engine::Vec2 pixel) const;
    Engine::Vec2 PixelOf(Engine::Vec3 point) const;
    void DrawPlant(Engine::Image& picture, const Plant& plant, const Engine::Image& plantSheet) const;
    // How far the point lies inside the area of that city, up to a few world units; 0 outside it.
    float DepthInArea(Engine::Vec3 point, int city) const;

    const Landscape& land_;
    // As (world x, world z): the top left, and the step from one pixel to the next.
    Engine::Vec2 origin_;
    Engine::Vec2 step_;
};

}  // namespace Bake::Level
