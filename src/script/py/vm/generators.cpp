// Resuming generators, and what callers do to them from outside: send,
// throw and close. An exception thrown in starts unwinding at the yield
// the generator waits on; while that yield belongs to a `yield from`, the
// inner iterator sees the exception (or the close) first, as the
// delegation asks.
#include "script/py/vm/generators.h"

#include "script/py/objects/arrays.h"
#include "script/py/vm/class_object.h"
#include "script/py/vm/exceptions.h"
#include "script/py/objects/identity.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <fmt/format.h>

#include <array>
#include <cstring>

namespace vastrel::script::py {

namespace {

// Runs generators from their saved words and carries values and exceptions between a generator,
// its caller and the inner iterator of a `yield from`. resumeGenerator does the running;
// generatorThrow offers an exception to the inner iterator before it resumes, and generatorClose
// is a throw of GeneratorExit with its outcome judged. Inside the machine a flag tells a returned
// value from a yielded one, while scripts see StopIteration; raiseStopIterationWith and
// stopIterationValue translate between the two. An empty Word from resumeGenerator means that an
// exception is pending.
bool isInstanceOf(Word w, Type const* type) noexcept { return w.isObject() && isSubtype(typeOfWord(w), type); }

// A StopIteration leaving a generator's frame becomes RuntimeError, so a
// loop over the generator cannot mistake it for the generator's end.
void replaceStopIteration(Runtime& rt) {
    if (!isInstanceOf(rt.pending(), &stopIterationType)) return;
    // Taken out of the pending slot and rooted, since raising the RuntimeError allocates.
    RootedWord stop(rt.heap(), rt.takePending());
    if (rt.raise(&runtimeErrorType, "generator raised StopIteration").isEmpty() && !rt.hasPending()) return;
    if (!isException(rt.pending()) || rt.pending() == stop.get()) return;
    ExceptionObject* e = asException(rt.pending());
    // The same links that `raise ... from stop` sets: the StopIteration is shown as the cause, and
    // the context is not printed a second time.
    e->cause = stop.get();
    e->context = stop.get();
    e->suppressContext = 1;
}

// While the generator waits on the yield of a `yield from`, the inner
// iterator lies on top of its saved stack and a Send instruction comes
// right before the yield: its jump target is where the `yield from` ends.
bool waitsInYieldFrom(Generator const* g, Word& inner, std::uint32_t& exit) {
    // `ip` names the next instruction, so the yield is at ip - 1 and the Send at ip - 2; with a
    // smaller ip those reads would fall before the code.
    if (g->state != kGeneratorSuspended || g->ip < 2) return false;
    Code const* code = asCode(asFunction(g->function)->code);
    std::uint32_t const* ins = code->instructions();
    // The low byte of an instruction is its opcode, the upper 24 bits its argument.
    if ((ins[g->ip - 1] & 0xffu) != static_cast<std::uint32_t>(Opcode::YieldValue)) return false;
    if ((ins[g->ip - 2] & 0xffu) != static_cast<std::uint32_t>(Opcode::Send)) return false;
    exit = ins[g->ip - 2] >> 8;
    // A jump target too big for 24 bits has its upper part in an ExtendedArg before the Send:
    // argument 5 with a prefix of 1 gives 5 + (1 << 24) = 16777221. The target has 32 bits, so a
    // second prefix would have nothing to add and the loop stops.
    for (std::uint32_t at = g->ip - 2, shift = 24; at > 0; --at, shift += 24) {
        if ((ins[at - 1] & 0xffu) != static_cast<std::uint32_t>(Opcode::ExtendedArg) || shift >= 32) break;
        exit |= (ins[at - 1] >> 8) << shift;
    }
    // stackTop counts words from the frame's start, header included, so the top value is one below
    // it.
    inner = as<WordArray>(g->frame.asObject())->items()[g->stackTop - 1];
    return true;
}

// Closes an inner iterator of `yield from`: generators by close(), others
// by their close method when they have one. False with the exception set.
bool closeInner(Runtime& rt, Word inner) {
    // generatorClose gives None on success, so only an empty result is a failure.
    if (isGenerator(inner)) return !generatorClose(rt, inner).isEmpty();
    RootedWord keep(rt.heap(), inner);
    Word name = rt.internString("close");
    if (name.isEmpty()) return false;
    Word method = getAttribute(rt, keep.get(), name);
    if (method.isEmpty()) {
        // An iterator without a close method needs no closing. Any other exception from the lookup
        // is a failure.
        if (!isInstanceOf(rt.pending(), &attributeErrorType)) return false;
        rt.clearPending();
        return true;
    }
    RootedWord keepMethod(rt.heap(), method);
    // What close returns is dropped; only whether it raised matters.
    return !rt.call(keepMethod.get(), {}).isEmpty();
}

// Gives the exception to the inner iterator of a `yield from`. Returns
// what the inner one yielded (`done` false), or what it returned (`done`
// true); empty with the exception the inner one raised pending, or with
// nothing pending when the inner iterator has no throw method.
Word throwIntoInner(Runtime& rt, Word inner, Word exception, bool& done) {
    done = false;
    if (isGenerator(inner)) return generatorThrow(rt, inner, exception, done);
    RootedWord keepInner(rt.heap(), inner);
    RootedWord keepException(rt.heap(), exception);
    Word name = rt.internString("throw");
    if (name.isEmpty()) return Word();
    Word method = getAttribute(rt, keepInner.get(), name);
    if (method.isEmpty()) {
        // Clearing the AttributeError gives the result that means no throw method: empty with
        // nothing pending. Other exceptions stay pending and count as raised by the inner
        // iterator.
        if (isInstanceOf(rt.pending(), &attributeErrorType)) rt.clearPending();
        return Word();
    }
    RootedWord keepMethod(rt.heap(), method);
    Word const argument = keepException.get();
    Word result = rt.call(keepMethod.get(), std::span<Word const>(&argument, 1));
    // StopIteration is how the inner iterator returns, so it becomes the value of the `yield from`
    // and not an error.
    if (result.isEmpty() && isInstanceOf(rt.pending(), &stopIterationType)) {
        done = true;
        return stopIterationValue(rt.takePending());
    }
    return result;
}

using Args = std::span<Word const>;

bool noKeywords(Runtime& rt, std::string_view name, Word names) {
    // A call without keywords may pass either no names at all or an empty tuple.
    if (names.isEmpty() || asTuple(names)->length == 0) return true;
    rt.raiseFormat(&typeErrorType, "{}() takes no keyword arguments", name);
    return false;
}

// throw(exception), throw(type), throw(type, value): the instance to raise.
Word thrownInstance(Runtime& rt, Args args) {
    // Needs at least one argument, which throwMethod has checked.
    Word const first = args[0];
    if (isException(first)) {
        if (args.size() > 1 && !args[1].isNone())
            return rt.raise(&typeErrorType, "instance exception may not have a separate value");
        return first;
    }
    bool const isExceptionClass = (isTypeObject(first) && isExceptionType(asTypeObject(first))) ||
                                  (isClass(first) && isExceptionType(asTypeObject(first)));
    if (!isExceptionClass)
        return rt.raiseFormat(&typeErrorType,
                              "exceptions must be classes or instances deriving from BaseException, not {}",
                              typeName(first));
    Word made;
    if (args.size() > 1 && !args[1].isNone()) {
        // A value that is already an exception is raised as it is, and the class given with it is
        // not used. Any other value becomes the one argument of the class: throw(ValueError, "x")
        // raises ValueError("x").
        if (isException(args[1])) return args[1];
        made = rt.call(first, args.subspan(1, 1));
    } else {
        made = rt.call(first, {});
    }
    if (made.isEmpty()) return made;
    // Calling a class can give back something else than an instance of it, so the result is
    // checked too.
    if (!isException(made))
        return rt.raiseFormat(&typeErrorType, "calling {} should have returned an instance of BaseException, not {}",
                              typeName(first), typeName(made));
    return made;
}

Word sendMethod(Runtime& rt, Word self, Args args, Word names) {
    if (!noKeywords(rt, "send", names)) return Word();
    if (args.size() != 1)
        return rt.raiseFormat(&typeErrorType, "generator.send() takes exactly one argument ({} given)", args.size());
    bool finished = false;
    RootedWord keep(rt.heap(), self);
    Word value = rt.resumeGenerator(self, args[0], finished);
    if (value.isEmpty() || !finished) return value;
    // The generator returned instead of yielding; the script gets its return value inside a
    // StopIteration.
    return raiseStopIterationWith(rt, value);
}

Word throwMethod(Runtime& rt, Word self, Args args, Word names) {
    if (!noKeywords(rt, "throw", names)) return Word();
    if (args.empty() || args.size() > 3)
        return rt.raiseFormat(&typeErrorType, "throw expected at least 1 argument{}, got {}",
                              args.empty() ? "" : "s", args.size());
    RootedWord keep(rt.heap(), self);
    // Rooted because the instance may have been made just now, with nothing else holding it.
    RootedWord exception(rt.heap(), thrownInstance(rt, args));
    if (exception.get().isEmpty()) return Word();
    bool finished = false;
    Word value = generatorThrow(rt, keep.get(), exception.get(), finished);
    if (value.isEmpty() || !finished) return value;
    return raiseStopIterationWith(rt, value);
}

Word closeMethod(Runtime& rt, Word self, Args args, Word names) {
    if (!noKeywords(rt, "close", names)) return Word();
    if (!args.empty())
        return rt.raiseFormat(&typeErrorType, "generator.close() takes no arguments ({} given)", args.size());
    return generatorClose(rt, self);
}

Word nextMethod(Runtime& rt, Word self, Args args, Word names) {
    if (!noKeywords(rt, "__next__", names)) return Word();
    if (!args.empty())
        return rt.raiseFormat(&typeErrorType, "generator.__next__() takes no arguments ({} given)", args.size());
    Word item = nextItem(rt, self);
    // nextItem marks the end with an unbound Word and raises nothing, so the StopIteration that a
    // script expects is raised here.
    if (item.isEmpty() || !item.isUnbound()) return item;
    return raiseStopIterationWith(rt, Word::none());
}

Word iterMethod(Runtime& rt, Word self, Args args, Word names) {
    if (!noKeywords(rt, "__iter__", names)) return Word();
    if (!args.empty())
        return rt.raiseFormat(&typeErrorType, "generator.__iter__() takes no arguments ({} given)", args.size());
    // A generator is its own iterator, so a loop over it goes on from where it stands.
    return self;
}

// These constants are what findGeneratorMethod hands out; the name in each is the one it searches
// by.
NativeFunction const sendFunction{{&nativeFunctionType}, "send", sendMethod};
NativeFunction const throwFunction{{&nativeFunctionType}, "throw", throwMethod};
NativeFunction const closeFunction{{&nativeFunctionType}, "close", closeMethod};
NativeFunction const nextFunction{{&nativeFunctionType}, "__next__", nextMethod};
NativeFunction const iterFunction{{&nativeFunctionType}, "__iter__", iterMethod};

}  // namespace

// Runs the generator until it yields, returns or raises. `sent` becomes the value of the yield it
// waits on; a `thrown` that is not empty is raised at that yield instead. A yielded value comes
// back with `finished` false, a returned one with `finished` true.
Word Runtime::resumeGenerator(Word generatorWord, Word sent, bool& finished, Word thrown) {
    finished = false;
    // The depth check comes first: even a finished generator counts as a
    // resumption.
    if (depth_ >= options_.maxDepth) return raiseRecursionError();
    Generator* g = asGenerator(generatorWord);
    // The saved words are stale while the generator runs, so a second frame must not be started
    // from them.
    if (g->state == kGeneratorRunning) return raise(&valueErrorType, "generator already executing");
    if (g->state == kGeneratorFinished) {
        // Nothing is left that could catch it, so the exception goes straight back to the caller.
        if (!thrown.isEmpty()) return reraise(thrown);
        finished = true;
        return Word::none();
    }
    if (g->state == kGeneratorCreated) {
        if (!thrown.isEmpty()) {
            // Nothing ran yet, so nothing can catch it.
            g->state = kGeneratorFinished;
            return reraise(thrown);
        }
        // No yield is waiting yet, so there is nothing that could take the value. None is what a
        // plain next sends.
        if (!sent.isNone()) return raise(&typeErrorType, "can't send non-None value to a just-started generator");
    }
    if (!checkCStack()) return Word();
    RootedWord keep(heap_, generatorWord);
    RootedWord keepSent(heap_, sent);
    RootedWord keepThrown(heap_, thrown);
    Code* code = asCode(asFunction(g->function)->code);
    // The saved words will cover the first stackTop words, so only the rest is cleared. As an
    // entry frame it makes runFrames() return here when it is left.
    Frame* frame = pushFrame(code, g->stackTop, true);
    if (frame == nullptr) return Word();
    g = asGenerator(keep.get());
    Word* slots = stack_.get() + frame->base;
    auto const* words = as<WordArray>(g->frame.asObject());
    // pushFrame has already put these words in the root range without clearing them, so nothing
    // may allocate between that call and this copy.
    std::memcpy(static_cast<void*>(slots), words->items(), g->stackTop * sizeof(Word));
    slots[frame_slot::kGenerator] = keep.get();
    frame->ip = g->ip;
    frame->sp = frame->base + g->stackTop;
    // The sent value goes on top of the stack as the result of the waiting yield. A first start
    // has no such yield, and with an exception the yield gives no result.
    if (g->state == kGeneratorSuspended && keepThrown.get().isEmpty()) stack_[frame->sp++] = keepSent.get();
    // popFrame gives this unit of depth back when the frame goes.
    frame->counted = true;
    ++depth_;
    g->state = kGeneratorRunning;
    // A generator has its own exception being handled, kept while it is
    // suspended inside an except block.
    RootedWord outerHandled(heap_, handled());
    setHandled(g->handled);
    if (!keepThrown.get().isEmpty()) {
        // The exception is made pending before any instruction runs, and the flag tells the run to
        // start by unwinding.
        raiseException(keepThrown.get());
        throwOnEntry_ = true;
    }
    Word result = runFrames();
    RootedWord keepResult(heap_, result);
    g = asGenerator(keep.get());
    // The state left by the run tells a return from a yield.
    finished = g->state == kGeneratorFinished;
    // Kept only when the generator can go on. The caller's own handled exception is put back right
    // after, so a generator suspended in an except block does not change what a bare `raise` means
    // outside.
    g->handled = finished ? Word::none() : handled();
    setHandled(outerHandled.get());
    if (result.isEmpty()) replaceStopIteration(*this);
    return keepResult.get();
}

// Throws at the innermost place that waits: with a chain of `yield from`, each generator passes
// the exception to its inner one first. The result is as for resumeGenerator.
Word generatorThrow(Runtime& rt, Word generator, Word exception, bool& finished) {
    finished = false;
    RootedWord keep(rt.heap(), generator);
    RootedWord thrown(rt.heap(), exception);
    Word innerWord;
    std::uint32_t exit = 0;
    // At the depth limit the inner iterator is left alone, and the resumption at the end raises
    // RecursionError.
    if (rt.depth() < rt.maxDepth() && waitsInYieldFrom(asGenerator(generator), innerWord, exit)) {
        RootedWord inner(rt.heap(), innerWord);
        // The outer generator counts as running while the inner one works.
        asGenerator(keep.get())->state = kGeneratorRunning;
        Word result;
        bool done = false;
        if (isInstanceOf(thrown.get(), &generatorExitType)) {
            // The inner iterator is closed, then GeneratorExit (or what the
            // closing raised) goes on into this generator.
            if (!closeInner(rt, inner.get())) thrown.set(rt.takePending());
        } else {
            // An inner iterator without a throw method leaves nothing
            // pending: the exception then goes on as it is.
            result = throwIntoInner(rt, inner.get(), thrown.get(), done);
            // What the inner iterator raised takes the place of the original exception and is
            // thrown at the outer yield, where the generator's own except blocks can catch it.
            if (rt.hasPending()) thrown.set(rt.takePending());
        }
        Generator* g = asGenerator(keep.get());
        // Set back before each way out, as resumeGenerator refuses a running generator.
        g->state = kGeneratorSuspended;
        if (!result.isEmpty()) {
            // The inner iterator caught the exception and yielded. That value goes straight to the
            // caller, and this generator stays at the same `yield from` without having run.
            if (!done) return result;
            // The `yield from` ends with the inner iterator's value, which
            // takes the iterator's place on the stack.
            g->stackTop -= 1;
            // With stackTop 10 the iterator was word 9; it is now 9, so the resumption pushes the
            // result into that very word and goes on after the `yield from`.
            g->ip = exit;
            return rt.resumeGenerator(keep.get(), result, finished);
        }
    }
    // Reached with the original exception, or with the one that closing or throwing into the inner
    // iterator raised.
    return rt.resumeGenerator(keep.get(), Word::none(), finished, thrown.get());
}

// Returns None when the generator has ended, or an empty Word with the exception that got out of
// it.
Word generatorClose(Runtime& rt, Word generator) {
    Generator* g = asGenerator(generator);
    // A generator that never started has no finally blocks to run, so marking it finished is
    // enough. Closing twice does no harm.
    if (g->state == kGeneratorCreated || g->state == kGeneratorFinished) {
        g->state = kGeneratorFinished;
        return Word::none();
    }
    if (g->state == kGeneratorRunning) return rt.raise(&valueErrorType, "generator already executing");
    RootedWord keep(rt.heap(), generator);
    RootedWord argsWord(rt.heap(), Word());
    Tuple* none = newTuple(rt.heap(), 0);
    if (none == nullptr) return rt.raiseNoMemory();
    argsWord.set(Word::object(&none->header));
    ExceptionObject* e = newExceptionObject(rt, &generatorExitType, argsWord.get());
    if (e == nullptr) return rt.raiseNoMemory();
    RootedWord exit(rt.heap(), Word::object(&e->header));
    bool finished = false;
    // Through generatorThrow, so an inner iterator is closed before the generator itself sees
    // GeneratorExit.
    Word result = generatorThrow(rt, keep.get(), exit.get(), finished);
    if (!result.isEmpty()) {
        // A result that is not final means the generator caught the exception and yielded again.
        // If it returned instead, the close succeeded and the returned value is dropped.
        if (!finished) return rt.raise(&runtimeErrorType, "generator ignored GeneratorExit");
        return Word::none();
    }
    // Both are normal ends of a close. Any other exception, from a finally block for instance,
    // stays pending for the caller.
    if (isInstanceOf(rt.pending(), &generatorExitType) || isInstanceOf(rt.pending(), &stopIterationType)) {
        rt.clearPending();
        return Word::none();
    }
    return Word();
}

// One step of a `yield from`: hands `sent` to the inner iterator and returns what it yields, or
// with `finished` true the value that the whole expression gets.
Word yieldFromStep(Runtime& rt, Word inner, Word sent, bool& finished) {
    finished = false;
    // Generators are resumed directly, so their return value arrives through the flag without a
    // StopIteration being made.
    if (isGenerator(inner)) return rt.resumeGenerator(inner, sent, finished);
    // None asks only for the next item, so plain iterators without a send method work here. Their
    // end carries no value, and `yield from [1, 2]` gives None.
    if (sent.isNone()) {
        Word item = nextItem(rt, inner);
        if (item.isUnbound()) {
            finished = true;
            return Word::none();
        }
        return item;
    }
    RootedWord keepInner(rt.heap(), inner);
    RootedWord keepSent(rt.heap(), sent);
    Word name = rt.internString("send");
    if (name.isEmpty()) return name;
    Word method = getAttribute(rt, keepInner.get(), name);
    // A value other than None needs a send method; without one the AttributeError goes on into the
    // delegating generator.
    if (method.isEmpty()) return method;
    RootedWord keepMethod(rt.heap(), method);
    Word const argument = keepSent.get();
    Word result = rt.call(keepMethod.get(), std::span<Word const>(&argument, 1));
    if (result.isEmpty() && isInstanceOf(rt.pending(), &stopIterationType)) {
        finished = true;
        return stopIterationValue(rt.takePending());
    }
    return result;
}

// None gives a StopIteration without args, another value becomes its single argument: 5 gives args
// (5,). A tuple is wrapped as one argument and not spread.
Word raiseStopIterationWith(Runtime& rt, Word value) {
    RootedWord result(rt.heap(), value);
    Tuple* tuple = newTuple(rt.heap(), value.isNone() ? 0 : 1);
    if (tuple == nullptr) return rt.raiseNoMemory();
    if (!result.get().isNone()) tuple->items()[0] = result.get();
    RootedWord argsWord(rt.heap(), Word::object(&tuple->header));
    ExceptionObject* e = newExceptionObject(rt, &stopIterationType, argsWord.get());
    if (e == nullptr) return rt.raiseNoMemory();
    return rt.raiseException(Word::object(&e->header));
}

// The reverse of raiseStopIterationWith: args (5,) give 5, and empty args give None.
Word stopIterationValue(Word exception) noexcept {
    Tuple const* args = asTuple(asException(exception)->args);
    return args->length == 0 ? Word::none() : args->items()[0];
}

// Null for a name that is not a generator method. The functions are shared constants and not bound
// to a generator.
NativeFunction const* findGeneratorMethod(std::string_view name) noexcept {
    static constexpr std::array<NativeFunction const*, 5> kMethods{&sendFunction, &throwFunction, &closeFunction,
                                                                   &nextFunction, &iterFunction};
    for (NativeFunction const* f : kMethods)
        if (f->name == name) return f;
    return nullptr;
}

Word generatorRepr(Runtime& rt, Word generator) {
    RootedWord keep(rt.heap(), generator);
    std::uint64_t const id = identity(rt.heap(), generator);
    // An identity of 0 means that none could be given out for lack of memory.
    if (id == 0) return rt.raiseNoMemory();
    Function const* f = asFunction(asGenerator(keep.get())->function);
    return rt.newString(fmt::format("<generator object '{}' at 0x{:x}>", asStr(f->qualifiedName)->text(), id));
}

Word generatorAttribute(Runtime& rt, Word generator, Word name) {
    std::string_view const attribute = asStr(name)->text();
    Generator const* g = asGenerator(generator);
    if (attribute == "__name__") return asFunction(g->function)->name;
    if (attribute == "__qualname__") return asFunction(g->function)->qualifiedName;
    if (attribute == "gi_running") return Word::boolean(g->state == kGeneratorRunning);
    if (attribute == "gi_code") return asFunction(g->function)->code;
    if (attribute == "gi_suspended") return Word::boolean(g->state == kGeneratorSuspended);
    // Uses the same test as generatorThrow, which asks for a suspended generator, so this is None
    // while the generator runs.
    if (attribute == "gi_yieldfrom") {
        Word inner;
        std::uint32_t exit = 0;
        return waitsInYieldFrom(g, inner, exit) ? inner : Word::none();
    }
    return rt.raiseFormat(&attributeErrorType, "'generator' object has no attribute '{}'", attribute);
}

}  // namespace vastrel::script::py
