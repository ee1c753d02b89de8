// The engine-call path: Python calls an engine function, whose arguments
// become values, whose callable runs, and whose result (or failure) comes
// back as a Python object to return (or an exception to raise). Nothing of
// the engine's own ever unwinds into the interpreter.
#include "script/interpreter_state.h"
#include "script/port/bridge.h"
#include "script/value_bridge.h"

#include <fmt/format.h>

#include <vector>

namespace vastrel::script::detail {

namespace {

struct Answer {
    // A pending exception (type and message), or the value to return.
    bool raise = false;
    std::string type;
    std::string message;
    Value result;
    port::Word object;
};

void makeAnswer(void* argument) {
    auto* a = static_cast<Answer*>(argument);
    if (a->raise) {
        a->object = port::newException(a->type, a->message.data(), a->message.size());
        return;
    }
    a->object = toPython(a->result);
}

void raiseOnly(Answer& answer, std::string type, std::string message) {
    answer.raise = true;
    answer.type = std::move(type);
    answer.message = std::move(message);
}

// Steps 2 to 5: convert, call, check. Any engine exception is turned into
// the answer's pending exception here.
void runEntry(InterpreterState& state, EngineEntry& entry, std::size_t count, port::Word const* arguments,
              Answer& answer) {
    std::vector<Value> values(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string path = fmt::format("argument {} of {}.{}", i + 1, entry.module, entry.name);
        std::string message;
        if (!fromPython(arguments[i], path, values[i], message)) {
            raiseOnly(answer, "TypeError", std::move(message));
            return;
        }
    }
    state.inEngineFunction = true;
    state.engineCharge = 0;
    try {
        answer.result = entry.function(std::span<Value const>(values));
        std::string path = fmt::format("the result of {}.{}", entry.module, entry.name);
        if (std::string refusal = checkValue(answer.result, path); !refusal.empty())
            raiseOnly(answer, "RuntimeError", std::move(refusal));
    } catch (NativeError const& e) {
        raiseOnly(answer, e.type(), e.what());
    } catch (std::exception const& e) {
        raiseOnly(answer, "RuntimeError", fmt::format("{}.{} failed: {}", entry.module, entry.name, e.what()));
    } catch (...) {
        raiseOnly(answer, "RuntimeError", fmt::format("{}.{} failed", entry.module, entry.name));
    }
    state.inEngineFunction = false;
    // What the function charged comes off the call's counter, unless no
    // call is metered.
    std::int64_t const counter = port::budget();
    if (counter < port::unmetered) port::setBudget(counter - state.engineCharge);
    state.engineCharge = 0;
}

}  // namespace

int callEngine(void* userData, std::uint64_t index, std::size_t count, port::Word const* arguments,
               port::Word* result) {
    auto& state = *static_cast<InterpreterState*>(userData);
    Answer answer;
    try {
        if (index >= state.functions.size()) {
            raiseOnly(answer, "RuntimeError", "no such engine function");
        } else {
            runEntry(state, state.functions[index], count, arguments, answer);
        }
    } catch (...) {
        state.inEngineFunction = false;
        answer.raise = true;
        answer.type = "MemoryError";
        answer.message.clear();
    }
    std::int64_t const counter = port::budget();
    port::setBudget(port::unmetered);
    port::Word exception;
    int const failed = port::protectedCall(makeAnswer, &answer, exception);
    port::setBudget(counter);
    if (failed != 0) {
        *result = exception;
        return 1;
    }
    *result = answer.object;
    return answer.raise ? 1 : 0;
}

}  // namespace vastrel::script::detail
