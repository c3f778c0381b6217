#pragma once

#include "interaction/states/world_craft_state.hpp"
#include "ui/framework/v_ui_behaviour.hpp"
#include "widgets/building/building_card.hpp"

namespace Engine::Ui {
class Button;
class Image;
class Label;
}  // namespace Engine::Ui

// Shown while a main building is placed on the map: what it is, costs and gives, with confirm, cancel and back. The
// craft state does the placing; its show parameter is that state's Data.
class UICraftBuilding final : public Velora::UI::VUIBehaviour {
public:
    struct BuildingInfo {
        void Describe(Engine::Fields& fields);
        // A null action leaves that button as it is.
        void Init(std::function<void()> ok, std::function<void()> cancel, Engine::Life owner) const;
        void RefreshView(int buildingID) const;

        Engine::Ref<Engine::Ui::Image> icon;
        Engine::Ref<Engine::Ui::Label> title, description;
        UIIconUnit cost1Info;
        BuildingCard::OneAttribute oneAttribute;
        BuildingCard::TowAttribute twoAttribute;
        Engine::Ref<Engine::Ui::Button> okBtn, cancelBtn;
    };

    WorldCraftState::State CurState() const { return curState; }

    void Describe(Engine::Fields& fields) override;

protected:
    void InitUI(const std::any& uiData) override;
    void OnShow(const std::any& showParam) override;
    void OnHide() override;

private:
    void goToSelectHexStep();
    void swapState();
    void onConstructAreaYesCallback() const { answer(true); }
    void onConstructAreaNoCallback() const { answer(false); }
    void answer(bool yes) const;

    WorldCraftState::State curState = WorldCraftState::State::SelectMainBuilding;
    WorldCraftState::Data data;
    BuildingInfo buildingInfo;

    Engine::Ref<Engine::SceneObject> selectBuildingStep, selectHexStep, selectSupportBuildingStep;
    Engine::Ref<Engine::Ui::Button> selectBuildingClosebtn, BackButton;
    Engine::Ref<Engine::Ui::Label> HintText;
};
