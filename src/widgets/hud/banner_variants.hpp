#pragma once

#include "widgets/hud/hero_widget.hpp"

// A battle banner with a round portrait. The selected army's has its name and count at the side, any other its name
// below.
class FightInfoWidget final : public WorldHudWidget {
public:
    // For armies, barbarians and NPC armies.
    static Engine::Spawned<FightInfoWidget> Create(WorldObjectData& object);

    void Setup(WorldObjectData& object) override;
    void ResetLine();

    void Describe(Engine::Fields& fields) override;

private:
    using WorldHudWidget::updateHUDPosition;
    void updateHUDPosition(Engine::Vec2 screenPoint) override;
    void setVisible(bool visible) override;
    void ShowName(const WorldObjectData& army);

    Engine::Ref<Engine::SceneObject> leftNameInfoRoot, bottomNameInfoRoot;
    Engine::Ref<Engine::Ui::Label> playerName, soldierCount, bottomPlayerName;
    Engine::Ref<Engine::Ui::Slider> hpSlider, angerSlider;
    Engine::Ref<CutImage> heroIcon;
    Engine::Ref<Engine::Ui::Line> _line;
};

class FightInfoWidget2 final : public HeroWidget {};

// A second handle on the HeroWidget template.
class ArmyWidget final : public WorldHudWidget {
public:
    static Engine::Spawned<ArmyWidget> Create(WorldObjectData& object);

    void Setup(WorldObjectData& object) override;

    void Describe(Engine::Fields& fields) override;
    // The instance's next user may know only its HeroWidget.
    void OnDeactivate() override;

private:
    Engine::Ref<HeroWidget> _heroWidget;
};
