/*
 * Creates the script interpreter, trying again while an earlier one is still alive, and hands back
 * the outcome of the last attempt.
 */
#include "sdk/runtime/interpreter_start.h"

#include "sdk/runtime/script_thread.h"

#include <thread>

namespace vastrel::sdk {

core::Result<script::Interpreter, script::Error> createInterpreterWaiting(script::Interpreter::Options const& options,
                                                                          std::chrono::steady_clock::time_point begun) {
    using script::Interpreter;
    auto created = Interpreter::create(options);
    // The time is tested before each sleep, so one attempt may still come just after the deadline.
    while (!created && created.error().kind == script::Error::Kind::Usage && Interpreter::alive() &&
           std::chrono::steady_clock::now() - begun <= scriptRuntimeWait()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        created = Interpreter::create(options);
    }
    return created;
}

}  // namespace vastrel::sdk
