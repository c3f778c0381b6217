#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/color.hpp"
#include "engine/scene/component.hpp"

// "Terrain/CityArea/<level>": JSON with these names as keys.
struct CityAreaData {
    struct Pos {
        void Describe(Engine::Fields& fields);

        int x = 0;
        int y = 0;
    };

    struct Data {
        void Describe(Engine::Fields& fields);

        int id = 0;
        std::vector<Pos> poses;
    };

    void Describe(Engine::Fields& fields);

    std::vector<Data> data;
};

// Keeps one border around each player's cities. It sits on the scene's controller, beside the terrain renderer.
class CityArea final : public Engine::Component {
public:
    // None in a scene without one.
    static CityArea* Instance();

    void Initialize(const std::string& levelName);
    // In place of the border that the player had.
    void SetArea(int64_t orvid, const std::vector<int>& cityID, Engine::Color inLineColor, Engine::Color outLineColor);
    void ClearAll();

    void OnCreate() override;

private:
    void Clear(int64_t orvid);

    std::optional<CityAreaData> cityAreaData;
    std::map<int64_t, int> frontierKeys;
};
