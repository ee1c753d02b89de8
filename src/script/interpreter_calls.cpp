// The interpreter's calls: the name, existence and argument rules, and the
// one runner behind call, run, exec and eval, which meters the call, turns
// every Python exception into an error and charges the units used.
#include "script/interpreter.h"

#include "core/utf8.h"
#include "script/interpreter_state.h"
#include "script/module_names.h"
#include "script/port/bridge.h"
#include "script/value_bridge.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace vastrel::script {

namespace {

using detail::InterpreterState;

enum class RequestKind : std::uint8_t { RunModule, CallFunction, Execute, Evaluate };
// How far runProtected came, which decides the charge: nothing while NotStarted, otherwise the
// budget minus the units left.
enum class Progress : std::uint8_t { NotStarted, Running, Finished };

// The largest size_t, which no index into path can reach.
constexpr std::size_t kNoneMissing = static_cast<std::size_t>(-1);

// Carries a call through protectedCall, which passes on a single pointer. The public methods fill
// the first group of fields, runRequest and runProtected the second. The views and the span borrow
// the caller's arguments, so a Request must not outlive the call.
struct Request {
    RequestKind kind = RequestKind::RunModule;
    std::string_view module;
    std::vector<std::string_view> path;  // the function's attribute path
    std::span<Value const> arguments;
    std::string_view source;
    bool resultWanted = false;

    InterpreterState* state = nullptr;
    std::int64_t budget = 0;
    std::int64_t unitsLeft = 0;
    Progress progress = Progress::NotStarted;
    std::size_t missing = kNoneMissing;
    bool resultKept = false;
};

// "Class.method" gives "Class" and "method"; a text without a dot gives itself as the one part, so
// the result is never empty. The parts are views into text.
std::vector<std::string_view> split(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        std::size_t const dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

// The protected part of a call: everything that may raise.
void runProtected(void* argument) {
    auto& r = *static_cast<Request*>(argument);
    py::Runtime& rt = port::runtime();
    // Registration and the conversion of arguments come before the call's budget is set, so a
    // failure in either costs nothing.
    if (!detail::registerEngineFunctions(*r.state)) return;

    port::Held arguments;
    if (r.kind == RequestKind::CallFunction) {
        arguments.set(port::newList(r.arguments.size()));
        if (arguments.get().isEmpty()) return;
        for (std::size_t i = 0; i < r.arguments.size(); ++i) {
            port::Word const item = detail::toPython(r.arguments[i]);
            if (item.isEmpty()) return;
            port::setListItem(arguments.get(), i, item);
        }
    }

    // Set before the budget, so that whatever fails from here on is charged.
    r.progress = Progress::Running;
    port::setBudget(r.budget);
    port::Held result;
    switch (r.kind) {
        case RequestKind::RunModule: result.set(port::importModule(r.module)); break;
        case RequestKind::CallFunction: {
            port::Held found(port::importModule(r.module));
            // Walks from the module along the path: for "Class.method" found becomes the module,
            // then Class, then method. An empty word with no exception pending means the name is
            // absent, and its index is kept for the NotFound message; a pending exception is
            // reported as itself instead.
            for (std::size_t i = 0; i < r.path.size() && !found.get().isEmpty(); ++i) {
                found.set(port::attribute(found.get(), r.path[i]));
                if (found.get().isEmpty() && !rt.hasPending()) r.missing = i;
            }
            if (found.get().isEmpty()) break;
            port::Items const items = port::itemsOf(arguments.get());
            result.set(port::callFunction(found.get(), items.length, items.items));
            break;
        }
        case RequestKind::Execute: result.set(port::execute(r.source.data(), r.source.size(), false)); break;
        case RequestKind::Evaluate: result.set(port::execute(r.source.data(), r.source.size(), true)); break;
    }
    // Leaves progress at Running, which tells runRequest to read the counter itself.
    if (rt.hasPending()) return;
    // The counter must be read before the next line overwrites it with the unmetered value.
    r.unitsLeft = port::budget();
    port::setBudget(port::unmetered);
    r.progress = Progress::Finished;
    if (r.resultWanted && !result.get().isEmpty()) {
        // Held ends with this function, but the conversion to a Value happens later in runRequest,
        // so the result root carries the object across.
        port::setResultRoot(result.get());
        r.resultKept = true;
    }
}

}  // namespace

namespace detail {

namespace {

// The runner common to the four calls; the busy flag is the caller's.
core::Result<Value, Error> runRequest(InterpreterState& state, Request& request, std::int64_t budgetRequest) {
    using R = core::Result<Value, Error>;
    // With 1000 units remaining, a request of 300 gives 300, while -1, 1000 or 5000 gives 1000. A
    // request of 0 counts as the caller's own choice and is refused below; fromRequest also picks
    // the wording of the budget errors.
    std::int64_t const remaining = state.budgetLeft;
    bool const fromRequest = budgetRequest >= 0 && budgetRequest < remaining;
    request.state = &state;
    request.budget = fromRequest ? budgetRequest : remaining;
    // Cleared before the budget refusal, which therefore reports a cost of 0. Calls refused
    // earlier, for a bad name or a missing module, leave the previous cost standing.
    state.lastCallCost = 0;
    if (request.budget <= 0)
        return R::failure(Error{Error::Kind::Budget, {},
                                fromRequest ? "the call was given no budget" : "the interpreter has used up its budget",
                                {}});

    // Each call may come from another stack depth or thread, so the base is this frame's, not the
    // one create set.
    port::setStack(__builtin_frame_address(0), state.options.cStackBytes);
    port::resetForCall();
    port::Word exception;
    int const failed = port::protectedCall(runProtected, &request, exception);
    // After a failure the counter still holds what was left; it has to be taken before the next
    // line lifts the meter for the work that follows.
    if (failed != 0 && request.progress == Progress::Running) request.unitsLeft = port::budget();
    port::setBudget(port::unmetered);

    std::int64_t used = 0;
    if (request.progress != Progress::NotStarted) {
        // Of a budget of 300, 120 left means 180 used; -50 left means 300, not 350. The max keeps
        // a counter above the budget from giving a negative charge. So used stays between 0 and
        // the budget, which is at most what remained, and budgetLeft neither grows nor falls below
        // 0.
        if (request.unitsLeft < 0)
            used = request.budget;
        else
            used = std::max<std::int64_t>(0, request.budget - request.unitsLeft);
    }
    state.budgetLeft -= used;
    state.lastCallCost = used;

    if (failed != 0) {
        Error error = errorOfException(exception);
        // Only the message is replaced; type and traceback stay. Without a limit from the request,
        // the figure named is the whole life's budget, not the remainder this call began with.
        if (error.kind == Error::Kind::Budget)
            error.message = fromRequest
                                ? fmt::format("the call used up its budget of {} bytecodes", request.budget)
                                : fmt::format("the interpreter used up its budget of {} bytecodes", state.options.budget);
        return R::failure(std::move(error));
    }
    // A missing attribute raises nothing, so failed is 0 here. The units spent on importing the
    // module have been charged all the same.
    if (request.missing != kNoneMissing)
        return R::failure(Error{Error::Kind::NotFound, {},
                                fmt::format("module '{}' has no '{}'", request.module, request.path[request.missing]),
                                {}});
    // run and exec never ask for a result, so they end here with a default Value that nothingOf
    // drops.
    if (!request.resultKept) return R::success(Value());
    Value value;
    std::string path = "the result";
    std::string message;
    bool const converted = fromPython(port::resultRoot(), path, value, message);
    // The root is cleared before the outcome is looked at, so a failed conversion does not keep
    // the object held until a later call.
    port::setResultRoot(port::Word());
    if (!converted) return R::failure(Error{Error::Kind::Conversion, {}, std::move(message), {}});
    return R::success(std::move(value));
}

core::Result<Interpreter::Nothing, Error> nothingOf(core::Result<Value, Error> outcome) {
    using R = core::Result<Interpreter::Nothing, Error>;
    if (!outcome.ok()) return R::failure(outcome.error());
    return R::success(Interpreter::Nothing{});
}

Error notFound(std::string_view module) {
    return Error{Error::Kind::NotFound, {}, fmt::format("no module named '{}'", module), {}};
}

}  // namespace

}  // namespace detail

// Names, module and arguments are checked before any Python runs, so these refusals use no budget
// and leave lastCallCost as it was.
core::Result<Value, Error> Interpreter::call(std::string_view module, std::string_view function,
                                             std::span<Value const> arguments, std::int64_t budget) {
    using R = core::Result<Value, Error>;
    if (state_ == nullptr) return R::failure(detail::usageError("the interpreter has ended"));
    detail::BusyClaim const busy(*state_);
    if (!busy.claimed()) return R::failure(detail::usageError(std::string(kBusyMessage)));
    if (!isDottedName(module)) return R::failure(detail::usageError(fmt::format("'{}' is not a module name", module)));
    if (!isDottedName(function))
        return R::failure(detail::usageError(fmt::format("'{}' is not a function name", function)));
    if (!detail::moduleExists(*state_, module)) return R::failure(detail::notFound(module));
    // All arguments are checked before the first is converted; the path counts from 1, so the
    // first bad one of arguments[0] reads "argument 1".
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string path = fmt::format("argument {}", i + 1);
        if (std::string refusal = detail::checkValue(arguments[i], path); !refusal.empty())
            return R::failure(Error{Error::Kind::Conversion, {}, std::move(refusal), {}});
    }
    Request request;
    request.kind = RequestKind::CallFunction;
    request.module = module;
    request.path = split(function);
    request.arguments = arguments;
    request.resultWanted = true;
    return detail::runRequest(*state_, request, budget);
}

core::Result<Interpreter::Nothing, Error> Interpreter::run(std::string_view module, std::int64_t budget) {
    using R = core::Result<Nothing, Error>;
    if (state_ == nullptr) return R::failure(detail::usageError("the interpreter has ended"));
    detail::BusyClaim const busy(*state_);
    if (!busy.claimed()) return R::failure(detail::usageError(std::string(kBusyMessage)));
    if (!isDottedName(module)) return R::failure(detail::usageError(fmt::format("'{}' is not a module name", module)));
    if (!detail::moduleExists(*state_, module)) return R::failure(detail::notFound(module));
    // resultWanted stays false, so the imported module object is never converted to a Value.
    Request request;
    request.kind = RequestKind::RunModule;
    request.module = module;
    return detail::nothingOf(detail::runRequest(*state_, request, budget));
}

core::Result<Interpreter::Nothing, Error> Interpreter::exec(std::string_view source, std::int64_t budget) {
    using R = core::Result<Nothing, Error>;
    if (state_ == nullptr) return R::failure(detail::usageError("the interpreter has ended"));
    detail::BusyClaim const busy(*state_);
    if (!busy.claimed()) return R::failure(detail::usageError(std::string(kBusyMessage)));
    if (!core::isValidUtf8(source)) return R::failure(detail::usageError("the source is not valid UTF-8 text"));
    Request request;
    request.kind = RequestKind::Execute;
    request.source = source;
    return detail::nothingOf(detail::runRequest(*state_, request, budget));
}

core::Result<Value, Error> Interpreter::eval(std::string_view expression, std::int64_t budget) {
    using R = core::Result<Value, Error>;
    if (state_ == nullptr) return R::failure(detail::usageError("the interpreter has ended"));
    detail::BusyClaim const busy(*state_);
    if (!busy.claimed()) return R::failure(detail::usageError(std::string(kBusyMessage)));
    if (!core::isValidUtf8(expression)) return R::failure(detail::usageError("the source is not valid UTF-8 text"));
    Request request;
    request.kind = RequestKind::Evaluate;
    request.source = expression;
    // Asks for the value, so an expression whose result cannot cross gives a Conversion error even
    // though it ran and was charged.
    request.resultWanted = true;
    return detail::runRequest(*state_, request, budget);
}

// Only collects the charge. callEngine clears it before the function runs and takes the sum off
// the counter afterwards, so the running function itself is not cut short.
void Interpreter::addBudget(std::int64_t units) noexcept {
    if (state_ == nullptr || units <= 0 || !state_->inEngineFunction) return;
    std::int64_t const cap = port::unmetered;
    std::int64_t const added = std::min(units, cap);
    // Adds without overflow by comparing with the room left. If the cap were 100 and 70 were
    // collected, adding 50 would give 100, since 50 > 30, and adding 20 would give 90.
    state_->engineCharge = added > cap - state_->engineCharge ? cap : state_->engineCharge + added;
}

// This and the next two readers take no busy claim, so an engine function may use them. During a
// call they show the total from before it and a last cost of 0, because runRequest charges only at
// the end.
std::int64_t Interpreter::budgetLeft() const noexcept { return state_ == nullptr ? 0 : state_->budgetLeft; }

std::int64_t Interpreter::budgetUsed() const noexcept {
    return state_ == nullptr ? 0 : state_->options.budget - state_->budgetLeft;
}

std::int64_t Interpreter::lastCallCost() const noexcept { return state_ == nullptr ? 0 : state_->lastCallCost; }

}  // namespace vastrel::script
