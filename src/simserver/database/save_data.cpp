/*
 * Judges a world read from a save before it may replace the one in memory, and stores buffs of
 * several classes behind one base pointer. WithClassOf turns a buff's kind into its class for both
 * writing and reading, so the two agree on which fields follow the kind.
 */
#include "simserver/database/save_data.hpp"

#include <unordered_set>

using namespace GameServerAttribute;

namespace {

// No run hands out this many, and counting on from further up could overflow.
constexpr int kHighestUidCounter = 1 << 30;

// Calls `action` with the kind's class as a type; nothing for an unknown kind.
template <class Action>
void WithClassOf(Buff::Kind kind, Action action) {
    // The type_identity argument carries a type and no object. A new kind needs its case here
    // before it can be stored.
    switch (kind) {
        case Buff::Kind::Level:
            return action(std::type_identity<LevelBuff>());
        case Buff::Kind::Badge:
            return action(std::type_identity<BadgeBuff>());
        case Buff::Kind::Tech:
            return action(std::type_identity<Tech_To_Player>());
        case Buff::Kind::UnitToPlayer:
            return action(std::type_identity<Unit_To_Player>());
        case Buff::Kind::UnitToUnit:
            return action(std::type_identity<Unit_To_Unit>());
    }
}

}  // namespace

void Orv::Data::SaveData::Check() const {
    if (!BattleManager || !AttributeManager) throw Engine::DataError("a rule engine is missing");
    if (uidCounter < 0 || uidCounter > kHighestUidCounter) throw Engine::DataError("the uid counter is out of range");
    std::unordered_set<int> uids;
    for (const UnitSaveData& unit : unitSaveDatas) {
        // The next unit gets the counter plus one, so a uid above the counter would be handed out
        // a second time. With a counter of 105, a unit may have 1 to 105; 0, 106 or a repeated 105
        // throws.
        if (unit.Uid <= 0 || unit.Uid > uidCounter || !uids.insert(unit.Uid).second) {
            throw Engine::DataError(fmt::format("no unit can have the uid {}", unit.Uid));
        }
    }
}

void Engine::RecordCodec<std::shared_ptr<Buff>>::Write(RecordWriter& writer, const std::shared_ptr<Buff>& buff) {
    WithClassOf(buff->GetKind(), [&]<class Class>(std::type_identity<Class>) {
        writer.Fields(buff->GetKind(), static_cast<const Class&>(*buff));
    });
}

void Engine::RecordCodec<std::shared_ptr<Buff>>::Read(RecordReader& reader, std::shared_ptr<Buff>& buff) {
    // Stays null when no case ran, which is how the last line notices an unknown kind.
    buff = nullptr;
    if (reader.BeginArray() != 2) reader.Fail("a buff is not a kind with its fields");
    WithClassOf(reader.Read<Buff::Kind>(), [&]<class Class>(std::type_identity<Class>) {
        const auto made = std::make_shared<Class>();
        reader.Read(*made);
        buff = made;
    });
    if (!buff) reader.Fail("a buff is of an unknown kind");
}
