#pragma once

#include <array>
#include <optional>
#include <vector>

#include "data/json_row.hpp"

namespace Engine::Ui {
class Image;
class Label;
}  // namespace Engine::Ui

namespace Orv::Data {

// "attributes_effect_str_data": how a value of the effect with this id is shown. Zero counts as positive.
class AttributeEffectStrJsonData final : public JsonRow {
public:
    int unit_conversion() const { return Int("unit_conversion"); }
    int text_1_positive() const { return Int("text_1_positive"); }
    int text_1_negative() const { return Int("text_1_negative"); }
    int text_2_positive() const { return Int("text_2_positive"); }
    int text_2_negative() const { return Int("text_2_negative"); }
    int text_3_positive() const { return Int("text_3_positive"); }
    int text_3_negative() const { return Int("text_3_negative"); }
    std::string Icon_positive() const { return Text("Icon_positive"); }
    std::string Icon_negative() const { return Text("Icon_negative"); }

    std::string GetIcon(int value) const;
    void SetIcon(Engine::Ui::Image* image, int value) const;
    // The effect's name, the number ("+15%") and what follows the number.
    std::string GetText1(int value) const;
    std::string GetText2(int value) const;
    std::string GetText3(int value) const;
    std::string GetType0String(int value) const { return GetText1(value) + GetText2(value); }
    std::string GetTextByType3(int value) const { return GetText2(value) + GetText3(value); }

    void SetTextByType0(Engine::Ui::Label& label, int value) const;
    void SetTextByType1(Engine::Ui::Label& label1, Engine::Ui::Label& label2, int value) const;
    void SetTextByType2(Engine::Ui::Label& label1, Engine::Ui::Label& label2, Engine::Ui::Label& label3,
                        int value) const;
    void SetTextByType3(Engine::Ui::Label& label, int value) const;
};

// "Attributes_data": the up to three effects of a building, a technology or a badge.
class AttributeJsonData final : public JsonRow {
public:
    int string_id() const { return Int("string_id"); }
    int effect_ambit() const { return Int("effect_ambit"); }
    int effect_1() const { return Int("effect_1"); }
    int effect_1_para() const { return Int("effect_1_para"); }
    int effect_2() const { return Int("effect_2"); }
    int effect_2_para() const { return Int("effect_2_para"); }
    int effect_3() const { return Int("effect_3"); }
    int effect_3_para() const { return Int("effect_3_para"); }

    // Slot by slot; an effect id of 0 or less is an empty slot.
    const std::array<int, 3>& Effects() const;
    const std::array<int, 3>& Values() const;

    // The text rows of the first slots, as many as there are effects; none where an id has no row.
    const std::vector<RowPtr<AttributeEffectStrJsonData>>& EffectStrDatas() const;

private:
    mutable std::optional<std::array<int, 3>> effects_;
    mutable std::optional<std::array<int, 3>> values_;
    mutable std::optional<std::vector<RowPtr<AttributeEffectStrJsonData>>> effectStrDatas_;
};

// An effect of an attribute row as it is shown: its text row and the value of its own slot.
struct EffectText {
    RowPtr<AttributeEffectStrJsonData> row;
    int value = 0;
};

// Empty slots and effects without a text row are left out.
std::vector<EffectText> EffectTexts(const AttributeJsonData& attribute);

// "badge_data".
class BadgeJsonData final : public JsonRow {
public:
    int NameID() const { return Int("name_id"); }
    std::string Icon() const { return Text("icon"); }
    int AttributesID() const { return Int("attributes_ID"); }
};

}  // namespace Orv::Data
