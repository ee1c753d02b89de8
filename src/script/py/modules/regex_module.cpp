// ure: the module table, the argument handling of its functions and the
// pattern and match objects' attributes and methods.
#include "script/py/modules/native_module_table.h"
#include "script/py/modules/regex_module.h"

#include "script/py/numbers/bignum.h"
#include "script/py/objects/dict.h"
#include "script/py/vm/exceptions.h"
#include "script/py/objects/heap.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/objects/number_ops.h"
#include "script/py/vm/ops.h"
#include "script/py/modules/regex_compile.h"
#include "script/py/modules/regex_objects.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <array>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace vastrel::script::py::regex {
namespace {

using Args = std::span<Word const>;

// Puts the `ure` functions and the pattern and match objects on top of the compiler and the
// matcher. Module functions bind their arguments, get a pattern through cachedPattern and then
// share the path of the pattern's own methods: textOf checks the text, runPattern runs the
// matcher, and makeMatch copies the registers into a match object. The registers and backtrack
// stack belong to the pattern and are reused by its next run, so results must be copied out first.
// An empty Word as a result generally means that an exception has been raised. Stacks of up to
// this many words, 2048 entries, stay with the pattern between runs.
constexpr std::uint64_t kKeptStackWords = 4096;

constexpr std::string_view kDoc =
    "Regular expressions over str and bytes: literals and escapes, ., [...], [^...], *, +, ?, *?, +?, ??, |, "
    "(...), (?:...), ^, $, \\A, \\Z, \\b, \\B and the classes \\d, \\w, \\s with their capitals. \\d, \\w and \\s "
    "match ASCII characters only, the same on every computer. Braces are literal text; flags, lookarounds, "
    "named groups and backreferences are not supported. (Vastrel script runtime)";

// The heap learns of the objects a pattern refers to through these visits, so a Word field added
// to PatternObject needs one as well. The stack is visited even while it is still empty.
void tracePattern(Object const* self, Tracer& tracer) {
    PatternObject const* p = as<PatternObject>(self);
    tracer.visit(p->source);
    tracer.visit(p->program);
    tracer.visit(p->stack);
    tracer.visit(p->registers);
}

// The positions and the group count are plain numbers and need no visit. Keeping the string alive
// matters because the spans are mere offsets into it.
void traceMatch(Object const* self, Tracer& tracer) {
    MatchObject const* m = as<MatchObject>(self);
    tracer.visit(m->string);
    tracer.visit(m->pattern);
    tracer.visit(m->spans);
}

Program const* programOf(Word pattern) noexcept { return as<Program>(asPattern(pattern)->program.asObject()); }

// Positional arguments first, then keywords by name; `out` receives one
// word per parameter, empty when not given.
bool bindArguments(Runtime& rt, std::string_view function, Args args, Word names, std::span<std::string_view const> params,
          std::size_t required, Word* out) {
    // `args` holds the keyword values behind the positional ones, in the order of `names`. For
    // match("ab", endpos=1) there are 2 arguments and 1 name, so "ab" goes to out[0] and 1 to
    // out[2], while out[1] stays empty.
    std::size_t const keywords = names.isEmpty() ? 0 : asTuple(names)->length;
    std::size_t const positional = args.size() - keywords;
    // This bound must come before the copying below, since `out` has room for params.size() words.
    if (args.size() > params.size() || positional > params.size()) {
        rt.raiseFormat(&typeErrorType, "{}() takes at most {} arguments ({} given)", function, params.size(),
                       args.size());
        return false;
    }
    // Empty marks a parameter as not given, and the duplicate and required tests below both read
    // it, so stale words must be cleared first.
    for (std::size_t i = 0; i < params.size(); ++i) out[i] = Word();
    for (std::size_t i = 0; i < positional; ++i) out[i] = args[i];
    for (std::size_t k = 0; k < keywords; ++k) {
        std::string_view const key = asStr(asTuple(names)->items()[k])->text();
        std::size_t i = 0;
        while (i < params.size() && params[i] != key) ++i;
        if (i == params.size()) {
            rt.raiseFormat(&typeErrorType, "'{}' is an invalid keyword argument for {}()", key, function);
            return false;
        }
        // The slot is already filled, as in match("ab", string="cd"), where position 1 and the
        // name mean the same parameter.
        if (!out[i].isEmpty()) {
            rt.raiseFormat(&typeErrorType, "argument for {}() given by name ('{}') and position ({})", function, key,
                           i + 1);
            return false;
        }
        out[i] = args[positional + k];
    }
    // The required parameters must come first in `params`; those behind them may stay empty, and
    // the callers supply the defaults.
    for (std::size_t i = 0; i < required; ++i) {
        if (out[i].isEmpty()) {
            rt.raiseFormat(&typeErrorType, "{}() missing required argument '{}' (pos {})", function, params[i], i + 1);
            return false;
        }
    }
    return true;
}

// An integer argument, clamped to the int64 range; `fallback` when empty.
bool integerArg(Runtime& rt, Word w, std::int64_t fallback, std::int64_t& out) {
    if (w.isEmpty()) {
        out = fallback;
        return true;
    }
    bignum::Big n;
    if (!readInteger(w, n)) {
        rt.raiseFormat(&typeErrorType, "'{}' object cannot be interpreted as an integer", typeName(w));
        return false;
    }
    // A number that does not fit is no error: 2**70 becomes the largest int64 and -2**70 the
    // smallest, which matchOrSearch then clamps to the text.
    if (!bignum::toInt64(n, out)) out = n.negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    return true;
}

std::uint64_t codePointIndex(Word text, std::uint64_t byteOffset) noexcept {
    // In bytes and in ASCII text a byte offset is already the index, so no counting is needed.
    if (!isStr(text) || asStr(text)->ascii != 0) return byteOffset;
    Str const* str = asStr(text);
    std::string_view const s = str->text();
    std::uint64_t n = 0;
    std::size_t from = 0;
    // Long texts carry the offset of every kSparseStep-th code point: start
    // from the last one at or before the offset.
    if (std::uint32_t const* sparse = str->sparseIndex(); sparse != nullptr && str->length > 0) {
        std::uint64_t low = 0;
        // This is the number of sparse entries: a length of 1 up to kSparseStep gives 1, and
        // kSparseStep + 1 gives 2. The search keeps `low` on the last entry known to be at or
        // before the offset and `high` just past the candidates.
        std::uint64_t high = (str->length - 1) / kSparseStep + 1;
        while (low + 1 < high) {
            std::uint64_t const mid = (low + high) / 2;
            if (sparse[mid] <= byteOffset)
                low = mid;
            else
                high = mid;
        }
        if (sparse[low] <= byteOffset) {
            from = sparse[low];
            n = low * kSparseStep;
        }
    }
    // From the known point on, the lead bytes before the offset are counted. In "éa", offset 2
    // gives 1.
    for (std::size_t i = from; i < byteOffset; ++i) n += (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// Anything that is not a str is taken for bytes here, so textOf must have accepted the text
// before.
std::uint64_t textLength(Word text) noexcept {
    return isStr(text) ? asStr(text)->length : asBytes(text)->length;
}

// The way back from codePointIndex: script positions come in as code points, while the matcher
// works with byte offsets.
std::size_t byteOffsetOf(Word text, std::uint64_t index) noexcept {
    return isStr(text) ? codePointOffset(asStr(text), index) : static_cast<std::size_t>(index);
}

// match and search on a compiled pattern with pos and endpos.
Word matchOrSearch(Runtime& rt, Word pattern, Word text, Word posWord, Word endposWord, bool search) {
    std::string_view bytes;
    // This must come first, because textLength and byteOffsetOf rely on the text being a str or
    // bytes.
    if (!textOf(rt, pattern, text, bytes)) return Word();
    std::int64_t pos = 0;
    std::int64_t endpos = 0;
    auto const length = static_cast<std::int64_t>(textLength(text));
    if (!integerArg(rt, posWord, 0, pos) || !integerArg(rt, endposWord, length, endpos)) return Word();
    // A negative position means the start of the text and does not count from its end as in a
    // slice: -2 becomes 0. Positions past the end become the length.
    pos = std::clamp<std::int64_t>(pos, 0, length);
    endpos = std::clamp<std::int64_t>(endpos, 0, length);
    // With pos behind endpos there is nothing to run, so the answer is None without a step being
    // charged.
    if (endpos < pos) return Word::none();
    // `bytes` points into the text object, and running the pattern may allocate, so both objects
    // are rooted until the match is made.
    RootedWord p(rt.heap(), pattern);
    RootedWord t(rt.heap(), text);
    std::size_t const endByte = byteOffsetOf(text, static_cast<std::uint64_t>(endpos));
    std::size_t const startByte = byteOffsetOf(text, static_cast<std::uint64_t>(pos));
    bool found = false;
    // The text is cut at endpos but not at pos. So $ holds at endpos, while ^ does not hold at a
    // pos above 0 and \b still sees the character before it.
    if (!runPattern(rt, p.get(), bytes.substr(0, endByte), startByte, search, false, found)) return Word();
    if (!found) return Word::none();
    // The match records the clamped positions, not the arguments as given.
    return makeMatch(rt, p.get(), t.get(), pos, endpos);
}

// --- Pattern methods ------------------------------------------------------

constexpr std::array<std::string_view, 3> kMatchParams{"string", "pos", "endpos"};

// pos and endpos stay empty when not given, and matchOrSearch turns them into 0 and the length of
// the text.
Word patternMatch(Runtime& rt, Word self, Args args, Word names) {
    Word a[3];
    if (!bindArguments(rt, "match", args, names, kMatchParams, 1, a)) return Word();
    return matchOrSearch(rt, self, a[0], a[1], a[2], false);
}

Word patternSearch(Runtime& rt, Word self, Args args, Word names) {
    Word a[3];
    if (!bindArguments(rt, "search", args, names, kMatchParams, 1, a)) return Word();
    return matchOrSearch(rt, self, a[0], a[1], a[2], true);
}

Word patternSub(Runtime& rt, Word self, Args args, Word names) {
    static constexpr std::array<std::string_view, 3> kParams{"repl", "string", "count"};
    Word a[3];
    std::int64_t count = 0;
    // A missing count is handed on as 0. The bind has to succeed before a[2] is read, which the
    // order of the || ensures.
    if (!bindArguments(rt, "sub", args, names, kParams, 2, a) || !integerArg(rt, a[2], 0, count)) return Word();
    return substitute(rt, self, a[0], a[1], count);
}

Word patternSplit(Runtime& rt, Word self, Args args, Word names) {
    static constexpr std::array<std::string_view, 2> kParams{"string", "maxsplit"};
    Word a[2];
    std::int64_t maxsplit = 0;
    // As in patternSub, the number is converted before any matching starts, so a wrong type raises
    // with no work done on the text.
    if (!bindArguments(rt, "split", args, names, kParams, 1, a) || !integerArg(rt, a[1], 0, maxsplit)) return Word();
    return splitText(rt, self, a[0], maxsplit);
}

// These objects have static storage, so a bound method can refer to them by plain pointer.
NativeFunction const patternMatchFunction{{&nativeFunctionType}, "match", patternMatch};
NativeFunction const patternSearchFunction{{&nativeFunctionType}, "search", patternSearch};
NativeFunction const patternSubFunction{{&nativeFunctionType}, "sub", patternSub};
NativeFunction const patternSplitFunction{{&nativeFunctionType}, "split", patternSplit};

Word bindMethod(Runtime& rt, Word self, NativeFunction const* f) {
    // Making the bound object may trigger a collection, so `self` is held by a root and read back
    // from it afterwards.
    RootedWord keep(rt.heap(), self);
    BoundNative* bound = rt.heap().make<BoundNative>(&boundNativeType);
    if (bound == nullptr) return rt.raiseNoMemory();
    bound->self = keep.get();
    bound->function = f;
    return Word::object(&bound->header);
}

Word patternAttribute(Runtime& rt, Word self, Word name) {
    std::string_view const n = asStr(name)->text();
    // Reading a method makes a new bound object each time, which joins this pattern to the static
    // function.
    for (NativeFunction const* f : {&patternMatchFunction, &patternSearchFunction, &patternSubFunction, &patternSplitFunction})
        if (f->name == n) return bindMethod(rt, self, f);
    if (n == "pattern") return asPattern(self)->source;
    if (n == "groups") return Word::smallInt(programOf(self)->groups);
    // The value is fixed because compilePattern refuses flags that are true.
    if (n == "flags") return Word::smallInt(0);
    return rt.raiseFormat(&attributeErrorType, "'re.Pattern' object has no attribute '{}'", n);
}

Word patternRepr(Runtime& rt, Word self) {
    std::string text = "re.compile(";
    // appendText has raised its exception when it returns false, so the empty Word just passes it
    // on.
    if (!appendText(rt, asPattern(self)->source, false, text)) return Word();
    text += ")";
    return rt.newString(text);
}

// --- Match methods --------------------------------------------------------

// The group number of an argument; false with IndexError raised.
bool groupIndex(Runtime& rt, Word match, Word g, std::uint64_t& out) {
    bignum::Big n;
    std::int64_t v = -1;
    // Floats are turned away before readInteger sees them, so 1.0 is no group number. Negative
    // numbers do not count from the end. With 2 groups, 0, 1 and 2 are accepted; whatever else is
    // given ends in the same IndexError.
    if (!isFloat(g) && readInteger(g, n) && bignum::toInt64(n, v) && v >= 0 &&
        static_cast<std::uint64_t>(v) <= asMatch(match)->groups) {
        out = static_cast<std::uint64_t>(v);
        return true;
    }
    rt.raise(&indexErrorType, "no such group");
    return false;
}

// Group g has its start at index 2 * g and its end right behind it, as byte offsets, with group 0
// for the whole match.
std::uint64_t const* spansOf(Word match) noexcept { return as<RawArray>(asMatch(match)->spans.asObject())->items(); }

// The text of group `g`, or `otherwise` when it did not take part.
Word groupText(Runtime& rt, Word match, std::uint64_t g, Word otherwise) {
    std::uint64_t const* spans = spansOf(match);
    // A group that took no part, such as the first one in (a)|(b) on "b", still has kUnset in its
    // registers. Subtracting such values would give a nonsense length, so this test comes first.
    if (spans[2 * g] == kUnset || spans[2 * g + 1] == kUnset) return otherwise;
    Word const text = asMatch(match)->string;
    std::string_view const bytes = isStr(text) ? asStr(text)->text() : asBytes(text)->bytes();
    // The spans are byte offsets, so the slice needs no conversion from code points.
    return sliceLike(rt, text, bytes.substr(spans[2 * g], spans[2 * g + 1] - spans[2 * g]));
}

Word matchGroup(Runtime& rt, Word self, Args args, Word names) {
    // An empty tuple of names is the same as no names.
    if (!names.isEmpty() && asTuple(names)->length != 0)
        return rt.raise(&typeErrorType, "group() takes no keyword arguments");
    RootedWord m(rt.heap(), self);
    if (args.empty()) return groupText(rt, m.get(), 0, Word::none());
    // The number of arguments decides the shape of the result: none gives the whole match, one
    // gives a bare value, and more give a tuple in the order asked for.
    if (args.size() == 1) {
        std::uint64_t g = 0;
        if (!groupIndex(rt, m.get(), args[0], g)) return Word();
        return groupText(rt, m.get(), g, Word::none());
    }
    // The slices made in the loop allocate, so the half-filled tuple has to be rooted.
    Rooted<Tuple> tuple(rt.heap(), newTuple(rt.heap(), args.size()));
    if (tuple.get() == nullptr) return rt.raiseNoMemory();
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::uint64_t g = 0;
        if (!groupIndex(rt, m.get(), args[i], g)) return Word();
        Word const item = groupText(rt, m.get(), g, Word::none());
        // A group that took no part comes back as None, which is not empty; an empty word here
        // means that making the slice failed.
        if (item.isEmpty()) return Word();
        tuple->items()[i] = item;
    }
    return tuple.word();
}

Word matchGroups(Runtime& rt, Word self, Args args, Word names) {
    static constexpr std::array<std::string_view, 1> kParams{"default"};
    Word a[1];
    if (!bindArguments(rt, "groups", args, names, kParams, 0, a)) return Word();
    // The default may be an object that nothing else holds, so it is rooted across the allocations
    // below. Without an argument it is None.
    RootedWord fallback(rt.heap(), a[0].isEmpty() ? Word::none() : a[0]);
    RootedWord m(rt.heap(), self);
    std::uint64_t const count = asMatch(self)->groups;
    Rooted<Tuple> tuple(rt.heap(), newTuple(rt.heap(), count));
    if (tuple.get() == nullptr) return rt.raiseNoMemory();
    // Group 0 is left out, so group g lands at index g - 1. A pattern without groups gives an
    // empty tuple.
    for (std::uint64_t g = 1; g <= count; ++g) {
        Word const item = groupText(rt, m.get(), g, fallback.get());
        if (item.isEmpty()) return Word();
        tuple->items()[g - 1] = item;
    }
    return tuple.word();
}

// start, end and span: the group's positions in code points (bytes for a
// bytes text), -1 when it did not take part.
bool groupSpan(Runtime& rt, std::string_view function, Word self, Args args, Word names, std::int64_t& start,
               std::int64_t& end) {
    static constexpr std::array<std::string_view, 1> kParams{"group"};
    Word a[1];
    if (!bindArguments(rt, function, args, names, kParams, 0, a)) return false;
    std::uint64_t g = 0;
    // Without an argument `g` keeps the value 0, the whole match.
    if (!a[0].isEmpty() && !groupIndex(rt, self, a[0], g)) return false;
    std::uint64_t const* spans = spansOf(self);
    if (spans[2 * g] == kUnset || spans[2 * g + 1] == kUnset) {
        start = end = -1;
        return true;
    }
    Word const text = asMatch(self)->string;
    // Scripts see code points: in "éa" the 'a' lies at bytes 2 to 3 and is reported as 1 to 2.
    start = static_cast<std::int64_t>(codePointIndex(text, spans[2 * g]));
    end = static_cast<std::int64_t>(codePointIndex(text, spans[2 * g + 1]));
    return true;
}

Word matchStart(Runtime& rt, Word self, Args args, Word names) {
    std::int64_t s = 0;
    std::int64_t e = 0;
    // groupSpan works out both ends and also names the function in its error messages; the end is
    // simply dropped here.
    if (!groupSpan(rt, "start", self, args, names, s, e)) return Word();
    return Word::smallInt(s);
}

Word matchEnd(Runtime& rt, Word self, Args args, Word names) {
    std::int64_t s = 0;
    std::int64_t e = 0;
    if (!groupSpan(rt, "end", self, args, names, s, e)) return Word();
    return Word::smallInt(e);
}

Word pairOf(Runtime& rt, std::int64_t a, std::int64_t b) {
    Tuple* t = newTuple(rt.heap(), 2);
    if (t == nullptr) return rt.raiseNoMemory();
    t->items()[0] = Word::smallInt(a);
    t->items()[1] = Word::smallInt(b);
    return Word::object(&t->header);
}

Word matchSpan(Runtime& rt, Word self, Args args, Word names) {
    std::int64_t s = 0;
    std::int64_t e = 0;
    if (!groupSpan(rt, "span", self, args, names, s, e)) return Word();
    return pairOf(rt, s, e);
}

// These are found by name in matchAttribute, which binds them to the match.
NativeFunction const matchGroupFunction{{&nativeFunctionType}, "group", matchGroup};
NativeFunction const matchGroupsFunction{{&nativeFunctionType}, "groups", matchGroups};
NativeFunction const matchStartFunction{{&nativeFunctionType}, "start", matchStart};
NativeFunction const matchEndFunction{{&nativeFunctionType}, "end", matchEnd};
NativeFunction const matchSpanFunction{{&nativeFunctionType}, "span", matchSpan};

Word matchAttribute(Runtime& rt, Word self, Word name) {
    std::string_view const n = asStr(name)->text();
    for (NativeFunction const* f :
         {&matchGroupFunction, &matchGroupsFunction, &matchStartFunction, &matchEndFunction, &matchSpanFunction})
        if (f->name == n) return bindMethod(rt, self, f);
    MatchObject const* m = asMatch(self);
    if (n == "string") return m->string;
    if (n == "re") return m->pattern;
    // These are the clamped values from matchOrSearch, so a call without pos and endpos shows 0
    // and the length of the text.
    if (n == "pos") return Word::smallInt(m->pos);
    if (n == "endpos") return Word::smallInt(m->endpos);
    if (n == "lastindex") {
        // The group that closed last: the one ending furthest, the outer one
        // on a tie (it closes after the groups inside it).
        std::uint64_t const* spans = spansOf(self);
        std::uint64_t best = 0;
        for (std::uint64_t g = 1; g <= m->groups; ++g)
            if (spans[2 * g + 1] != kUnset && (best == 0 || spans[2 * g + 1] > spans[2 * best + 1])) best = g;
        // `best` is still 0 when no group took part or the pattern has none, and the result is
        // then None.
        return best == 0 ? Word::none() : Word::smallInt(static_cast<std::int64_t>(best));
    }
    return rt.raiseFormat(&attributeErrorType, "'re.Match' object has no attribute '{}'", n);
}

Word matchGetItem(Runtime& rt, Word self, Word key) {
    std::uint64_t g = 0;
    // m[g] follows the rules of group(g), so a bad key raises IndexError as well.
    if (!groupIndex(rt, self, key, g)) return Word();
    return groupText(rt, self, g, Word::none());
}

Word matchRepr(Runtime& rt, Word self) {
    RootedWord m(rt.heap(), self);
    std::int64_t s = 0;
    std::int64_t e = 0;
    // An empty argument list and an empty names word select group 0, the same as calling span()
    // without arguments.
    if (!groupSpan(rt, "span", self, {}, Word(), s, e)) return Word();
    // The slice is a new object that nothing else refers to, so it is rooted while its text is
    // appended.
    RootedWord whole(rt.heap(), groupText(rt, m.get(), 0, Word::none()));
    if (whole.get().isEmpty()) return Word();
    std::string text = fmt::format("<re.Match object; span=({}, {}), match=", s, e);
    if (!appendText(rt, whole.get(), false, text)) return Word();
    text += ">";
    return rt.newString(text);
}

// --- Module functions -----------------------------------------------------

// As CPython's module functions do, the compiled form of a pattern text is
// kept and found again; when the cache is full, the pattern kept longest is
// dropped. The cache is the interpreter's own bookkeeping: its lookups are
// not charged (compiling still is, when it happens).
constexpr std::uint64_t kPatternCacheSize = 512;

Word cachedPattern(Runtime& rt, Word source, Word flags) {
    bool const plainFlags = flags.isEmpty() || flags == Word::smallInt(0) || flags == Word::falseWord();
    // Other flags and other kinds of source skip the cache. compilePattern then raises for them,
    // or hands back a source that is already a compiled pattern.
    if (!plainFlags || (!isStr(source) && !isBytes(source))) return compilePattern(rt, source, flags);
    RootedWord src(rt.heap(), source);
    // The table functions want a budget to charge, and this local one takes the charges in place
    // of the script's.
    Budget uncharged;
    // The table is made on first use and kept by the runtime, so it outlives this call.
    if (rt.regexCache().isEmpty()) {
        Table* fresh = newTable(rt.heap(), &dictType);
        if (fresh == nullptr) return rt.raiseNoMemory();
        rt.setRegexCache(Word::object(&fresh->header));
    }
    Word found;
    if (tableGet(rt.heap(), uncharged, rt.regexCache(), src.get(), found) == TableOutcome::Ok) return found;
    // A pattern that does not compile leaves here before anything is stored, so its error is
    // raised anew at the next call. The root holds the new pattern through the insertion below.
    RootedWord pattern(rt.heap(), compilePattern(rt, src.get(), Word()));
    if (pattern.get().isEmpty()) return Word();
    // One entry goes before one is added, so the table stays at 512 at most.
    if (tableSize(asTable(rt.regexCache())) >= kPatternCacheSize) {
        Word oldKey;
        Word oldValue;
        (void)tablePopEnd(uncharged, asTable(rt.regexCache()), true, oldKey, oldValue);
    }
    TableOutcome const o = tableSet(rt.heap(), uncharged, rt.regexCache(), src.get(), pattern.get());
    if (o == TableOutcome::NoMemory) return rt.raiseNoMemory();
    if (o != TableOutcome::Ok) return Word();
    return pattern.get();
}

Word moduleCompile(Runtime& rt, Word, Args args, Word names) {
    static constexpr std::array<std::string_view, 2> kParams{"pattern", "flags"};
    Word a[2];
    if (!bindArguments(rt, "compile", args, names, kParams, 1, a)) return Word();
    // Compiling the same text twice gives the same pattern object for as long as it stays in the
    // cache.
    return cachedPattern(rt, a[0], a[1]);
}

Word moduleMatchOrSearch(Runtime& rt, std::string_view function, Args args, Word names, bool search) {
    static constexpr std::array<std::string_view, 3> kParams{"pattern", "string", "flags"};
    Word a[3];
    if (!bindArguments(rt, function, args, names, kParams, 2, a)) return Word();
    // Getting the pattern may compile it and so allocate; the text is rooted before that and read
    // back from the root afterwards.
    RootedWord text(rt.heap(), a[1]);
    RootedWord pattern(rt.heap(), cachedPattern(rt, a[0], a[2]));
    if (pattern.get().isEmpty()) return Word();
    // The two empty words stand for pos and endpos, so the whole text is used.
    return matchOrSearch(rt, pattern.get(), text.get(), Word(), Word(), search);
}

Word moduleMatch(Runtime& rt, Word, Args args, Word names) { return moduleMatchOrSearch(rt, "match", args, names, false); }
Word moduleSearch(Runtime& rt, Word, Args args, Word names) { return moduleMatchOrSearch(rt, "search", args, names, true); }

Word moduleSub(Runtime& rt, Word, Args args, Word names) {
    static constexpr std::array<std::string_view, 5> kParams{"pattern", "repl", "string", "count", "flags"};
    Word a[5];
    std::int64_t count = 0;
    // The count is converted before the pattern is looked up, so a bad count raises even when the
    // pattern is faulty as well.
    if (!bindArguments(rt, "sub", args, names, kParams, 3, a) || !integerArg(rt, a[3], 0, count)) return Word();
    // Both words are still needed after the compilation, which may allocate, so they are rooted
    // ahead of it.
    RootedWord repl(rt.heap(), a[1]);
    RootedWord text(rt.heap(), a[2]);
    RootedWord pattern(rt.heap(), cachedPattern(rt, a[0], a[4]));
    if (pattern.get().isEmpty()) return Word();
    return substitute(rt, pattern.get(), repl.get(), text.get(), count);
}

Word moduleSplit(Runtime& rt, Word, Args args, Word names) {
    static constexpr std::array<std::string_view, 4> kParams{"pattern", "string", "maxsplit", "flags"};
    Word a[4];
    std::int64_t maxsplit = 0;
    if (!bindArguments(rt, "split", args, names, kParams, 2, a) || !integerArg(rt, a[2], 0, maxsplit)) return Word();
    // Rooted for the same reason as in moduleSub: the text is used after a possible compilation.
    RootedWord text(rt.heap(), a[1]);
    RootedWord pattern(rt.heap(), cachedPattern(rt, a[0], a[3]));
    if (pattern.get().isEmpty()) return Word();
    return splitText(rt, pattern.get(), text.get(), maxsplit);
}

NativeFunction const compileFunction{{&nativeFunctionType}, "compile", moduleCompile};
NativeFunction const matchFunction{{&nativeFunctionType}, "match", moduleMatch};
NativeFunction const searchFunction{{&nativeFunctionType}, "search", moduleSearch};
NativeFunction const subFunction{{&nativeFunctionType}, "sub", moduleSub};
NativeFunction const splitFunction{{&nativeFunctionType}, "split", moduleSplit};

Word makeModule(Runtime& rt) {
    static constexpr NativeFunction const* kFunctions[] = {&compileFunction, &matchFunction, &searchFunction,
                                                           &subFunction, &splitFunction};
    Word globals;
    RootedWord module(rt.heap(), makeTableModule(rt, "ure", kFunctions, &globals));
    // `globals` is filled by makeTableModule, so the test for an empty module must stand in front
    // of its use.
    if (module.get().isEmpty() || !setModuleEntry(rt, globals, "__doc__", rt.newString(kDoc))) return Word();
    return module.get();
}

}  // namespace

// Scripts reach a pattern's methods and values through getAttribute alone; the trace function is
// what keeps its parts alive.
Type const patternType{{&typeType}, "Pattern", 0, nullptr, tracePattern,
                       {.repr = patternRepr, .getAttribute = patternAttribute}};
// The getItem slot is what makes m[1] work beside m.group(1).
Type const matchType{{&typeType}, "Match", 0, nullptr, traceMatch,
                     {.repr = matchRepr, .getAttribute = matchAttribute, .getItem = matchGetItem}};

Word compilePattern(Runtime& rt, Word source, Word flags) {
    if (!flags.isEmpty()) {
        // A negative result means that finding the truth value raised an exception itself, so no
        // second one is raised over it.
        int const set = truth(rt, flags);
        if (set < 0) return Word();
        if (set != 0) return rt.raise(&valueErrorType, "regular expression flags are not supported");
    }
    // A compiled pattern is returned as it is, but after the flags were checked, so passing true
    // flags with it still raises.
    if (isPattern(source)) return source;
    bool const isBytesPattern = isBytes(source);
    if (!isStr(source) && !isBytesPattern) return rt.raise(&typeErrorType, "first argument must be string or compiled pattern");
    RootedWord src(rt.heap(), source);
    std::vector<char32_t> points;
    if (isBytesPattern) {
        // Going through unsigned char keeps the byte value: where char is signed, 0xFF would
        // otherwise widen to a huge code point.
        for (char c : asBytes(source)->bytes()) points.push_back(static_cast<unsigned char>(c));
    } else {
        std::string_view const text = asStr(source)->text();
        points.reserve(asStr(source)->length);
        for (std::size_t i = 0; i < text.size();) {
            auto const c = static_cast<unsigned char>(text[i]);
            // The lead byte gives the length and the bits it adds. For E2 82 AC, n is 3 and v
            // starts at 2, then becomes 0x82 and at last 0x20AC.
            std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            char32_t v = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
            for (std::size_t k = 1; k < n; ++k) v = (v << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            points.push_back(v);
            i += n;
        }
    }
    // Compiling is charged to the script's own budget, so a costly pattern can end in
    // BudgetExceeded here.
    CompileResult compiled = compile(rt.heap(), rt.budget(), points, isBytesPattern);
    switch (compiled.failure) {
    case CompileFailure::None: break;
    case CompileFailure::Syntax: return rt.raise(&valueErrorType, compiled.message);
    case CompileFailure::Budget: return rt.raiseBudgetExceeded();
    case CompileFailure::NoMemory: return rt.raiseNoMemory();
    }
    // The new program comes as a plain pointer and must be rooted before the allocations that
    // follow.
    Rooted<Program> program(rt.heap(), compiled.program);
    // One set of registers serves all runs of this pattern, which spares an allocation per run but
    // means that a run overwrites the result of the one before. The stack field is left empty
    // until the first run.
    Rooted<RawArray> registers(rt.heap(), newRawArray(rt.heap(), program->registers()));
    if (registers.get() == nullptr) return rt.raiseNoMemory();
    PatternObject* p = rt.heap().make<PatternObject>(&patternType);
    if (p == nullptr) return rt.raiseNoMemory();
    p->source = src.get();
    p->program = program.word();
    p->registers = registers.word();
    return Word::object(&p->header);
}

bool textOf(Runtime& rt, Word pattern, Word text, std::string_view& bytes) {
    // Pattern and text must be of the same kind, because the program compares either code points
    // or bytes. The view handed out points into the text object, so the caller must keep that
    // object alive while using it.
    bool const patternBytes = programOf(pattern)->isBytes != 0;
    if (isStr(text)) {
        if (patternBytes) {
            rt.raise(&typeErrorType, "cannot use a bytes pattern on a string-like object");
            return false;
        }
        bytes = asStr(text)->text();
        return true;
    }
    if (isBytes(text)) {
        if (!patternBytes) {
            rt.raise(&typeErrorType, "cannot use a string pattern on a bytes-like object");
            return false;
        }
        bytes = asBytes(text)->bytes();
        return true;
    }
    rt.raiseFormat(&typeErrorType, "expected string or bytes-like object, got '{}'", typeName(text));
    return false;
}

// A false return means that an exception was raised; a run that finds nothing returns true with
// `found` false. On a match the positions are left in the pattern's registers.
bool runPattern(Runtime& rt, Word pattern, std::string_view text, std::size_t start, bool search, bool mustAdvance,
                bool& found) {
    RootedWord p(rt.heap(), pattern);
    PatternObject* po = asPattern(pattern);
    // The stack of the last run is taken up again. On the first run, or after a large one was
    // dropped, the root starts out null and runMatch makes a new array.
    Rooted<RawArray> stack(rt.heap(), po->stack.isEmpty() ? nullptr : as<RawArray>(po->stack.asObject()));
    MatchRequest request;
    request.text = text;
    request.start = start;
    request.search = search;
    request.mustAdvance = mustAdvance;
    MatchOutcome const outcome = runMatch(rt.heap(), rt.budget(), programOf(p.get()), request, stack,
                                          as<RawArray>(asPattern(p.get())->registers.asObject()));
    // A stack grown by one deep backtrack is not kept with the pattern.
    bool const keep = stack.get() != nullptr && stack->capacity <= kKeptStackWords;
    asPattern(p.get())->stack = keep ? stack.word() : Word();
    found = outcome == MatchOutcome::Found;
    if (outcome == MatchOutcome::Budget) {
        rt.raiseBudgetExceeded();
        return false;
    }
    if (outcome == MatchOutcome::NoMemory) {
        rt.raiseNoMemory();
        return false;
    }
    return true;
}

// This reads what the last run left in the pattern's registers, so it must be called after a
// successful runPattern and before that pattern runs again.
Word makeMatch(Runtime& rt, Word pattern, Word text, std::int64_t pos, std::int64_t endpos) {
    RootedWord p(rt.heap(), pattern);
    RootedWord t(rt.heap(), text);
    std::uint64_t const groups = programOf(pattern)->groups;
    Rooted<RawArray> spans(rt.heap(), newRawArray(rt.heap(), 2 * (groups + 1)));
    if (spans.get() == nullptr) return rt.raiseNoMemory();
    RawArray const* registers = as<RawArray>(asPattern(p.get())->registers.asObject());
    // The copy is what makes the match independent of later runs. With 2 groups it takes 6 entries
    // and leaves out the loop marks behind them, which have no meaning outside the matcher.
    std::copy(registers->items(), registers->items() + 2 * (groups + 1), spans->items());
    MatchObject* m = rt.heap().make<MatchObject>(&matchType);
    if (m == nullptr) return rt.raiseNoMemory();
    m->string = t.get();
    m->pattern = p.get();
    m->spans = spans.word();
    m->pos = pos;
    m->endpos = endpos;
    m->groups = groups;
    return Word::object(&m->header);
}

// The result is of the same kind as `text`, which is asked for nothing else; the content comes
// from `bytes`. For a str the slice must begin and end on code point boundaries.
Word sliceLike(Runtime& rt, Word text, std::string_view bytes) {
    if (isStr(text)) return rt.newString(bytes);
    Bytes* b = newBytes(rt.heap(), bytes);
    if (b == nullptr) return rt.raiseNoMemory();
    return Word::object(&b->header);
}

}  // namespace vastrel::script::py::regex

namespace vastrel::script::py {

Word makeRegexModule(Runtime& rt, std::string_view name, bool& failed) {
    // An empty result has two meanings that `failed` tells apart: false for a name that is not
    // served here, true when making the module raised an exception.
    failed = false;
    if (name != "ure") return Word();
    Word const m = regex::makeModule(rt);
    failed = m.isEmpty();
    return m;
}

}  // namespace vastrel::script::py
