#pragma once

#include <memory>
#include <vector>

#include "data/rows/enums.hpp"
#include "proto/unit.hpp"

namespace GameServerAttribute {

using Orv::Data::EffectType;

// One modifier, which knows where it came from and whether it still works.
class Buff {
public:
    // Stands in the save file.
    enum class Kind { Level, Badge, Tech, UnitToPlayer, UnitToUnit };

    explicit Buff(int value) : Value(value) {}
    virtual ~Buff() = default;

    // Asked once a round. A timed buff also takes its effect here.
    virtual bool CheckWorking(EffectType type) = 0;
    virtual bool IsFromID(int id) const = 0;
    virtual Kind GetKind() const = 0;

    // In the world and alive.
    static bool IsUnitAvailable(int uid);
    static bool IsUnitAvailable(const Orv::UnitPtr& unit);

    // In thousandths for the percentage types.
    int Value;
};

// Lasts for the stage.
class LevelBuff final : public Buff {
public:
    explicit LevelBuff(int value = 0) : Buff(value) {}

    bool CheckWorking(EffectType) override { return true; }
    bool IsFromID(int) const override { return false; }
    Kind GetKind() const override { return Kind::Level; }

    template <class Stream>
    void Transfer(Stream& stream) {
        stream.Fields(Value);
    }
};

class BadgeBuff final : public Buff {
public:
    explicit BadgeBuff(int badgeId = 0, int value = 0) : Buff(value), BadgeID(badgeId) {}

    bool CheckWorking(EffectType) override;
    bool IsFromID(int id) const override { return id == BadgeID; }
    Kind GetKind() const override { return Kind::Badge; }

    template <class Stream>
    void Transfer(Stream& stream) {
        stream.Fields(Value, BadgeID);
    }

    int BadgeID;
};

class Tech_To_Player final : public Buff {
public:
    explicit Tech_To_Player(int techId = 0, int value = 0) : Buff(value), TechID(techId) {}

    bool CheckWorking(EffectType) override;
    bool IsFromID(int id) const override { return id == TechID; }
    Kind GetKind() const override { return Kind::Tech; }

    template <class Stream>
    void Transfer(Stream& stream) {
        stream.Fields(Value, TechID);
    }

    int TechID;
};

// What a building or an army gives the player for as long as it lives.
class Unit_To_Player final : public Buff {
public:
    explicit Unit_To_Player(int giverUid = 0, int value = 0) : Buff(value), GiverUID(giverUid) {}

    bool CheckWorking(EffectType) override { return IsUnitAvailable(GiverUID); }
    bool IsFromID(int id) const override { return id == GiverUID; }
    Kind GetKind() const override { return Kind::UnitToPlayer; }

    template <class Stream>
    void Transfer(Stream& stream) {
        stream.Fields(Value, GiverUID);
    }

    int GiverUID;
};

// Works on one unit for some rounds: a slow, a poison, a rising anger.
class Unit_To_Unit final : public Buff {
public:
    explicit Unit_To_Unit(int targetUid = 0, int giverUid = 0, int rounds = 0, int value = 0, int hpMax = 0)
        : Buff(value), TargetUID(targetUid), GiverUID(giverUid), WorkingRound(rounds), mHpMax(hpMax) {}

    bool CheckWorking(EffectType type) override;
    bool IsFromID(int id) const override { return id == GiverUID; }
    Kind GetKind() const override { return Kind::UnitToUnit; }

    template <class Stream>
    void Transfer(Stream& stream) {
        stream.Fields(Value, TargetUID, GiverUID, WorkingRound, mHpMax);
    }

    int TargetUID;
    int GiverUID;
    int WorkingRound;

private:
    void PatchHp(const Orv::UnitPtr& target) const;

    int mHpMax;
};

// All the buffs of one effect type in one place, with their sum.
class BuffCollect {
public:
    explicit BuffCollect(EffectType type = EffectType::Inactive) : buffType_(type) {}

    EffectType BuffType() const { return buffType_; }
    int ValueSum() const { return valueSum_; }
    bool IsEmpty() const { return mAllBuff.empty(); }

    // False for another type. A final-speed buff replaces the one before it.
    bool AddBuff(EffectType type, std::shared_ptr<Buff> buff);
    void RemoveUnitGiveBuff(int uid);
    void RemoveTechGiveBuff(int techId);
    int GetBuffValueFromUnit(int uid) const;

    // Asks the buffs, oldest first, and drops those that no longer work.
    void CheckWorking();

    template <class Stream>
    void Transfer(Stream& stream) {
        stream.Fields(valueSum_, mAllBuff, buffType_);
    }

private:
    void Recount();

    int valueSum_ = 0;
    // The newest first.
    std::vector<std::shared_ptr<Buff>> mAllBuff;
    EffectType buffType_;
};

// At most one collection of each type. They are shared, because a buff's effect can drop the collection it is in.
using BuffList = std::vector<std::shared_ptr<BuffCollect>>;

}  // namespace GameServerAttribute
