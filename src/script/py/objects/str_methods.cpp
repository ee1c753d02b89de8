// The methods of str. Positions given and returned are code points; the
// work is done on the UTF-8 bytes, which is sound because a valid UTF-8
// needle can only match a valid hay at code-point boundaries.

#include "script/py/objects/str_methods.h"

#include "script/py/objects/dict.h"
#include "script/py/vm/exceptions.h"
#include "script/py/vm/index_conversion.h"
#include "script/py/numbers/format_language.h"
#include "script/py/objects/list.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/vm/method_args.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/text_codecs.h"
#include "script/py/objects/text_format.h"
#include "script/py/objects/tuple.h"
#include "script/py/objects/unicode_tables.h"
#include "script/py/vm/vm_objects.h"

#include <fmt/format.h>

#include <array>
#include <string>
#include <vector>

namespace vastrel::script::py {
namespace {

using method_args::bind;
using method_args::keywordCount;

using Args = std::span<Word const>;

// Knuth-Morris-Pratt over an accessor, so that one routine searches both
// ways: linear in the hay and the needle whatever they hold.
template <typename HayAt, typename NeedleAt>
std::size_t kmp(std::size_t hayLength, HayAt hay, std::size_t needleLength, NeedleAt needle) {
    // fail[i] holds the length of the longest proper prefix of the needle that also ends at unit
    // i, so "abab" gives 0, 0, 1, 2. The needle must not be empty, because needle(0) is read as
    // soon as the hay has a unit; searchForward and searchBackward keep empty needles away from
    // here.
    std::vector<std::size_t> fail(needleLength, 0);
    for (std::size_t i = 1, k = 0; i < needleLength; ++i) {
        while (k > 0 && needle(i) != needle(k)) k = fail[k - 1];
        if (needle(i) == needle(k)) ++k;
        fail[i] = k;
    }
    // Here k is how many needle units match the hay ending at i. A mismatch shortens k through
    // fail and never moves i back, which is what keeps the scan linear on repetitive input.
    for (std::size_t i = 0, k = 0; i < hayLength; ++i) {
        while (k > 0 && hay(i) != needle(k)) k = fail[k - 1];
        if (hay(i) == needle(k)) ++k;
        // The match ends at i, so a 9-unit needle completed at i = 12 starts at 4. Returning at
        // once also keeps k below needleLength, so needle(k) stays in range on the next turn.
        if (k == needleLength) return i + 1 - needleLength;
    }
    return std::string_view::npos;
}

// Short needles: the library's search is at most (needle length) times the
// hay, which is linear for a bounded needle.
constexpr std::size_t kShortNeedle = 8;

}  // namespace

// Takes and returns byte offsets into the whole hay. A start beyond the end finds nothing, even
// for an empty needle, while a start equal to the size still lets an empty needle match there.
std::size_t searchForward(std::string_view hay, std::string_view needle, std::size_t from) {
    if (from > hay.size()) return std::string_view::npos;
    // Empty needles take this branch too, so kmp always receives more than kShortNeedle units.
    if (needle.size() <= kShortNeedle) return hay.find(needle, from);
    std::string_view const rest = hay.substr(from);
    if (needle.size() > rest.size()) return std::string_view::npos;
    std::size_t const at =
        kmp(rest.size(), [&](std::size_t i) { return rest[i]; }, needle.size(), [&](std::size_t i) { return needle[i]; });
    // kmp searched only the part after `from`, so a hit is shifted back to an offset in the full
    // hay; npos has to pass through unshifted.
    return at == std::string_view::npos ? at : at + from;
}

// Finds the last occurrence by running kmp over both strings read from their ends: the first match
// in the reversed hay is the last one in the real hay.
std::size_t searchBackward(std::string_view hay, std::string_view needle) {
    if (needle.size() <= kShortNeedle) return hay.rfind(needle);
    if (needle.size() > hay.size()) return std::string_view::npos;
    std::size_t const hn = hay.size();
    std::size_t const nn = needle.size();
    std::size_t const at = kmp(hn, [&](std::size_t i) { return hay[hn - 1 - i]; }, nn,
                               [&](std::size_t i) { return needle[nn - 1 - i]; });
    // Turns the reversed start into a forward one. With a 20-byte hay and a 10-byte needle, a
    // reversed hit at 3 starts at 20 - 3 - 10 = 7.
    return at == std::string_view::npos ? at : hn - at - nn;
}

// Work units for a search, from the number of start positions tried and the needle's bytes. Both
// divisions round down, so fewer than 64 candidates cost nothing, while 6400 candidates with a
// 128-byte needle cost 100 * (2 + 1) = 300.
std::int64_t searchCharge(std::uint64_t candidates, std::uint64_t needleLength) noexcept {
    return static_cast<std::int64_t>((candidates / 64) * (needleLength / 64 + 1));
}

// Work units for testing positions against a set of characters. The division comes first, so
// comparing fewer than 64 characters per position costs nothing however many positions there are.
std::int64_t stripCharge(std::uint64_t positions, std::uint64_t compared) noexcept {
    return static_cast<std::int64_t>(positions * (compared / 64));
}

namespace {

// An absent argument and None both succeed without touching `out`, so the caller must put its
// default there beforehand. False means an error was raised.
bool intOrNone(Runtime& rt, Word w, std::int64_t& out, bool& given) {
    given = false;
    if (w.isEmpty() || w.isNone()) return true;
    if (!sliceIndexArgument(rt, w, out, "slice indices must be integers or None or have an __index__ method"))
        return false;
    given = true;
    return true;
}

// maxsplit and count: absent means no limit.
bool limitArgument(Runtime& rt, Word w, std::int64_t& out) { return w.isEmpty() || ssizeArgument(rt, w, out); }

// Byte offset of code point `index` (0..length).
std::size_t byteOffset(Str const* s, std::uint64_t index) noexcept { return codePointOffset(s, index); }

// The reverse of byteOffset: counts the bytes before `offset` that are not UTF-8 continuation
// bytes (10xxxxxx). In "éa" the "a" sits at byte 2 and gets index 1. Text flagged as ASCII skips
// the scan, since bytes and code points coincide there; other text costs time linear in the
// offset.
std::uint64_t codePointIndex(Str const* s, std::size_t offset) noexcept {
    if (s->ascii != 0) return offset;
    std::uint64_t n = 0;
    std::string_view const text = s->text();
    for (std::size_t i = 0; i < offset; ++i) n += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// The [start, end) byte range of the optional start and end arguments.
bool range(Runtime& rt, Str const* s, Word startWord, Word endWord, std::size_t& from, std::size_t& to, bool& empty) {
    std::int64_t const length = static_cast<std::int64_t>(s->length);
    std::int64_t start = 0;
    std::int64_t end = length;
    bool given = false;
    if (!intOrNone(rt, startWord, start, given)) return false;
    if (!intOrNone(rt, endWord, end, given)) return false;
    // Negative positions count from the end and stop at 0: with length 5, -2 becomes 3 and -9
    // becomes 0.
    if (start < 0) start = std::max<std::int64_t>(0, start + length);
    if (end < 0) end = std::max<std::int64_t>(0, end + length);
    if (end > length) end = length;
    // The start is deliberately compared with the length and not clamped to it. On "abc", start 3
    // is a valid empty range in which "" is found at 3, whereas start 4 marks the range as `empty`
    // and even "" is not found.
    empty = start > length || start > end;
    if (empty) {
        from = to = 0;
        return true;
    }
    // Both positions are now within 0..length, the range byteOffset expects, and start does not
    // exceed end, so callers can subtract `from` from `to`.
    from = byteOffset(s, static_cast<std::uint64_t>(start));
    to = byteOffset(s, static_cast<std::uint64_t>(end));
    return true;
}

// Raises a TypeError that begins with `what`, so the caller supplies the wording that names the
// argument.
bool needStr(Runtime& rt, Word w, std::string_view what) {
    if (isStr(w)) return true;
    rt.raiseFormat(&typeErrorType, "{} must be str, not {}", what, typeName(w));
    return false;
}

// Takes `amount` from the runtime's work budget, raising and returning false when it does not fit.
// Amounts of zero or less skip the budget altogether, which is the usual case for short inputs, as
// the charge functions round down.
bool charge(Runtime& rt, std::int64_t amount) {
    if (amount <= 0 || chargeWork(rt.budget(), amount)) return true;
    rt.raiseBudgetExceeded();
    return false;
}

// find, rfind, index, rindex and count share their argument handling.
enum class Find { First, Last, Count };

// The range arguments are turned into bytes, the search runs on that slice of bytes, and the hit
// is turned back into a code point index of the whole string. `raise` picks what a miss does: a
// ValueError for index and rindex, -1 for find and rfind.
Word findCommon(Runtime& rt, Word self, Args args, Word names, std::string_view method, Find how, bool raise) {
    std::array<Word, 3> a{};
    if (!bind<3>(rt, method, args, names, {"sub", "start", "end"}, 1, a, false)) return Word();
    if (!isStr(a[0]))
        return rt.raiseFormat(&typeErrorType, "must be str, not {}", typeName(a[0]));
    Str const* s = asStr(self);
    std::size_t from = 0;
    std::size_t to = 0;
    bool empty = false;
    if (!range(rt, s, a[1], a[2], from, to, empty)) return Word();
    std::string_view const needle = asStr(a[0])->text();
    if (how == Find::Count) {
        // A start past the end counts nothing, not even an empty needle, so this test must precede
        // the one for an empty needle.
        if (empty) return Word::smallInt(0);
        std::string_view const hay = s->text().substr(from, to - from);
        // An empty needle matches before each code point and once at the end, so "abc" gives 3 + 1
        // = 4. The loop below could not handle it, as adding a needle size of 0 would never move
        // the search on.
        if (needle.empty()) return Word::smallInt(static_cast<std::int64_t>(codePointIndex(s, to) - codePointIndex(s, from) + 1));
        std::int64_t n = 0;
        // Each search resumes after the whole previous match, so overlapping matches are not
        // counted: "aa" occurs twice in "aaaa".
        for (std::size_t at = searchForward(hay, needle, 0); at != std::string_view::npos;
             at = searchForward(hay, needle, at + needle.size()))
            ++n;
        return Word::smallInt(n);
    }
    std::size_t at = std::string_view::npos;
    // Besides skipping hopeless searches, the size test keeps the unsigned subtractions for
    // `candidates` from wrapping around.
    if (!empty && to - from >= needle.size()) {
        std::string_view const hay = s->text().substr(from, to - from);
        at = how == Find::First ? searchForward(hay, needle, 0) : searchBackward(hay, needle);
        // The number of start positions the search had to look at. A forward hit at 4 tried 5; a
        // backward hit at 10 in a 20-byte hay with a 3-byte needle tried 20 - 3 - 10 + 1 = 8; a
        // miss tried them all.
        std::uint64_t const candidates = at == std::string_view::npos ? hay.size() - needle.size() + 1
                                         : how == Find::First     ? at + 1
                                                                  : hay.size() - needle.size() - at + 1;
        // The cost depends on where the match lies, so it is charged after the search. When the
        // budget does not cover it, the result is dropped and the error wins.
        if (!charge(rt, searchCharge(candidates, needle.size()))) return Word();
        // The hit is relative to the searched slice; codePointIndex below needs an offset from the
        // start of the string.
        if (at != std::string_view::npos) at += from;
    }
    if (at == std::string_view::npos) {
        if (raise) return rt.raise(&valueErrorType, "substring not found");
        return Word::smallInt(-1);
    }
    return Word::smallInt(static_cast<std::int64_t>(codePointIndex(s, at)));
}

Word strFind(Runtime& rt, Word self, Args args, Word names) { return findCommon(rt, self, args, names, "find", Find::First, false); }
Word strRfind(Runtime& rt, Word self, Args args, Word names) { return findCommon(rt, self, args, names, "rfind", Find::Last, false); }
Word strIndex(Runtime& rt, Word self, Args args, Word names) { return findCommon(rt, self, args, names, "index", Find::First, true); }
Word strRindex(Runtime& rt, Word self, Args args, Word names) { return findCommon(rt, self, args, names, "rindex", Find::Last, true); }
Word strCount(Runtime& rt, Word self, Args args, Word names) { return findCommon(rt, self, args, names, "count", Find::Count, false); }

// Builds the result in a std::string, asking for heap room as it grows, and makes the str object
// at the end. A negative count, like an absent one, replaces every occurrence.
Word strReplace(Runtime& rt, Word self, Args args, Word names) {
    std::array<Word, 3> a{};
    if (!bind<3>(rt, "replace", args, names, {"old", "new", "count"}, 2, a, false)) return Word();
    if (!needStr(rt, a[0], "replace() argument 1") || !needStr(rt, a[1], "replace() argument 2")) return Word();
    std::int64_t limit = -1;
    if (!limitArgument(rt, a[2], limit)) return Word();
    std::string_view const text = asStr(self)->text();
    std::string_view const old = asStr(a[0])->text();
    std::string_view const with = asStr(a[1])->text();
    std::string out;
    // An empty `old` matches before each code point and at the end, so "ab" with "-" becomes
    // "-a-b-", and with count 2 "-a-b".
    if (old.empty()) {
        std::int64_t n = 0;
        std::size_t i = 0;
        while (i <= text.size()) {
            if (limit >= 0 && n >= limit) break;
            // The 4 covers the longest UTF-8 code point, which this same turn may append after
            // `with`. roomFor is asked only when the text no longer fits in the bytes that are
            // free now.
            if (out.size() + with.size() + 4 > rt.heap().freeBytes() && !rt.roomFor(out.size() + with.size() + 4))
                return Word();
            out += with;
            ++n;
            if (i == text.size()) {
                // Moving i beyond the size records that the end has been dealt with. The test
                // after the loop then skips substr, which throws for a position past the end.
                i = text.size() + 1;
                break;
            }
            // Steps over the continuation bytes, so that `with` is never inserted inside a
            // multi-byte character.
            std::size_t j = i + 1;
            while (j < text.size() && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80) ++j;
            out += text.substr(i, j - i);
            i = j;
        }
        // Text is left over here only when the count ran out first; the rest is then copied
        // unchanged.
        if (i <= text.size()) out += text.substr(i);
        return rt.newString(out);
    }
    // i is the first byte not yet copied or replaced, n the replacements made, and candidates the
    // start positions tried over all searches, which are charged together at the end.
    std::size_t i = 0;
    std::int64_t n = 0;
    std::uint64_t candidates = 0;
    while (limit < 0 || n < limit) {
        std::size_t const at = searchForward(text, old, i);
        if (at == std::string_view::npos) {
            // The last, failing search tried each remaining start position. The test keeps the
            // subtraction from wrapping when less text is left than `old` is long.
            if (text.size() >= old.size() + i) candidates += text.size() - old.size() - i + 1;
            break;
        }
        candidates += at - i + 1;
        if (out.size() + (at - i) + with.size() > rt.heap().freeBytes() && !rt.roomFor(out.size() + (at - i) + with.size()))
            return Word();
        out += text.substr(i, at - i);
        out += with;
        // Searching goes on behind the match in the source text, so inserted text is never
        // searched: "aaa" with "aa" replaced by "a" gives "aa", not "a".
        i = at + old.size();
        ++n;
    }
    if (!charge(rt, searchCharge(candidates, old.size()))) return Word();
    // With nothing replaced the original object is returned and no new string is made. The charge
    // above still applies, since the text was searched.
    if (n == 0) return self;
    out += text.substr(i);
    return rt.newString(out);
}

// Tells whether the character starting at byte i is white space, and if so sets `length` to its
// bytes. For other characters `length` is just 1, not their real size, so callers step over them
// with charLength. i must be below the size of the text.
bool isSpaceAt(std::string_view text, std::size_t i, std::size_t& length) noexcept {
    auto const c = static_cast<unsigned char>(text[i]);
    length = 1;
    if (c == ' ' || (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x1F)) return true;
    // U+0085 and U+00A0, the two-byte spaces.
    if (c == 0xC2 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) == 0x85 ||
                                              static_cast<unsigned char>(text[i + 1]) == 0xA0)) {
        length = 2;
        return true;
    }
    // U+1680 in UTF-8. substr shortens itself at the end of the text, so a cut-off sequence
    // compares unequal instead of being read past the end.
    if (c == 0xE1 && text.substr(i, 3) == "\xE1\x9A\x80") return length = 3, true;
    if (c == 0xE2 && i + 2 < text.size()) {
        auto const b1 = static_cast<unsigned char>(text[i + 1]);
        auto const b2 = static_cast<unsigned char>(text[i + 2]);
        length = 3;
        // With second byte 0x80 these are U+2000 to U+200A, U+2028, U+2029 and U+202F. No lower
        // bound is needed for b2, because a continuation byte is at least 0x80.
        if (b1 == 0x80 && (b2 <= 0x8A || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF)) return true;
        // U+205F.
        if (b1 == 0x81 && b2 == 0x9F) return true;
    }
    if (c == 0xE3 && text.substr(i, 3) == "\xE3\x80\x80") return length = 3, true;
    // The E2 branch may have set the length to 3 without finding a space, so it is put back before
    // reporting false.
    length = 1;
    return false;
}

// Bytes of the character that starts at i, found by counting the continuation bytes after it. It
// relies on i being below the size and on a character boundary.
std::size_t charLength(std::string_view text, std::size_t i) noexcept {
    std::size_t j = i + 1;
    while (j < text.size() && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80) ++j;
    return j - i;
}

// The start of the character that ends just before `end`, for walking backwards. `end` must be
// above 0, since end - 1 would wrap; the loops that call this test for it first.
std::size_t charStartBefore(std::string_view text, std::size_t end) noexcept {
    std::size_t i = end - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    return i;
}

// Wraps the heap's newList and turns its null into a raised memory error, with an empty Word as
// the sign of failure. Callers put the result straight into a RootedWord, because the strings they
// then add are allocations as well.
Word newList(Runtime& rt) {
    List* list = newList(rt.heap(), 0);
    if (list == nullptr) return rt.raiseNoMemory();
    return Word::object(&list->header);
}

// Makes a str of `piece` and appends it, returning false once an error is raised. The list is read
// from its root only after the string has been allocated.
bool appendPiece(Runtime& rt, RootedWord& list, std::string_view piece) {
    Word w = rt.newString(piece);
    if (w.isEmpty()) return false;
    if (!listAppend(rt.heap(), list.get(), w)) {
        rt.raiseNoMemory();
        return false;
    }
    return true;
}

// Works in two stages: the text is first cut into views, then each view becomes a str in the list.
// Runs of white space act as one separator and yield no empty pieces, so "  a  b " gives "a" and
// "b"; an explicit separator keeps them, so "a,,b" split at "," gives "a", "" and "b".
Word splitCommon(Runtime& rt, Word self, Args args, Word names, bool fromRight) {
    std::array<Word, 2> a{};
    if (!bind<2>(rt, fromRight ? "rsplit" : "split", args, names, {"sep", "maxsplit"}, 0, a)) return Word();
    std::int64_t maxsplit = -1;
    if (!limitArgument(rt, a[1], maxsplit)) return Word();
    if (!a[0].isEmpty() && !a[0].isNone() && !isStr(a[0]))
        return rt.raiseFormat(&typeErrorType, "must be str or None, not {}", typeName(a[0]));
    // A private copy, because the pieces are views into it and must stay valid while the list and
    // its strings are allocated on the heap.
    std::string const text(asStr(self)->text());
    bool const whitespace = a[0].isEmpty() || a[0].isNone();
    std::string const sep = whitespace ? std::string() : std::string(asStr(a[0])->text());
    // An empty separator would match at the same place again and again without moving on, so it
    // has to be refused before the loops below.
    if (!whitespace && sep.empty()) return rt.raise(&valueErrorType, "empty separator");
    RootedWord list(rt.heap(), newList(rt));
    if (list.get().isEmpty()) return Word();
    std::vector<std::string_view> pieces;
    std::string_view const t = text;
    std::int64_t splits = 0;
    if (whitespace) {
        if (!fromRight) {
            std::size_t i = 0;
            std::size_t len = 0;
            while (true) {
                while (i < t.size() && isSpaceAt(t, i, len)) i += len;
                if (i >= t.size()) break;
                // Tested only once another word is known to exist, so trailing white space alone
                // adds no piece. With maxsplit 1, "a b c " gives "a" and "b c ".
                if (maxsplit >= 0 && splits >= maxsplit) {
                    // The rest as it is, trailing whitespace included.
                    pieces.push_back(t.substr(i));
                    break;
                }
                std::size_t j = i;
                while (j < t.size() && !isSpaceAt(t, j, len)) j += charLength(t, j);
                pieces.push_back(t.substr(i, j - i));
                ++splits;
                i = j;
            }
        } else {
            // The mirror image, walking from the end with charStartBefore. With maxsplit 1, " a b
            // c" gives " a b" and "c".
            std::size_t end = t.size();
            std::size_t len = 0;
            while (true) {
                while (end > 0) {
                    std::size_t const start = charStartBefore(t, end);
                    if (!isSpaceAt(t, start, len)) break;
                    end = start;
                }
                if (end == 0) break;
                if (maxsplit >= 0 && splits >= maxsplit) {
                    // The rest as it is, leading whitespace included.
                    pieces.push_back(t.substr(0, end));
                    break;
                }
                std::size_t start = end;
                while (start > 0) {
                    std::size_t const s = charStartBefore(t, start);
                    if (isSpaceAt(t, s, len)) break;
                    start = s;
                }
                pieces.push_back(t.substr(start, end - start));
                ++splits;
                end = start;
            }
            // The pieces were collected from right to left and are put back into text order.
            std::reverse(pieces.begin(), pieces.end());
        }
    } else if (!fromRight) {
        std::size_t i = 0;
        // A maxsplit of 0 skips the loop and leaves the whole text as the single piece.
        while (maxsplit < 0 || splits < maxsplit) {
            std::size_t const at = searchForward(t, sep, i);
            if (at == std::string_view::npos) break;
            pieces.push_back(t.substr(i, at - i));
            i = at + sep.size();
            ++splits;
        }
        // The remainder is added even when it is empty, so splitting "" at "," gives one empty
        // string, while splitting it at white space gives an empty list.
        pieces.push_back(t.substr(i));
    } else {
        std::size_t end = t.size();
        while (maxsplit < 0 || splits < maxsplit) {
            // Only the text before the previous match is searched, so matches cannot overlap.
            // "aaa" split from the right at "aa" gives "a" and ""; from the left it gives "" and
            // "a".
            std::size_t const at = searchBackward(t.substr(0, end), sep);
            if (at == std::string_view::npos) break;
            pieces.push_back(t.substr(at + sep.size(), end - at - sep.size()));
            end = at;
            ++splits;
        }
        pieces.push_back(t.substr(0, end));
        std::reverse(pieces.begin(), pieces.end());
    }
    for (std::string_view piece : pieces)
        if (!appendPiece(rt, list, piece)) return Word();
    return list.get();
}

Word strSplit(Runtime& rt, Word self, Args args, Word names) { return splitCommon(rt, self, args, names, false); }
Word strRsplit(Runtime& rt, Word self, Args args, Word names) { return splitCommon(rt, self, args, names, true); }

// Scans once for line breaks and adds the text between them as it goes. `start` is the beginning
// of the current line and `len` the bytes of the break found at i, 0 meaning none.
Word strSplitlines(Runtime& rt, Word self, Args args, Word names) {
    std::array<Word, 1> a{};
    if (!bind<1>(rt, "splitlines", args, names, {"keepends"}, 0, a)) return Word();
    // keepends is read as a C int.
    std::int64_t keepends = 0;
    if (!a[0].isEmpty() && !cIntArgument(rt, a[0], keepends)) return Word();
    bool const keep = keepends != 0;
    // Copied because appendPiece allocates between reads of the text.
    std::string const text(asStr(self)->text());
    RootedWord list(rt.heap(), newList(rt));
    if (list.get().isEmpty()) return Word();
    std::string_view const t = text;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < t.size()) {
        auto const c = static_cast<unsigned char>(t[i]);
        std::size_t len = 0;
        // "\r\n" is taken as one break of two bytes; treating the two separately would add an
        // empty line between them.
        if (c == '\r') len = (i + 1 < t.size() && t[i + 1] == '\n') ? 2 : 1;
        else if (c == '\n' || c == 0x0B || c == 0x0C || c == 0x1C || c == 0x1D || c == 0x1E) len = 1;
        else if (c == 0xC2 && i + 1 < t.size() && static_cast<unsigned char>(t[i + 1]) == 0x85) len = 2;
        else if (c == 0xE2 && t.substr(i, 3) == "\xE2\x80\xA8") len = 3;
        else if (c == 0xE2 && t.substr(i, 3) == "\xE2\x80\xA9") len = 3;
        if (len == 0) {
            // A step of one byte is enough inside longer characters, because each break begins
            // with an ASCII byte or a lead byte, which a continuation byte cannot equal.
            ++i;
            continue;
        }
        if (!appendPiece(rt, list, t.substr(start, (keep ? i + len : i) - start))) return Word();
        i += len;
        start = i;
    }
    // Text after the last break is a line only if there is some: "a\n" gives just "a", "a\n\nb"
    // gives "a", "" and "b", and empty text gives an empty list.
    if (start < t.size() && !appendPiece(rt, list, t.substr(start))) return Word();
    return list.get();
}

// The values are bit flags: stripCommon tests bit 1 for the left end and bit 2 for the right, and
// Both is the two together.
enum class Side { Left = 1, Right = 2, Both = 3 };

// Moves `begin` and `end` inwards over the text and cuts out what is left between them. The
// right-hand loops stop at `begin`, so text made up wholly of stripped characters ends as an empty
// string and the two never cross.
Word stripCommon(Runtime& rt, Word self, Args args, Word names, Side side, std::string_view method) {
    std::array<Word, 1> a{};
    if (!bind<1>(rt, method, args, names, {"chars"}, 0, a, false)) return Word();
    if (!a[0].isEmpty() && !a[0].isNone() && !isStr(a[0]))
        return rt.raiseFormat(&typeErrorType, "{} arg must be None or str", method);
    std::string_view const t = asStr(self)->text();
    std::size_t begin = 0;
    std::size_t end = t.size();
    std::size_t len = 0;
    if (a[0].isEmpty() || a[0].isNone()) {
        if ((static_cast<int>(side) & 1) != 0)
            while (begin < end && isSpaceAt(t, begin, len)) begin += len;
        if ((static_cast<int>(side) & 2) != 0)
            while (end > begin) {
                std::size_t const s = charStartBefore(t, end);
                if (!isSpaceAt(t, s, len)) break;
                end = s;
            }
    } else {
        std::string_view const set = asStr(a[0])->text();
        std::uint64_t const setLength = asStr(a[0])->length;
        // What a plain scan of the set compares at each position: up to
        // the matching character, or the whole set.
        std::int64_t charged = 0;
        // Looks up one whole character, given as its UTF-8 bytes, so a multi-byte character is
        // never matched in part. The cost is counted in characters of the set: a hit at index 129
        // compared 130 and adds 130 / 64 = 2 units.
        auto inSet = [&](std::string_view ch) {
            std::size_t const at = searchForward(set, ch, 0);
            std::uint64_t compared = setLength;
            if (at != std::string_view::npos) compared = codePointIndex(asStr(a[0]), at) + 1;
            charged += stripCharge(1, compared);
            return at != std::string_view::npos;
        };
        if ((static_cast<int>(side) & 1) != 0)
            while (begin < end) {
                std::size_t const n = charLength(t, begin);
                if (!inSet(t.substr(begin, n))) break;
                begin += n;
            }
        if ((static_cast<int>(side) & 2) != 0)
            while (end > begin) {
                std::size_t const s = charStartBefore(t, end);
                if (!inSet(t.substr(s, end - s))) break;
                end = s;
            }
        // Charged in one sum after both ends are done, including the test at each end that stopped
        // the loop.
        if (!charge(rt, charged)) return Word();
    }
    // Nothing was stripped, so the same object is returned.
    if (begin == 0 && end == t.size()) return self;
    return rt.newString(std::string(t.substr(begin, end - begin)));
}

Word strStrip(Runtime& rt, Word self, Args args, Word names) { return stripCommon(rt, self, args, names, Side::Both, "strip"); }
Word strLstrip(Runtime& rt, Word self, Args args, Word names) { return stripCommon(rt, self, args, names, Side::Left, "lstrip"); }
Word strRstrip(Runtime& rt, Word self, Args args, Word names) { return stripCommon(rt, self, args, names, Side::Right, "rstrip"); }

// Serves startswith and endswith for a single str and for a tuple of them. The range is worked out
// before the type of the first argument is checked, so a bad start or end is reported first.
Word affixCommon(Runtime& rt, Word self, Args args, Word names, bool starts) {
    std::string_view const method = starts ? "startswith" : "endswith";
    std::array<Word, 3> a{};
    if (!bind<3>(rt, method, args, names, {"prefix", "start", "end"}, 1, a, false)) return Word();
    Str const* s = asStr(self);
    std::size_t from = 0;
    std::size_t to = 0;
    bool empty = false;
    if (!range(rt, s, a[1], a[2], from, to, empty)) return Word();
    std::string_view const hay = empty ? std::string_view() : s->text().substr(from, to - from);
    // An `empty` range fails even for an empty affix: "abc".startswith("", 4) is false, but with
    // start 3 it is true. A short hay needs no test at the front, as substr shortens itself and
    // compares unequal; at the back the size test prevents the subtraction from wrapping.
    auto test = [&](Word w) {
        std::string_view const x = asStr(w)->text();
        if (empty) return false;
        return starts ? hay.substr(0, x.size()) == x : (hay.size() >= x.size() && hay.substr(hay.size() - x.size()) == x);
    };
    if (isTuple(a[0])) {
        Tuple const* t = asTuple(a[0]);
        // Items are checked one at a time and the first match ends the loop, so an item of the
        // wrong type raises only if no earlier item matched. An empty tuple gives false.
        for (std::uint64_t i = 0; i < t->length; ++i) {
            Word const item = plainValue(t->items()[i]);
            if (!isStr(item))
                return rt.raiseFormat(&typeErrorType, "tuple for {} must only contain str, not {}", method,
                                      typeName(item));
            if (test(item)) return Word::trueWord();
        }
        return Word::falseWord();
    }
    if (!isStr(a[0]))
        return rt.raiseFormat(&typeErrorType, "{} first arg must be str or a tuple of str, not {}", method,
                              typeName(a[0]));
    return Word::boolean(test(a[0]));
}

Word strStartswith(Runtime& rt, Word self, Args args, Word names) { return affixCommon(rt, self, args, names, true); }
Word strEndswith(Runtime& rt, Word self, Args args, Word names) { return affixCommon(rt, self, args, names, false); }

// Decodes the character at byte i, which must be a character boundary in valid UTF-8. The lead
// byte keeps its payload bits and each continuation byte adds six: C3 A9 gives 3, then 3 * 64 +
// 0x29 = 0xE9.
std::uint32_t codePointAtOffset(std::string_view text, std::size_t i) noexcept {
    auto const b = static_cast<unsigned char>(text[i]);
    std::size_t const n = charLength(text, i);
    std::uint32_t cp = n == 1 ? b : n == 2 ? (b & 0x1Fu) : n == 3 ? (b & 0x0Fu) : (b & 0x07u);
    for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    return cp;
}

// Full case mappings from the frozen Unicode tables.
enum class Case { Upper, Lower, Fold, Swap, Title, Capitalize };

bool isCased(char32_t cp) noexcept {
    return hasClass(CharClass::Lower, cp) || hasClass(CharClass::Upper, cp) || hasClass(CharClass::Title, cp);
}

// The mapping comes as text and not as a code point, so one character can become several. Null
// means there is no mapping, and the original bytes are copied.
void appendMapped(std::string& out, CaseMap m, char32_t cp, std::string_view original) {
    if (char const* to = caseMapping(m, cp); to != nullptr)
        out += to;
    else
        out += original;
}

// Maps the text character by character into `out`. Lower, Swap, Title and Capitalize also look at
// the neighbouring characters, while Upper and Fold treat each one alone.
Word caseCommon(Runtime& rt, Word self, Args args, Word names, Case how, std::string_view method) {
    std::array<Word, 0> a{};
    if (!bind<0>(rt, method, args, names, {}, 0, a, false)) return Word();
    std::string const text(asStr(self)->text());
    std::string out;
    // Title and Capitalize are left out of this shortcut because their result depends on where a
    // letter stands, not only on the letter.
    if (asStr(self)->ascii != 0 && how != Case::Title && how != Case::Capitalize) {
        // ASCII maps within ASCII, letter by letter.
        out = text;
        for (char& c : out) {
            bool const upper = c >= 'A' && c <= 'Z';
            bool const lower = c >= 'a' && c <= 'z';
            // Capital letters are lowered for Lower, Fold and Swap, the only other cases that get
            // here. Upper and lower case letters lie 32 apart in ASCII, as 'A' is 65 and 'a' is
            // 97.
            if (upper && how != Case::Upper) c = static_cast<char>(c + 32);
            else if (lower && (how == Case::Upper || how == Case::Swap)) c = static_cast<char>(c - 32);
        }
        return rt.newString(out);
    }
    out.reserve(text.size());
    // Whether the character just before was cased, taken from the source text and not from its
    // mapped form. It decides both the final sigma and where a word begins for Title.
    bool previousCased = false;
    bool first = true;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t const n = charLength(text, i);
        char32_t const cp = codePointAtOffset(text, i);
        std::string_view const original = std::string_view(text).substr(i, n);
        switch (how) {
        case Case::Upper: appendMapped(out, CaseMap::Upper, cp, original); break;
        // The end of a word is judged from the two direct neighbours: a cased character before and
        // none after. So "ΑΣ" becomes "ας", while a lone "Σ" becomes the ordinary "σ".
        case Case::Lower:
            // A capital sigma ending a word becomes the final form.
            if (cp == 0x3A3 && previousCased &&
                (i + n >= text.size() || !isCased(codePointAtOffset(text, i + n))))
                out += "\xcf\x82";
            else
                appendMapped(out, CaseMap::Lower, cp, original);
            previousCased = isCased(cp);
            break;
        case Case::Fold: appendMapped(out, CaseMap::Fold, cp, original); break;
        // The sigma test comes first, because the general upper case branch would give the
        // ordinary small form. Characters in neither the Upper nor the Lower class are copied
        // unchanged.
        case Case::Swap:
            if (cp == 0x3A3 && previousCased && (i + n >= text.size() || !isCased(codePointAtOffset(text, i + n))))
                out += "\xcf\x82";
            else if (hasClass(CharClass::Upper, cp))
                appendMapped(out, CaseMap::Lower, cp, original);
            else if (hasClass(CharClass::Lower, cp))
                appendMapped(out, CaseMap::Upper, cp, original);
            else
                out += original;
            previousCased = isCased(cp);
            break;
        case Case::Title:
        case Case::Capitalize: {
            // Title lowers whatever follows a cased character, so an apostrophe starts a new word
            // and "they're" becomes "They'Re". Capitalize lowers everything but the first
            // character: "hELLO wORLD" becomes "Hello world".
            bool const lower = how == Case::Title ? previousCased : !first;
            if (lower && cp == 0x3A3 && previousCased && (i + n >= text.size() || !isCased(codePointAtOffset(text, i + n))))
                out += "\xcf\x82";
            else
                appendMapped(out, lower ? CaseMap::Lower : CaseMap::Title, cp, original);
            previousCased = isCased(cp);
            break;
        }
        }
        first = false;
        i += n;
    }
    return rt.newString(out);
}

Word strUpper(Runtime& rt, Word self, Args args, Word names) { return caseCommon(rt, self, args, names, Case::Upper, "upper"); }
Word strLower(Runtime& rt, Word self, Args args, Word names) { return caseCommon(rt, self, args, names, Case::Lower, "lower"); }
Word strCasefold(Runtime& rt, Word self, Args args, Word names) { return caseCommon(rt, self, args, names, Case::Fold, "casefold"); }
Word strSwapcase(Runtime& rt, Word self, Args args, Word names) { return caseCommon(rt, self, args, names, Case::Swap, "swapcase"); }
Word strTitle(Runtime& rt, Word self, Args args, Word names) { return caseCommon(rt, self, args, names, Case::Title, "title"); }
Word strCapitalize(Runtime& rt, Word self, Args args, Word names) {
    return caseCommon(rt, self, args, names, Case::Capitalize, "capitalize");
}


// The predicates, on the frozen Unicode classes.
enum class Predicate { Digit, Decimal, Numeric, Alpha, Alnum, Space, Upper, Lower, Ascii, Title, Identifier, Printable };

// The first switch answers the predicates that have rules of their own; the others leave it and
// share the loop at the end, which demands that each character be in a class.
Word predicateCommon(Runtime& rt, Word self, Args args, Word names, Predicate p, std::string_view method) {
    std::array<Word, 0> a{};
    if (!bind<0>(rt, method, args, names, {}, 0, a, false)) return Word();
    std::string_view const t = asStr(self)->text();
    switch (p) {
    case Predicate::Ascii: return Word::boolean(asStr(self)->ascii != 0);
    case Predicate::Printable:
        // Empty text passes, as there is no character to fail; isidentifier and the class
        // predicates answer false for it.
        for (std::size_t i = 0; i < t.size(); i += charLength(t, i))
            if (!isPrintable(codePointAtOffset(t, i))) return Word::falseWord();
        return Word::trueWord();
    case Predicate::Identifier: {
        if (t.empty()) return Word::falseWord();
        // The first character must belong to IdStart and the later ones to IdContinue, so "a1" can
        // pass where "1a" does not.
        for (std::size_t i = 0; i < t.size(); i += charLength(t, i))
            if (!hasClass(i == 0 ? CharClass::IdStart : CharClass::IdContinue, codePointAtOffset(t, i)))
                return Word::falseWord();
        return Word::trueWord();
    }
    case Predicate::Upper:
    case Predicate::Lower: {
        bool cased = false;
        for (std::size_t i = 0; i < t.size(); i += charLength(t, i)) {
            char32_t const cp = codePointAtOffset(t, i);
            bool const upper = hasClass(CharClass::Upper, cp);
            bool const lower = hasClass(CharClass::Lower, cp);
            bool const title = hasClass(CharClass::Title, cp);
            // One character of the opposite case, or of title case, settles the answer. Uncased
            // characters are ignored, but at least one letter of the right case is needed: "A1" is
            // upper, "1" is not.
            if (p == Predicate::Upper ? (lower || title) : (upper || title)) return Word::falseWord();
            cased = cased || (p == Predicate::Upper ? upper : lower);
        }
        return Word::boolean(cased);
    }
    // Capitals may only follow an uncased character and small letters only a cased one. "Hello
    // World" passes, "HeLlo" fails at the "L" and "hello" fails at the "h"; text without cased
    // characters fails as well.
    case Predicate::Title: {
        bool cased = false;
        bool previous = false;
        for (std::size_t i = 0; i < t.size(); i += charLength(t, i)) {
            char32_t const cp = codePointAtOffset(t, i);
            if (hasClass(CharClass::Upper, cp) || hasClass(CharClass::Title, cp)) {
                if (previous) return Word::falseWord();
                previous = cased = true;
            } else if (hasClass(CharClass::Lower, cp)) {
                if (!previous) return Word::falseWord();
                previous = cased = true;
            } else {
                previous = false;
            }
        }
        return Word::boolean(cased);
    }
    default: break;
    }
    // Without this test empty text would run through the loop untouched and count as true.
    if (t.empty()) return Word::falseWord();
    for (std::size_t i = 0; i < t.size(); i += charLength(t, i)) {
        char32_t const cp = codePointAtOffset(t, i);
        bool ok = false;
        switch (p) {
        case Predicate::Digit: ok = hasClass(CharClass::Digit, cp); break;
        case Predicate::Decimal: ok = hasClass(CharClass::Decimal, cp); break;
        case Predicate::Numeric: ok = hasClass(CharClass::Numeric, cp); break;
        case Predicate::Alpha: ok = hasClass(CharClass::Alpha, cp); break;
        case Predicate::Alnum:
            // A character passes when it is a letter or belongs to one of the three number
            // classes, so isalnum accepts whatever isalpha, isdecimal, isdigit or isnumeric accept
            // one by one.
            ok = hasClass(CharClass::Alpha, cp) || hasClass(CharClass::Decimal, cp) || hasClass(CharClass::Digit, cp) ||
                 hasClass(CharClass::Numeric, cp);
            break;
        case Predicate::Space: ok = hasClass(CharClass::Space, cp); break;
        default: break;
        }
        if (!ok) return Word::falseWord();
    }
    return Word::trueWord();
}

// Makes a function with the signature that NativeFunction takes and passes the predicate and its
// Python name on to predicateCommon.
#define VASTREL_PREDICATE(fn, kind, name) \
    Word fn(Runtime& rt, Word self, Args args, Word names) { return predicateCommon(rt, self, args, names, kind, name); }
VASTREL_PREDICATE(strIsdigit, Predicate::Digit, "isdigit")
VASTREL_PREDICATE(strIsdecimal, Predicate::Decimal, "isdecimal")
VASTREL_PREDICATE(strIsnumeric, Predicate::Numeric, "isnumeric")
VASTREL_PREDICATE(strIsalpha, Predicate::Alpha, "isalpha")
VASTREL_PREDICATE(strIsalnum, Predicate::Alnum, "isalnum")
VASTREL_PREDICATE(strIsspace, Predicate::Space, "isspace")
VASTREL_PREDICATE(strIsupper, Predicate::Upper, "isupper")
VASTREL_PREDICATE(strIslower, Predicate::Lower, "islower")
VASTREL_PREDICATE(strIsascii, Predicate::Ascii, "isascii")
VASTREL_PREDICATE(strIstitle, Predicate::Title, "istitle")
VASTREL_PREDICATE(strIsidentifier, Predicate::Identifier, "isidentifier")
VASTREL_PREDICATE(strIsprintable, Predicate::Printable, "isprintable")
#undef VASTREL_PREDICATE

bool widthArgument(Runtime& rt, Word w, std::int64_t& out) {
    // An object that can serve as an index is converted first, and the tests below then look at
    // the result. An empty Word means the conversion raised.
    if (mayHaveIndex(w)) {
        w = indexOrSame(rt, w);
        if (w.isEmpty()) return false;
    }
    if (w.isSmallInt()) out = w.smallIntValue();
    else if (w.isBool()) out = w == Word::trueWord() ? 1 : 0;
    else if (isBigInt(w)) {
        // A big integer is reported as an overflow and never cut down to 64 bits.
        rt.raise(&overflowErrorType, "Python int too large to convert to C ssize_t");
        return false;
    } else {
        rt.raiseFormat(&typeErrorType, "'{}' object cannot be interpreted as an integer", typeName(w));
        return false;
    }
    return true;
}

enum class Justify { Left, Right, Center };

// The width and the length of the text are in code points, but the room needed is in bytes, so
// both sizes of the text are used below.
Word justifyCommon(Runtime& rt, Word self, Args args, Word names, Justify how, std::string_view method) {
    std::array<Word, 2> a{};
    if (!bind<2>(rt, method, args, names, {"width", "fillchar"}, 1, a, false)) return Word();
    std::int64_t width = 0;
    if (!widthArgument(rt, a[0], width)) return Word();
    std::string fill = " ";
    if (!a[1].isEmpty()) {
        // The length is in code points, so a fill character of several bytes is accepted.
        if (!isStr(a[1]) || asStr(a[1])->length != 1)
            return rt.raise(&typeErrorType, "The fill character must be exactly one character long");
        fill = asStr(a[1])->text();
    }
    std::string_view const t = asStr(self)->text();
    auto const length = static_cast<std::int64_t>(asStr(self)->length);
    // Negative and small widths end here, so `pad` is at least 1 afterwards.
    if (width <= length) return self;
    std::int64_t const pad = width - length;
    // For an odd padding the spare character goes left only if the width is odd too. "ab" centred
    // in 5 has pad 3 and gets 2 left and 1 right; "abc" in 4 has pad 1 and gets it on the right.
    std::int64_t left = how == Justify::Right ? pad : how == Justify::Left ? 0 : pad / 2 + (pad & width & 1);
    // Asked before anything is built, since the width comes from the script and may be huge. A pad
    // of 990 with a 3-byte fill character adds 2970 bytes.
    if (!rt.roomFor(t.size() + static_cast<std::uint64_t>(pad) * fill.size())) return Word();
    std::string out;
    for (std::int64_t i = 0; i < left; ++i) out += fill;
    out += t;
    for (std::int64_t i = left; i < pad; ++i) out += fill;
    return rt.newString(out);
}

Word strLjust(Runtime& rt, Word self, Args args, Word names) { return justifyCommon(rt, self, args, names, Justify::Left, "ljust"); }
Word strRjust(Runtime& rt, Word self, Args args, Word names) { return justifyCommon(rt, self, args, names, Justify::Right, "rjust"); }
Word strCenter(Runtime& rt, Word self, Args args, Word names) { return justifyCommon(rt, self, args, names, Justify::Center, "center"); }

Word strZfill(Runtime& rt, Word self, Args args, Word names) {
    std::array<Word, 1> a{};
    if (!bind<1>(rt, "zfill", args, names, {"width"}, 1, a, false)) return Word();
    std::int64_t width = 0;
    if (!widthArgument(rt, a[0], width)) return Word();
    std::string_view const t = asStr(self)->text();
    auto const length = static_cast<std::int64_t>(asStr(self)->length);
    if (width <= length) return self;
    if (!rt.roomFor(t.size() + static_cast<std::uint64_t>(width - length))) return Word();
    std::string out;
    std::size_t start = 0;
    // A leading sign stays in front of the zeros and counts towards the width: "-42" in 5 becomes
    // "-0042".
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        out += t[0];
        start = 1;
    }
    out.append(static_cast<std::size_t>(width - length), '0');
    out += t.substr(start);
    return rt.newString(out);
}

// Goes over the text twice with the same rules, first to measure and then to build. The two loops
// must agree, or the room asked for would not be that of the result.
Word strExpandtabs(Runtime& rt, Word self, Args args, Word names) {
    std::array<Word, 1> a{};
    if (!bind<1>(rt, "expandtabs", args, names, {"tabsize"}, 0, a)) return Word();
    std::int64_t size = 8;
    if (!a[0].isEmpty() && !cIntArgument(rt, a[0], size)) return Word();
    std::string_view const t = asStr(self)->text();
    // The size first, so that nothing larger than the heap's room is built.
    std::uint64_t total = 0;
    {
        std::uint64_t column = 0;
        for (char const c : t) {
            if (c == '\t') {
                if (size > 0) {
                    // The distance to the next tab stop: with size 8, column 3 needs 5 spaces, and
                    // column 8 needs a full 8. A tab size of 0 or less drops the tabs.
                    std::uint64_t const n = static_cast<std::uint64_t>(size) - column % static_cast<std::uint64_t>(size);
                    total += n;
                    column += n;
                }
            } else {
                // `total` counts bytes, since it measures memory, while `column` counts code
                // points, so continuation bytes raise only the first.
                ++total;
                if (c == '\n' || c == '\r') column = 0;
                else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++column;
            }
            // Once the result is larger than the whole heap its exact size no longer matters, so
            // counting stops and roomFor gets a number beyond the heap's capacity.
            if (total > rt.heap().capacity()) break;
        }
    }
    if (!rt.roomFor(total)) return Word();
    std::string out;
    std::int64_t column = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        char const c = t[i];
        if (c == '\t') {
            if (size > 0) {
                std::int64_t const n = size - column % size;
                out.append(static_cast<std::size_t>(n), ' ');
                column += n;
            }
        } else {
            out += c;
            if (c == '\n' || c == '\r') column = 0;
            else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++column;
        }
    }
    return rt.newString(out);
}

// Searches once and returns three parts: before, separator and after. partition takes the first
// match and rpartition the last.
Word partitionCommon(Runtime& rt, Word self, Args args, Word names, bool fromRight) {
    std::string_view const method = fromRight ? "rpartition" : "partition";
    std::array<Word, 1> a{};
    if (!bind<1>(rt, method, args, names, {"sep"}, 1, a, false)) return Word();
    if (!isStr(a[0])) return rt.raiseFormat(&typeErrorType, "must be str, not {}", typeName(a[0]));
    // Copies, so that the parts can be cut from them while new strings are being allocated; the
    // original objects are rooted below because they may themselves go into the result.
    std::string const text(asStr(self)->text());
    std::string const sep(asStr(a[0])->text());
    if (sep.empty()) return rt.raise(&valueErrorType, "empty separator");
    RootedWord keepSelf(rt.heap(), self);
    RootedWord keepSep(rt.heap(), a[0]);
    std::size_t const at = fromRight ? searchBackward(text, sep) : searchForward(text, sep, 0);
    // Start positions tried, counted as in findCommon. Text shorter than the separator counts 0,
    // which also avoids a wrapped subtraction.
    std::uint64_t const candidates = text.size() < sep.size() ? 0
                                     : at == std::string::npos ? text.size() - sep.size() + 1
                                     : fromRight               ? text.size() - sep.size() - at + 1
                                                               : at + 1;
    if (!charge(rt, searchCharge(candidates, sep.size()))) return Word();
    RootedWord first(rt.heap(), Word());
    RootedWord last(rt.heap(), Word());
    RootedWord empty(rt.heap(), rt.internString(""));
    if (empty.get().isEmpty()) return Word();
    if (at == std::string::npos) {
        // Without a match the whole text goes first for partition and last for rpartition, with
        // empty strings in the other places. The object itself is used, not a copy.
        first.set(fromRight ? empty.get() : keepSelf.get());
        last.set(fromRight ? keepSelf.get() : empty.get());
        keepSep.set(empty.get());
    } else {
        first.set(rt.newString(std::string_view(text).substr(0, at)));
        if (first.get().isEmpty()) return Word();
        last.set(rt.newString(std::string_view(text).substr(at + sep.size())));
        if (last.get().isEmpty()) return Word();
    }
    // The tuple is made last, when its three parts exist, and is filled without any further
    // allocation, so it needs no root of its own.
    Tuple* t = newTuple(rt.heap(), 3);
    if (t == nullptr) return rt.raiseNoMemory();
    t->items()[0] = first.get();
    t->items()[1] = keepSep.get();
    t->items()[2] = last.get();
    return Word::object(&t->header);
}

Word strPartition(Runtime& rt, Word self, Args args, Word names) { return partitionCommon(rt, self, args, names, false); }
Word strRpartition(Runtime& rt, Word self, Args args, Word names) { return partitionCommon(rt, self, args, names, true); }

// Removes the affix at most once: "aab" without the prefix "a" is "ab". If nothing is removed the
// same object comes back.
Word affixRemove(Runtime& rt, Word self, Args args, Word names, bool prefix) {
    std::string_view const method = prefix ? "removeprefix" : "removesuffix";
    std::array<Word, 1> a{};
    if (!bind<1>(rt, method, args, names, {"affix"}, 1, a, false)) return Word();
    if (!isStr(a[0]))
        return rt.raiseFormat(&typeErrorType, "{}() argument must be str, not {}", method, typeName(a[0]));
    std::string_view const t = asStr(self)->text();
    std::string_view const x = asStr(a[0])->text();
    // The size test also keeps t.size() - x.size() from wrapping in the suffix case.
    if (x.empty() || t.size() < x.size()) return self;
    if (prefix && t.substr(0, x.size()) == x) return rt.newString(std::string(t.substr(x.size())));
    if (!prefix && t.substr(t.size() - x.size()) == x) return rt.newString(std::string(t.substr(0, t.size() - x.size())));
    return self;
}

Word strRemoveprefix(Runtime& rt, Word self, Args args, Word names) { return affixRemove(rt, self, args, names, true); }
Word strRemovesuffix(Runtime& rt, Word self, Args args, Word names) { return affixRemove(rt, self, args, names, false); }

// codecArguments settles the encoding and the error handling, encodeText fills `out`, and the
// bytes object is made only when both have succeeded.
Word strEncode(Runtime& rt, Word self, Args args, Word names) {
    std::array<Word, 2> a{};
    if (!bind<2>(rt, "encode", args, names, {"encoding", "errors"}, 0, a)) return Word();
    std::string encoding;
    std::string errors;
    if (!codecArguments(rt, "encode", a[0], a[1], encoding, errors)) return Word();
    std::string out;
    if (!encodeText(rt, asStr(self)->text(), encoding, errors, out)) return Word();
    Bytes* b = newBytes(rt.heap(), out);
    if (b == nullptr) return rt.raiseNoMemory();
    return Word::object(&b->header);
}

// Looks up each character in the table by its code point. A missing key keeps the character, a str
// replaces it with any amount of text, an integer replaces it with that code point, and None
// removes it.
Word strTranslate(Runtime& rt, Word self, Args args, Word names) {
    std::array<Word, 1> a{};
    if (!bind<1>(rt, "translate", args, names, {"table"}, 1, a, false)) return Word();
    if (!isTable(a[0]) || typeOfWord(a[0]) != &dictType)
        return rt.raiseFormat(&typeErrorType, "translate() needs a dict table, not {}", typeName(a[0]));
    RootedWord table(rt.heap(), a[0]);
    std::string const text(asStr(self)->text());
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t const n = charLength(text, i);
        Word value;
        // The key is an integer, so an entry under a one-character string is not found; maketrans
        // turns such keys into integers.
        Word const key = Word::smallInt(codePointAtOffset(text, i));
        TableOutcome const found = tableGet(rt.heap(), rt.budget(), table.get(), key, value);
        if (found == TableOutcome::Missing) {
            out.append(text, i, n);
        } else if (found == TableOutcome::Raised) {
            // The lookup has already raised its error, so none is added here; the remaining
            // outcomes other than Ok are reported as lack of memory.
            return Word();
        } else if (found != TableOutcome::Ok) {
            return rt.raiseNoMemory();
        } else if (isStr(value)) {
            out += asStr(value)->text();
        } else if (value.isSmallInt()) {
            std::int64_t const cp = value.smallIntValue();
            // Surrogates are refused along with numbers out of range: they have no valid UTF-8
            // form, and the byte-wise searches depend on valid text.
            if (cp < 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
                return rt.raise(&valueErrorType, "character mapping must be in range(0x110000)");
            std::string ch;
            FormatSpec spec;
            // Format type 'c' makes formatInteger write the character with this code point, here
            // as UTF-8 text into `ch`.
            spec.type = 'c';
            (void)formatInteger(bignum::fromInt64(cp), spec, ch);
            out += ch;
        } else if (!value.isNone()) {
            return rt.raise(&typeErrorType, "character mapping must return integer, None or str");
        }
        i += n;
    }
    return rt.newString(out);
}

// Builds the integer-keyed dict that strTranslate reads, either from one dict or from two strings
// of equal length with an optional third. The receiver is unused, hence the unnamed parameter.
Word strMaketrans(Runtime& rt, Word, Args args, Word names) {
    std::array<Word, 3> a{};
    if (!bind<3>(rt, "maketrans", args, names, {"x", "y", "z"}, 1, a, false)) return Word();
    Table* made = newTable(rt.heap(), &dictType);
    if (made == nullptr) return rt.raiseNoMemory();
    RootedWord table(rt.heap(), Word::object(&made->header));
    auto put = [&](Word key, Word value) {
        if (tableSet(rt.heap(), rt.budget(), table.get(), key, value) == TableOutcome::Ok) return true;
        rt.raiseNoMemory();
        return false;
    };
    // Without a second argument the first must be a dict. Its keys become code points, and its
    // values go in unchecked, as translate judges them when it meets them.
    if (a[1].isEmpty()) {
        if (!isTable(a[0]) || typeOfWord(a[0]) != &dictType)
            return rt.raise(&typeErrorType, "if you give only one argument to maketrans it must be a dict");
        RootedWord source(rt.heap(), a[0]);
        std::uint64_t position = 0;
        Word key;
        Word value;
        while (tableNext(asTable(source.get()), position, key, value)) {
            if (isStr(key)) {
                if (asStr(key)->length != 1)
                    return rt.raise(&valueErrorType, "string keys in translate table must be of length 1");
                key = Word::smallInt(codePointAtOffset(asStr(key)->text(), 0));
            } else if (!key.isSmallInt()) {
                return rt.raise(&typeErrorType, "keys in translate table must be strings or integers");
            }
            if (!put(key, value)) return Word();
        }
        return table.get();
    }
    if (!isStr(a[0]) || !isStr(a[1])) return rt.raise(&typeErrorType, "maketrans() arguments must be str");
    // Compared in code points and not in bytes, so "é" may be paired with "e".
    if (asStr(a[0])->length != asStr(a[1])->length)
        return rt.raise(&valueErrorType, "the first two maketrans arguments must have equal length");
    RootedWord x(rt.heap(), a[0]);
    RootedWord y(rt.heap(), a[1]);
    RootedWord z(rt.heap(), a[2]);
    // Two separate offsets, because paired characters may differ in bytes: after "é" and "e", i is
    // 2 and j is 1. Equal lengths in code points mean that j reaches its end together with i, so
    // only i is tested.
    for (std::size_t i = 0, j = 0; i < asStr(x.get())->byteLength;) {
        // The views are taken afresh from the rooted words on each turn, since storing an entry
        // may allocate.
        std::string_view const xs = asStr(x.get())->text();
        std::string_view const ys = asStr(y.get())->text();
        Word const key = Word::smallInt(codePointAtOffset(xs, i));
        Word const value = Word::smallInt(codePointAtOffset(ys, j));
        i += charLength(xs, i);
        j += charLength(ys, j);
        if (!put(key, value)) return Word();
    }
    // The characters to remove are entered after the pairs, so None wins when a character is in
    // both: with "ab", "xy" and "a", "a" is removed and "b" becomes "y".
    if (!z.get().isEmpty()) {
        if (!isStr(z.get())) return rt.raise(&typeErrorType, "maketrans() argument 3 must be str");
        for (std::size_t i = 0; i < asStr(z.get())->byteLength;) {
            std::string_view const zs = asStr(z.get())->text();
            Word const key = Word::smallInt(codePointAtOffset(zs, i));
            i += charLength(zs, i);
            if (!put(key, Word::none())) return Word();
        }
    }
    return table.get();
}

// Defines a constant function object from its type, its Python name and its C++ function.
// findStrMethod hands out pointers to these, so they must exist for the whole run, as namespace
// constants do.
#define VASTREL_NATIVE(var, name, fn) NativeFunction const var{{&nativeFunctionType}, name, fn}
VASTREL_NATIVE(translateFunction, "translate", strTranslate);
VASTREL_NATIVE(findFunction, "find", strFind);
VASTREL_NATIVE(rfindFunction, "rfind", strRfind);
VASTREL_NATIVE(indexFunction, "index", strIndex);
VASTREL_NATIVE(rindexFunction, "rindex", strRindex);
VASTREL_NATIVE(countFunction, "count", strCount);
VASTREL_NATIVE(replaceFunction, "replace", strReplace);
VASTREL_NATIVE(splitFunction, "split", strSplit);
VASTREL_NATIVE(rsplitFunction, "rsplit", strRsplit);
VASTREL_NATIVE(splitlinesFunction, "splitlines", strSplitlines);
VASTREL_NATIVE(stripFunction, "strip", strStrip);
VASTREL_NATIVE(lstripFunction, "lstrip", strLstrip);
VASTREL_NATIVE(rstripFunction, "rstrip", strRstrip);
VASTREL_NATIVE(startswithFunction, "startswith", strStartswith);
VASTREL_NATIVE(endswithFunction, "endswith", strEndswith);
VASTREL_NATIVE(upperFunction, "upper", strUpper);
VASTREL_NATIVE(lowerFunction, "lower", strLower);
VASTREL_NATIVE(casefoldFunction, "casefold", strCasefold);
VASTREL_NATIVE(swapcaseFunction, "swapcase", strSwapcase);
VASTREL_NATIVE(titleFunction, "title", strTitle);
VASTREL_NATIVE(capitalizeFunction, "capitalize", strCapitalize);
VASTREL_NATIVE(isdigitFunction, "isdigit", strIsdigit);
VASTREL_NATIVE(isdecimalFunction, "isdecimal", strIsdecimal);
VASTREL_NATIVE(isnumericFunction, "isnumeric", strIsnumeric);
VASTREL_NATIVE(isalphaFunction, "isalpha", strIsalpha);
VASTREL_NATIVE(isalnumFunction, "isalnum", strIsalnum);
VASTREL_NATIVE(isspaceFunction, "isspace", strIsspace);
VASTREL_NATIVE(isupperFunction, "isupper", strIsupper);
VASTREL_NATIVE(islowerFunction, "islower", strIslower);
VASTREL_NATIVE(isasciiFunction, "isascii", strIsascii);
VASTREL_NATIVE(istitleFunction, "istitle", strIstitle);
VASTREL_NATIVE(isidentifierFunction, "isidentifier", strIsidentifier);
VASTREL_NATIVE(isprintableFunction, "isprintable", strIsprintable);
VASTREL_NATIVE(ljustFunction, "ljust", strLjust);
VASTREL_NATIVE(rjustFunction, "rjust", strRjust);
VASTREL_NATIVE(centerFunction, "center", strCenter);
VASTREL_NATIVE(zfillFunction, "zfill", strZfill);
VASTREL_NATIVE(expandtabsFunction, "expandtabs", strExpandtabs);
VASTREL_NATIVE(partitionFunction, "partition", strPartition);
VASTREL_NATIVE(rpartitionFunction, "rpartition", strRpartition);
VASTREL_NATIVE(removeprefixFunction, "removeprefix", strRemoveprefix);
VASTREL_NATIVE(removesuffixFunction, "removesuffix", strRemovesuffix);
VASTREL_NATIVE(encodeFunction, "encode", strEncode);
#undef VASTREL_NATIVE

// The count must match the list. Too many entries do not compile, but too few leave null pointers
// at the end, which findStrMethod would read through.
constexpr std::array<NativeFunction const*, 43> kStrMethods{
    &translateFunction,
    &findFunction,       &rfindFunction,      &indexFunction,        &rindexFunction,      &countFunction,
    &replaceFunction,    &splitFunction,      &rsplitFunction,       &splitlinesFunction,  &stripFunction,
    &lstripFunction,     &rstripFunction,     &startswithFunction,   &endswithFunction,    &upperFunction,
    &lowerFunction,      &casefoldFunction,   &swapcaseFunction,     &titleFunction,       &capitalizeFunction,
    &isdigitFunction,    &isdecimalFunction,  &isnumericFunction,    &isalphaFunction,     &isalnumFunction,
    &isspaceFunction,    &isupperFunction,    &islowerFunction,      &isasciiFunction,     &istitleFunction,
    &isidentifierFunction, &isprintableFunction, &ljustFunction,     &rjustFunction,       &centerFunction,
    &zfillFunction,      &expandtabsFunction, &partitionFunction,    &rpartitionFunction,  &removeprefixFunction,
    &removesuffixFunction, &encodeFunction,
};

}  // namespace

// Not part of kStrMethods; findStrMethod tests for its name separately.
NativeFunction const strMaketransFunction{{&nativeFunctionType}, "maketrans", strMaketrans};

// Compares the name with one method after another. A name not found here goes on to
// findTextFormatMethod, whose answer is returned as it is.
NativeFunction const* findStrMethod(std::string_view name) noexcept {
    if (name == "maketrans") return &strMaketransFunction;
    for (NativeFunction const* f : kStrMethods)
        if (f->name == name) return f;
    return findTextFormatMethod(name);
}

}  // namespace vastrel::script::py
