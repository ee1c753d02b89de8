// The operations of bytes beyond the literal object itself.

#include "script/py/bytes_object.h"

#include <fmt/format.h>

namespace vastrel::script::py {

// Implements the Python bytes type for the runtime: its repr, its named methods, and the
// operators, indexing, hashing and construction. A method call goes through findBytesMethod, which
// maps a name to a static NativeFunction record whose function receives self, the arguments and
// the keyword names. Most operations copy the contents into a std::string, work on that, and
// allocate the result at the end through bytesWord. Failures follow one convention: an exception
// is raised on the Runtime and an empty Word, false or -1 goes back. Searches and strips also
// report the work they did to the runtime's budget through charge.
void appendBytesRepr(std::string_view bytes, std::string& out) {
    // Double quotes are used only when the data holds a single quote and no double quote, so it's
    // prints as b"it's". Data with both kinds stays in single quotes and has its single quotes
    // escaped.
    bool const useDouble = bytes.find('\'') != std::string_view::npos && bytes.find('"') == std::string_view::npos;
    char const quote = useDouble ? '"' : '\'';
    out += 'b';
    out += quote;
    for (char c : bytes) {
        // The range test and the hex format below need the value 0 to 255. A plain char may be
        // signed, and then 0xE9 would be negative.
        auto const b = static_cast<unsigned char>(c);
        // Only the quote in use is escaped; the other kind falls through and is written as it is.
        if (c == quote || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (b < 0x20 || b >= 0x7F) {
            out += fmt::format("\\x{:02x}", b);
        } else {
            out += c;
        }
    }
    out += quote;
}

}  // namespace vastrel::script::py

#include "script/py/class_object.h"
#include "script/py/exceptions.h"
#include "script/py/hash.h"
#include "script/py/list.h"
#include "script/py/literal_objects.h"
#include "script/py/ops.h"
#include "script/py/rooted.h"
#include "script/py/runtime.h"
#include "script/py/slices.h"
#include "script/py/special_methods.h"
#include "script/py/str_methods.h"
#include "script/py/str_object.h"
#include "script/py/text_format.h"
#include "script/py/tuple.h"
#include "script/py/vm_objects.h"

#include <array>
#include <vector>

namespace vastrel::script::py {
namespace {

using Args = std::span<Word const>;

// Turns finished contents into a bytes object. A failed allocation raises the memory error and
// returns what raiseNoMemory gives, so callers can return the result directly.
Word bytesWord(Runtime& rt, std::string_view bytes) {
    Bytes* b = newBytes(rt.heap(), bytes);
    if (b == nullptr) return rt.raiseNoMemory();
    return Word::object(&b->header);
}

// Takes work from the script's budget. Zero or negative amounts pass without touching it. On false
// the budget exception is already raised, so the caller must return its own error value and raise
// nothing more.
bool charge(Runtime& rt, std::int64_t amount) {
    if (amount <= 0 || chargeWork(rt.budget(), amount)) return true;
    rt.raiseBudgetExceeded();
    return false;
}

// Why strict UTF-8 decoding stops at `position`; empty when the text is
// valid through its end.
std::string_view utf8Fault(std::string_view s, std::size_t& position, std::size_t& end) {
    // On a fault, the bytes from position up to but not including end are the bad ones. With valid
    // text both hold leftovers from the last character, so callers look at the returned view
    // first.
    std::size_t i = 0;
    while (i < s.size()) {
        auto const b = static_cast<unsigned char>(s[i]);
        position = i;
        end = i + 1;
        if (b < 0x80) {
            ++i;
            continue;
        }
        // n counts the continuation bytes the start byte promises. low and high bound the first of
        // them; later ones use the plain 0x80 to 0xBF range.
        std::size_t n = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // C0 and C1 are missing because they could only write ASCII in two bytes. The narrowed
        // bounds do the same job for longer forms: E0 and F0 refuse overlong spellings, ED refuses
        // the surrogates U+D800 to U+DFFF, and F4 refuses values above U+10FFFF. For example, ED
        // A0 80 fails at its second byte, since A0 is above 9F.
        if (b >= 0xC2 && b <= 0xDF) n = 1;
        else if (b == 0xE0) n = 2, low = 0xA0;
        else if (b >= 0xE1 && b <= 0xEC) n = 2;
        else if (b == 0xED) n = 2, high = 0x9F;
        else if (b >= 0xEE && b <= 0xEF) n = 2;
        else if (b == 0xF0) n = 3, low = 0x90;
        else if (b >= 0xF1 && b <= 0xF3) n = 3;
        else if (b == 0xF4) n = 3, high = 0x8F;
        else return "invalid start byte";
        for (std::size_t k = 1; k <= n; ++k) {
            // Text that ends inside a sequence is reported only if the bytes present so far were
            // acceptable. E2 82 at the end is truncated data, while E2 41 at the end is an invalid
            // continuation byte.
            if (i + k >= s.size()) {
                end = s.size();
                return "unexpected end of data";
            }
            auto const c = static_cast<unsigned char>(s[i + k]);
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) {
                end = i + k;
                return "invalid continuation byte";
            }
        }
        i += n + 1;
    }
    return {};
}

// Picks out the encoding, normalises its name, checks the data against it and then makes a str
// from the same bytes. No conversion takes place, because valid ASCII and valid UTF-8 are both
// handed to newString unchanged.
Word bytesDecode(Runtime& rt, Word self, Args args, Word names) {
    // Keyword values sit at the end of args, in the order of the names tuple, so the positional
    // count is args.size() minus this number.
    std::size_t const keywords = names.isEmpty() ? 0 : asTuple(names)->length;
    std::string encoding = "utf-8";
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The first positional argument is the encoding; among the keyword values it is the one
        // whose name says so. With two keyword arguments and no positional ones, args[1] is
        // matched against names item 1 - (2 - 2) = 1.
        bool const isEncoding = i < args.size() - keywords ? i == 0
                                                           : asStr(asTuple(names)->items()[i - (args.size() - keywords)])->text() ==
                                                                 "encoding";
        if (isEncoding) {
            if (!isStr(args[i]))
                return rt.raiseFormat(&typeErrorType, "decode() argument 'encoding' must be str, not {}",
                                      typeName(args[i]));
            encoding = asStr(args[i])->text();
        }
    }
    // Lower-cases ASCII letters and turns underscores into hyphens, so UTF_8 becomes utf-8 and
    // US_ASCII becomes us-ascii. An unknown encoding is reported in this normalised form.
    for (char& c : encoding) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c == '_' ? '-' : c);
    std::string const data(asBytes(self)->bytes());
    if (encoding == "ascii" || encoding == "us-ascii") {
        for (std::size_t i = 0; i < data.size(); ++i)
            if ((static_cast<unsigned char>(data[i]) & 0x80) != 0)
                return rt.raiseFormat(&unicodeDecodeErrorType,
                                      "'ascii' codec can't decode byte 0x{:02x} in position {}: ordinal not in range(128)",
                                      static_cast<unsigned char>(data[i]), i);
        return rt.newString(data);
    }
    if (encoding != "utf-8" && encoding != "utf8") return rt.raiseFormat(&lookupErrorType, "unknown encoding: {}", encoding);
    std::size_t position = 0;
    std::size_t end = 0;
    std::string_view const fault = utf8Fault(data, position, end);
    if (!fault.empty()) {
        // A truncated sequence of several bytes is reported as a range. With E2 82 at offsets 3
        // and 4 of five bytes, position is 3 and end is 5, giving 3-4. A lone start byte at the
        // end has end - position equal to 1 and takes the single-byte message below.
        if (end - position > 1 && fault == "unexpected end of data")
            return rt.raiseFormat(&unicodeDecodeErrorType, "'utf-8' codec can't decode bytes in position {}-{}: {}",
                                  position, end - 1, fault);
        return rt.raiseFormat(&unicodeDecodeErrorType, "'utf-8' codec can't decode byte 0x{:02x} in position {}: {}",
                              static_cast<unsigned char>(data[position]), position, fault);
    }
    return rt.newString(data);
}

Word bytesHex(Runtime& rt, Word self, Args args, Word) {
    if (!args.empty()) return rt.raise(&typeErrorType, "hex() takes no arguments");
    std::string out;
    // The cast keeps a high byte from being formatted as a negative number: 0xff has to give ff.
    // Each byte yields exactly two digits, which bytesFromhex reads back.
    for (char c : asBytes(self)->bytes()) out += fmt::format("{:02x}", static_cast<unsigned char>(c));
    return rt.newString(out);
}

// Copies a bytes argument into out, so the caller's text does not depend on the heap object.
// Anything else raises a type error and returns false. Integers are refused too; the callers that
// accept a single byte value test for it before coming here.
bool bytesArgument(Runtime& rt, Word w, std::string& out) {
    if (isBytes(w)) {
        out = asBytes(w)->bytes();
        return true;
    }
    rt.raiseFormat(&typeErrorType, "a bytes-like object is required, not '{}'", typeName(w));
    return false;
}

// Shared body of find, rfind and count, chosen by how: 0 searches forward, 1 backward, and 2
// counts. The first two return an offset or -1.
Word bytesFindCommon(Runtime& rt, Word self, Args args, int how) {
    if (args.empty()) return rt.raise(&typeErrorType, "find() takes at least 1 argument (0 given)");
    std::string needle;
    if (args[0].isSmallInt()) needle = std::string(1, static_cast<char>(args[0].smallIntValue()));
    else if (!bytesArgument(rt, args[0], needle)) return Word();
    std::string_view const hay = asBytes(self)->bytes();
    if (how == 2) {
        // An empty needle matches before each byte and at the end, so b"abc" gives 4. It must
        // leave here, because the loop below steps by the needle's length and would not move on.
        if (needle.empty()) return Word::smallInt(static_cast<std::int64_t>(hay.size() + 1));
        std::int64_t n = 0;
        // The next search starts after the whole match, so matches do not overlap: b"aa" occurs
        // twice in b"aaaa".
        for (std::size_t at = searchForward(hay, needle, 0); at != std::string_view::npos;
             at = searchForward(hay, needle, at + needle.size()))
            ++n;
        return Word::smallInt(n);
    }
    std::size_t const at = how == 0 ? searchForward(hay, needle, 0) : searchBackward(hay, needle);
    // A needle longer than the text has no place to be tried, and the unsigned subtractions below
    // would wrap around.
    if (hay.size() >= needle.size()) {
        // Counts the start positions the search had to try. In b"abcabc", finding b"ca" at 2 tried
        // 3 positions, and a failed search for two bytes tries 6 - 2 + 1 = 5. Searching backward
        // for b"ab" finds it at 3 after trying 4 and 3, which is 6 - 2 - 3 + 1 = 2.
        std::uint64_t const candidates = at == std::string_view::npos ? hay.size() - needle.size() + 1
                                         : how == 0                  ? at + 1
                                                                     : hay.size() - needle.size() - at + 1;
        if (!charge(rt, searchCharge(candidates, needle.size()))) return Word();
    }
    return Word::smallInt(at == std::string_view::npos ? -1 : static_cast<std::int64_t>(at));
}

Word bytesFind(Runtime& rt, Word self, Args args, Word) { return bytesFindCommon(rt, self, args, 0); }
Word bytesRfind(Runtime& rt, Word self, Args args, Word) { return bytesFindCommon(rt, self, args, 1); }
Word bytesCount(Runtime& rt, Word self, Args args, Word) { return bytesFindCommon(rt, self, args, 2); }

Word bytesReplace(Runtime& rt, Word self, Args args, Word) {
    if (args.size() < 2) return rt.raise(&typeErrorType, "replace expected at least 2 arguments");
    std::string old;
    std::string with;
    if (!bytesArgument(rt, args[0], old) || !bytesArgument(rt, args[1], with)) return Word();
    std::string const text(asBytes(self)->bytes());
    if (old.empty()) return bytesWord(rt, text);
    std::string out;
    std::size_t i = 0;
    // Adds up the positions tried over all the searches, so that one charge covers the whole
    // replacement. Replacing b"X" in b"aXbXc" tries 2, then 2, then 1 position, 5 in total.
    std::uint64_t candidates = 0;
    for (;;) {
        std::size_t const at = searchForward(text, old, i);
        if (at == std::string::npos) {
            // After the last match less text than one needle may be left. The test adds instead of
            // subtracting, so it cannot wrap.
            if (text.size() >= old.size() + i) candidates += text.size() - old.size() - i + 1;
            break;
        }
        candidates += at - i + 1;
        out += text.substr(i, at - i);
        out += with;
        // Continues after the match in the source text. The replacement is never searched again,
        // even when it contains old.
        i = at + old.size();
    }
    out += text.substr(i);
    if (!charge(rt, searchCharge(candidates, old.size()))) return Word();
    return bytesWord(rt, out);
}

// Cuts the text into std::string pieces first and only then builds the list, so no heap allocation
// happens while the text is being scanned.
Word bytesSplit(Runtime& rt, Word self, Args args, Word) {
    std::string const text(asBytes(self)->bytes());
    std::vector<std::string> pieces;
    if (args.empty() || args[0].isNone()) {
        // Without a separator, runs of whitespace divide the pieces and none of them is empty: b"
        // a b " gives a and b, and blank or empty text gives an empty list.
        std::size_t i = 0;
        while (true) {
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) ++i;
            if (i >= text.size()) break;
            std::size_t j = i;
            while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j])) == 0) ++j;
            pieces.push_back(text.substr(i, j - i));
            i = j;
        }
    } else {
        std::string sep;
        if (!bytesArgument(rt, args[0], sep)) return Word();
        // The loop below advances by the separator's length, so an empty one would never reach the
        // end.
        if (sep.empty()) return rt.raise(&valueErrorType, "empty separator");
        std::size_t i = 0;
        for (std::size_t at = searchForward(text, sep, 0); at != std::string::npos; at = searchForward(text, sep, i)) {
            // Neighbouring separators do produce empty pieces here: b"a,,b" split at b"," gives a,
            // an empty piece and b.
            pieces.push_back(text.substr(i, at - i));
            i = at + sep.size();
        }
        // The tail is added even when empty, so b"a," gives two pieces and empty text gives one
        // empty piece.
        pieces.push_back(text.substr(i));
    }
    List* made = newList(rt.heap(), 0);
    if (made == nullptr) return rt.raiseNoMemory();
    // The list has to survive the allocation made for each piece, so it is held in a root and read
    // back through it.
    RootedWord list(rt.heap(), Word::object(&made->header));
    for (std::string const& piece : pieces) {
        Word w = bytesWord(rt, piece);
        if (w.isEmpty()) return w;
        if (!listAppend(rt.heap(), list.get(), w)) return rt.raiseNoMemory();
    }
    return list.get();
}

// Accepts a list or a tuple and no other iterable. An empty one gives empty bytes.
Word bytesJoin(Runtime& rt, Word self, Args args, Word) {
    if (args.size() != 1) return rt.raise(&typeErrorType, "join() takes exactly one argument");
    std::string const sep(asBytes(self)->bytes());
    Word const items = args[0];
    // A raw pointer into the sequence is fine here because the loop only grows a std::string; the
    // one heap allocation comes after the last read of words.
    Word const* words = nullptr;
    std::uint64_t n = 0;
    if (isList(items)) words = asList(items)->items(), n = asList(items)->length;
    else if (isTuple(items)) words = asTuple(items)->items(), n = asTuple(items)->length;
    else return rt.raise(&typeErrorType, "can only join an iterable");
    std::string out;
    for (std::uint64_t i = 0; i < n; ++i) {
        if (!isBytes(words[i]))
            return rt.raiseFormat(&typeErrorType, "sequence item {}: expected a bytes-like object, {} found", i,
                                  typeName(words[i]));
        if (i > 0) out += sep;
        out += asBytes(words[i])->bytes();
    }
    return bytesWord(rt, out);
}

// side is a bit mask: 1 strips the left end, 2 the right, and 3 both.
Word bytesStripCommon(Runtime& rt, Word self, Args args, int side) {
    std::string const text(asBytes(self)->bytes());
    std::string set = " \t\n\r\x0b\x0c";
    bool const given = !args.empty() && !args[0].isNone();
    // The argument replaces the whitespace default. A missing argument or None keeps the default,
    // while empty bytes given explicitly strip nothing.
    if (given && !bytesArgument(rt, args[0], set)) return Word();
    std::size_t begin = 0;
    std::size_t end = text.size();
    std::int64_t charged = 0;
    // Tests one byte and records how far the set was searched for it. With the set b"yx", the byte
    // x is charged for 2 places and an absent byte also for 2, the full size. The default
    // whitespace set costs nothing.
    auto in = [&](char c) {
        std::size_t const at = set.find(c);
        if (given) charged += stripCharge(1, at == std::string::npos ? set.size() : at + 1);
        return at != std::string::npos;
    };
    if ((side & 1) != 0)
        while (begin < end && in(text[begin])) ++begin;
    // Stops at begin, so when the left pass has consumed everything, this pass does nothing and
    // the result is empty.
    if ((side & 2) != 0)
        while (end > begin && in(text[end - 1])) --end;
    if (!charge(rt, charged)) return Word();
    return bytesWord(rt, std::string_view(text).substr(begin, end - begin));
}

Word bytesStrip(Runtime& rt, Word self, Args args, Word) { return bytesStripCommon(rt, self, args, 3); }
Word bytesLstrip(Runtime& rt, Word self, Args args, Word) { return bytesStripCommon(rt, self, args, 1); }
Word bytesRstrip(Runtime& rt, Word self, Args args, Word) { return bytesStripCommon(rt, self, args, 2); }

Word bytesAffix(Runtime& rt, Word self, Args args, bool starts) {
    if (args.empty()) return rt.raise(&typeErrorType, "startswith expected at least 1 argument");
    std::string_view const text = asBytes(self)->bytes();
    auto test = [&](Word w) {
        std::string_view const x = asBytes(w)->bytes();
        // substr(0, n) is cut short by itself when the text is shorter than the prefix. The suffix
        // case needs the size test first, because text.size() - x.size() would wrap.
        return starts ? text.substr(0, x.size()) == x : (text.size() >= x.size() && text.substr(text.size() - x.size()) == x);
    };
    if (isTuple(args[0])) {
        // Items are checked as they are reached, so a match returns before a later item of the
        // wrong type is seen. An empty tuple gives false.
        for (std::uint64_t i = 0; i < asTuple(args[0])->length; ++i) {
            Word const w = asTuple(args[0])->items()[i];
            if (!isBytes(w)) return rt.raiseFormat(&typeErrorType, "a bytes-like object is required, not '{}'", typeName(w));
            if (test(w)) return Word::trueWord();
        }
        return Word::falseWord();
    }
    if (!isBytes(args[0]))
        return rt.raiseFormat(&typeErrorType, "{} first arg must be bytes or a tuple of bytes, not {}",
                              starts ? "startswith" : "endswith", typeName(args[0]));
    return Word::boolean(test(args[0]));
}

Word bytesStartswith(Runtime& rt, Word self, Args args, Word) { return bytesAffix(rt, self, args, true); }
Word bytesEndswith(Runtime& rt, Word self, Args args, Word) { return bytesAffix(rt, self, args, false); }

// Changes ASCII letters only, by the distance of 32 between the two cases. Bytes from 0x80 up stay
// as they are, whatever encoding they belong to.
Word bytesCase(Runtime& rt, Word self, bool upper) {
    std::string text(asBytes(self)->bytes());
    for (char& c : text) {
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return bytesWord(rt, text);
}

Word bytesUpper(Runtime& rt, Word self, Args, Word) { return bytesCase(rt, self, true); }
Word bytesLower(Runtime& rt, Word self, Args, Word) { return bytesCase(rt, self, false); }

// Makes a constant function record with static lifetime; its header names nativeFunctionType, by
// which other code recognises it as a native function.
#define VASTREL_NATIVE(var, name, fn) NativeFunction const var{{&nativeFunctionType}, name, fn}
VASTREL_NATIVE(decodeFunction, "decode", bytesDecode);
VASTREL_NATIVE(hexFunction, "hex", bytesHex);
VASTREL_NATIVE(findFunction, "find", bytesFind);
VASTREL_NATIVE(rfindFunction, "rfind", bytesRfind);
VASTREL_NATIVE(countFunction, "count", bytesCount);
VASTREL_NATIVE(replaceFunction, "replace", bytesReplace);
VASTREL_NATIVE(splitFunction, "split", bytesSplit);
VASTREL_NATIVE(joinFunction, "join", bytesJoin);
VASTREL_NATIVE(stripFunction, "strip", bytesStrip);
VASTREL_NATIVE(lstripFunction, "lstrip", bytesLstrip);
VASTREL_NATIVE(rstripFunction, "rstrip", bytesRstrip);
VASTREL_NATIVE(startswithFunction, "startswith", bytesStartswith);
VASTREL_NATIVE(endswithFunction, "endswith", bytesEndswith);
VASTREL_NATIVE(upperFunction, "upper", bytesUpper);
VASTREL_NATIVE(lowerFunction, "lower", bytesLower);
#undef VASTREL_NATIVE

// A new method must be listed here as well, or findBytesMethod will not see it. The size has to
// match the list: a larger one leaves null entries, which the lookup would dereference.
constexpr std::array<NativeFunction const*, 15> kBytesMethods{
    &decodeFunction, &hexFunction,    &findFunction,   &rfindFunction,      &countFunction,
    &replaceFunction, &splitFunction, &joinFunction,   &stripFunction,      &lstripFunction,
    &rstripFunction, &startswithFunction, &endswithFunction, &upperFunction, &lowerFunction,
};

Word bytesFromhex(Runtime& rt, Word, Args args, Word names) {
    // The call passes one positional str and nothing else; the class argument is ignored.
    if ((!names.isEmpty() && asTuple(names)->length > 0) || args.size() != 1)
        return rt.raiseFormat(&typeErrorType, "fromhex() takes exactly one argument ({} given)", args.size());
    if (!isStr(args[0])) return rt.raiseFormat(&typeErrorType, "fromhex() argument must be str, not {}", typeName(args[0]));
    std::string const text(asStr(args[0])->text());
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        // Whitespace is skipped between pairs but not inside one: "ab cd" is accepted, while "a b"
        // fails at position 1.
        if (std::isspace(static_cast<unsigned char>(text[i])) != 0) {
            ++i;
            continue;
        }
        int const high = digit(text[i]);
        // An odd digit left at the end has no partner and counts as a bad low digit. For "abc" the
        // reported position is 3, one past the last character.
        int const low = i + 1 < text.size() ? digit(text[i + 1]) : -1;
        if (high < 0 || low < 0) {
            std::size_t const at = high < 0 ? i : i + 1;
            return rt.raiseFormat(&valueErrorType, "non-hexadecimal number found in fromhex() arg at position {}", at);
        }
        // Combines the pair, so "4a" gives 4 * 16 + 10 = 74.
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return bytesWord(rt, out);
}

}  // namespace

NativeFunction const bytesFromhexFunction{{&nativeFunctionType}, "fromhex", bytesFromhex};

// Returns a pointer to a static record, or null for an unknown name. fromhex is kept out of the
// table and answered first.
NativeFunction const* findBytesMethod(std::string_view name) noexcept {
    if (name == "fromhex") return &bytesFromhexFunction;
    for (NativeFunction const* f : kBytesMethods)
        if (f->name == name) return f;
    return nullptr;
}

// Depends on the contents alone, in line with the equality that bytesCompare defines.
std::int64_t bytesHash(Runtime&, Word self) { return hashText(asBytes(self)->bytes()); }
int bytesTruth(Runtime&, Word self) { return asBytes(self)->length != 0 ? 1 : 0; }
std::int64_t bytesLength(Runtime&, Word self) { return static_cast<std::int64_t>(asBytes(self)->length); }

// Handles concatenation, percent formatting and repetition. Other combinations give
// notImplemented, which is a result and not a raised error.
Word bytesBinary(Runtime& rt, BinaryOp op, bool, Word left, Word right) {
    if (op == BinaryOp::Add && isBytes(left) && isBytes(right)) {
        std::string out(asBytes(left)->bytes());
        out += asBytes(right)->bytes();
        return bytesWord(rt, out);
    }
    if (op == BinaryOp::Remainder && isBytes(left)) return percentFormat(rt, left, right);
    // The error is raised at once only for built-in right operands. An instance of a Python class
    // falls through to notImplemented instead, which leaves room for its own operator method.
    if (op == BinaryOp::Add && isBytes(left) && !isBytes(right) && !isHeapClass(typeOfWord(right)))
        return rt.raiseFormat(&typeErrorType, "can't concat {} to bytes", typeName(right));
    if (op == BinaryOp::Multiply) {
        // The count may stand on either side, so 3 * b"ab" works like b"ab" * 3. If both operands
        // are bytes, n is bytes as well and the test below turns it away.
        Word const b = isBytes(left) ? left : right;
        Word const n = isBytes(left) ? right : left;
        if (isBytes(b) && (n.isSmallInt() || n.isBool())) {
            std::int64_t const times = n.isBool() ? (n == Word::trueWord() ? 1 : 0) : n.smallIntValue();
            // The size limit is 2 to the power 30 bytes, tested by division so that the product
            // cannot overflow. With times 4, up to 268435456 bytes of text pass. Asking for times
            // > 0 first avoids a division by zero; zero and negative counts give empty bytes.
            std::string_view const text = asBytes(b)->bytes();
            if (times > 0 && text.size() > (std::size_t{1} << 30) / static_cast<std::uint64_t>(times))
                return rt.raiseNoMemory();
            std::string out;
            for (std::int64_t i = 0; i < times; ++i) out += text;
            return bytesWord(rt, out);
        }
    }
    return notImplemented();
}

Word bytesCompare(Runtime&, CompareOp op, Word left, Word right) {
    if (!isBytes(left) || !isBytes(right)) return notImplemented();
    // Compares byte by byte as unsigned values, so b"\x80" sorts after b"\x7f", and a prefix sorts
    // before the longer text.
    int const c = asBytes(left)->bytes().compare(asBytes(right)->bytes());
    switch (op) {
    case CompareOp::Less: return Word::boolean(c < 0);
    case CompareOp::LessEqual: return Word::boolean(c <= 0);
    case CompareOp::Equal: return Word::boolean(c == 0);
    case CompareOp::NotEqual: return Word::boolean(c != 0);
    case CompareOp::Greater: return Word::boolean(c > 0);
    case CompareOp::GreaterEqual: return Word::boolean(c >= 0);
    }
    return notImplemented();
}

Word bytesGetItem(Runtime& rt, Word self, Word key) {
    if (isSlice(key)) {
        bool handled = false;
        return sliceSequence(rt, self, key, handled);
    }
    if (!key.isSmallInt() && !key.isBool())
        return rt.raiseFormat(&typeErrorType, "byte indices must be integers or slices, not {}", typeName(key));
    // Booleans count as 0 and 1.
    std::int64_t i = key.isBool() ? (key == Word::trueWord() ? 1 : 0) : key.smallIntValue();
    auto const n = static_cast<std::int64_t>(asBytes(self)->length);
    // Negative indices count from the end: with length 5, -1 becomes 4, and -6 becomes -1, which
    // the range test then rejects.
    if (i < 0) i += n;
    if (i < 0 || i >= n) return rt.raise(&indexErrorType, "index out of range");
    // The cast keeps the result within 0 to 255; a signed char would give negative numbers for
    // high bytes.
    return Word::smallInt(static_cast<unsigned char>(asBytes(self)->bytes()[static_cast<std::size_t>(i)]));
}

// Returns 1 or 0, and -1 when an exception has been raised, so callers must not treat the result
// as a plain truth value.
int bytesContains(Runtime& rt, Word self, Word item) {
    std::string needle;
    if (item.isSmallInt()) {
        std::int64_t const v = item.smallIntValue();
        // The range is tested before the cast, which would otherwise silently reduce 256 to 0.
        if (v < 0 || v > 255) return rt.raise(&valueErrorType, "byte must be in range(0, 256)"), -1;
        needle = std::string(1, static_cast<char>(v));
    } else if (!bytesArgument(rt, item, needle)) {
        return -1;
    }
    std::string_view const hay = asBytes(self)->bytes();
    std::size_t const at = searchForward(hay, needle, 0);
    if (hay.size() >= needle.size()) {
        // The same count of tried positions as a forward search in bytesFindCommon.
        std::uint64_t const candidates = at == std::string_view::npos ? hay.size() - needle.size() + 1 : at + 1;
        if (!charge(rt, searchCharge(candidates, needle.size()))) return -1;
    }
    return at != std::string_view::npos ? 1 : 0;
}

// The type of the first argument decides the meaning: a str is encoded, bytes are returned, an
// integer gives that many zero bytes, and a list or tuple supplies the byte values.
Word constructBytes(Runtime& rt, std::span<Word const> args, Word names) {
    std::size_t const keywords = names.isEmpty() ? 0 : asTuple(names)->length;
    if (args.size() - keywords > 3) return rt.raise(&typeErrorType, "bytes() takes at most 3 arguments");
    if (args.empty()) return bytesWord(rt, {});
    Word const source = args[0];
    if (isStr(source)) {
        if (args.size() < 2) return rt.raise(&typeErrorType, "string argument without an encoding");
        if (!isStr(args[1]))
            return rt.raiseFormat(&typeErrorType, "bytes() argument 'encoding' must be str, not {}", typeName(args[1]));
        std::string encoding(asStr(args[1])->text());
        for (char& c : encoding) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c == '_' ? '-' : c);
        std::string const text(asStr(source)->text());
        // ASCII needs a check of the text but no conversion. The text is already UTF-8, so the
        // accepted encodings all end in the same plain copy.
        if (encoding == "ascii")
            for (std::size_t i = 0; i < text.size(); ++i)
                if ((static_cast<unsigned char>(text[i]) & 0x80) != 0)
                    return rt.raise(&unicodeEncodeErrorType, "'ascii' codec can't encode characters: ordinal not in range(128)");
        if (encoding != "utf-8" && encoding != "utf8" && encoding != "ascii")
            return rt.raiseFormat(&lookupErrorType, "unknown encoding: {}", encoding);
        return bytesWord(rt, text);
    }
    if (args.size() > 1) return rt.raise(&typeErrorType, "encoding without a string argument");
    // Bytes cannot change, so the same object can be handed back without a copy.
    if (isBytes(source)) return source;
    if (source.isSmallInt()) {
        std::int64_t const n = source.smallIntValue();
        if (n < 0) return rt.raise(&valueErrorType, "negative count");
        // The same limit as for repetition, tested before the string is built; a count of exactly
        // 2 to the power 30 still passes.
        if (n > (std::int64_t{1} << 30)) return rt.raiseNoMemory();
        return bytesWord(rt, std::string(static_cast<std::size_t>(n), '\0'));
    }
    Word const* items = nullptr;
    std::uint64_t n = 0;
    if (isList(source)) items = asList(source)->items(), n = asList(source)->length;
    else if (isTuple(source)) items = asTuple(source)->items(), n = asTuple(source)->length;
    else return rt.raiseFormat(&typeErrorType, "cannot convert '{}' object to bytes", typeName(source));
    std::string out;
    for (std::uint64_t i = 0; i < n; ++i) {
        Word const w = items[i];
        if (!w.isSmallInt() && !w.isBool())
            return rt.raiseFormat(&typeErrorType, "'{}' object cannot be interpreted as an integer", typeName(w));
        std::int64_t const v = w.isBool() ? (w == Word::trueWord() ? 1 : 0) : w.smallIntValue();
        // Tested before narrowing to char, since a value such as 256 would otherwise become 0.
        if (v < 0 || v > 255) return rt.raise(&valueErrorType, "bytes must be in range(0, 256)");
        out += static_cast<char>(v);
    }
    return bytesWord(rt, out);
}

}  // namespace vastrel::script::py
