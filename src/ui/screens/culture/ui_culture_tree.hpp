#pragma once

#include <optional>
#include <vector>

#include "core/message.hpp"
#include "engine/scene/references.hpp"
#include "ui/framework/v_ui_behaviour.hpp"

class CultureTreeTechInfoWidget;
class SkillLinkLine;
class SkillPointBaseUnit;
namespace Engine {
struct Gesture;
}
namespace Engine::Ui {
class Animator;
class Button;
class Group;
class Image;
class Label;
class ScrollView;
}  // namespace Engine::Ui
namespace Orv {
class CultureTreeMap;
}

// The culture tree of the running stage, to drag about and zoom, with the player's gold. A tap on a technology opens
// its panel, where it is studied. The match stands still while the tree is open.
class UICultureTree final : public Velora::UI::VUIBehaviour {
public:
    static constexpr int kBackSound = 410;

    static UICultureTree* instance() { return _instance; }

    // Builds the map unless it is the one shown; zoomIn changes nothing.
    void SwitchTreeMap(int mapID, bool zoomIn = false);
    void RefreshUnitStatus();
    void RefreshView();
    // The content's scale, within the nearest and farthest views.
    void Zoom(float amount);
    void ResetZoom();

    const std::vector<Engine::Ref<SkillPointBaseUnit>>& CulturePoints() const { return culturePoints; }
    const std::vector<Engine::Ref<SkillPointBaseUnit>>& SkillPoints() const { return skillPoints; }
    const std::vector<Engine::Ref<SkillLinkLine>>& LinkLines() const { return linklines; }
    // None while hidden.
    const Orv::CultureTreeMap* CurrentMap() const;
    CultureTreeTechInfoWidget* TechInfoWidget() const { return cultureTreeTechInfoWidget; }

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;
    void OnLateFrame() override;

private:
    void InitUI(const std::any& uiData) override;
    void OnShow(const std::any& showParam) override;
    void OnHide() override;
    void DestroyUI() override;
    void registerMsg() override;
    void unregisterMsg() override;
    std::vector<std::pair<std::string_view, Orv::MessageHandler>> Listeners();

    void ShowTreeMap(int mapID);
    void OnClickCultureSkillPoint(SkillPointBaseUnit*) {}
    void OnClickSkillPoint(SkillPointBaseUnit* unit);
    void OnStudy(const Orv::IMessage& message);
    void OnGold(const Orv::IMessage& message);
    void OnPinch(Engine::Gesture& gesture);
    void OnPinchEnd(Engine::Gesture& gesture);
    void SetScrolling(bool scrolls) const;
    void PostWorldState(bool covering);

    static inline Engine::Ref<UICultureTree> _instance;

    float zoomSpeed = 0.03f;
    float farthestViewRatio = 0.3f;
    float nearestViewRatio = 1;

    std::vector<Engine::Ref<SkillPointBaseUnit>> culturePoints;
    std::vector<Engine::Ref<SkillPointBaseUnit>> skillPoints;
    std::vector<Engine::Ref<SkillLinkLine>> linklines;
    // Of the map shown, which is looked up each time, as the tables may have been loaded again; none while hidden.
    std::optional<int> curCultureTreeMap;
    bool orgUIComptability = true;
    Engine::Spawned<CultureTreeTechInfoWidget> cultureTreeTechInfoWidget;
    Engine::Ref<Engine::Ui::Group> canvasGroup;
    Engine::Ref<Engine::Ui::Animator> animator;
    Engine::Ref<Engine::Ui::Image> canvasGroupRefImg;

    Engine::Ref<Engine::Ui::ScrollView> TreeScrollView;
    Engine::Ref<Engine::SceneObject> TreeMapContent;
    Engine::Ref<Engine::Ui::Label> Coin_Num_Value_Style1_21;
    Engine::Ref<Engine::Ui::Button> BackButton;
    bool shown_ = false;
    // Whether the last frame was in the loop animation.
    bool looping_ = false;
};
