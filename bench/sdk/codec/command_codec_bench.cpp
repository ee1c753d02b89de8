// The command codec on a large turn: 10,000 commands of every kind, each
// order list 20 orders long, decoded from and encoded to script values, and
// the same list through JSON text both ways. Goal: decoding and encoding
// each under 20 ms.
#include "script/json.h"
#include "sdk/codec/command_codec.h"

#include "game/codec/sample_commands.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <stdexcept>
#include <variant>
#include <vector>

namespace {

namespace cmd = vastrel::game::cmd;
using vastrel::script::Value;

constexpr std::size_t kCommands = 10000;
constexpr std::size_t kOrdersPerList = 20;

// Every kind in turn; enumeration values the samples hold past their name
// tables (which do not decode back) are moved into them, and order lists
// are made 20 orders long.
std::vector<cmd::Command> largeTurn() {
    std::vector<cmd::Command> const kinds = vastrel::game::test::sampleCommands();
    std::vector<cmd::Command> commands;
    commands.reserve(kCommands);
    for (std::size_t i = 0; i < kCommands; ++i) {
        cmd::Command command = kinds[i % kinds.size()];
        std::visit(
            [](auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, cmd::SetOrders> || std::is_same_v<T, cmd::OrderTagged>) {
                    vastrel::game::OrderList orders;
                    for (std::size_t o = 0; o < kOrdersPerList; ++o)
                        orders.push_back(vastrel::game::test::sampleOrder(static_cast<std::uint8_t>(o)));
                    for (vastrel::game::Order& order : orders) order.from_resource = 1;
                    c.orders = orders;
                }
                if constexpr (std::is_same_v<T, cmd::QueueAdd>) c.item.kind = 2;
                if constexpr (std::is_same_v<T, cmd::SetQueueTypes>)
                    for (auto& type : c.queue_types)
                        for (auto& item : type.items) item.kind = 2;
                if constexpr (std::is_same_v<T, cmd::SendMessage>) {
                    for (auto& item : c.message.offer) item.kind = 7;
                    for (auto& item : c.message.request) item.kind = 7;
                }
                if constexpr (std::is_same_v<T, cmd::SetEncounterOptions>) c.clear_orders_on_encounter = 2;
                if constexpr (std::is_same_v<T, cmd::UseDemandEntry>) c.list = 2;
            },
            command);
        commands.push_back(std::move(command));
    }
    return commands;
}

std::vector<cmd::Command> const& turn() {
    static std::vector<cmd::Command> const commands = largeTurn();
    return commands;
}

Value const& turnValue() {
    static Value const value = vastrel::sdk::commandsToValue(turn());
    return value;
}

void BM_CommandsFromValue(benchmark::State& state) {
    Value const& value = turnValue();
    for (auto _ : state) {
        auto decoded = vastrel::sdk::commandsFromValue(value);
        if (!decoded.ok()) throw std::runtime_error(decoded.error().text());
        benchmark::DoNotOptimize(decoded);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCommands));
}
BENCHMARK(BM_CommandsFromValue)->Unit(benchmark::kMillisecond);

void BM_CommandsToValue(benchmark::State& state) {
    std::vector<cmd::Command> const& commands = turn();
    for (auto _ : state) {
        Value value = vastrel::sdk::commandsToValue(commands);
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCommands));
}
BENCHMARK(BM_CommandsToValue)->Unit(benchmark::kMillisecond);

// Commands to JSON text and back to commands, as an external bot's turn
// travels.
void BM_CommandsThroughJsonText(benchmark::State& state) {
    std::vector<cmd::Command> const& commands = turn();
    for (auto _ : state) {
        auto text = vastrel::script::toJson(vastrel::sdk::commandsToValue(commands), false);
        if (!text.ok()) throw std::runtime_error(text.error());
        auto value = vastrel::script::parseJson(text.value());
        if (!value.ok()) throw std::runtime_error(value.error().text());
        auto decoded = vastrel::sdk::commandsFromValue(value.value());
        if (!decoded.ok()) throw std::runtime_error(decoded.error().text());
        benchmark::DoNotOptimize(decoded);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCommands));
}
BENCHMARK(BM_CommandsThroughJsonText)->Unit(benchmark::kMillisecond);

}  // namespace
