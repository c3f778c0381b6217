#include "world/hex_info.hpp"

#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "support/game_test.hpp"
#include "world/hex/hex_utility.hpp"

namespace Testing {
namespace {

class HexInfo : public GameTest {
protected:
    static constexpr int kPlains = 8, kSea = 96;

    HexInfoPoint& Place(int x, int y, int blend) {
        manager->SetInfoPoint(HexUtility::Hex2Position(x, y), {.Blend = blend}, x, y >> 1, x, y);
        return *manager->GetUsingPoints().back();
    }

    static bool Shows(const HexInfoPoint& point, std::string_view name) {
        const auto material = Engine::Resources::Load<Engine::Material>(name);
        return material && point.GetComponent<Engine::Renderer>()->SharedMaterial() == material;
    }

    HexInfoManager* manager = Make("HexInfoManager: {}")->GetComponent<HexInfoManager>();
};

TEST_F(HexInfo, TilesAreFoundReusedAndEndWithTheirManager) {
    const Engine::Ref<HexInfoPoint> first = &Place(4, 2, kPlains);
    Place(4, 2, kSea);
    EXPECT_EQ(manager->SelectHexInfoPoint(ToVector3s(HexUtility::Hex2Position(4, 2))), first);

    manager->RecyclePoints();
    EXPECT_EQ(manager->SelectHexInfoPoint(4, 2), nullptr);
    EXPECT_FALSE(first->Object().ActiveSelf());
    EXPECT_EQ(&Place(6, 2, 60 << 3), first);
    EXPECT_EQ(first->Object().Path(), "HexInfoCollector/Hex Info (6,2)");
    EXPECT_EQ(first->Type, "未知");
    EXPECT_EQ(first->MoveDescription, "未知");
    EXPECT_TRUE(first->Object().ActiveSelf() && Shows(*first, "HexWalkable"));

    manager->Object().Destroy();
    RunFrames(2);
    EXPECT_FALSE(first);
}

TEST_F(HexInfo, ABornPointIsAlwaysOpenGround) {
    HexInfoPoint& point = Place(4, 2, kPlains);
    point.ChangeMoveable();
    EXPECT_EQ(point.GetData().Blend, kSea);
    EXPECT_EQ(point.MoveDescription, "否");
    EXPECT_TRUE(Shows(point, "HexUnWalkable"));

    point.SetBornUnit(true, MysteryTeamType::Enemy);
    EXPECT_TRUE(point.IsMoveable() && Shows(point, "HexEnemyBorn"));
    point.ChangeMoveable();
    EXPECT_EQ(point.GetData().Blend, kPlains);
}

}  // namespace
}  // namespace Testing
