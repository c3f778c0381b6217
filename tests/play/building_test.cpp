/*
 * Plays the construction of buildings in the first stage by taps, drags and keys, and reads the
 * outcome from the snapshots that Look() gives: the screen on top, the pause, the gold and the
 * player's units. The fixture finds those units, opens a menu on one and hunts for a card in a
 * scrolling list, and the tests chain these steps. A step needs the screen that the step before it
 * left, so the screen changes on which later taps depend are asserted. Snapshots don't follow the
 * game, which is why units are looked up again after the camera or the city has changed.
 */
#include <nlohmann/json.hpp>

#include "play/launch.hpp"
#include "proto/unit.hpp"
#include "simserver/database/simulate_db_manager.hpp"

using namespace testing;
using Engine::IVec2;
using Orv::Unit;
using Playtest::UnitView;

namespace {

// The subid that a Market has in the database once it has been expanded by the Bazaar card.
constexpr int kBazaar = 27;

// The first stage, after its opening words.
class Building : public Testing::FirstStage {
protected:
    // Owner 0 is the player. The list keeps the order of the snapshot; with no such unit it is
    // empty, and the callers' at(0) then throws and fails the test.
    std::vector<UnitView> Own(Unit::EType kind) const {
        std::vector<UnitView> units;
        for (const UnitView& unit : game->Look().units) {
            if (unit.kind == kind && unit.owner == 0) units.push_back(unit);
        }
        return units;
    }

    // The unit must be in view, or value() throws. The tap goes to where the unit stood when its
    // view was taken, so an old view works only while the camera has not moved. The waits give
    // first the menu and then the chosen screen time to appear.
    void OpenMenuOf(const UnitView& unit, std::string_view item) {
        game->Tap(unit.screen.value());
        game->Wait(0.5f);
        Tap(item);
        game->Wait(1);
    }

    // The card of that name, once it is wholly in view: the list opens at its end, and is dragged down.
    void TapCard(std::string_view name) {
        for (int scroll = 0; scroll < 3; ++scroll) {
            for (const Playtest::UiNode& node : game->Look().ui) {
                // A title less than 30 high counts as not wholly in view, so the list is dragged
                // on instead.
                if (node.path.ends_with("BuildingCard/Texts/title") && node.text == name && node.size.y >= 30) {
                    game->Tap(node.Middle());
                    game->Wait(1);
                    return;
                }
            }
            const Playtest::UiNode list = game->Look().Find("BuildingCardGroup").value();
            // The drag stays 10 pixels inside the list at both ends: in a list 400 high it runs
            // from 10 to 390, which moves the cards by up to 380.
            const IVec2 top = list.corner + IVec2(list.size.x / 2, 10);
            game->Drag(top, top + IVec2(0, list.size.y - 20), 0.4f);
            game->Wait(0.5f);
        }
        // This failure does not stop the test by itself; the check of the screen that follows in
        // the caller shows where it led.
        ADD_FAILURE() << "no card " << name;
    }

    std::string TextOf(std::string_view node) const {
        const auto found = game->Look().Find(node);
        return found ? found->text : "";
    }
};

TEST_F(Building, ACityBuildsExpandsAndDemolishesByTapsAlone) {
    const UnitView castle = Own(Unit::eCastle).at(0);
    const size_t buildings = Own(Unit::eBuilding).size();
    const std::string income = TextOf("UIMain/Realm/CoinGrowingValue_Style2_20");

    OpenMenuOf(castle, "i_CraftBuilding");
    ASSERT_EQ(game->Look().screen, "UISelectBuilding");
    EXPECT_TRUE(game->Look().paused);
    TapCard("Market");
    ASSERT_EQ(game->Look().screen, "UICraftBuilding");
    EXPECT_TRUE(game->Look().paused);

    // The hex to the right of the castle, where the camera now looks at the city from above.
    const IVec2 city = Own(Unit::eCastle).at(0).screen.value();
    // The view in castle dates from before the camera moved, hence the fresh lookup for the city's
    // place on the screen.
    const IVec2 aside = city + IVec2(130, 0);
    game->Tap(aside);
    game->Wait(0.5f);
    // Read just before the purchase, so that little income can blur the price.
    const int64_t gold = game->Look().gold;
    Tap("okBtn");
    // Asserted because the next line takes the last building for the new one, which is wrong if
    // none was added.
    ASSERT_EQ(Own(Unit::eBuilding).size(), buildings + 1);
    const UnitView market = Own(Unit::eBuilding).back();
    // A building stands on a hex and not on the tapped pixel, so it may be up to 50 pixels off.
    EXPECT_LT(glm::distance(Engine::Vec2(market.screen.value()), Engine::Vec2(aside)), 50);
    // From 1000 gold at most 720 may be left: 300 spent, with up to 20 earned meanwhile.
    EXPECT_LE(game->Look().gold, gold - 300 + 20);
    EXPECT_EQ(game->Look().screen, "UISelectBuilding");

    Tap("UISelectBuilding/Window/CloseButton");
    game->Wait(1);
    EXPECT_EQ(game->Look().screen, "UIMain");
    EXPECT_FALSE(game->Look().paused);
    EXPECT_NE(TextOf("UIMain/Realm/CoinGrowingValue_Style2_20"), income);

    OpenMenuOf(Own(Unit::eBuilding).back(), "i_Expand");
    ASSERT_EQ(game->Look().screen, "UISelectBuilding");
    TapCard("Bazaar");
    Tap("yesBtn");
    game->Wait(1);
    // The uid is the one from before the expansion, which proves that the same unit was changed
    // and not replaced.
    EXPECT_EQ(Orv::Data::Database().GetUnit(market.uid)->subid(), kBazaar);
    EXPECT_EQ(game->Look().screen, "UIMain");

    OpenMenuOf(Own(Unit::eBuilding).back(), "i_Info");
    // The title stays that of the Market, although the subid is now the Bazaar's.
    EXPECT_EQ(TextOf("BuildingInfoWidget/Window/Title/TitleText"), "Market");
    Tap("BuildingInfoWidget/Window/CloseButton");

    OpenMenuOf(Own(Unit::eBuilding).back(), "i_Remove");
    game->Wait(3);
    EXPECT_EQ(Own(Unit::eBuilding).size(), buildings);

    OpenMenuOf(Own(Unit::eCastle).at(0), "i_Info");
    EXPECT_EQ(TextOf("StrongholdInfoWidget/Window/hp/title"), "Walls");
    Tap("StrongholdInfoWidget/Window/CloseButton");
    game->Wait(1);
    EXPECT_FALSE(game->Look().Find("StrongholdInfoWidget/Window/hp/title"));
}

TEST_F(Building, TooLittleGoldIsRefusedWithItsReason) {
    const UnitView castle = Own(Unit::eCastle).at(0);
    // Spends the gold on Barracks until less than 400 is left. The bound of four ends the loop
    // even if the gold does not fall.
    for (int bought = 0; bought < 4 && game->Look().gold >= 400; ++bought) {
        OpenMenuOf(Own(Unit::eCastle).at(0), "i_CraftBuilding");
        TapCard("Barracks");
        // A refused card leaves the list open, so there is nothing to confirm.
        if (game->Look().screen != "UICraftBuilding") break;
        Tap("okBtn");
        Tap("UISelectBuilding/Window/CloseButton");
    }
    ASSERT_LT(game->Look().gold, 400);
    OpenMenuOf(castle, "i_CraftBuilding");
    TapCard("Barracks");
    EXPECT_EQ(game->Look().screen, "UISelectBuilding");
    EXPECT_EQ(TextOf("PromptMessageWidget/Plate/messageText"), "Not enough gold.");
}

TEST_F(Building, TheScreensLeaveByEscapeAndOpenAgain) {
    // The second round shows that leaving by Escape left nothing behind that keeps the screens
    // from opening again.
    for (int round = 0; round < 2; ++round) {
        OpenMenuOf(Own(Unit::eCastle).at(0), "i_CraftBuilding");
        ASSERT_EQ(game->Look().screen, "UISelectBuilding") << round;
        game->Wait(1);
        // The list still moves while the game stands.
        EXPECT_TRUE(game->Look().paused);
        TapCard("Farmstead");
        ASSERT_EQ(game->Look().screen, "UICraftBuilding") << round;
        // One Escape here goes straight to the main screen, past the list of cards.
        game->Key("Escape");
        game->Wait(1.5f);
        EXPECT_EQ(game->Look().screen, "UIMain") << round;
        EXPECT_FALSE(game->Look().paused) << round;

        OpenMenuOf(Own(Unit::eCastle).at(0), "i_CraftBuilding");
        ASSERT_EQ(game->Look().screen, "UISelectBuilding") << round;
        game->Key("Escape");
        game->Wait(1.5f);
        EXPECT_EQ(game->Look().screen, "UIMain") << round;
        EXPECT_FALSE(game->Look().paused) << round;
    }
    // The castle's and a building's info close by Escape, without the question whether to leave.
    for (const auto& [unit, title] : {std::pair{Own(Unit::eCastle).at(0), "StrongholdInfoWidget/Window/hp/title"},
                                      {Own(Unit::eBuilding).at(0), "BuildingInfoWidget/Window/Title/TitleText"}}) {
        OpenMenuOf(unit, "i_Info");
        ASSERT_TRUE(game->Look().Find(title)) << title;
        game->Key("Escape");
        game->Wait(1);
        EXPECT_FALSE(game->Look().Find(title)) << title;
        EXPECT_FALSE(game->Look().Find("YesMessage/Window/Title/TitleText")) << title;
    }
    // The map takes orders again.
    OpenMenuOf(Own(Unit::eBuilding).at(0), "i_Remove");
    game->Wait(3);
    // Empty because the stage begins with a single building and this test has built none.
    EXPECT_TRUE(Own(Unit::eBuilding).empty());
}

}  // namespace
