#pragma once

#include "engine/ui/pointer.hpp"
#include "world/objects/world_object_data.hpp"

// A hero's button. Dragging out of it drags the hero's army, or one yet to be raised; a tap shows the army, or offers
// to raise it.
class DragMarchButton final : public Engine::Component, public Engine::Ui::PressHandler {
public:
    // The hero's army; none while there is none.
    ::WorldObjectData* WorldObjectData() const { return _worldObjectData; }
    void SetWorldObjectData(Engine::Ref<::WorldObjectData> army) { _worldObjectData = army; }

    void OnPointerDown(const Engine::Ui::PointerEvent&) override { down = true; }
    void OnPointerExit(const Engine::Ui::PointerEvent&) override;
    void OnPointerUp(const Engine::Ui::PointerEvent&) override { down = false; }
    void OnPointerClick(const Engine::Ui::PointerEvent&) override;

    int heroID = 0;

private:
    WorldObjectPtr Army() const;

    Engine::Ref<::WorldObjectData> _worldObjectData;
    bool down = false;
};
