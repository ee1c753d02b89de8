// json: the Python layer (argument handling, JSONDecodeError) and the
// native encoder and decoder it calls. Both walk nested data recursively
// under the interpreter's depth limit and the C stack check, so deep data
// raises RecursionError rather than crash.
#include "script/py/modules/json_module.h"

#include "script/py/numbers/bignum.h"
#include "script/py/vm/builtin_bases.h"
#include "script/py/objects/dict.h"
#include "script/py/vm/exceptions.h"
#include "script/py/numbers/float_text.h"
#include "script/py/objects/heap.h"
#include "script/py/objects/list.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/modules/native_module_table.h"
#include "script/py/objects/number_ops.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vastrel::script::py {
namespace {

using Args = std::span<Word const>;

constexpr std::string_view kLayer = R"PY(
try:
    _binary = (bytes, bytearray)
except NameError:
    _binary = (bytes,)


class JSONDecodeError(ValueError):
    def __init__(self, msg, doc, pos):
        lineno = doc.count('\n', 0, pos) + 1
        colno = pos - doc.rfind('\n', 0, pos)
        super().__init__('%s: line %d column %d (char %d)' % (msg, lineno, colno, pos))
        self.msg = msg
        self.doc = doc
        self.pos = pos
        self.lineno = lineno
        self.colno = colno


def dumps(obj, *, skipkeys=False, ensure_ascii=True, check_circular=True, allow_nan=True, cls=None, indent=None,
          separators=None, default=None, sort_keys=False, **kw):
    if indent is not None and not isinstance(indent, str):
        indent = ' ' * indent
    if separators is None:
        separators = (', ', ': ') if indent is None else (',', ': ')
    item_separator, key_separator = separators
    return _encode(obj, skipkeys, ensure_ascii, check_circular, allow_nan, indent, item_separator, key_separator,
                   default, sort_keys)


def dump(obj, fp, **kw):
    fp.write(dumps(obj, **kw))


def loads(s, *, cls=None, object_hook=None, parse_float=None, parse_int=None, parse_constant=None,
          object_pairs_hook=None, **kw):
    if isinstance(s, str):
        if s.startswith('\ufeff'):
            raise JSONDecodeError("Unexpected UTF-8 BOM (decode using utf-8-sig)", s, 0)
    else:
        if not isinstance(s, _binary):
            raise TypeError(f'the JSON object must be str, bytes or bytearray, not {s.__class__.__name__}')
        s = s[3:].decode('utf-8') if s[:3] == b'\xef\xbb\xbf' else s.decode('utf-8')
    return _decode(s, JSONDecodeError, object_hook, object_pairs_hook, parse_float, parse_int, parse_constant)


def load(fp, **kw):
    return loads(fp.read(), **kw)
)PY";

// The value itself when it is of `type`, the built-in value inside an
// instance of a class derived from it, or empty.
Word plainOf(Word w, Type const* type) noexcept {
    if (!w.isObject()) return Word();
    // An ordered dict also counts as a dict, both directly and as the base inside an instance, so
    // either table type is written as an object.
    Type const* t = w.asObject()->type;
    if (t == type || (type == &dictType && t == &orderedDictType)) return w;
    Word const inner = builtinBase(w);
    if (inner.isObject() && (inner.asObject()->type == type || (type == &dictType && inner.asObject()->type == &orderedDictType)))
        return inner;
    return Word();
}

// True and False are kept out because they must be written as words and not as numbers. A caller
// that also accepts int subclasses tests isInstance after this.
bool isPlainInt(Word w) noexcept { return w.isSmallInt() || (isIntegerWord(w) && !w.isBool()); }

// --- Encoding ---------------------------------------------------------------

struct Encoder {
    // Holds the options and the growing output of one _encode call. Methods returning bool give
    // false once an exception is raised; the caller then drops the whole Encoder, so failing paths
    // leave `out` half written and `open` unpopped.
    explicit Encoder(Runtime& runtime) : rt(runtime) {}

    Runtime& rt;
    bool skipKeys = false;
    bool ensureAscii = true;
    bool checkCircular = true;
    bool allowNan = true;
    bool sortKeys = false;
    // Kept apart from `indent`, since indent=0 still asks for line breaks although it adds no
    // spaces to them.
    bool indented = false;
    std::string indent;
    std::string itemSeparator;
    std::string keySeparator;
    Word defaultFn;  // None for none; rooted by the caller's arguments
    std::string out;
    // Bare pointers that root nothing: whoever calls enter() must keep its container rooted until
    // leave(). The order is outermost first, and leave() pops the last, so the two calls must nest
    // strictly.
    std::vector<Object const*> open;  // containers being written, for the circular check

    void newline(std::uint64_t level) {
        out += '\n';
        for (std::uint64_t i = 0; i < level; ++i) out += indent;
    }

    void quote(std::string_view text) {
        static constexpr char kHex[] = "0123456789abcdef";
        out.reserve(out.size() + text.size() + 2);
        out += '"';
        std::size_t i = 0;
        while (i < text.size()) {
            auto const c = static_cast<unsigned char>(text[i]);
            if (c >= 0x20 && c != '"' && c != '\\' && c < 0x7f) {
                std::size_t j = i + 1;
                while (j < text.size()) {
                    auto const d = static_cast<unsigned char>(text[j]);
                    if (d < 0x20 || d == '"' || d == '\\' || d >= 0x7f) break;
                    ++j;
                }
                out.append(text.substr(i, j - i));
                i = j;
                continue;
            }
            auto escape = [&](std::uint32_t u) {
                out += "\\u";
                for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(u >> shift) & 0xf];
            };
            switch (c) {
            case '"': out += "\\\""; ++i; continue;
            case '\\': out += "\\\\"; ++i; continue;
            case '\n': out += "\\n"; ++i; continue;
            case '\r': out += "\\r"; ++i; continue;
            case '\t': out += "\\t"; ++i; continue;
            case '\b': out += "\\b"; ++i; continue;
            case '\f': out += "\\f"; ++i; continue;
            default: break;
            }
            if (c < 0x20) {
                escape(c);
                ++i;
                continue;
            }
            // Bytes from 0x7f up pass through one at a time, which keeps a UTF-8 sequence intact.
            // This must come before the 0x7f test below, which escapes that byte only for ASCII
            // output.
            if (!ensureAscii) {
                out += static_cast<char>(c);
                ++i;
                continue;
            }
            if (c == 0x7f) {
                escape(c);
                ++i;
                continue;
            }
            // A UTF-8 sequence (the str is checked UTF-8): its code point as
            // \uXXXX, or a surrogate pair above the basic plane.
            int const extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : 1;
            // The mask keeps the lead byte's payload: 0x1f, 0x0f or 0x07 for one, two or three
            // following bytes. Each of those then adds six bits.
            std::uint32_t u = c & (0x3f >> extra);
            for (int k = 1; k <= extra; ++k) u = (u << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
            i += 1 + extra;
            if (u >= 0x10000) {
                u -= 0x10000;
                escape(0xd800 | (u >> 10));
                escape(0xdc00 | (u & 0x3ff));
            } else {
                escape(u);
            }
        }
        out += '"';
    }

    bool floatText(double x) {
        // NaN differs from itself, and infinity minus infinity is NaN, which differs from 0, so
        // this one test finds all the values JSON has no numeral for.
        if (x != x || x - x != 0) {
            if (!allowNan) {
                rt.raise(&valueErrorType, "Out of range float values are not JSON compliant");
                return false;
            }
            out += x != x ? "NaN" : x > 0 ? "Infinity" : "-Infinity";
            return true;
        }
        out += floatRepr(x);
        return true;
    }

    bool intText(Word w) {
        // Small ints take a short path with no checks. Larger ones must pass the digit limit and
        // pay for the conversion before it starts, because its cost grows with the length of the
        // number.
        if (w.isSmallInt()) {
            out += fmt::format_int(w.smallIntValue()).str();
            return true;
        }
        bignum::Big n;
        (void)readInteger(w, n);
        if (!checkDecimalDigits(rt, n) || !chargeIntegerText(rt, n)) return false;
        out += bignum::toText(n, 10);
        return true;
    }

    // Admits a container before it is written. The encoder's own nesting level is added to the
    // interpreter's depth, as these C++ calls are not counted there. The search of `open` is
    // linear in the nesting depth, not in the size of the data. After true, leave() must follow on
    // success.
    bool enter(Word container, std::uint64_t level) {
        if (rt.depth() + level + 1 > rt.maxDepth() || !rt.checkCStack()) {
            // A failed stack check may already have raised its own error, which is then kept.
            if (!rt.hasPending()) rt.raise(&recursionErrorType, "maximum recursion depth exceeded while encoding a JSON object");
            return false;
        }
        if (!checkCircular) return true;
        Object const* o = container.asObject();
        for (Object const* seen : open)
            if (seen == o) {
                rt.raise(&valueErrorType, "Circular reference detected");
                return false;
            }
        open.push_back(o);
        return true;
    }
    void leave() {
        // Mirrors enter(), which pushes nothing when the circular check is off; popping regardless
        // would then act on an empty vector.
        if (checkCircular) open.pop_back();
    }

    bool value(Word w, std::uint64_t level);

    // Writes a list or tuple. Encoding an element can run Python code through default(), which may
    // change the list, so the length and the items are read afresh at each step and no pointer
    // into the list is held across value().
    bool sequence(Word seq, std::uint64_t level) {
        RootedWord keep(rt.heap(), seq);
        if (!enter(seq, level)) return false;
        auto length = [&]() -> std::uint64_t {
            return isList(seq) ? asList(seq)->length : asTuple(seq)->length;
        };
        auto item = [&](std::uint64_t i) { return isList(seq) ? asList(seq)->items()[i] : asTuple(seq)->items()[i]; };
        if (length() == 0) {
            out += "[]";
            leave();
            return true;
        }
        out += '[';
        if (indented) newline(level + 1);
        for (std::uint64_t i = 0; i < length(); ++i) {
            if (i > 0) {
                out += itemSeparator;
                if (indented) newline(level + 1);
            }
            // Rooted separately from the list, since default() may remove the element from it
            // while the element is still being written.
            RootedWord element(rt.heap(), item(i));
            if (!value(element.get(), level + 1)) return false;
        }
        if (indented) newline(level);
        out += ']';
        leave();
        return true;
    }

    // The key's text, false when raised; `skip` for a key skipkeys drops.
    bool keyText(Word key, std::string& text, bool& skip) {
        skip = false;
        if (Word s = plainOf(key, &strType); !s.isEmpty()) {
            text = asStr(s)->text();
            return true;
        }
        if (Word f = plainOf(key, &floatType); !f.isEmpty()) {
            // floatText appends to `out`, so `out` is emptied into `saved` for the call, its
            // result swapped into `text`, and the earlier output put back. The restore happens on
            // failure too. The int branch below does the same.
            std::string saved;
            saved.swap(out);
            bool const ok = floatText(asFloat(f)->value);
            text.swap(out);
            out.swap(saved);
            return ok;
        }
        // Tested before the ints, because bool derives from int and isInstance would otherwise let
        // True be written as a number.
        if (key == Word::trueWord() || key == Word::falseWord() || key.isNone()) {
            text = key.isNone() ? "null" : key == Word::trueWord() ? "true" : "false";
            return true;
        }
        if (isPlainInt(key) || isInstance(key, &intType)) {
            std::string saved;
            saved.swap(out);
            Word const inner = isPlainInt(key) ? key : builtinBase(key);
            bool const written = intText(inner);
            text.swap(out);
            out.swap(saved);
            return written;
        }
        // Only keys of an unsupported type are dropped. A NaN key with allow_nan off has already
        // failed above, whatever skipkeys says.
        if (skipKeys) {
            skip = true;
            return true;
        }
        rt.raiseFormat(&typeErrorType, "keys must be str, int, float, bool or None, not {}", typeName(key));
        return false;
    }

    // `dict` is the object as the user sees it, rooted and entered for the circular check; `table`
    // is the built-in dict inside it, or the same object. Rooting `dict` is what keeps `table`
    // alive here.
    bool mapping(Word dict, Word table, std::uint64_t level) {
        RootedWord keep(rt.heap(), dict);
        if (!enter(dict, level)) return false;
        // A snapshot of the items, so that default() changing the dict
        // cannot upset the walk.
        std::uint64_t const count = tableSize(asTable(table));
        // One flat list holds key i at slot 2i and its value at 2i + 1. Being rooted, it also
        // keeps alive the items that default() removes from the dict.
        List* snapshot = newList(rt.heap(), 2 * count);
        if (snapshot == nullptr) {
            rt.raiseNoMemory();
            return false;
        }
        RootedWord items(rt.heap(), Word::object(&snapshot->header));
        {
            std::uint64_t position = 0;
            std::uint64_t n = 0;
            Word k;
            Word v;
            while (n < count && tableNext(asTable(table), position, k, v)) {
                snapshot->items()[2 * n] = k;
                snapshot->items()[2 * n + 1] = v;
                ++n;
            }
        }
        // Sorting compares the key objects, not their JSON texts, so 2 comes before 10, and keys
        // with no order between them, such as 1 and 'a', raise TypeError. It runs before skipkeys
        // is applied, so keys due to be dropped are compared as well.
        if (sortKeys && !sortPairs(items.get())) return false;
        if (count == 0) {
            out += "{}";
            leave();
            return true;
        }
        out += '{';
        if (indented) newline(level + 1);
        bool first = true;
        std::string text;
        for (std::uint64_t i = 0; i < count; ++i) {
            Word const key = asList(items.get())->items()[2 * i];
            bool skip = false;
            if (!keyText(key, text, skip)) return false;
            if (skip) continue;
            // The separator depends on what has been written and not on `i`: when skipkeys drops
            // the first pair, the next one must not start with a comma.
            if (!first) {
                out += itemSeparator;
                if (indented) newline(level + 1);
            }
            first = false;
            quote(text);
            out += keySeparator;
            if (!value(asList(items.get())->items()[2 * i + 1], level + 1)) return false;
        }
        if (indented) newline(level);
        out += '}';
        leave();
        return true;
    }

    // Sorts the (key, value) pairs of the flat list by key with `<`: a
    // merge sort, so a failed comparison simply stops it.
    bool sortPairs(Word flat) {
        // Counts pairs, not slots; every index below is a pair index and is doubled when used.
        std::uint64_t const n = asList(flat)->length / 2;
        if (n < 2) return true;
        List* scratch = newList(rt.heap(), 2 * n);
        if (scratch == nullptr) {
            rt.raiseNoMemory();
            return false;
        }
        RootedWord tmp(rt.heap(), Word::object(&scratch->header));
        // Merges runs of 1, 2, 4 and so on pairs into the scratch list, then copies them back.
        // Keys 3, 1, 2 become 1, 3 | 2 after width 1 and 1, 2, 3 after width 2. A last run with no
        // partner has mid equal to hi and is just copied.
        for (std::uint64_t width = 1; width < n; width *= 2) {
            for (std::uint64_t lo = 0; lo < n; lo += 2 * width) {
                std::uint64_t const mid = std::min(lo + width, n);
                std::uint64_t const hi = std::min(lo + 2 * width, n);
                std::uint64_t a = lo;
                std::uint64_t b = mid;
                std::uint64_t k = lo;
                while (a < mid || b < hi) {
                    bool takeB = false;
                    if (a < mid && b < hi) {
                        // Asks whether the right key is less than the left and takes the right one
                        // only then, so equal keys keep their order. The comparison can run Python
                        // code, so both an empty result and a failed truth test end the sort.
                        RootedWord r(rt.heap(), compareOperation(rt, CompareOp::Less, asList(flat)->items()[2 * b],
                                                                 asList(flat)->items()[2 * a]));
                        if (r.get().isEmpty()) return false;
                        int const t = truth(rt, r.get());
                        if (t < 0) return false;
                        takeB = t == 1;
                    } else {
                        takeB = a >= mid;
                    }
                    std::uint64_t const from = takeB ? b++ : a++;
                    // Fetched after the comparison, so that no raw item pointer is held while
                    // Python code may run.
                    Word* src = asList(flat)->items();
                    Word* dst = asList(tmp.get())->items();
                    dst[2 * k] = src[2 * from];
                    dst[2 * k + 1] = src[2 * from + 1];
                    ++k;
                }
            }
            Word* src = asList(tmp.get())->items();
            Word* dst = asList(flat)->items();
            for (std::uint64_t i = 0; i < 2 * n; ++i) dst[i] = src[i];
        }
        return true;
    }
};

// Picks the JSON form by type, with the order as part of the rule: bools go before ints, and
// built-in types and their subclasses before default(), which is thus called only for objects that
// none of the branches above accept.
bool Encoder::value(Word w, std::uint64_t level) {
    if (w.isNone()) {
        out += "null";
        return true;
    }
    if (w == Word::trueWord() || w == Word::falseWord()) {
        out += w == Word::trueWord() ? "true" : "false";
        return true;
    }
    if (isPlainInt(w)) return intText(w);
    if (Word s = plainOf(w, &strType); !s.isEmpty()) {
        quote(asStr(s)->text());
        return true;
    }
    if (Word f = plainOf(w, &floatType); !f.isEmpty()) return floatText(asFloat(f)->value);
    if (isInstance(w, &intType)) return intText(builtinBase(w));
    if (Word l = plainOf(w, &listType); !l.isEmpty()) return sequence(l, level);
    if (Word t = plainOf(w, &tupleType); !t.isEmpty()) return sequence(t, level);
    if (Word d = plainOf(w, &dictType); !d.isEmpty()) return mapping(w, d, level);
    if (defaultFn.isNone()) {
        rt.raiseFormat(&typeErrorType, "Object of type {} is not JSON serializable", typeName(w));
        return false;
    }
    // The object itself is entered, so a default() that returns its own argument, or something
    // containing it, is reported as circular. The replacement is written at the same level because
    // it adds no nesting to the output; long chains of new replacements are bounded by the C stack
    // check in enter().
    RootedWord keep(rt.heap(), w);
    if (!enter(w, level)) return false;
    Word const arg = w;
    RootedWord replaced(rt.heap(), rt.call(defaultFn, std::span<Word const>(&arg, 1)));
    if (replaced.get().isEmpty() || !value(replaced.get(), level)) return false;
    leave();
    return true;
}

// Gives 1 or 0, or a negative number when the truth test raised. Real bools skip the general call.
int truthArg(Runtime& rt, Word w) { return w.isBool() ? (w == Word::trueWord() ? 1 : 0) : truth(rt, w); }

// _encode(obj, skipkeys, ensure_ascii, check_circular, allow_nan, indent,
//         item_separator, key_separator, default, sort_keys)
Word encodeNative(Runtime& rt, Word, Args args, Word names) {
    if (args.size() != 10 || keywordCountOf(names) != 0) return rt.raise(&typeErrorType, "_encode() takes 10 arguments");
    Encoder e(rt);
    int flags[5];
    // The argument positions of the five flags, in the order in which they are stored below;
    // sort_keys comes last in the call, at 9. Any object may serve as a flag, so each test can run
    // Python code and raise.
    int const at[5] = {1, 2, 3, 4, 9};
    for (int i = 0; i < 5; ++i)
        if ((flags[i] = truthArg(rt, args[at[i]])) < 0) return Word();
    e.skipKeys = flags[0] == 1;
    e.ensureAscii = flags[1] == 1;
    e.checkCircular = flags[2] == 1;
    e.allowNan = flags[3] == 1;
    e.sortKeys = flags[4] == 1;
    if (!args[5].isNone()) {
        if (!isStr(args[5])) return rt.raise(&typeErrorType, "indent must be None, an int or a str");
        // Set for any str, even one with no characters, which gives line breaks without
        // indentation.
        e.indented = true;
        e.indent = asStr(args[5])->text();
    }
    for (int i = 6; i <= 7; ++i) {
        Word const s = plainOf(args[i], &strType);
        if (s.isEmpty())
            return rt.raiseFormat(&typeErrorType, "make_encoder() argument {} must be str, not {}", i - 1, typeName(args[i]));
        (i == 6 ? e.itemSeparator : e.keySeparator) = asStr(s)->text();
    }
    e.defaultFn = args[8];
    // Writing starts at level 0, so the outermost container closes at the margin and its items are
    // indented once.
    if (!e.value(args[0], 0)) return Word();
    return rt.newString(e.out);
}

// --- Decoding ---------------------------------------------------------------

struct Decoder {
    // State for one _decode call, filled by position in decodeNative, so the field order must
    // match the initialiser there. The words are not rooted here and rely on the caller's
    // arguments, and `text` views the bytes of `doc`. Parsing methods take a byte offset by
    // reference, move it past what they read, and return an empty Word when an exception is set.
    Runtime& rt;
    std::string_view text;
    Word doc;         // the str being read
    Word errorClass;  // JSONDecodeError
    Word objectHook;
    Word pairsHook;
    Word parseFloat;
    Word parseInt;
    Word parseConstant;

    // Positions in messages count code points, as str indexes do.
    std::uint64_t charIndex(std::size_t byte) const noexcept {
        // Counts the bytes that are not UTF-8 continuation bytes. In "é"x the x is at byte 4 but
        // character 3. The scan starts from the beginning of the text, a cost paid only when an
        // error is reported.
        std::uint64_t n = 0;
        for (std::size_t i = 0; i < byte && i < text.size(); ++i)
            if ((static_cast<unsigned char>(text[i]) & 0xc0) != 0x80) ++n;
        return n;
    }

    // Raises errorClass(message, doc, character position); the Python class works out line and
    // column from these. The result is empty even if building the error fails, so callers can
    // return it directly.
    Word fail(std::string_view message, std::size_t byte) {
        std::array<Word, 3> argv{};
        RootedWord msg(rt.heap(), rt.newString(message));
        if (msg.get().isEmpty()) return Word();
        argv = {msg.get(), doc, Word::smallInt(static_cast<std::int64_t>(charIndex(byte)))};
        RootedWord error(rt.heap(), rt.call(errorClass, argv));
        if (error.get().isEmpty()) return Word();
        return rt.raiseException(error.get());
    }

    // Skips just the four blanks JSON allows. Any other space character stays in place and makes
    // the next read fail.
    void skipBlank(std::size_t& i) const noexcept {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    }

    bool tooDeep(std::uint64_t level, std::string_view what) {
        if (rt.depth() + level + 1 <= rt.maxDepth() && rt.checkCStack()) return false;
        // The stack check may have raised an error of its own; it is cleared so that the message
        // names the decoding in both cases.
        rt.clearPending();
        rt.raiseFormat(&recursionErrorType, "maximum recursion depth exceeded while decoding a JSON {} from a unicode string", what);
        return true;
    }

    Word callHook(Word hook, Word argument) {
        Word const arg = argument;
        return rt.call(hook, std::span<Word const>(&arg, 1));
    }

    // NaN and the infinities are not standard JSON, so parse_constant gets their spelling and may
    // refuse them by raising. Without that hook they become floats.
    Word constant(std::string_view name, double fallback) {
        if (parseConstant.isNone()) return makeFloatWord(rt, fallback);
        RootedWord s(rt.heap(), rt.newString(name));
        if (s.get().isEmpty()) return Word();
        return callHook(parseConstant, s.get());
    }

    // The value at `i`; `i` then lies after it. Empty when raised.
    Word value(std::size_t& i, std::uint64_t level);
    Word string(std::size_t& i);
    Word number(std::size_t& i);
    Word array(std::size_t& i, std::uint64_t level);
    Word object(std::size_t& i, std::uint64_t level);
};

int hexDigit(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes one to four bytes by the size of the code point: U+00E9 becomes 0xc3 0xa9. The caller
// must have excluded surrogates, which would come out as invalid UTF-8.
void appendUtf8(std::string& out, std::uint32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xc0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3f));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xe0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (u & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (u >> 18));
        out += static_cast<char>(0x80 | ((u >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (u & 0x3f));
    }
}

// `i` is just after the opening quote.
Word Decoder::string(std::size_t& i) {
    // The opening quote's offset, where an unterminated string is reported, however far the scan
    // got.
    std::size_t const begin = i - 1;
    std::string out;
    // Start of the part not yet copied. Each round copies the plain run up to the next quote or
    // backslash, then sets this past the quote or the escape.
    std::size_t end = i;
    while (true) {
        std::size_t next = end;
        char c = 0;
        for (; next < text.size(); ++next) {
            c = text[next];
            if (c == '"' || c == '\\') break;
            // The cast matters: where char is signed, the bytes of UTF-8 sequences are negative
            // and would be refused as control characters.
            if (static_cast<unsigned char>(c) <= 0x1f) return fail("Invalid control character at", next);
        }
        if (next >= text.size()) return fail("Unterminated string starting at", begin);
        out.append(text.substr(end, next - end));
        ++next;
        if (c == '"') {
            end = next;
            break;
        }
        if (next == text.size()) return fail("Unterminated string starting at", begin);
        c = text[next];
        if (c != 'u') {
            end = next + 1;
            char decoded = 0;
            switch (c) {
            case '"': decoded = '"'; break;
            case '\\': decoded = '\\'; break;
            case '/': decoded = '/'; break;
            case 'b': decoded = '\b'; break;
            case 'f': decoded = '\f'; break;
            case 'n': decoded = '\n'; break;
            case 'r': decoded = '\r'; break;
            case 't': decoded = '\t'; break;
            // `end` is just past the escaped letter, so two back is the backslash.
            default: return fail("Invalid \\escape", end - 2);
            }
            out += decoded;
            continue;
        }
        ++next;
        end = next + 4;
        // At least one character must follow the four digits, since the closing quote is still
        // due. Text that stops right after them fails here. The offset reported is that of the
        // 'u', the same as end - 5 below.
        if (end >= text.size()) return fail("Invalid \\uXXXX escape", next - 1);
        std::uint32_t u = 0;
        for (; next < end; ++next) {
            int const h = hexDigit(text[next]);
            if (h < 0) return fail("Invalid \\uXXXX escape", end - 5);
            u = (u << 4) | static_cast<std::uint32_t>(h);
        }
        // A high surrogate looks ahead for a second escape. If that one is no low surrogate, `end`
        // stays after the first, and the unpaired check below reports it.
        if (u >= 0xd800 && u <= 0xdbff && end + 6 < text.size() && text[next] == '\\' && text[next + 1] == 'u') {
            next += 2;
            std::uint32_t low = 0;
            std::size_t const lowEnd = end + 6;
            for (; next < lowEnd; ++next) {
                int const h = hexDigit(text[next]);
                if (h < 0) return fail("Invalid \\uXXXX escape", lowEnd - 5);
                low = (low << 4) | static_cast<std::uint32_t>(h);
            }
            if (low >= 0xdc00 && low <= 0xdfff) {
                u = 0x10000 + ((u - 0xd800) << 10) + (low - 0xdc00);
                end = lowEnd;
            }
        }
        // Text here is always UTF-8, which has no room for a lone surrogate.
        if (u >= 0xd800 && u <= 0xdfff) return fail("Unpaired surrogate in \\uXXXX escape", end - 6);
        appendUtf8(out, u);
    }
    i = end;
    return rt.newString(out);
}

// Reads the longest valid JSON number and leaves the rest to the caller. From 01 it takes 0, and
// from 1. or 1e it takes 1; the leftover then fails there as extra data or a missing delimiter.
Word Decoder::number(std::size_t& i) {
    std::size_t const start = i;
    std::size_t j = i;
    if (j < text.size() && text[j] == '-') ++j;
    if (j < text.size() && text[j] >= '1' && text[j] <= '9') {
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    } else if (j < text.size() && text[j] == '0') {
        ++j;
    } else {
        return fail("Expecting value", start);
    }
    bool isFloatText = false;
    if (j + 1 < text.size() && text[j] == '.' && text[j + 1] >= '0' && text[j + 1] <= '9') {
        isFloatText = true;
        j += 2;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    }
    if (j < text.size() && (text[j] == 'e' || text[j] == 'E')) {
        // A second cursor tries the exponent, and `j` moves only once a digit is found, so an 'e'
        // without digits stays unread.
        std::size_t k = j + 1;
        if (k < text.size() && (text[k] == '-' || text[k] == '+')) ++k;
        std::size_t const digits = k;
        while (k < text.size() && text[k] >= '0' && text[k] <= '9') ++k;
        if (k > digits) {
            isFloatText = true;
            j = k;
        }
    }
    i = j;
    std::string_view const numeral = text.substr(start, j - start);
    // Hooks get the numeral exactly as written, sign included, so parse_float can keep digits that
    // a double would lose, as in 1.10.
    Word const hook = isFloatText ? parseFloat : parseInt;
    if (!hook.isNone()) {
        RootedWord s(rt.heap(), rt.newString(numeral));
        if (s.get().isEmpty()) return Word();
        return callHook(hook, s.get());
    }
    if (isFloatText) {
        // The call below is qualified because the member parseFloat, a hook, hides the function of
        // the same name.
        double x = 0;
        (void)vastrel::script::py::parseFloat(numeral, x);
        return makeFloatWord(rt, x);
    }
    bool const negative = numeral[0] == '-';
    std::string_view const digits = numeral.substr(negative ? 1 : 0);
    // Eighteen digits reach at most 999999999999999999, below the int64 limit of about 9.22e18, so
    // neither the loop nor the negation can overflow. Nineteen digits could.
    if (digits.size() <= 18) {
        std::int64_t n = 0;
        for (char d : digits) n = n * 10 + (d - '0');
        if (negative) n = -n;
        if (Word::fitsSmallInt(n)) return Word::smallInt(n);
        return makeInteger(rt, bignum::fromInt64(n));
    }
    // As with writing, a long numeral must pass the digit limit and pay for its conversion before
    // the work begins.
    if (!checkTextDigits(rt, digits.size())) return Word();
    if (!chargeTextToInteger(rt, digits.size())) return Word();
    return makeInteger(rt, bignum::fromDigits(digits, 10, negative));
}

// `i` is just after the opening bracket. The list is rooted before any element is read, because
// each value can allocate or run a hook.
Word Decoder::array(std::size_t& i, std::uint64_t level) {
    if (tooDeep(level, "array")) return Word();
    List* made = newList(rt.heap(), 0);
    if (made == nullptr) return rt.raiseNoMemory();
    RootedWord list(rt.heap(), Word::object(&made->header));
    skipBlank(i);
    // Text that ends here enters the loop as well, so that value() reports the missing element.
    // After a comma the loop always reads another value, so [1,] fails with "Expecting value" at
    // character 3, the bracket.
    if (i >= text.size() || text[i] != ']') {
        while (true) {
            RootedWord item(rt.heap(), value(i, level + 1));
            if (item.get().isEmpty()) return Word();
            if (!listAppend(rt.heap(), list.get(), item.get())) return rt.raiseNoMemory();
            skipBlank(i);
            if (i < text.size() && text[i] == ']') break;
            if (i >= text.size() || text[i] != ',') return fail("Expecting ',' delimiter", i);
            ++i;
            skipBlank(i);
        }
    }
    ++i;
    return list.get();
}

Word Decoder::object(std::size_t& i, std::uint64_t level) {
    if (tooDeep(level, "object")) return Word();
    // With object_pairs_hook set, the pairs are collected in a list and object_hook is not called.
    // The list keeps repeated keys in reading order.
    bool const pairs = !pairsHook.isNone();
    RootedWord result(rt.heap());
    if (pairs) {
        List* made = newList(rt.heap(), 0);
        if (made == nullptr) return rt.raiseNoMemory();
        result.set(Word::object(&made->header));
    } else {
        Table* made = newTable(rt.heap(), &dictType);
        if (made == nullptr) return rt.raiseNoMemory();
        result.set(Word::object(&made->header));
    }
    skipBlank(i);
    if (i >= text.size() || text[i] != '}') {
        while (true) {
            if (i >= text.size() || text[i] != '"')
                return fail("Expecting property name enclosed in double quotes", i);
            ++i;
            RootedWord key(rt.heap(), string(i));
            if (key.get().isEmpty()) return Word();
            skipBlank(i);
            if (i >= text.size() || text[i] != ':') return fail("Expecting ':' delimiter", i);
            ++i;
            skipBlank(i);
            RootedWord item(rt.heap(), value(i, level + 1));
            if (item.get().isEmpty()) return Word();
            if (pairs) {
                Tuple* pair = newTuple(rt.heap(), 2);
                if (pair == nullptr) return rt.raiseNoMemory();
                pair->items()[0] = key.get();
                pair->items()[1] = item.get();
                // The pair is filled first and then rooted, with no allocation between; the append
                // may allocate, so the root must precede it.
                RootedWord pairWord(rt.heap(), Word::object(&pair->header));
                if (!listAppend(rt.heap(), result.get(), pairWord.get())) return rt.raiseNoMemory();
            } else {
                TableOutcome const o = tableSet(rt.heap(), rt.budget(), result.get(), key.get(), item.get());
                if (o == TableOutcome::NoMemory) return rt.raiseNoMemory();
                if (o != TableOutcome::Ok) return rt.hasPending() ? Word() : rt.raise(&typeErrorType, "unhashable key");
            }
            skipBlank(i);
            if (i < text.size() && text[i] == '}') break;
            if (i >= text.size() || text[i] != ',') return fail("Expecting ',' delimiter", i);
            ++i;
            skipBlank(i);
        }
    }
    ++i;
    // Hooks run once the object is complete, so inner objects come first: in {"a": {"b": 1}} the
    // outer hook call sees what the inner one returned. Its result becomes the value, of whatever
    // type.
    if (pairs) return callHook(pairsHook, result.get());
    if (!objectHook.isNone()) return callHook(objectHook, result.get());
    return result.get();
}

Word Decoder::value(std::size_t& i, std::uint64_t level) {
    if (i >= text.size()) return fail("Expecting value", i);
    // substr stops at the end of the text, so a cut-off word such as "nul" just compares unequal.
    // It breaks out with `i` unmoved, and the error points at its first letter.
    auto startsWith = [&](std::string_view word) { return text.substr(i, word.size()) == word; };
    switch (text[i]) {
    case '"': ++i; return string(i);
    case '{': ++i; return object(i, level);
    case '[': ++i; return array(i, level);
    case 'n':
        if (startsWith("null")) {
            i += 4;
            return Word::none();
        }
        break;
    case 't':
        if (startsWith("true")) {
            i += 4;
            return Word::trueWord();
        }
        break;
    case 'f':
        if (startsWith("false")) {
            i += 5;
            return Word::falseWord();
        }
        break;
    case 'N':
        if (startsWith("NaN")) {
            i += 3;
            return constant("NaN", 0.0 * __builtin_inf());
        }
        break;
    case 'I':
        if (startsWith("Infinity")) {
            i += 8;
            return constant("Infinity", __builtin_inf());
        }
        break;
    case '-':
        // Must be tried before number(), which would refuse the sign for want of a digit.
        if (startsWith("-Infinity")) {
            i += 9;
            return constant("-Infinity", -__builtin_inf());
        }
        return number(i);
    default:
        if (text[i] >= '0' && text[i] <= '9') return number(i);
        break;
    }
    return fail("Expecting value", i);
}

// _decode(s, JSONDecodeError, object_hook, object_pairs_hook, parse_float,
//         parse_int, parse_constant)
Word decodeNative(Runtime& rt, Word, Args args, Word names) {
    if (args.size() != 7 || keywordCountOf(names) != 0 || !isStr(args[0]))
        return rt.raise(&typeErrorType, "_decode() takes a str and 6 more arguments");
    // Positional: the hooks follow in the order of the _decode arguments, and the view and `doc`
    // both come from the first one.
    Decoder d{rt, asStr(args[0])->text(), args[0], args[1], args[2], args[3], args[4], args[5], args[6]};
    std::size_t i = 0;
    d.skipBlank(i);
    RootedWord result(rt.heap(), d.value(i, 0));
    if (result.get().isEmpty()) return Word();
    d.skipBlank(i);
    // One value must fill the whole text apart from blanks around it: "1 2" fails at character 2.
    if (i != d.text.size()) return d.fail("Extra data", i);
    return result.get();
}

// Static objects that live as long as the program, so the module entries can point at them without
// a heap allocation.
NativeFunction const encodeFunction{{&nativeFunctionType}, "_encode", encodeNative};
NativeFunction const decodeFunction{{&nativeFunctionType}, "_decode", decodeNative};

}  // namespace

// Runs the Python source first, since that creates the module dict the two native functions are
// then put into. An empty result means an exception is set, either by the source or by adding an
// entry.
Word makeJsonModule(Runtime& rt) {
    RootedWord module(rt.heap(), rt.runSource(kLayer, "json", "<json>"));
    if (module.get().isEmpty()) return Word();
    Word const globals = as<Module>(module.get().asObject())->dict;
    if (!setModuleEntry(rt, globals, "_encode", Word::object(&encodeFunction.header)) ||
        !setModuleEntry(rt, globals, "_decode", Word::object(&decodeFunction.header)))
        return Word();
    return module.get();
}

}  // namespace vastrel::script::py
