/*
 * Turns the legend's YAML into biomes by letter and plant rules for riverbanks, checking terrain
 * ids and model names against two JSON tables. The tables are loaded in the constructor's
 * initialisers, before its body calls ReadBiome, which looks rows up in them. Mistakes are raised
 * through the node that holds the wrong value.
 */
#include "bake/level/legend.hpp"

#include "bake/option.hpp"

namespace Bake::Level {

namespace {

constexpr char kLegend[] = "Sources/Legend.yaml";
constexpr char kTerrainTable[] = "Json/terrain_data.json";
constexpr char kModelTable[] = "Json/mapmodel_data.json";

DataNode ReadRows(const JobContext& job, const std::string& table) {
    return DataNode::ParseJson(job.Read(table), table)["data"];
}

// Compares as text, so an id matches whether a file holds it as a number or a string. The first
// matching row wins, and the reference points into `rows`, which must outlive its use.
const DataNode& RowWith(const DataNode& rows, std::string_view column, const DataNode& value, std::string_view table) {
    for (const DataNode& row : rows.Items()) {
        if (row[column].AsText() == value.AsText()) return row;
    }
    value.Fail(Engine::Format("{0} is not in {1}", value.AsText(), table));
}

std::vector<PlantRule> ReadPlantRules(const DataNode* list) {
    std::vector<PlantRule> rules;
    for (const DataNode& rule : list ? list->Items() : std::span<const DataNode>()) {
        rule.AllowOnly({"of", "count", "size", "clumps"});
        const std::span<const DataNode> kinds = rule["of"].Items();
        // Abundance in planting.cpp takes the first kind without a check, so an empty list must
        // stop here.
        if (kinds.empty()) rule.Fail("a rule needs at least one kind of plant");
        rules.push_back({.kinds = {kinds.begin(), kinds.end()},
                         .count = rule["count"].AsFloat(),
                         .size = Option(rule, "size", Engine::Vec2(1)),
                         .clumps = Option(rule, "clumps", 0.0f)});
    }
    return rules;
}

}  // namespace

std::vector<std::string> Legend::Inputs() {
    return {kLegend, kTerrainTable, kModelTable};
}

Legend::Legend(const JobContext& job)
    : terrainRows_(ReadRows(job, kTerrainTable)), modelRows_(ReadRows(job, kModelTable)) {
    const DataNode source = job.ReadYaml(kLegend);
    source.AllowOnly({"letters", "riverbank"});
    for (const DataNode& entry : source["letters"].Entries()) {
        if (entry.Key().size() != 1) entry.Fail("a hex is one letter");
        biomes_[entry.Key()[0]] = ReadBiome(entry);
    }
    riverbank_ = ReadPlantRules(source.Find("riverbank"));
}

// The pointer stays valid while the legend lives, since a std::map does not move its elements.
const Biome* Legend::Find(char letter) const {
    const auto found = biomes_.find(letter);
    return found == biomes_.end() ? nullptr : &found->second;
}

MapModel Legend::ModelNamed(const DataNode& name) const {
    return {RowWith(modelRows_, "prefab", name, kModelTable)["id"].AsInt(), name.AsText()};
}

Biome Legend::ReadBiome(const DataNode& entry) const {
    entry.AllowOnly({"terrain", "water", "models", "plants"});
    // A terrain row without `block` counts as 0 and is not walkable; any other number makes it
    // walkable.
    Biome biome{.terrain = entry["terrain"].AsInt(),
                .walkable = Option(RowWith(terrainRows_, "id", entry["terrain"], kTerrainTable), "block", 0) != 0,
                .water = Option(entry, "water", Water::None),
                .plants = ReadPlantRules(entry.Find("plants"))};
    if (const DataNode* models = entry.Find("models")) {
        for (const DataNode& name : models->Items()) biome.models.push_back(ModelNamed(name));
    }
    return biome;
}

}  // namespace Bake::Level
