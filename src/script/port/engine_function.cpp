// Engine function objects: Python callables that hand their positional
// arguments to the Interpreter's engine-call callback by number.
#include "script/port/bridge.h"
#include "script/port/state.h"

#include "script/py/vm/exceptions.h"
#include "script/py/modules/native_module_table.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/str_object.h"
#include "script/py/vm/tracer.h"
#include "script/py/vm/vm_objects.h"

namespace vastrel::script::port {

using detail::state;

namespace {

// The header comes first so that a pointer to it and a pointer to the whole object are the same
// address, which the casts through py::as rely on.
struct EngineFunction {
    py::Object header;
    Word name;  // str
    std::uint64_t index;
};

void traceEngineFunction(py::Object const* self, py::Tracer& tracer) {
    // The name is the only word in the object. Left unvisited, its str could be collected while
    // engineFunctionRepr still needs it.
    tracer.visit(py::as<EngineFunction>(self)->name);
}

Word engineFunctionRepr(py::Runtime& rt, Word self) {
    std::string text = "<engine function ";
    text += py::asStr(py::as<EngineFunction>(self.asObject())->name)->text();
    text += '>';
    return rt.newString(text);
}

Word callEngineFunction(py::Runtime& rt, Word callable, std::span<Word const> arguments, Word keywordNames) {
    // Keywords are refused before the callback runs, since it is handed only a count and an array
    // and could not tell them from positional arguments.
    if (py::keywordCountOf(keywordNames) != 0) return rt.raise(&py::typeErrorType, positionalOnlyMessage);
    Callbacks const& c = state().callbacks;
    if (c.callEngine == nullptr) return rt.raise(&py::runtimeErrorType, "no engine functions in this interpreter");
    std::uint64_t const index = py::as<EngineFunction>(callable.asObject())->index;
    Word result;
    int status = 1;
    // The callback is the Interpreter's and catches its own; this guard only
    // makes sure that nothing of the engine's unwinds through the machine.
    try {
        status = c.callEngine(c.userData, index, arguments.size(), arguments.data(), &result);
    } catch (...) {
        // An exception left pending by the interrupted callback is dropped first, so that only the
        // new one is reported. Whatever C++ exception was thrown, the script sees a MemoryError.
        if (rt.hasPending()) rt.clearPending();
        return rt.raiseNoMemory();
    }
    if (status == 0) {
        // An empty word means "raised" to the interpreter. Passing one on with nothing pending
        // would break that rule, so it becomes an error of its own.
        if (result.isEmpty()) return rt.raise(&py::runtimeErrorType, "the engine function gave no result");
        return result;
    }
    // After a failing status the exception object in `result` goes first, then one that is already
    // pending, and only when there is neither the general RuntimeError below.
    if (py::isException(result)) return rt.raiseException(result);
    if (rt.hasPending()) return Word();
    return rt.raise(&py::runtimeErrorType, "the engine function failed");
}

// The address of this one object is what identifies engine functions; isEngineFunction compares
// pointers and ignores the name "function".
py::Type const engineFunctionType{{&py::typeType},
                                  "function",
                                  0,
                                  nullptr,
                                  traceEngineFunction,
                                  {.repr = engineFunctionRepr, .call = callEngineFunction}};

}  // namespace

bool isEngineFunction(Word object) noexcept {
    return object.isObject() && object.asObject()->type == &engineFunctionType;
}

std::uint64_t engineFunctionIndex(Word object) noexcept {
    // The object is cast without a check, so callers ask isEngineFunction first.
    return py::as<EngineFunction>(object.asObject())->index;
}

bool addEngineFunction(Word module, std::string_view name, std::uint64_t index) {
    py::Runtime& rt = runtime();
    // Interning the name and making the function may both start a collection, so the module and
    // the name are rooted before the function is made.
    py::RootedWord keepModule(rt.heap(), module);
    py::RootedWord nameWord(rt.heap(), rt.internString(name));
    if (nameWord.get().isEmpty()) return false;
    auto* function = rt.heap().make<EngineFunction>(&engineFunctionType);
    if (function == nullptr) {
        (void)rt.raiseNoMemory();
        return false;
    }
    // The new function is not rooted until its fields are set. Nothing between make and
    // keepFunction allocates, and that must stay so.
    function->name = nameWord.get();
    function->index = index;
    py::RootedWord keepFunction(rt.heap(), Word::object(&function->header));
    // Storing may allocate as well, which is why all three words are held here; false means that
    // it raised.
    return py::setAttribute(rt, keepModule.get(), nameWord.get(), keepFunction.get());
}

}  // namespace vastrel::script::port
