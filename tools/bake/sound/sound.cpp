/*
 * Plans two jobs for the audio folder and carries them out: one performs the pieces and packs the
 * recordings, the other turns sound banks into JSON and checks their events. Neither needs the
 * other's result. The bank job reads the piece files again, but just for their names, so it can
 * check events without rendering sound.
 */
#include "bake/sound/sound.hpp"

#include <algorithm>
#include <set>

#include "bake/option.hpp"
#include "bake/sound/piece.hpp"

namespace Bake {

namespace {

using Engine::ReadAs;
using Engine::SoundBank;

constexpr const char* kPatches = "Sources/Sound/Patches.yaml";
constexpr const char* kChords = "Sources/Sound/Chords.yaml";
constexpr const char* kPieces = "Sources/Sound/Pieces/";
constexpr const char* kBanks = "Sources/Sound/Banks/";

void ForEachPiece(const JobContext& job, const std::function<void(const DataNode&)>& visit) {
    for (const std::string& file : job.List(kPieces)) {
        const DataNode pieces = job.ReadYaml(file);
        std::ranges::for_each(pieces.Entries(), visit);
    }
}

void BakePackage(JobContext& job) {
    const Orchestra orchestra{ReadAs<std::map<std::string, Patch>>(job.ReadYaml(kPatches)), job.ReadYaml(kChords)};
    Engine::SoundPackage package;
    ForEachPiece(job, [&](const DataNode& piece) {
        // Names have to be unique across all the piece files, since the package keeps the
        // recordings in a single map.
        if (package.recordings.contains(piece.Key())) piece.Fail("another piece has this name");
        package.recordings[piece.Key()] = std::make_shared<Engine::Recording>(Perform(piece, orchestra));
    });
    job.Write("Audio/Audio.pck", package.Encode());
}

// An event may name what any bank defines.
void CheckEvent(const DataNode& node, const SoundBank& all, const std::set<std::string>& pieces) {
    const auto need = [&](bool known, std::string_view kind, const std::string& name) {
        if (!known) node.Fail(fmt::format("there is no {} \"{}\"", kind, name));
    };
    const auto event = ReadAs<Engine::SoundEvent>(node);
    // Equal means both empty or both filled, and either is a mistake.
    if (event.recordings.empty() == event.stateGroup.empty()) node.Fail("an event has either recordings or a group");
    need(event.parameter.empty() || all.parameters.contains(event.parameter), "parameter", event.parameter);
    for (const std::string& name : event.recordings) need(pieces.contains(name), "piece", name);
    if (event.stateGroup.empty()) return;
    need(all.stateGroups.contains(event.stateGroup), "state group", event.stateGroup);
    for (const auto& [state, name] : event.states) {
        // Relies on Fail throwing: `at` is reached only for a group that the check above has
        // found.
        need(std::ranges::count(all.stateGroups.at(event.stateGroup), state) > 0, "state", state);
        need(pieces.contains(name), "piece", name);
    }
}

void BakeBanks(JobContext& job) {
    std::set<std::string> pieces;
    ForEachPiece(job, [&](const DataNode& piece) { pieces.insert(piece.Key()); });
    SoundBank all;
    std::vector<DataNode> events;
    for (const std::string& file : job.List(kBanks)) {
        const DataNode source = job.ReadYaml(file);
        auto bank = ReadAs<SoundBank>(source);
        // Has to come before the merges, which move entries out of `bank`. A name that `all`
        // already has is not replaced, so the first definition stays.
        job.Write("Audio/" + Stem(file) + ".bnk", Engine::Fields::Of(bank).Write().ToJson());
        all.parameters.merge(bank.parameters);
        all.stateGroups.merge(bank.stateGroups);
        if (const DataNode* own = source.Find("events")) std::ranges::copy(own->Entries(), std::back_inserter(events));
    }
    // Waits until all banks are merged, because an event may name a parameter or group from a file
    // read later.
    for (const DataNode& event : events) CheckEvent(event, all, pieces);
}

}  // namespace

void PlanSound(const Content& content, std::vector<Job>& jobs) {
    if (content.List("Sources/Sound").empty()) return;
    const std::vector<std::string> code{"tools/bake/sound/", "src/engine/audio/sound_bank.", "src/engine/io/binary.",
                                        "src/engine/base/math."};
    jobs.push_back({.name = kPieces,
                    .inputs = {kPatches, kChords, kPieces},
                    .code = code,
                    .usesPalette = false,
                    .run = BakePackage});
    // The pieces are inputs here too: renaming one can break an event's reference while the banks
    // stay unchanged.
    jobs.push_back({.name = kBanks, .inputs = {kBanks, kPieces}, .code = code, .usesPalette = false, .run = BakeBanks});
}

}  // namespace Bake
