#include "sdk/rules/script_generators.h"

#include "core/format.h"
#include "mods/names.h"
#include "script/interpreter.h"
#include "sdk/runtime/interpreter_start.h"
#include "sdk/runtime/script_thread.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vastrel::sdk {
namespace {

using mods::GeneratorRequest;
using mods::GeneratorResult;
using script::Error;
using script::Interpreter;

// Generators are mod code run at every load of a data set, so they get a
// heap and a budget of their own, generous for computing tables and small
// enough that a runaway one ends in seconds.
Interpreter::Options generatorOptions() {
    Interpreter::Options options;
    options.heapBytes = std::uint64_t{64} << 20;
    options.budget = 500'000'000;
    options.maxCallDepth = 200;
    options.cStackBytes = std::uint64_t{256} << 10;
    options.maxOutputBytes = std::uint64_t{64} << 10;
    return options;
}

GeneratorResult failed(GeneratorRequest const& request, std::string_view what) {
    return GeneratorResult::failure(core::format("{}: {}", request.file, what));
}

// The file's last part without ".py" (lower case only: Planets.PY keeps its
// dot and is then refused as a name).
std::string generatorName(std::string_view file) {
    std::size_t const slash = file.rfind('/');
    std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
    if (name.size() >= 3 && name.ends_with(".py")) name.remove_suffix(3);
    return std::string(name);
}

// On the worker: the interpreter lives only inside this function, so it is
// destroyed on every way out, also when something throws.
GeneratorResult generate(GeneratorRequest const& request, std::string const& moduleFile,
                         std::string const& moduleName) {
    auto const begun = std::chrono::steady_clock::now();
    auto created = createInterpreterWaiting(generatorOptions(), begun);
    if (!created) {
        return failed(request, core::format("the script runtime could not start: {}", created.error().text()));
    }
    Interpreter interpreter = std::move(created).value();
    if (auto added = interpreter.addModule(moduleFile, request.source); !added) {
        return failed(request, added.error().text());
    }
    auto called = interpreter.call(moduleName, "generate", {}, -1);
    if (called) {
        if (called.value().isMap()) return GeneratorResult::success(std::move(called).value());
        return failed(request, "generate() should return a patch: a dict of tables, as a .toml patch holds them");
    }
    Error const& error = called.error();
    if (error.kind == Error::Kind::NotFound) {
        return failed(request,
                      core::format("a generator defines generate(), which returns the patch ({})", error.text()));
    }
    std::string text = core::format("generate() failed: {}", error.text());
    if (!error.traceback.empty()) {
        text += '\n';
        text += error.traceback;
    }
    return failed(request, text);
}

class ScriptGenerators final : public mods::GeneratorRunner {
public:
    [[nodiscard]] GeneratorResult run(GeneratorRequest const& request) override {
        std::string const name = generatorName(request.file);
        if (!mods::isPythonName(name)) {
            return failed(request,
                          "a generator's file name must be a Python name (letters, digits and '_', not starting with "
                          "a digit)");
        }
        // Where the generator lies inside its mod does not matter to Python.
        std::string const moduleFile = "data/" + name + ".py";
        std::string const moduleName = "data." + name;

        std::unique_lock<std::timed_mutex> lock(scriptRuntimeMutex(), std::defer_lock);
        if (!lock.try_lock_until(std::chrono::steady_clock::now() + scriptRuntimeWait())) {
            return failed(request, "the script runtime is busy with a game; load the data again");
        }
        std::optional<GeneratorResult> result;
        try {
            ScriptThread worker(kScriptStackBytes);
            worker.run([&] { result.emplace(generate(request, moduleFile, moduleName)); });
        } catch (std::exception const& error) {
            return failed(request, error.what());
        } catch (...) {
            return failed(request, "the generator's run failed");
        }
        if (!result) return failed(request, "the generator's run failed");
        return *std::move(result);
    }
};

}  // namespace

std::shared_ptr<mods::GeneratorRunner> makeScriptGenerators() { return std::make_shared<ScriptGenerators>(); }

}  // namespace vastrel::sdk
