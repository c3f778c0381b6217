/*
 * Derives values from the columns of unit rows: icon and distance texts, the troop list of a
 * monster and the shape of a formation. The distance type and the troop list are found on first
 * use and kept in mutable members, which lets const methods fill them. Formation queries first
 * pick a row by army size and then split its '|' list.
 */
#include "data/rows/unit_rows.hpp"

#include "data/data_system.hpp"
#include "engine/base/text.hpp"
#include "proto/ClientModelIDs.pb.h"

namespace Orv::Data {
namespace {

constexpr int kRangedString = 608106;
constexpr int kMeleeString = 608107;

using FormationRows = std::vector<RowPtr<FormationJsonData>>;

// Takes the rows by value, so sorting leaves the caller's order alone. Going from the largest size
// down, the last row that still fits wins: with sizes 10, 50 and 200, an amount of 30 chooses 200,
// then 50, and 10 fails. An amount of 500 keeps the front row, 200.
RowPtr<FormationJsonData> FormationFor(int amount, FormationRows rows) {
    std::ranges::stable_sort(rows, std::greater(), &FormationJsonData::army_num);
    RowPtr<FormationJsonData> chosen = rows.empty() ? nullptr : rows.front();
    for (const auto& row : rows) {
        if (row->army_num() >= amount) chosen = row;
    }
    return chosen;
}

std::vector<std::string> FigureCounts(const RowPtr<FormationJsonData>& row, bool isSoldier) {
    if (!row) return {};
    return Engine::Split(isSoldier ? row->soldier() : row->sigeg(), '|');
}

}  // namespace

std::string HeroJsonData::GetSoldierIconName() const {
    switch (static_cast<ArmyCategory>(Soldier())) {
        case ArmyCategory::Infantry:
            return "i_type_soldier";
        case ArmyCategory::Archer:
            return "i_type_archer";
        case ArmyCategory::Rider:
            return "i_type_rider";
        default:
            return {};
    }
}

// Unknow marks a value that is not read yet, so a column that holds Unknow is read again on each
// call.
BattleDistance SoldierJsonData::RangeType() const {
    if (rangeType_ == BattleDistance::Unknow) rangeType_ = static_cast<BattleDistance>(Int("range_type"));
    return rangeType_;
}

std::string SoldierJsonData::GetBattleDistanceString() const {
    if (RangeType() == BattleDistance::Range) return DataSystem::GetString(kRangedString);
    if (RangeType() == BattleDistance::Melee) return DataSystem::GetString(kMeleeString);
    return {};
}

const std::vector<Arms>& MonsterJsonData::ArmData() const {
    if (!arms_) {
        // The list must exist before the first AddArms: that method calls ArmData again, and
        // without a list the two would call each other without end.
        arms_ = std::make_shared<std::vector<Arms>>();
        AddArms(ArmID_1(), ArmAmount_1());
        AddArms(ArmID_2(), ArmAmount_2());
        AddArms(ArmID_3(), ArmAmount_3());
        AddArms(ArmID_4(), ArmAmount_4());
        AddArms(ArmID_5(), ArmAmount_5());
    }
    return *arms_;
}

// Appends to the same list that ArmData hands out, so holders of that reference see the new entry,
// while references to single entries may be invalidated.
void MonsterJsonData::AddArms(int id, int amount) const {
    if (id == 0 || amount == 0) return;
    // The row's own slots come first.
    ArmData();
    Arms& entry = arms_->emplace_back();
    entry.set_id(id);
    entry.set_amount(amount);
}

RowPtr<FormationJsonData> FormationJsonData::GetDataByAmount(int num, bool /*isSoldier*/) {
    return FormationFor(num, DataSystem::GetDatas<FormationJsonData>());
}

// With figures "5|5|4", slot 2 gives 4 and slot 3 gives 0. A part that is no number, or a table
// without rows, also gives 0.
int FormationJsonData::GetNum(int num, int slot, bool isSoldier, const FormationRows* jsonDatas) {
    const auto counts =
        FigureCounts(jsonDatas ? FormationFor(num, *jsonDatas) : GetDataByAmount(num, isSoldier), isSoldier);
    return slot >= 0 && slot < std::ssize(counts) ? Engine::ParseInt(counts[slot]).value_or(0) : 0;
}

// Three formation rows and a unit of 2 give 2 * 0.5 * 3 = 3.
float FormationJsonData::GetLengthByAmount(int num, bool isSoldier, float unit) {
    return unit * 0.5f * static_cast<float>(FigureCounts(GetDataByAmount(num, isSoldier), isSoldier).size());
}

}  // namespace Orv::Data
