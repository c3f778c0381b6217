/*
 * Keeps the record of who fights whom and shows the floating texts and coins of battle. The record
 * is a map of shared nodes in the database, keyed by uid, in which a unit and its target are
 * linked to each other. UpdateAssociation moves those links when a unit's target changes,
 * RemoveAssociation cuts them when a unit is deleted, and CheckAssociation asks whether the local
 * player is part of a fight. The message handlers change no unit; they read a notification and
 * display it for units that have a view.
 */
#include "data/data_system.hpp"
#include "data/game_config.hpp"
#include "data/rows/skill_rows.hpp"
#include "data/rows/text_rows.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/base/format.hpp"
#include "engine/base/log.hpp"
#include "net/notifications.hpp"
#include "resources/spawn_system.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "widgets/hud/hert_widget.hpp"
#include "world/objects/world_object_pool.hpp"
#include "world/world_controller.hpp"

using namespace Orv;

namespace {

using Node = std::shared_ptr<Data::AssociationData>;

// Looks up without inserting, so asking about an unknown uid leaves the map as it was.
Node FindNode(int uid) {
    const auto& nodes = Data::Database().associationMapping();
    const auto found = nodes.find(uid);
    return found == nodes.end() ? nullptr : found->second;
}

Node NodeOf(int uid, int64_t owner) {
    // Indexing inserts an empty pointer for a new uid, which is filled at once so that no null
    // node stays behind. The owner is used just for a new node; an existing one keeps its own.
    Node& node = Data::Database().associationMapping()[uid];
    if (!node) node = std::make_shared<Data::AssociationData>(uid, owner);
    return node;
}

// The looks of a floating text.
constexpr int kHurtStyle = 7;
constexpr int kSkillStyle = 8;
constexpr int kSurroundedFriendStyle = 8;
constexpr int kSurroundedEnemyStyle = 10;

constexpr Engine::Color kHealColor{0, 1, 0, 1};
constexpr Engine::Color kDamageColor{1, 0, 0, 1};

constexpr int kSurroundString = 608111;
const Engine::Vec3 kSurroundOffset{0, 3, 1.5f};

struct FloatingText {
    int uid;
    Engine::Vec3 position;
    std::string text;
    Engine::Color color;
    int style;
};

void Show(const FloatingText& text) {
    HertWidget::Create(text.uid, text.position, text.text, text.color, text.style);
}

// The text is taken by value because the routine outlives the call that started it; a reference
// would dangle after the wait.
Engine::Routine delayShowDamage_Co(float delay, FloatingText damage) {
    co_await Engine::Seconds(delay);
    Show(damage);
}

// None unless the unit has a view.
WorldObjectPtr ShownObject(int uid) {
    const WorldObjectPtr object = WorldObjects().GetObjectData(uid);
    return object && object->ModelRoot() ? object : nullptr;
}

// From three attackers on, it tells their number.
std::string SurroundText(int attackers) {
    const auto part = [](UIConfig::StringType type) { return DataSystem::GetString(kSurroundString, type); };
    // With 3 attackers the result is Words, then Text1 with 3 filled in, then Text2. With 2 it is
    // Words followed directly by Text2.
    const std::string count = attackers > 2 ? Engine::Format(part(UIConfig::StringType::Text1), attackers) : "";
    return part(UIConfig::StringType::Words) + count + part(UIConfig::StringType::Text2);
}

}  // namespace

// ---- Who fights whom

bool WorldController::CheckAssociation(int uid) {
    const Node node = FindNode(uid);
    return node && node->isInAssociation(Data::Database().PlayerOrvID());
}

// Brings a unit's links in line with its current target. If the target changes from 7 to 9, the
// unit and 7 are unlinked on both sides, then the unit and 9 are linked on both sides. A target of
// 0 or below ends after the unlinking.
void WorldController::UpdateAssociation(const UnitPtr& unit) {
    const int targetUid = unit->attacktargetuid();
    const Node node = NodeOf(unit->uid(), unit->owner());
    if (const Node former = FindNode(node->targetUID)) {
        // An unchanged target is already linked, and most of the work below would repeat it.
        if (former->uid == targetUid) return;
        node->Remove(former, false);
        former->Remove(node, true);
    }
    node->targetUID = targetUid;
    if (targetUid <= 0) return;

    Node target = FindNode(targetUid);
    if (!target) {
        // The target's owner is not in the update, so a new node takes it from the registry.
        // Without an object no node is made; the lookup of the former target then finds none at
        // the next update, and the link is tried again.
        const WorldObjectPtr object = WorldObjects().GetObjectData(targetUid);
        if (!object) {
            Engine::Log::Error("target:,unit.AttackTargetUid:{}", targetUid);
            return;
        }
        target = NodeOf(targetUid, object->Owner());
    }
    node->Add(target);
    target->Add(node);
}

void WorldController::RemoveAssociation(int uid) {
    // Holding a shared pointer keeps the node alive while the others let go of it.
    const Node removed = FindNode(uid);
    if (!removed) return;
    for (const auto& entry : Data::Database().associationMapping()) entry.second->Remove(removed, true);
}

// ---- What the player sees of it

void WorldController::onHurtUnit(const IMessage& message) {
    const auto hurt = Network::Read<NE_HurtS>(message);
    // A change of zero shows no text.
    if (!hurt || hurt->hppatch() == 0) return;
    if (const WorldObjectPtr troop = ShownObject(hurt->troop_uid())) {
        Show({troop->UID(), troop->ModelRoot()->Position(), std::to_string(hurt->hppatch()), Engine::kWhite,
              kHurtStyle});
    }
}

void WorldController::onUseSkill(const IMessage& message) {
    const auto use = Network::Read<NE_SkillS>(message);
    if (!use) return;
    const auto skill = DataSystem::GetData<Data::SkillJsonData>(use->skill_id());
    // The row gives milliseconds, so 1500 becomes 1.5 seconds. A skill without a row waits one
    // second.
    const float delay = skill ? static_cast<float>(skill->ShowDamageDelay()) * 0.001f : 1;
    for (const SkillResult& result : use->targets()) {
        const WorldObjectPtr target = ShownObject(result.uid());
        if (!target) continue;
        const Engine::Color color = result.hppatch() > 0 ? kHealColor : kDamageColor;
        // The position is taken now, so the text appears where the target stood when the message
        // came, even if it has moved or gone by then.
        StartRoutine(delayShowDamage_Co(delay, {result.uid(), target->ModelRoot()->Position(),
                                                std::to_string(result.hppatch()), color, kSkillStyle}));
    }
}

void WorldController::onSurround(const IMessage& message) {
    const auto surround = Network::Read<NE_SurroundS>(message);
    const WorldObjectPtr troop = surround ? ShownObject(surround->troop_uid()) : nullptr;
    if (!troop) return;
    const bool friendly = troop->TeamID() == Data::Database().PlayerTeamID();
    Show({troop->UID(), troop->ModelRoot()->Position() + kSurroundOffset, SurroundText(surround->surround()),
          HertWidget::OriginTextColor(), friendly ? kSurroundedFriendStyle : kSurroundedEnemyStyle});
}

void WorldController::OnUnitBeKilled(const IMessage& message) {
    const auto kill = Network::Read<NE_KillS>(message);
    if (!kill) return;
    Engine::Log::Info("{} 擊殺了 {}", kill->killer_uid(), kill->victim_uid());

    const WorldObjectPtr killer = WorldObjects().GetObjectData(kill->killer_uid());
    const WorldObjectPtr victim = ShownObject(kill->victim_uid());
    // The killer needs no view, but the victim does, since the coins start at its model.
    if (!killer || !killer->unit().isPlayer() || !victim || victim->UnitType() != Unit::eArmy) return;
    const auto monster = DataSystem::GetData<Data::MonsterJsonData>(victim->ID());
    if (!monster || monster->DropGold() <= 0) return;
    // The coins play on after the victim has gone.
    const auto coins = SpawnSystem::SpawnPoolParticle(GameConfig::FX_monster_kill_gold, victim->ModelRoot());
    // Detached from the victim's model, which would otherwise take the effect along when it is
    // destroyed.
    if (coins) coins->SetParent(nullptr);
}
