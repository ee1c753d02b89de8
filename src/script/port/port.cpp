// Start and end of the interpreter, protected calls, the budget counter and
// the port's roots.
#include "script/port/state.h"

#include "script/py/objects/dict.h"
#include "script/py/vm/exceptions.h"
#include "script/py/vm/ops.h"
#include "script/py/vm/vm_objects.h"

#include <cstdio>
#include <cstdlib>

namespace vastrel::script::port {
namespace detail {

// Built on the first call and kept until the process ends, so init and deinit refill and empty
// this one object rather than replace it.
State& state() noexcept {
    static State s;
    return s;
}

}  // namespace detail

using detail::state;

int init(Callbacks const& callbacks, void* heapMemory, std::size_t heapBytes, std::uint64_t maxDepth) {
    auto& s = state();
    if (s.initialised) return 1;
    if (heapMemory == nullptr) return 2;
    s.callbacks = callbacks;
    s.started = false;
    s.nesting = 0;
    s.budgetInstance = Word();
    s.recursionClass = Word();
    s.roots.clear();
    // The runtime and both root ranges are built on the heap, so it comes first; deinit takes them
    // down in the opposite order.
    s.heap.emplace(heapMemory, heapBytes);
    py::RuntimeOptions options;
    options.maxDepth = maxDepth;
    s.runtime.emplace(*s.heap, options);
    s.rootRange.emplace(*s.heap);
    // Emptied before the range is registered, so the collector never meets words left from an
    // earlier interpreter.
    for (Word& w : s.slots) w = Word();
    s.slotRange.emplace(*s.heap, s.slots, detail::kSlotCount);
    // Set before the runtime starts because deinit returns at once while this is false, and the
    // failure path below relies on deinit to clear the half-built state.
    s.initialised = true;
    if (!s.runtime->startUp()) {
        deinit();
        return 2;
    }
    py::Runtime& rt = *s.runtime;
    rt.budget().remaining = unmetered;
    rt.setDepth(0);
    rt.setFinder(&s.finder);
    rt.setOutput([](std::string_view bytes) { writeOutput(bytes); });
    return 0;
}

namespace {

// Runs under protectedCall: an early return with an exception pending makes that call return 1,
// and `started` then stays false.
void startUpBody(void*) {
    auto& s = state();
    py::Runtime& rt = *s.runtime;
    // The class and its one instance come ready from the interpreter; the
    // class has no builtin name, so only the instance is reachable.
    Word const instance = rt.budgetExceededInstance();
    keepAlive(py::typeWord(instance.asObject()->type));
    keepAlive(instance);
    s.budgetInstance = instance;
    Word const recursion = py::typeWord(&py::recursionErrorType);
    keepAlive(recursion);
    s.recursionClass = recursion;
    Word const name = rt.internString("RecursionError");
    if (name.isEmpty()) return;
    (void)py::setItem(rt, rt.builtins(), name, recursion);
}

}  // namespace

void startUp() {
    auto& s = state();
    if (!s.initialised || s.started) return;
    Word exception;
    if (protectedCall(startUpBody, nullptr, exception) == 0) s.started = true;
}

void deinit() {
    auto& s = state();
    if (!s.initialised) return;
    // The ranges refer to the heap and to arrays in the state, so they go before the root list is
    // emptied and before the heap is destroyed.
    s.slotRange.reset();
    s.rootRange.reset();
    s.roots.clear();
    s.roots.shrink_to_fit();
    s.runtime.reset();
    s.heap.reset();
    s.callbacks = Callbacks{};
    for (Word& w : s.slots) w = Word();
    s.nesting = 0;
    s.budgetInstance = Word();
    s.recursionClass = Word();
    s.started = false;
    s.initialised = false;
}

bool initialised() noexcept { return state().initialised; }
bool started() noexcept { return state().started; }
py::Runtime& runtime() noexcept { return *state().runtime; }

void setStack(void const* top, std::size_t bytes) noexcept {
    if (state().initialised) runtime().setStack(top, bytes);
}

std::size_t heapUsed() noexcept { return state().initialised ? state().heap->used() : 0; }

void resetForCall() noexcept {
    if (state().initialised) runtime().resetForCall();
}

std::int64_t callDepth() noexcept {
    return state().initialised ? static_cast<std::int64_t>(runtime().depth()) : 0;
}
std::uint64_t maxDepth() noexcept { return state().initialised ? runtime().maxDepth() : 0; }
int protectedNesting() noexcept { return state().nesting; }

int protectedCall(ProtectedFunction function, void* argument, Word& exception) {
    auto& s = state();
    if (!s.initialised) {
        exception = Word();
        return 1;
    }
    py::Runtime& rt = *s.runtime;
    // Only the call that finds nesting at 0 is outermost. If its function makes another protected
    // call, that one finds 1, so it neither resets the depth nor writes the failed slot.
    bool const outermost = s.nesting++ == 0;
    // An exception left pending between protected calls was raised outside
    // every one of them.
    if (outermost && rt.hasPending()) fatalUncaught();
    if (outermost) rt.setDepth(0);
    function(argument);
    --s.nesting;
    if (!rt.hasPending()) return 0;
    // Taking the exception also clears it from the runtime, so an enclosing protected call goes on
    // with nothing pending unless its function raises again.
    Word const escaped = rt.takePending();
    // A successful call leaves this slot alone, so lastException still gives the earlier failure.
    // An inner call's exception is not rooted here; its caller has to keep it alive.
    if (outermost) s.slots[detail::kFailedSlot] = escaped;
    exception = escaped;
    return 1;
}

std::int64_t budget() noexcept { return state().initialised ? runtime().budget().remaining : unmetered; }
void setBudget(std::int64_t remaining) noexcept {
    if (state().initialised) runtime().budget().remaining = remaining;
}

Word raiseBudgetExceeded() noexcept {
    // Outside a protected call nobody would take the exception, so the process ends here rather
    // than at the next outermost call.
    if (state().nesting == 0) fatalUncaught();
    return runtime().raiseBudgetExceeded();
}

Word raiseRecursionError() {
    if (state().nesting == 0) fatalUncaught();
    return runtime().raiseRecursionError();
}

void keepAlive(Word object) {
    auto& s = state();
    if (!s.initialised) return;
    // Capacity goes 16, 32, 64 and so on. Growing moves the array while the range still points at
    // the old one, so nothing between here and `set` may allocate on the interpreter's heap.
    // Entries are not checked for duplicates: keeping an object twice takes two places.
    if (s.roots.size() == s.roots.capacity()) s.roots.reserve(s.roots.empty() ? 16 : 2 * s.roots.size());
    s.roots.push_back(object);
    s.rootRange->set(s.roots.data(), s.roots.size());
}

std::size_t rootListSize() noexcept { return state().roots.size(); }
void setResultRoot(Word object) noexcept { state().slots[detail::kResultSlot] = object; }
Word resultRoot() noexcept { return state().slots[detail::kResultSlot]; }
Word lastException() noexcept { return state().slots[detail::kFailedSlot]; }

Word budgetExceeded() noexcept { return state().budgetInstance; }
Word recursionErrorClass() noexcept { return state().recursionClass; }

void fatalUncaught() noexcept {
    std::fputs(fatalLine.data(), stderr);
    std::fputc('\n', stderr);
    // Flushed by hand because abort need not write out buffered streams.
    std::fflush(stderr);
    std::abort();
}

void writeOutput(std::string_view bytes) {
    Callbacks const& c = state().callbacks;
    if (c.output != nullptr) c.output(c.userData, bytes.data(), bytes.size());
}

}  // namespace vastrel::script::port
