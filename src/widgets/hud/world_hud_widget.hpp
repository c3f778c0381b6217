#pragma once

#include "resources/spawn_system.hpp"
#include "ui/framework/ui_hud.hpp"

class WorldObjectData;
namespace Engine::Ui {
class Button;
}

// A widget that follows one object of the map. A pooled instance keeps its fields, so Setup overwrites all it shows.
class WorldHudWidgetBase : public UIHud {
public:
    virtual void Setup(WorldObjectData& object);

    void OnCreate() override { myGameObj = &Object(); }

protected:
    template <class Widget>
    static Engine::Spawned<Widget> ShowOver(WorldObjectData& object, Orv::SpawnConfig::UIWidgetEnum id) {
        const auto widget = Orv::SpawnSystem::SpawnPoolUIWidget<Widget>(id);
        if (!widget) return nullptr;
        static_cast<WorldHudWidgetBase&>(*widget).Setup(object);
        widget->Show();
        return widget;
    }

    Engine::Vec3 TargetPosition() const;
    // Of the object's formation.
    float Radius() const;
    // Straight up, far enough to clear the figures.
    Engine::Vec3 AboveFormation() const;
    // The radius in hexes of the object's building row; 0 without one.
    int BuildingGrid() const;

    Engine::Ref<Engine::SceneObject> myGameObj;
    Engine::Ref<WorldObjectData> worldObjectData;
};

// One whose template may have a button that selects the object.
class WorldHudWidget : public WorldHudWidgetBase {
public:
    void Show() override;

    // Posts the hex that the object stands on as tapped.
    static void PostTapHex(Engine::Component& sender, const WorldObjectData& object);

    void Describe(Engine::Fields& fields) override;

protected:
    void onHide() override;

private:
    void OnSelectClicked();

    Engine::Ref<Engine::Ui::Button> selectObjectBtn;
};

// Gives a widget back to its pool, unless that has happened already, and forgets it.
template <class Widget>
void HideAndForget(Engine::Spawned<Widget>& held) {
    if (Widget* widget = std::exchange(held, nullptr)) widget->Hide();
}
