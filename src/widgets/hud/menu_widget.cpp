/*
 * Runs a single pooled menu whose buttons all exist on the template and are moved between a
 * visible parent and a hidden one. Create selects the object and empties the menu; the caller then
 * adds buttons with AddEvent. While the menu shows, it listens for swipes and closes once the
 * camera has moved far enough from where the swipe began. Its position is corrected to keep the
 * panel on the screen.
 */
#include "widgets/hud/menu_widget.hpp"

#include "data/data_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/box.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/label.hpp"
#include "resources/spawn_system.hpp"
#include "world/objects/world_object_pool.hpp"

using namespace Engine;
using namespace Orv;
using SpawnConfig::UIWidgetEnum;

namespace {

// The captions' string ids, by icon.
constexpr std::array<int, static_cast<size_t>(MenuWidget::EventIcon::i_MaxSize)> EventIconName{
    300002, 300001, 300003, 300004, 999999, 999999, 410008, 410007, 410001,
    410002, 410003, 410004, 410005, 501,    999999, 999999, 410006, 999999};

SceneObject& RootOf(const MenuWidget::BtnContent& content) {
    return content.root ? *content.root : content.btn->Object();
}

}  // namespace

void MenuWidget::BtnContent::Describe(Fields& fields) {
    fields.Require("iconType", iconType);
    fields.Require("btn", btn);
    fields.Require("text", text);
    fields.Add("root", root);
}

// The selection changes only once a menu has been obtained, so a failed spawn leaves it alone.
// Buttons from the previous use are cleared before the menu is shown.
MenuWidget* MenuWidget::Create(const WorldObjectPtr& object) {
    if (!object) return nullptr;
    const auto menu = SpawnSystem::SpawnPoolUIWidget<MenuWidget>(UIWidgetEnum::MenuWidget);
    if (!menu) return nullptr;
    WorldObjects().SetTargetSelect(object);
    menu->clearAllContent();
    menu->SetTargetTransform(object->RootTransform());
    menu->uid = object->UID();
    menu->Show();
    return menu;
}

void MenuWidget::Close(int uid) {
    MenuWidget* menu = SpawnSystem::GetUIWidget<MenuWidget>(UIWidgetEnum::MenuWidget);
    // With the menu open over object 9, Close(7) does nothing, while Close(9) and Close(-1) both
    // hide it.
    if (menu && menu->Object().ActiveSelf() && (uid < 0 || uid == menu->uid)) menu->Hide();
}

const MenuWidget::BtnContent* MenuWidget::ContentOf(EventIcon icon) const {
    const auto found = std::ranges::find(btnContents, icon, &BtnContent::iconType);
    return found == btnContents.end() ? nullptr : &*found;
}

void MenuWidget::AddEvent(EventIcon icon, std::function<void()> onClick) {
    const BtnContent* content = ContentOf(icon);
    if (!content) return;
    content->text->SetText(DataSystem::GetString(EventIconName[static_cast<size_t>(icon)]));
    // Adding the same icon twice leaves one handler, the later one. An empty onClick leaves a
    // button that shows but has none.
    content->btn->Clicked().Clear();
    if (onClick) content->btn->Clicked() += {this, std::move(onClick)};
    RootOf(*content).SetParent(layoutParent, Keep::Local);
    RootOf(*content).SetLocalScale(Vec3(1));

    // One or two children give index 0, three or four give 1, and five or more give 2. The button
    // is already attached, so the count is at least 1. If the template lists too few sprites, the
    // background stays as it was.
    const auto size = static_cast<size_t>(std::min((layoutParent->ChildCount() - 1) / 2, 2));
    if (size < bgSprites.size()) bgImage->SetSprite(bgSprites[size]);
}

void MenuWidget::ClearBtn(EventIcon icon) {
    const BtnContent* content = ContentOf(icon);
    if (!content) return;
    content->btn->Clicked().Clear();
    // Out of layoutParent, the button no longer counts towards the background size in AddEvent.
    RootOf(*content).SetParent(hideParent, Keep::Local);
}

void MenuWidget::clearAllContent() {
    for (const BtnContent& content : btnContents) ClearBtn(content.iconType);
}

void MenuWidget::Show() {
    UIHud::Show();
    // Drops handlers left from an earlier Show, so that none is subscribed twice. It also resets
    // showing_, which must therefore be set after it.
    StopWatching();
    showing_ = true;
    Gestures().swipeStart += {this, &MenuWidget::OnSwipeStart};
    Gestures().swipeEnd += {this, &MenuWidget::OnSwipeEnd};
}

void MenuWidget::StopWatching() {
    showing_ = startSwipe = false;
    Gestures().swipeStart -= {this, &MenuWidget::OnSwipeStart};
    Gestures().swipeEnd -= {this, &MenuWidget::OnSwipeEnd};
}

void MenuWidget::OnDeactivate() {
    UIHud::OnDeactivate();
    // A scene switch takes the menu without hiding it.
    showing_ = false;
}

void MenuWidget::OnSwipeStart(Gesture&) {
    // Without a main camera there is no start position to measure from, so the swipe is not
    // tracked.
    startSwipe = mainCamera();
    if (startSwipe) cameraPos = mainCamera()->Object().Position();
}

void MenuWidget::OnFrame() {
    if (!startSwipe || !mainCamera()) return;
    if (glm::distance(mainCamera()->Object().Position(), cameraPos) > cameraMoveRangeToClose) Close(-1);
}

void MenuWidget::updateHUDPosition(Vec2 screenPoint) {
    // The base class places the menu first; the correction below starts from that position.
    UIHud::updateHUDPosition(screenPoint);
    const Ui::Box& parent = Ui::Box::Of(*Object().Parent());
    const Vec2 low = parent.ScreenToLocal({0, 0}), high = parent.ScreenToLocal(Vec2(Screen::Size()));
    // Adding the two local positions gives the panel's place in the parent's space as long as the
    // menu is unscaled and layoutParent is its direct child.
    const Vec2 at = Vec2(Object().LocalPosition()) + Vec2(layoutParent->LocalPosition());
    const Rect panel = Ui::Box::Of(*layoutParent).LocalRect();
    const Vec2 min = at + panel.Min(), max = at + panel.Max();
    // With a screen from -500 to 500, a panel starting at -560 moves by 60 and one ending at 530
    // moves by -30. The low edge is tested first, so a panel that overruns both sides is aligned
    // to the low one.
    const Vec2 shift{min.x < low.x ? low.x - min.x : std::min(high.x - max.x, 0.0f),
                     min.y < low.y ? low.y - min.y : std::min(high.y - max.y, 0.0f)};
    Object().SetLocalPosition(Object().LocalPosition() + Vec3(shift, 0));
}

void MenuWidget::Describe(Fields& fields) {
    UIHud::Describe(fields);
    fields.Require("layoutParent", layoutParent);
    fields.Require("hideParent", hideParent);
    fields.Require("bgImage", bgImage);
    fields.Add("bgSprites", bgSprites);
    fields.Add("btnContents", btnContents);
    fields.Add("cameraMoveRangeToClose", cameraMoveRangeToClose);
}
