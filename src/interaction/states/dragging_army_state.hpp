#pragma once

#include "core/state_controller.hpp"
#include "engine/base/color.hpp"
#include "world/objects/world_object_data.hpp"

class ArmyUnit;
class BaseRangeEffect;
class FormationUnit;

// Not an army that is broken, or is making or breaking camp.
bool CanBeDragged(const WorldObjectData& army);

// An army is being dragged: a line follows the finger and marks what lies under it. Lifting the finger gives one
// order: to join a friendly army, to attack anything else, or to march to bare ground.
class DraggingArmyState : public BaseState {
public:
    struct Data {
        WorldObjectData* targetWorldObjectData() const;

        // The army's model root.
        Engine::Ref<Engine::SceneObject> target;
    };

    void Describe(Engine::Fields& fields) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;

protected:
    // What both kinds of drag begin with.
    void BeginDrag();

    // Ends the drag, and answers false, when the army has gone.
    virtual bool DataCheck();
    virtual Engine::Vec3 LineStart() const { return _target->Position(); }
    virtual void SpreadEffect(Engine::Vec3 pos);
    virtual void onEndSwipe();

    Engine::Ref<Engine::SceneObject> _target;

private:
    void onSwipe();
    void UpdateCameraPos() const;
    bool SelectArmyOnSwipe(const WorldObjectList& armies);
    bool SelectBuildingOnSwipe(const WorldObjectList& buildings);
    bool SelectCastleOnSwipe(const WorldObjectPtr& castle);
    bool Mark(const WorldObjectData& object);
    void AddLine(Engine::Vec3 to);
    void RemoveLine();
    // Without an object, the mark on the ground.
    void DisplayRing(const WorldObjectData* object);
    void GiveOrder(ArmyUnit& army) const;

    // The band along the screen's edges that scrolls the view, in pixels, and how fast, in units a second.
    float dragCameraRange = 30;
    float dragCameraSpeed = 50;

    Engine::Ref<ArmyUnit> _draggingTargetArmyUnit;
    // What is under the finger; none over bare ground.
    Engine::Ref<FormationUnit> _cacheTarget;
    // The ground under the finger; none before the drag's first step.
    std::optional<Engine::Vec3> _castPos;

    Engine::Ref<BaseRangeEffect> _spreadRangeEffect;
    int _armyLineKey = 0;
    Engine::Color _armLineColor{1, 1, 1, 0.7f};
    Engine::Spawned<Engine::SceneObject> dragMark;
    Engine::Spawned<Engine::SceneObject> targetRingPlayer;
    Engine::Spawned<Engine::SceneObject> targetRingEnemy;
};

// The same drag for a hero who has no army yet. It starts at the hero's castle, and its order goes to the army that
// the player then raises.
class DemoDraggingArmyState final : public DraggingArmyState {
public:
    struct Data {
        int heroID = 0;
    };

    void OnActivate() override;
    void OnFrame() override;

private:
    bool DataCheck() override { return true; }
    Engine::Vec3 LineStart() const override { return _startPoint; }
    void SpreadEffect(Engine::Vec3) override {}
    void onEndSwipe() override;
    void OnArmyRaised(Engine::SceneObject* army);
    int HeroID() const;

    Engine::Vec3 _startPoint;
    bool _stopDragging = false;
};
