#pragma once
// The data-generator runner that uses the script runtime: each generator's
// generate() runs in an interpreter of its own, made for that run on a
// worker thread of its own and destroyed after it, under the process-wide
// runtime lock, so that no generator sees another's modules or globals and
// none runs while a game uses the interpreter. installPlayers puts it in the
// process's runner slot.

#include "mods/generator_runner.h"

#include <memory>

namespace vastrel::sdk {

[[nodiscard]] std::shared_ptr<mods::GeneratorRunner> makeScriptGenerators();

}  // namespace vastrel::sdk
