#pragma once
// Making the process's one interpreter. Another owner may still be tearing
// its interpreter down when a new owner starts (a game ending while a data
// generator begins, two sessions in a row), so a refusal because one is
// alive is waited out, a millisecond at a time, for as long as the runtime
// lock itself is waited for.

#include "core/result.h"
#include "script/interpreter.h"

#include <chrono>

namespace vastrel::sdk {

// Creates the interpreter, retrying while creation is refused with kind
// Usage and another interpreter is alive, until scriptRuntimeWait() has
// passed since `begun`. Any other refusal, or the last one, is returned.
[[nodiscard]] core::Result<script::Interpreter, script::Error> createInterpreterWaiting(
    script::Interpreter::Options const& options,
    std::chrono::steady_clock::time_point begun = std::chrono::steady_clock::now());

}  // namespace vastrel::sdk
