#pragma once

#include <array>
#include <memory>
#include <optional>

#include "widgets/hud/world_hud_widget.hpp"

namespace Engine {
class Sprite;
}

class CutImage;
namespace Engine::Ui {
class Animator;
class Box;
class Image;
class Label;
class Line;
class Slider;
}  // namespace Engine::Ui
namespace Orv {
class Unit;
}

// The banner over an army: a small name plate, or in full the hero's portrait with the troop count, the power and rage
// bars, the march timer and, in battle, a line down to the army.
class HeroWidget : public WorldHudWidget {
public:
    enum class WidgetType { none, player, enemy, friend_, passager };

    static Engine::Spawned<HeroWidget> Create(WorldObjectData& object);

    void Setup(WorldObjectData& object) override;
    virtual void SwitchMode(bool isFullMode, bool playInOutAnim);
    // Only in full mode. The bars read the bound object, the count reads this record.
    void UpdateInfo(const Orv::Unit& unit);

    // Which colour of bars it shows.
    WidgetType widgetType() const { return _widgetType; }
    void SetWidgetType(WidgetType type);
    // The seconds of game time that the march will take.
    void SetCountDown(float seconds);
    // How far the full layout is lifted, in units of the canvas.
    float defaultHeight() const { return _defaultHeight; }
    void SetDefaultHeight(float height) { _defaultHeight = height; }
    bool enableLine() const { return _enableLine; }
    void SetEnableLine(bool enable);

    // Lets the full layout animate out first.
    void CloseThenHide();
    void InvokeDisactiveFullMode();
    void ResetLine();
    // Centres the text block on a name plate that is narrower or wider than designed.
    Engine::Routine adjustFullModeInfoPos();

    void Describe(Engine::Fields& fields) override;
    void OnActivate() override;
    void OnDeactivate() override;

protected:
    void onHide() override;
    using WorldHudWidget::updateHUDPosition;
    void updateHUDPosition(Engine::Vec2 screenPoint) override;
    Engine::Vec3 Get3DPosition() override;

private:
    struct FullMode {
        void Describe(Engine::Fields& fields);

        Engine::Ref<Engine::SceneObject> root, nameInfoRoot, timerRoot;
        Engine::Ref<Engine::Ui::Box> infoRootRect, playerNameBgRect;
        Engine::Ref<Engine::Ui::Label> playerName, soldierCount, timer;
        Engine::Ref<CutImage> heroIcon;
        Engine::Ref<Engine::Ui::Image> LeaderIcon;
    };

    struct LiteMode {
        void Describe(Engine::Fields& fields);

        Engine::Ref<Engine::SceneObject> root, armyRoot, barbarianRoot;
        Engine::Ref<Engine::Ui::Label> playerName, barbarianLV;
        Engine::Ref<Engine::Ui::Image> LeaderIcon;
    };

    struct SliderGroup {
        void Describe(Engine::Fields& fields);

        Engine::Ref<Engine::SceneObject> root;
        Engine::Ref<Engine::Ui::Slider> power, rage;
    };

    static constexpr std::array<std::string_view, 2> leaderIconNames{"i_team_a_leader", "i_team_b_leader"};

    void ShowFull(const WorldObjectData& army, bool animate);
    void ShowLite(const WorldObjectData& army, bool animate);
    void ShowPortrait(const WorldObjectData& army);
    void ShowLeaderBadge(int uid);
    void UpdateTimer();

    FullMode fullMode;
    LiteMode liteMode;
    Engine::Ref<Engine::Ui::Line> _line;
    bool _enableLine = false;
    SliderGroup _groupMyArm, _groupEnemy, _groupFriend, _groupPass;
    // In the order of the widget types, from `player` on.
    const std::array<SliderGroup*, 4> _groups{&_groupMyArm, &_groupEnemy, &_groupFriend, &_groupPass};
    SliderGroup* _currentGroup = nullptr;
    Engine::Ref<Engine::Ui::Animator> _uiAnimator;
    float playerNameBgWidth = 304;
    float _defaultHeight = 0;
    WidgetType _widgetType = WidgetType::none;
    // When the march ends, in game time.
    std::optional<double> _countDown;
    bool _isLiteMode = true;
    // The hero whose picture was last put up, and that picture.
    std::optional<int> portraitHero_;
    std::shared_ptr<Engine::Sprite> portrait_;
};
