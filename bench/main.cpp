/*
 * Chooses one of four jobs from the command line: turn saved benchmark output into figures, play
 * one stage, play the armies game once, or run the registered benchmarks. The first three return
 * before the benchmark library is initialised, so it never sees their flags. Failed figures give
 * the ordinary failure code, bad usage gives 2.
 */
#include <benchmark/benchmark.h>

#include <fstream>
#include <iostream>

#include "bench_main.hpp"
#include "engine/base/text.hpp"
#include "figures/figures.hpp"

namespace {

constexpr std::string_view kFiguresFlag = "--figures";

// Picks the headline figures out of google benchmark's JSON output, writes them and prints them as a table.
int WriteFigures(const std::string& runsFile, const std::string& figuresFile) {
    std::ifstream runs(runsFile);
    // With exceptions off, malformed or empty input comes back as a discarded value, which the
    // next test turns into a message.
    const nlohmann::json read = nlohmann::json::parse(runs, nullptr, false);
    if (!runs || read.is_discarded()) {
        std::cerr << "orv-bench: " << runsFile << " holds no benchmark output\n";
        return EXIT_FAILURE;
    }
    const nlohmann::json figures = Bench::Figures(read);
    std::ofstream(figuresFile) << figures.dump(2) << '\n';
    std::cout << Bench::FigureTable(figures);
    return EXIT_SUCCESS;
}

}  // namespace

int main(int count, char** arguments) {
    const std::vector<std::string> words(arguments + 1, arguments + count);
    if (words.size() == 3 && words[0] == kFiguresFlag) return WriteFigures(words[1], words[2]);
    if (words.size() == 3 && words[0] == Bench::kPlayStageFlag) {
        const auto stage = Engine::ParseInt(words[1]);
        const auto minutes = Engine::ParseFloat(words[2]);
        // A stage or minutes that does not parse falls through to the usage text below.
        if (stage && minutes) return Bench::PlayStage(*stage, *minutes);
    }
    if (words.size() == 1 && words[0] == Bench::kPlayArmiesFlag) return Bench::PlayArmies();
    // Reached by a known first flag with the wrong words after it; other words are left to the
    // benchmark library.
    if (!words.empty() &&
        (words[0] == kFiguresFlag || words[0] == Bench::kPlayStageFlag || words[0] == Bench::kPlayArmiesFlag)) {
        std::cerr << "usage: orv-bench [--figures RUNS.json FIGURES.json | --play-stage STAGE MINUTES | "
                     "--play-armies | BENCHMARK OPTIONS]\n";
        return 2;
    }
    benchmark::Initialize(&count, arguments);
    if (benchmark::ReportUnrecognizedArguments(count, arguments)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
