/*
 * Feeds hand-made benchmark results to Bench::Figures and checks which numbers it picks, which
 * targets it sets beside them and how FigureTable prints both. CaseRun builds a single result, and
 * Runs a whole output with a failed case, shared by the first two tests. No benchmark is run here,
 * so the expected values follow from the counters written in the tests.
 */
#include <gmock/gmock.h>

#include "figures/figures.hpp"

namespace {

using nlohmann::json;
using testing::HasSubstr;
using testing::Not;

// Takes the counters by value and adds the fields that identify a result. A run_type given by the
// caller is kept, which is how the last test makes its aggregates; otherwise the result counts as
// a plain iteration.
json CaseRun(const std::string& name, json counters) {
    counters["name"] = counters["run_name"] = name;
    if (!counters.contains("run_type")) counters["run_type"] = "iteration";
    return counters;
}

// Google benchmark's output of a run that left out the panning and in which the stage could not be played.
json Runs() {
    return {
        {"context", {{"num_cpus", 2}}},
        {"benchmarks",
         {CaseRun("WorldResting/farmland/iterations:100/manual_time", {{"fill_ms", 2.0}, {"frame_ms", 6.0}}),
          // Slower, but on a faster fill: against its own fill the farmland is the worse.
          CaseRun("WorldResting/fog/iterations:100/manual_time", {{"fill_ms", 4.0}, {"frame_ms", 10.0}}),
          CaseRun("ThirtyArmiesFighting/watched/iterations:200/manual_time", {{"fill_ms", 2.5}, {"frame_ms", 20.0}}),
          CaseRun("ThirtyArmiesFighting/off_screen/iterations:200/manual_time", {{"fill_ms", 2.5}, {"frame_ms", 1.0}}),
          CaseRun("ArmiesLeftToThemselves/iterations:1",
                  {{"x_real_time_250", 5.5}, {"x_real_time_1000", 0.8}, {"x_thread_time_1000", 1.2}}),
          CaseRun("StagePeakMemory/iterations:1", {{"error_occurred", true}, {"peak_mib", 0}}),
          CaseRun("RowProperty", {{"real_time", 21.0}})}}};
}

TEST(Figures, ArePickedFromTheirCasesAndHeldAgainstTheirTargets) {
    const json figures = Bench::Figures(Runs());
    EXPECT_EQ(figures["fill_ms"], 2.0);
    // The farmland is chosen although the fog's frame is longer: 6.0 / 2.0 is three fills, 10.0 /
    // 4.0 only two and a half.
    EXPECT_EQ(figures["rest_frame_ms"], 6.0);
    // From the watched case, not the off_screen one with its 1.0. The limit of 17.5 below is seven
    // times this case's fill of 2.5; the farmland's 2.0 would give 14.
    EXPECT_EQ(figures["battle_frame_ms"], 20.0);
    EXPECT_EQ(figures["realtime_250"], 5.5);
    // The real time counts: the thread time of the same case, 1.2, would have met the target.
    EXPECT_EQ(figures["realtime_1000"], 0.8);
    const json& targets = figures["targets"];
    EXPECT_EQ(targets["rest_frame_ms"], json({{"at_most", 8.0}, {"met", true}}));
    // Against the fill of its own case.
    EXPECT_EQ(targets["battle_frame_ms"], json({{"at_most", 17.5}, {"met", false}}));
    EXPECT_EQ(targets["realtime_250"], json({{"at_least", 4.0}, {"met", true}}));
    EXPECT_EQ(targets["realtime_1000"], json({{"at_least", 1.0}, {"met", false}}));

    const std::string table = Bench::FigureTable(figures);
    EXPECT_THAT(table, HasSubstr("battle_frame_ms       20.00     <= 17.50  MISS"));
    EXPECT_THAT(table, HasSubstr("realtime_250           5.50      >= 4.00  met"));
}

TEST(Figures, OfCasesThatDidNotRunOrFailedAreAbsent) {
    const json figures = Bench::Figures(Runs());
    // The stage failed but still carries a peak of 0, which would pass under a limit of 350 if it
    // were taken.
    for (const char* absent : {"pan_p99_ms", "peak_mib"}) {
        EXPECT_FALSE(figures.contains(absent)) << absent;
        EXPECT_FALSE(figures["targets"].contains(absent)) << absent;
        EXPECT_THAT(Bench::FigureTable(figures), Not(HasSubstr(absent)));
    }
    EXPECT_EQ(Bench::Figures({{"benchmarks", json::array()}}), json::object());
    // A stage that was left before the end says nothing of the memory that playing it takes.
    for (const json& inWorld : {json(0), json()}) {
        json played = {{"peak_mib", 120.0}};
        // A null in the loop stands for a result without this counter.
        if (!inWorld.is_null()) played["in_world"] = inWorld;
        const json left = Bench::Figures({{"benchmarks", {CaseRun("StagePeakMemory/iterations:1", played)}}});
        EXPECT_FALSE(left.contains("peak_mib")) << inWorld;
    }
    const json stayed = Bench::Figures(
        {{"benchmarks", {CaseRun("StagePeakMemory/iterations:1", {{"peak_mib", 120.0}, {"in_world", 1}})}}});
    EXPECT_EQ(stayed["peak_mib"], 120.0);
    EXPECT_EQ(stayed["targets"]["peak_mib"], json({{"at_most", 350.0}, {"met", true}}));
    EXPECT_EQ(Bench::Figures(json::object()), json::object());
}

TEST(Figures, OfARepeatedCaseAreItsMedian) {
    const json runs = {
        {"benchmarks",
         {CaseRun("WorldPanning/iterations:560/manual_time", {{"fill_ms", 2.0}, {"p99_ms", 30.0}}),
          CaseRun("WorldPanning/iterations:560/manual_time", {{"fill_ms", 2.0}, {"p99_ms", 10.0}}),
          CaseRun("WorldPanning/iterations:560/manual_time_mean",
                  {{"run_type", "aggregate"}, {"aggregate_name", "mean"}, {"fill_ms", 2.0}, {"p99_ms", 20.0}}),
          CaseRun("WorldPanning/iterations:560/manual_time_median",
                  {{"run_type", "aggregate"}, {"aggregate_name", "median"}, {"fill_ms", 2.0}, {"p99_ms", 15.0}})}}};
    const json figures = Bench::Figures(runs);
    // Mean and median differ on purpose: the mean of 20.0 would miss the limit of 16.0.
    EXPECT_EQ(figures["pan_p99_ms"], 15.0);
    EXPECT_EQ(figures["targets"]["pan_p99_ms"], json({{"at_most", 16.0}, {"met", true}}));
}

}  // namespace
