#pragma once

#include <array>
#include <map>
#include <vector>

#include "engine/base/ref.hpp"
#include "proto/unit.hpp"
#include "ui/framework/v_ui_behaviour.hpp"

class MapTroopsWidget;
namespace Engine {
struct Gesture;
}
namespace Engine::Ui {
class Animator;
class Button;
class Graphic;
class Group;
class Image;
class Label;
class ScrollView;
class TextureImage;
class Toggle;
}  // namespace Engine::Ui
namespace UITween {
class TweenerBase;
}

// The whole realm on one picture: each city an area in its holder's colour, with its castle, its resource and, in the
// player's own cities, the heroes who stay there. Pinching zooms; a tap on a city takes the camera there.
class UIMap final : public Velora::UI::VUIBehaviour {
public:
    using Marker = Engine::Spawned<MapTroopsWidget>;

    // One city's area, a child of the picture.
    class AreaInfo {
    public:
        // The simplified or the detailed look of the city's castle.
        struct Display {
            Engine::Ref<Engine::SceneObject> root;
            Engine::Ref<Engine::Ui::Image> cityImg, resIcon;
            Engine::Ref<Engine::Ui::Button> cityBtn;
        };
        struct NormalInfo : Display {
            Engine::Ref<Engine::Ui::Label> buildingName;
        };
        using SimplifyInfo = Display;

        AreaInfo(UIMap& map, Engine::SceneObject& area, int cityID);

        // Moves the castle's marks to where the level has the castle, once.
        void PlaceAt(Engine::Vec2 point) const;
        void InitView();
        void RefreshView(bool isNormalMode);
        void RefreshForceColor() const;
        void FocusCity() const;
        void HideTroopsWidgets();
        bool HeldByPlayer() const;

        int cityID = 0;
        // Where the castle stands on the picture, from its middle.
        Engine::Vec2 castlePoint{};
        Engine::Ref<Engine::Ui::Image> areaImg;
        NormalInfo normalInfo;
        SimplifyInfo simplifyInfo;
        Engine::Ref<Engine::SceneObject> heroRoot;
        // None while no castle of the world stands in this city.
        Orv::UnitPtr strongholdsUnit;
        std::vector<Marker> troopsWidgets;

        static constexpr std::string_view occupiedCityName = "Pic_Map_Stronghold_occupied";
        static constexpr std::string_view occupiedCityNameSmall = "pic_map_stronghold_occupied_small";
        static constexpr std::string_view unoccupiedCityName = "Pic_Map_Stronghold_Unoccupied";
        static constexpr std::string_view unoccupiedCityNameSmall = "pic_map_stronghold_unoccupied_small";

    private:
        // The castle as the world has it now.
        Orv::UnitPtr Castle() const;
        UIMap& map_;
    };

    // One row of the list of forces on the map.
    struct ForceInfo {
        void Set(Engine::SceneObject& row, int forceID);
        void Active(bool active) const;

        Engine::Ref<Engine::SceneObject> transform;
        Engine::Ref<Engine::Ui::Label> name;
        Engine::Ref<Engine::Ui::Image> icon;
    };

    static void ShowLog(std::string_view text);

    void Zoom(float delta);
    void ScrollViewControl(bool enable) const;
    void RefreshForceList();
    void SetForceInfo(int forceID);
    void ShowSelfArmy();
    void HideSelfArmy();
    void ResetMap() const;
    // Lets go of the template's parts; a later show only logs what it lacks.
    void Clear();

    const std::vector<AreaInfo>& Areas() const { return areaInfos; }
    // None for a city without an area.
    const AreaInfo* Area(int cityID) const;
    float Scale() const;
    float NormalModeValue() const { return normalModeValue; }

    void Describe(Engine::Fields& fields) override;
    void OnLateFrame() override;

private:
    void InitUI(const std::any& uiData) override;
    void OnShow(const std::any& showParam) override;
    void OnHide() override;
    void InitAreaInfos();
    void RefreshLegend() const;
    void OnPinch(Engine::Gesture& gesture);
    void OnPinchEnd(Engine::Gesture& gesture);

    float zoomSpeed = 0.03f;
    float defaultZoomScale = 0.44f;
    float farthestViewRatio = 0.3678f;
    float nearestViewRatio = 1;
    float normalModeValue = 0;
    // The level whose picture this is: where its castles stand comes with it.
    std::string level = "world";

    Engine::Ref<Engine::Ui::Group> canvasGroup;
    Engine::Ref<Engine::Ui::Animator> uiAnimator;
    Engine::Ref<UITween::TweenerBase> tweenPos;
    bool tweenForward = false;
    bool orgUIComptability = true;
    bool pinching = false;
    std::vector<AreaInfo> areaInfos;
    std::vector<Marker> troopsWidgets;
    std::map<int, ForceInfo> forceInfos;

    Engine::Ref<Engine::Ui::ScrollView> MapScrollView;
    Engine::Ref<Engine::Ui::TextureImage> MainMap;
    Engine::Ref<Engine::Ui::Button> Btn_Back;
    Engine::Ref<Engine::SceneObject> LegendList;
    Engine::Ref<Engine::Ui::Toggle> Btn_InfoSwitch;
    Engine::Ref<Engine::Ui::Label> Wheat_Title_Style4, Wheat_Content_Style19, Flax_Title_Style4, Flax_Content_Style19,
        Wood_Title_Style4, Wood_Content_Style19, Iron_Title_Style4, Iron_Content_Style19, Horse_Title_Style4,
        Horse_Content_Style19, Olive_Title_Style4, Olive_Content_Style19, Stronghold_Title_Style4,
        Stronghold_Content_Style19;
    Engine::Ref<Engine::SceneObject> ForceItem;

    // The legend's rows, a title and a content text each, from the top.
    static constexpr std::array kLegendTexts{
        &UIMap::Wheat_Title_Style4,      &UIMap::Wheat_Content_Style19,      &UIMap::Flax_Title_Style4,
        &UIMap::Flax_Content_Style19,    &UIMap::Wood_Title_Style4,          &UIMap::Wood_Content_Style19,
        &UIMap::Iron_Title_Style4,       &UIMap::Iron_Content_Style19,       &UIMap::Horse_Title_Style4,
        &UIMap::Horse_Content_Style19,   &UIMap::Olive_Title_Style4,         &UIMap::Olive_Content_Style19,
        &UIMap::Stronghold_Title_Style4, &UIMap::Stronghold_Content_Style19,
    };
};
