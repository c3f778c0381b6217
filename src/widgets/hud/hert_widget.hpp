#pragma once

#include <queue>
#include <string>

#include <tsl/ordered_map.h>

#include "engine/base/color.hpp"
#include "ui/framework/ui_hud.hpp"

namespace Engine::Ui {
class Label;
}

// A number or word that rises from a unit in battle. The texts of one unit queue up, so that a burst of hits becomes a
// stream that can be read.
class HertWidget final : public UIHud {
public:
    struct HertWidgetPreset {
        enum class PresetType { Type_Transform, Type_Position };

        int targetUID = 0;
        Engine::Vec3 position;
        Engine::Ref<Engine::SceneObject> target;
        std::string content;
        PresetType type = PresetType::Type_Transform;
        // The look comes from the style alone.
        Engine::Color color;
        int style = 0;
    };

    static void Create(int targetUID, Engine::Vec3 position, std::string content, Engine::Color color, int style);
    // This text moves with the target.
    static void Create(int targetUID, Engine::SceneObject& target, std::string content, Engine::Color color, int style);
    static void ShowHertWidget(HertWidgetPreset preset);

    // The text's colour on the template.
    static Engine::Color OriginTextColor() { return originTextColor_; }

    void Show() override;

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;

private:
    static constexpr float showTimeInterval = 0.1f;

    static Engine::Routine ReleaseQueued();
    static void Release(const HertWidgetPreset& preset);
    void setup(const HertWidgetPreset& preset);
    Engine::Routine HideLater();

    static inline Engine::Color originTextColor_;
    static inline Engine::RoutineHandle showHertWidgetHandle;
    // By unit. No queue is empty.
    // The targets take their turns in the order in which they were first hit.
    static tsl::ordered_map<int, std::queue<HertWidgetPreset>> hertWidgetDic;

    Engine::Ref<Engine::Ui::Label> damageText;
    Engine::Vec3 randomVaryOffset;
    // How far above its foot a castle's texts start, so that they rise clear of its name and health bar.
    float castleLift = 0;
    int targetUID = 0;
    // The point that the text follows; it lives as long as the text.
    Engine::Ref<Engine::SceneObject> fakeTarget;
};
