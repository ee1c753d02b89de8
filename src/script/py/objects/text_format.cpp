// format(), str.format, f-string fields and printf-style `%` on str. The
// format string is copied out of the heap first, since formatting a field
// may run script code that allocates.

#include "script/py/objects/text_format.h"

#include "script/py/numbers/bignum.h"
#include "script/py/objects/bytearray_object.h"
#include "script/py/vm/builtin_bases.h"
#include "script/py/vm/class_object.h"
#include "script/py/compiler/code.h"
#include "script/py/objects/dict.h"
#include "script/py/objects/list.h"
#include "script/py/vm/exceptions.h"
#include "script/py/vm/index_conversion.h"
#include "script/py/numbers/format_language.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/objects/number_ops.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/vm/special_methods.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

namespace vastrel::script::py {
namespace {

using Args = std::span<Word const>;

// Reads the code point at `i` and moves `i` past it, without validating. The text must be valid
// UTF-8, as a str's is, and `i` must be inside it. For E2 82 AC the lead byte gives 2, the next
// makes it 0x82 and the last 0x20AC, the euro sign.
std::uint32_t decodeAt(std::string_view text, std::size_t& i) noexcept {
    auto const b = static_cast<unsigned char>(text[i]);
    std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    std::uint32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < n && i + k < text.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += n;
    return cp;
}

// Turns the message of a formatting function into an exception; an empty message means success and
// gives true. The exception type is picked from the message text itself, so rewording a message
// that starts with "%c arg" or "Python int too large" would turn its OverflowError into a
// ValueError.
bool raiseSpecError(Runtime& rt, std::string const& message) {
    if (message.empty()) return true;
    if (message == kNoRoomMessage) return rt.raiseNoMemory(), false;
    bool const overflow = message.starts_with("%c arg") || message.starts_with("Python int too large");
    rt.raise(overflow ? &overflowErrorType : &valueErrorType, message);
    return false;
}

// Any conversion other than str and repr is taken as ascii, so callers must test for kFormatNone
// themselves. The result is an empty word when the conversion raised.
Word converted(Runtime& rt, Word value, std::uint32_t conversion) {
    if (conversion == kFormatStr) return strOf(rt, value);
    if (conversion == kFormatRepr) return reprOf(rt, value);
    Word r = reprOf(rt, value);
    if (r.isEmpty()) return r;
    return rt.newString(asciiEscape(asStr(r)->text()));
}

// Runs `format` with the heap's free room as the limit of the text, once
// more after a collection for room when that was short, and charges a work
// unit for every 64 bytes of fill and of zeros past exact digits.
template <typename Format>
bool formatWithinRoom(Runtime& rt, FormatRoom& room, Format format) {
    // The formatting functions build their text outside the script heap, so the heap's free room
    // is passed in as the limit. A huge width then fails with a message instead of building a text
    // that could not become a str.
    room.limit = rt.heap().freeBytes();
    std::string message = format();
    // A retry makes sense only if the needed size fits the heap at all and the collection really
    // makes the room. Otherwise the no-room message stays and becomes a MemoryError below.
    if (message == kNoRoomMessage && room.needed <= rt.heap().capacity() && rt.heap().collectForRoom(room.needed)) {
        room.limit = rt.heap().freeBytes();
        // The first attempt's count is dropped so that the charge below covers the second attempt
        // alone.
        room.filled = 0;
        message = format();
    }
    if (!raiseSpecError(rt, message)) return false;
    if (!chargeWork(rt.budget(), static_cast<std::int64_t>(room.filled / 64))) return rt.raiseBudgetExceeded(), false;
    return true;
}

}  // namespace

std::string asciiEscape(std::string_view repr) {
    std::string out;
    for (std::size_t i = 0; i < repr.size();) {
        std::uint32_t const cp = decodeAt(repr, i);
        if (cp < 0x80)
            out += static_cast<char>(cp);
        else if (cp < 0x100)
            out += fmt::format("\\x{:02x}", cp);
        else if (cp < 0x10000)
            out += fmt::format("\\u{:04x}", cp);
        else
            out += fmt::format("\\U{:08x}", cp);
    }
    return out;
}

// The common path of format(), str.format and f-string fields. An instance of a script class gets
// the first say through its own __format__; after that an empty spec means plain text, and any
// other spec is parsed and applied by the kind of value. Returns false when an exception was
// raised.
bool appendFormatted(Runtime& rt, Word value, std::string_view spec, std::string& out) {
    Type const* type = typeOfWord(value);
    if (isHeapClass(type)) {
        // The value must stay rooted because making the spec string allocates and __format__ may
        // run script code.
        RootedWord keep(rt.heap(), value);
        Word specWord = rt.newString(spec);
        if (specWord.isEmpty()) return false;
        bool handled = false;
        Word text = instanceFormat(rt, keep.get(), specWord, handled);
        // An empty `text` is an error only when `handled` is set. When it is not, the class has no
        // formatting of its own and the built-in rules below apply.
        if (handled) {
            if (text.isEmpty()) return false;
            out += asStr(text)->text();
            return true;
        }
        value = keep.get();
        // The built-in base's own __format__, on the value inside.
        if (Word inside = builtinBase(value); !inside.isEmpty() && !spec.empty()) value = inside;
    }
    if (spec.empty()) return appendText(rt, value, true, out);
    // `type` was taken before any unwrapping, so the message names the script's class and not its
    // built-in base.
    if (!isNumber(value) && !isStr(value)) {
        // object.__format__ takes only the empty spec.
        rt.raiseFormat(&typeErrorType, "unsupported format string passed to {}.__format__", type->name);
        return false;
    }
    FormatSpec parsed;
    if (!raiseSpecError(rt, parseFormatSpec(spec, parsed))) return false;
    // `parsed` keeps a pointer to `room`, so `room` has to live as long as the spec is in use.
    FormatRoom room;
    parsed.room = &room;
    if (value.isSmallInt() || isBigInt(value) || value.isBool()) {
        bignum::Big n;
        (void)readInteger(value, n);
        // The limit on digits applies to decimal output only: the types d and n, and no type at
        // all, which means decimal too. Type 0 needs its own test because the search in "dn" does
        // not find it.
        if (std::string_view("dn").find(parsed.type) != std::string_view::npos || parsed.type == 0)
            if (!checkDecimalDigits(rt, n)) return false;
        // The work of turning the integer into text is paid for before it is done, so a script
        // short of budget stops here.
        if (!chargeIntegerText(rt, n)) return false;
        std::string_view const kind = value.isBool() ? "bool" : "int";
        return formatWithinRoom(rt, room, [&] { return formatInteger(n, parsed, out, kind); });
    }
    if (isFloat(value)) {
        double const d = asFloat(value)->value;
        return formatWithinRoom(rt, room, [&] { return formatFloat(d, parsed, out); });
    }
    if (isStr(value)) {
        // Copied out of the heap because formatWithinRoom may run a collection between its two
        // attempts.
        std::string const text(asStr(value)->text());
        return formatWithinRoom(rt, room, [&] { return formatText(text, parsed, out); });
    }
    rt.raiseFormat(&typeErrorType, "unsupported format string passed to {}.__format__", type->name);
    return false;
}

// Formats one f-string field: conversion first, then the spec, which may be an empty word for
// none. Returns an empty word when an exception was raised.
Word formatField(Runtime& rt, Word value, std::uint32_t conversion, Word spec) {
    // The spec is needed again after the conversion, which may run a script's __str__ or __repr__
    // and allocate.
    RootedWord keepSpec(rt.heap(), spec);
    if (conversion != kFormatNone) {
        value = converted(rt, value, conversion);
        if (value.isEmpty()) return value;
    }
    std::string const specText = keepSpec.get().isEmpty() ? std::string() : std::string(asStr(keepSpec.get())->text());
    // With nothing left to apply, a str is returned as it is, which saves a copy. The conversions
    // give a str, so a field like {x!r} ends here too.
    if (specText.empty() && isStr(value)) return value;
    std::string out;
    if (!appendFormatted(rt, value, specText, out)) return Word();
    return rt.newString(out);
}

namespace {

// str.format's engine over a copied format string.
class FieldFormatter {
public:
    // Takes the arguments as views and plain words without rooting them, so the caller must keep
    // them alive while run() works. `names` is a tuple of str parallel to `keywordValues`.
    // `mapping` is an empty word for str.format, and for format_map it takes the place of both
    // argument lists.
    FieldFormatter(Runtime& rt, Args positional, Word names, Args keywordValues, Word mapping)
        : rt_(rt), positional_(positional), names_(names), keywordValues_(keywordValues), mapping_(mapping) {}

    // Copies literal text and hands each replacement field to field(), which calls back here to
    // expand the field's spec. Text goes straight to `out`, so `out` may hold a partial result
    // when this returns false.
    bool run(std::string_view format, std::string& out, int depth) {
        // Each spec is run one level deeper, even an empty one. "{:{}}" reaches depth 2 and
        // passes, while "{:{:{}}}" would reach depth 3 and is refused.
        if (depth > 2) return fail(&valueErrorType, "Max string recursion exceeded");
        std::size_t i = 0;
        while (i < format.size()) {
            char const c = format[i];
            if (c == '}') {
                if (i + 1 < format.size() && format[i + 1] == '}') {
                    out += '}';
                    i += 2;
                    continue;
                }
                return fail(&valueErrorType, "Single '}' encountered in format string");
            }
            if (c != '{') {
                out += c;
                ++i;
                continue;
            }
            if (i + 1 < format.size() && format[i + 1] == '{') {
                out += '{';
                i += 2;
                continue;
            }
            // The field runs to the matching brace.
            std::size_t j = i + 1;
            // Counting braces lets a spec hold fields of its own: in "{:{}}" the inner pair takes
            // the count to 2 and back to 1, and the last brace ends the field, whose text is
            // ":{}".
            int nesting = 1;
            while (j < format.size()) {
                if (format[j] == '{') ++nesting;
                if (format[j] == '}' && --nesting == 0) break;
                ++j;
            }
            if (j >= format.size()) {
                // A lone brace at the end of the format, or one with another open brace after it,
                // gets the first message. A field that is merely unfinished, such as "{abc", gets
                // the second.
                return fail(&valueErrorType, nesting > 1 || i + 1 == format.size() ? "Single '{' encountered in format string"
                                                                                  : "expected '}' before end of string");
            }
            if (!field(format.substr(i + 1, j - i - 1), out, depth)) return false;
            i = j + 1;
        }
        return true;
    }

private:
    bool fail(Type const* type, std::string_view message) {
        rt_.raise(type, message);
        return false;
    }

    // Splits a field into its name, an optional conversion and an optional spec, in that order,
    // then looks the value up, converts it and appends it formatted.
    bool field(std::string_view text, std::string& out, int depth) {
        // name, conversion and spec; brackets in the name hide ! and :.
        std::size_t k = 0;
        while (k < text.size() && text[k] != '!' && text[k] != ':') {
            if (text[k] == '[') {
                while (k < text.size() && text[k] != ']') ++k;
                // This also guarantees lookupName that each '[' it meets in a name has its closing
                // ']'.
                if (k >= text.size()) return fail(&valueErrorType, "expected '}' before end of string");
            }
            ++k;
        }
        std::string_view const name = text.substr(0, k);
        std::uint32_t conversion = kFormatNone;
        std::string_view specText;
        if (k < text.size() && text[k] == '!') {
            if (k + 1 >= text.size()) return fail(&valueErrorType, "end of string while looking for conversion specifier");
            char const conv = text[k + 1];
            if (conv == 's') conversion = kFormatStr;
            else if (conv == 'r') conversion = kFormatRepr;
            else if (conv == 'a') conversion = kFormatAscii;
            else {
                rt_.raiseFormat(&valueErrorType, "Unknown conversion specifier {}", conv);
                return false;
            }
            k += 2;
            // Exactly one character may follow the '!', so "{0!rx}" is refused here.
            if (k < text.size() && text[k] != ':') return fail(&valueErrorType, "expected ':' after conversion specifier");
        }
        if (k < text.size() && text[k] == ':') specText = text.substr(k + 1);
        std::string spec;
        if (!run(specText, spec, depth + 1)) return false;
        // Rooted because the conversion and the formatting may both run script code.
        RootedWord value(rt_.heap(), lookupName(name));
        if (value.get().isEmpty()) return false;
        if (conversion != kFormatNone) {
            value.set(converted(rt_, value.get(), conversion));
            if (value.get().isEmpty()) return false;
        }
        return appendFormatted(rt_, value.get(), spec, out);
    }

    // Resolves the part before the first '.' or '[' to an argument, then follows the attribute and
    // item steps from left to right. Returns an empty word when any step raised.
    Word lookupName(std::string_view name) {
        std::size_t k = 0;
        while (k < name.size() && name[k] != '.' && name[k] != '[') ++k;
        std::string_view const first = name.substr(0, k);
        RootedWord value(rt_.heap(), Word());
        bool const numeric = !first.empty() && first.find_first_not_of("0123456789") == std::string_view::npos;
        if (first.empty() || numeric) {
            std::uint64_t index = 0;
            if (first.empty()) {
                // The two numbering styles exclude each other within one call. The flags are
                // members, so fields inside a spec share the choice and the counter with the outer
                // fields.
                if (manual_) return rt_.raise(&valueErrorType,
                                              "cannot switch from manual field specification to automatic field numbering");
                automatic_ = true;
                index = next_++;
            } else {
                if (automatic_) return rt_.raise(&valueErrorType,
                                                 "cannot switch from automatic field numbering to manual field specification");
                manual_ = true;
                // Eighteen digits always fit 64 bits, so the stoull below cannot overflow and
                // throw.
                if (first.size() > 18) return rt_.raise(&valueErrorType, "Too many decimal digits in format string");
                index = std::stoull(std::string(first));
            }
            // With format_map there are no positional arguments, so a numbered or empty field name
            // raises here.
            if (!mapping_.isEmpty() || index >= positional_.size())
                return rt_.raiseFormat(&indexErrorType, "Replacement index {} out of range for positional args tuple",
                                       index);
            value.set(positional_[index]);
        } else {
            Word key = rt_.newString(first);
            if (key.isEmpty()) return key;
            if (!mapping_.isEmpty()) {
                value.set(getItem(rt_, mapping_, key));
                if (value.get().isEmpty()) return Word();
            } else {
                bool found = false;
                std::size_t const count = names_.isEmpty() ? 0 : asTuple(names_)->length;
                // Keywords are matched by text with a plain scan, and the position in the names
                // tuple selects the value.
                for (std::size_t n = 0; n < count; ++n)
                    if (asStr(asTuple(names_)->items()[n])->text() == first) {
                        value.set(keywordValues_[n]);
                        found = true;
                    }
                if (!found) {
                    // Building the exception allocates, so the key is kept rooted until it is
                    // handed over.
                    RootedWord keepKey(rt_.heap(), key);
                    Tuple* args = newTuple(rt_.heap(), 1);
                    if (args == nullptr) return rt_.raiseNoMemory();
                    args->items()[0] = keepKey.get();
                    // The KeyError is made by calling its type with the key, so its argument is
                    // the name itself and not a formatted message.
                    Word e = typeWord(&keyErrorType);
                    Word const arg = keepKey.get();
                    Word made = rt_.call(e, std::span<Word const>(&arg, 1));
                    if (made.isEmpty()) return made;
                    return rt_.raiseException(made);
                }
            }
        }
        // Each round leaves `k` on the next '.' or '[' or at the end. For "0.a[b]" the first name
        // is "0" and k is 1; the attribute "a" moves k to 3, and the item "b" moves it to 6, the
        // end.
        while (k < name.size()) {
            if (name[k] == '.') {
                std::size_t end = k + 1;
                while (end < name.size() && name[end] != '.' && name[end] != '[') ++end;
                if (end == k + 1) return rt_.raise(&valueErrorType, "Empty attribute in format string");
                Word attr = rt_.internString(name.substr(k + 1, end - k - 1));
                if (attr.isEmpty()) return attr;
                value.set(getAttribute(rt_, value.get(), attr));
                if (value.get().isEmpty()) return Word();
                k = end;
            } else {
                // A ']' is certain to be found, since field() refuses a name with an unclosed '['.
                std::size_t const end = name.find(']', k);
                std::string_view const keyText = name.substr(k + 1, end - k - 1);
                if (keyText.empty()) return rt_.raise(&valueErrorType, "Empty attribute in format string");
                // A key made of digits is used as an int, so "{0[2]}" can index a list. A sign is
                // not a digit, so "{0[-1]}" looks up the str "-1". The bound on the size keeps
                // stoull within range.
                Word key;
                if (keyText.find_first_not_of("0123456789") == std::string_view::npos && keyText.size() < 18)
                    key = Word::smallInt(static_cast<std::int64_t>(std::stoull(std::string(keyText))));
                else
                    key = rt_.newString(keyText);
                if (key.isEmpty()) return key;
                value.set(getItem(rt_, value.get(), key));
                if (value.get().isEmpty()) return Word();
                k = end + 1;
                if (k < name.size() && name[k] != '.' && name[k] != '[')
                    return rt_.raise(&valueErrorType, "Only '.' or '[' may follow ']' in format field specifier");
            }
        }
        return value.get();
    }

    Runtime& rt_;
    Args positional_;
    Word names_;
    Args keywordValues_;
    Word mapping_;
    // automatic_ and manual_ record which numbering style was seen first, and next_ is the index
    // that the next empty name takes.
    bool automatic_ = false;
    bool manual_ = false;
    std::uint64_t next_ = 0;
};

// Keyword values are the last entries of `args`, in the order of the tuple `names`. Two positional
// arguments and one keyword give args.size() 3 and keywords 1, so the first 2 are positional.
Word strFormatMethod(Runtime& rt, Word self, Args args, Word names) {
    std::size_t const keywords = names.isEmpty() ? 0 : asTuple(names)->length;
    // Copied because the fields may run script code that allocates while the format is still being
    // read.
    std::string const format(asStr(self)->text());
    RootedWord keepNames(rt.heap(), names);
    FieldFormatter formatter(rt, args.first(args.size() - keywords), keepNames.get(), args.last(keywords), Word());
    std::string out;
    if (!formatter.run(format, out, 0)) return Word();
    return rt.newString(out);
}

// Works like str.format, except that names are looked up in the one argument with getItem, so any
// object that supports item access will do and a failed lookup raises its own error.
Word strFormatMapMethod(Runtime& rt, Word self, Args args, Word names) {
    if (!names.isEmpty() && asTuple(names)->length > 0)
        return rt.raise(&typeErrorType, "format_map() takes no keyword arguments");
    if (args.size() != 1)
        return rt.raiseFormat(&typeErrorType, "format_map() takes exactly one argument ({} given)", args.size());
    std::string const format(asStr(self)->text());
    RootedWord mapping(rt.heap(), args[0]);
    FieldFormatter formatter(rt, {}, Word(), {}, mapping.get());
    std::string out;
    if (!formatter.run(format, out, 0)) return Word();
    return rt.newString(out);
}

Word builtinFormat(Runtime& rt, Word, Args args, Word names) {
    if (!names.isEmpty() && asTuple(names)->length > 0)
        return rt.raise(&typeErrorType, "format() takes no keyword arguments");
    if (args.empty() || args.size() > 2)
        return rt.raiseFormat(&typeErrorType, "format expected at most 2 arguments, got {}", args.size());
    std::string spec;
    if (args.size() == 2) {
        // A str subclass is accepted through its built-in value, while the error message names the
        // type that was passed.
        Word const given = plainValue(args[1]);
        if (!isStr(given))
            return rt.raiseFormat(&typeErrorType, "format() argument 2 must be str, not {}", typeName(args[1]));
        spec = asStr(given)->text();
    }
    std::string out;
    if (!appendFormatted(rt, args[0], spec, out)) return Word();
    return rt.newString(out);
}

Word builtinAscii(Runtime& rt, Word, Args args, Word names) {
    if ((!names.isEmpty() && asTuple(names)->length > 0) || args.size() != 1)
        return rt.raiseFormat(&typeErrorType, "ascii() takes exactly one argument ({} given)", args.size());
    return converted(rt, args[0], kFormatAscii);
}

// Takes a str of one code point or a bytes-like object of one byte. The str is measured in code
// points, so a character that needs several bytes still counts as one.
Word builtinOrd(Runtime& rt, Word, Args args, Word names) {
    if ((!names.isEmpty() && asTuple(names)->length > 0) || args.size() != 1)
        return rt.raiseFormat(&typeErrorType, "ord() takes exactly one argument ({} given)", args.size());
    Word const w = plainValue(args[0]);
    if (isBytesLike(w)) {
        if (bytesOf(w).size() != 1)
            return rt.raiseFormat(&typeErrorType, "ord() expected a character, but string of length {} found",
                                  bytesOf(w).size());
        // The cast keeps the result within 0 to 255: byte 0xFF gives 255, not -1.
        return Word::smallInt(static_cast<unsigned char>(bytesOf(w)[0]));
    }
    if (!isStr(w))
        return rt.raiseFormat(&typeErrorType, "ord() expected string of length 1, but {} found", typeName(w));
    if (asStr(w)->length != 1)
        return rt.raiseFormat(&typeErrorType, "ord() expected a character, but string of length {} found",
                              asStr(w)->length);
    std::size_t i = 0;
    return Word::smallInt(decodeAt(asStr(w)->text(), i));
}

Word builtinChr(Runtime& rt, Word, Args args, Word names) {
    if ((!names.isEmpty() && asTuple(names)->length > 0) || args.size() != 1)
        return rt.raiseFormat(&typeErrorType, "chr() takes exactly one argument ({} given)", args.size());
    // An object with an __index__ is turned into its integer first; other values come back
    // unchanged and are refused by the type check below.
    Word const w = indexOrSame(rt, args[0]);
    if (w.isEmpty()) return w;
    if (isBigInt(w)) return rt.raise(&overflowErrorType, "Python int too large to convert to C int");
    if (!w.isSmallInt() && !w.isBool())
        return rt.raiseFormat(&typeErrorType, "'{}' object cannot be interpreted as an integer", typeName(w));
    std::int64_t const cp = w.isBool() ? (w == Word::trueWord() ? 1 : 0) : w.smallIntValue();
    if (cp < 0 || cp > 0x10FFFF) return rt.raise(&valueErrorType, "chr() arg not in range(0x110000)");
    // A str holds strict UTF-8, which has no form for surrogates, so they cannot be represented.
    if (cp >= 0xD800 && cp <= 0xDFFF)
        return rt.raise(&valueErrorType, "chr() of a surrogate code point is not supported");
    // The integer formatter's 'c' type writes the code point as UTF-8, so the encoding is not
    // repeated here.
    FormatSpec spec;
    spec.type = 'c';
    std::string out;
    (void)formatInteger(bignum::fromInt64(cp), spec, out);
    // Interned strings live as long as the interpreter: only the Latin-1
    // characters are kept, as CPython keeps them, so that a script walking
    // many code points does not fill the heap.
    return cp < 256 ? rt.internString(out) : rt.newString(out);
}

// --- printf-style ---

struct PercentSpec {
    bool left = false;
    bool zero = false;
    bool alternate = false;
    // Zero means no sign flag was given; otherwise it is the character put before a number that is
    // not negative.
    char sign = 0;
    // In width and precision, -1 means not given. A precision of 0 is a real value: "%.0s" gives
    // an empty text.
    std::int64_t width = -1;
    std::int64_t precision = -1;
};

// Runs one printf-style operation for str or bytes. The owner sets bytesMode_ and the mapping flag
// before run(). run() parses each conversion, nextArgument() hands out values, convert() turns one
// into text and pad() appends it with its sign and padding.
class PercentFormatter {
public:
    // A tuple supplies one value per item, so an empty tuple supplies none. Anything else counts
    // as a single value. The arguments are rooted here because conversions may run script code.
    PercentFormatter(Runtime& rt, Word args) : rt_(rt), args_(rt.heap(), args) {
        if (isTuple(args)) {
            count_ = asTuple(args)->length;
            tuple_ = true;
        } else {
            count_ = 1;
        }
    }

    void setMapping(bool mapping) { mapping_ = mapping; }

    // Reads each conversion in its fixed order: key, flags, width, precision, length letters,
    // type. Arguments are consumed in the same order, so "%*.*f" takes the width, then the
    // precision, then the number.
    bool run(std::string_view format, std::string& out) {
        std::size_t i = 0;
        while (i < format.size()) {
            std::size_t const start = format.find('%', i);
            if (start == std::string_view::npos) {
                out += format.substr(i);
                break;
            }
            out += format.substr(i, start - i);
            i = start + 1;
            if (i >= format.size()) return fail(&valueErrorType, "incomplete format");
            RootedWord value(rt_.heap(), Word());
            bool haveKeyed = false;
            if (format[i] == '(') {
                if (!mapping_) return fail(&typeErrorType, "format requires a mapping");
                // Parentheses may nest in a key, so "%(a(b))d" asks for the key "a(b)".
                std::size_t depth = 1;
                std::size_t j = i + 1;
                while (j < format.size() && depth > 0) {
                    if (format[j] == '(') ++depth;
                    if (format[j] == ')') --depth;
                    ++j;
                }
                if (depth > 0) return fail(&valueErrorType, "incomplete format key");
                Word key;
                // In bytes mode the key is looked up as bytes, so a dict with str keys does not
                // match it.
                if (bytesMode_) {
                    // `j` is already one past the closing parenthesis, hence the 2 in the length.
                    // In "%(ab)d", i is 1 and j is 5, which leaves the 2 bytes "ab".
                    Bytes* b = newBytes(rt_.heap(), format.substr(i + 1, j - i - 2));
                    key = b == nullptr ? rt_.raiseNoMemory() : Word::object(&b->header);
                } else {
                    key = rt_.newString(format.substr(i + 1, j - i - 2));
                }
                if (key.isEmpty()) return false;
                value.set(getItem(rt_, args_.get(), key));
                if (value.get().isEmpty()) return false;
                haveKeyed = true;
                i = j;
            }
            PercentSpec p;
            // Flags may come in any order and may repeat. '+' wins over a space whichever comes
            // first, and pad() lets '-' win over '0'.
            for (; i < format.size(); ++i) {
                char const f = format[i];
                if (f == '-') p.left = true;
                else if (f == '+') p.sign = '+';
                else if (f == ' ') { if (p.sign == 0) p.sign = ' '; }
                else if (f == '#') p.alternate = true;
                else if (f == '0') p.zero = true;
                else break;
            }
            if (!number(format, i, p.width, true)) return false;
            // A negative width can come only from '*' and asks for left alignment: -8 becomes a
            // width of 8 with `left` set.
            if (p.width < 0 && p.width != -1) {
                p.left = true;
                p.width = -p.width;
            }
            if (i < format.size() && format[i] == '.') {
                ++i;
                // A '.' with no digits after it means precision 0, so "%.f" prints no decimals.
                p.precision = 0;
                if (!number(format, i, p.precision, false)) return false;
                if (p.precision < 0) p.precision = 0;
            }
            while (i < format.size() && (format[i] == 'h' || format[i] == 'l' || format[i] == 'L')) ++i;
            if (i >= format.size()) return fail(&valueErrorType, "incomplete format");
            char const type = format[i];
            std::size_t const at = i;
            ++i;
            // Only "%%" is a literal '%': after a key, flags, a width or a
            // precision it is a conversion like any other, and unsupported.
            if (type == '%' && at == start + 1) {
                out += '%';
                continue;
            }
            if (!haveKeyed) {
                // A value found by key does not use up an argument, so this is skipped for it.
                Word next = nextArgument();
                if (next.isEmpty()) return false;
                value.set(next);
            }
            if (!convert(type, at, value.get(), p, out)) return false;
        }
        // Surplus values are an error, except for a mapping, which need not be used at all.
        if (!mapping_ && used_ < count_)
            return fail(&typeErrorType, bytesMode_ ? "not all arguments converted during bytes formatting"
                                                   : "not all arguments converted during string formatting");
        return true;
    }

private:
    bool fail(Type const* type, std::string_view message) {
        rt_.raise(type, message);
        return false;
    }

    // Whether the output may grow to `total` bytes: at most the heap's free
    // room (after a collection for room when that is short); false with
    // MemoryError raised. `filled` bytes of it are padding, charged a work
    // unit for every 64.
    bool grow(std::uint64_t total, std::uint64_t filled) {
        if (!rt_.roomFor(total)) return false;
        if (!chargeWork(rt_.budget(), static_cast<std::int64_t>(filled / 64))) return rt_.raiseBudgetExceeded(), false;
        return true;
    }

    // Appends prefix and body padded to the width. Zeros go between the two, so that the sign or
    // base mark stays in front; spaces go outside. With prefix "-", body "42" and width 6, the
    // zero flag gives "-00042", left gives "-42" and three spaces, and neither gives three spaces
    // and "-42". A body wider than the width is not cut.
    bool pad(std::string_view signPrefix, std::string_view body, PercentSpec const& p, bool numeric, std::string& out) {
        std::uint64_t len = signPrefix.size();
        for (char c : body) len += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        std::uint64_t const padding = p.width > static_cast<std::int64_t>(len) ? static_cast<std::uint64_t>(p.width) - len : 0;
        // The room is checked before anything is appended, so a huge width fails with MemoryError
        // instead of growing the output.
        if (!grow(out.size() + signPrefix.size() + body.size() + padding, padding)) return false;
        if (p.left) {
            out += signPrefix;
            out += body;
            out.append(static_cast<std::size_t>(padding), ' ');
        } else if (p.zero && numeric) {
            out += signPrefix;
            out.append(static_cast<std::size_t>(padding), '0');
            out += body;
        } else {
            out.append(static_cast<std::size_t>(padding), ' ');
            out += signPrefix;
            out += body;
        }
        return true;
    }

    // A mapping is handed over whole to a conversion without a key, so "%s" prints the mapping
    // itself. Otherwise values are taken in turn, and running out raises TypeError.
    Word nextArgument() {
        if (mapping_ && !tuple_) {
            ++used_;
            return args_.get();
        }
        if (used_ >= count_) return rt_.raise(&typeErrorType, "not enough arguments for format string");
        Word const w = tuple_ ? asTuple(args_.get())->items()[used_] : args_.get();
        ++used_;
        return w;
    }

    // Reads a width or precision, either digits in the format or '*', which takes the next
    // argument. When neither is there, `out` keeps the default the caller put in it: -1 for a
    // width, 0 for a precision.
    bool number(std::string_view format, std::size_t& i, std::int64_t& out, bool width) {
        if (i < format.size() && format[i] == '*') {
            ++i;
            Word w = nextArgument();
            if (w.isEmpty()) return false;
            if (!w.isSmallInt()) return fail(&typeErrorType, "* wants int");
            out = w.smallIntValue();
            if (!width && out < 0) out = 0;
            return true;
        }
        bool any = false;
        std::int64_t n = 0;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
            n = n * 10 + (format[i] - '0');
            // Checked after every digit, so `n` stays small enough that the next multiplication by
            // 10 cannot overflow 64 bits.
            if (n > (std::int64_t{1} << 31)) return fail(&valueErrorType, width ? "width too big" : "precision too big");
            any = true;
            ++i;
        }
        if (any) out = n;
        return true;
    }

    // Turns one value into text by the conversion type and passes it to pad(). Bytes mode deals
    // with s, b and c on its own before the switch; the other types share the code with str.
    bool convert(char type, std::size_t at, Word value, PercentSpec const& p, std::string& out) {
        // Numbers and bytes of subclasses convert by their built-in value;
        // text conversions keep the object for its own __str__ / __repr__.
        if (!(type == 'r' || type == 'a' || (type == 's' && !bytesMode_))) value = plainValue(value);
        if (bytesMode_ && (type == 's' || type == 'b')) {
            if (!isBytesLike(value)) {
                rt_.raiseFormat(&typeErrorType,
                                "%b requires a bytes-like object, or an object that implements __bytes__, not '{}'",
                                typeName(value));
                return false;
            }
            std::string body(bytesOf(value));
            if (p.precision >= 0 && static_cast<std::uint64_t>(p.precision) < body.size())
                body.resize(static_cast<std::size_t>(p.precision));
            return pad({}, body, p, false, out);
        }
        // The result must be bytes, so %r gives the same ASCII-only text as %a.
        if (bytesMode_ && type == 'r') type = 'a';
        if (bytesMode_ && type == 'c') {
            std::string ch;
            if (isBytesLike(value) && bytesOf(value).size() == 1) {
                ch = bytesOf(value);
            } else if (value.isSmallInt() && value.smallIntValue() >= 0 && value.smallIntValue() < 256) {
                ch = std::string(1, static_cast<char>(value.smallIntValue()));
            } else if (value.isSmallInt()) {
                return fail(&overflowErrorType, "%c arg not in range(256)");
            } else {
                return fail(&typeErrorType, "%c requires an integer in range(256) or a single byte");
            }
            return pad({}, ch, p, false, out);
        }
        if (!bytesMode_ && type == 'b') type = '\x01';
        switch (type) {
        case 's':
        case 'r':
        case 'a': {
            Word text = converted(rt_, value, type == 's' ? kFormatStr : type == 'r' ? kFormatRepr : kFormatAscii);
            if (text.isEmpty()) return false;
            std::string_view body = asStr(text)->text();
            if (p.precision >= 0) {
                // The precision of a text counts code points, so the cut is found by stepping over
                // whole characters and never splits a multi-byte one.
                std::size_t k = 0;
                std::int64_t n = 0;
                while (k < body.size() && n < p.precision) {
                    (void)decodeAt(body, k);
                    ++n;
                }
                body = body.substr(0, k);
            }
            // `text` is not rooted and pad() may run a collection when room is short, so the
            // characters are copied out first.
            std::string const copy(body);
            return pad({}, copy, p, false, out);
        }
        case 'c': {
            std::string ch;
            if (isStr(value)) {
                if (asStr(value)->length != 1) return fail(&typeErrorType, "%c requires int or char");
                ch = asStr(value)->text();
            } else if (value.isSmallInt() || value.isBool() || isBigInt(value)) {
                bignum::Big n;
                (void)readInteger(value, n);
                std::int64_t cp = -1;
                // toInt64 fails for integers beyond 64 bits, which then get the same error as any
                // value outside the Unicode range.
                if (!bignum::toInt64(n, cp) || cp < 0 || cp > 0x10FFFF)
                    return fail(&overflowErrorType, "%c arg not in range(0x110000)");
                if (cp >= 0xD800 && cp <= 0xDFFF) return fail(&valueErrorType, kSurrogateCharMessage);
                FormatSpec s;
                s.type = 'c';
                (void)formatInteger(n, s, ch);
            } else {
                return fail(&typeErrorType, "%c requires int or char");
            }
            return pad({}, ch, p, false, out);
        }
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X': {
            bignum::Big n;
            if (value.isSmallInt() || value.isBool() || isBigInt(value)) {
                (void)readInteger(value, n);
            } else if (isFloat(value) && (type == 'd' || type == 'i' || type == 'u')) {
                // A float is accepted for the decimal types only and is cut towards zero, so "%d"
                // of -2.7 gives -2. NaN and the infinities have no integer value and are refused
                // before the conversion.
                double const d = asFloat(value)->value;
                if (std::isnan(d)) return fail(&valueErrorType, "cannot convert float NaN to integer");
                if (std::isinf(d)) return fail(&overflowErrorType, "cannot convert float infinity to integer");
                n = bignum::fromDoubleTruncated(d);
            } else if (type == 'd' || type == 'i' || type == 'u') {
                rt_.raiseFormat(&typeErrorType, "%{} format: a real number is required, not {}", type, typeName(value));
                return false;
            } else {
                rt_.raiseFormat(&typeErrorType, "%{} format: an integer is required, not {}", type, typeName(value));
                return false;
            }
            unsigned const base = type == 'o' ? 8 : (type == 'x' || type == 'X') ? 16 : 10;
            // The digit limit covers base 10 only; octal and hexadecimal still pay for their work
            // below.
            if (base == 10 && !checkDecimalDigits(rt_, n)) return false;
            if (!chargeIntegerText(rt_, n)) return false;
            std::string digits = bignum::toText(n, base);
            bool const negative = !digits.empty() && digits[0] == '-';
            // The minus sign is taken off so that precision zeros and padding go between the sign
            // and the digits. It returns through `prefix`.
            if (negative) digits.erase(0, 1);
            if (type == 'X')
                for (char& c : digits) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
            if (p.precision > static_cast<std::int64_t>(digits.size())) {
                // Precision is the least number of digits and does not count the sign: "%+.5d" of
                // 42 adds 3 zeros and gives "+00042". The width is applied afterwards by pad().
                std::uint64_t const zeros = static_cast<std::uint64_t>(p.precision) - digits.size();
                if (!grow(out.size() + digits.size() + zeros, zeros)) return false;
                digits.insert(0, static_cast<std::size_t>(zeros), '0');
            }
            std::string prefix = negative ? "-" : p.sign != 0 ? std::string(1, p.sign) : std::string();
            if (p.alternate && base == 8) prefix += "0o";
            // The base mark joins the prefix, so zero padding goes after it: "%#06x" of 255 has
            // the prefix "0x" and the digits "ff", and 2 zeros make it "0x00ff".
            if (p.alternate && base == 16) prefix += type == 'X' ? "0X" : "0x";
            return pad(prefix, digits, p, true, out);
        }
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G': {
            double d = 0;
            if (isFloat(value)) {
                d = asFloat(value)->value;
            } else if (value.isSmallInt() || value.isBool() || isBigInt(value)) {
                bignum::Big n;
                (void)readInteger(value, n);
                bool overflow = false;
                d = bignum::toDouble(n, overflow);
                // An integer beyond the range of a double is an error rather than an infinity.
                if (overflow) return fail(&overflowErrorType, "int too large to convert to float");
            } else {
                rt_.raiseFormat(&typeErrorType, "must be real number, not {}", typeName(value));
                return false;
            }
            FormatSpec s;
            s.type = type;
            s.alternate = p.alternate;
            // Six decimals is the printf default when no precision is given.
            s.precision = p.precision < 0 ? 6 : p.precision;
            FormatRoom room;
            s.room = &room;
            std::string body;
            // The digits go to a text of their own, so the output's room
            // is what is left of the heap's.
            std::uint64_t const free = rt_.heap().freeBytes();
            room.limit = free > out.size() ? free - out.size() : 0;
            if (formatFloat(std::fabs(d), s, body) == kNoRoomMessage) {
                // The first attempt ran short, so room is asked for the output so far plus the
                // digits, with a collection if that helps. The digits are then made once more from
                // an empty body with the filled count reset, so nothing is doubled or charged
                // twice.
                if (!rt_.roomFor(out.size() + room.needed)) return false;
                std::uint64_t const more = rt_.heap().freeBytes();
                room.limit = more > out.size() ? more - out.size() : 0;
                room.filled = 0;
                body.clear();
                if (formatFloat(std::fabs(d), s, body) == kNoRoomMessage) return rt_.raiseNoMemory(), false;
            }
            // Nothing is added to the output yet; this call charges for the zeros that formatFloat
            // filled in. pad() checks the full size itself.
            if (!grow(out.size(), room.filled)) return false;
            // The digits were made from the absolute value, so the sign comes from here alone.
            // signbit also sees negative zero, so "%f" of -0.0 gives "-0.000000". A NaN never gets
            // a minus.
            std::string const prefix = std::signbit(d) && !std::isnan(d) ? "-" : p.sign != 0 ? std::string(1, p.sign) : "";
            // printf-style pads infinities and NaN with zeros too, unlike
            // format().
            return pad(prefix, body, p, true, out);
        }
        default: {
            if (type == '\x01') type = 'b';
            std::uint32_t cp = static_cast<unsigned char>(type);
            rt_.raiseFormat(&valueErrorType, "unsupported format character '{}' (0x{:x}) at index {}", type, cp, at);
            return false;
        }
        }
    }

public:
    // Set by percentFormat before run(). Keys, the s, b, c and r conversions and some error texts
    // depend on it.
    bool bytesMode_ = false;

private:
    Runtime& rt_;
    RootedWord args_;
    std::uint64_t count_ = 0;
    // Values handed out so far, including those taken by '*'. run() compares it with count_ at the
    // end.
    std::uint64_t used_ = 0;
    bool tuple_ = false;
    bool mapping_ = false;
};

}  // namespace

// The `%` operator for a str or bytes on the left. It decides whether the right side is a tuple of
// values, a mapping or a single value, runs the formatter and returns the same kind as the format,
// or an empty word when an exception was raised.
Word percentFormat(Runtime& rt, Word format, Word args) {
    bool const bytes = isBytes(format);
    // The format is copied because conversions may run script code that allocates while it is
    // being read.
    std::string const text(bytes ? asBytes(format)->bytes() : asStr(format)->text());
    Type const* type = typeOfWord(args);
    bool heapMapping = false;
    if (isHeapClass(type)) {
        // A tuple subclass (a named tuple) gives its items; an instance
        // with a __getitem__ is a mapping; any other is one value.
        Word const inside = builtinBase(args);
        if (isTuple(inside)) {
            args = inside;
            // The type has to follow the unwrapped tuple, or the tests below would still treat it
            // as a script class.
            type = &tupleType;
        } else if (!isStr(inside)) {
            // Interning the name may allocate, so the arguments are held rooted over the lookup
            // and read back after it.
            RootedWord keep(rt.heap(), args);
            Word const name = rt.internString("__getitem__");
            if (name.isEmpty()) return name;
            heapMapping = !classLookup(rt, type, name).isEmpty();
            // An empty lookup result may mean that the method is absent or that the lookup raised;
            // the pending exception tells them apart.
            if (rt.hasPending()) return Word();
            args = keep.get();
        }
    }
    PercentFormatter formatter(rt, args);
    formatter.bytesMode_ = bytes;
    // Lists support item access but are excluded, so "%s" with a list prints it as one value and
    // an unused list is still reported. Tuples and strs are excluded for the same reason: they are
    // values, not mappings.
    bool const mapping = !isTuple(args) && !isStr(args) &&
                         (type == &dictType || heapMapping ||
                          (!isHeapClass(type) && type->slots.getItem != nullptr && type != &listType));
    formatter.setMapping(mapping);
    std::string out;
    if (!formatter.run(text, out)) return Word();
    if (bytes) {
        Bytes* b = newBytes(rt.heap(), out);
        if (b == nullptr) return rt.raiseNoMemory();
        return Word::object(&b->header);
    }
    return rt.newString(out);
}

// Defines a constant native function object that pairs the name scripts see with the C++ function
// it runs.
#define VASTREL_NATIVE(var, name, fn) NativeFunction const var{{&nativeFunctionType}, name, fn}
VASTREL_NATIVE(formatBuiltin, "format", builtinFormat);
VASTREL_NATIVE(asciiBuiltin, "ascii", builtinAscii);
VASTREL_NATIVE(ordBuiltin, "ord", builtinOrd);
VASTREL_NATIVE(chrBuiltin, "chr", builtinChr);
namespace {
// These two are reached through findTextFormatMethod, unlike the four builtins above.
VASTREL_NATIVE(strFormatFunction, "format", strFormatMethod);
VASTREL_NATIVE(strFormatMapFunction, "format_map", strFormatMapMethod);
}  // namespace
#undef VASTREL_NATIVE

// Returns null for any other name, so the caller can go on looking elsewhere. The objects are
// constants with static lifetime, so the pointer stays valid and nobody has to free it.
NativeFunction const* findTextFormatMethod(std::string_view name) noexcept {
    if (name == "format") return &strFormatFunction;
    if (name == "format_map") return &strFormatMapFunction;
    return nullptr;
}

}  // namespace vastrel::script::py
