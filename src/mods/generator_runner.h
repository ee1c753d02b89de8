#pragma once
// Data generators: Python files in a mod's data folder that compute a patch
// instead of spelling it out. The mod data loader hands each to the
// process-wide runner and applies the map it returns like a .toml patch. A
// process without the script runtime gets a runner that refuses each with a
// message, so its mods still load.

#include "core/result.h"
#include "script/value.h"

#include <memory>
#include <string>

namespace vastrel::mods {

struct GeneratorRequest {
    std::string modId;
    std::string file;    // inside the mod, '/' between folders; every message begins with it
    std::string source;  // the whole file, UTF-8 Python
};

// The patch (a map of tables) or an error text that begins with the file.
using GeneratorResult = core::Result<script::Value, std::string>;

class GeneratorRunner {
public:
    virtual ~GeneratorRunner() = default;
    // Blocks until the generator is done; throws for none of its failures.
    [[nodiscard]] virtual GeneratorResult run(GeneratorRequest const& request) = 0;
};

// Refuses every generator: write a .toml patch instead.
class NoScriptRuntime final : public GeneratorRunner {
public:
    [[nodiscard]] GeneratorResult run(GeneratorRequest const& request) override;
};

// Installs the process's runner; an empty pointer empties the slot.
void setGeneratorRunner(std::shared_ptr<GeneratorRunner> runner);

// The installed runner, or a fresh NoScriptRuntime (not stored) when the
// slot is empty. A runner handed out stays valid while it is held.
[[nodiscard]] std::shared_ptr<GeneratorRunner> generatorRunner();

}  // namespace vastrel::mods
