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

// An army's marker on the map screen. A marching army's marker follows it, a few times a second.
class MapTroopsWidget final : public Engine::Component {
public:
    static Engine::Spawned<MapTroopsWidget> Create(const Orv::Unit& unit, Engine::SceneObject* parent);
    static Engine::Spawned<MapTroopsWidget> Create(int heroID, Engine::SceneObject* parent);

    void Setup(const Orv::Unit& unit);
    // A portrait that stays where it is put.
    void Setup(int heroID);
    // From the world to the map's picture.
    void UpdatePos(Engine::Vec3 p) const;

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override { rect = &Object(); }
    void OnFrame() override;

    int uid = 0;

private:
    static Engine::Spawned<MapTroopsWidget> Spawn(Engine::SceneObject* parent);
    void ShowPortrait(int heroID) const;

    Engine::Ref<CutImage> _icon;
    float minX = 0, maxX = 500, minZ = -500, maxZ = 0;
    float mapMinX = -1600, mapMaxX = 1600, mapMinY = -1500, mapMaxY = 1500;
    Engine::Ref<Engine::SceneObject> rect;
    float updateTime = 0.3f;
    float passTime = 0;
    bool enableUpdate = false;
};
