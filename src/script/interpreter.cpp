// Making and ending the interpreter, its error record, module files and
// engine functions.
#include "script/interpreter.h"

#include "core/utf8.h"
#include "script/interpreter_state.h"
#include "script/module_names.h"
#include "script/port/bridge.h"

#include <fmt/format.h>

#include <new>
#include <utility>

namespace vastrel::script {

namespace {

// Set while an interpreter exists in the process.
std::atomic<std::uint8_t> aliveFlag{0};

// Each way out of create that fails after the claim must come through here, as destroy does;
// otherwise the flag stays set and later creations are refused.
void releaseAlive() noexcept { aliveFlag.store(0); }

using detail::InterpreterState;

// The state is the context of every callback.
InterpreterState& of(void* userData) noexcept { return *static_cast<InterpreterState*>(userData); }

// Keeps what fits of maxOutputBytes, then one notice, then nothing.
void keepOutput(void* userData, char const* bytes, std::size_t length) {
    InterpreterState& s = of(userData);
    if (s.outputDropped) return;
    try {
        std::uint64_t const kept = s.output.size();
        // The comparison keeps the unsigned subtraction from wrapping. With a limit of 10 and 7
        // bytes kept, room is 3: a write of 5 bytes leaves its first 3 and then the notice, which
        // itself is not counted against the limit.
        std::uint64_t const room = kept < s.options.maxOutputBytes ? s.options.maxOutputBytes - kept : 0;
        if (length <= room) {
            s.output.append(bytes, length);
            return;
        }
        s.output.append(bytes, static_cast<std::size_t>(room));
        s.output += "\n[further output dropped]\n";
        s.outputDropped = true;
    } catch (...) {
        // A failed allocation ends the capture for good, perhaps without the notice, because no
        // exception may pass through the runtime's frames.
        s.outputDropped = true;
    }
}

// An exception turns into a null pointer here, so none unwinds through the runtime that called
// back. The next three callbacks keep the same rule, packageCallback with false.
char const* sourceCallback(void* userData, char const* path, std::size_t* length) {
    try {
        return detail::moduleSource(of(userData), path, *length);
    } catch (...) {
        return nullptr;
    }
}

std::uint8_t const* cachedCodeCallback(void* userData, char const* path, std::size_t* length) {
    try {
        return detail::cachedCode(of(userData), path, *length);
    } catch (...) {
        return nullptr;
    }
}

std::uint8_t const* storeCodeCallback(void* userData, char const* path, std::uint8_t const* bytes, std::size_t length,
                                      std::size_t* storedLength) {
    try {
        return detail::storeCode(of(userData), path, bytes, length, *storedLength);
    } catch (...) {
        return nullptr;
    }
}

bool packageCallback(void* userData, char const* path) {
    try {
        return detail::isPackageFolder(of(userData), path);
    } catch (...) {
        return false;
    }
}

// The sink for port::writeMessage and port::writeOwnTraceback: argument is the std::string that
// collects the pieces.
void writeInto(void* argument, char const* bytes, std::size_t length) {
    static_cast<std::string*>(argument)->append(bytes, length);
}

}  // namespace

// --- Error ------------------------------------------------------------------------

std::string_view Error::kindName(Kind kind) noexcept {
    switch (kind) {
        case Kind::Syntax: return "Syntax";
        case Kind::Exception: return "Exception";
        case Kind::Budget: return "Budget";
        case Kind::Memory: return "Memory";
        case Kind::Recursion: return "Recursion";
        case Kind::Conversion: return "Conversion";
        case Kind::NotFound: return "NotFound";
        case Kind::Usage: return "Usage";
    }
    // Reached only by a number cast to Kind, since the switch names each enumerator.
    return "?";
}

// The second colon depends on the message: type "ValueError" with message "bad" gives "Exception:
// ValueError: bad", with no message "Exception: ValueError".
std::string Error::text() const {
    std::string out(kindName(kind));
    out += ": ";
    if (!type.empty()) {
        out += type;
        if (!message.empty()) out += ": ";
    }
    out += message;
    return out;
}

namespace detail {

Error usageError(std::string message) { return Error{Error::Kind::Usage, {}, std::move(message), {}}; }

// Copies what the exception says into plain strings, so the error stays readable after the
// interpreter has ended. A class without a case of its own becomes Exception.
Error errorOfException(port::Word exception) {
    Error error;
    switch (port::classifyException(exception)) {
        case port::kSyntax: error.kind = Error::Kind::Syntax; break;
        case port::kBudget: error.kind = Error::Kind::Budget; break;
        case port::kMemory: error.kind = Error::Kind::Memory; break;
        case port::kRecursion: error.kind = Error::Kind::Recursion; break;
        default: error.kind = Error::Kind::Exception; break;
    }
    // With no exception object there is no type name or traceback to read; only the kind chosen
    // above and a fixed message remain.
    if (exception.isEmpty()) {
        error.message = "the interpreter is not running";
        return error;
    }
    error.type = port::typeName(exception);
    port::writeMessage(exception, writeInto, &error.message);
    port::writeOwnTraceback(exception, writeInto, &error.traceback);
    return error;
}

// Runs at the start of each call and skips what an earlier call registered. After a failure the
// entries already done keep their mark, so the next call resumes at the one that failed.
bool registerEngineFunctions(InterpreterState& state) {
    for (std::size_t i = 0; i < state.functions.size(); ++i) {
        EngineEntry& entry = state.functions[i];
        if (entry.registered) continue;
        port::Word const module = port::module(entry.module);
        // The position i is what Python hands back to callEngine as its index, so entries of
        // state.functions must not be reordered or removed once registered.
        if (module.isEmpty() || !port::addEngineFunction(module, entry.name, i)) return false;
        entry.registered = true;
    }
    return true;
}

}  // namespace detail

// --- Creating and ending -------------------------------------------------------------

core::Result<Interpreter, Error> Interpreter::create(Options const& options) {
    using R = core::Result<Interpreter, Error>;
    // The options are checked before the flag is claimed, so these refusals have nothing to undo.
    if (options.heapBytes < 65536) return R::failure(detail::usageError("the heap must be at least 64 KiB"));
    if (options.cStackBytes < 16384) return R::failure(detail::usageError("the C stack limit must be at least 16 KiB"));
    if (options.maxCallDepth == 0 || options.budget < 0)
        return R::failure(detail::usageError("the depth limit must be positive and the budget not negative"));
    std::uint8_t expected = 0;
    // Of several threads arriving together only one changes 0 to 1. The others return without
    // releaseAlive, because the flag is not theirs to clear.
    if (!aliveFlag.compare_exchange_strong(expected, 1))
        return R::failure(detail::usageError(std::string(kAnotherInterpreterMessage)));

    std::unique_ptr<InterpreterState> state;
    try {
        state = std::make_unique<InterpreterState>();
        state->options = options;
        state->budgetLeft = options.budget;
        // The nothrow form reports failure as null while make_unique throws; both end at the one
        // check below.
        state->heap.reset(new (std::nothrow) std::byte[options.heapBytes]);
    } catch (...) {
        state.reset();
    }
    if (state == nullptr || state->heap == nullptr) {
        releaseAlive();
        return R::failure(Error{Error::Kind::Memory, {}, "no memory for the interpreter's heap", {}});
    }

    port::Callbacks& c = state->callbacks;
    // The callbacks keep this raw address until deinit. Moving an Interpreter moves only the
    // unique_ptr, so the state itself stays where it is.
    c.userData = state.get();
    c.output = keepOutput;
    c.source = sourceCallback;
    c.isPackage = packageCallback;
    c.cachedCode = cachedCodeCallback;
    c.storeCode = storeCodeCallback;
    c.callEngine = detail::callEngine;

    port::setStack(__builtin_frame_address(0), options.cStackBytes);
    int const started = port::init(c, state->heap.get(), options.heapBytes, options.maxCallDepth);
    if (started == 1) {
        // The state, and the heap with it, goes before the flag is released, so a creator waiting
        // on the flag cannot start while this heap still exists. The two failures below keep that
        // order.
        state.reset();
        releaseAlive();
        return R::failure(detail::usageError("another script interpreter is running"));
    }
    if (started != 0) {
        state.reset();
        releaseAlive();
        return R::failure(Error{Error::Kind::Memory, {}, "the interpreter could not start: the heap is too small", {}});
    }
    // init made the runtime; the stack check belongs to this frame now.
    port::setStack(__builtin_frame_address(0), options.cStackBytes);
    port::startUp();
    if (!port::started()) {
        // startUp returns nothing, so failure shows in started(). The exception has to be read
        // before deinit and the release of the heap; unlike the two failures above, this one comes
        // after a successful init and therefore needs deinit.
        Error error = detail::errorOfException(port::lastException());
        error.message = "the interpreter could not start: " + error.message;
        port::deinit();
        state.reset();
        releaseAlive();
        return R::failure(std::move(error));
    }
    return R::success(Interpreter(std::move(state)));
}

Interpreter::Interpreter(std::unique_ptr<InterpreterState> state) noexcept : state_(std::move(state)) {}

// The source is left with a null state_, the mark of an ended interpreter that the other methods
// test for.
Interpreter::Interpreter(Interpreter&& other) noexcept = default;

Interpreter& Interpreter::operator=(Interpreter&& other) noexcept {
    if (this != &other) {
        // The interpreter held so far ends before the new state is taken over. Without the
        // self-test above, assigning a handle to itself would end its own interpreter.
        destroy();
        state_ = std::move(other.state_);
    }
    return *this;
}

Interpreter::~Interpreter() { destroy(); }

// Does nothing on an empty handle, so destroying a moved-from one neither stops the runtime nor
// clears a flag that now belongs to another handle.
void Interpreter::destroy() noexcept {
    if (state_ == nullptr) return;
    // The handle may end at another stack depth, or on another thread, than its last call, so the
    // stack base is set anew before the runtime runs again.
    port::setStack(__builtin_frame_address(0), state_->options.cStackBytes);
    port::deinit();
    state_->heap.reset();
    // The compiled modules this interpreter used become evictable.
    state_->pinned.clear();
    // Released only after deinit and the heap's end: a create on another thread that wins the flag
    // may call port::init at once.
    releaseAlive();
    state_.reset();
}

// Only a snapshot; another thread may claim or release the flag right after. The exchange in
// create is what decides.
bool Interpreter::alive() noexcept { return aliveFlag.load() != 0; }

std::size_t Interpreter::heapUsed() const noexcept { return state_ == nullptr ? 0 : port::heapUsed(); }

// The static empty string gives an ended handle something to refer to. Otherwise the reference
// points into the state and is good only while the interpreter lives.
std::string const& Interpreter::output() const noexcept {
    static std::string const none;
    return state_ == nullptr ? none : state_->output;
}

// --- Module files and engine functions -------------------------------------------------

core::Result<Interpreter::Nothing, Error> Interpreter::addModule(std::string_view path, std::string source) {
    using R = core::Result<Nothing, Error>;
    if (state_ == nullptr) return R::failure(detail::usageError("the interpreter has ended"));
    // The claim has to be a named local, so that it lasts until the method returns; a running call
    // makes it fail.
    detail::BusyClaim const busy(*state_);
    if (!busy.claimed()) return R::failure(detail::usageError(std::string(kBusyMessage)));
    if (path.size() < 3 || !path.ends_with(".py"))
        return R::failure(detail::usageError(fmt::format("'{}': module files end in .py", path)));
    std::string_view const stem = path.substr(0, path.size() - 3);
    if (!isDottedName(stem, '/'))
        return R::failure(detail::usageError(
            fmt::format("'{}': each part of a module path is a Python name, separated by '/'", path)));
    // For "vastrel/ai.py" the stem is "vastrel/ai" and top is "vastrel"; without a slash, find
    // gives npos and top is the whole stem. Only this first part can collide with a runtime or
    // engine module.
    std::string_view const top = stem.substr(0, stem.find('/'));
    if (isRuntimeModuleName(top))
        return R::failure(detail::usageError(fmt::format("'{}': the module name '{}' belongs to the runtime", path, top)));
    for (detail::EngineEntry const& entry : state_->functions)
        if (entry.module == top)
            return R::failure(detail::usageError(fmt::format("'{}': '{}' is a module of engine functions", path, top)));
    if (!core::isValidUtf8(source))
        return R::failure(detail::usageError(fmt::format("'{}' is not valid UTF-8 text", path)));
    // Stored only once the checks have passed, so a refused replacement leaves the earlier text in
    // place.
    state_->moduleFiles.insert_or_assign(std::string(path), std::move(source));
    return R::success(Nothing{});
}

core::Result<Interpreter::Nothing, Error> Interpreter::addFunction(std::string_view module, std::string_view name,
                                                                  Function function) {
    using R = core::Result<Nothing, Error>;
    if (state_ == nullptr) return R::failure(detail::usageError("the interpreter has ended"));
    detail::BusyClaim const busy(*state_);
    if (!busy.claimed()) return R::failure(detail::usageError(std::string(kBusyMessage)));
    if (!isPythonName(module) || !isPythonName(name))
        return R::failure(
            detail::usageError(fmt::format("'{}.{}': a module and a function name, each one Python name", module, name)));
    if (isRuntimeModuleName(module))
        return R::failure(detail::usageError(fmt::format("the module name '{}' belongs to the runtime", module)));
    // The counterpart of the test in addModule: whichever of the two is added first, a top-level
    // name serves either module files or engine functions.
    for (auto const& [path, text] : state_->moduleFiles) {
        // For module "ai", "ai/plan.py" is a folder match and "ai.py" a file match (5 = 2 + 3),
        // while "aim.py" is neither. The size test comes first to keep path[module.size()] in
        // range.
        bool const folder = path.size() > module.size() && path.starts_with(module) && path[module.size()] == '/';
        bool const file = path.size() == module.size() + 3 && path.starts_with(module) && path.ends_with(".py");
        if (folder || file)
            return R::failure(detail::usageError(fmt::format("'{}' is already a module file ({})", module, path)));
    }
    // Unlike a module file, an engine function cannot be replaced: a second one of the same name
    // is refused.
    for (detail::EngineEntry const& entry : state_->functions)
        if (entry.module == module && entry.name == name)
            return R::failure(detail::usageError(fmt::format("'{}.{}' exists already", module, name)));
    // Appending keeps the indices of registered functions valid; the false mark lets the next call
    // register this one.
    state_->functions.push_back(detail::EngineEntry{std::string(module), std::string(name), std::move(function), false});
    return R::success(Nothing{});
}

}  // namespace vastrel::script
