/*
 * Turns the river list of a level from JSON into structs and back. Decode is lenient about fields
 * that an entry leaves out, while Encode writes each of them.
 */
#include "terrain/bake/river_decals.hpp"

#include <fmt/format.h>

using Engine::DataNode;

namespace {

// A missing key and an explicit null both count as 0.
float NumberAt(const DataNode& map, std::string_view key) {
    const DataNode* number = map.Find(key);
    return number && !number->IsNull() ? number->AsFloat() : 0;
}

// Parts are looked up one by one, so {"x": 1, "z": 3} gives (1, 0, 3, 0). A Position has no w; its
// 0 is dropped in the conversion to three parts.
Engine::Vec4 VectorAt(const DataNode& map, std::string_view key) {
    const DataNode* vector = map.Find(key);
    if (!vector) return {};
    return {NumberAt(*vector, "x"), NumberAt(*vector, "y"), NumberAt(*vector, "z"), NumberAt(*vector, "w")};
}

}  // namespace

RiverDecalJsonData RiverDecalJsonData::Decode(const Engine::ResourceFile& file) {
    const DataNode root = DataNode::ParseJson(file.bytes, file.path);
    RiverDecalJsonData rivers;
    for (const DataNode& entry : root["data"].Items()) {
        rivers.data.push_back({.Position = VectorAt(entry, "Position"),
                               .Scale = NumberAt(entry, "Scale"),
                               .Rotate = NumberAt(entry, "Rotate"),
                               .UV = VectorAt(entry, "UV")});
    }
    return rivers;
}

std::string RiverDecalJsonData::Encode() const {
    std::vector<std::string> entries;
    // The names bind by position and must follow the order of River's members. Doubled braces in
    // the format are literal ones.
    for (const auto& [at, scale, rotate, uv] : data) {
        entries.push_back(fmt::format(R"({{"Position": {{"x": {}, "y": {}, "z": {}}}, "Scale": {}, "Rotate": {}, )"
                                      R"("UV": {{"x": {}, "y": {}, "z": {}, "w": {}}}}})",
                                      at.x, at.y, at.z, scale, rotate, uv.x, uv.y, uv.z, uv.w));
    }
    return fmt::format("{{\"data\": [\n{}\n]}}\n", fmt::join(entries, ",\n"));
}
