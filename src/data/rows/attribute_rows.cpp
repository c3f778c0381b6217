/*
 * Picks icons and texts by the sign of an effect's value, and joins an attribute's effects with
 * their rows and values. The attribute's three lists are built on first use and kept, so later
 * calls return references to the same data. Slot numbers tie the lists together: one slot stands
 * for the same effect in each.
 */
#include "data/rows/attribute_rows.hpp"

#include "data/data_system.hpp"
#include "engine/ui/graphics/label.hpp"
#include "ui/ui_utility.hpp"

namespace Orv::Data {

using Engine::Ui::Label;

std::string AttributeEffectStrJsonData::GetIcon(int value) const {
    // Zero takes the positive side, here and in the texts below.
    return value >= 0 ? Icon_positive() : Icon_negative();
}

void AttributeEffectStrJsonData::SetIcon(Engine::Ui::Image* image, int value) const {
    UIUtility::LoadSprite(image, GetIcon(value));
}

std::string AttributeEffectStrJsonData::GetText1(int value) const {
    return DataSystem::GetString(value >= 0 ? text_1_positive() : text_1_negative());
}

std::string AttributeEffectStrJsonData::GetText2(int value) const {
    const int64_t divisor = unit_conversion();
    // Whole-number division drops the remainder: 1250 with a divisor of 100 puts 12 into the text,
    // and -1250 puts -12. A divisor of 0 puts 0 instead of dividing.
    return Engine::Format(DataSystem::GetString(value >= 0 ? text_2_positive() : text_2_negative()),
                          divisor == 0 ? 0 : value / divisor);
}

std::string AttributeEffectStrJsonData::GetText3(int value) const {
    return DataSystem::GetString(value >= 0 ? text_3_positive() : text_3_negative());
}

void AttributeEffectStrJsonData::SetTextByType0(Label& label, int value) const {
    label.SetText(GetType0String(value));
}

void AttributeEffectStrJsonData::SetTextByType1(Label& label1, Label& label2, int value) const {
    label1.SetText(GetText1(value));
    label2.SetText(GetText2(value));
}

void AttributeEffectStrJsonData::SetTextByType2(Label& label1, Label& label2, Label& label3, int value) const {
    SetTextByType1(label1, label2, value);
    label3.SetText(GetText3(value));
}

void AttributeEffectStrJsonData::SetTextByType3(Label& label, int value) const {
    label.SetText(GetTextByType3(value));
}

const std::array<int, 3>& AttributeJsonData::Effects() const {
    if (!effects_) effects_ = {effect_1(), effect_2(), effect_3()};
    return *effects_;
}

const std::array<int, 3>& AttributeJsonData::Values() const {
    if (!values_) values_ = {effect_1_para(), effect_2_para(), effect_3_para()};
    return *values_;
}

const std::vector<RowPtr<AttributeEffectStrJsonData>>& AttributeJsonData::EffectStrDatas() const {
    if (effectStrDatas_) return *effectStrDatas_;
    // The count is used as a number of leading slots, so the effects in use must come first: {12,
    // 7, 0} gives 2 and looks up slots 0 and 1.
    const auto count = std::ranges::count_if(Effects(), [](int effect) { return effect > 0; });
    auto& rows = effectStrDatas_.emplace();
    for (int slot = 0; slot < count; ++slot)
        rows.push_back(DataSystem::GetData<AttributeEffectStrJsonData>(Effects()[slot]));
    return rows;
}

std::vector<EffectText> EffectTexts(const AttributeJsonData& attribute) {
    std::vector<EffectText> texts;
    const auto& rows = attribute.EffectStrDatas();
    for (size_t slot = 0; slot < rows.size(); ++slot) {
        // A null row is passed over only here; in EffectStrDatas it keeps its place, so that the
        // slots still match Values().
        if (rows[slot]) texts.push_back({rows[slot], attribute.Values()[slot]});
    }
    return texts;
}

}  // namespace Orv::Data
