/*
 * Splits the widget in two: the outer class follows the object, the selection and the messages,
 * and the nested SelectedStatus draws the floating panel. The panel is handed the selection, the
 * object and the camera on each refresh and stores none of them, so it depends on the outer class
 * to call it whenever one of them changes.
 */
#pragma once

#include <vector>

#include "widgets/hud/world_hud_widget.hpp"

namespace Engine {
struct Gesture;
namespace Ui {
class Animator;
class Box;
class Image;
class Label;
class Slider;
}  // namespace Ui
}  // namespace Engine
namespace Orv {
class IMessage;
}

// The plate of a castle or building. Above it floats a panel with the hit points of a damaged one, and with the effects
// of the player's selected building.
class BuildingStatusWidget final : public WorldHudWidgetBase {
public:
    static Engine::Spawned<BuildingStatusWidget> Create(WorldObjectData& object);

    void Setup(WorldObjectData& object) override;
    void Show() override;
    void RebuildLayout();

    void Describe(Engine::Fields& fields) override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    struct SelectedStatus {
        // Differs from any hit points of 0 or more, so the first comparison after a reset counts
        // as a change.
        static constexpr int kNoHP = -999;

        // One slot for an effect. ShowAttributes fills the slots from the front and hides those
        // left over.
        struct Product {
            void Describe(Engine::Fields& fields);

            Engine::Ref<Engine::SceneObject> root;
            Engine::Ref<Engine::Ui::Image> icon;
            Engine::Ref<Engine::Ui::Label> info;
        };

        void RefreshView(bool selected, const WorldObjectData& object, const Engine::Camera* camera);
        void ShowHitPoints(const WorldObjectData& object);
        void ShowAttributes(bool selected, const WorldObjectData& object);
        void Place(const Engine::Camera* camera);
        void Describe(Engine::Fields& fields);

        Engine::Ref<Engine::SceneObject> root, attributeRoot;
        std::vector<Product> products;
        Engine::Ref<Engine::Ui::Slider> hpSlider;
        Engine::Ref<Engine::Ui::Animator> uiAnimator;
        // The hit points at the last refresh, noted even while the bar is hidden. The slider is
        // set when they differ.
        int preHP = kNoHP;
    };

    void onHide() override;
    Engine::Vec3 Get3DPosition() override;

    bool IsTarget() const;
    void RefreshPanel();
    void ShowNames(const WorldObjectData& object);
    void ScheduleRebuilds();

    // May be called repeatedly with the same value; no handler is registered twice.
    void SetListening(bool listening);
    void OnTargetChanged(const Orv::IMessage& message);
    void OnCraftState(const Orv::IMessage& message);
    void OnViewState(const Orv::IMessage& message);
    void OnPinch(Engine::Gesture& gesture);

    SelectedStatus selectedStatus;
    Engine::Ref<Engine::SceneObject> playerNameRoot;
    Engine::Ref<Engine::Ui::Label> playerName;
    Engine::Ref<Engine::Ui::Image> forceIcon;
    Engine::Ref<Engine::Ui::Label> buildingName;
    std::vector<Engine::Ref<Engine::Ui::Box>> rebuildLayouts;
    // False while the player places a building.
    bool enableSelectedMode = true;
    // The outcome of the last RefreshPanel. OnTargetChanged compares against it to see whether a
    // new Setup is needed.
    bool isSelected = true;
    // Style numbers for ChangeTextStyle: this one for the name of the player's own castle, the
    // next for everyone else's.
    int selfTextStyle = 4;
    int otherTextStyle = 7;
};
