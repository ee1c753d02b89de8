// The first built-in functions, methods and type calls.
#include "script/py/vm/builtins_min.h"

#include "script/py/objects/big_range.h"
#include "script/py/objects/bytearray_object.h"
#include "script/py/vm/builtin_bases.h"
#include "script/py/vm/builtins_more.h"
#include "script/py/vm/class_object.h"
#include "script/py/modules/collections_module.h"
#include "script/py/objects/container_dunders.h"
#include "script/py/objects/container_methods.h"
#include "script/py/vm/exceptions_more.h"
#include "script/py/modules/io_module.h"
#include "script/py/modules/library_modules.h"
#include "script/py/vm/descriptors.h"
#include "script/py/modules/deque_object.h"
#include "script/py/objects/dict.h"
#include "script/py/modules/lru_cache.h"
#include "script/py/objects/dict_views.h"
#include "script/py/vm/exceptions.h"
#include "script/py/vm/index_conversion.h"
#include "script/py/vm/generators.h"
#include "script/py/vm/iterators.h"
#include "script/py/objects/list.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/objects/number_ops.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/objects/slices.h"
#include "script/py/vm/runtime.h"
#include "script/py/vm/special_methods.h"
#include "script/py/objects/text_codecs.h"
#include "script/py/objects/bytes_object.h"
#include "script/py/objects/str_methods.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/text_format.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <array>
#include <charconv>

namespace vastrel::script::py {
namespace {

using Args = std::span<Word const>;

// The values of keyword arguments are the last ones in `args`, and `names` holds their names in
// the same order; an empty word means there are none.
std::size_t keywordCount(Word names) noexcept { return names.isEmpty() ? 0 : asTuple(names)->length; }

// Refuses keyword arguments for functions that take none.
bool noKeywords(Runtime& rt, std::string_view name, Word names) {
    // The message is raised here, so a caller that gets false just returns an empty word.
    if (keywordCount(names) == 0) return true;
    rt.raiseFormat(&typeErrorType, "{}() takes no keyword arguments", name);
    return false;
}

// Both limits are inclusive. The count covers keyword values too, which is why callers refuse
// keywords first. False means TypeError is already set.
bool argumentCount(Runtime& rt, std::string_view name, Args args, std::size_t least, std::size_t most) {
    if (args.size() >= least && args.size() <= most) return true;
    // The wording depends on the limits: equal limits of 1 give "takes exactly one argument",
    // other equal limits name the number, and a range names the limit that was broken. One
    // argument to isinstance gives "isinstance expected 2 arguments, got 1".
    if (least == most && least == 1)
        rt.raiseFormat(&typeErrorType, "{}() takes exactly one argument ({} given)", name, args.size());
    else if (least == most)
        rt.raiseFormat(&typeErrorType, "{} expected {} arguments, got {}", name, least, args.size());
    else if (args.size() < least)
        rt.raiseFormat(&typeErrorType, "{} expected at least {} argument{}, got {}", name, least, least == 1 ? "" : "s",
                       args.size());
    else
        rt.raiseFormat(&typeErrorType, "{} expected at most {} argument{}, got {}", name, most, most == 1 ? "" : "s",
                       args.size());
    return false;
}

Word builtinPrint(Runtime& rt, Word, Args args, Word names) {
    std::size_t const keywords = keywordCount(names);
    // For print("a", "b", sep="-") there are three arguments and one name, so positional is 2,
    // args[2] is the separator and the text becomes "a-b" with a line end.
    std::size_t const positional = args.size() - keywords;
    std::string sep = " ";
    std::string end = "\n";
    Word file = Word::none();
    for (std::size_t i = 0; i < keywords; ++i) {
        std::string_view const key = asStr(asTuple(names)->items()[i])->text();
        Word const value = args[positional + i];
        // Null marks a keyword that does not set one of the two strings; those names are sorted
        // out in the block below.
        std::string* target = key == "sep" ? &sep : key == "end" ? &end : nullptr;
        if (target == nullptr) {
            if (key == "file") file = value;
            if (key == "file" || key == "flush") continue;
            return rt.raiseFormat(&typeErrorType, "'{}' is an invalid keyword argument for print()", key);
        }
        // None keeps the default, so sep=None still puts a space between items.
        if (value.isNone()) continue;
        if (!isStr(value))
            return rt.raiseFormat(&typeErrorType, "{} must be None or a string, not {}", key, typeName(value));
        *target = asStr(value)->text();
    }
    // The whole text is built before anything is written, so an item whose conversion raises
    // leaves no partial line behind.
    std::string out;
    for (std::size_t i = 0; i < positional; ++i) {
        if (i > 0) out += sep;
        if (!appendText(rt, args[i], true, out)) return Word();
    }
    out += end;
    if (!writeToFile(rt, file, out)) return Word();
    return Word::none();
}

Word builtinLen(Runtime& rt, Word, Args args, Word names) {
    if (!noKeywords(rt, "len", names) || !argumentCount(rt, "len", args, 1, 1)) return Word();
    std::int64_t const n = lengthOf(rt, args[0]);
    // A negative length is the failure signal of lengthOf, with the exception already set.
    if (n < 0) return Word();
    // A range may be longer than the small integers reach.
    return Word::fitsSmallInt(n) ? Word::smallInt(n) : makeInteger(rt, bignum::fromInt64(n));
}

Word builtinRepr(Runtime& rt, Word, Args args, Word names) {
    if (!noKeywords(rt, "repr", names) || !argumentCount(rt, "repr", args, 1, 1)) return Word();
    return reprOf(rt, args[0]);
}

// Two results are kept apart: the return value says whether `info` was valid, and `matches`
// carries the answer. The depth limit stops endless recursion through tuples nested too deeply;
// beyond 100 levels the tuple is refused with the TypeError below.
bool classInfoMatches(Runtime& rt, Word value, Word info, bool& matches, int depth = 0) {
    if (isTypeObject(info)) {
        matches = isInstance(value, asTypeObject(info));
        return true;
    }
    if (isTuple(info) && depth < 100) {
        for (std::uint64_t i = 0; i < asTuple(info)->length; ++i) {
            if (!classInfoMatches(rt, value, asTuple(info)->items()[i], matches, depth + 1)) return false;
            // The first match ends the search, so later entries are not checked: isinstance(1,
            // (int, 5)) is True, while isinstance(1, (str, 5)) raises TypeError on reaching the 5.
            if (matches) return true;
        }
        // Needed for an empty tuple, where no inner call has set the answer.
        matches = false;
        return true;
    }
    rt.raise(&typeErrorType, "isinstance() arg 2 must be a type, a tuple of types, or a union");
    return false;
}

Word builtinIsinstance(Runtime& rt, Word, Args args, Word names) {
    if (!noKeywords(rt, "isinstance", names) || !argumentCount(rt, "isinstance", args, 2, 2)) return Word();
    bool matches = false;
    if (!classInfoMatches(rt, args[0], args[1], matches)) return Word();
    return Word::boolean(matches);
}

Word makeRange(Runtime& rt, Args args) {
    if (args.empty()) return rt.raise(&typeErrorType, "range expected at least 1 argument, got 0");
    if (args.size() > 3) return rt.raiseFormat(&typeErrorType, "range expected at most 3 arguments, got {}", args.size());
    // The defaults by position are start, stop and step, so a missing step is 1. With a single
    // argument values[0] is the stop, which is sorted out further down.
    std::int64_t values[3] = {0, 0, 1};
    bool big = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A big integer does not fit the array, so it is only noted here; its slot keeps the
        // default, and the original word is used when the big range is made.
        if (isBigInt(args[i])) {
            big = true;
            continue;
        }
        if (!integerArgument(rt, args[i], values[i])) return Word();
    }
    // Checked ahead of the split so that a zero step is refused for big ranges too.
    if (args.size() == 3 && !isBigInt(args[2]) && values[2] == 0)
        return rt.raise(&valueErrorType, "range() arg 3 must not be zero");
    if (big || !fitsCompactRange(values[0], values[1], values[2])) {
        // Fills in the arguments left out, so that makeBigRange gets all three: a single argument
        // n becomes 0, n, 1. The original words are passed on, as `values` lacks the big ones.
        Word const one = args.size() == 1 ? Word::smallInt(0) : args[0];
        return makeBigRange(rt, one, args.size() == 1 ? args[0] : args[1], args.size() == 3 ? args[2] : Word::smallInt(1));
    }
    std::int64_t start = 0, stop = 0, step = 1;
    // range(5) gives start 0, stop 5, step 1; range(2, 8) gives start 2, stop 8, step 1.
    if (args.size() == 1) {
        stop = values[0];
    } else {
        start = values[0];
        stop = values[1];
        step = args.size() == 3 ? values[2] : 1;
    }
    if (step == 0) return rt.raise(&valueErrorType, "range() arg 3 must not be zero");
    auto* r = rt.heap().make<Range>(&rangeType);
    if (r == nullptr) return rt.raiseNoMemory();
    r->start = start;
    r->stop = stop;
    r->step = step;
    return Word::object(&r->header);
}

// Reads an iterable to its end into a new list that nobody else holds, so callers may change it or
// hand it out. Empty means an exception is set, and what was collected up to then is dropped.
Word collectItems(Runtime& rt, Word iterable) {
    RootedWord list(rt.heap(), Word());
    List* made = newList(rt.heap(), 0);
    if (made == nullptr) return rt.raiseNoMemory();
    list.set(Word::object(&made->header));
    RootedWord iterator(rt.heap(), getIterator(rt, iterable));
    if (iterator.get().isEmpty()) return Word();
    for (;;) {
        Word item = nextItem(rt, iterator.get());
        // An empty word is an exception raised by the iterator, and an unbound word is its normal
        // end. The two must not be mixed up, or an error would look like a short result.
        if (item.isEmpty()) return Word();
        if (item.isUnbound()) break;
        if (!listAppend(rt.heap(), list.get(), item)) return rt.raiseNoMemory();
    }
    return list.get();
}

Word listAppendMethod(Runtime& rt, Word self, Args args, Word names) {
    if (!noKeywords(rt, "append", names) || !argumentCount(rt, "list.append", args, 1, 1)) return Word();
    if (!listAppend(rt.heap(), self, args[0])) return rt.raiseNoMemory();
    return Word::none();
}

Word listPopMethod(Runtime& rt, Word self, Args args, Word names) {
    if (!noKeywords(rt, "pop", names) || !argumentCount(rt, "pop", args, 0, 1)) return Word();
    // The index is read first, as its __index__ may change the list.
    RootedWord keep(rt.heap(), self);
    std::int64_t index = -1;
    if (args.size() == 1 && !ssizeArgument(rt, args[0], index)) return Word();
    List* list = asList(keep.get());
    // This test comes before the range test so that an empty list gets its own message, whatever
    // index was given.
    if (list->length == 0) return rt.raise(&indexErrorType, "pop from empty list");
    if (args.size() == 1) {
        // A negative index counts from the end. With three items, -1 becomes 2, while -4 becomes
        // -1 and is refused.
        if (index < 0) index += static_cast<std::int64_t>(list->length);
        if (index < 0 || static_cast<std::uint64_t>(index) >= list->length)
            return rt.raise(&indexErrorType, "pop index out of range");
    } else {
        index = static_cast<std::int64_t>(list->length) - 1;
    }
    return listRemoveAt(list, static_cast<std::uint64_t>(index));
}

Word dictGetMethod(Runtime& rt, Word self, Args args, Word names) {
    if (!noKeywords(rt, "get", names) || !argumentCount(rt, "get", args, 1, 2)) return Word();
    Word value;
    switch (tableGet(rt.heap(), rt.budget(), self, args[0], value)) {
    case TableOutcome::Ok: return value;
    // A missing key is no error for get: the second argument is returned if there is one,
    // otherwise None.
    case TableOutcome::Missing: return args.size() == 2 ? args[1] : Word::none();
    case TableOutcome::Unhashable: return rt.raiseFormat(&typeErrorType, "unhashable type: '{}'", typeName(args[0]));
    case TableOutcome::TooDeep: return rt.raiseRecursionError();
    // The exception was raised during the lookup, for instance by a key's __eq__, and must not be
    // replaced by another.
    case TableOutcome::Raised: return Word();
    // Leaves the switch for the MemoryError below it.
    case TableOutcome::NoMemory: break;
    }
    return rt.raiseNoMemory();
}

Word dictKeys(Runtime& rt, Word self, Args args, Word) { return makeDictView(rt, self, args, ViewKind::Keys); }
Word dictValues(Runtime& rt, Word self, Args args, Word) { return makeDictView(rt, self, args, ViewKind::Values); }
Word dictItems(Runtime& rt, Word self, Args args, Word) { return makeDictView(rt, self, args, ViewKind::Items); }

Word strJoinMethod(Runtime& rt, Word self, Args args, Word names) {
    if (!noKeywords(rt, "join", names) || !argumentCount(rt, "str.join", args, 1, 1)) return Word();
    RootedWord keep(rt.heap(), self);
    // The iterable is read completely before the join, as the items are gone over once to check
    // them and again to build the text.
    RootedWord items(rt.heap(), collectItems(rt, args[0]));
    if (items.get().isEmpty()) return Word();
    // The items become their str values in place (the list is the join's
    // own), and the text is written straight into the heap.
    List* list = asList(items.get());
    for (std::uint64_t i = 0; i < list->length; ++i) {
        // An instance of a str subclass is replaced by the str inside it, which lets the join
        // below treat the items as plain strings.
        Word const item = plainValue(list->items()[i]);
        if (!isStr(item))
            return rt.raiseFormat(&typeErrorType, "sequence item {}: expected str instance, {} found", i, typeName(item));
        list->items()[i] = item;
    }
    // With one item the separator plays no part, so the item itself is returned without making a
    // copy.
    if (list->length == 1) return list->items()[0];
    StrOutcome outcome{};
    Str* s = newJoinedStr(rt.heap(), keep.get(), list->items(), static_cast<std::size_t>(list->length), outcome);
    if (s == nullptr) return rt.raiseNoMemory();
    return Word::object(&s->header);
}

// The function objects are constants outside the script heap; findMethod and installBuiltins hand
// out their addresses.
#define VASTREL_NATIVE(var, name, fn) NativeFunction const var{{&nativeFunctionType}, name, fn}

VASTREL_NATIVE(printFunction, "print", builtinPrint);
VASTREL_NATIVE(lenFunction, "len", builtinLen);
VASTREL_NATIVE(reprFunction, "repr", builtinRepr);
VASTREL_NATIVE(isinstanceFunction, "isinstance", builtinIsinstance);
VASTREL_NATIVE(listAppendFunction, "append", listAppendMethod);
VASTREL_NATIVE(listPopFunction, "pop", listPopMethod);
VASTREL_NATIVE(dictGetFunction, "get", dictGetMethod);
VASTREL_NATIVE(dictKeysFunction, "keys", dictKeys);
VASTREL_NATIVE(dictValuesFunction, "values", dictValues);
VASTREL_NATIVE(dictItemsFunction, "items", dictItems);
VASTREL_NATIVE(strJoinFunction, "join", strJoinMethod);

#undef VASTREL_NATIVE

// Ties one method to the built-in type whose objects have it; findMethod also accepts subtypes of
// that type.
struct MethodEntry {
    Type const* type;
    NativeFunction const* function;
};
// The size is written out and must grow with the list. If it were larger than the list, the
// remaining entries would hold null pointers, which findMethod reads through.
constexpr std::array<MethodEntry, 7> kMethods{{
    {&listType, &listAppendFunction},
    {&listType, &listPopFunction},
    {&dictType, &dictGetFunction},
    {&dictType, &dictKeysFunction},
    {&dictType, &dictValuesFunction},
    {&dictType, &dictItemsFunction},
    {&strType, &strJoinFunction},
}};

// Interning the name can allocate, so the value is rooted until it is in the dict.
bool addBuiltin(Runtime& rt, Word builtins, std::string_view name, Word value) {
    RootedWord keep(rt.heap(), value);
    Word key = rt.internString(name);
    if (key.isEmpty()) return false;
    return setItem(rt, builtins, key, keep.get());
}

}  // namespace

// Finds a built-in method by trying one table after another, so an earlier table hides the same
// name in a later one. Generators and slices end their search in their own table; for the other
// types a null result just moves on to the next.
NativeFunction const* findMethod(Type const* type, std::string_view name) noexcept {
    if (type == &generatorType) return findGeneratorMethod(name);
    if (type == &sliceType) return findSliceMethod(name);
    if (NativeFunction const* f = findContainerDunder(type, name); f != nullptr) return f;
    if (type == &bytesType)
        if (NativeFunction const* f = findBytesMethod(name); f != nullptr) return f;
    if (type == &bytearrayType)
        if (NativeFunction const* f = findByteArrayMethod(name); f != nullptr) return f;
    if (type == &rangeType || type == &bigRangeType)
        if (NativeFunction const* f = findRangeMethod(name); f != nullptr) return f;
    // Uses isSubtype where the neighbouring tests compare the type exactly, so types built on str
    // find these methods as well.
    if (isSubtype(type, &strType))
        if (NativeFunction const* f = findStrMethod(name); f != nullptr) return f;
    if (type == &setType)
        if (NativeFunction const* f = findSetMethod(name); f != nullptr) return f;
    if (type == &orderedDictType)
        if (NativeFunction const* f = findOrderedDictMethod(name); f != nullptr) return f;
    if (type == &dequeType)
        if (NativeFunction const* f = findDequeMethod(name); f != nullptr) return f;
    if (type == &lruWrapperType)
        if (NativeFunction const* f = findLruWrapperMethod(name); f != nullptr) return f;
    if (NativeFunction const* f = findContainerMethod(type, name); f != nullptr) return f;
    if (isExceptionType(type))
        if (NativeFunction const* f = findExceptionMethod(name); f != nullptr) return f;
    // A plain scan, reached once the more specific tables have given nothing. The subtype test
    // lets types derived from list, dict or str use the entries too.
    for (MethodEntry const& m : kMethods)
        if (isSubtype(type, m.type) && m.function->name == name) return m.function;
    if (NativeFunction const* f = findNumberMethod(type, name); f != nullptr) return f;
    return findIterationMethod(type, name);
}

// Fills the builtins dict in groups and stops at the first failure, leaving what was already added
// in place. A name set by a later group replaces the same name from an earlier one.
bool installBuiltins(Runtime& rt, Word builtins) {
    RootedWord b(rt.heap(), builtins);
    for (NativeFunction const* f : {&printFunction, &lenFunction, &reprFunction, &isinstanceFunction})
        if (!addBuiltin(rt, b.get(), f->name, Word::object(&f->header))) return false;
    if (!addBuiltin(rt, b.get(), "super", Word::object(&superFunction.header))) return false;
    if (!installNumberBuiltins(rt, b.get())) return false;
    for (NativeFunction const* f : {&formatBuiltin, &asciiBuiltin, &ordBuiltin, &chrBuiltin})
        if (!addBuiltin(rt, b.get(), f->name, Word::object(&f->header))) return false;
    // Types are stored under their own `name`, so the name a script uses and the one in error
    // messages stay the same.
    for (Type const* t : {&typeType, &intType, &boolType, &strType, &bytesType, &bytearrayType, &rangeType, &listType,
                          &tupleType, &dictType, &objectType})
        if (!addBuiltin(rt, b.get(), t->name, typeWord(t))) return false;
    for (Type const* t : builtinExceptionTypes())
        if (!addBuiltin(rt, b.get(), t->name, typeWord(t))) return false;
    if (!installIterationBuiltins(rt, b.get())) return false;
    if (!installMoreBuiltins(rt, b.get())) return false;
    return installClassBuiltins(rt, b.get());
}

// Calling a built-in type is a chain of tests, and its order matters: constructors that take
// keywords come before the check that refuses them. Empty means an exception is set.
Word callType(Runtime& rt, Type const* type, Args args, Word names) {
    bool handled = false;
    // An empty word alone could not tell "not one of mine" from "failed", so `handled` says
    // whether the helper dealt with the type. When it is true, the result is returned even if
    // empty.
    if (Word made = callDescriptorType(rt, type, args, names, handled); handled) return made;
    if (isExceptionType(type)) {
        if (!noKeywords(rt, type->name, names)) return Word();
        Tuple* tuple = newTuple(rt.heap(), args.size());
        if (tuple == nullptr) return rt.raiseNoMemory();
        // The tuple is not rooted yet, which is fine because nothing allocates until the next
        // statement roots it.
        for (std::size_t i = 0; i < args.size(); ++i) tuple->items()[i] = args[i];
        RootedWord keep(rt.heap(), Word::object(&tuple->header));
        ExceptionObject* e = newExceptionObject(rt, type, keep.get());
        if (e == nullptr) return rt.raiseNoMemory();
        return Word::object(&e->header);
    }
    if (isDictKind(type) || isSetKind(type)) return constructTable(rt, type, args, names);
    if (type == &dequeType) return constructDeque(rt, args, names);
    if (Word made = callMoreTypes(rt, type, args, names, handled); handled) return made;
    if (Word made = constructStream(rt, type, args, names, handled); handled) return made;
    if (type == &bytesType) return constructBytes(rt, args, names);
    if (type == &bytearrayType) return constructByteArray(rt, args, names);
    // Only str with two or more arguments or with keywords is a decoding, as in str(data,
    // "utf-8"). With one argument it is a text conversion, handled further down.
    if (type == &strType && (args.size() > 1 || keywordCount(names) > 0)) return decodedStr(rt, args, names);
    // The types below take no keywords, so one check serves them all; a constructor that needs
    // keywords has to be placed above this line.
    if (!noKeywords(rt, type->name, names)) return Word();
    if (type == &rangeType) return makeRange(rt, args);
    if (type == &intType) {
        if (!argumentCount(rt, "int", args, 0, 2)) return Word();
        if (args.empty()) return Word::smallInt(0);
        // Instances that may define their own conversion go to intOfInstance, and other values
        // straight to intOfNumber.
        if (args.size() == 1) return mayHaveIndex(args[0]) ? intOfInstance(rt, args[0]) : intOfNumber(rt, args[0]);
        std::int64_t base = 0;
        if (!integerArgument(rt, args[1], base)) return Word();
        // An explicit base makes sense only for text: int("ff", 16) gives 255, while int(255, 16)
        // raises TypeError.
        if (!isStr(args[0]) && !isBytesLike(args[0]))
            return rt.raise(&typeErrorType, "int() can't convert non-string with explicit base");
        return intOfText(rt, args[0], base);
    }
    if (type == &floatType) {
        if (!argumentCount(rt, "float", args, 0, 1)) return Word();
        if (!args.empty() && mayHaveIndex(args[0])) return floatOfInstance(rt, args[0]);
        return args.empty() ? makeFloatWord(rt, 0.0) : floatOf(rt, args[0]);
    }
    if (type == &strType) {
        if (!argumentCount(rt, "str", args, 0, 1)) return Word();
        if (args.empty()) return rt.internString("");
        return strOf(rt, args[0]);
    }
    if (type == &boolType) {
        if (!argumentCount(rt, "bool", args, 0, 1)) return Word();
        if (args.empty()) return Word::falseWord();
        // truth returns a negative number when the object's own test raised, so that case must be
        // split off before the result becomes a bool.
        int const t = truth(rt, args[0]);
        return t < 0 ? Word() : Word::boolean(t == 1);
    }
    if (type == &listType || type == &tupleType) {
        if (!argumentCount(rt, type->name, args, 0, 1)) return Word();
        Word list;
        if (args.empty()) {
            List* made = newList(rt.heap(), 0);
            if (made == nullptr) return rt.raiseNoMemory();
            list = Word::object(&made->header);
        } else {
            list = collectItems(rt, args[0]);
            if (list.isEmpty()) return Word();
        }
        // The collected list is new, so list(x) can return it directly and is a copy even when x
        // is itself a list.
        if (type == &listType) return list;
        // The list must stay alive while the tuple is allocated. Collecting first is what gives
        // the length, since an iterator does not tell it beforehand.
        RootedWord keep(rt.heap(), list);
        Tuple* tuple = newTuple(rt.heap(), asList(list)->length);
        if (tuple == nullptr) return rt.raiseNoMemory();
        for (std::uint64_t i = 0; i < tuple->length; ++i) tuple->items()[i] = asList(keep.get())->items()[i];
        return Word::object(&tuple->header);
    }
    if (type == &dictType && args.empty()) {
        Table* table = newTable(rt.heap(), &dictType);
        if (table == nullptr) return rt.raiseNoMemory();
        return Word::object(&table->header);
    }
    // type(x) with one argument asks for a class instead of making an object. Heap objects go
    // through classOfObject, and values held in the word itself, such as small integers, through
    // typeOfWord.
    if (type == &typeType && args.size() == 1)
        return typeWord(args[0].isObject() ? classOfObject(args[0].asObject()) : typeOfWord(args[0]));
    if (type == &objectType && args.empty()) {
        Object* o = rt.heap().allocate(&objectType, sizeof(Object) + 8);
        if (o == nullptr) return rt.raiseNoMemory();
        return Word::object(o);
    }
    return rt.raiseFormat(&typeErrorType, "cannot create '{}' instances", type->name);
}

}  // namespace vastrel::script::py
