/*
 * Draws the debug windows and opens or closes the diagnostic panels. Each frame reads the key and
 * then compares the open flags with listening_, so that Draw is attached to the GUI pass only
 * while a window needs it. The options window edits values through DebugOptions and has buttons
 * for the other panels. Memory, SDK and sound panels are scene objects held by reference, so a
 * second press finds the object and destroys it.
 */
#include "ui/dev/dev_panels.hpp"

#include "engine/app/app.hpp"
#include "engine/base/log.hpp"
#include "engine/input/input.hpp"
#include "engine/io/resources.hpp"
#include "engine/scene/template.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/dev_gui.hpp"
#include "sdk/sdk_test.hpp"
#include "ui/dev/debug_options.hpp"
#include "ui/dev/memory_diagnostics.hpp"
#include "ui/ui_system.hpp"

using namespace Engine;

namespace Orv {
namespace {

// The field edits a local copy, which is written back only when Edit reports a change, so an
// untouched field leaves the camera alone.
void EditSpeed(std::string_view name, float (DebugOptions::*read)() const, void (DebugOptions::*write)(float)) {
    DebugOptions& options = DebugOptions::Current();
    float value = (options.*read)();
    if (DevGui::Edit(name, value)) (options.*write)(value);
}

}  // namespace

void DevPanels::OnFrame() {
    if (!App::IsDevelopmentEnvironment()) return;
    if (Input::KeyPressed(Key::F1)) ToggleOptions();
    // Runs after the key test so that F1 takes effect in the same frame. A flag flipped by a
    // button inside Draw is picked up here at the next frame.
    Listen();
}

void DevPanels::OnDeactivate() {
    // The open flags are left as they are. With listening_ reset, the next Listen after a
    // reactivation attaches Draw again if a window was open.
    DevGui::Pass() -= {this, &DevPanels::Draw};
    listening_ = false;
}

void DevPanels::ToggleOptions() {
    optionsOpen = !optionsOpen;
}

// The panels cost nothing while none is open.
void DevPanels::Listen() {
    const bool wanted = optionsOpen || console.open || performance.open;
    // Acts only when the wish changes; without this test Draw would be added again on every frame
    // with a window open.
    if (wanted == listening_) return;
    listening_ = wanted;
    if (wanted) {
        DevGui::Pass() += {this, &DevPanels::Draw};
    } else {
        DevGui::Pass() -= {this, &DevPanels::Draw};
    }
}

void DevPanels::Draw() {
    if (optionsOpen) DrawOptions();
    if (console.open) {
        DevGui::PlaceNext({440, 20});
        console.Draw();
    }
    if (performance.open) performance.Draw();
}

void DevPanels::DrawOptions() {
    DebugOptions& options = DebugOptions::Current();
    DevGui::PlaceNext({20, 20});
    DevGui::Window("Debug options", [&] {
        EditSpeed("NearDragSpeed", &DebugOptions::NearDragSpeed, &DebugOptions::SetNearDragSpeed);
        EditSpeed("FarDragSpeed", &DebugOptions::FarDragSpeed, &DebugOptions::SetFarDragSpeed);
        EditSpeed("NearSwipeSpeed", &DebugOptions::NearSwipeSpeed, &DebugOptions::SetNearSwipeSpeed);
        EditSpeed("FarSwipeSpeed", &DebugOptions::FarSwipeSpeed, &DebugOptions::SetFarSwipeSpeed);
        // A copy, because OpenTerrain is a getter; the switch is set only when the box is changed.
        bool open = options.OpenTerrain();
        if (DevGui::Edit("OpenTerrain", open)) options.SetOpenTerrain(open);
        int uid = options.UID_1();
        if (DevGui::Edit("UID_1", uid)) options.SetUID_1(uid);
        // The same local serves both ids, so it must be loaded again before the second field shows
        // it.
        uid = options.UID_2();
        if (DevGui::Edit("UID_2", uid)) options.SetUID_2(uid);
        if (DevGui::Button("RunTest")) options.RunTest();
        DevGui::SameLine();
        if (DevGui::Button("OpenEventTestUI")) options.OpenEventTestUI();
        if (DevGui::Button("LanguageByEnglish")) options.LanguageByEnglish();
        DevGui::SameLine();
        if (DevGui::Button("LanguageByTC")) options.LanguageByTC();
        DevGui::Separator();
        if (DevGui::Button("Console")) ToggleConsole();
        DevGui::SameLine();
        if (DevGui::Button("Performance")) TogglePerformance();
        DevGui::SameLine();
        if (DevGui::Button("Memory")) ToggleMemory();
        DevGui::SameLine();
        if (DevGui::Button("Sound")) ToggleSound();
        DevGui::SameLine();
        if (DevGui::Button("SDK")) ToggleSdkTest();
    });
}

void DevPanels::ToggleMemory() {
    if (memory_) return memory_->Destroy();
    // A detector that was not started from here is left running, and no second one is put beside
    // it.
    if (DetectMemoryLeaks::Instance()) return;
    // Created without a parent, whereas the SDK panel is made a child of this object.
    SceneObject* panel = SceneObject::Create("MemoryPanel");
    panel->AddComponent<DetectMemoryLeaks>();
    memory_ = panel;
}

void DevPanels::ToggleSdkTest() {
    if (sdkTest_) return sdkTest_->Destroy();
    sdkTest_ = SceneObject::Create("SDKTest", &Object());
    sdkTest_->AddComponent<SDKTest>();
}

void DevPanels::ToggleSound() {
    if (sound_) return sound_->Destroy();
    const auto original = Resources::Load<Template>(kSoundPanel);
    SceneObject* layer = UiSystem::GetCanvasObject(UIConfig::UILevel::Forward);
    // Both the template and the forward canvas layer are needed, and the test must come before the
    // template is dereferenced below.
    if (!original || !layer) return Log::Error("The sound panel cannot be shown here");
    sound_ = Instantiate(*original, {.parent = layer});
    for (Ui::Button* button : sound_->GetComponentsInChildren<Ui::Button>()) {
        // Only buttons with exactly this name are hooked up, so renaming the one in the panel's
        // template would leave it without this handler.
        if (button->Object().Name() != "CloseButton") continue;
        button->Clicked() += {this, [this] {
                                  // The reference is read when the click comes, not when the
                                  // handler is attached, so a panel that has already gone is
                                  // skipped.
                                  if (sound_) sound_->Destroy();
                              }};
    }
}

}  // namespace Orv
