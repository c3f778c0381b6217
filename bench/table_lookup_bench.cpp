#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "data/data_system.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/io/resources.hpp"

namespace {

using Orv::DataSystem;
using Orv::Data::SoldierJsonData;

constexpr int kIds = 100;

void LoadSoldiers(int64_t count) {
    Engine::TextAsset table;
    table.bytes = "{\"data\": [";
    // The ids that are looked up come last, where a search from the top would suffer most.
    for (int64_t id = count; id > 0; --id) {
        table.bytes += fmt::format(R"({{"id": {}, "atk": 100, "def": 190, "max_hp": 220}}{})", id, id > 1 ? "," : "]}");
    }
    DataSystem::JsonManager().PremierLoadData<SoldierJsonData>(table);
}

// The same hundred ids must cost about the same in a table of any size.
void TableLookup(benchmark::State& state) {
    LoadSoldiers(state.range(0));
    for (auto _ : state) {
        for (int id = 1; id <= kIds; ++id) benchmark::DoNotOptimize(DataSystem::GetData<SoldierJsonData>(id));
    }
    state.SetItemsProcessed(state.iterations() * kIds);
}
BENCHMARK(TableLookup)->Arg(100)->Arg(100000);

// Loading must cost about the same for each row, however many there are.
void TableLoad(benchmark::State& state) {
    for (auto _ : state) LoadSoldiers(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TableLoad)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void RowProperty(benchmark::State& state) {
    LoadSoldiers(1);
    const auto row = DataSystem::GetData<SoldierJsonData>(1);
    for (auto _ : state) benchmark::DoNotOptimize(row->HP());
}
BENCHMARK(RowProperty);

}  // namespace
