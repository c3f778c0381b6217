#pragma once

#include <string_view>
#include <vector>

#include "data/data_system.hpp"
#include "data/rows/building_rows.hpp"
#include "ui/framework/widget_animation_controller.hpp"
#include "widgets/ui_units.hpp"
#include "world/objects/world_object_data.hpp"

class UIGray;
namespace Engine::Ui {
class Box;
class Button;
class Image;
class Label;
}  // namespace Engine::Ui

// What a card of the building list shows: a building row, for the castle or building that the list was opened for.
struct BuildingCardPreset {
    int buildingID = 0;
    WorldObjectPtr curBuildingObj;
};

// A card of the building list: name, icon, people and effect, cost or the in-use label, and the lock. Tapping it
// checks whether the building can be put up, and starts placing it.
class BuildingCard final : public Engine::Component {
public:
    struct OneAttribute {
        void Describe(Engine::Fields& fields);
        Engine::Ref<Engine::SceneObject> root;
        UIIconUnit attribute;
    };
    struct TowAttribute {
        void Describe(Engine::Fields& fields);
        Engine::Ref<Engine::SceneObject> root;
        UIIconUnit attribute1, attribute2;
    };
    struct OneCostType {
        void Describe(Engine::Fields& fields);
        Engine::Ref<Engine::SceneObject> root;
        UIIconUnit gemInfo;
    };
    struct TwoCostType {
        void Describe(Engine::Fields& fields);
        Engine::Ref<Engine::SceneObject> root;
        UIIconUnit gemInfo, clockInfo;
    };
    struct LockInfo {
        void Describe(Engine::Fields& fields);
        Engine::Ref<Engine::SceneObject> root;
        Engine::Ref<Engine::Ui::Label> unlockInfo;
    };

    // Posted, with the building id, whenever a card is tapped.
    static constexpr std::string_view ChangeBuildingCard = "ChangeBuildingCard";

    // The people that the row employs or houses, then its first effect, in whichever groups they need.
    static void RefreshAttribute(const Orv::Data::BuildingJsonData& row, const OneAttribute& one,
                                 const TowAttribute& two);

    void Setup(const BuildingCardPreset& preset) { RefreshView(preset); }
    void RefreshView(const BuildingCardPreset& preset);
    // Each says why not, when not.
    bool CanCraftMainBuilding() const;
    bool CanCraftSubBuilding() const;
    void OnClick();

    int BuildingID() const { return buildingID; }
    bool IsUsing() const { return isUsing; }

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;

private:
    Engine::Ref<Engine::Ui::Button> cardBtn;
    Engine::Ref<Engine::Ui::Image> icon;
    Engine::Ref<Engine::Ui::Label> title, curSelectInfo;
    Engine::Ref<Engine::Ui::Button> infoBtn;
    OneAttribute oneAttribute;
    TowAttribute twoAttribute;
    OneCostType oneCostType;
    TwoCostType twoCostType;
    LockInfo lockInfo;
    Engine::Ref<UIGray> gray;

    int buildingID = 0;
    Orv::Data::RowPtr<Orv::Data::BuildingJsonData> buildingData;
    bool isUsing = false;
};

// The panel of one building row: what it is, what unlocks it, what it costs, and what it gives.
class BuildingCardInfoWidget final : public Velora::UI::WidgetAnimationController {
public:
    static Engine::Spawned<BuildingCardInfoWidget> Create(int buildingID);

    virtual void RefreshView(int buildingID);

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;

private:
    void Close();

    Engine::Ref<Engine::Ui::Label> title, info;
    Engine::Ref<Engine::Ui::Button> exitBtn;
    UITitleContentUnit unlockInfo, coin, people, attribute;
    std::vector<Engine::Ref<Engine::Ui::Box>> rebuildLayouts;
};

// The panel of a building on the map, with the effects of its sub-building added in.
class BuildingInfoWidget : public Velora::UI::WidgetAnimationController {
public:
    static Engine::Spawned<BuildingInfoWidget> Create(const WorldObjectData& worldObject);

    virtual void RefreshView(const WorldObjectData& worldObject);

    // A spare entry of the effect list, or a new copy of the template.
    Engine::SceneObject* GetEffectInfo();
    void ResetEffectInfos();
    static void AdjustTextTransparent(Engine::Ui::Label* text, float alpha);
    static bool IsProduceGoldPerSecAttribute(int effectID) { return effectID == kGoldPerSecEffect; }

    const std::vector<Engine::Ref<Engine::SceneObject>>& EffectInfos() const { return effectInfos; }

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;

protected:
    static constexpr int kGoldPerSecEffect = 902;

    // Lists each summed effect. The gold per second that they bring goes to `coin`, or is left out when the panel
    // shows the income some other way.
    void ShowEffects(const std::vector<std::pair<int, int>>& effects, bool incomeFromEffects = true);
    void Close();

    Engine::Ref<Engine::Ui::Label> title;
    Engine::Ref<Engine::Ui::Image> icon;
    Engine::Ref<Engine::Ui::Button> closeBtn, exitBtn;
    UITitleContentUnit people, coin;
    Engine::Ref<Engine::SceneObject> atkTitleRoot;
    Engine::Ref<Engine::Ui::Label> atkTitle;
    Engine::Ref<Engine::SceneObject> atkInfoRoot, hideInfoRoot;
    std::vector<Engine::Ref<Engine::SceneObject>> effectInfos;
};

// The panel of a city, of whoever's it is: its people and walls, its income, and the effects of all its buildings
// and their sub-buildings together.
class StrongholdInfoWidget final : public BuildingInfoWidget {
public:
    static Engine::Spawned<StrongholdInfoWidget> Create(const WorldObjectData& stronghold);

    void RefreshView(const WorldObjectData& stronghold) override;

    void Describe(Engine::Fields& fields) override;

private:
    UITitleContentUnit hp;
};

// The people entry of both panels: a row that employs shows the count that it takes, without its sign.
void ShowPeople(const UITitleContentUnit& people, int worker);
