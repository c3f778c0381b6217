/*
 * Tests text from its layout to its pixels: line breaks, tags, fallback fonts, shrinking and
 * pages, then the quads and atlas textures that labels draw with. The layout tests go through Lay
 * and LinesOf and need no label. The geometry tests read a label's corners through GeometryAt, and
 * the drawing tests compare whole frames from an offscreen display. Several of these concern the
 * clear rims around letters, which a label may leave out only if no pixel changes.
 */
#include <functional>
#include <limits>

#include "engine/base/text.hpp"
#include "engine/ui/graphics/label.hpp"
#include "engine/ui/text/glyph_atlas.hpp"
#include "engine/ui/text/text_layout.hpp"
#include "support/drawing.hpp"
#include "ui_toolkit/toolkit_test.hpp"

namespace {

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;

class UiText : public ToolkitTest {
protected:
    // Font and size are set here last, so whatever a caller puts into those two options is
    // replaced.
    Ui::TextLayout Lay(std::string_view text, Ui::TextOptions options = {}) {
        options.font = font_.get();
        options.size = 20;
        return {text, options};
    }

    // Reads the lines back from the laid out characters, so tags that took effect are gone and an
    // added ellipsis is there. A line covers first up to but not including end. Trimming drops the
    // blank at which a line was broken.
    static std::vector<std::string> LinesOf(const Ui::TextLayout& layout) {
        std::vector<std::string> lines;
        for (const Ui::TextLayout::Line& line : layout.lines) {
            std::u32string codes;
            for (size_t i = line.first; i < line.end; ++i) codes += layout.characters[i].code;
            lines.emplace_back(Trim(EncodeUtf8(codes)));
        }
        return lines;
    }

    std::shared_ptr<Ui::Font> font_ = Ui::Font::Default();
};

TEST_F(UiText, WrapsAtBlanksAndBetweenIdeographsButNotBeforePunctuation) {
    // Four ideographs fit into 85 units, as the second Chinese line shows. The first still ends
    // after three, because the comma may not begin a line and so takes the character before it
    // along. Ten digits have no place to break and are cut where the room ends. An empty text
    // still has one line.
    const Ui::TextOptions narrow{.wrap = true, .room = {85, 1000}};
    EXPECT_THAT(LinesOf(Lay("hold the ford\nnow", narrow)), ElementsAre("hold the", "ford", "now"));
    EXPECT_THAT(LinesOf(Lay("守住渡口，等待援軍", narrow)), ElementsAre("守住渡", "口，等待", "援軍"));
    EXPECT_THAT(LinesOf(Lay("0000000000", narrow)), ElementsAre("0000000", "000"));
    EXPECT_THAT(LinesOf(Lay("", narrow)), ElementsAre(""));
}

TEST_F(UiText, ChineseComesFromTheFallbackFont) {
    const Ui::TextLayout layout = Lay("a軍");
    EXPECT_EQ(layout.characters[0].glyph.font, font_.get());
    EXPECT_NE(layout.characters[1].glyph.font, font_.get());
    // Glyph 0 is the one that fonts show for a missing character.
    EXPECT_NE(layout.characters[1].glyph.index, 0u);
}

TEST_F(UiText, TagsNestAndAnythingElseIsShownAsItStands) {
    // Indices count shown characters only: b is 1, c is 2 and d is 3. Closing the inner colour
    // brings back red for c, which also keeps the size of 40. Behind all tags d has no colour of
    // its own and the base size of 20. The last closing tag matches nothing and is dropped.
    const Ui::TextLayout layout = Lay("<color=#ff0000>a<size=40><color=white>b</color>c</size></color>d</color>");
    ASSERT_THAT(LinesOf(layout), ElementsAre("abcd"));
    const Color red{1, 0, 0, 1};
    EXPECT_EQ(layout.characters[1].color, kWhite);
    EXPECT_EQ(layout.characters[2].color, red);
    EXPECT_EQ(layout.characters[2].size, 40);
    EXPECT_EQ(layout.characters[3].color, std::nullopt);
    EXPECT_EQ(layout.characters[3].size, 20);

    // A bare less-than sign, an unknown colour, a negative size and a tag without its end all stay
    // in the text.
    for (const char* text : {"1 < 2 > 0", "<color=nonsense>x", "<size=-3>x", "<color=#fff"}) {
        EXPECT_THAT(LinesOf(Lay(text)), ElementsAre(text));
    }
    EXPECT_THAT(LinesOf(Lay("<size=9>x", {.rich = false})), ElementsAre("<size=9>x"));
}

TEST_F(UiText, TooLongATextShrinksAndThenEndsInAnEllipsis) {
    // Shrinking comes first. The single word fits at some size between 12 and 20, and the lower
    // bound of 90 on its width shows that it shrinks no further than it must. The longer text is
    // still too wide at 12, so it is cut, and the ellipsis itself has to fit into the 100 units.
    const Ui::TextOptions options{.room = {100, 30}, .shrinkTo = 12, .ellipsis = true};
    const Ui::TextLayout shrunk = Lay("Crossbowmen", options);
    EXPECT_THAT(LinesOf(shrunk), ElementsAre("Crossbowmen"));
    EXPECT_LT(shrunk.characters[0].size, 20);
    EXPECT_THAT(shrunk.Width(), testing::AllOf(testing::Gt(90), testing::Le(100)));

    const Ui::TextLayout cut = Lay("Crossbowmen of the northern marches", options);
    EXPECT_EQ(cut.characters[0].size, 12);
    EXPECT_THAT(LinesOf(cut), ElementsAre(testing::EndsWith("…")));
    EXPECT_LE(cut.Width(), 100);

    // Only two lines fit into the height, so the ellipsis goes to the end of the last line that is
    // kept.
    EXPECT_THAT(LinesOf(Lay("one\ntwo\nthree", {.room = {100, 50}, .ellipsis = true})), ElementsAre("one", "two…"));
}

TEST_F(UiText, PagesAreCountedAtOnceAndShowTheirOwnCharacters) {
    auto& label = *Show("{Box: {size: [200, 50]}, Label: {size: 20, overflow: page}}").GetComponent<Ui::Label>();
    // Counts the glyphs that the current page shows; the glyphs of other pages exist but are not
    // visible.
    const auto shown = [&] { return std::ranges::count(label.EditGlyphs(), true, &Ui::GlyphQuad::visible); };
    // Two lines fit on a page, so five lines make three pages. Page 1 shows a and bb, 3 letters;
    // page 2 shows ccc and dddd, 7 letters. No frame runs in between: the count is right as soon
    // as the text is set.
    label.SetText("a\nbb\nccc\ndddd\neeeee");
    EXPECT_EQ(label.PageCount(), 3);
    EXPECT_EQ(shown(), 3);
    label.SetPage(2);
    EXPECT_EQ(shown(), 7);
    // The label was on page 2, which the new text does not have, and must still show its letter.
    label.SetText("z");
    EXPECT_EQ(label.PageCount(), 1);
    EXPECT_EQ(shown(), 1);
}

TEST_F(UiText, MovedGlyphsStaySoUntilTheTextChanges) {
    auto& label = *Show("Label: {text: I, outline: 2}").GetComponent<Ui::Label>();
    const std::vector<Ui::Corner> before = label.GeometryAt(1).vertices;
    for (Vec2& corner : label.EditGlyphs()[0].corners) corner.y += 50;

    // A new colour makes new geometry, which must start from the moved corners.
    label.SetColor(kBlack);
    const std::vector<Ui::Corner> after = label.GeometryAt(1).vertices;
    // One letter with an outline makes two quads of four corners each.
    ASSERT_EQ(after.size(), 8u);
    for (size_t i = 0; i < after.size(); ++i) EXPECT_NEAR(after[i].position.y, before[i].position.y + 50, 0.01f);

    label.SetText("J");
    EXPECT_FALSE(label.HasEditedGlyphs());
}

TEST_F(UiText, LabelsMoveToTheNewAtlasWhenTheOldOneIsFull) {
    auto& label = *Show("Label: {text: Orv}").GetComponent<Ui::Label>();
    // Holding the texture keeps its address from being used again, so the comparisons below cannot
    // mistake a new atlas for the old one.
    const std::shared_ptr<Texture> first = label.GeometryAt(1).texture;
    Ui::GlyphAtlas& atlas = Ui::GlyphAtlas::Instance();
    // Each size of a letter takes a place of its own in the atlas, so large letters soon fill it.
    // The lower limit ends the loop should the atlas never change.
    for (float size = 250; size > 150 && atlas.GetTexture() == first; --size) atlas.Find(font_->Find(U'W'), size, 0, 0);

    ASSERT_NE(atlas.GetTexture(), first);
    EXPECT_EQ(label.GeometryAt(1).texture, atlas.GetTexture());
}

TEST_F(UiText, LettersLookTheSameWhenOthersJoinThemAndOnANewDisplay) {
    std::optional<OffscreenDisplay> display(std::in_place);
    Show("{Box: {size: [400, 80], pos: [0, 100]}, Label: {text: Orv, size: 48, outline: 2}}");
    const Image alone = display->DrawFrame();
    // Two empty frames would be equal as well, so there must be letters to compare.
    ASSERT_GT(CountPixels(alone, IsColor(Color32{}, 10)), 300);

    SceneObject& more = Show("{Box: {size: [600, 80], pos: [0, -100]}, Label: {text: Wagons & Gold, size: 36}}");
    const Image both = display->DrawFrame();
    EXPECT_GT(CountPixels(both, IsColor(Color32{}, 10)), CountPixels(alone, IsColor(Color32{}, 10)) + 300);

    // A frame runs without any display, and the new one has to draw the same picture from nothing.
    display.reset();
    RunFrames();
    display.emplace();
    EXPECT_TRUE(display->DrawFrame() == both);
    more.Destroy();
    RunFrames();
    EXPECT_TRUE(display->DrawFrame() == alone);
}

// The width that a label's letters reach across, in units.
float WidthOf(const Ui::Geometry& geometry) {
    // The start values are such that the first corner replaces both. It has to be lowest, since
    // min is the smallest positive float and positions may be negative.
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    for (const Ui::Corner& corner : geometry.vertices) {
        low = std::min(low, corner.position.x);
        high = std::max(high, corner.position.x);
    }
    return high - low;
}

TEST_F(UiText, LettersLeaveOutTheirClearRimsOnlyWhereTheyFallOnThePixelsOneForOne) {
    struct Case {
        const char* label;
        float pixelsPerUnit;
        bool pixelExact;
        bool rimless;
    };
    for (const Case& c : {Case{"{text: Orv, outline: 2}", 1, true, true},
                          // Turned, scaled by an animator, or between whole pixels.
                          Case{"{text: Orv, outline: 2}", 1, false, false},
                          // The corners' colours would change.
                          Case{"{text: Orv, gradient: ['#fff', '#000']}", 1, true, false},
                          // Just grown, its letters are still drawn at the size that they had.
                          Case{"{text: Orv}", 1.1f, true, false}}) {
        SCOPED_TRACE(c.label);
        SceneObject& shown = Show(fmt::format("Label: {}", c.label));
        auto& label = *shown.GetComponent<Ui::Label>();
        const float withRims = WidthOf(label.GeometryAt(1, false));
        // A rim goes from the left of the first letter and from the right of the last, hence twice
        // its width.
        const float rims = c.rimless ? 2.0f * Ui::GlyphAtlas::kRim : 0;
        EXPECT_NEAR(WidthOf(label.GeometryAt(c.pixelsPerUnit, c.pixelExact)), withRims - rims, 0.01f);
        shown.Destroy();
        RunFrames();
    }
}

// Letters keep their rims wherever a screen pixel falls between the atlas's; a gradient keeps them always, so a
// white-to-white one is the same text drawn the old way. The later frames follow a change to the first one's placing.
TEST_F(UiText, LettersLookAsWithTheirRimsHoweverTheyAreMovedCutTurnedOrScaled) {
    OffscreenDisplay display;
    struct Case {
        const char* name;
        // With a LABEL in it, which is replaced by the label's fields.
        std::string_view arrangement;
        std::function<void(SceneObject&)> change;
    };
    // These return functions that run later, so the angle and the scale are captured by value.
    const auto turn = [](float degrees) {
        return [degrees](SceneObject& shown) { Ui::Box::Of(shown).animated.angle = degrees; };
    };
    const auto grow = [](Vec2 scale) {
        return [scale](SceneObject& shown) { Ui::Box::Of(shown).animated.scale = scale; };
    };
    // The half unit in the position puts the box's centre between two pixels, which is the axis of
    // the mirrored case.
    const std::string_view alone = "{Box: {size: [401, 81], pos: [0.5, 0]}, LABEL}";
    const std::vector<Case> cases = {
        {"moved by a fraction of a pixel", alone,
         [](SceneObject& shown) { shown.SetLocalPosition(shown.LocalPosition() + Vec3(0.37f, 0.61f, 0)); }},
        {"turned", alone, turn(30)},
        {"scaled by an animator", alone, grow(Vec2(1.3f))},
        {"mirrored by an animator about a half pixel", alone, grow({-1, 1})},
        {"its parent grown by half", "{Box: {}, children: [{Box: {size: [401, 81]}, LABEL}]}",
         [](SceneObject& shown) { shown.SetLocalScale(Vec3(1.5f, 1.5f, 1)); }},
        {"cut by a mask across its letters",
         "{Box: {size: [161, 31]}, Mask: {}, children: [{Box: {size: [401, 81], pos: [0.3, 0.7]}, LABEL}]}",
         [](SceneObject& shown) { shown.SetLocalPosition(shown.LocalPosition() + Vec3(3, 0, 0)); }},
    };
    const std::string label = "size: 30, outline: 2, shadow: [2, -3], text: Wagons & Gold";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Image> frames;
        // The first round draws the plain label and the second the one with a gradient, three
        // frames each: before the change, right after it, and once the letters have settled. So
        // frames 0 to 2 belong to the plain label and 3 to 5 to the other, and each is compared
        // with the one three places later.
        for (const std::string_view gradient : {"", ", gradient: ['#fff', '#fff']"}) {
            std::string yaml(c.arrangement);
            // The 5 is the length of LABEL. An arrangement without that word makes replace throw.
            yaml.replace(yaml.find("LABEL"), 5, fmt::format("Label: {{{}{}}}", label, gradient));
            SceneObject& shown = Show(yaml);
            frames.push_back(display.DrawFrame());
            c.change(shown);
            frames.push_back(display.DrawFrame());
            // By now the letters are made at the size at which they are shown.
            for (int frame = 0; frame < 7; ++frame) display.DrawFrame();
            frames.push_back(display.DrawFrame());
            shown.Destroy();
            RunFrames();
        }
        ASSERT_GT(CountPixels(frames[1], IsColor(Color32{}, 10)), 300);
        for (size_t frame = 0; frame < 3; ++frame) EXPECT_TRUE(frames[frame] == frames[frame + 3]) << frame;
    }
}

TEST_F(UiText, LettersLookTheSameWithoutTheirRims) {
    OffscreenDisplay display;
    SceneObject& shown = Show("{Box: {size: [400, 80]}, Label: {text: Wagons & Gold, size: 30, outline: 2}}");
    const Image atRest = display.DrawFrame();
    ASSERT_GT(CountPixels(atRest, IsColor(Color32{}, 10)), 300);
    // A whole turn is not upright to the drawing, which then keeps the rims.
    shown.SetLocalRotation(glm::angleAxis(2 * kPi, kForward));
    EXPECT_TRUE(display.DrawFrame() == atRest);
}

}  // namespace
