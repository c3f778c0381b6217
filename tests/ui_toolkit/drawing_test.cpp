/*
 * Draws small scenes into an offscreen picture and checks pixels, pixel counts and draw calls, so
 * that joining graphics into batches and reusing them between frames never alters what is seen.
 * Scenes are written as inline YAML and shown on the fixture's canvas, whose centre is pixel 640,
 * 360 at the starting size. Tests that loop over cases destroy their scene with DestroyNow, so
 * nothing of one case is left in the picture of the next. The last two tests measure the gallery's
 * labels instead of its pixels.
 */
#include "support/drawing.hpp"

#include <functional>

#include "engine/render/graphics.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/template.hpp"
#include "engine/ui/controls/drop_down.hpp"
#include "engine/ui/controls/recycled_list.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/dev_gui.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/label.hpp"
#include "engine/ui/graphics/model_view.hpp"
#include "ui_toolkit/toolkit_test.hpp"

namespace {

using namespace Engine;
using namespace Testing;

constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

class UiDrawing : public ToolkitTest {
protected:
    // The counter runs on from frame to frame, so the cost of a frame is the difference around it.
    // Tests also subtract a frame taken before their own graphics are shown, which leaves the
    // calls those graphics add.
    int64_t DrawCallsOfAFrame() {
        const int64_t before = Graphics::Stats().drawCalls;
        RunFrames();
        return Graphics::Stats().drawCalls - before;
    }

    OffscreenDisplay display_;
};

TEST_F(UiDrawing, ShapesCoverTheAreaThatTheyShould) {
    // Each case gives the red pixels expected from a box of 100 by 100 and the error allowed. A
    // clockwise fill of 0.375 is three of the eight triangles of 1250 around the centre, so 3750,
    // with slack for the slanted edge. The hollow sprite bleeds 4 outwards, giving 108 squared
    // less 92 squared, or 3200, with more slack for its round corners. The mask leaves 80 by 80 of
    // a turned box far larger than itself. The grey material must leave no red at all.
    const std::tuple<const char*, int, int> cases[] = {
        {"Image: {color: '#f00'}", 10000, 0},
        {"Image: {color: '#f00', fill: up, amount: 0.3}", 3000, 0},
        {"Image: {color: '#f00', fill: clockwise, amount: 0.375}", 3750, 60},
        {"Image: {color: '#f00', sprite: UI/Kit/rounded, hollow: true, bleed: 4}", 108 * 108 - 92 * 92, 450},
        {"Mask: {inset: 10}, children: [{rotation: [0, 0, 30], Box: {size: 500}, Image: {color: '#f00'}}]", 6400, 0},
        {"Line: {color: '#f00', width: 10, points: [[-50, 0], [50, 0]]}", 1000, 0},
        {"Image: {color: '#f00', material: Materials/UiGray}", 0, 0},
    };
    // An image without a box of its own fills the canvas, so whatever a shape leaves free is black
    // and cannot count as red.
    Show("Image: {color: black}");
    for (const auto& [components, area, tolerance] : cases) {
        SceneObject& shape = Show(fmt::format("{{Box: {{size: 100}}, {}}}", components));
        EXPECT_NEAR(CountPixels(display_.DrawFrame(), IsColor(kRed)), area, tolerance) << components;
        // Without this the next case would count the red of this one as well.
        shape.DestroyNow();
    }
}

TEST_F(UiDrawing, BatchingNeverChangesWhatLiesOnTop) {
    // The first and last images use no sprite and the middle one does. Drawing the blue box
    // together with the red one, ahead of the green, would save a change but bury the blue.
    Show(R"(
children:
  - {Box: {size: 300}, Image: {color: '#f00'}}
  - {Box: {size: 200}, Image: {color: '#0f0', sprite: UI/Kit/rounded}}
  - {Box: {size: 100}, Image: {color: '#00f'}})");
    const Image picture = display_.DrawFrame();
    EXPECT_THAT(picture.At(640, 360), IsColor(kBlue));
    // 75 from the centre lies outside the blue box, which reaches 50, and inside the green one,
    // which reaches 100. At 125 only the red box, which reaches 150, is left.
    EXPECT_THAT(picture.At(640, 360 - 75), IsColor(kGreen));
    EXPECT_THAT(picture.At(640, 360 - 125), IsColor(kRed));
}

// A frame that shows the same as the last one reuses its batches, so every kind of change has to be seen.
TEST_F(UiDrawing, AChangeAfterAStillFrameIsDrawn) {
    constexpr Color32 kBlack{0, 0, 0, 255};
    // Each case names a change, the pixel to watch and its colour before and after. The pixel is
    // chosen so that the change alone decides it: the shape ends at 690 until it grows to 790, so
    // 760 turns from black to red. The window spans 930 to 950 and then 890 to 990, which uncovers
    // 980.
    const std::tuple<const char*, std::function<void()>, IVec2, Color32, testing::Matcher<Color32>> cases[] = {
        {"recoloured",
         [this] { Get<Ui::Image>("Shape").SetColor(Color::FromBytes(kGreen)); },
         {640, 360},
         kRed,
         kGreen},
        {"moved", [this] { Node("Shape").SetLocalPosition({200, 0, 0}); }, {840, 360}, kBlack, IsColor(kRed)},
        {"grown", [this] { Ui::Box::Of(Node("Shape")).SetSize({300, 300}); }, {760, 360}, kBlack, IsColor(kRed)},
        {"faded by its group", [this] { Get<Ui::Group>("Root").SetAlpha(0); }, {640, 360}, kRed, IsColor(kBlack)},
        {"greyed",
         [this] { Get<Ui::Image>("Shape").SetMaterial(Resources::Load<Material>("Materials/UiGray")); },
         {640, 360},
         kRed,
         testing::Not(IsColor(kRed))},
        {"given another picture",
         [this] { Get<Ui::TextureImage>("Picture").SetTexture(Texture::Solid(Color::FromBytes(kGreen))); },
         {340, 360},
         kRed,
         IsColor(kGreen)},
        {"switched off", [this] { Get<Ui::Image>("Shape").SetEnabled(false); }, {640, 360}, kRed, IsColor(kBlack)},
        {"painted over", [this] { Node("Cover").SetActive(true); }, {640, 360}, kRed, IsColor(kBlue)},
        {"uncovered by its mask",
         [this] { Ui::Box::Of(Node("Window")).SetSize({100, 100}); },
         {980, 360},
         kBlack,
         IsColor(kRed)},
    };
    Show("Image: {color: black}");
    for (const auto& [what, change, at, before, after] : cases) {
        // Built anew for each case, because the changes are not undone. The image under Window is
        // 100 wide from the start, so widening the mask is enough to show more of it.
        SceneObject& root = Show(R"(
name: Root
Group: {}
children:
  - {name: Shape, Box: {size: 100}, Image: {color: '#f00'}}
  - {name: Cover, active: false, Box: {size: 50}, Image: {color: '#00f'}}
  - {name: Picture, Box: {size: 40, pos: [-300, 0]}, TextureImage: {}}
  - {name: Window, Box: {size: 20, pos: [300, 0]}, Mask: {}, children: [{Box: {size: 100}, Image: {color: '#f00'}}]})");
        Get<Ui::TextureImage>("Picture").SetTexture(Texture::Solid(Color::FromBytes(kRed)));
        // The first frame builds the batches and the second can reuse them. The check of the old
        // colour is made on that second picture, so the change that follows meets batches already
        // in reuse.
        display_.DrawFrame();
        EXPECT_THAT(display_.DrawFrame().At(at.x, at.y), IsColor(before)) << what;
        change();
        Ui::Canvas::UpdateAll();
        EXPECT_THAT(display_.DrawFrame().At(at.x, at.y), after) << what;
        root.DestroyNow();
    }
}

// While a neighbour moves, every frame is built again: what stayed put is drawn where it was, and what changed is drawn
// as it is now, not where or how it was placed the frame before.
TEST_F(UiDrawing, AChangeWhileANeighbourMovesIsDrawn) {
    constexpr Color32 kBlack{0, 0, 0, 255};
    // No colour is listed for before, as only the frame that holds the change is examined. The
    // case that changes nothing proves that the shape survives a rebuild caused by its neighbour.
    // Half alpha over black turns 255 into about 128, with 2 allowed for rounding.
    const std::tuple<const char*, std::function<void()>, IVec2, testing::Matcher<Color32>> cases[] = {
        {"left alone", [] {}, {640, 360}, IsColor(kRed)},
        {"moved", [this] { Node("Shape").SetLocalPosition({200, 0, 0}); }, {840, 360}, IsColor(kRed)},
        {"recoloured",
         [this] { Get<Ui::Image>("Shape").SetColor(Color::FromBytes(kGreen)); },
         {640, 360},
         IsColor(kGreen)},
        {"grown", [this] { Ui::Box::Of(Node("Shape")).SetSize({300, 300}); }, {760, 360}, IsColor(kRed)},
        {"faded by its group",
         [this] { Get<Ui::Group>("Root").SetAlpha(0.5f); },
         {640, 360},
         IsColor({128, 0, 0, 255}, 2)},
    };
    Show("Image: {color: black}");
    for (const auto& [what, change, at, after] : cases) {
        SceneObject& mover = Show("{name: Mover, Box: {size: 20, pos: [-400, -200]}, Image: {color: '#00f'}}");
        SceneObject& root = Show(R"(
name: Root
Group: {}
children: [{name: Shape, Box: {size: 100}, Image: {color: '#f00'}}])");
        display_.DrawFrame();
        // The mover takes a new place before the second frame and again before the third, so both
        // have to be built again. The change under test falls into the third, when there are
        // results of an earlier rebuild that could wrongly be kept.
        mover.SetLocalPosition({-400, -100, 0});
        Ui::Canvas::UpdateAll();
        display_.DrawFrame();
        mover.SetLocalPosition({-400, 0, 0});
        change();
        Ui::Canvas::UpdateAll();
        const Image picture = display_.DrawFrame();
        EXPECT_THAT(picture.At(at.x, at.y), after) << what;
        // The mover now stands at 640 less 400. The two pixels checked next lie 100 to either side
        // of it, and one of them is where it stood a frame ago, so a copy left behind would show.
        EXPECT_THAT(picture.At(240, 360), IsColor(kBlue)) << what;
        EXPECT_THAT(picture.At(240, 260), IsColor(kBlack)) << what;
        EXPECT_THAT(picture.At(240, 460), IsColor(kBlack)) << what;
        root.DestroyNow();
        mover.DestroyNow();
    }
}

// A new text is only laid out when the label is next drawn, so no setter tells that its letters have changed.
TEST_F(UiDrawing, ATextChangedAfterAStillFrameIsDrawn) {
    Show("Image: {color: black}");
    auto& label =
        *Show("{Box: {size: [600, 120]}, Label: {text: I, size: 80, color: '#f00'}}").GetComponent<Ui::Label>();
    display_.DrawFrame();
    // Counted on the second frame, once the picture has stood still. The tolerance of 10 leaves
    // out the blended edges of the letter.
    const int before = CountPixels(display_.DrawFrame(), IsColor(kRed, 10));
    // With no letter drawn at all, the comparison with three times this count would prove almost
    // nothing.
    ASSERT_GT(before, 100);
    label.SetText("I I I I");
    Ui::Canvas::UpdateAll();
    // Four equal strokes give about four times the pixels. Asking for more than three leaves room
    // for their edges.
    EXPECT_GT(CountPixels(display_.DrawFrame(), IsColor(kRed, 10)), before * 3);
}

// Like a row of portraits, each a texture of its own, each with a badge on its corner: the badges share one draw
// call, drawn after every portrait, and each still covers its own portrait.
TEST_F(UiDrawing, BadgesOnPicturesOfTheirOwnShareOneDrawCall) {
    // Taken before the pictures are shown, so it holds whatever an empty canvas costs.
    const int64_t empty = DrawCallsOfAFrame();
    constexpr int kPictures = 3;
    for (int i = 0; i < kPictures; ++i) {
        Show(fmt::format(R"(
name: Picture{}
Box: {{size: 100, pos: [{}, 0]}}
TextureImage: {{}}
children:
  - {{Box: {{size: 40, pos: [30, 0]}}, Image: {{color: '#00f'}}}})",
                         i, (i - 1) * 300));
        Get<Ui::TextureImage>(fmt::format("Picture{}", i))
            .SetTexture(Texture::Solid(Color::FromBytes(i % 2 ? kRed : kGreen)));
    }
    // Three pictures with three textures need a call each, and the badges add one between them.
    // That is possible because no badge touches a picture other than its own, so drawing it later
    // covers nothing wrongly.
    EXPECT_EQ(DrawCallsOfAFrame() - empty, kPictures + 1);
    const Image picture = display_.DrawFrame();
    for (int i = 0; i < kPictures; ++i) {
        const int middle = 640 + (i - 1) * 300;
        // A picture reaches 50 to each side of its middle and its badge covers from 10 to 50 on
        // the right. The left pixel therefore shows the picture and the right one the badge.
        EXPECT_THAT(picture.At(middle - 30, 360), IsColor(i % 2 ? kRed : kGreen)) << i;
        EXPECT_THAT(picture.At(middle + 30, 360), IsColor(kBlue)) << i;
    }
}

// The picture's edge, a little short of the middle of a pixel, is pulled onto that pixel; the disc-filled image
// after it is not pulled and starts just past that edge. Both reach the pixel, so the later one must cover it.
TEST_F(UiDrawing, AGraphicStaysOverANeighbourPulledOntoItsPixels) {
    // This box ends at 590 + 50.49 = 640.49, just short of 640.5, the middle of pixel 640. The
    // blue one starts at 645 - 4.505 = 640.495. As laid out they do not overlap, yet both paint
    // pixel 640, so an overlap test on the plain boxes would wrongly allow blue to be drawn first.
    Show("{name: Picture, Box: {size: [100.98, 100], pos: [-50, 0]}, TextureImage: {}}");
    Get<Ui::TextureImage>("Picture").SetTexture(Texture::Solid(Color::FromBytes(kRed)));
    Show("{Box: {size: [9.01, 100], pos: [5, 0]}, Image: {color: '#00f', fill: clockwise, amount: 1}}");
    const Image picture = display_.DrawFrame();
    EXPECT_THAT(picture.At(639, 360), IsColor(kRed));
    EXPECT_THAT(picture.At(640, 360), IsColor(kBlue));
}

// A batch all but full of specks, then a picture that a mask cuts: the cut leaves more corners than the picture had,
// and the picture must still be drawn whole, in a batch of its own when need be.
TEST_F(UiDrawing, APictureCutByAMaskIsDrawnWholeWhenItsBatchIsAlmostFull) {
    std::string specks = "children:";
    // The specks lie on one spot in a far corner and are not red, so they fill the batch without
    // touching the count.
    for (int i = 0; i < 14998; ++i) specks += "\n  - {Box: {size: 1, pos: [-600, -300]}, Image: {}}";
    Show(specks);
    // The picture spans -50 to 150 across and the mask -50 to 50, so it is cut on the right, above
    // and below. What remains is exactly the mask's square, and any lost corner or triangle lowers
    // the count.
    Show("{Box: {size: 100}, Mask: {}, children: [{Box: {size: 200, pos: [50, 0]}, Image: {color: '#f00'}}]}");
    EXPECT_EQ(CountPixels(display_.DrawFrame(), IsColor(kRed)), 100 * 100);
}

TEST_F(UiDrawing, AHundredCaptionedButtonsTakeTwoDrawCalls) {
    SceneObject& grid = Show("Grid: {cell: [120, 64], gap: [8, 8]}");
    const int64_t empty = DrawCallsOfAFrame();
    const auto button = Resources::Load<Template>("Prefab/Kit/Button");
    for (int i = 0; i < 100; ++i) {
        // Every caption is different, so the saving cannot come from drawing one text many times.
        Instantiate(*button, {.parent = &grid})->GetComponentInChildren<Ui::Label>()->SetText(fmt::format("軍 {}", i));
    }
    // Drawn one by one, a hundred buttons and their captions would take two hundred calls.
    EXPECT_EQ(DrawCallsOfAFrame() - empty, 2);
}

TEST_F(UiDrawing, ARendererAmongTheBoxesIsDrawnInItsTurnOrAtItsOrder) {
    Show(R"(
children:
  - {name: Spark, scale: 200, SpriteRenderer: {sprite: UI/Kit/disc, color: '#0f0'}}
  - {Image: {color: '#f00'}})");
    EXPECT_THAT(display_.DrawFrame().At(640, 360), IsColor(kRed));
    // Until now the disc was drawn in its turn, before the red image that hides it. The higher
    // order lifts it above, although its place among the children is unchanged.
    Get<Renderer>("Spark").SetSortingOrder(1);
    EXPECT_THAT(display_.DrawFrame().At(640, 360), IsColor(kGreen));
}

TEST_F(UiDrawing, AModelViewShowsItsModelWhereItsPosePutsIt) {
    WriteResource("Token.yaml", "SpriteRenderer: {sprite: UI/Kit/disc, color: '#0f0'}");
    Show("Image: {color: '#f00'}");
    auto& view = *Show("{Box: {size: 200}, ModelView: {model: Token}}").GetComponent<Ui::ModelView>();
    const Image centred = display_.DrawFrame();
    EXPECT_THAT(centred.At(640, 360), IsColor(kGreen));
    // 70 from the centre is still inside the view, which reaches 100, but beyond the disc. After
    // the offset below the disc covers this pixel.
    EXPECT_THAT(centred.At(640, 360 - 70), IsColor(kRed));

    view.SetTargetOffset({0, 0.75f});
    EXPECT_THAT(display_.DrawFrame().At(640, 360 - 70), IsColor(kGreen));

    // Switching the view off must also remove its model. A Ref can still be asked once the object
    // is gone, where a plain pointer would dangle.
    const Ref<SceneObject> model = view.Instance();
    view.Object().SetActive(false);
    RunFrames();
    EXPECT_FALSE(model);
}

TEST_F(UiDrawing, EveryModelViewHasAStageOfItsOwn) {
    WriteResource("Token.yaml", "SpriteRenderer: {sprite: UI/Kit/disc}");
    std::vector<Ui::ModelView*> views;
    const auto placesAreDistinct = [&] {
        // A set drops duplicates, so two models at the same x make it smaller than the list of
        // views.
        std::set<float> places;
        for (const Ui::ModelView* view : views) places.insert(view->Instance()->Position().x);
        return places.size() == views.size();
    };
    for (int i = 0; i < 40; ++i) views.push_back(Show("{ModelView: {model: Token}}").GetComponent<Ui::ModelView>());
    EXPECT_TRUE(placesAreDistinct());

    views[5]->Object().SetActive(false);
    // A hidden view no longer has an instance, so it must leave the list before the places are
    // compared again.
    views.erase(views.begin() + 5);
    // The first new view may take over the place set free. The second must then find another,
    // which fails if a freed place is handed out twice.
    views.push_back(Show("{ModelView: {model: Token}}").GetComponent<Ui::ModelView>());
    views.push_back(Show("{ModelView: {model: Token}}").GetComponent<Ui::ModelView>());
    EXPECT_TRUE(placesAreDistinct());
}

TEST_F(UiDrawing, ADeveloperPanelIsDrawnOverTheInterface) {
    Show("Image: {color: '#f00'}");
    DevGui::Pass() +=
        {canvas_, [&] { DevGui::Window("Box", [&] { DevGui::Edit(Fields::Of(Ui::Box::Of(*canvas_))); }); }};
    RunFrames(2);
    // The tolerance of 60 means that a faint tint over the red does not pass as a panel.
    EXPECT_THAT(display_.DrawFrame().At(80, 70), testing::Not(IsColor(kRed, 60)));
}

TEST_F(UiDrawing, TheGalleryKeepsItsTextsInTheirBoxesAtEveryShapeInBothLanguages) {
    const std::map<std::string, std::string> chinese{{"The Armoury", "軍械庫"},
                                                     {"Orders of the Day", "今日軍令"},
                                                     {"Marching orders", "行軍命令"},
                                                     {"Send scouts ahead", "派出斥候"},
                                                     {"War drums", "戰鼓"},
                                                     {"Steady", "穩步"},
                                                     {"Forced", "急行"},
                                                     {"Name the company", "為部隊命名"},
                                                     {"Cancel", "取消"},
                                                     {"March", "出征"},
                                                     {"Disband", "解散"},
                                                     {"Locked", "尚未解鎖"},
                                                     {"Army", "部隊"},
                                                     {"Heroes", "英雄"},
                                                     {"Pikemen", "長槍兵"},
                                                     {"Strong against riders", "擅長對抗騎兵"}};
    Show("include: Prefab/Kit/Gallery");
    // The language changes at the end of a pass, so the first pass measures the English texts and
    // the second the Chinese ones.
    for (const char* language : {"en", "zh"}) {
        for (const IVec2 size : {IVec2(1280, 720), IVec2(1024, 768), IVec2(2560, 1080)}) {
            display_.Resize(size);
            display_.DrawFrame(fmt::format(".{}.{}", language, size.x));
            for (Ui::Label* label : canvas_->GetComponentsInChildren<Ui::Label>()) {
                // Widths and heights are compared in the box's own units, but the screen rectangle
                // is in pixels and so is held against the window's width.
                const Rect box = label->GetBox().ScreenRect();
                EXPECT_LE(label->TextBounds().width, label->GetBox().Size().x + 0.1f) << label->Text();
                EXPECT_LE(label->PreferredHeight(), label->GetBox().Size().y + 5) << label->Text();
                EXPECT_TRUE(box.x > -1 && box.Max().x < size.x + 1) << label->Text();
            }
        }
        for (Ui::Label* label : canvas_->GetComponentsInChildren<Ui::Label>()) {
            // Matches by the English text, so a label that is not in the map keeps its words, and
            // running this again after the second pass finds nothing to replace.
            if (chinese.contains(label->Text())) label->SetText(chinese.at(label->Text()));
        }
        Get<Ui::Label>("Words").SetText(
            "河畔諸侯已於黎明渡河。在收成入倉之前守住渡口，<color=#A8322A>切勿</color>追入山中。");
        Get<Ui::DropDown>("Formation").SetOptions({"橫陣", "楔形陣", "方陣"});
        // Left open for the next pass, so the labels of the option list are measured too.
        Get<Ui::DropDown>("Formation").Open();
        RunSeconds(0.12f);
    }
}

TEST_F(UiDrawing, TheGalleryHeroRowsKeepTheirTextsInTheirBoxes) {
    Show("include: Prefab/Kit/Gallery");
    Get<Ui::Toggle>("Heroes").SetOn(true);
    Ui::RecycledList& list = Get<Ui::RecycledList>("HeroList");
    list.SetDataSource({kApplication, [](SceneObject& row, int index) {
                            // The names repeat every three rows, while the level and the count
                            // grow with the index.
                            static constexpr const char* kNames[] = {"Aldric the Bold", "Brenna", "Corvin"};
                            row.Find("Name")->GetComponent<Ui::Label>()->SetText(kNames[index % 3]);
                            row.Find("Note")->GetComponent<Ui::Label>()->SetText(fmt::format("Level {}", index + 1));
                            row.Find("Count")->GetComponent<Ui::Label>()->SetText(fmt::format("{}", index * 120));
                        }});
    list.SetTotalCount(300);
    list.Refill();
    display_.DrawFrame();
    const std::vector<Ui::Label*> labels = list.Content()->Object().GetComponentsInChildren<Ui::Label>();
    // Three labels in each of at least five rows. Without this, an empty list would pass the loop
    // below unnoticed.
    EXPECT_GE(labels.size(), 15u);
    for (Ui::Label* label : labels) {
        EXPECT_LE(label->TextBounds().width, label->GetBox().Size().x + 0.1f) << label->Text();
        EXPECT_LE(label->PreferredHeight(), label->GetBox().Size().y + 5) << label->Text();
    }
}

}  // namespace
