// Reading, writing and making exceptions.
#include "script/port/state.h"

#include "script/py/vm/exceptions.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <array>
#include <utility>

namespace vastrel::script::port {

using detail::state;

int classifyException(Word exception) noexcept {
    // An empty word or an object that is no exception also ends as kOther, so callers need not
    // check first.
    if (!py::isException(exception)) return kOther;
    // The budget exception is known by its prepared instance or by its exact type, and is tested
    // before the wider classes.
    if (exception == state().budgetInstance || exception.asObject()->type == &py::budgetExceededType) return kBudget;
    if (py::isInstance(exception, &py::syntaxErrorType)) return kSyntax;
    if (py::isInstance(exception, &py::memoryErrorType)) return kMemory;
    // RecursionError derives from RuntimeError in Python, so it must be asked for before the
    // branch below, which looks only at the text.
    if (py::isInstance(exception, &py::recursionErrorType)) return kRecursion;
    if (py::isInstance(exception, &py::runtimeErrorType)) {
        // The C stack check of another interpreter build raises a plain
        // RuntimeError with the recursion text; a script's own is counted
        // the same way, which only changes the kind of the report.
        py::Tuple const* args = py::asTuple(py::asException(exception)->args);
        // The length is tested before the first item is read, and the item's type before its text.
        // RuntimeError() or RuntimeError(5) therefore falls through to kOther.
        if (args->length == 1 && py::isInstance(args->items()[0], &py::strType) &&
            py::asStr(args->items()[0])->text() == recursionMessage)
            return kRecursion;
    }
    return kOther;
}

std::string_view typeName(Word object) noexcept { return py::typeName(object); }

namespace {

enum class Writing : std::uint8_t { Message, Traceback, OwnTraceback };

// A protected call passes a single pointer, so the input and the resulting text travel together in
// this struct.
struct WriteJob {
    Word exception;
    Writing what;
    std::string text;
};

// Failure is told by returning with an exception pending. The text in the job is used only when
// the protected call reports success, so a half-written one is not shown.
void writeBody(void* argument) {
    auto* job = static_cast<WriteJob*>(argument);
    py::Runtime& rt = runtime();
    if (!py::isException(job->exception)) {
        (void)rt.raiseFormat(&py::typeErrorType, "'{}' object is not an exception", py::typeName(job->exception));
        return;
    }
    if (job->what != Writing::Message) {
        bool const written = job->what == Writing::Traceback ? py::formatTraceback(rt, job->exception, job->text)
                                                             : py::formatOwnTraceback(rt, job->exception, job->text);
        // A formatter that fails without raising would look like success with an incomplete text,
        // so an exception is supplied for it.
        if (!written && !rt.hasPending())
            (void)rt.raise(&py::runtimeErrorType, "the traceback could not be formatted");
        return;
    }
    // This may run a script's own __str__, which can raise, loop or recurse; the protected call,
    // the separate budget and the reset depth in writeException are there for that.
    Word const text = py::strOf(rt, job->exception);
    if (text.isEmpty()) return;
    job->text.assign(py::asStr(text)->text());
}

void writeException(Word exception, Writer writer, void* argument, Writing what) {
    auto& s = state();
    py::Runtime& rt = runtime();
    // The exception being written may itself come from a spent budget or from nesting too deep.
    // Writing therefore gets its own allowance and starts at depth 0, and the old values come back
    // afterwards, so it costs the script nothing.
    std::int64_t const savedBudget = rt.budget().remaining;
    std::uint64_t const savedDepth = rt.depth();
    // The old content is kept because the slot may be in use already, for example when one
    // exception is written while another is being handled.
    Word const savedSlot = s.slots[detail::kFailedSlot];
    // The exception sits in the slot so that a collection while it is being
    // written keeps it.
    s.slots[detail::kFailedSlot] = exception;
    rt.budget().remaining = writeBudget;
    rt.setDepth(0);

    WriteJob job{exception, what, {}};
    Word failure;
    // Either way the writer is called once, with the text or with a fixed fallback; the failure of
    // the writing itself is not passed on. The bytes belong to the job or to a constant, so a
    // writer that needs the text later must copy it.
    if (protectedCall(writeBody, &job, failure) == 0) {
        writer(argument, job.text.data(), job.text.size());
    } else {
        std::string_view const fallback = what == Writing::Message ? messageFallback : tracebackFallback;
        writer(argument, fallback.data(), fallback.size());
    }

    rt.budget().remaining = savedBudget;
    rt.setDepth(savedDepth);
    s.slots[detail::kFailedSlot] = savedSlot;
}

}  // namespace

void writeMessage(Word exception, Writer writer, void* argument) {
    writeException(exception, writer, argument, Writing::Message);
}

void writeTraceback(Word exception, Writer writer, void* argument) {
    writeException(exception, writer, argument, Writing::Traceback);
}

void writeOwnTraceback(Word exception, Writer writer, void* argument) {
    writeException(exception, writer, argument, Writing::OwnTraceback);
}

Word newException(std::string_view name, char const* message, std::size_t length) {
    static constexpr std::array<std::pair<std::string_view, py::Type const*>, 15> kTypes{{
        {"ArithmeticError", &py::arithmeticErrorType},
        {"AssertionError", &py::assertionErrorType},
        {"AttributeError", &py::attributeErrorType},
        {"Exception", &py::exceptionType},
        {"IndexError", &py::indexErrorType},
        {"KeyError", &py::keyErrorType},
        {"LookupError", &py::lookupErrorType},
        {"MemoryError", &py::memoryErrorType},
        {"NameError", &py::nameErrorType},
        {"NotImplementedError", &py::notImplementedErrorType},
        {"OverflowError", &py::overflowErrorType},
        {"RuntimeError", &py::runtimeErrorType},
        {"TypeError", &py::typeErrorType},
        {"ValueError", &py::valueErrorType},
        {"ZeroDivisionError", &py::zeroDivisionErrorType},
    }};
    // A name not in the table gives a RuntimeError: "KeyError" makes a KeyError, while "OSError"
    // makes a RuntimeError with the same message.
    py::Type const* type = &py::runtimeErrorType;
    for (auto const& [known, t] : kTypes)
        if (known == name) type = t;

    py::Runtime& rt = runtime();
    Word const text = rt.newString(std::string_view(message, length));
    if (text.isEmpty()) return Word();
    // The text is reachable only through this root until it is put into the tuple; making the
    // tuple may start a collection.
    py::RootedWord keepText(rt.heap(), text);
    py::Tuple* args = py::newTuple(rt.heap(), 1);
    if (args == nullptr) return rt.raiseNoMemory();
    args->items()[0] = keepText.get();
    // From here the tuple keeps the text alive, and it needs a root itself while the exception
    // object is made.
    py::RootedWord keepArgs(rt.heap(), Word::object(&args->header));
    // The message is the single argument, the shape classifyException looks for: a RuntimeError
    // made here with the recursion text is classified as kRecursion.
    py::ExceptionObject* e = py::newExceptionObject(rt, type, keepArgs.get());
    if (e == nullptr) return rt.raiseNoMemory();
    // The exception is returned unrooted, so the caller must store or raise it before the next
    // allocation.
    return Word::object(&e->header);
}

}  // namespace vastrel::script::port
