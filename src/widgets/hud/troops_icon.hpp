#pragma once

#include "core/message.hpp"
#include "engine/scene/component.hpp"
#include "proto/unit.hpp"

class CutImage;
namespace Engine::Ui {
class Image;
}

// A hero in the main screen's queue: the portrait, what the army is doing, and the frame of its team.
class TroopsIcon final : public Engine::Component {
public:
    enum class Stat { idle, camp, move, battle, back, station, transform };

    void Setup(int heroID);
    void Refresh(const Orv::Unit& record);

    Stat state() const { return _state; }
    void SetState(Stat state);

    void Describe(Engine::Fields& fields) override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void onUpdateUnit(const Orv::IMessage& message);
    void changeState(const Orv::Unit* record);
    void updateFrameImage() const;

    Engine::Ref<CutImage> _icon;
    Engine::Ref<Engine::Ui::Image> _status, _frame;
    int _heroID = 0;
    // The server's own record; none while the hero has no army.
    Orv::UnitPtr unit;
    Stat _state = Stat::station;
};
