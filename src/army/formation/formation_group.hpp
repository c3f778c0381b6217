#pragma once

#include <span>
#include <string>
#include <vector>

#include "army/formation/actor.hpp"

namespace Qv::TwoD {
class RenderingOrderRegister;
}

// One line of an army: a row of soldiers, or the hero. Its children are the slots, which move with the army. The actors
// that chase them stand elsewhere in the scene, so switching the group off does not hide them.
class FormationGroup final : public Engine::Component {
public:
    using Actors = std::vector<Engine::Ref<World::Actor>>;

    // `formationRoot` is the army's object, and `parent` gets the actors.
    void Setup(const std::string& modelPath, bool isHero, int num, int totalPower, Engine::SceneObject* formationRoot,
               Engine::SceneObject* parent, float speed, float lengthPerRaw, float lengthPerColumn);
    // Destroys the actors.
    void Reset();

    // In the order of their slots, with those of the merged groups last.
    Actors actors() const { return _actors; }
    // Its depth along the column; 0 while it is merged or has nobody left.
    float groupLengh() const;
    // Centres the slots, `offset` further apart than usual. The dead keep theirs unless `clearDeath` is set.
    void RefreshFormation(bool clearDeath, float offset);

    // Lets actors fall at random until no more than that many stand. None rises again.
    int currentAliveNum() const { return _currentAliveNum; }
    void SetCurrentAliveNum(int num);
    void ReduceActor(int targetAliveAmount);
    Actors GetRandomAliveActors(int num) const;
    void ForceDead();

    // Takes the other group's actors into this line, and gives them back. Both are false when nothing changed.
    bool CombineInto(FormationGroup& formationGroup);
    bool Discombine();

    // ---- Handed on to the actors

    float speed() const { return _speed; }
    void SetSpeed(float speed);
    bool IsFighting() const { return _isFighting; }
    void SetIsFighting(bool fighting);
    Orv::Unit::EState state() const { return _state; }
    void SetState(Orv::Unit::EState state);
    void SetIsShowUp(bool shown);
    // Two of them raise dust while they move.
    void SetEnableFX(bool enabled);
    void MovingUpdate(float deltaTime);
    void DoPath(std::span<const MarchData> marchDatas, float duration);
    void DoReformForBattle(const Engine::Mat4& mat);

    void OnActivate() override;
    void OnDeactivate() override;
    void OnDispose() override { Reset(); }

private:
    template <class Action>
    void ForEachActor(Action action) const;
    Actors AliveActors() const;

    // What the group's length is made of, side by side: banners over every army read it each frame.
    float _unitLengthPerRow = 1;
    float _unitSpanOffset = 0;
    int _currentAliveNum = 0;
    float _unitLengthPerColumn = 1;
    float _speed = 1;
    bool _enableFX = false;
    std::vector<Engine::Ref<FormationGroup>> _combinedformationGroups;
    Engine::Ref<Qv::TwoD::RenderingOrderRegister> renderOrder;
    float _displayRatio = 1;
    bool _isFighting = false;
    Orv::Unit::EState _state = Orv::Unit::eIdle;
    Actors _actors;
    // Every actor that this group made, including the dead that have lost their slots.
    Actors owned_;
    int _unitNum = 0;
    int _totalPower = 0;
};

// The slots of a formation that is laid out by hand in a scene.
class FormationSetting final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

    Engine::Ref<Engine::SceneObject> heroSlot;
    std::vector<Engine::Ref<Engine::SceneObject>> units;
};
