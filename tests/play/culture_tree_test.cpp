/*
 * Plays the first stage by taps, keys and wheel turns, and checks the culture tree from both
 * sides. The driver's look at the game gives the texts, the gold, the pause and the screen's name,
 * while the fixture's helpers reach into the live UICultureTree for nodes, link lines and sprites.
 * Those helpers need the tree to be open, so the tests open it before they ask about a technology.
 */
#include "data/data_system.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/box.hpp"
#include "engine/ui/graphics/image.hpp"
#include "play/launch.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "ui/screens/culture/ui_culture_tree.hpp"
#include "widgets/culture/culture_tree_widgets.hpp"
#include "widgets/culture/culture_units.hpp"

namespace {

using Orv::Data::Database;

// The first stage, on its culture tree.
class CultureTreePlay : public Testing::FirstStage {
protected:
    // The technology's ID, and the gold that studying it must take, to the coin.
    static constexpr int kTolls = 25, kTollsPrice = 200;

    void OpenTheTree() {
        Tap("TreeBtn");
        game->Wait(0.5f);
        ASSERT_EQ(game->Look().screen, "UICultureTree");
        EXPECT_TRUE(game->Look().paused);
    }

    // Gives null when no node carries the ID. Where, Width and LightOf use the result unchecked,
    // so they may be asked only about a technology that is on the tree.
    static SkillPointBaseUnit* NodeOf(int tech) {
        for (SkillPointBaseUnit* node : UICultureTree::instance()->SkillPoints()) {
            if (node->ID() == tech) return node;
        }
        return nullptr;
    }

    // Either end counts, so this is the first line in the list that touches the technology.
    static SkillLinkLine* LineTo(int tech) {
        for (SkillLinkLine* line : UICultureTree::instance()->LinkLines()) {
            if (line->EndPoint()->ID() == tech || line->StartPoint()->ID() == tech) return line;
        }
        return nullptr;
    }

    // Where the node is on the screen, in pixels from the top left.
    Engine::IVec2 Where(int tech) const {
        // ScreenRect measures y from the bottom and the driver taps from the top, hence the flip:
        // a middle at y 500 is tapped at 220. It holds only while the window is 720 pixels high.
        const Engine::Rect rect = NodeOf(tech)->RectTrans()->ScreenRect();
        const Engine::Vec2 middle = rect.Center();
        return {static_cast<int>(middle.x), 720 - static_cast<int>(middle.y)};
    }

    static float Width(int tech) { return NodeOf(tech)->RectTrans()->ScreenRect().width; }

    static std::string LightOf(int tech) {
        // The sprite's name tells a lit node from an unlit one; a node without a sprite gives an
        // empty name.
        const auto* image = NodeOf(tech)->Object().Find("bgImg")->GetComponent<Engine::Ui::Image>();
        return image->GetSprite() ? image->GetSprite()->Name() : "";
    }
};

TEST_F(CultureTreePlay, StudyingATechnologyGrowsItsLinkLightsItAndRaisesTheIncome) {
    // Read on the main screen before the tree covers it, and compared once that screen is back.
    const std::string income = Text("CoinGrowingValue_Style2_20");
    OpenTheTree();
    const Engine::IVec2 before = Where(kTolls);
    const float width = Width(kTolls);
    game->Wheel(-3);
    game->Wait(0.5f);
    EXPECT_LT(Width(kTolls), 0.95f * width) << "the wheel zooms out";
    game->Drag({640, 360}, {760, 420}, 0.5f);
    game->Wait(1);
    EXPECT_NE(Where(kTolls), before) << "zoomed and dragged";
    Picture("culture-tree");

    // The exact comparison after the study relies on the pause: no income may arrive in between.
    const int64_t gold = game->Look().gold;
    game->Tap(Where(kTolls));
    game->Wait(0.6f);
    EXPECT_EQ(Text("techName"), "Tolls");
    game->Key("Escape");
    game->Wait(0.6f);
    // Text also gives an empty string for a node that is gone, so this holds once the panel is
    // closed.
    EXPECT_EQ(Text("techName"), "") << "Escape closes the panel first";
    EXPECT_EQ(game->Look().screen, "UICultureTree");
    game->Tap(Where(kTolls));
    game->Wait(0.6f);
    Picture("culture-panel");
    Tap("Study");
    EXPECT_EQ(game->Look().gold, gold - kTollsPrice);
    EXPECT_TRUE(game->Look().paused);
    const SkillLinkLine* link = LineTo(kTolls);
    ASSERT_TRUE(link);
    game->Wait(1);
    // Equality, not nearness: the growth has to end on the full length.
    EXPECT_EQ(link->CurLinkLength(), link->FinalLength());
    EXPECT_EQ(LightOf(kTolls), SmallSkillPointUnit::unlockBgName);
    EXPECT_TRUE(game->Look().paused);

    game->Key("Escape");
    game->Wait(1);
    EXPECT_EQ(game->Look().screen, "UIMain");
    EXPECT_FALSE(game->Look().paused);
    EXPECT_NE(Text("CoinGrowingValue_Style2_20"), income);

    OpenTheTree();
    EXPECT_EQ(LightOf(kTolls), SmallSkillPointUnit::unlockBgName);
    Tap("BackButton");
    game->Wait(1);
    EXPECT_EQ(game->Look().screen, "UIMain");
    EXPECT_FALSE(game->Look().paused);
}

TEST_F(CultureTreePlay, TheTreeGrowsWhileTheSweptScreenIsBuiltAgain) {
    OpenTheTree();
    // This reference does not keep the screen alive; it turns false once the screen is destroyed.
    const Engine::Ref<UICultureTree> first = UICultureTree::instance();
    Tap("BackButton");
    // Parked screens are destroyed every ten seconds.
    game->Wait(12);
    EXPECT_FALSE(first);
    Database().AttributeManager().AddGold(kTollsPrice);
    OpenTheTree();
    game->Tap(Where(kTolls));
    game->Wait(0.6f);
    ASSERT_TRUE(CanTap("Study"));
    // The fixture's Tap would wait another 0.5 seconds afterwards. A direct tap lets the test look
    // 0.3 seconds into the growth.
    game->Tap(game->Look().Find("Study")->Middle());
    const SkillLinkLine* link = LineTo(kTolls);
    ASSERT_TRUE(link);
    game->Wait(0.3f);
    EXPECT_GT(link->CurLinkLength(), 0);
    EXPECT_LT(link->CurLinkLength(), link->FinalLength()) << "the link grows while the match stands";
    game->Wait(1);
    EXPECT_EQ(LightOf(kTolls), SmallSkillPointUnit::unlockBgName);
    game->Key("Escape");
    game->Wait(1);
    EXPECT_EQ(game->Look().screen, "UIMain");
}

TEST_F(CultureTreePlay, EscapeClosesTheEurekaSplashWithoutAskingToQuit) {
    // Puts the splash up directly instead of playing until one appears.
    EurekaWidget::Create(4023, "tech_astronomy");
    game->Wait(0.5f);
    EXPECT_EQ(Text("eurekaName"), "Astronomy");
    EXPECT_TRUE(game->Look().paused);
    game->Key("Escape");
    game->Wait(0.6f);
    EXPECT_EQ(Text("eurekaName"), "");
    EXPECT_FALSE(game->Look().paused);
    const std::string question = Orv::DataSystem::GetString(700009);
    EXPECT_FALSE(std::ranges::any_of(game->Look().ui, [&](const auto& node) { return node.text == question; }));
}

}  // namespace
