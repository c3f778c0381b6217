#include "play/launch.hpp"
#include "proto/unit.hpp"

using namespace testing;
using Engine::IVec2;
using Orv::Unit;
using Playtest::UnitView;

namespace {

// The first stage, with the first hero still in his castle.
class Commanding : public Testing::Launch {
protected:
    void SetUp() override {
        for (const char* node : {"checkToggle", "comfirmBtn", "NewGame", "Start1"}) Tap(node);
        game->Wait(5);
    }
    void TearDown() override { EXPECT_EQ(game->Look().errors, 0); }

    std::optional<UnitView> Own(Unit::EType kind) const {
        for (const UnitView& unit : game->Look().units) {
            if (unit.kind == kind && unit.owner == 0) return unit;
        }
        return std::nullopt;
    }
    UnitView Army() const { return Own(Unit::eArmy).value(); }

    void DragHeroTo(IVec2 point) {
        game->Drag(game->Look().Find("Hero5").value().Middle(), point, 0.5f);
        game->Wait(0.5f);
    }

    void Picture(const std::string& name) {
        if (const char* folder = getenv("ORV_TEST_PICTURES"))
            game->Shot(std::filesystem::path(folder) / (name + ".png"));
    }
};

TEST_F(Commanding, AnArmyIsRaisedMarchesCampsAndGoesHome) {
    DragHeroTo({860, 420});
    ASSERT_TRUE(game->Look().paused);
    const int64_t gold = game->Look().gold;
    Tap("_intiativeSkill");
    Picture("muster");
    Tap("_intiativeSkill");
    EXPECT_EQ(game->Look().Find("_purchaseNum")->text, "400/400");
    Tap("_purchaseBtn");
    EXPECT_FALSE(game->Look().paused);
    EXPECT_NEAR(game->Look().gold, gold - 800, 10);
    game->Wait(8);
    EXPECT_LT(glm::distance(Engine::Vec2(Army().screen.value()), Engine::Vec2(860, 420)), 30);

    const Engine::Vec2 first = Army().position;
    game->Drag(*Army().screen, {640, 560}, 0.5f);
    game->Wait(8);
    EXPECT_LT(Army().position.y, first.y - 4);

    game->Tap(*Army().screen);
    game->Wait(0.5f);
    Picture("menu");
    Tap("i_Camp");
    EXPECT_EQ(Army().state, Unit::eTransformer);
    game->Wait(4);
    game->Tap(*Army().screen);
    Tap("i_Uncamp");
    game->Wait(4);

    game->Drag(*Army().screen, Own(Unit::eCastle)->screen.value(), 0.5f);
    game->Wait(8);
    EXPECT_FALSE(Own(Unit::eArmy));
}

TEST_F(Commanding, NoSoldiersOrAClosedPanelRaiseNothing) {
    DragHeroTo({860, 420});
    const Playtest::UiNode slider = game->Look().Find("_slider").value();
    game->Drag(slider.Middle(), {0, slider.Middle().y}, 0.3f);
    EXPECT_EQ(game->Look().Find("_pruchasePrice")->text, "0");
    Tap("_purchaseBtn");
    EXPECT_TRUE(game->Look().paused);
    game->Key("Escape");
    game->Wait(1);
    EXPECT_FALSE(game->Look().paused);
    EXPECT_FALSE(Own(Unit::eArmy));

    // The map takes orders again.
    game->Tap(Own(Unit::eBuilding)->screen.value());
    Tap("i_Remove");
    game->Wait(3);
    EXPECT_FALSE(Own(Unit::eBuilding));
}

TEST_F(Commanding, AnArmyDraggedOntoAnEnemyCastleBesiegesIt) {
    game->Wheel(-10);
    game->Wait(2);
    const auto enemy = [this] {
        for (const UnitView& unit : game->Look().units) {
            if (unit.kind == Unit::eCastle && unit.owner != 0 && unit.screen) return unit;
        }
        throw std::runtime_error("no enemy castle is in view");
    };
    game->Drag({300, 200}, {300, 480}, 1.5f);
    game->Wait(2);
    const UnitView before = enemy();
    DragHeroTo(*before.screen);
    Tap("_purchaseBtn");
    for (int second = 0; second < 60 && enemy().hp == before.hp; ++second) game->Wait(1);
    game->Wait(3.3f);
    Picture("siege");
    EXPECT_LT(enemy().hp, before.hp);
}

}  // namespace
