// A call of a trivial Python function with one small map argument, through
// the whole call path: the checks, the budget, the argument into Python, the
// import and attribute look-up, the call and the result back. The goal is at
// least 300,000 calls a second.
#include "script/interpreter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using vastrel::script::Interpreter;
using vastrel::script::Value;

Interpreter& interpreter() {
    static std::optional<Interpreter> made = [] {
        Interpreter::Options options;
        options.heapBytes = std::uint64_t{16} << 20;
        auto created = Interpreter::create(options);
        if (!created.ok()) std::abort();
        std::optional<Interpreter> kept(std::move(created).value());
        if (!kept->addModule("player.py", "def turn(request):\n    return request['turn'] + 1\n").ok()) std::abort();
        return kept;
    }();
    return *made;
}

void BM_CallWithASmallMap(benchmark::State& state) {
    Interpreter& python = interpreter();
    std::vector<Value> const arguments{
        Value(Value::Map{{"api", Value(1)}, {"kind", Value("turn")}, {"turn", Value(41)}})};
    for (auto _ : state) {
        auto result = python.call("player", "turn", arguments, 10'000);
        if (!result.ok()) {
            state.SkipWithError(result.error().text().c_str());
            break;
        }
        benchmark::DoNotOptimize(result);
    }
    state.counters["calls/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CallWithASmallMap)->Iterations(1'000'000)->Unit(benchmark::kMicrosecond);

}  // namespace

