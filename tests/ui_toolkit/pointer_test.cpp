/*
 * Tests which object the pointer reaches, what a pressed object hears, and how developer panels
 * take input before the game does. Input is fed in at screen points, and frames are run to carry
 * it through the interface. A Recorder on an object or on one of its parents then gathers the
 * events and messages that arrive there as one string, which Take returns and empties. Other tests
 * ask directly which object lies at a point or which nodes a tap would reach.
 */
#include "engine/ui/controls/button.hpp"
#include "engine/ui/dev_gui.hpp"
#include "ui_toolkit/toolkit_test.hpp"

namespace {

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;

// Pointer events are written with a blank after them and named messages without one, so the
// expected strings show both the kind and the order. Returning true from OnNamedMessage says that
// the message was handled.
struct Recorder final : Component, Ui::PressHandler {
    void OnPointerExit(const Ui::PointerEvent&) override { events += "exit "; }
    void OnPointerDown(const Ui::PointerEvent&) override { events += "down "; }
    void OnPointerUp(const Ui::PointerEvent&) override { events += "up "; }
    void OnPointerClick(const Ui::PointerEvent& event) override {
        events += event.button == Ui::PointerButton::Middle ? "middle " : "click ";
    }
    bool OnNamedMessage(std::string_view name, const std::any&) override {
        events += name;
        return true;
    }
    std::string Take() { return std::exchange(events, {}); }

    std::string events;
};

class UiPointer : public ToolkitTest {
protected:
    std::string NameAt(Vec2 point) {
        const SceneObject* hit = Input::UiObjectAt(point);
        return hit ? hit->Name() : "world";
    }

    const Vec2 middle_{640, 360};
};

TEST_F(UiPointer, TheTopmostGraphicThatTakesThePointerHidesTheWorld) {
    // Later siblings lie on top, and even a clear image takes the pointer, unless a canvas order
    // lifts another above it. In the mask case the child is 5000 wide, but only the left 99 units
    // remain, far from the middle at 640. In the last case the bar covers heights 145 to 155 above
    // the middle until its quarter turn stretches it from -50 to 350, across the middle.
    const std::pair<const char*, const char*> cases[] = {
        {"[{name: A, Image: {}}, {name: B, Image: {color: clear}}]", "B"},
        {"[{name: A, Image: {}, Canvas: {order: 1}}, {name: B, Image: {}}]", "A"},
        {"[{name: A, Button: {}}, {Label: {text: x}}, {Image: {blocks: false}}, {Image: {enabled: false}}]", "A"},
        {"[{Group: {blocks: false}, children: [{Image: {}}]}, {Group: {alpha: 0}, Image: {}}]", "world"},
        {"[{Box: {anchor: left, width: 99}, Mask: {}, children: [{Box: {size: 5000}, Image: {}}]}]", "world"},
        {"[{layer: Hidden, Canvas: {}, children: [{layer: UI, Image: {}}]}]", "world"},
        {"[{include: Prefab/Kit/Bar}]", "world"},
        {"[{name: A, Box: {size: 99}, Image: {sprite: UI/Kit/ring}}]", "A"},
        {"[{Box: {size: 99}, Image: {sprite: UI/Kit/ring, alphaHitThreshold: 0.1}}]", "world"},
        {"[{name: A, rotation: [0, 0, 90], Box: {size: [400, 10], pos: [0, 150]}, Image: {}}]", "A"},
    };
    for (const auto& [children, expected] : cases) {
        SceneObject* root = Make(fmt::format("{{Canvas: {{hiddenLayers: [Hidden]}}, children: {}}}", children));
        RunFrames();
        EXPECT_EQ(NameAt(middle_), expected) << children;
        // The next case would otherwise be tested together with this one's graphics.
        root->DestroyNow();
    }
}

TEST_F(UiPointer, APressedObjectHearsOfTheReleaseAnywhereButIsClickedOnlyOverItself) {
    // The image that is hit belongs to the child, while the recorder sits on its parent: the
    // events climb to it.
    auto& recorder = *Show("{Box: {size: 100}, children: [{include: Prefab/Kit/Bar, Image: {blocks: true}}]}")
                          .AddComponent<Recorder>();
    Tap(middle_);
    EXPECT_EQ(recorder.Take(), "down up click ");
    Drag(middle_, {100, 100});
    EXPECT_EQ(recorder.Take(), "down exit up ");

    Input::Feed::FingerMove(0, middle_);
    // Press and release are fed with no frame between them, and both must still be heard.
    Input::Feed::Button(MouseButton::Middle, true);
    Input::Feed::Button(MouseButton::Middle, false);
    RunFrames(2);
    EXPECT_EQ(recorder.Take(), "down up middle ");
}

TEST_F(UiPointer, AButtonSendsItsMessageUpwardsAndMayDestroyItsWindow) {
    const Ref<SceneObject> window = &Show("{Group: {}, children: [{name: Next, Button: {send: NextPage}}]}");
    auto& recorder = *canvas_->AddComponent<Recorder>();
    window->GetComponent<Ui::Group>()->SetInteractable(false);
    Tap(middle_);
    EXPECT_EQ(recorder.Take(), "");

    window->GetComponent<Ui::Group>()->SetInteractable(true);
    // The window goes away in the middle of its own button's click, yet the message must still
    // reach the canvas above it.
    Get<Ui::Button>("Next").Clicked() += {kApplication, [&] { window->DestroyNow(); }};
    Tap(middle_);
    EXPECT_EQ(recorder.Take(), "NextPage");
    EXPECT_FALSE(window);
}

TEST_F(UiPointer, TheListOfVisibleNodesTellsWhatATapWouldReach) {
    Show(R"(
name: Screen
children:
  - {name: Covered, Box: {size: 50}, Button: {}}
  - {name: Cover, Image: {}}
  - {name: Parked, Box: {size: 50, pos: [20000, 0]}, Button: {}}
  - {name: Locked, Box: {size: 50, pos: [100, 0]}, Button: {interactable: false}}
  - {name: Go, Box: {size: 50, pos: [200, 0]}, Button: {}, children: [{name: Caption, Label: {text: March}}]})");
    // Covered lies under Cover and Locked is not interactable, so both are listed as not tappable.
    // Cover has neither button nor text and Parked is off the screen, so neither is listed.
    // Caption counts as tappable through the button above it. A box 50 wide in the middle starts
    // at 640 - 25 = 615.
    std::vector<std::string> seen;
    for (const Ui::VisibleNode& node : Ui::ListVisibleNodes()) {
        seen.push_back(fmt::format("{} {} '{}' {}", node.path, node.rect.x, node.text, node.tappable));
    }
    EXPECT_THAT(seen, ElementsAre("Screen/Covered 615 '' false", "Screen/Locked 715 '' false", "Screen/Go 815 '' true",
                                  "Screen/Go/Caption 815 'March' true"));
}

TEST_F(UiPointer, ADeveloperPanelEditsFieldsAndKeepsTapsFromTheGame) {
    struct Options {
        void Describe(Fields& fields) {
            fields.Add("fog", fog);
            fields.Add("speeds", speeds);
        }
        bool fog = false;
        std::vector<float> speeds{1, 2};
    } options;
    auto& recorder = *Show("Image: {}").AddComponent<Recorder>();
    DevGui::Pass() += {&recorder, [&] { DevGui::Window("Options", [&] { DevGui::Edit(Fields::Of(options)); }); }};

    // A new window opens 60 pixels from the top left corner; this is its first item.
    const Vec2 checkBox{78, 720 - 100};
    Input::Feed::FingerMove(0, checkBox);
    RunFrames(4);
    // Drops what the recorder heard while the panel opened over the image, so that the check below
    // concerns the tap alone.
    recorder.Take();
    Tap(checkBox);
    EXPECT_TRUE(options.fog);
    EXPECT_TRUE(DevGui::Covers(checkBox));
    EXPECT_THAT(recorder.Take(), testing::Not(testing::HasSubstr("down")));

    // The recorder owns the panel's handler, so with it go both the image and the panel.
    recorder.Object().DestroyNow();
    RunFrames();
    EXPECT_FALSE(Input::IsOverUi(checkBox));
}

TEST_F(UiPointer, ADeveloperPanelKeepsAValueWhoseTextDoesNotRead) {
    struct Options {
        void Describe(Fields& fields) { fields.Add("speeds", speeds); }
        std::vector<float> speeds{1, 2};
    } options;
    DevGui::Pass() += {canvas_, [&] { DevGui::Window("Options", [&] { DevGui::Edit(Fields::Of(options)); }); }};
    const Vec2 textField{100, 720 - 100};
    Input::Feed::FingerMove(0, textField);
    RunFrames(4);
    Tap(textField);
    // With the cursor at the end, the first Backspace takes off the closing bracket, and the typed
    // text adds a third item that is no number. The list must keep 1 and 2 until the whole text
    // reads again.
    HitKey(Key::End);

    // The list's first items read before the third fails.
    HitKey(Key::Backspace);
    TypeText(",x]");
    EXPECT_THAT(options.speeds, ElementsAre(1, 2));

    // Takes off the bracket and the x but leaves the comma, so the 5 becomes the third item.
    HitKey(Key::Backspace);
    HitKey(Key::Backspace);
    TypeText("5]");
    EXPECT_THAT(options.speeds, ElementsAre(1, 2, 5));
}

}  // namespace
