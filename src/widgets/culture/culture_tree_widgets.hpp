#pragma once

#include <string>

#include "core/message.hpp"
#include "data/rows/culture_rows.hpp"
#include "engine/scene/references.hpp"
#include "engine/time/timers.hpp"
#include "ui/framework/widget_animation_controller.hpp"
#include "widgets/ui_units.hpp"

class SkillPointBaseUnit;
class UIGray;
namespace Engine::Ui {
class Button;
class Image;
class Label;
}  // namespace Engine::Ui

// A technology of the culture tree, its price and the button to study it for gold.
class CultureTreeTechInfoWidget final : public Velora::UI::WidgetAnimationController {
public:
    static constexpr int kStudyCaption = 504900, kLearnedCaption = 504901;

    static Engine::Spawned<CultureTreeTechInfoWidget> Create(SkillPointBaseUnit* node);

    // Shows the node's technology as its state and the player's gold allow.
    void Setup(SkillPointBaseUnit* node);
    void OnClickStudy();

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void OnGold(const Orv::IMessage&) { Setup(curSkillPoint); }

    Engine::Ref<Engine::Ui::Label> techName, buffInfo, priceInfoText;
    Engine::Ref<Engine::Ui::Image> iconBg, icon, priceInfoIcon;
    UIButtonUnit studyBtn;
    Engine::Ref<Engine::Ui::Button> exitBtn, bgBtn;
    Engine::Ref<UIGray> gray;
    Engine::Ref<SkillPointBaseUnit> curSkillPoint;
    Orv::Data::RowPtr<CultureTreeJsonData> curJsonData;
};

// A scripted event has taught the player a technology: its name and what it does, over the paused match, until a tap
// or three seconds have passed.
class EurekaWidget final : public Velora::UI::WidgetAnimationController {
public:
    static constexpr int kNoticeSound = 453;
    static constexpr float kShowSeconds = 3;

    static Engine::Spawned<EurekaWidget> Create(int stringID, const std::string& icon);

    void setup(int stringID, const std::string& icon);

    void Show() override;
    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;

private:
    void onHide() override;

    Engine::Ref<Engine::Ui::Label> eurekaName, eurekaDescription;
    Engine::Ref<Engine::Ui::Button> backMask;
    Engine::Ref<Engine::Ui::Image> iconImage;
    Engine::Timer closing_;
};
