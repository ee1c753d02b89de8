// Frames on the machine's word stack: starting a function's or a module's
// frame with its arguments bound and its cells made, the making of
// generators (their resumption: generators.cpp), and what super() reads
// from its caller's frame.
#include "script/py/vm/runtime.h"

#include "script/py/objects/arrays.h"
#include "script/py/vm/call_binding.h"
#include "script/py/vm/exceptions.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <cstring>

namespace vastrel::script::py {

// Manages the frames that lie end to end on one word stack: a new frame begins where the top one
// ends. pushFrame lays out and clears the words, and pushModuleFrame and pushFunctionFrame then
// fill them; for a generator function, makeGenerator moves the bound frame to the heap and pops
// it. The collector's root range is set again after each push and pop, so it ends with the top
// frame. A frame takes its unit of call depth only when it is fully bound, so popping a half-built
// one leaves the depth alone.
void Runtime::syncRange() noexcept {
    stackRange_.set(stack_.get(), frames_.empty() ? 0 : frames_.back().end);
}

// Returns null with RecursionError raised when the words do not fit; nothing has been changed by
// then. `clearFrom` is 0 for a fresh frame and the number of saved words for a resumed generator.
Frame* Runtime::pushFrame(Code* code, std::size_t clearFrom, bool entry) {
    std::size_t const fastCount =
        asTuple(code->varnames)->length + asTuple(code->cellvars)->length + asTuple(code->freevars)->length;
    std::size_t const base = frames_.empty() ? 0 : frames_.back().end;
    // With 2 fast locals and a stack size of 3 the frame has 6 + 2 + 3 = 11 words: fast locals
    // from word 6, value stack from word 8.
    std::size_t const size = frame_slot::kHeader + fastCount + code->stackSize;
    if (base + size > options_.stackWords) {
        raiseRecursionError();
        return nullptr;
    }
    // The words below `clearFrom` the caller writes at once (a resumed
    // generator's saved words).
    std::size_t const cleared = clearFrom < size ? clearFrom : size;
    // Words left by earlier frames must go before syncRange() below makes this stretch visible to
    // the collector.
    std::memset(static_cast<void*>(stack_.get() + base + cleared), 0, (size - cleared) * sizeof(Word));
    Frame& frame = frames_.emplace_back();
    frame.code = code;
    frame.base = base;
    frame.fast = base + frame_slot::kHeader;
    frame.stackBase = frame.fast + fastCount;
    frame.end = base + size;
    frame.sp = frame.stackBase;
    frame.entry = entry;
    Word* slots = stack_.get() + base;
    // A resumed generator brings these slots along in its saved words, so only a fresh frame sets
    // them here.
    if (cleared == 0) {
        slots[frame_slot::kFunction] = Word::none();
        slots[frame_slot::kCode] = Word::object(&code->header);
        slots[frame_slot::kBuiltins] = builtins();
    }
    syncRange();
    return &frame;
}

void Runtime::popFrame() noexcept {
    // Only a counted frame gives a unit back; module frames and frames whose binding failed never
    // took one.
    if (frames_.back().counted) --depth_;
    frames_.pop_back();
    syncRange();
}

bool Runtime::pushModuleFrame(Code* code, Word globals, bool entry) {
    RootedWord keep(heap_, globals);
    Frame* frame = pushFrame(code, 0, entry);
    if (frame == nullptr) return false;
    Word* slots = stack_.get() + frame->base;
    slots[frame_slot::kGlobals] = keep.get();
    // At module level the locals are the globals, so both slots hold the same dict.
    slots[frame_slot::kLocals] = keep.get();
    return true;
}

// Binds in a fixed order: arguments, then cells, which take over captured arguments, then the
// closure's cells. True means either a running frame or, for a generator function, a generator
// left in roots_.
bool Runtime::pushFunctionFrame(Word function, Word const* arguments, std::size_t count, Word keywordNames,
                                bool entry) {
    if (depth_ >= options_.maxDepth) {
        raiseRecursionError();
        return false;
    }
    Function const* f = asFunction(function);
    Code* code = asCode(f->code);
    // The function is held by the caller's stack (or the native caller), and
    // lands in the frame before anything allocates.
    Frame* frame = pushFrame(code, 0, entry);
    if (frame == nullptr) return false;
    std::size_t const base = frame->base;
    std::size_t const fastOffset = frame->fast;
    Word* slots = stack_.get() + base;
    slots[frame_slot::kFunction] = function;
    slots[frame_slot::kGlobals] = f->globals;
    Word* fast = stack_.get() + fastOffset;
    // Positional arguments that fill the parameters exactly need no binding.
    bool const exact = (keywordNames.isEmpty() || asTuple(keywordNames)->length == 0) && count == code->argCount &&
                       code->keywordOnlyCount == 0 &&
                       (code->flags & (code_flags::kVarArgs | code_flags::kVarKeywords)) == 0;
    if (exact) {
        // Skipped for no arguments, since `arguments` may then be null and memcpy asks for valid
        // pointers.
        if (count != 0) std::memcpy(static_cast<void*>(fast), arguments, count * sizeof(Word));
    } else if (!bindArguments(*this, function, arguments, count, keywordNames, fast)) {
        popFrame();
        return false;
    }
    std::uint64_t const locals = asTuple(code->varnames)->length;
    std::uint64_t const cells = asTuple(code->cellvars)->length;
    std::uint64_t const frees = asTuple(code->freevars)->length;
    if (cells > 0) {
        // The parameters come first in varnames, with *args and **kwargs after the named ones:
        // `def f(a, *, b, **kw)` gives 1 + 1 + 0 + 1 = 3. Only these can have a value already.
        std::uint64_t const parameters = code->argCount + code->keywordOnlyCount +
                                         ((code->flags & code_flags::kVarArgs) != 0 ? 1 : 0) +
                                         ((code->flags & code_flags::kVarKeywords) != 0 ? 1 : 0);
        for (std::uint64_t i = 0; i < cells; ++i) {
            Cell* cell = heap_.make<Cell>(&cellType);
            if (cell == nullptr) {
                popFrame();
                raiseNoMemory();
                return false;
            }
            Word const name = asTuple(code->cellvars)->items()[i];
            for (std::uint64_t j = 0; j < parameters && j < locals; ++j) {
                Word const parameter = asTuple(code->varnames)->items()[j];
                if (parameter == name || asStr(parameter)->text() == asStr(name)->text()) {
                    // From here on the captured parameter lives in its cell, which is why
                    // callerClassAndSelf looks there for the first argument.
                    cell->value = fast[j];
                    break;
                }
            }
            fast[locals + i] = Word::object(&cell->header);
        }
    }
    Function const* fn = asFunction(slots[frame_slot::kFunction]);
    // The function's own cells are shared, not copied, so a write on either side is seen by both.
    // With 3 locals and 1 cell the first lands in fast[4].
    for (std::uint64_t i = 0; i < frees; ++i) fast[locals + cells + i] = asTuple(fn->closure)->items()[i];
    if ((code->flags & code_flags::kGenerator) != 0) return makeGenerator();
    frames_.back().counted = true;
    ++depth_;
    return true;
}

bool Runtime::makeGenerator() {
    // The bound frame is on the stack (rooted) while the generator is made.
    Frame const top = frames_.back();
    std::size_t const size = top.end - top.base;
    // Room for the whole frame, although only the words below the value stack are filled now;
    // later suspensions also save stack values.
    WordArray* words = newWordArray(heap_, size);
    if (words == nullptr) {
        popFrame();
        raiseNoMemory();
        return false;
    }
    RootedWord keepWords(heap_, Word::object(&words->header));
    auto* generator = heap_.make<Generator>(&generatorType);
    if (generator == nullptr) {
        popFrame();
        raiseNoMemory();
        return false;
    }
    Word* slots = stack_.get() + top.base;
    generator->function = slots[frame_slot::kFunction];
    generator->frame = keepWords.get();
    generator->ip = 0;
    generator->stackTop = static_cast<std::uint32_t>(top.stackBase - top.base);
    generator->state = kGeneratorCreated;
    generator->handled = Word::none();
    for (std::size_t i = 0; i < generator->stackTop; ++i) words->items()[i] = slots[i];
    // The generator is rooted here before its frame goes. No frame of it is left on the stack when
    // this returns true.
    roots_[kMadeGenerator] = Word::object(&generator->header);
    popFrame();
    return true;
}

bool Runtime::callerClassAndSelf(Word& cls, Word& self) {
    if (frames_.empty() || frames_.back().code->argCount == 0) {
        raise(&runtimeErrorType, "super(): no arguments");
        return false;
    }
    Frame const& top = frames_.back();
    Code const* code = top.code;
    Word const* fast = stack_.get() + top.fast;
    std::uint64_t const locals = asTuple(code->varnames)->length;
    std::uint64_t const cells = asTuple(code->cellvars)->length;
    self = fast[0];
    // A first argument that closures capture lives in its cell.
    for (std::uint64_t i = 0; i < cells; ++i)
        if (asStr(asTuple(code->cellvars)->items()[i])->text() == asStr(asTuple(code->varnames)->items()[0])->text())
            self = asCell(fast[locals + i])->value;
    Tuple const* frees = asTuple(code->freevars);
    for (std::uint64_t i = 0; i < frees->length; ++i) {
        if (asStr(frees->items()[i])->text() == "__class__") {
            cls = asCell(fast[locals + cells + i])->value;
            // A cell that is still empty is reported like a missing one.
            if (cls.isEmpty()) break;
            if (self.isEmpty()) {
                raise(&runtimeErrorType, "super(): arg[0] deleted");
                return false;
            }
            return true;
        }
    }
    raise(&runtimeErrorType, "super(): __class__ cell not found");
    return false;
}

}  // namespace vastrel::script::py
