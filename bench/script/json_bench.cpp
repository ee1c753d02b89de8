// Reading and writing a JSON document of about 1 MB shaped like a state
// snapshot: many small records of numbers, short texts and lists.
#include "script/json.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

using vastrel::script::Value;

// Builds one deterministic tree of 6000 records that both benchmarks start from. BM_ParseJson
// parses its unindented text, which document() makes once and keeps, while BM_WriteJson serializes
// the tree itself, with and without indentation. Every field follows from the record id, so
// repeated runs handle the same data.
Value snapshot() {
    Value::List ships;
    for (std::int64_t id = 0; id < 6000; ++id) {
        Value ship(Value::Map{});
        ship.set("id", id);
        // The two escaped bytes are one UTF-8 character, so each name takes the text handling
        // beyond ASCII.
        ship.set("name", "Vessel \xC3\x84gir " + std::to_string(id));
        ship.set("owner", id % 8);
        ship.set("position", Value(Value::List{Value(id * 37 % 10007), Value(-(id * 91 % 8191))}));
        ship.set("orders", Value(Value::List{Value("move"), Value("patrol \"outer\" ring"), Value(true)}));
        ship.set("cargo", Value(Value::Map{{"fuel", Value(id * 1000003)}, {"crew", Value(id % 250)}}));
        // Records 0, 5, 10 and so on carry a newline and a tab, which JSON must escape; the others
        // hold a default Value.
        ship.set("note", id % 5 == 0 ? Value("line one\nline two\ttabbed") : Value());
        ships.push_back(std::move(ship));
    }
    Value top(Value::Map{});
    top.set("turn", 212);
    top.set("ships", Value(std::move(ships)));
    return top;
}

std::string const& document() {
    // The first call does the building, ahead of the timed loop in BM_ParseJson; later calls
    // return the same string.
    static std::string const text = vastrel::script::toJson(snapshot(), false).value();
    return text;
}

void BM_ParseJson(benchmark::State& state) {
    std::string const& text = document();
    for (auto _ : state) {
        auto result = vastrel::script::parseJson(text);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["document_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseJson)->Unit(benchmark::kMillisecond);

void BM_WriteJson(benchmark::State& state) {
    Value const value = snapshot();
    bool const indent = state.range(0) != 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto result = vastrel::script::toJson(value, indent);
        // The value never changes, so the size of the last text stands for every iteration in the
        // byte total below.
        bytes = result.value().size();
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteJson)->Arg(0)->Arg(1)->ArgNames({"indent"})->Unit(benchmark::kMillisecond);

}  // namespace
