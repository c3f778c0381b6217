/*
 * Turns lists of city ids into borders on the ground. Initialize loads the hexes of each city,
 * SetArea gathers those of one player's cities and hands them to DemoFrontier, and the key that
 * comes back is kept by player so that Clear can remove the border later. Initialize has to come
 * before SetArea, which otherwise logs an error and changes nothing.
 */
#include "terrain/borders/city_area.hpp"

#include "terrain/borders/demo_frontier.hpp"
#include "terrain/level/json_file.hpp"

namespace {

Engine::Ref<CityArea> instance;

}  // namespace

void CityAreaData::Pos::Describe(Engine::Fields& fields) {
    fields.Add("x", x);
    fields.Add("y", y);
}

void CityAreaData::Data::Describe(Engine::Fields& fields) {
    fields.Add("id", id);
    fields.Add("poses", poses);
}

void CityAreaData::Describe(Engine::Fields& fields) {
    fields.Add("data", data);
}

CityArea* CityArea::Instance() {
    return instance;
}

void CityArea::OnCreate() {
    instance = this;
}

void CityArea::Initialize(const std::string& levelName) {
    cityAreaData = LevelFile::LoadJson<CityAreaData>("Terrain/CityArea/" + levelName);
}

void CityArea::SetArea(int64_t orvid, const std::vector<int>& cityID, Engine::Color inLineColor,
                       Engine::Color outLineColor) {
    if (!cityAreaData) {
        Engine::Log::Error("city area data not yet initialize!!!!!");
        return;
    }
    // The old border goes first, so a player whose cities have no hexes ends up with none.
    Clear(orvid);
    std::vector<Vector2i> hexes;
    for (const int id : cityID) {
        for (const CityAreaData::Data& area : cityAreaData->data) {
            // The search goes on after a match, so entries that share an id are joined; an unknown
            // id adds nothing.
            if (area.id != id) continue;
            for (const CityAreaData::Pos& pos : area.poses) hexes.push_back({pos.x, pos.y});
        }
    }
    DemoFrontier* drawer = DemoFrontier::Instance();
    // A failed border is stored as key 0, which is harmless to remove because real keys start at
    // 1.
    if (drawer && !hexes.empty()) frontierKeys[orvid] = drawer->AddFrontier(hexes, inLineColor, outLineColor);
}

// Clear takes the entry out even when there is no drawer, so the loop comes to an end.
void CityArea::ClearAll() {
    while (!frontierKeys.empty()) Clear(frontierKeys.begin()->first);
}

void CityArea::Clear(int64_t orvid) {
    const auto border = frontierKeys.extract(orvid);
    if (border && DemoFrontier::Instance()) DemoFrontier::Instance()->RemoveFrontier(border.mapped());
}
