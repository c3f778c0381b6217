#pragma once

#include <memory>
#include <vector>

#include "ai/ai_base.hpp"
#include "proto/unit.hpp"
#include "simserver/request_command.hpp"

class WorldObjectData;

// The AI of one unit. It acts by requests, whose results come back as unit updates before the request returns: `Data`
// may be another record after any of them.
class AIUnitBase : public AIBase {
public:
    AIUnitBase(int uid, Orv::UnitPtr unit);

    bool IsAlive() const override;
    // The new record keeps the agent of the old one.
    void UpdateData(Orv::UnitPtr newData);
    bool IsWorldObjExist();
    bool IsCampingOrTransfer() const;
    Engine::Vec3 WorldPosition() const;
    float DistanceTo(const Orv::UnitPtr& unit) const;

    // Keeps a target that still fits, or takes the first that does. It looks three or four times a second, and in
    // between answers false whatever it holds.
    bool SearchTarget(float distance);
    // The kinds of unit that the search considers.
    virtual std::vector<Orv::Unit::EType> SearchCondition() const;
    bool CanUnitBecomeTarget(const Orv::UnitPtr& unit, float distance) const;
    bool IsTargetLegal(const Orv::UnitPtr& target) const;
    bool IsMasterLegal(const Orv::UnitPtr& target) const;

    // A record of the database.
    const Orv::UnitPtr& Target() const { return mTarget; }
    void SetTarget(Orv::UnitPtr target) { mTarget = std::move(target); }
    // Takes it only when it is legal.
    bool TrySetTarget(const Orv::UnitPtr& target);
    void CheckDeleteTarget(int uid);

    // A unit that camps, or is making or breaking camp, neither marches nor unites.
    void SendChasingKill(const Orv::UnitPtr& target) const;
    void SendMarch(Vector2i hex) const;
    void SendMarch(const Orv::Vector3s& position) const;
    void SendUnite(int uid, int parentUid, const RequestCommand::Response<Orv::NE_NotifyConfluenceS>& doneAction) const;
    void SendCamping() const;
    void SendStopCamping() const;

    // The record of the unit's latest update; until the first, the database's own.
    Orv::UnitPtr Data;

private:
    void RequestMarch(const Orv::Vector3s& position, int targetUid) const;

    Engine::Ref<WorldObjectData> mWorldObj;
    Orv::UnitPtr mTarget;
    double mNextSearchTime = 0;
};

using AIUnitPtr = std::shared_ptr<AIUnitBase>;
