#pragma once

#include "data/data_system.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/ui/pointer.hpp"
#include "ui/framework/widget_animation_controller.hpp"

class CutImage;
class UIGray;
namespace Orv {
class NE_CreateSquadS;
}
namespace Engine::Ui {
class Button;
class Image;
class Label;
class Slider;
class Toggle;
class ToggleGroup;
}  // namespace Engine::Ui

// One troop type in the list of the panel below.
class SoldierTypeItem final : public Engine::Component {
public:
    using Row = Orv::Data::RowPtr<Orv::Data::SoldierJsonData>;

    // A type that is not enabled is grey and shows a lock, but can still be looked at.
    void Setup(int soldierID, Engine::Ui::ToggleGroup* group, Engine::Delegate<bool, Row> onValueChanged, bool enabled);
    Engine::Ui::Toggle& toggle() const { return *_toggle; }

    void Describe(Engine::Fields& fields) override;

    int soldierID = 0;

private:
    Engine::Ref<Engine::Ui::Image> _Icon;
    Engine::Ref<Engine::Ui::Label> _price;
    Engine::Ref<Engine::Ui::Toggle> _toggle;
    Engine::Ref<Engine::SceneObject> _luckGroup, _priceGroup;
};

// Where the player raises an army for a hero: a troop type, an amount and a price. The game is paused meanwhile.
class SpawnTroopsWidget final : public Velora::UI::WidgetAnimationController, public Engine::Ui::PressHandler {
public:
    // Gets the new army's model root, or none.
    using Finished = Engine::Delegate<Engine::SceneObject*>;

    struct SkillInfo {
        void Describe(Engine::Fields& fields);

        Engine::Ref<Engine::SceneObject> root;
        Engine::Ref<Engine::Ui::Image> icon;
        Engine::Ref<Engine::Ui::Label> skillName, skillInfo;
    };

    static Engine::Spawned<SpawnTroopsWidget> Create(int heroID, Engine::Vec3 spawnPoint, Finished onFinish);
    static bool IsUnlocked(int technology);

    void Setup(int heroID, Engine::Vec3 spawnPoint, Finished onFinish);
    void Purchase();
    void CreateSquad(int heroID, int soldierID, int num, Engine::Vec3 pos);
    // As many as the hero can lead and the player can pay for.
    void RefreshAmount();
    void ResetContent();

    void Show() override;
    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;
    void OnPointerClick(const Engine::Ui::PointerEvent&) override { ShowTip(nullptr); }

private:
    using Button = Engine::Ref<Engine::Ui::Button>;
    using Label = Engine::Ref<Engine::Ui::Label>;

    static constexpr std::string_view _templatePath = "Prefab/UIWidget/SoldierTypeItem";

    void onHide() override;
    void SetUpSkill(Engine::Ui::Button& button, int skillID);
    void ListTypes();
    SoldierTypeItem* GetAvailableItem();
    void OnTypeChanged(bool on, SoldierTypeItem::Row type);
    void ShowStats() const;
    void OnSliderMoved(float value);
    void ShowAmount() const;
    void OnCreateSquad(const Orv::NE_CreateSquadS& reply, int heroID, int cost);
    // At most one of the three tips is open.
    void ShowTip(const Engine::SceneObject* tip) const;
    void ToggleTip(const Engine::SceneObject& tip) const { ShowTip(tip.ActiveSelf() ? nullptr : &tip); }

    Engine::Ref<Engine::SceneObject> _iconAmry, _iconArcher, _iconRider;
    Engine::Ref<CutImage> _heroIcon;
    Label _name, _atk, _def, _life, _move, _range, _soldierTypeName, _pruchasePrice, _purchaseNum;
    Label _atkBuff, _defBuff, _lifeBuff, _moveBuff, _heroTipText, _luckText;
    Button _heroTip, _intiativeSkill, _passiveSkill, _purchaseBtn, _purchaseMaxBtn, _closeBtn, _classTip;
    Engine::Ref<Engine::SceneObject> _content, _tip, _heroInfoTip;
    Engine::Ref<Engine::Ui::Slider> _slider;
    Engine::Ref<Engine::Ui::ToggleGroup> _toggleGroup;
    Engine::Ref<Engine::Ui::Image> _selectedArmyIcon;
    Engine::Ref<UIGray> _selectedArmyIconGray;
    std::vector<Engine::Ref<UIGray>> _uiGray;
    SkillInfo _skillinfo;

    std::vector<Engine::Ref<SoldierTypeItem>> _soldierTypeItems;
    Finished _onFinish;
    Engine::Ref<Engine::SceneObject> _resArmy;
    Orv::Data::RowPtr<Orv::Data::HeroJsonData> _heroJsonData;
    SoldierTypeItem::Row _soldierJsonData;
    int _soldierNumMax = 40000;
    int _purchaseAmount = 0;
    int _purchaseAmountMax = 0;
    Engine::Vec3 _spawnPoint;
};
