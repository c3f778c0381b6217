/*
 * Exercises single interface components inside a running game. A test writes an object as YAML,
 * has it built under the Forward layer, feeds it taps or method calls, lets frames pass and reads
 * back scale, position, sprite or text. Since the effects are animated, the number of frames or
 * seconds run before a check is part of the test: it has to outlast the tween's duration. Time
 * scale, frame cap, screen size and the random source are application-wide, so a test that
 * replaces one affects what runs after that point. The last fixture starts the game later than the
 * others, because it has to change the root's template first.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "core/components/display_components.hpp"
#include "data/string_config.hpp"
#include "engine/app/app.hpp"
#include "engine/base/random.hpp"
#include "engine/base/text.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/template.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/label.hpp"
#include "engine/ui/graphics/model_view.hpp"
#include "resources/asset_package.hpp"
#include "resources/audio/audio_system.hpp"
#include "support/game_test.hpp"
#include "support/input.hpp"
#include "support/paths.hpp"
#include "support/ui.hpp"
#include "ui/atlas_config.hpp"
#include "ui/color_config.hpp"
#include "ui/effects/image_effects.hpp"
#include "ui/effects/text_curve.hpp"
#include "ui/framework/auto_components.hpp"
#include "ui/tween/press_feedback.hpp"
#include "ui/tween/tween_drivers.hpp"
#include "ui/ui_system.hpp"
#include "ui/ui_utility.hpp"

namespace Testing {
namespace {

using namespace Engine;
using namespace Orv;

class UiComponents : public GameTest {
protected:
    // Builds the object in the Forward layer and gives it two frames before the test touches it.
    // The scene owns the result, so the reference is good only until the object is destroyed.
    SceneObject& Place(std::string_view yaml) {
        SceneObject* object = Make(yaml, UiSystem::GetCanvasObject(UIConfig::UILevel::Forward));
        RunFrames(2);
        return *object;
    }
};

// With the time scale at 0, a tween that ran on game time would stand still and the button would
// stay at 1. Both ways of describing the feedback must therefore run on real time.
TEST_F(UiComponents, AButtonStaysSquashedWhileHeldAndSpringsBackAlsoWhilePaused) {
    Time::SetScale(0);
    // The first text uses one component for the whole effect. The second splits it into a tween
    // and a PressScaler that drives it, and has to ask for independent time itself.
    for (const std::string feedback :
         {"TweenButton: {m_ForwardTo: [0.9, 0.9, 0.9]}",
          "TweenScale: {to: [0.9, 0.9, 0.9], duration: 0.1, isIndependentUpdate: true}, PressScaler: {}"}) {
        SCOPED_TRACE(feedback);
        SceneObject& button = Place("{Box: {size: [200, 80]}, Image: {}, Button: {}, " + feedback + "}");
        Press(MiddleOf(button));
        // Far more frames than the press takes, so the check proves that the button rests at 0.9
        // while held and does not spring back by itself.
        RunFrames(30);
        EXPECT_NEAR(button.LocalScale().x, 0.9f, 0.001f);
        Release();
        RunFrames(45);
        EXPECT_NEAR(button.LocalScale().x, 1, 0.001f);
        // A quick tap has to end at the resting scale too, not halfway through the squash.
        TapOn(button);
        RunFrames(60);
        EXPECT_NEAR(button.LocalScale().x, 1, 0.001f);
        // The next round places a button of the same size in the same layer, so this one must not
        // be left there to take its presses.
        button.Destroy();
    }
}

// Counts the effects that were posted between two of its calls.
class SoundCounter {
public:
    // Takes the first probe at once, so the first SoundsSince counts from the construction of the
    // counter.
    SoundCounter() : last(Probe()) {}

    // Ids grow by one for each sound and the closing probe uses one up itself, hence the minus
    // one. With the last probe at 10 and one click at 11, the new probe gets 12, and 12 - 10 - 1 =
    // 1. The new id becomes the start of the next count, so each sound is counted in one interval.
    int SoundsSince() {
        const PlayingId next = Probe();
        return static_cast<int>(next - std::exchange(last, next)) - 1;
    }

private:
    // Effect ids are given out in sequence, and one effect sounds only once in a short while.
    PlayingId Probe() {
        // Rotating through six effects keeps a probe from repeating one that sounded a moment ago.
        // A counter can probe six times, its constructor included, before an effect comes round
        // again.
        constexpr int kProbes[] = {450, 451, 453, 455, 456, 457};
        return AudioSystem::PlayAudio(kProbes[next++ % std::size(kProbes)]);
    }

    // Must stay declared above last: members are initialised in this order, and the initialiser of
    // last calls Probe, which reads and advances next.
    size_t next = 0;
    PlayingId last;
};

// Follows one button through three presses: let go on it, dragged off it, and made while it is not
// interactable. The sound count is read after each, which also restarts it for the next.
TEST_F(UiComponents, AButtonClicksOnlyWhenReleasedOnItAndShowsItsWholePress) {
    Time::SetScale(0);
    SoundCounter sounds;
    SceneObject& button =
        Place("{Box: {size: [200, 80]}, Image: {}, Button: {}, TweenButton: {m_ForwardTo: [0.9, 0.9, 0.9]}}");
    // Looks at the scale after every single frame and keeps the smallest. A check at the end alone
    // would miss a squash that had already sprung back.
    const auto lowestScaleIn = [&](int frames) {
        float lowest = button.LocalScale().x;
        for (int frame = 0; frame < frames; ++frame) {
            RunFrames(1);
            lowest = std::min(lowest, button.LocalScale().x);
        }
        return lowest;
    };

    // Let go at once: the click sounds then, and the press is still shown in full before the spring.
    Press(MiddleOf(button));
    // No frames are run between press and release here, so the squash seen below has to be played
    // after the button is already up.
    Release();
    EXPECT_EQ(sounds.SoundsSince(), 1);
    EXPECT_NEAR(lowestScaleIn(60), 0.9f, 0.005f);
    EXPECT_NEAR(button.LocalScale().x, 1, 0.001f);

    // Dragged off, it returns silently, and the lift elsewhere does nothing.
    Press(MiddleOf(button));
    RunFrames(15);
    // The button is 200 wide and reaches 100 from its middle, so 400 to the right is well clear of
    // it. The pointer is still down at this point.
    MoveTo(MiddleOf(button) + Vec2(400, 0));
    RunFrames(45);
    EXPECT_NEAR(button.LocalScale().x, 1, 0.001f);
    Release();
    EXPECT_EQ(sounds.SoundsSince(), 0);

    button.GetComponent<Ui::Button>()->SetInteractable(false);
    Press(MiddleOf(button));
    // The comparison is exact on purpose: a button that is not interactable must not move at all
    // in any of the 15 frames.
    EXPECT_EQ(lowestScaleIn(15), 1);
    Release();
    EXPECT_EQ(sounds.SoundsSince(), 0);
}

TEST_F(UiComponents, ASwitchSlidesItsKnobAndSoundsOnlyWithAKnob) {
    Time::SetScale(0);
    SoundCounter sounds;
    // The knob starts at targetAnchorPos because isOn is true, and origenAnchorPos is where it
    // goes when switched off. Sound 411 is not one of the counter's own probes, so the two cannot
    // get in each other's way.
    SceneObject& row = Place(R"(
Box: {size: [200, 80]}
Image: {}
TweenToggle: {isOn: true, tweenTarget: Knob, origenAnchorPos: [-15, 0], targetAnchorPos: [15, 0], m_SoundID: 411}
children: [{name: Knob, Box: {size: 30}, Image: {}}]
)");
    const Ui::Box& knob = Ui::Box::Of(*row.Find("Knob"));
    EXPECT_EQ(knob.AnchoredPosition(), Vec2(15, 0));
    row.GetComponent<TweenToggle>()->SetOn(false);
    // The sound belongs to the change itself: it is counted before any time has passed and before
    // the knob has arrived.
    EXPECT_EQ(sounds.SoundsSince(), 1);
    RunSeconds(0.6f);
    EXPECT_EQ(knob.AnchoredPosition(), Vec2(-15, 0));

    // The same sound id without a tweenTarget: the switch changes, but silently.
    SceneObject& bare = Place("{Box: {size: [200, 80]}, Image: {}, TweenToggle: {m_SoundID: 411}}");
    bare.GetComponent<TweenToggle>()->SetOn(true);
    EXPECT_EQ(sounds.SoundsSince(), 0);
}

TEST_F(UiComponents, ATogglingDriverAlternatesWithEachTap) {
    // With playDirection 0 each tap plays the tween the other way from the last one, so three taps
    // lead from 1 to 2, back to 1 and to 2 again.
    SceneObject& panel = Place(
        "{Box: {size: [200, 80]}, Image: {}, TweenScale: {to: [2, 2, 2], duration: 0.2}, "
        "UIPlayTween: {playDirection: 0}}");
    for (const float scale : {2.0f, 1.0f, 2.0f}) {
        TapOn(panel);
        // Has to outlast the tween's 0.2 seconds, or the next tap would turn it round on its way.
        RunFrames(20);
        EXPECT_FLOAT_EQ(panel.LocalScale().x, scale);
    }
}

TEST_F(UiComponents, ACurvedNameRisesInTheMiddleAndLeansOutwards) {
    // Bent along the curve; asking for the glyphs straightens them, so they are bent again afterwards.
    const auto bend = [this](std::string_view curve, float* straightMiddle = nullptr) {
        // Doubled braces come out as single ones and the innermost pair takes the curve. An empty
        // curve gives "TextCurve: {}", which leaves the component its default curve.
        SceneObject& name = Place(fmt::format(
            "{{Box: {{size: [200, 40]}}, Label: {{text: HHHHH, align: center}}, TextCurve: {{{}}}}}", curve));
        // The span looks into the label's own glyphs. UpdateCurveMesh bends them in place, so the
        // span returned below shows the bent corners although it was taken before. It depends on
        // the label staying alive, which is why the objects made here are not destroyed.
        const std::span<Ui::GlyphQuad> glyphs = name.GetComponent<Ui::Label>()->EditGlyphs();
        // Corners 0 and 2 lie opposite each other, so their mean is the glyph's centre. It is
        // taken before the bend as the height to measure the rise from.
        if (straightMiddle) *straightMiddle = (glyphs[2].corners[0].y + glyphs[2].corners[2].y) / 2;
        name.GetComponent<TextCurve>()->UpdateCurveMesh();
        return glyphs;
    };
    float straightMiddle = 0;
    const std::span<Ui::GlyphQuad> glyphs = bend("", &straightMiddle);
    // The checks below index up to glyph 4, so five glyphs for the five letters is a precondition
    // and not just an expectation.
    ASSERT_EQ(glyphs.size(), 5u);
    // This is the sum of two opposite corners, twice the centre's height. That is enough for
    // comparing glyphs, but the sum has to be halved where a real distance is checked.
    const auto heightOf = [&](size_t i) { return glyphs[i].corners[0].y + glyphs[i].corners[2].y; };
    // Corners 0 and 1 are the two ends of one upright side, so their difference in x is zero for a
    // straight glyph, negative when it leans left and positive when it leans right.
    const auto leanOf = [&](size_t i) { return glyphs[i].corners[1].x - glyphs[i].corners[0].x; };
    EXPECT_GT(heightOf(2), heightOf(0));
    EXPECT_GT(heightOf(2), heightOf(4));
    EXPECT_LT(leanOf(0), 0);
    EXPECT_GT(leanOf(4), 0);
    // The top of the arch, a quarter of the curve's span, is a quarter of the width: 50.
    EXPECT_NEAR(heightOf(2) / 2 - straightMiddle, 50, 0.5f);

    // A curve that starts later still spans the whole width.
    const std::span<Ui::GlyphQuad> later = bend("vertexCurve: [[1, 0, 1], [1.5, 0.25, 0], [2, 0, -1]]");
    // The keys run from 1 to 2, a span of 1, with 0.25 at the middle. Measured from its first key
    // the curve has the default's shape, so 0.25 of the width of 200 gives the same rise of 50 and
    // the corners have to match.
    ASSERT_EQ(later.size(), glyphs.size());
    for (size_t i = 0; i < glyphs.size(); ++i) {
        for (size_t corner = 0; corner < 4; ++corner) {
            EXPECT_NEAR(later[i].corners[corner].x, glyphs[i].corners[corner].x, 0.01f);
            EXPECT_NEAR(later[i].corners[corner].y, glyphs[i].corners[corner].y, 0.01f);
        }
    }
}

TEST_F(UiComponents, AnAutomaticSwitchOpensItsScreenAfterTheDelayAndGoes) {
    // Held by a Ref, which turns false once the object is destroyed. A plain pointer could not be
    // asked that afterwards.
    const Ref<SceneObject> opener = Make("AutoSwitchUI: {uiid: 10}");
    RunFrames(20);
    // Still nothing after 20 frames, but open after 40: the two checks enclose the delay from both
    // sides.
    EXPECT_EQ(UiSystem::GetCurrentUIID(), UIConfig::UIID::None);
    RunFrames(20);
    EXPECT_EQ(UiSystem::GetCurrentUIID(), UIConfig::UIID::UILogin);
    EXPECT_FALSE(opener);
}

// One label is reused for all the values, so each call also has to replace what the one before it
// set.
TEST_F(UiComponents, AChangeOfAnAttributeIsSignedAndColoured) {
    auto* text = Place("Label: {}").GetComponent<Ui::Label>();
    UIUtility::AdjustAttributeAddTextFormat(text, 0);
    // No change is shown by switching the label's whole object off, not by writing a zero.
    EXPECT_FALSE(text->Object().ActiveSelf());
    UIUtility::AdjustAttributeAddTextFormat(text, 1500);
    EXPECT_EQ(text->Text(), "+1.5K");
    EXPECT_EQ(text->GetColor(), ColorConfig::attributeEnhance);
    // A whole number is shortened, as 1500 to 1.5K, while one with a fraction is written out with
    // a thousands separator.
    UIUtility::AdjustAttributeAddTextFormat(text, 1500.5f);
    EXPECT_EQ(text->Text(), "+1,500.5");
    UIUtility::AdjustAttributeAddTextFormat(text, -5);
    EXPECT_EQ(text->Text(), "-5");
    EXPECT_EQ(text->GetColor(), ColorConfig::attributeDecrease);

    // Counts from 0 to 2000 in half a second. After a whole second the end value stands there,
    // shortened like the others and set into the given format.
    UIUtility::CountingFormat(text, 0, 2000, 0.5f, "x{0}");
    RunSeconds(1);
    EXPECT_EQ(text->Text(), "x2K");
    // The three Latin letters count one each and the two Chinese characters two each: 3 + 4 = 7.
    // It is neither the number of characters, 5, nor that of UTF-8 bytes, 9.
    EXPECT_EQ(UIUtility::GetLength("abc城堡"), 7);
    // The key is the file name up to its first dot. The dot in the folder name "a.b" must not end
    // it early.
    EXPECT_EQ(UIUtility::GetPathKey("a.b/c/keep.model.yaml"), "keep");
}

// Needs no running game, so it is a plain TEST without the fixture. Colours are compared as bytes,
// which avoids rounding trouble with the float channels.
TEST(UiColours, AreTheTablesTextsWithAnAlphaOnlyWhereEightDigitsGiveOne) {
    using Bytes = Color32;
    // Grades 0 and 6 share one background colour, while grade 5 has its own: a grade outside the
    // table gets a common colour instead of failing.
    const std::pair<Color, Bytes> cases[] = {
        {ColorConfig::self, {0xBF, 0xEF, 0xFF, 0xFF}},
        {ColorConfig::lackResourceNumber, {0xD8, 0x94, 0x9F, 0xFF}},
        {TechIconColorConfig::whiteMaskColor, {0xFF, 0xFF, 0xFF, 0x80}},
        {TechIconColorConfig::blackMaskColor, {0x00, 0x00, 0x00, 0x8C}},
        {HeroFormationColorConfig::formationWhiteMaskColor, {0xCD, 0xCD, 0xCD, 0xCC}},
        {WorldCastleNameColorConfig::alliance, {0x40, 0xB0, 0xEA, 0xFF}},
        {HeroGradeBackgroundColorConfig::GetBackGroundColor(0), {0xCD, 0xC9, 0xB2, 0xFF}},
        {HeroGradeBackgroundColorConfig::GetBackGroundColor(6), {0xCD, 0xC9, 0xB2, 0xFF}},
        {HeroGradeBackgroundColorConfig::GetBackGroundColor(5), {0xE6, 0xB4, 0x55, 0xFF}},
        {HeroGradeTextColorConfig::GetTextColor(3), {0xB5, 0xFF, 0xFF, 0xFF}},
        {GuildMessageColorConfig::GetMessageColor(true, true), {0x89, 0x82, 0x79, 0xFF}},
        {GuildMessageColorConfig::GetMessageColor(false, false), {0xBF, 0xA2, 0x82, 0xFF}},
    };
    for (const auto& [color, bytes] : cases) EXPECT_EQ(color.ToBytes(), bytes) << color.ToHex();
    // The last two digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502, not exactly
    // one half.
    EXPECT_FLOAT_EQ(ColorConfig::hexToColor("#FFFFFF80").a, 128.0f / 255);
    EXPECT_EQ(ColorConfig::convertColor, ColorConfig::hexToColor("#FFFFFF80"));

    EXPECT_EQ(AtlasConfig::GetSpriteName(Resource::Grain), "i_resource_food");
    EXPECT_EQ(AtlasConfig::GetSpriteName(Resource::Diamond), "i_resource_gem");
    EXPECT_EQ(AtlasConfig::GetSpriteName(Resource::Exp), "");
}

TEST_F(UiComponents, IconsAndPortraitsAreFoundByNameAndAMissingOneIsAWarning) {
    // A loadable picture is a template whose root carries an AssetPackage that points to the
    // sprite. Going the same way here lets the checks compare the sprite itself and not merely its
    // name.
    const auto packed = [](std::string_view path) {
        return Resources::Load<Template>(path)->Root().GetComponent<AssetPackage>()->Resource;
    };
    auto* icon = Place("Image: {}").GetComponent<Ui::Image>();
    UIUtility::LoadSprite(icon, "i_clock");
    EXPECT_EQ(icon->GetSprite(), packed("Prefab/UI/DynamicLoadingSprites/item/i_clock"));
    // Exp has no picture of its own and leaves the clock in place. That differs from a name whose
    // file is missing, which empties the image further down.
    UIUtility::LoadSprite(icon, Resource::Exp);
    EXPECT_EQ(icon->GetSprite(), packed("Prefab/UI/DynamicLoadingSprites/item/i_clock"));
    UIUtility::LoadSprite(icon, Resource::Wood);
    EXPECT_EQ(icon->GetSprite(), packed("Prefab/UI/DynamicLoadingSprites/item/i_resource_wood"));

    auto* portrait = Place("CutImage: {}").GetComponent<CutImage>();
    // The path is put together from the hero's name, an underscore and the name of the sprite
    // type.
    UIUtility::LoadHeroSprite(portrait, "hero_warden", SpriteType::CharIcon_Oval);
    EXPECT_EQ(portrait->GetSprite(), packed("Prefab/UI/DynamicLoadingSprites/Hero/hero_warden_CharIcon_Oval"));

    // Both images hold a sprite at this point, so finding them empty afterwards proves that a
    // failed load clears the old picture.
    UIUtility::LoadSprite(icon, "i_nowhere");
    UIUtility::LoadHeroSprite(portrait, "hero_nobody", SpriteType::CharIcon_Circle);
    EXPECT_FALSE(icon->GetSprite());
    EXPECT_FALSE(portrait->GetSprite());
    // Looks for the two warnings among whatever else was logged, in any order. Each must name the
    // full path that was tried.
    EXPECT_THAT(LogLines(),
                testing::IsSupersetOf(
                    {testing::HasSubstr("無法取得 spriteName:Prefab/UI/DynamicLoadingSprites/item/i_nowhere"),
                     testing::HasSubstr("無法取得英雄Icon sprite = "
                                        "Prefab/UI/DynamicLoadingSprites/Hero/hero_nobody_CharIcon_Circle")}));
}

TEST_F(UiComponents, AnOutlinedPictureLetsTapsOnItsClearCornersThrough) {
    // Two buttons of the same size at the same place. The second is made later and lies on top, so
    // a tap reaches the first only if the upper one lets it through.
    SceneObject& under = Place("{Box: {size: [200, 200]}, Image: {}, Button: {}}");
    SceneObject& over = Place(R"(
Box: {size: [200, 200]}
BlockNonAlphaHitImage: {sprite: Portraits/CharIcon_Oval/hero_warden}
Button: {}
)");
    int underTaps = 0, overTaps = 0;
    under.GetComponent<Ui::Button>()->Clicked() += {kApplication, [&] { ++underTaps; }};
    over.GetComponent<Ui::Button>()->Clicked() += {kApplication, [&] { ++overTaps; }};
    Tap(MiddleOf(over));
    // The box reaches 100 from its middle each way, so 97, 97 is inside its rectangle but in the
    // corner that the oval leaves clear. A test against the rectangle alone would give this tap to
    // the upper button.
    Tap(MiddleOf(over) + Vec2(97, 97));
    EXPECT_EQ(overTaps, 1);
    EXPECT_EQ(underTaps, 1);
}

TEST_F(UiComponents, AModelIsPosedAsTheSettingSaysForItsFileName) {
    WriteResource("Prefab/Models/keep.yaml", "name: Keep");
    WriteResource("Prefab/Models/tower.yaml", "name: Tower");
    // Key and Value are parallel lists: the first key belongs to the first value. The tower is
    // left out on purpose, to show what a model without an entry gets.
    WriteResource("Objec3DIconSetting.yaml",
                  "Key: [keep]\nValue: [{Rotation: [0, 30, 0], CameraDistance: -7, Offset: [1, 2]}]");
    auto* view = Place("{Box: {size: [100, 100]}, ModelView: {}}").GetComponent<Ui::ModelView>();
    // The model is found although its file is tower.yaml, so the ".model" ending is dropped from
    // the path.
    UIUtility::LoadModel(view, "Prefab/Models/tower.model");
    RunFrames(1);
    ASSERT_TRUE(view->Instance());
    EXPECT_EQ(view->Instance()->Name(), "Tower");
    // The distance for a model without a setting. The keep's -7 differs from it, so the later
    // check cannot pass by default.
    EXPECT_EQ(view->CameraDistance(), -3.5f);

    UIUtility::LoadModel(view, "Prefab/Models/keep");
    // Read without running a frame: the pose is applied by LoadModel itself.
    EXPECT_EQ(view->TargetRotation(), Vec3(0, 30, 0));
    EXPECT_EQ(view->CameraDistance(), -7);
    EXPECT_EQ(view->TargetOffset(), Vec2(1, 2));
}

TEST_F(UiComponents, APortraitDrawsItsOwnOutlineAroundThePivotUnlessItIsSliced) {
    // Its pivot in a corner: a plain image would lie beside it.
    auto& portrait = *Place("{Box: {size: [100, 50], pivot: [0, 0]}, CutImage: {}}").GetComponent<CutImage>();
    UIUtility::LoadHeroSprite(&portrait, "hero_warden", SpriteType::CharIcon_Oval);
    const Sprite& sprite = *portrait.GetSprite();
    const auto& layout = sprite.Layout();
    // A plain rectangle has two triangles and so six indices. More than that makes sure the sprite
    // has a real outline, without which the comparison would prove little.
    ASSERT_GT(layout.triangles.size(), 6u);
    const Ui::Geometry& cut = portrait.GeometryAt(1);
    ASSERT_EQ(cut.vertices.size(), layout.polygon.size());
    EXPECT_EQ(cut.indices, std::vector<uint32_t>(layout.triangles.begin(), layout.triangles.end()));
    for (size_t i = 0; i < cut.vertices.size(); ++i) {
        // Dividing by the sprite's size brings a point into 0 to 1, and taking off 0.5 centres it.
        // The sprite's far corner lands at (50, 25) and its origin at (-50, -25), around the pivot
        // even though that lies in the box's corner.
        const Vec2 expected = Vec2(100, 50) * (layout.polygon[i] / sprite.Size() - 0.5f);
        EXPECT_NEAR(cut.vertices[i].position.x, expected.x, 0.01f) << i;
        EXPECT_NEAR(cut.vertices[i].position.y, expected.y, 0.01f) << i;
    }

    // Geometry is asked for anew after the change of type, and no longer has one vertex for each
    // point of the outline.
    portrait.SetType(Ui::Image::Type::Sliced);
    EXPECT_NE(portrait.GeometryAt(1).vertices.size(), layout.polygon.size());
}

TEST_F(UiComponents, AFixedShapeGetsBarsWhereTheScreenIsTooLarge) {
    // Asks for an aspect made from the screen's own size, so the expected bars hold for any window
    // the tests run in. The viewport is read right after the object is made.
    const auto viewportOf = [this](float widthFactor) {
        const auto yaml = fmt::format("{{Camera: {{}}, FixedScreenResulotion: {{aspectW: {}, aspectH: {}}}}}",
                                      Screen::Size().x * widthFactor, Screen::Size().y);
        return Make(yaml)->GetComponent<Camera>()->Viewport();
    };
    // Twice as wide as the screen: the full width is used and half the height, with the other half
    // split into bars of (1 - 0.5) / 2 = 0.25 above and below.
    const Rect wide = viewportOf(2);
    EXPECT_EQ(wide.Min(), Vec2(0, 0.25f));
    EXPECT_EQ(wide.Size(), Vec2(1, 0.5f));
    // The reverse case: half as wide as the screen, so the bars of 0.25 stand left and right.
    const Rect narrow = viewportOf(0.5f);
    EXPECT_EQ(narrow.Min(), Vec2(0.25f, 0));
    EXPECT_EQ(narrow.Size(), Vec2(0.5f, 1));
    const Rect same = viewportOf(1);
    EXPECT_EQ(same.Min(), Vec2(0, 0));
    EXPECT_EQ(same.Size(), Vec2(1, 1));
}

TEST_F(UiComponents, TheFrameRateAndAKeptObjectAreSetOnceAndTheirComponentsGo) {
    // Switched on first, so that reading 0 below shows that the component turned it off.
    App::SetVSyncCount(1);
    const Ref<SceneObject> capped = Make("LockFrameRate: {targetFrameRate: 30}");
    const Ref<SceneObject> kept = Make("{name: Kept, DontDestroyMark: {}}");
    EXPECT_EQ(App::FrameCap(), 30);
    EXPECT_EQ(App::VSyncCount(), 0);
    // The cap belongs to the application and not to the object that set it, so it is raised again
    // by hand.
    App::SetFrameCap(App::kMaxFrameRate);
    WriteResource("Scenes/next.yaml", "objects: []");
    // Loading another scene drops what belonged to the old one. Only the marked object may come
    // through, and by then the mark itself has done its work and is gone.
    Scenes::LoadNow("next");
    RunFrames(1);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(capped);
    EXPECT_FALSE(kept->GetComponent<DontDestroyMark>());
}

TEST_F(UiComponents, EnterAndExitListsPlayTheirEnabledTweensAndMayTakeTurns) {
    // The lists name children. B stands in the enter list but is disabled, and C is only in the
    // exit list, so each of them shows a case that must not move on entering.
    SceneObject& panel = Place(R"(
UIEnterExitTweens: {isToggle: true, enterTweens: [A, B], exitTweens: [C]}
children:
  - {name: A, TweenPosition: {to: [100, 0, 0], duration: 0.2}}
  - {name: B, TweenPosition: {to: [100, 0, 0], duration: 0.2, enabled: false}}
  - {name: C, TweenPosition: {to: [0, 100, 0], duration: 0.2}}
)");
    const auto x = [&](std::string_view child) { return panel.Find(child)->LocalPosition().x; };
    auto& driver = *panel.GetComponent<UITween::UIEnterExitTweens>();
    driver.StartEnterTweens();
    RunSeconds(0.5f);
    EXPECT_EQ(x("A"), 100);
    EXPECT_EQ(x("B"), 0);
    EXPECT_EQ(panel.Find("C")->LocalPosition().y, 0);
    // A template's button reaches it by name.
    EXPECT_TRUE(driver.OnNamedMessage("StartEnterTweens", {}));
    RunSeconds(0.5f);
    EXPECT_EQ(x("A"), 0);
    driver.StartExitTweens();
    RunSeconds(0.5f);
    EXPECT_EQ(panel.Find("C")->LocalPosition().y, 100);
}

TEST_F(UiComponents, APictureIsDrawnAtRandomEachTimeItIsSwitchedOn) {
    double draw = 0.9;
    // The source reads draw by reference, so changing the variable steers the next pick. It has to
    // be taken out again before draw goes out of scope, which the last line does.
    Random::SetSource([&] { return draw; });
    SceneObject& picture = Place("{Image: {}, ImageRandomPicker: {randomOptions: [UI/Kit/glow, UI/Kit/fade_up]}}");
    const auto drawn = [&] { return picture.GetComponent<Ui::Image>()->GetSprite(); };
    const auto last = drawn();
    ASSERT_TRUE(last);
    // 0.9 lies in the upper half of the range and 0 in the lower, so out of two options they pick
    // different ones.
    draw = 0;
    // Switching off and on again is what triggers a new pick. It happens at once, without a frame
    // in between.
    picture.SetActive(false);
    picture.SetActive(true);
    EXPECT_NE(drawn(), last);
    EXPECT_TRUE(drawn());
    Random::SetSource({});
}

TEST_F(UiComponents, StartUpComponentsSetTheScreenOrKeepTheirObjectAndGo) {
    const IVec2 before = Screen::Size();
    // The height is brought to 720 and the width follows in proportion: 2340 * 720 / 1080 = 1560.
    Screen::SetSize({2340, 1080});
    SceneObject* locked = Make("LockResulotion: {}");
    EXPECT_EQ(Screen::Size(), IVec2(1560, 720));
    RunFrames(1);
    // Only the component goes. The object it sat on is still there to be asked.
    EXPECT_FALSE(locked->GetComponent<LockResulotion>());

    const Ref<SceneObject> kept = Make("{name: Kept, DontDestroyMark: {}, LockFrameRate: {targetFrameRate: 30}}");
    EXPECT_EQ(App::FrameCap(), 30);
    EXPECT_EQ(App::VSyncCount(), 0);
    // The kept object must survive the change of scene while both of its start-up components have
    // removed themselves.
    Scenes::LoadNow("Empty");
    RunFrames(1);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->GetComponent<DontDestroyMark>());
    EXPECT_FALSE(kept->GetComponent<LockFrameRate>());

    SceneObject* fixed = Make("{Camera: {}, ScreenResulotion: {width: 800, height: 600}}");
    RunFrames(1);
    EXPECT_EQ(Screen::Size(), IVec2(800, 600));
    // The camera has to follow the new size; with the old one its aspect would still be that of
    // 1560 by 720.
    EXPECT_FLOAT_EQ(fixed->GetComponent<Camera>()->Aspect(), 800.0f / 600);
    // The screen size outlives the test's objects, so it is put back for whatever runs next.
    Screen::SetSize(before);
}

TEST_F(UiComponents, ATextTakesTheLookOfItsStyleNumber) {
    auto* text = Place("{Label: {text: Gold}}").GetComponent<Ui::Label>();
    UiSystem::ChangeTextStyle(3, text);
    ASSERT_TRUE(text->Gradient());
    // Style 0 has no gradient, so going there from style 3 checks that a style also removes what
    // the earlier one had added.
    UiSystem::ChangeTextStyle(0, text);
    EXPECT_FALSE(text->Gradient());
    EXPECT_EQ(text->GetColor(), *Color::FromHex("#F1E6CC"));
    const auto outline = text->Effect();
    // White differs from the style's colour. If a number outside the table fell back to style 0,
    // the colour would give it away.
    text->SetColor(kWhite);
    for (const int missing : {-1, 1000}) UiSystem::ChangeTextStyle(missing, text);
    EXPECT_EQ(text->GetColor(), kWhite);
    EXPECT_EQ(text->Effect(), outline);
}

TEST_F(UiComponents, SceneComponentsFillTheScreenAndTheirTextsAndGo) {
    SceneObject& panel = Place(R"(
Box: {size: [100, 100]}
SafeAreaPanel: {}
children:
  - {name: Caption, Box: {size: [20, 40]}, Label: {}, AutoTextProString: {stringID: 500, PreferredSize: true}}
  - {name: Plain, Box: {size: [20, 40]}, Label: {}, AutoTextString: {stringID: 501}}
)");
    // The panel was made 100 by 100. Anchors from 0 to 1 show that it now stretches over its
    // parent instead.
    EXPECT_EQ(Ui::Box::Of(panel).AnchorMin(), Vec2(0, 0));
    EXPECT_EQ(Ui::Box::Of(panel).AnchorMax(), Vec2(1, 1));
    for (const auto& [name, id] : {std::pair{"Caption", 500}, std::pair{"Plain", 501}}) {
        const SceneObject& child = *panel.Find(name);
        EXPECT_EQ(child.GetComponent<Ui::Label>()->Text(), DataSystem::GetString(id));
        EXPECT_FALSE(child.GetComponent<AutoTextString>()) << name;
    }
    auto* caption = panel.Find("Caption")->GetComponent<Ui::Label>();
    // PreferredSize makes the box as wide as its text. The other child does not ask for it and
    // keeps the 20 it was given.
    EXPECT_FLOAT_EQ(Ui::Box::Of(caption->Object()).Size().x, caption->PreferredWidth());
    EXPECT_EQ(Ui::Box::Of(*panel.Find("Plain")).Size().x, 20);
}

TEST_F(UiComponents, LockedPicturesAreGreyedAndAMissingOneIsSkipped) {
    SceneObject& row = Place(R"(
UIGray: {grayMaterial: Materials/UiGray, images: [A, B], enable: true}
children: [{name: A, Image: {}}, {name: B, Image: {}}]
)");
    auto* gray = row.GetComponent<UIGray>();
    const auto* image = row.Find("A")->GetComponent<Ui::Image>();
    EXPECT_TRUE(image->GetMaterial());
    // B stays in the list of images after it is gone. Turning the grey off must step over it and
    // still reach A.
    row.Find("B")->Destroy();
    RunFrames(1);
    gray->EnableGray(false);
    EXPECT_FALSE(image->GetMaterial());
    EXPECT_FALSE(gray->IsGray());
}

TEST_F(UiComponents, ASwitchSlidesItsKnobAlsoWhilePaused) {
    // Uses the real row from the settings window, so this also depends on its children being
    // called Knob and Lit.
    SceneObject& row = Place("include: Prefab/UIWidget/Common/SettingRow");
    const auto knobX = [&] { return Ui::Box::Of(*row.FindDescendant("Knob")).AnchoredPosition().x; };
    const auto* lit = row.FindDescendant("Lit")->GetComponent<Ui::Group>();
    EXPECT_EQ(knobX(), 15);
    EXPECT_EQ(lit->Alpha(), 1);
    Time::SetScale(0);
    row.GetComponent<TweenToggle>()->SetOn(false);
    RunFrames(3);
    // After three frames the knob must not have arrived yet: it slides and does not jump.
    EXPECT_GT(knobX(), -15);
    RunFrames(20);
    EXPECT_EQ(knobX(), -15);
    EXPECT_EQ(lit->Alpha(), 0);

    // One without a knob only switches.
    auto* bare = Place("{Box: {size: [60, 30]}, TweenToggle: {isOn: true}}").GetComponent<TweenToggle>();
    bare->SetOn(false);
    RunFrames(2);
    EXPECT_FALSE(bare->IsOn());
}

// A root whose HUD scales between 0.8 and 1.2.
class HudScale : public GameTest {
protected:
    // The root is held back so that its template can be changed before it is read. The replacement
    // relies on the file containing exactly "UiSystem: {}"; with other text there the default
    // limits would stay and the test would fail.
    HudScale() : GameTest(Start::Later) {
        std::ifstream file(BuildDir() / "resources/Prefab/GameCore.yaml");
        const std::string root{std::istreambuf_iterator<char>(file), {}};
        WriteResource("Prefab/GameCore.yaml", ReplaceAll(root, "UiSystem: {}", "UiSystem: {limitScale: [0.8, 1.2]}"));
        StartRoot();
    }
};

TEST_F(HudScale, TheHudScalesBetweenItsLimitsAndANewcomerTakesTheScale) {
    SceneObject* layer = UiSystem::GetCanvasObject(UIConfig::UILevel::ScaleHud);
    ASSERT_TRUE(layer);
    const SceneObject* banner = Make("name: Banner", layer);
    // Returns the banner's own local scale, so the scaling has to be applied to the layer's
    // children and not just to the layer.
    const auto scales = [&](float interpolation) {
        UiSystem::ScaleUI(interpolation);
        return banner->LocalScale().x;
    };
    // A quarter of the way from 0.8 to 1.2: 0.8 + 0.25 * 0.4 = 0.9.
    EXPECT_FLOAT_EQ(scales(0.25f), 0.9f);
    SceneObject* newcomer = Make("name: Newcomer");
    // The newcomer is made outside the layer after the scaling. Sorting it in must both move it
    // under the layer and give it the current 0.9, without another call to ScaleUI.
    UiSystem::SetUISort(*newcomer, UIConfig::UILevel::ScaleHud);
    EXPECT_EQ(newcomer->Parent(), layer);
    EXPECT_FLOAT_EQ(newcomer->LocalScale().y, 0.9f);
    // Values outside 0 to 1 are held at the ends and not carried on beyond the limits.
    EXPECT_FLOAT_EQ(scales(-3), 0.8f);
    EXPECT_FLOAT_EQ(scales(7), 1.2f);
}

}  // namespace
}  // namespace Testing
