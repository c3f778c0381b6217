/*
 * Checks the effects that accompany attacks and skills: flying volleys, hits, range indicators and
 * effects held by a unit. Two armies stand 12 apart along x, and effects are set off through
 * attack orders, by enabling the effect components directly, or by skills sent through the
 * simulated server. Results are read from the effects in use, from objects found by name in the
 * scene and from lines in the log. Listening starts and stops with the bus's update, so frames are
 * run between a change and the skill that tests it.
 */
#include <functional>

#include "army/effects/battle_effects.hpp"
#include "army/formation/army_unit.hpp"
#include "data/rows/particle_rows.hpp"
#include "engine/effects/particle_system.hpp"
#include "engine/scene/scenes.hpp"
#include "simserver/request_command.hpp"
#include "simserver/socket_simulate.hpp"
#include "support/world_test.hpp"

namespace Testing {
namespace {

using namespace Orv;
using Engine::SceneObject;
using Engine::Vec3;
using testing::IsEmpty;
using testing::SizeIs;

constexpr int kArrows = 102, kArrowHit = 152, kBladeHit = 151;
// Strikes a sector, and strengthens its user.
constexpr int kShieldCharge = 1;

class BattleEffects : public WorldTest {
protected:
    // Expects the particle system on the effect's first child. The reference points into the live
    // effect, so read it before the effect goes back to its pool.
    static Engine::ParticleSystem& Emitter(const SceneObject* effect) {
        return *effect->Child(0)->GetComponent<Engine::ParticleSystem>();
    }

    const WorldObjectPtr ours = AddArmy(kPlayer, {0, 0, 0}, kBowmen);
    const WorldObjectPtr theirs = AddArmy(kEnemy, {12, 0, 0}, kSwordsmen, 400, kRanger);
};

TEST_F(BattleEffects, ArrowsFlyAsFarAsTheTargetAndHitItWhenTheyLand) {
    RequestCommand::AttackTarget(ours->UID(), theirs->UID());
    // Waits for the launch, so that the times below count from the moment the arrows leave; it
    // gives up after 120 frames.
    for (int frame = 0; frame < 120 && Effects(kArrows).empty(); ++frame) RunFrames();
    RunSeconds(0.7f);
    EXPECT_THAT(Effects(kArrowHit), IsEmpty());
    const Engine::ParticleSystem& volley = Emitter(Effects(kArrows).at(0));
    const Vec3 arrow = volley.WorldPosition(volley.Particles().front());
    // After 0.7 seconds the arrow should be seven tenths of the way, at about 8.4 of 12. The
    // flight therefore takes about a second whatever the distance, and the hit follows before 0.9
    // seconds.
    EXPECT_NEAR(arrow.x, 12 * 0.7f, 1.5f);
    RunSeconds(0.2f);
    EXPECT_THAT(Effects(kArrowHit), SizeIs(1));
}

TEST_F(BattleEffects, AnAttackWithoutAnEffectKeepsItsPaceAndStillHits) {
    auto* attack = ours->ModelRoot()->GetComponent<BattleNormalAtkEffect>();
    attack->SetEffectID(99999);
    attack->SetHitEffectID(kBladeHit);
    attack->SetTargetActor(theirs->ModelRoot());
    attack->SetEnabled(true);
    RunSeconds(0.5f);
    // Each attack logs the unknown effect number once, so two lines in half a second show that
    // attacks go on at their pace although nothing flies.
    EXPECT_EQ(std::ranges::count(LogLines(), "錯誤的特效編號 = 99999"), 2);
    EXPECT_THAT(Effects(kBladeHit), testing::Not(IsEmpty()));
    EXPECT_THAT(TakeErrors(), testing::SizeIs(2));
}

TEST_F(BattleEffects, AnEnemysSkillShowsItsIndicatorForTwoSecondsOrUntilItIsGone) {
    theirs->ModelRoot()->GetComponent<BattleSkillEffect>()->SetEnabled(true);
    RunFrames();
    Network::SocketSimulate::SendSkill(ours->UID(), kShieldCharge, {});
    // Skills of the player's own army show no indicator, even though the skill is the same one.
    EXPECT_FALSE(Engine::Scenes::Find("CircleIndicator360"));
    Network::SocketSimulate::SendSkill(theirs->UID(), kShieldCharge, {});
    RunFrames();
    EXPECT_TRUE(Engine::Scenes::Find("CircleIndicator360e"));
    EXPECT_FALSE(Engine::Scenes::Find("CircleIndicator120e"));
    // Uses up the indicator's two seconds.
    RunSeconds(2);
    EXPECT_FALSE(Engine::Scenes::Find("CircleIndicator360e"));

    SceneObject* tower = Make("name: tower");
    tower->AddComponent<RangeEffect>()->Play(kShieldCharge);
    auto* spread = tower->AddComponent<BaseRangeEffect>();
    spread->Setup({5, 0, 0});
    // Both range effects have just started; destroying their owner must take the indicators along
    // instead of leaving them to run out.
    tower->Destroy();
    RunFrames();
    EXPECT_FALSE(Engine::Scenes::Find("CircleIndicator360"));
}

// A tower's effect starts to listen before its unit has a record, and a view may be given another unit's record.
TEST_F(BattleEffects, ASkillEffectHearsTheSkillsOfTheRecordThatItsUnitHoldsNow) {
    FormationUnit* unit = theirs->formationUnit();
    // Cloned before the unit loses its record, as the clone is given back to it later.
    const UnitPtr record = unit->unit().Clone();
    record->set_battle(Unit::eFighting);
    // The effect is enabled while the unit has no record, so it cannot settle then whose skills to
    // listen for.
    unit->SetUnit(nullptr);
    theirs->ModelRoot()->GetComponent<BattleSkillEffect>()->SetEnabled(true);
    RunFrames();
    unit->SetUnit(record);
    RunFrames();
    Network::SocketSimulate::SendSkill(record->uid(), kShieldCharge, {});
    RunFrames();
    EXPECT_TRUE(Engine::Scenes::Find("CircleIndicator360e"));
    // Lets the first indicator run out; otherwise the check that the old uid's skill shows nothing
    // would find this one.
    RunSeconds(2);

    const UnitPtr another = record.Clone();
    another->set_uid(record->uid() + 1000);
    unit->SetUnit(another);
    RunFrames();
    Network::SocketSimulate::SendSkill(record->uid(), kShieldCharge, {});
    RunFrames();
    EXPECT_FALSE(Engine::Scenes::Find("CircleIndicator360e"));
    Network::SocketSimulate::SendSkill(another->uid(), kShieldCharge, {});
    RunFrames();
    EXPECT_TRUE(Engine::Scenes::Find("CircleIndicator360e"));
}

// Listening changes wait for the bus's next update, so a frame may ask to listen, stop and listen again before any of
// it is done; however it went, the effect hears each of its unit's skills once.
TEST_F(BattleEffects, ASkillEffectHearsEachSkillOnceHoweverItsListeningChangedWithinAFrame) {
    // An unknown skill leaves one log line each time the effect hears it, so counting lines counts
    // hearings.
    constexpr int kUnknownSkill = 99999;
    const std::string heard = "技能資料不存在:id=99999";
    auto* effect = theirs->ModelRoot()->GetComponent<BattleSkillEffect>();
    auto* unit = theirs->formationUnit();
    // The frames run in this order and each starts from the state the one before left. The first
    // ends disabled and must hear nothing; the other four end enabled and must hear the skill
    // exactly once.
    const std::vector<std::pair<std::string_view, std::function<void()>>> frames = {
        {"enabled and disabled", [&] { effect->SetEnabled(true), effect->SetEnabled(false); }},
        {"enabled again", [&] { effect->SetEnabled(true); }},
        {"set up again", [&] { effect->Setup(unit, &unit->Object()); }},
        {"disabled and enabled", [&] { effect->SetEnabled(false), effect->SetEnabled(true); }},
        {"disabled, enabled and set up",
         [&] {
             effect->SetEnabled(false), effect->SetEnabled(true);
             effect->SetFormationUnit(unit);
         }},
    };
    for (const auto& [what, frame] : frames) {
        frame();
        RunFrames();
        // The log keeps earlier lines, so the difference is what counts.
        const auto before = std::ranges::count(LogLines(), heard);
        Network::SocketSimulate::SendSkill(theirs->UID(), kUnknownSkill, {});
        EXPECT_EQ(std::ranges::count(LogLines(), heard) - before, effect->Enabled() ? 1 : 0) << what;
    }
}

TEST_F(BattleEffects, HeldEffectsAimWithinTheirLimitsAndGoBackWhenDisabled) {
    // With both distance limits at 9, the real distance of 12 is brought down to 9, which is the
    // speed checked below. The lower angle limit of 57.3 arrives in the emitter as 1.
    SetTable<Data::RemotePerformanceJsonData>(
        R"([{"id": 1, "min_distance": 9, "max_distance": 9, "min_end_angle01": 57.3, "max_end_angle01": 99}])");
    SceneObject* root = ours->ModelRoot();
    auto* custom = root->AddComponent<CustomEffect>();
    custom->Setup(root, theirs->UID(), kArrows, false);
    custom->Play();
    auto* bound = root->AddComponent<BattleEffect>();
    // No unit has the uid -5, so this setup leaves the effect disabled; the next one, with a real
    // target, enables it.
    bound->Setup(root->GetComponent<ArmyUnit>(), root, -5, kArrows, false, false);
    EXPECT_FALSE(bound->Enabled());
    bound->Setup(root->GetComponent<ArmyUnit>(), root, theirs->UID(), kArrows, false, false);
    RunFrames();

    ASSERT_THAT(Effects(kArrows), SizeIs(2));
    for (const SceneObject* effect : Effects(kArrows)) {
        // The target lies along +x, so both effects must face right.
        EXPECT_TRUE(Engine::Approximately(effect->Forward(), Engine::kRight));
        EXPECT_EQ(Emitter(effect).Settings().velocityOverLifetime.y, Engine::Between(9));
        EXPECT_FLOAT_EQ(Emitter(effect).Settings().rotationBySpeed.x.min, 1);
    }
    custom->SetEnabled(false);
    bound->SetEnabled(false);
    // No frame is run first: disabling has to give the effects back at once.
    EXPECT_THAT(Effects(kArrows), IsEmpty());
}

}  // namespace
}  // namespace Testing
