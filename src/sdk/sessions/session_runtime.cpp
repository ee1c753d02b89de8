/*
 * Brings up a script interpreter on a worker thread at the first call and runs every later script
 * call there. start() gets the thread, then the process-wide runtime lock, then has
 * makeInterpreter fill the interpreter with modules and natives on the worker. startError_ carries
 * the outcome between these steps: once it holds text, no further start is tried. Printed output
 * is read back on the calling thread after each call and logged line by line.
 */
#include "sdk/sessions/session_runtime.h"

#include "core/files.h"
#include "core/format.h"
#include "core/log.h"
#include "script/package.h"
#include "script/texts/embedded.h"
#include "sdk/runtime/interpreter_start.h"

#include <chrono>
#include <exception>
#include <utility>

namespace vastrel::sdk {
namespace {

using script::Error;
using script::Interpreter;
using script::Value;

ScriptThreadMaker& threadMaker() {
    static ScriptThreadMaker maker;
    return maker;
}

void warn(std::string const& text) { core::logLine(core::LogLevel::Warn, core::format("Computer players: {}", text)); }

// The first package with the id wins. The result points into the span, so it lasts only as long as
// the packages do.
mods::Package const* findPackage(std::span<mods::Package const> packages, std::string_view id) {
    for (mods::Package const& package : packages)
        if (package.manifest.id == id) return &package;
    return nullptr;
}

// The whole file; one that cannot be read counts as empty.
std::string fileText(std::filesystem::path const& path) {
    auto bytes = core::readFileBytes(path, core::kSmallFileLimit);
    if (!bytes) return {};
    return std::string(bytes.value().begin(), bytes.value().end());
}

// The module files one start adds, each path once: the first file of a path
// wins, and a file the interpreter refuses is left out with the start going on.
class ModuleAdder {
public:
    ModuleAdder(Interpreter& interpreter, std::vector<detail::LeftOutModule>& leftOut)
        : interpreter_(interpreter), leftOut_(leftOut) {}

    // `mod` is the id of the mod the file comes from; empty for the package.
    void add(std::string_view origin, std::string_view path, std::string text, std::string_view mod = {}) {
        // paths_ and owners_ run in parallel, so owners_[i] names who brought paths_[i]; it is
        // empty for the package's own files. A path enters them only once the interpreter took it,
        // so after a refused file a later one may still claim the same path.
        for (std::size_t i = 0; i < paths_.size(); ++i) {
            if (paths_[i] != path) continue;
            warn(core::format("{} has {}, which another mod's computer player already has: left out", origin, path));
            if (!mod.empty()) leftOut_.push_back(detail::LeftOutModule{std::string(path), owners_[i], std::string(mod)});
            return;
        }
        auto added = interpreter_.addModule(path, std::move(text));
        if (!added) {
            warn(core::format("{}: {}: {}", origin, path, added.error().text()));
            return;
        }
        paths_.emplace_back(path);
        owners_.emplace_back(mod);
    }

    // A mod's files below `folder` ("ai/" or "scripts/") that end in ".py".
    void addModFiles(mods::Package const& package, std::string_view folder) {
        std::string const origin = core::format("the mod {}", package.manifest.id);
        for (mods::PackageFile const& file : package.files) {
            std::string_view rel = file.relPath;
            // The size test keeps ".py" from overlapping the folder name. With "ai/", "ai/bot.py"
            // passes and becomes the module path "bot.py", while "scripts/bot.py" is skipped.
            if (rel.size() < folder.size() + 3 || !rel.starts_with(folder) || !rel.ends_with(".py")) continue;
            std::string_view const path = rel.substr(folder.size());
            // A file that took a native module's name would make the
            // natives' registration fail and with it the whole runtime.
            if (script::isNativeModulePath(path)) {
                warn(core::format("{} has {}, which is the name of one of the engine's modules: left out", origin,
                                  file.relPath));
                continue;
            }
            add(origin, path, fileText(file.path), package.manifest.id);
        }
    }

private:
    Interpreter& interpreter_;
    std::vector<detail::LeftOutModule>& leftOut_;
    std::vector<std::string> paths_;
    std::vector<std::string> owners_;
};

}  // namespace

void setScriptThreadMaker(ScriptThreadMaker maker) { threadMaker() = std::move(maker); }

SessionRuntime::SessionRuntime(RuntimeSources sources) : sources_(std::move(sources)) {}

SessionRuntime::~SessionRuntime() {
    // The lock goes last, so no other session can start its interpreter while this one still
    // exists. The plain reset after the worker's covers a run that threw.
    destroyInterpreter();
    interpreter_.reset();
    thread_.reset();
    startError_.clear();
    if (lock_.owns_lock()) lock_.unlock();
}

void SessionRuntime::destroyInterpreter() noexcept {
    if (!thread_ || !interpreter_) return;
    try {
        thread_->run([this] { interpreter_.reset(); });
    } catch (...) {
        // The interpreter goes with the worker's next job or the handle.
    }
}

// Every failure leaves text in startError_, which makes it final, even when the lock was merely
// busy.
bool SessionRuntime::start() {
    if (interpreter_) return true;
    if (!startError_.empty()) return false;
    if (!thread_) {
        try {
            thread_ = threadMaker() ? threadMaker()(kScriptStackBytes) : std::make_unique<ScriptThread>(kScriptStackBytes);
        } catch (std::exception const& error) {
            startError_ = error.what();
        } catch (...) {
            startError_ = "the script players' thread could not be started";
        }
        if (!thread_) {
            if (startError_.empty()) startError_ = "the script players' thread could not be started";
            return false;
        }
    }
    // The calling thread takes the lock, not the worker. A timed_mutex must be unlocked by the
    // thread that locked it, so the session has to be destroyed on the thread that started it.
    if (!lock_.owns_lock()) {
        std::unique_lock<std::timed_mutex> lock(scriptRuntimeMutex(), std::defer_lock);
        if (!lock.try_lock_until(std::chrono::steady_clock::now() + scriptRuntimeWait())) {
            startError_ = "the script runtime is busy with another game";
            warn(startError_);
            return false;
        }
        lock_ = std::move(lock);
    }
    try {
        thread_->run([this] { makeInterpreter(); });
    } catch (std::exception const& error) {
        if (startError_.empty()) startError_ = core::format("the script runtime could not start: {}", error.what());
    }
    // Both tests are needed: when natives fail to register, makeInterpreter returns with
    // interpreter_ already set.
    if (startError_.empty() && interpreter_) return true;
    if (startError_.empty()) startError_ = "the script runtime could not start";
    warn(startError_);
    // Same order as in the destructor: interpreter first, lock second. The idle worker stays until
    // the session ends.
    destroyInterpreter();
    interpreter_.reset();
    if (lock_.owns_lock()) lock_.unlock();
    return false;
}

void SessionRuntime::makeInterpreter() {
    PlayerSetup const* const setup = sources_.setup.get();
    Interpreter::Options options;
    // Without a setup the interpreter's own default heap size stands.
    options.heapBytes = setup != nullptr ? setup->scriptMemory : options.heapBytes;
    options.budget = std::int64_t{1} << 60;
    options.maxCallDepth = 200;
    options.cStackBytes = std::uint64_t{256} << 10;
    options.maxOutputBytes = std::uint64_t{64} << 10;

    auto created = createInterpreterWaiting(options);
    if (!created) {
        startError_ = core::format("the script runtime could not start: {}", created.error().text());
        return;
    }
    interpreter_ = std::make_unique<Interpreter>(std::move(created).value());
    Interpreter& interpreter = *interpreter_;

    leftOut_.clear();
    // The order of adding decides who keeps a disputed path: the package first, then the player
    // mods in their listed order, then the rules mods.
    ModuleAdder adder(interpreter, leftOut_);
    if (setup == nullptr || setup->packageFiles.empty()) {
        for (script::SourceFile const& file : packageSources())
            adder.add(script::kPackageOrigin, file.path, std::string(file.text));
    } else {
        for (auto const& [path, text] : setup->packageFiles) adder.add(script::kPackageOrigin, path, text);
    }
    for (std::string const& id : sources_.playerMods) {
        // A mod present in both places is taken from the setup; an id found in neither is skipped
        // without a message.
        mods::Package const* package = setup != nullptr ? findPackage(setup->packages, id) : nullptr;
        if (package == nullptr) package = findPackage(sources_.gamePackages, id);
        if (package != nullptr) adder.addModFiles(*package, "ai/");
    }
    for (mods::Package const& package : sources_.rulesPackages) adder.addModFiles(package, "scripts/");
    if (sources_.addRulesNatives) {
        // An empty problem text still means failure, so it is replaced: start() would otherwise
        // see an empty startError_ beside a ready interpreter and report success.
        if (std::optional<std::string> problem = sources_.addRulesNatives(interpreter)) {
            startError_ = problem->empty() ? std::string("the rules' services could not be added") : *problem;
            return;
        }
    }
    if (sources_.addEngineNatives) {
        auto natives = sources_.addEngineNatives(interpreter);
        if (!natives) {
            startError_ = core::format("the engine's services could not be added: {}", natives.error().text());
            return;
        }
    }
    startError_.clear();
}

core::Result<Value, Error> SessionRuntime::call(std::string_view module, std::string_view function,
                                                Value const& argument, std::int64_t budget, std::string_view heading) {
    using Outcome = core::Result<Value, Error>;
    if (!start()) return Outcome::failure(Error{Error::Kind::Usage, {}, startError_, {}});
    std::optional<Outcome> outcome;
    // The lambda captures locals by reference and outcome is read right afterwards, so this relies
    // on run() returning only once the job is done.
    thread_->run([&] {
        inScriptCall_ = true;
        // Resets the flag even when the call leaves by an exception.
        struct Clear {
            bool& flag;
            ~Clear() { flag = false; }
        } clear{inScriptCall_};
        outcome.emplace(interpreter_->call(module, function, std::span<Value const>(&argument, 1), budget));
    });
    logOutput(heading);
    return std::move(*outcome);
}

std::int64_t SessionRuntime::lastCallCost() const noexcept { return interpreter_ ? interpreter_->lastCallCost() : 0; }

void SessionRuntime::addBudget(std::int64_t units) noexcept {
    if (interpreter_) interpreter_->addBudget(units);
}

void SessionRuntime::logOutput(std::string_view heading) {
    if (!interpreter_) return;
    std::string const& output = interpreter_->output();
    // outputLogged_ is an offset into the interpreter's whole output: with 10 characters logged
    // and 25 present, only the last 15 go out.
    if (outputLogged_ >= output.size()) return;
    std::string_view rest = std::string_view(output).substr(outputLogged_);
    outputLogged_ = output.size();
    while (!rest.empty()) {
        std::size_t const end = rest.find('\n');
        std::string_view const line = rest.substr(0, end);
        core::logLine(core::LogLevel::Info, core::format("{}: {}", heading, line));
        // A last line without a newline is logged too. "a\nb" gives two entries; "a\n" gives one,
        // because nothing is left after the newline.
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
}

}  // namespace vastrel::sdk
