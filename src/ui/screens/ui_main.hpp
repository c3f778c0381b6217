#pragma once

#include <vector>

#include "core/message.hpp"
#include "ui/framework/v_ui_behaviour.hpp"
#include "world/objects/world_object_data.hpp"

class CutImage;
namespace Engine::Ui {
class Button;
class Label;
}  // namespace Engine::Ui

// Hides the parts of the main screen that a story stage has no use for.
class MainUIModeSwitcher final : public Engine::Component {
public:
    enum class MainUIMode { World, Mystery };
    using Roots = std::vector<Engine::Ref<Engine::SceneObject>>;

    void SwitchMode(MainUIMode mode) const;
    static void SetSwitchOnOff(const Roots& objects, bool on);

    void Describe(Engine::Fields& fields) override;

private:
    Roots m_WorldSceneRoots, m_MysterySceneRoots;
};

// What frames the map: the heroes' queue, gold, age and cities, the buttons to other screens, and what people say.
// Its show parameter is a MainUIMode, or none for the world.
class UIMain final : public Velora::UI::VUIBehaviour {
public:
    struct NPCChat {
        void Describe(Engine::Fields& fields);

        Engine::Ref<Engine::SceneObject> root;
        Engine::Ref<CutImage> icon;
        Engine::Ref<Engine::Ui::Label> title, info;
    };

    static UIMain* instance() { return _instance; }
    static void ShowLog(std::string_view text);

    // Both do nothing for a new hero when the queue is full.
    void AddTroopsToQueue(int heroID);
    void AddTroopsToQueue(const WorldObjectPtr& army);
    // The hero keeps the button when the army goes: it is where the next army is raised.
    void RemoveTroopsToQueue(int) {}

    // By conversation row. Every five seconds the first bubble goes, shown or not; also when room is needed.
    void AddNPCChatInfo(int id);
    void UpdateNpcChat();

    bool showOperateMenu = true;
    void onClickOperateMenuButton() { showOperateMenu = !showOperateMenu; }

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;
    void OnFrame() override;

private:
    void InitUI(const std::any& uiData) override;
    void OnShow(const std::any& showParam) override;
    void OnHide() override;
    void registerMsg() override;
    void unregisterMsg() override;
    std::vector<std::pair<std::string_view, Orv::MessageHandler>> Listeners();

    void EmptyQueue() const;
    // The hero's button, which is taken from the free ones if need be.
    DragMarchButton* ButtonOf(int heroID) const;
    const NPCChat& OldestChat() const;

    void OnObjectAdded(const Orv::IMessage& message);
    void OnGold(const Orv::IMessage& message);
    void OnGrowth(const Orv::IMessage&) { ShowGrowth(); }
    void OnAge(const Orv::IMessage&) { ShowAge(); }
    void OnStrongholdAdded(const Orv::IMessage&) { ShowCities(CountCities()); }
    void OnStrongholdCount(const Orv::IMessage& message);
    void ShowAge() const;
    void ShowGold(int gold) const;
    void ShowGrowth() const;
    void ShowCities(int count) const;
    int CountCities() const;

    static inline Engine::Ref<UIMain> _instance;

    std::vector<NPCChat> _npcChatlist;
    Engine::Ref<MainUIModeSwitcher> modeSwitcher;
    Engine::Ref<Engine::SceneObject> TroopsListRoot;
    Engine::Ref<Engine::Ui::Button> HomeBtn, TreeBtn, CollectionBtn, Setting, Tutorial;
    Engine::Ref<Engine::Ui::Label> TreeBtnTxt_Style1_7, CollectionBtnTxt_Style1_6, GoalBtnTxt_Style1_6,
        MapBtnTxt_Style1_7;
    Engine::Ref<Engine::Ui::Label> Coin_Num_Value_Style1_21, CoinGrowingValue_Style2_20;
    Engine::Ref<Engine::Ui::Label> Txt_Civilization_Style16, Txt_CityInfo_Style16, Txt_Age_Style1_23;
};
