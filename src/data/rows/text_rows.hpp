#pragma once

#include "data/json_row.hpp"
#include "ui/ui_config.hpp"

namespace Orv::Data {

// "string_data" in English, "string_data_tc" in every other language.
class StringJsonData final : public JsonRow {
public:
    std::string Words() const { return Text("words"); }
    std::string Text1() const { return Text("text1"); }
    std::string Text2() const { return Text("text2"); }
    std::string Text3() const { return Text("text3"); }

    // One of the four; Words for an unknown type.
    std::string Column(UIConfig::StringType type) const;

    // What the player is shown for an id without a row.
    static std::string MissingText(int id);
};

// "dirty_data": a forbidden word in up to eleven languages.
class DirtyJsonData final : public JsonRow {
public:
    std::string CN_EN() const { return Text("cn"); }
    std::string DE1() const { return Text("de1"); }
    std::string DE2() const { return Text("de2"); }
    std::string FR() const { return Text("fr"); }
    std::string RU() const { return Text("ru"); }
    std::string TH() const { return Text("th"); }
    std::string VN() const { return Text("vn"); }
    std::string ARB() const { return Text("arb"); }
    std::string ES() const { return Text("es"); }
    std::string IT() const { return Text("it"); }
    std::string TR() const { return Text("tr"); }

    // Those that are not empty, in the order above.
    std::vector<std::string> ToRange() const;
};

// "tips_data".
class TipsJsonData final : public JsonRow {
public:
    int StringID() const { return Int("name_id"); }
};

// "title_data".
class TitleJsonData final : public JsonRow {
public:
    int NameStringID() const { return Int("name_id"); }
};

}  // namespace Orv::Data
