/*
 * Builds single rows from JSON text and checks what they derive from their fields: defaults,
 * icons, colours, armies, formations, effects and captions. Where a result depends on other
 * tables, the test loads these first, either the game's own or rows it has written. Several tests
 * ask the same row twice, or change the state around it, to show whether an answer is kept, added
 * up or worked out anew. The last ones follow the values into images and labels.
 */
#include "data/rows/attribute_rows.hpp"
#include "data/rows/building_rows.hpp"
#include "data/rows/culture_rows.hpp"
#include "data/rows/particle_rows.hpp"
#include "data/rows/skill_rows.hpp"
#include "data/rows/stage_rows.hpp"
#include "data/rows/system_rows.hpp"
#include "data/rows/unit_rows.hpp"
#include "data/tables_test.hpp"
#include "engine/base/random.hpp"
#include "engine/io/resources.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/template.hpp"
#include "engine/ui/graphics/label.hpp"
#include "proto/ClientModelIDs.pb.h"
#include "resources/asset_package.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "ui/effects/image_effects.hpp"

namespace {

using namespace Orv;
using namespace Orv::Data;
using namespace testing;
using TableRows = Testing::TablesTest;

// Makes one read-only row with no table load. The default text names no fields, so the row shows
// its defaults.
template <class T>
RowPtr<T> Row(std::string_view text = "{}") {
    return JsonRow::CreateFromJsonString<T>(text, JsonRow::Permissions::READONLY);
}

TEST_F(TableRows, KeepTheirOddDefaultsAndKeys) {
    EXPECT_EQ(Row<HeroJsonData>()->Skill_1_Cost(), 100);
    EXPECT_EQ(Row<MonsterJsonData>()->Action(), 1);
    EXPECT_EQ(Row<TargetJsonData>()->TargetSelect(), SkillTargeting::CurrentTargetCircle);
    EXPECT_EQ(Row<ConnectJsonData>()->ServerPort(), 7100);
    EXPECT_EQ(Row<BuildingJsonData>()->unitType(), Unit::eCastle);
    // The flag is not limited to 0 and 1: a 2 blocks walking too.
    EXPECT_FALSE(Row<BuildingJsonData>(R"({"not_walkable":2})")->walkable());
    // This row is keyed by force_id, and the plain id is ignored.
    EXPECT_EQ(Row<ForceJsonData>(R"({"id":1,"force_id":2})")->ID(), 2);
    // The table holds milliseconds and the row answers in seconds.
    EXPECT_FLOAT_EQ(Row<RemotePerformanceJsonData>(R"({"hit_particle_delay":800})")->hitParticleDelay(), 0.8f);
    // The keys must be spelt as in the data. lose_traget1 is not read from the key of its own name
    // and stays 0, while lose_traget2 gets its 5 from sublose_traget2.
    const auto stage = Row<StageJsonData>(R"({"stage_id":3,"lose_traget1":4,"sublose_traget2":5})");
    EXPECT_THAT((std::array{stage->ID(), stage->culture_tree(), stage->lose_traget1(), stage->lose_traget2()}),
                ElementsAre(3, 1, 0, 5));
}

TEST_F(TableRows, NameTheirIconsColoursAndRanges) {
    DataSystem::LoadData();
    EXPECT_EQ(Row<HeroJsonData>(R"({"soldier":2})")->GetSoldierIconName(), "i_type_archer");
    // Soldier type 4 has no icon and range type 2 below has no caption. Both give an empty text,
    // not an error.
    EXPECT_EQ(Row<HeroJsonData>(R"({"soldier":4})")->GetSoldierIconName(), "");
    EXPECT_EQ(Row<SoldierJsonData>(R"({"range_type":1})")->GetBattleDistanceString(), "Ranged");
    EXPECT_EQ(Row<SoldierJsonData>(R"({"range_type":2})")->GetBattleDistanceString(), "");
    EXPECT_EQ(Row<CultureTreeJsonData>(R"({"color":5})")->GetCultureColor().ToHex(), "#C86224");
    // A colour number without an entry falls back to white.
    EXPECT_EQ(Row<CultureTreeJsonData>(R"({"color":6})")->GetCultureColor(), Engine::kWhite);
    // The colour comes from code2, whose last two digits are the alpha.
    EXPECT_EQ(Row<ColorJsonData>(R"({"code1":"#000000","code2":"#11223380"})")->InColor().ToHex(), "#11223380");
    const auto tree = Row<CultureTreeCivJsonData>(R"({"iconName":"x"})");
    EXPECT_EQ(tree->GetIconName(CultureUnitStatus::Learned) + tree->GetIconName(CultureUnitStatus::Link), "x_02x_01");
}

TEST_F(TableRows, AMonsterSkipsIncompleteSlots) {
    // Slot 2 lacks an id, slot 3 an amount and slot 4 both. Only 1 and 5 are complete, and they
    // move together in slot order.
    const auto monster = Row<MonsterJsonData>(
        R"({"soldier_id_1":101,"amount_1":20,"amount_2":5,"soldier_id_3":102,"soldier_id_5":103,"amount_5":7})");
    const auto arms = [](int id, int amount) {
        return AllOf(Property(&Arms::id, id), Property(&Arms::amount, amount));
    };
    EXPECT_THAT(monster->ArmData(), ElementsAre(arms(101, 20), arms(103, 7)));
    // A second call must not append the slots again.
    EXPECT_THAT(monster->ArmData(), SizeIs(2));
}

TEST_F(TableRows, AnArmyTakesTheSmallestFormationThatHoldsIt) {
    LoadWith(
        "formation_data",
        R"({"id":1,"army_num":20,"soldier":"2|2"},{"id":2,"army_num":50,"soldier":"5|4|3","sigeg":"1"},{"id":3,"army_num":10})");
    // The rows hold 20, 50 and 10, so the choice goes by size and not by file order. An army of
    // exactly 20 still fits the first row, and 60, more than any row holds, gets the largest.
    for (const auto& [amount, id] : {std::pair{0, 3}, {15, 1}, {20, 1}, {60, 2}})
        EXPECT_EQ(FormationJsonData::GetDataByAmount(amount, true)->ID(), id);
    // The index counts from 0, so 2 picks the last number of "5|4|3". With false the "sigeg" list
    // is read, which has no index 1 and gives 0.
    EXPECT_EQ(FormationJsonData::GetNum(50, 2, true), 3);
    EXPECT_EQ(FormationJsonData::GetNum(50, 1, false), 0);
    EXPECT_EQ(FormationJsonData::GetLengthByAmount(50, true, 2), 3);
    // A list passed in is searched in place of the loaded table, and an empty one gives 0.
    const std::vector<RowPtr<FormationJsonData>> none;
    EXPECT_EQ(FormationJsonData::GetNum(50, 0, true, &none), 0);
}

TEST_F(TableRows, BuildingKindsAreToldApart) {
    // Being a wall is independent of being a sub building: 52 is both, 103 is a wall only.
    for (const auto& [kind, main, sub, wall] : {std::tuple{1, false, false, false},
                                                {13, true, false, false},
                                                {50, false, true, false},
                                                {52, false, true, true},
                                                {100, false, false, false},
                                                {103, false, false, true},
                                                {110, false, false, false}}) {
        // Doubled braces stand for single ones in the format, so 52 becomes {"type":52}.
        const auto row = Row<BuildingJsonData>(fmt::format("{{\"type\":{}}}", kind));
        EXPECT_THAT((std::array{row->IsMainBuilding(), row->IsSubBuilding(), row->IsWall()}),
                    ElementsAre(main, sub, wall))
            << kind;
    }
}

TEST_F(TableRows, ABuildingIsLockedUntilItsTechnologyIsLearned) {
    DataSystem::LoadData();
    const auto academy = Row<BuildingJsonData>(R"({"culture_tree_id":19})");
    // A building that names no technology is open from the start.
    EXPECT_TRUE(Row<BuildingJsonData>()->IsUnlock());
    EXPECT_FALSE(academy->IsUnlock());
    // The same row object answers differently afterwards, so the lock is looked up on each call
    // and not stored in the row.
    Database().AttributeManager().LearnedTech(19);
    EXPECT_TRUE(academy->IsUnlock());
}

TEST_F(TableRows, BuildingsSumTheirEffects) {
    // Only written here; the LoadWith that follows loads both tables together.
    WriteTable("building_data", R"({"id":1,"attributes_ID":8},{"id":2,"attributes_ID":9})");
    LoadWith(
        "Attributes_data",
        R"({"id":8,"effect_1":904,"effect_1_para":5,"effect_2":101,"effect_2_para":50,"effect_3":904,"effect_3_para":7})");
    // Effect 904 stands in two slots, 5 + 7 = 12. Asking twice shows that the sum does not grow to
    // 24.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(DataSystem::GetData<BuildingJsonData>(1)->BuffPopulation(), 12);
    // Building 2 points to attributes 9, which have no row, and so adds nothing.
    EXPECT_EQ(DataSystem::GetData<BuildingJsonData>(2)->BuffPopulation(), 0);
    // Building 1 is listed twice and counts twice: 904 gives 2 × 12 and 101 gives 2 × 50. Building
    // 3 has no row and is passed over. The effects keep the order of their first appearance, not
    // of their numbers.
    EXPECT_THAT(BuildingJsonData::TotalEffects({1, 2, 3, 1}), ElementsAre(Pair(904, 24), Pair(101, 100)));
}

TEST_F(TableRows, EffectSetsCloseGapsAndRollExactlyAtTheEnds) {
    // The empty first slot is closed up. A missing probability means 1, a missing parameter 0.
    const auto set =
        Row<EffectSetJsonData>(R"({"effect_2":2,"effect_2_para":-9,"effect_3":101,"effect_3_probability":0})");
    ASSERT_THAT(set->Effects(), ElementsAre(FieldsAre(EffectType::HpPatchImmediately, 1.0f, -9),
                                            FieldsAre(EffectType::Total_Attack_Percentage, 0.0f, 0)));
    // Both ends of the random range are tried. Probability 1 must hit even on a roll of 1, and
    // probability 0 must miss even on a roll of 0, so neither a plain "less than" nor "at most"
    // would do by itself.
    for (const double roll : {0.0, 1.0}) {
        Engine::Random::SetSource([roll] { return roll; });
        EXPECT_TRUE(set->Effects()[0].Dice());
        EXPECT_FALSE(set->Effects()[1].Dice());
        EXPECT_EQ((EffectSetData{.Probability = 0.5f}.Dice()), roll == 0);
    }
}

TEST_F(TableRows, PutTheirIconsIntoAnImage) {
    DataSystem::LoadData();
    auto* image = Make("name: Icon")->AddComponent<CutImage>();
    // An image without a sprite reads as an empty name.
    const auto shown = [image] { return image->GetSprite() ? image->GetSprite()->Name() : ""; };
    const auto effect = Row<AttributeEffectStrJsonData>(R"({"Icon_positive":"i_info_atk","Icon_negative":"bowman"})");
    // A negative value selects Icon_negative.
    effect->SetIcon(image, -1);
    EXPECT_THAT(shown(), HasSubstr("bowman"));

    // Unit type 6 leaves the image alone without an error. Type 1 is a hero, and hero 77 does not
    // exist, which is reported and also leaves the old sprite in place.
    Row<StoreJsonData>(R"({"unit_type":6,"table_id":1})")->SetProduct2DIcon(image);
    Row<StoreJsonData>(R"({"unit_type":1,"table_id":77})")->SetProduct2DIcon(image);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("hero 77")));
    EXPECT_THAT(shown(), HasSubstr("bowman"));
    Row<StoreJsonData>(R"({"unit_type":1,"table_id":1})")->SetProduct2DIcon(image);
    const auto portrait = Engine::Resources::Load<Engine::Template>(std::string(UIConfig::DynamicHeroIconPath) +
                                                                    "hero_warden_CharIcon_Circle");
    // The portrait must be the very sprite held by the asset package on the template's root, not
    // merely one of the same name.
    EXPECT_EQ(image->GetSprite(), portrait->Root().GetComponent<AssetPackage>()->Resource);
}

TEST_F(TableRows, EffectTextsFollowSlotAndSign) {
    DataSystem::LoadData();
    // With the first slot empty the list is a single null, and the text of effect_2 does not
    // appear.
    EXPECT_THAT(Row<AttributeJsonData>(R"({"effect_2":101})")->EffectStrDatas(), ElementsAre(nullptr));
    // 999 has no text row, so its place holds a null and the other texts keep their slots.
    const auto texts = Row<AttributeJsonData>(R"({"effect_1":101,"effect_2":902,"effect_3":999})")->EffectStrDatas();
    ASSERT_THAT(texts, ElementsAre(NotNull(), NotNull(), nullptr));
    // Percentages are stored in tenths: 150 shows as 15%, and -25 as -2%, without the half.
    EXPECT_EQ(texts[0]->GetType0String(150), "Troop attack+15%");
    EXPECT_EQ(texts[0]->GetText2(-25), "-2%");
    EXPECT_EQ(texts[1]->GetTextByType3(4), "+4/s");
    const auto odd =
        Row<AttributeEffectStrJsonData>(R"({"text_2_positive":8990,"Icon_positive":"up","Icon_negative":"down"})");
    EXPECT_EQ(odd->GetText2(50), "+0");
    // Zero counts as positive.
    EXPECT_EQ(odd->GetIcon(0) + odd->GetIcon(-1), "updown");

    const auto label = [&]() -> Engine::Ui::Label& { return *Make("name: Label")->AddComponent<Engine::Ui::Label>(); };
    auto &name = label(), &number = label(), &unit = label();
    // The parts of "+4/s" and the name go to separate labels, with the sign staying on the number.
    texts[1]->SetTextByType2(name, number, unit, 4);
    EXPECT_THAT((std::array{name.Text(), number.Text(), unit.Text()}), ElementsAre("Income", "+4", "/s"));
}

}  // namespace
