// Converting a value of 100,000 nodes, shaped like a state snapshot, into
// Python objects and back, as a call's arguments and result cross. The goal
// is under 20 ms each way.
#include "script/interpreter.h"
#include "script/interpreter_state.h"
#include "script/port/bridge.h"
#include "script/value_bridge.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using vastrel::script::Interpreter;
using vastrel::script::Value;
namespace port = vastrel::script::port;
namespace detail = vastrel::script::detail;

// 1 + 5,000 * (1 + 13 fields + 2 + 2 + 2 inside them) = 100,001 nodes.
Value snapshot() {
    Value::List ships;
    for (std::int64_t id = 0; id < 5000; ++id) {
        Value ship(Value::Map{});
        ship.set("id", id);
        ship.set("name", "Vessel " + std::to_string(id));
        ship.set("owner", id % 8);
        // The product passes 32 bits for the later records: id 4999 gives 4,999,014,997.
        ship.set("hull", id * 1000003);
        ship.set("crew", id % 250);
        ship.set("fuel", id * 37 % 10007);
        ship.set("armed", id % 3 == 0);
        ship.set("note", Value());
        ship.set("speed", id % 9);
        ship.set("morale", "steady");
        ship.set("position", Value(Value::List{Value(id * 37 % 10007), Value(-(id * 91 % 8191))}));
        ship.set("orders", Value(Value::List{Value("move"), Value("patrol")}));
        ship.set("cargo", Value(Value::Map{{"ore", Value(id)}, {"food", Value(id % 90)}}));
        ships.push_back(std::move(ship));
    }
    return Value(std::move(ships));
}

// Both benchmarks share this one interpreter, created on the first call and kept until the program
// exits. The conversion functions take no interpreter argument, so a benchmark must call this
// before converting anything, even if it has no use for the reference.
Interpreter& interpreter() {
    static std::optional<Interpreter> made = [] {
        Interpreter::Options options;
        options.heapBytes = std::uint64_t{256} << 20;
        return std::optional<Interpreter>(std::move(Interpreter::create(options).value()));
    }();
    return *made;
}

// Runs the body under the port's protectedCall and aborts on a nonzero status, so a failed
// conversion is never timed as a good one. The callback is a plain function with a void pointer,
// hence the captureless lambda that casts the address back to Body. The body is taken by reference
// and has to live only until the call returns.
template <typename Body>
void protectedly(Body& body) {
    // The stack is described anew on every call, from this function's current frame and with a
    // size of 1 MiB, because callers may sit at different depths.
    port::setStack(__builtin_frame_address(0), std::size_t{1} << 20);
    port::Word exception;
    if (port::protectedCall([](void* a) { (*static_cast<Body*>(a))(); }, &body, exception) != 0) std::abort();
}

void BM_ValueIntoPython(benchmark::State& state) {
    Interpreter& python = interpreter();
    Value const value = snapshot();
    state.counters["nodes"] = static_cast<double>(value.nodeCount());
    for (auto _ : state) {
        auto body = [&] {
            port::Word const made = detail::toPython(value);
            // An empty Word means the conversion gave no object.
            if (made.isEmpty()) std::abort();
            port::setResultRoot(made);
        };
        protectedly(body);
        // Without this the previous tree would stay rooted while the next one is built, and the
        // heap would have to hold both.
        port::setResultRoot(port::Word());
    }
    state.counters["heap MiB"] = static_cast<double>(python.heapUsed()) / (1 << 20);
}
BENCHMARK(BM_ValueIntoPython)->Unit(benchmark::kMillisecond);

// Converts the value into Python objects once, before timing, then times only the way back,
// repeatedly from that same object.
void BM_PythonIntoValue(benchmark::State& state) {
    (void)interpreter();
    Value const value = snapshot();
    auto make = [&] { port::setResultRoot(detail::toPython(value)); };
    protectedly(make);
    // The local Word is a plain copy; the result root set by make stays in place through the whole
    // loop to keep the object alive, and is cleared only after the last conversion.
    port::Word const object = port::resultRoot();
    for (auto _ : state) {
        Value back;
        // The path and message strings are made afresh for each conversion, so their small cost is
        // part of the time.
        std::string path = "the result";
        std::string message;
        if (!detail::fromPython(object, path, back, message)) std::abort();
        benchmark::DoNotOptimize(back);
    }
    port::setResultRoot(port::Word());
}
BENCHMARK(BM_PythonIntoValue)->Unit(benchmark::kMillisecond);

}  // namespace
