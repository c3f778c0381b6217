/*
 * Times posting one integer message to 1 and then 16 listeners, and fails the case if the bus
 * holds more records after the loop than before it.
 */
#include <benchmark/benchmark.h>

#include "core/message_bus.hpp"
#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "engine/time/loop.hpp"

namespace {

using namespace Orv;

// An immediate post to a number of listeners. It must make no new record.
void ImmediatePost(benchmark::State& state) {
    int total = 0;
    // Exclusive or keeps the total at 0 or 1 however many posts run, where a sum could overflow.
    const auto add = [&total](const IMessage& message) { total ^= *message.Payload<int>(); };
    for (int i = 0; i < state.range(0); ++i) {
        MessageSystem::AddListener(MessagesConfig::UpdateGold, {Engine::kApplication, add});
    }

    // Counted once the listeners are added, so records made by registering them do not matter.
    const size_t recordsBefore = MessageBus::Instance().RecordCount();
    for (auto _ : state) MessageSystem::SendMessage(MessagesConfig::UpdateGold, 1);
    const size_t newRecords = MessageBus::Instance().RecordCount() - recordsBefore;

    benchmark::DoNotOptimize(total);
    state.counters["new_records"] = static_cast<double>(newRecords);
    if (newRecords > 0) state.SkipWithError("posting made new records");
    Engine::Loop::Shutdown();
}
BENCHMARK(ImmediatePost)->Arg(1)->Arg(16);

}  // namespace
