#pragma once

#include <array>
#include <functional>

#include "engine/input/gestures.hpp"
#include "ui/framework/ui_hud.hpp"
#include "world/objects/world_object_data.hpp"

namespace Engine {
class Sprite;
namespace Ui {
class Button;
class Image;
class Label;
}  // namespace Ui
}  // namespace Engine

// The one menu over a tapped army or building. It closes when the view is swiped away.
class MenuWidget final : public UIHud {
public:
    enum class EventIcon {
        i_CraftBuilding,
        i_Info,
        i_Expand,
        i_Remove,
        i_Sale,
        i_TakeBack,
        i_Emoji,
        i_Back,
        i_Camp,
        i_Uncamp,
        i_Kick,
        i_Disband,
        i_Apart,
        i_Cancel,
        i_Change,
        i_Normadic,
        i_FocusFire,
        i_Storage,
        i_MaxSize,
    };

    struct BtnContent {
        void Describe(Engine::Fields& fields);

        EventIcon iconType = EventIcon::i_CraftBuilding;
        Engine::Ref<Engine::Ui::Button> btn;
        Engine::Ref<Engine::Ui::Label> text;
        // Left out, it is the button's own object.
        Engine::Ref<Engine::SceneObject> root;
    };

    // Selects the object and opens an empty menu over it.
    static MenuWidget* Create(const WorldObjectPtr& object);
    // A negative uid closes the menu of any object.
    static void Close(int uid);
    static bool Showing() { return showing_; }

    // Does nothing for an icon that the template has no button for.
    void AddEvent(EventIcon icon, std::function<void()> onClick);
    void ClearBtn(EventIcon icon);
    void clearAllContent();

    void Show() override;
    void Describe(Engine::Fields& fields) override;
    void OnFrame() override;
    void OnDeactivate() override;

private:
    void onHide() override { StopWatching(); }
    // Near an edge of the screen the menu moves in until all of it shows.
    void updateHUDPosition(Engine::Vec2 screenPoint) override;
    void StopWatching();
    void OnSwipeStart(Engine::Gesture& gesture);
    void OnSwipeEnd(Engine::Gesture&) { startSwipe = false; }
    const BtnContent* ContentOf(EventIcon icon) const;

    static inline bool showing_ = false;

    Engine::Ref<Engine::SceneObject> layoutParent, hideParent;
    // For up to two buttons, up to four, and more.
    Engine::Ref<Engine::Ui::Image> bgImage;
    std::vector<std::shared_ptr<Engine::Sprite>> bgSprites;
    std::vector<BtnContent> btnContents;
    float cameraMoveRangeToClose = 1;

    int uid = 0;
    bool startSwipe = false;
    Engine::Vec3 cameraPos;
};

constexpr auto EnumNames(MenuWidget::EventIcon) {
    return std::array{"i_CraftBuilding", "i_Info",   "i_Expand", "i_Remove",   "i_Sale",      "i_TakeBack",
                      "i_Emoji",         "i_Back",   "i_Camp",   "i_Uncamp",   "i_Kick",      "i_Disband",
                      "i_Apart",         "i_Cancel", "i_Change", "i_Normadic", "i_FocusFire", "i_Storage"};
}
