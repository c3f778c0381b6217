#include "play/launch.hpp"
#include "proto/unit.hpp"

using namespace testing;

namespace {

using Orv::Unit;
using Playtest::UnitView;

// The first stage, after its opening words, on the main screen.
class RealmMap : public Testing::Launch {
protected:
    void SetUp() override {
        for (const char* node : {"checkToggle", "comfirmBtn", "NewGame", "Start1"}) Tap(node);
        game->Wait(5);
        HearTheStory();
    }
    void TearDown() override { EXPECT_EQ(game->Look().errors, 0); }

    void Picture(const std::string& name) {
        if (const char* folder = getenv("ORV_TEST_PICTURES"))
            game->Shot(std::filesystem::path(folder) / (name + ".png"));
    }

    // A castle of another force that stands in the middle of the screen.
    bool ForeignCastleInView() const {
        return std::ranges::any_of(game->Look().units, [](const UnitView& unit) {
            return unit.kind == Unit::eCastle && unit.owner != 0 && unit.screen &&
                   glm::distance(Engine::Vec2(*unit.screen), Engine::Vec2(640, 360)) < 160;
        });
    }
    bool Shows(std::string_view node) const { return game->Look().Find(node).has_value(); }
};

TEST_F(RealmMap, TheMapPausesZoomsToDetailAndATapOnACityTakesTheCameraThere) {
    ASSERT_EQ(game->Look().screen, "UIMain");
    EXPECT_FALSE(ForeignCastleInView());
    Tap("HomeBtn");
    EXPECT_EQ(game->Look().screen, "UIMap");
    EXPECT_TRUE(game->Look().paused);
    std::vector<std::string> forces;
    for (const Playtest::UiNode& node : game->Look().ui) {
        if (node.path.ends_with("Forces/ForceItem/Name")) forces.push_back(node.text);
    }
    EXPECT_THAT(forces, ElementsAre("Dawnwatch", "Cinder Host", "Greenmantle", "Vesper Throne"));
    EXPECT_TRUE(Shows("Area6/CountryIcon_Small"));
    EXPECT_FALSE(Shows("Area6/CountryIcon/Txt_CountryName_Style22"));
    Picture("map");

    // The legend slides away and back.
    const int legend = game->Look().Find("Wheat_Title_Style4")->corner.x;
    Tap("Btn_InfoSwitch");
    EXPECT_FALSE(Shows("Wheat_Title_Style4"));
    Tap("Btn_InfoSwitch");
    EXPECT_EQ(game->Look().Find("Wheat_Title_Style4")->corner.x, legend);

    for (int step = 0; step < 6; ++step) {
        game->Wheel(3);
        game->Wait(0.2f);
    }
    EXPECT_TRUE(game->Look().paused);
    ASSERT_TRUE(Shows("Area6/CountryIcon/Txt_CountryName_Style22"));
    EXPECT_EQ(game->Look().Find("Area6/CountryIcon/Txt_CountryName_Style22")->text, "Highcrown");
    Picture("map-detail");
    Tap("Area6/CountryIcon");
    game->Wait(1);
    EXPECT_EQ(game->Look().screen, "UIMain");
    EXPECT_FALSE(game->Look().paused);
    EXPECT_TRUE(ForeignCastleInView());
}

TEST_F(RealmMap, TheMapLeavesByItsButtonAndByEscapeAndOpensAgain) {
    for (int visit = 0; visit < 2; ++visit) {
        Tap("HomeBtn");
        ASSERT_EQ(game->Look().screen, "UIMap");
        Tap("Btn_Back");
        game->Wait(0.5f);
        EXPECT_EQ(game->Look().screen, "UIMain");
        EXPECT_FALSE(game->Look().paused);
        Tap("HomeBtn");
        ASSERT_EQ(game->Look().screen, "UIMap");
        game->Key("Escape");
        game->Wait(1);
        EXPECT_EQ(game->Look().screen, "UIMain");
        EXPECT_FALSE(game->Look().paused);
        EXPECT_FALSE(ForeignCastleInView());
    }

    // The main screen still answers: the bonus list folds out and away.
    Tap("AttributeWidget/m_OpenBtn");
    EXPECT_TRUE(Shows("AttributeWidget/m_Root/m_EmptyRoot"));
    Picture("bonuses");
    Tap("AttributeWidget/m_OpenBtn");
    EXPECT_FALSE(Shows("AttributeWidget/m_Root/m_EmptyRoot"));
}

}  // namespace
