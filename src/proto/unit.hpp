#pragma once

#include <memory>
#include <vector>

#include "engine/base/ref.hpp"
#include "proto/positions.hpp"

namespace Engine {
class NavigationAgent;
}

namespace Orv {

// A shared pointer to a unit record: the message, plus the navigation agent of the unit's view, which is neither
// encoded nor copied. The server, the world model, the views and the AI all hold units this way.
//
//     UnitPtr unit = UnitPtr::Make(update->unit());
//     if (unit->type() == Unit::eArmy && unit.agent()) unit->set_hp(unit->hp() - 1);
//
// `->` and `*` reach the message and `.` the additions. Two pointers are equal when they share the record.
class UnitPtr {
public:
    UnitPtr() = default;
    UnitPtr(std::nullptr_t) {}

    // A new record without an agent.
    static UnitPtr Make(Unit unit = {}) { return UnitPtr(std::make_shared<Record>(std::move(unit))); }
    UnitPtr Clone() const { return Make(record_->unit); }

    explicit operator bool() const { return record_ != nullptr; }
    Unit* operator->() const { return &record_->unit; }
    Unit& operator*() const { return record_->unit; }
    bool operator==(const UnitPtr&) const = default;

    // None once the view is gone.
    Engine::Ref<Engine::NavigationAgent> agent() const { return record_->agent; }
    void SetAgent(Engine::Ref<Engine::NavigationAgent> agent) const { record_->agent = agent; }

    // Whether the local player owns it.
    bool isPlayer() const;

    // The field `pos` in world units.
    Engine::Vec3 Position() const { return ToVector3(record_->unit.pos()); }
    void SetPosition(Engine::Vec3 position) const { *record_->unit.mutable_pos() = ToVector3s(position); }

private:
    struct Record {
        explicit Record(Unit message) : unit(std::move(message)) {}

        Unit unit;
        Engine::Ref<Engine::NavigationAgent> agent;
    };

    explicit UnitPtr(std::shared_ptr<Record> record) : record_(std::move(record)) {}

    std::shared_ptr<Record> record_;
};

using UnitList = std::vector<UnitPtr>;

// The kinds that are made of soldiers and can march: armies, barbarians and NPC armies.
inline bool IsTroop(Unit::EType type) {
    return type == Unit::eArmy || type == Unit::eBarbarian || type == Unit::eNPCArmy;
}

// The kind as logs spell it, such as "EArmy"; the digits for a kind without a name.
std::string TypeName(Unit::EType type);

Arms MakeArms(int soldierId, int amount);

}  // namespace Orv
