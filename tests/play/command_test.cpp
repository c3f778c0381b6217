#include "play/launch.hpp"
#include "proto/unit.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/events/world_event.hpp"

using namespace testing;
using Engine::IVec2;
using Orv::Unit;
using Playtest::UnitView;

namespace {

// The first stage, after its opening words, with both heroes still in their castle.
class Commanding : public Testing::Launch {
protected:
    void SetUp() override {
        for (const char* node : {"checkToggle", "comfirmBtn", "NewGame", "Start1"}) Tap(node);
        game->Wait(5);
        Picture("story");
        HearTheStory();
    }
    void TearDown() override { EXPECT_EQ(game->Look().errors, 0); }

    std::optional<UnitView> Own(Unit::EType kind) const {
        for (const UnitView& unit : game->Look().units) {
            if (unit.kind == kind && unit.owner == 0) return unit;
        }
        return std::nullopt;
    }
    UnitView Army() const { return Own(Unit::eArmy).value(); }

    std::vector<IVec2> Heroes() const {
        std::vector<IVec2> buttons;
        for (const Playtest::UiNode& node : game->Look().ui) {
            if (node.path.starts_with("UIMain/TroopsListRoot/")) buttons.push_back(node.Middle());
        }
        return buttons;
    }

    void DragHeroTo(IVec2 point) {
        game->Drag(Heroes().at(0), point, 0.5f);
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

TEST_F(Commanding, GivingUpAndPlayingAgainStartsTheStageAfresh) {
    const size_t units = game->Look().units.size();
    DragHeroTo({860, 420});
    for (const char* node : {"_purchaseBtn", "Setting", "regameBtn", "yesBtn"}) Tap(node);
    Picture("defeat");
    EXPECT_TRUE(game->Look().paused);
    Tap("m_LoseAgainBtn");
    game->Wait(5);
    EXPECT_EQ(game->Look().screen, "UIStory");
    HearTheStory();
    EXPECT_FALSE(game->Look().paused);
    EXPECT_FALSE(Own(Unit::eArmy));
    EXPECT_EQ(game->Look().units.size(), units);
    EXPECT_THAT(Heroes(), SizeIs(2)) << "the script has given the second hero again";
}

TEST_F(Commanding, TheMainGoalEndsTheStageWithItsBadgeAndOpensTheNext) {
    constexpr int kCinderHostBeaten = 101;
    Orv::Data::Database().WorldEvents()->EventValueChange(kCinderHostBeaten, 1);
    game->Wait(4);
    Picture("victory");
    EXPECT_TRUE(game->Look().Find("Goal0/New/Label"));
    EXPECT_FALSE(game->Look().Find("Goal1/New/Label"));
    for (const char* node : {"m_WinLeaveBtn", "NewGame"}) Tap(node);
    EXPECT_FALSE(CanTap("pic3"));
    for (const char* node : {"pic2", "Start2"}) Tap(node);
    game->Wait(5);
    EXPECT_EQ(game->Look().screen, "UIStory");
}

}  // namespace
