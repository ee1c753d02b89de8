/*
 * Keeps one process-wide runner behind a mutex and hands out shared ownership of it, with a
 * refusing runner in its place while none is installed.
 */
#include "mods/generator_runner.h"

#include "core/format.h"

#include <mutex>

namespace vastrel::mods {

namespace {

struct Slot {
    std::mutex mutex;
    std::shared_ptr<GeneratorRunner> runner;
};

Slot& slot() {
    // Built on first use, which the language makes safe between threads.
    static Slot instance;
    return instance;
}

}  // namespace

GeneratorResult NoScriptRuntime::run(GeneratorRequest const& request) {
    return GeneratorResult::failure(
        core::format("{}: data generators need the script runtime, which this Vastrel does not have yet: write the "
                     "records as a .toml patch for now",
                     request.file));
}

void setGeneratorRunner(std::shared_ptr<GeneratorRunner> runner) {
    // Declared outside the locked block, so a runner whose destructor calls back into these
    // functions finds the mutex free.
    std::shared_ptr<GeneratorRunner> old;
    {
        std::lock_guard const lock(slot().mutex);
        old = std::exchange(slot().runner, std::move(runner));
    }
    // The old runner is released outside the lock.
}

std::shared_ptr<GeneratorRunner> generatorRunner() {
    {
        std::lock_guard const lock(slot().mutex);
        if (slot().runner) return slot().runner;
    }
    return std::make_shared<NoScriptRuntime>();
}

}  // namespace vastrel::mods
