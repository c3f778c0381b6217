#pragma once

#include <vector>

#include "core/message.hpp"
#include "data/data_system.hpp"
#include "data/rows/building_rows.hpp"
#include "ui/framework/v_ui_behaviour.hpp"
#include "world/objects/world_object_data.hpp"

namespace Engine::Ui {
class Button;
class Label;
class RecycledList;
class Toggle;
}  // namespace Engine::Ui

// The buildings that can go up in one place, as a column of cards over the paused game: the main buildings of a
// city, or the sub-buildings of a building. Its show parameter is the castle or building, a WorldObjectPtr.
class UISelectBuilding final : public Velora::UI::VUIBehaviour {
public:
    enum class SelectBuildingType { MainBuilding = 0, SubBuilding = 1 };
    using Rows = std::vector<Orv::Data::RowPtr<Orv::Data::BuildingJsonData>>;

    // Main buildings, unlocked first when locked ones are shown too.
    static Rows MainBuildingRows(bool showLocked);
    // Those of the sub type other than the one attached, which, when there is one, comes first.
    static Rows SubBuildingRows(bool showLocked, Orv::BigMapResType subType, int subId);

    const Rows& BuildingIDs() const { return buildingIDs; }
    SelectBuildingType CurBuildingType() const { return curBuildingType; }
    const WorldObjectPtr& CurWorldObjectData() const { return curWorldObjectData; }

    void ProvideData(Engine::SceneObject& cell, int index);

    void Describe(Engine::Fields& fields) override;

protected:
    void InitUI(const std::any& uiData) override;
    void DestroyUI() override;
    void registerMsg() override;
    void unregisterMsg() override;
    void OnShow(const std::any& showParam) override;
    void OnHide() override;

private:
    void Listen(bool on);
    void SetBuildingDatas(bool showLocked);
    void RefreshView();
    void OnLockedToggle(bool on);

    void refreshAge();
    void refreshGold(int gold);
    void refreshGoldGrowing();
    void refreshStronghold();
    void refreshStronghold(int count);
    void refreshPopulation(int strongholdUid);
    void refreshBuildingCount(bool enable, int strongholdUid);

    void onUpdateGold(const Orv::IMessage& message);
    void onUpdateGoldGrow(const Orv::IMessage&) { refreshGoldGrowing(); }
    void onGameTimeUpdate(const Orv::IMessage&) { refreshAge(); }
    void onAddStronghold(const Orv::IMessage&) { refreshStronghold(); }
    void onMyStrongholdCountChange(const Orv::IMessage& message);

    WorldObjectPtr curWorldObjectData;
    SelectBuildingType curBuildingType = SelectBuildingType::MainBuilding;
    Rows buildingIDs;

    Engine::Ref<Engine::Ui::Button> ExitButton;
    Engine::Ref<Engine::Ui::RecycledList> BuildingCardGroup;
    Engine::Ref<Engine::Ui::Label> Population_Style1, BuildingCount_Style1, Txt_Locked_Style18;
    Engine::Ref<Engine::Ui::Label> CoinGrowingValue_Style2_20, Coin_Num_Value_Style1_21;
    Engine::Ref<Engine::Ui::Label> Txt_Civilization_Style16, Txt_CityInfo_Style16, Txt_Age_Style1_23;
    Engine::Ref<Engine::Ui::Toggle> CheckLockedToggle;
};
