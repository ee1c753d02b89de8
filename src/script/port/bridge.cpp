// Reading and making Python objects, modules, attributes, calls and texts
// for the Interpreter.
#include "script/port/bridge.h"

#include "script/port/state.h"
#include "script/py/vm/builtin_bases.h"
#include "script/py/vm/builtins_exec.h"
#include "script/py/compiler/code.h"
#include "script/py/objects/dict.h"
#include "script/py/vm/exceptions.h"
#include "script/py/objects/list.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/modules/native_module_table.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <limits>

namespace vastrel::script::port {

namespace {

// The built-in object itself when `object` is an instance of a Python
// subclass of a derivable built-in; `object` otherwise.
Word inside(Word object) noexcept {
    // An empty word or None from the interpreter means that there is no built-in object inside,
    // and the object stands for itself.
    Word const base = py::builtinBase(object);
    return base.isEmpty() || base.isNone() ? object : base;
}

}  // namespace

ValueKind valueKind(Word object) noexcept {
    if (object.isNone()) return ValueKind::None;
    // Bool is settled before Int because Python counts a bool as an int, while the kinds keep the
    // two apart.
    if (object.isBool()) return ValueKind::Bool;
    if (object.isSmallInt() || py::isBigInt(object)) return ValueKind::Int;
    if (py::isFloat(object)) return ValueKind::Float;
    if (py::isStr(object)) return ValueKind::Str;
    // From here on the kind is that of the container inside, so an instance of a Python subclass
    // of list is reported as List.
    Word const plain = port::builtinBase(object);
    if (py::isList(plain) || py::isTuple(plain)) return ValueKind::List;
    // The type is compared exactly, which keeps an OrderedDict from being reported as a plain Dict
    // although Python derives one from the other.
    if (plain.isObject() && plain.asObject()->type == &py::dictType) return ValueKind::Dict;
    if (plain.isObject() && plain.asObject()->type == &py::orderedDictType) return ValueKind::OrderedDict;
    return ValueKind::Other;
}

Word builtinBase(Word object) noexcept {
    Word const plain = inside(object);
    // The same word back means nothing was wrapped, which also covers plain lists and dicts.
    if (plain == object) return object;
    // Only dict, OrderedDict, list and tuple are looked through.
    if (py::isList(plain) || py::isTuple(plain)) return plain;
    if (plain.isObject() && (plain.asObject()->type == &py::dictType || plain.asObject()->type == &py::orderedDictType))
        return plain;
    // An instance that wraps some other built-in is given back as the outer object, so valueKind
    // does not take it for a container.
    return object;
}

// This is identity with True and not Python's truth test: the int 1 or a filled list gives false.
bool isTrue(Word object) noexcept { return object == Word::trueWord(); }

int toInt64(Word object, std::int64_t& value) noexcept {
    if (object.isSmallInt()) {
        value = object.smallIntValue();
        return 0;
    }
    // In this and the other cases that return 1, `value` is left untouched.
    if (!py::isBigInt(object)) return 1;
    py::BigInt const* big = py::asBigInt(object);
    // Digits hold 16 bits, so four of them fill 64 bits. A fifth passes this quick test, but the
    // loop below refuses the number unless that digit is zero.
    if (big->digitCount > 5) return 1;
    std::uint64_t magnitude = 0;
    // Digits are stored lowest first, so the loop runs from the top one down: the digits {2, 1}
    // give 1 * 65536 + 2 = 65538.
    for (std::uint64_t i = big->digitCount; i-- > 0;) {
        // The shift by 16 would push the top 16 bits out, so any bit set there means the number
        // needs more than 64.
        if (magnitude >> 48 != 0) return 1;
        magnitude = (magnitude << 16) | big->digits()[i];
    }
    std::uint64_t constexpr kTop = std::uint64_t{1} << 63;
    if (big->negative != 0) {
        if (magnitude > kTop) return 1;
        // A magnitude of exactly 2^63 is the smallest int64 but has no positive counterpart, so it
        // cannot be cast and negated like the others.
        value = magnitude == kTop ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
        return 0;
    }
    // The positive side ends one earlier, at 2^63 - 1.
    if (magnitude >= kTop) return 1;
    value = static_cast<std::int64_t>(magnitude);
    return 0;
}

std::string_view textOf(Word str) noexcept { return py::asStr(str)->text(); }

Items itemsOf(Word sequence) noexcept {
    // A subclass instance is read through the container it wraps, so an overridden __getitem__ or
    // __iter__ is not consulted.
    Word const plain = port::builtinBase(sequence);
    if (py::isList(plain)) return {py::asList(plain)->items(), static_cast<std::size_t>(py::asList(plain)->length)};
    if (py::isTuple(plain))
        return {py::asTuple(plain)->items(), static_cast<std::size_t>(py::asTuple(plain)->length)};
    // Anything else reads as an empty sequence with a null pointer, without raising.
    return {};
}

std::size_t dictSize(Word dict) noexcept {
    Word const plain = port::builtinBase(dict);
    return py::isTable(plain) ? static_cast<std::size_t>(py::tableSize(py::asTable(plain))) : 0;
}

int dictNext(Word dict, std::size_t& position, Word& key, Word& value) noexcept {
    Word const plain = port::builtinBase(dict);
    // An object that is no dict ends the walk at once, in step with the size 0 that dictSize gives
    // for it.
    if (!py::isTable(plain)) return 0;
    std::uint64_t at = position;
    bool const found = py::tableNext(py::asTable(plain), at, key, value);
    position = static_cast<std::size_t>(at);
    return found ? 1 : 0;
}

Word none() noexcept { return Word::none(); }
Word newBool(bool value) noexcept { return Word::boolean(value); }

Word newInt(std::int64_t value) {
    if (Word::fitsSmallInt(value)) return Word::smallInt(value);
    py::Runtime& rt = runtime();
    bool const negative = value < 0;
    // Negating in unsigned arithmetic also gives 2^63 for the smallest value.
    std::uint64_t const magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // The small range was handled above, so only wider values reach the heap. Running out of
    // memory is the one failure reported.
    Word const made = py::intFromMagnitude(rt.heap(), negative, magnitude);
    return made.isEmpty() ? rt.raiseNoMemory() : made;
}

Word newText(char const* bytes, std::size_t length) {
    py::Runtime& rt = runtime();
    std::string_view const text(bytes, length);
    py::StrOutcome outcome{};
    py::Str* s = rt.interns().text(text, outcome);
    if (s != nullptr) return Word::object(&s->header);
    // The outcome is looked at only after a null result, to tell bad bytes from exhausted memory;
    // any outcome but BadUtf8 is raised as MemoryError.
    if (outcome == py::StrOutcome::BadUtf8) return rt.raise(&py::unicodeErrorType, "text is not valid UTF-8");
    return rt.raiseNoMemory();
}

Word newText(std::string_view text) { return newText(text.data(), text.size()); }

Word newList(std::size_t count) {
    py::Runtime& rt = runtime();
    py::List* list = py::newList(rt.heap(), count);
    if (list == nullptr) return rt.raiseNoMemory();
    return Word::object(&list->header);
}

// `list` must be a plain list such as newList makes, not a subclass instance, and `index` must lie
// below its length; neither is checked here.
void setListItem(Word list, std::size_t index, Word item) noexcept { py::asList(list)->items()[index] = item; }

Word newDict() {
    py::Runtime& rt = runtime();
    py::Table* dict = py::newTable(rt.heap(), &py::dictType);
    if (dict == nullptr) return rt.raiseNoMemory();
    return Word::object(&dict->header);
}

bool dictStore(Word dict, Word key, Word value) { return py::setItem(runtime(), dict, key, value); }

Word module(std::string_view name) {
    py::Runtime& rt = runtime();
    // The key is held because the lookup and the making of a module run while nothing else here
    // keeps it reachable.
    py::RootedWord key(rt.heap(), rt.internString(name));
    if (key.get().isEmpty()) return Word();
    Word found;
    if (py::tableGet(rt.heap(), rt.budget(), rt.modules(), key.get(), found) == py::TableOutcome::Ok) return found;
    // A lookup can also end with an exception pending. That is not the same as a missing module,
    // and going on would register a new module on top of the error.
    if (rt.hasPending()) return Word();
    return py::makeTableModule(rt, name, {});
}

Word importModule(std::string_view name) {
    // The runtime's import gives the named module itself; the import
    // statement's binding of the top package is the compiler's business.
    return runtime().importModule(name);
}

Word attribute(Word object, std::string_view name) {
    py::Runtime& rt = runtime();
    // The object is rooted before the name is interned, since interning may allocate and so start
    // a collection.
    py::RootedWord keep(rt.heap(), object);
    Word const key = rt.internString(name);
    if (key.isEmpty()) return Word();
    Word const found = py::getAttribute(rt, keep.get(), key);
    // Only an AttributeError means "no such attribute" and is dropped, including one raised by a
    // property's own code. A MemoryError, for instance, stays pending, so callers must ask
    // hasPending() when the word is empty.
    if (found.isEmpty() && rt.hasPending() && py::isInstance(rt.pending(), &py::attributeErrorType)) rt.clearPending();
    return found;
}

Word callFunction(Word callable, std::size_t count, Word const* arguments) {
    return runtime().call(callable, std::span<Word const>(arguments, count));
}

Word execute(char const* source, std::size_t length, bool expression) {
    py::Runtime& rt = runtime();
    // module() makes __main__ on first use and finds it afterwards, so names set by one text are
    // seen by the next.
    py::RootedWord main(rt.heap(), module("__main__"));
    if (main.get().isEmpty()) return Word();
    Word const globals = py::asModule(main.get())->dict;
    // Texts run here still find the builtins, as a module's own body does.
    Word const builtinsKey = rt.internString("__builtins__");
    if (builtinsKey.isEmpty()) return Word();
    Word present;
    // The builtins are stored only when the key is missing, so a __builtins__ that a script put
    // there itself is kept.
    if (py::tableGet(rt.heap(), rt.budget(), globals, builtinsKey, present) == py::TableOutcome::Missing &&
        !py::setItem(rt, globals, builtinsKey, rt.builtins()))
        return Word();
    // A text that does not compile leaves its exception pending and stops here, before any of it
    // has run.
    py::RootedWord code(rt.heap(), py::compileText(rt, std::string_view(source, length),
                                                   expression ? "<eval>" : "<exec>", expression));
    if (code.get().isEmpty()) return Word();
    // The same dict serves as globals and locals, so a top-level assignment in the text becomes an
    // attribute of __main__.
    Word const result = rt.runCodeWith(py::asCode(code.get()), globals, globals);
    if (result.isEmpty()) return result;
    return expression ? result : Word::none();
}

}  // namespace vastrel::script::port
