#pragma once

#include <vector>

#include "engine/base/math.hpp"
#include "engine/scene/component.hpp"
#include "ui/ui_config.hpp"

// Components that wire a scene or a template up when they start, and are then gone.

namespace Engine {
class Camera;
namespace Ui {
class Box;
class Label;
}  // namespace Ui
}  // namespace Engine

// Hands the UI root's layers to the screen manager.
class AutoUISetting final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void OnStart() override;

private:
    std::vector<Engine::Ref<Engine::SceneObject>> sortTransforms;
    Engine::Ref<Engine::SceneObject> outUITransform;
    Engine::Ref<Engine::Ui::Box> canvasRectTransform;
    Engine::Ref<Engine::Camera> uiCamera;
};

// Opens a screen after a moment, and destroys its object.
class AutoSwitchUI final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void OnStart() override { StartRoutine(SwitchLater()); }

private:
    Engine::Routine SwitchLater();

    float delay = 0.5f;
    Orv::UIConfig::UIID uiid = Orv::UIConfig::UIID::None;
};

// Fills the label on its object from the string table: `AutoTextString: {stringID: 500}`.
class AutoTextString : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void OnStart() override;

private:
    int stringID = 0;
    Orv::UIConfig::StringType type = Orv::UIConfig::StringType::Words;
};

// With `PreferredSize` it also gives the box the text's width.
class AutoTextProString final : public AutoTextString {
public:
    void Describe(Engine::Fields& fields) override;
    void OnStart() override;

private:
    bool PreferredSize = false;
};

namespace SafeAreaUtils {

// The part of the screen that nothing covers, in pixels.
Engine::Rect Get();

}  // namespace SafeAreaUtils

// Anchors its box to the safe area.
class SafeAreaPanel final : public Engine::Component {
public:
    void ApplySafeArea(int screenWidth, int screenHeight) const;
    void ReApplyCurrentResolution(Engine::Vec2 resolution) const;

    void OnCreate() override;

private:
    Engine::Ref<Engine::Ui::Box> target;
};
