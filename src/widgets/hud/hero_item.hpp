#pragma once

#include <vector>

#include "proto/GameModel.pb.h"
#include "ui/framework/v_ui_behaviour.hpp"

class CutImage;
namespace Engine::Ui {
class Label;
class Toggle;
}  // namespace Engine::Ui

// One hero in a list to choose from.
class HeroItem final : public Velora::UI::VUIBehaviour {
public:
    // `onClick` runs when the entry is switched on.
    void InitHeroItem(const Orv::Hero& hero, Engine::Delegate<const Orv::Hero&> onClick);
    const Orv::Hero& hero() const { return _hero; }

    void Describe(Engine::Fields& fields) override;

private:
    void OnToggled(bool on);

    std::vector<Engine::Ref<Engine::SceneObject>> _stars;
    Engine::Ref<Engine::Ui::Label> _lv;
    Engine::Ref<Engine::Ui::Toggle> _toggle;
    Engine::Ref<CutImage> _icon;
    Orv::Hero _hero;
    Engine::Delegate<const Orv::Hero&> _onClick;
};
