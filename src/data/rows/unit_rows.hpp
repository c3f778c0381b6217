#pragma once

#include "data/json_row.hpp"
#include "data/rows/enums.hpp"

namespace Orv {
class Arms;
}

namespace Orv::Data {

// "hero_data".
class HeroJsonData final : public JsonRow {
public:
    int StoreID() const { return Int("store_id"); }
    std::string StoreIcon() const { return Text("icon"); }
    int NameID() const { return Int("name_id"); }
    std::string Model() const { return Text("model"); }
    int CivilizationType() const { return Int("civ_type"); }
    int BaseSightRange() const { return Int("basesight_range"); }
    std::string Icon() const { return Text("icon"); }
    // The hit effect of the hero's army.
    int ParticleID() const { return Int("particle_id"); }
    // The spacing of the formation, in hundredths of a world unit.
    int Distance() const { return Int("distance"); }
    int IntroVoice() const { return Int("intro_voice"); }
    int RNDVoice() const { return Int("rnd_voice"); }
    int SelectVoice() const { return Int("select_voice"); }
    int Skill_1() const { return Int("skill_1", 1); }
    // The anger that Skill_1 takes.
    int Skill_1_Cost() const { return Int("skill_1_cost", 100); }
    int Skill_2() const { return Int("skill_2", 1); }
    // The hero's favourite troops: 1 infantry, 2 archers, 3 riders.
    int Soldier() const { return Int("soldier"); }
    std::string GetSoldierIconName() const;
};

// "heropara_data": a hero at one rank.
class HeroParaJsonData final : public JsonRow {
public:
    int HeroID() const { return Int("hero_id"); }
    int Rank() const { return Int("rank"); }
    int MaxHP() const { return Int("max_hp"); }
    int Atk() const { return Int("atk"); }
    int Def() const { return Int("def"); }
    int Skill1() const { return Int("skill_1"); }
    int Skill2() const { return Int("skill_2"); }
    int Skill3() const { return Int("skill_3"); }
    int Skill4() const { return Int("skill_4"); }
    int UpStone() const { return Int("up_stone"); }
    int Move() const { return Int("base_moves"); }
};

// "soldier_data": a troop type. Attack, defence, hit points and cost are those of one soldier.
class SoldierJsonData final : public JsonRow {
public:
    int NameID() const { return Int("name_id"); }
    std::string Model() const { return Text("map_model"); }
    std::string Icon() const { return Text("icon"); }
    ArmyCategory armyType() const { return static_cast<ArmyCategory>(Int("army_type")); }
    // In hundredths of a world unit a second.
    int Move() const { return Int("base_moves"); }
    BattleDistance RangeType() const;
    int Atk() const { return Int("atk"); }
    int Def() const { return Int("def"); }
    int HP() const { return Int("max_hp"); }
    int ParticleID() const { return Int("particle_id"); }
    int HitParticleID() const { return Int("hit_particle_id"); }
    int Carry() const { return Int("carry"); }
    int CombatPower() const { return Int("combat_power"); }
    // The spacing of the formation, in hundredths of a world unit.
    int Distance() const { return Int("distance"); }
    int CampID() const { return Int("camp_id"); }
    int Cost() const { return Int("gold_cost"); }
    // The technology that unlocks it; 0 for none.
    int culture_tree_id() const { return Int("culture_tree_id"); }
    std::string GetBattleDistanceString() const;

private:
    mutable BattleDistance rangeType_ = BattleDistance::Unknow;
};

// "monster_data": the army of a barbarian or a scripted opponent.
class MonsterJsonData final : public JsonRow {
public:
    // 0 stands still, 1 defends, 2 attacks.
    int Action() const { return Int("action", 1); }
    int RebornTime() const { return Int("rebirth"); }
    int Level() const { return Int("level", 1); }
    int NameID() const { return Int("name_id"); }
    int HeroID() const { return Int("hero_id_1"); }
    std::string InfoIcon() const { return Text("info_icon"); }
    int BornEffectID() const { return Int("reborn"); }
    int DropGold() const { return Int("drop_gold"); }
    int ArmID_1() const { return Int("soldier_id_1"); }
    int ArmID_2() const { return Int("soldier_id_2"); }
    int ArmID_3() const { return Int("soldier_id_3"); }
    int ArmID_4() const { return Int("soldier_id_4"); }
    int ArmID_5() const { return Int("soldier_id_5"); }
    int ArmAmount_1() const { return Int("amount_1"); }
    int ArmAmount_2() const { return Int("amount_2"); }
    int ArmAmount_3() const { return Int("amount_3"); }
    int ArmAmount_4() const { return Int("amount_4"); }
    int ArmAmount_5() const { return Int("amount_5"); }

    // The slots that have both a troop type and an amount, in order.
    const std::vector<Arms>& ArmData() const;
    void AddArms(int id, int amount) const;

private:
    mutable std::shared_ptr<std::vector<Arms>> arms_;
};

// "camp_data": how a troop type fights while camped.
class CampJsonData final : public JsonRow {
public:
    int NameID() const { return Int("name_id"); }
    std::string Model() const { return Text("map_model"); }
    int ParticleID() const { return Int("particle_id"); }
    int HitParticleID() const { return Int("hit_particle_id"); }
    int ResistParticleID() const { return Int("resist_particle_id"); }
    int ResistHitParticleID() const { return Int("resist_hit_particle_id"); }
    // Both in thousandths.
    int DamageRatio() const { return Int("camp_damage_x"); }
    int SufferRatio() const { return Int("camp_suffer_damage_x"); }
    // In hundreds of anger.
    int SkillCD() const { return Int("camp_skill_cd"); }
    int SkillID() const { return Int("camp_skill_id"); }
};

// "formation_data": how many figures stand in each row of an army.
class FormationJsonData final : public JsonRow {
public:
    // The row holds for armies up to this size.
    int army_num() const { return Int("army_num"); }
    // The figures of each formation row, such as "5|5|4": of ordinary troops, and of siege engines.
    std::string soldier() const { return Text("soldier"); }
    std::string sigeg() const { return Text("sigeg"); }

    // The smallest row that holds the amount, or else the largest; none when there are no rows.
    static RowPtr<FormationJsonData> GetDataByAmount(int num, bool isSoldier);

    // The figures in formation row `slot`; 0 beyond the last. `jsonDatas` stands in for the table.
    static int GetNum(int num, int slot, bool isSoldier,
                      const std::vector<RowPtr<FormationJsonData>>* jsonDatas = nullptr);

    // Half the depth of the formation, with `unit` for each row.
    static float GetLengthByAmount(int num, bool isSoldier, float unit);
};

}  // namespace Orv::Data
