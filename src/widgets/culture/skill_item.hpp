#pragma once

#include "engine/base/delegate.hpp"
#include "engine/ui/pointer.hpp"
#include "ui/framework/v_ui_behaviour.hpp"

namespace Engine::Ui {
class Image;
class Label;
}  // namespace Engine::Ui

// One skill in a list: its name and what it does, or the same behind a lock. Holding it down asks for its details.
class SkillItem final : public Velora::UI::VUIBehaviour, public Engine::Ui::PressHandler {
public:
    // `showDesc` hears the skill's id on a press, and 0 on the release.
    void Setup(int skillID, bool on, Engine::Delegate<int> showDesc);
    int ID() const { return _id; }

    void OnPointerDown(const Engine::Ui::PointerEvent&) override { _showDesc(_id); }
    void OnPointerUp(const Engine::Ui::PointerEvent&) override { _showDesc(0); }
    void Describe(Engine::Fields& fields) override;

private:
    Engine::Ref<Engine::Ui::Image> _icon;
    Engine::Ref<Engine::SceneObject> _skillLockMask;
    Engine::Ref<Engine::Ui::Label> _info, _title, _lockInfo, _lockTitle, _lvl;
    Engine::Delegate<int> _showDesc;
    int _id = 0;
};
