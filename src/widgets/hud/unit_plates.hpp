#pragma once

#include "engine/time/routine.hpp"
#include "engine/time/tween.hpp"
#include "widgets/hud/world_hud_widget.hpp"

namespace Engine::Ui {
class Image;
class Label;
class Slider;
}  // namespace Engine::Ui

// The name of a castle's owner, in front of its gate.
class CityNameWidget final : public WorldHudWidgetBase {
public:
    static Engine::Spawned<CityNameWidget> Create(WorldObjectData& object);

    void Setup(WorldObjectData& object) override;

    void Describe(Engine::Fields& fields) override;

private:
    Engine::Vec3 Get3DPosition() override;

    Engine::Ref<Engine::SceneObject> playerNameRoot;
    Engine::Ref<Engine::Ui::Label> playerName;
};

// A plate that glides lower while its unit stands in a castle.
class UnitWidget final : public WorldHudWidget {
public:
    float getAdjustOffsetValue() const;
    // Does nothing while it is gliding.
    void adjustOffset(float endValue);

    void Describe(Engine::Fields& fields) override;

private:
    float max2dOffsetY = 1600;
    float min2dOffsetY = 850;
    Engine::Tween tweener;
};

// The plate over a main city: its owner, its name and place, and the time left of its work.
class MainCityInfoWidget final : public WorldHudWidget {
public:
    static Engine::Spawned<MainCityInfoWidget> Create(WorldObjectData& object);

    void Setup(WorldObjectData& object) override;
    // Shows the time until the object's end time, and hides it then.
    Engine::Routine updateWorkTime();

    void Describe(Engine::Fields& fields) override;

private:
    Engine::Ref<Engine::Ui::Label> playerName, cityName, time;
    Engine::Ref<Engine::Ui::Button> workBtn;
    Engine::Ref<Engine::SceneObject> timeNumRoot;
    Engine::Ref<Engine::Ui::Slider> timeSlider, hpSlider;
    Engine::Ref<Engine::Ui::Image> hpImg, cityBG, workIcon;
    std::string defaultWorkIcon = "MainCityWidgetWorkIcon";
    float updateTimeSliderInterval = 0.2f;
};
