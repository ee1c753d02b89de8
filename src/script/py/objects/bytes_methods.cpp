// The methods bytes and bytearray share: search, split and join, strip,
// padding, the ASCII case methods and predicates, translate. Each reads its
// receiver through bytesOf and gives results of the receiver's own type.
// Searches take the same charges as those of str.
#include "script/py/objects/bytes_object.h"

#include "script/py/objects/bytearray_object.h"
#include "script/py/vm/exceptions.h"
#include "script/py/vm/index_conversion.h"
#include "script/py/objects/list.h"
#include "script/py/vm/method_args.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_methods.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/text_codecs.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <fmt/format.h>

#include <array>
#include <string>
#include <vector>

namespace vastrel::script::py {
namespace {

using Args = std::span<Word const>;
using method_args::bind;

// Takes `amount` from the runtime's work budget. Zero or negative amounts pass without touching
// it. On false the budget exception has already been raised, so a caller has only to return an
// empty Word, which is how the methods here report any raised exception.
bool charge(Runtime& rt, std::int64_t amount) {
    if (amount <= 0 || chargeWork(rt.budget(), amount)) return true;
    rt.raiseBudgetExceeded();
    return false;
}

// The range '\t' to '\r' is the five codes 9 to 13: tab, newline, vertical tab, form feed and
// carriage return. These tests are plain ASCII and ignore the locale, so a byte of 0x80 or above
// is neither space, letter nor digit.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlpha(char c) { return isLower(c) || isUpper(c); }
// Lower and upper case lie 32 apart in ASCII ('a' is 97, 'A' is 65). A byte that is not a lower
// case letter comes back unchanged, so callers may pass any byte.
char toUpper(char c) { return isLower(c) ? static_cast<char>(c - 32) : c; }
char toLower(char c) { return isUpper(c) ? static_cast<char>(c + 32) : c; }

// The [from, to) window of the optional start and end arguments, clamped as
// slices are.
bool window(Runtime& rt, Word start, Word end, std::size_t length, std::size_t& from, std::size_t& to) {
    // Resolves one bound into `out`. An empty Word stands for an argument that was not given and
    // is treated like None: the start falls back to 0 and the end to the length.
    auto bound = [&](Word w, std::size_t fallback, std::size_t& out) {
        if (w.isEmpty() || w.isNone()) {
            out = fallback;
            return true;
        }
        std::int64_t v = 0;
        if (!sliceIndexArgument(rt, w, v, "slice indices must be integers or None or have an __index__ method"))
            return false;
        auto const n = static_cast<std::int64_t>(length);
        // A negative index counts from the end and stops at 0: with length 5, -2 becomes 3 and -9
        // becomes 0.
        if (v < 0) v = std::max<std::int64_t>(0, v + n);
        // A start beyond the end stays beyond it, so that nothing is
        // found there, not even the empty needle.
        out = static_cast<std::size_t>(std::min(v, n + (&out == &from ? 1 : 0)));
        return true;
    };
    // On success `from` lies in 0 to length + 1 and `to` in 0 to length, and `from` may exceed
    // `to`. With length 5, a start of 9 gives from 6 and to 5, while a start of 5 gives an empty
    // window at the end. Callers must test from > to before they subtract or take a substring.
    return bound(start, 0, from) && bound(end, length, to);
}

// The needle of find, count, index and in: a bytes-like object or one byte
// given as an int.
bool needleOf(Runtime& rt, Word w, std::string& out) {
    // Integers are tried first, and True and False count as the bytes 1 and 0. A big integer is
    // mapped to -1 so that the range test below rejects it without reading its value. 97 gives the
    // needle "a", and 256 raises ValueError.
    if (w.isSmallInt() || w.isBool() || isBigInt(w)) {
        std::int64_t const v = w.isSmallInt() ? w.smallIntValue() : w == Word::trueWord() ? 1 : isBigInt(w) ? -1 : 0;
        if (v < 0 || v > 255) return rt.raise(&valueErrorType, "byte must be in range(0, 256)"), false;
        out = std::string(1, static_cast<char>(v));
        return true;
    }
    if (isBytesLike(w)) {
        out = bytesOf(w);
        return true;
    }
    rt.raiseFormat(&typeErrorType, "argument should be integer or bytes-like object, not '{}'", typeName(w));
    return false;
}

// The values index kNames in findCommon, so the two lists must keep the same order.
enum class Find : std::uint8_t { First, Last, Count, Index, RIndex };

// Runs all five searches: the needle is read, the window resolved, and the window's bytes searched
// from the side that `how` asks for. A miss is -1 for find and rfind, 0 for count, and a
// ValueError for index and rindex.
Word findCommon(Runtime& rt, Word self, Args args, Word names, Find how) {
    static constexpr std::string_view kNames[] = {"find", "rfind", "count", "index", "rindex"};
    std::string_view const method = kNames[static_cast<int>(how)];
    std::array<Word, 3> a{};
    if (!bind<3>(rt, method, args, names, {"sub", "start", "end"}, 1, a, false)) return Word();
    std::string needle;
    if (!needleOf(rt, a[0], needle)) return Word();
    // A copy rather than a view, since a view from bytesOf lasts only until the bytearray changes.
    // The size given to `window` and the bytes searched later therefore belong to the same
    // content, whatever the conversion of start and end does.
    std::string const all(bytesOf(self));
    std::size_t from = 0;
    std::size_t to = 0;
    if (!window(rt, a[1], a[2], all.size(), from, to)) return Word();
    // Handles a start past the end as well as crossed bounds, before `to - from` could wrap and
    // before substr could throw for a `from` of length + 1. For b"abc", an empty needle with start
    // 4 gives from 4 and to 3, hence -1, although start 3 finds it at 3.
    if (from > to) {
        if (how == Find::Count) return Word::smallInt(0);
        if (how == Find::Index || how == Find::RIndex) return rt.raise(&valueErrorType, "subsection not found");
        return Word::smallInt(-1);
    }
    std::string_view const hay = std::string_view(all).substr(from, to - from);
    if (how == Find::Count) {
        // An empty needle matches before each byte and once at the end, so a window of 3 bytes
        // counts 4. It must not reach the loop below, which moves on by the needle's size and
        // would stand still.
        if (needle.empty()) return Word::smallInt(static_cast<std::int64_t>(hay.size() + 1));
        std::int64_t n = 0;
        // Each search resumes after the whole match, so overlapping matches are not counted: "aa"
        // in "aaaa" is found at 0 and 2, giving 2.
        for (std::size_t at = searchForward(hay, needle, 0); at != std::string_view::npos;
             at = searchForward(hay, needle, at + needle.size()))
            ++n;
        return Word::smallInt(n);
    }
    bool const forward = how == Find::First || how == Find::Index;
    std::size_t const at = forward ? searchForward(hay, needle, 0) : searchBackward(hay, needle);
    // Charges for the start positions the search had to consider. With 10 bytes and a needle of 3,
    // a miss counts 8 positions, a forward match at 4 counts 5 (0 to 4), and a backward match at 4
    // counts 4 (7 down to 4). The size test keeps the unsigned subtractions from wrapping when the
    // needle is longer than the window.
    if (hay.size() >= needle.size()) {
        std::uint64_t const candidates = at == std::string_view::npos ? hay.size() - needle.size() + 1
                                         : forward                   ? at + 1
                                                                     : hay.size() - needle.size() - at + 1;
        if (!charge(rt, searchCharge(candidates, needle.size()))) return Word();
    }
    if (at == std::string_view::npos) {
        if (how == Find::Index || how == Find::RIndex) return rt.raise(&valueErrorType, "subsection not found");
        return Word::smallInt(-1);
    }
    // `at` is relative to the window, so its start is added back. Searching b"abcabc" for b"a"
    // from 1 matches at 2 within "bcabc", and the result is 3.
    return Word::smallInt(static_cast<std::int64_t>(at + from));
}

// Turns the split results into a list whose items have the receiver's type. Making each item
// allocates on the heap, so the receiver and the list are both held in roots and read back from
// them in each round. The pieces are ordinary strings outside that heap and need no rooting.
Word listOfPieces(Runtime& rt, Word self, std::vector<std::string> const& pieces) {
    RootedWord keep(rt.heap(), self);
    List* made = newList(rt.heap(), 0);
    if (made == nullptr) return rt.raiseNoMemory();
    RootedWord list(rt.heap(), Word::object(&made->header));
    for (std::string const& piece : pieces) {
        Word w = sameKindAs(rt, keep.get(), piece);
        // An empty Word means that making the piece raised. It is passed on as it is, and the
        // partly filled list is dropped.
        if (w.isEmpty()) return w;
        if (!listAppend(rt.heap(), list.get(), w)) return rt.raiseNoMemory();
    }
    return list.get();
}

// Serves split and rsplit. Pieces are first gathered as strings, from the right for rsplit and
// then reversed into reading order, and only at the end made into objects by listOfPieces.
Word splitCommon(Runtime& rt, Word self, Args args, Word names, bool fromRight) {
    std::array<Word, 2> a{};
    if (!bind<2>(rt, fromRight ? "rsplit" : "split", args, names, {"sep", "maxsplit"}, 0, a)) return Word();
    // A negative maxsplit, the default included, means no limit.
    std::int64_t maxsplit = -1;
    if (!a[1].isEmpty()) {
        if (!ssizeArgument(rt, a[1], maxsplit)) return Word();
    }
    std::string const text(bytesOf(self));
    std::vector<std::string> pieces;
    // Each piece pushed inside the loops stands for one split, so the number of pieces so far is
    // also the number of splits used.
    auto budgetLeft = [&] { return maxsplit < 0 || static_cast<std::int64_t>(pieces.size()) < maxsplit; };
    // Without a separator, runs of whitespace divide the text. Since a whole run is skipped before
    // each piece, no piece is empty, and a text that is empty or all whitespace gives an empty
    // list.
    if (a[0].isEmpty() || a[0].isNone()) {
        if (!fromRight) {
            std::size_t i = 0;
            while (true) {
                while (i < text.size() && isSpace(text[i])) ++i;
                if (i >= text.size()) break;
                // With the splits used up, the rest is taken whole, trailing whitespace included:
                // " a  b c " with maxsplit 1 gives "a" and "b c ".
                if (!budgetLeft()) {
                    pieces.push_back(text.substr(i));
                    break;
                }
                std::size_t j = i;
                while (j < text.size() && !isSpace(text[j])) ++j;
                pieces.push_back(text.substr(i, j - i));
                i = j;
            }
        } else {
            std::size_t i = text.size();
            while (true) {
                while (i > 0 && isSpace(text[i - 1])) --i;
                if (i == 0) break;
                // The mirror case keeps leading whitespace: " a  b c " split once from the right
                // gives " a  b" and "c".
                if (!budgetLeft()) {
                    pieces.push_back(text.substr(0, i));
                    break;
                }
                std::size_t j = i;
                while (j > 0 && !isSpace(text[j - 1])) --j;
                pieces.push_back(text.substr(j, i - j));
                i = j;
            }
            std::reverse(pieces.begin(), pieces.end());
        }
        return listOfPieces(rt, self, pieces);
    }
    std::string sep;
    if (!bytesLikeArgument(rt, a[0], sep)) return Word();
    // An empty separator would consume no text, so the loops below could not make progress.
    if (sep.empty()) return rt.raise(&valueErrorType, "empty separator");
    if (!fromRight) {
        std::size_t i = 0;
        // Here adjacent separators do give empty pieces: "a,,b" gives "a", "" and "b". The tail
        // after the last split is pushed after the loop, so there is one piece more than there
        // were splits, and an empty text gives one empty piece.
        for (std::size_t at = searchForward(text, sep, 0); at != std::string::npos && budgetLeft();
             at = searchForward(text, sep, i)) {
            pieces.push_back(text.substr(i, at - i));
            i = at + sep.size();
        }
        pieces.push_back(text.substr(i));
    } else {
        std::size_t end = text.size();
        while (budgetLeft()) {
            // Only the text before the previous match is searched, so matches never overlap. The
            // direction can change the outcome: "aaa" split on "aa" gives "" and "a" from the
            // left, but "a" and "" from the right.
            std::size_t const at = searchBackward(std::string_view(text).substr(0, end), sep);
            if (at == std::string::npos) break;
            pieces.push_back(text.substr(at + sep.size(), end - at - sep.size()));
            end = at;
        }
        pieces.push_back(text.substr(0, end));
        std::reverse(pieces.begin(), pieces.end());
    }
    return listOfPieces(rt, self, pieces);
}

// Cuts the text around one match, the first for partition and the last for rpartition. The three
// results, the separator among them, are made in the receiver's type even when the separator was
// given as the other one.
Word partitionCommon(Runtime& rt, Word self, Args args, bool fromRight) {
    if (args.size() != 1)
        return rt.raiseFormat(&typeErrorType, "{}() takes exactly one argument ({} given)",
                              fromRight ? "rpartition" : "partition", args.size());
    std::string sep;
    if (!bytesLikeArgument(rt, args[0], sep)) return Word();
    if (sep.empty()) return rt.raise(&valueErrorType, "empty separator");
    std::string const text(bytesOf(self));
    std::size_t const at = fromRight ? searchBackward(text, sep) : searchForward(text, sep, 0);
    // Counts the positions tried, from the side where the search began. For "a.b.c" and ".",
    // partition matches at 1 and rpartition at 3, and both count 2. A text shorter than the
    // separator is not charged, which also keeps the subtraction from wrapping.
    if (text.size() >= sep.size()) {
        std::uint64_t const candidates = at == std::string::npos ? text.size() - sep.size() + 1
                                         : fromRight             ? text.size() - sep.size() - at + 1
                                                                 : at + 1;
        if (!charge(rt, searchCharge(candidates, sep.size()))) return Word();
    }
    std::string parts[3];
    if (at == std::string::npos) {
        // On a miss the whole text goes to the side the search would have left over: first for
        // partition, last for rpartition. The other two parts stay empty.
        parts[fromRight ? 2 : 0] = text;
    } else {
        parts[0] = text.substr(0, at);
        parts[1] = sep;
        parts[2] = text.substr(at + sep.size());
    }
    // The tuple is made first and filled afterwards, and each sameKindAs call allocates. The
    // receiver and the tuple are therefore rooted, and the item storage is looked up anew for
    // every store instead of being kept in a pointer.
    RootedWord keep(rt.heap(), self);
    Tuple* tuple = newTuple(rt.heap(), 3);
    if (tuple == nullptr) return rt.raiseNoMemory();
    RootedWord result(rt.heap(), Word::object(&tuple->header));
    for (int i = 0; i < 3; ++i) {
        Word w = sameKindAs(rt, keep.get(), parts[i]);
        if (w.isEmpty()) return w;
        asTuple(result.get())->items()[i] = w;
    }
    return result.get();
}

// Gathers the joined bytes in a string and makes the result object once at the end. No view of the
// receiver is held across nextItem: the separator is read again through the root each time it is
// needed.
Word joinMethod(Runtime& rt, Word self, Args args, Word) {
    if (args.size() != 1) return rt.raiseFormat(&typeErrorType, "join() takes exactly one argument ({} given)", args.size());
    RootedWord keep(rt.heap(), self);
    RootedWord it(rt.heap(), getIterator(rt, args[0]));
    if (it.get().isEmpty()) return Word();
    std::string out;
    for (std::uint64_t i = 0;; ++i) {
        Word const next = nextItem(rt, it.get());
        // nextItem has three outcomes: an empty Word when it raised, an unbound Word when the
        // items have run out, and otherwise the next item. The raised case must be told apart from
        // the end, or an exception would be taken for a finished join.
        if (next.isEmpty()) return next;
        if (next.isUnbound()) break;
        Word const item = plainValue(next);
        if (!isBytesLike(item))
            return rt.raiseFormat(&typeErrorType, "sequence item {}: expected a bytes-like object, {} found", i,
                                  typeName(item));
        // The separator goes before each item but the first, so no items give an empty result and
        // a single item is copied without any separator.
        if (i > 0) out += bytesOf(keep.get());
        out += bytesOf(item);
        // `out` grows outside the script heap, so its size is held against the heap's capacity
        // after each item. Otherwise a long iterable could use far more memory than the script is
        // allowed before the result is made.
        if (out.size() > rt.heap().capacity()) return rt.raiseNoMemory();
    }
    return sameKindAs(rt, keep.get(), out);
}

// Builds the result from left to right in one pass. Inserted text is not searched again, so
// replacing "a" with "aa" ends. A negative limit, the default, replaces every match.
Word replaceMethod(Runtime& rt, Word self, Args args, Word) {
    if (args.size() < 2 || args.size() > 3)
        return rt.raiseFormat(&typeErrorType, "replace expected at least 2 arguments, got {}", args.size());
    std::string old;
    std::string with;
    if (!bytesLikeArgument(rt, args[0], old) || !bytesLikeArgument(rt, args[1], with)) return Word();
    std::int64_t limit = -1;
    if (args.size() == 3) {
        if (!ssizeArgument(rt, args[2], limit)) return Word();
    }
    std::string const text(bytesOf(self));
    std::string out;
    std::int64_t done = 0;
    // The general loop cannot take an empty pattern, as it moves on by the pattern's size. Here
    // "ab" with "-" gives "-a-b-", and with a limit of 2 gives "-a-b". The loop runs up to and
    // including text.size() so that the insertion at the end is made.
    if (old.empty()) {
        // An empty pattern matches between every two bytes and at both ends.
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (limit < 0 || done < limit) {
                out += with;
                ++done;
            }
            if (i < text.size()) out += text[i];
            if (out.size() > rt.heap().capacity()) return rt.raiseNoMemory();
        }
        return sameKindAs(rt, self, out);
    }
    std::size_t i = 0;
    std::uint64_t candidates = 0;
    // `i` is the end of the last match and `candidates` sums the positions tried over all
    // searches. In "abcabc" with "bc", the matches at 1 and 4 add 2 each. The last search starts
    // at 6, where no room is left for the pattern, so it adds nothing and the total is 4.
    while (limit < 0 || done < limit) {
        std::size_t const at = searchForward(text, old, i);
        if (at == std::string::npos) {
            if (text.size() >= old.size() + i) candidates += text.size() - old.size() - i + 1;
            break;
        }
        candidates += at - i + 1;
        out.append(text, i, at - i);
        out += with;
        if (out.size() > rt.heap().capacity()) return rt.raiseNoMemory();
        i = at + old.size();
        ++done;
    }
    // Copies what follows the last match, or the whole text if nothing matched or the limit was 0.
    // `i` may equal text.size(), which appends nothing.
    out.append(text, i);
    if (!charge(rt, searchCharge(candidates, old.size()))) return Word();
    return sameKindAs(rt, self, out);
}

// `side` is a bit set, 1 for the left end and 2 for the right, so 3 strips both. It also indexes
// kNames, whose entry 0 is a filler.
Word stripCommon(Runtime& rt, Word self, Args args, int side) {
    static constexpr std::string_view kNames[] = {"", "lstrip", "rstrip", "strip"};
    if (args.size() > 1)
        return rt.raiseFormat(&typeErrorType, "{} expected at most 1 argument, got {}", kNames[side], args.size());
    std::string const text(bytesOf(self));
    // The default set holds the same six bytes that isSpace accepts. An argument replaces it, and
    // is read as a set of bytes, not as an affix: stripping "xy" from "xxabxy" leaves "ab".
    std::string set = " \t\n\r\x0b\x0c";
    bool const given = !args.empty() && !args[0].isNone();
    if (given && !bytesLikeArgument(rt, args[0], set)) return Word();
    std::size_t begin = 0;
    std::size_t end = text.size();
    std::int64_t charged = 0;
    // Membership test that also adds up the work for a set given by the caller. In the set "xyz",
    // finding 'y' counts 2 comparisons and a miss counts 3. The default set is not charged, and
    // the sum is charged once after both loops.
    auto in = [&](char c) {
        std::size_t const at = set.find(c);
        if (given) charged += stripCharge(1, at == std::string::npos ? set.size() : at + 1);
        return at != std::string::npos;
    };
    if ((side & 1) != 0)
        while (begin < end && in(text[begin])) ++begin;
    // Stops at `begin`, so a text made up wholly of stripped bytes ends as an empty range and not
    // a negative one.
    if ((side & 2) != 0)
        while (end > begin && in(text[end - 1])) --end;
    if (!charge(rt, charged)) return Word();
    return sameKindAs(rt, self, std::string_view(text).substr(begin, end - begin));
}

// Serves startswith and endswith, testing one affix or each item of a tuple against the same
// window.
Word affixTest(Runtime& rt, Word self, Args args, Word names, bool starts) {
    std::string_view const method = starts ? "startswith" : "endswith";
    std::array<Word, 3> a{};
    if (!bind<3>(rt, method, args, names, {"prefix", "start", "end"}, 1, a, false)) return Word();
    std::string const all(bytesOf(self));
    std::size_t from = 0;
    std::size_t to = 0;
    if (!window(rt, a[1], a[2], all.size(), from, to)) return Word();
    // The affix must lie wholly inside the window. The length test also keeps `to - x.size()` from
    // wrapping. For b"abcdef" with the window 0 to 4, endswith(b"cd") compares at 2 and is true.
    // An empty affix matches in any window unless from > to.
    auto test = [&](std::string_view x) {
        if (from > to || to - from < x.size()) return false;
        return starts ? all.compare(from, x.size(), x) == 0 : all.compare(to - x.size(), x.size(), x) == 0;
    };
    if (isTuple(a[0])) {
        // The first match ends the loop, so an item of a wrong type raises only if no earlier item
        // matched. An empty tuple gives False.
        for (std::uint64_t i = 0; i < asTuple(a[0])->length; ++i) {
            Word const w = plainValue(asTuple(a[0])->items()[i]);
            if (!isBytesLike(w)) return rt.raiseFormat(&typeErrorType, "a bytes-like object is required, not '{}'", typeName(w));
            if (test(bytesOf(w))) return Word::trueWord();
        }
        return Word::falseWord();
    }
    if (!isBytesLike(a[0]))
        return rt.raiseFormat(&typeErrorType, "{} first arg must be bytes or a tuple of bytes, not {}", method,
                              typeName(a[0]));
    return Word::boolean(test(bytesOf(a[0])));
}

// Removes the affix at most once, so taking the prefix "a" from "aab" leaves "ab". Without a match
// the result is the full content, again made through sameKindAs.
Word removeAffix(Runtime& rt, Word self, Args args, bool prefix) {
    if (args.size() != 1)
        return rt.raiseFormat(&typeErrorType, "{}() takes exactly one argument ({} given)",
                              prefix ? "removeprefix" : "removesuffix", args.size());
    std::string affix;
    if (!bytesLikeArgument(rt, args[0], affix)) return Word();
    std::string text(bytesOf(self));
    // compare cuts its range at the end of the text, so a text shorter than the prefix is simply
    // unequal. The suffix branch has to test the sizes itself, because its start position is a
    // subtraction that would wrap.
    if (prefix && text.compare(0, affix.size(), affix) == 0) text.erase(0, affix.size());
    else if (!prefix && text.size() >= affix.size() && text.compare(text.size() - affix.size(), affix.size(), affix) == 0)
        text.erase(text.size() - affix.size());
    return sameKindAs(rt, self, text);
}

enum class Case : std::uint8_t { Upper, Lower, Swap, Title, Capitalize };

// Rewrites a copy of the content byte by byte, so the length stays the same and bytes that are not
// ASCII letters pass through.
Word caseMethod(Runtime& rt, Word self, Args args, Case how) {
    if (!args.empty()) return rt.raise(&typeErrorType, "method takes no arguments");
    std::string text(bytesOf(self));
    bool previousCased = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char& c = text[i];
        switch (how) {
        case Case::Upper: c = toUpper(c); break;
        case Case::Lower: c = toLower(c); break;
        case Case::Swap: c = isLower(c) ? toUpper(c) : toLower(c); break;
        case Case::Title:
            // A letter is raised when the byte before it is not a letter, and lowered otherwise.
            // Digits and apostrophes therefore start a new word: "it's 2nd" becomes "It'S 2Nd".
            c = previousCased ? toLower(c) : toUpper(c);
            previousCased = isAlpha(c);
            break;
        case Case::Capitalize: c = i == 0 ? toUpper(c) : toLower(c); break;
        }
    }
    return sameKindAs(rt, self, text);
}

enum class Test : std::uint8_t { Alnum, Alpha, Ascii, Digit, Lower, Upper, Space, Title };

// Ascii, Lower, Upper and Title have their own rules and return from the switch. Alnum, Alpha,
// Digit and Space share the loop at the end, which needs every byte to pass.
Word predicate(Runtime& rt, Word self, Args args, Test what) {
    if (!args.empty()) return rt.raise(&typeErrorType, "method takes no arguments");
    std::string_view const text = bytesOf(self);
    switch (what) {
    // The one test here that is true for empty content.
    case Test::Ascii:
        for (char c : text)
            if ((static_cast<unsigned char>(c) & 0x80) != 0) return Word::falseWord();
        return Word::trueWord();
    case Test::Lower:
    case Test::Upper: {
        // One letter of the wrong case fails, and at least one letter must be present: "a1" is
        // lower case, but "12" and empty content are neither lower nor upper.
        bool cased = false;
        for (char c : text) {
            if (what == Test::Lower ? isUpper(c) : isLower(c)) return Word::falseWord();
            cased = cased || isAlpha(c);
        }
        return Word::boolean(cased);
    }
    case Test::Title: {
        // An upper case letter may not follow a letter, and a lower case one must. "A1B" passes
        // because the digit resets the state, while "AB" and "a" fail. As above, content without
        // letters gives False.
        bool cased = false;
        bool previousCased = false;
        for (char c : text) {
            if (isUpper(c)) {
                if (previousCased) return Word::falseWord();
                previousCased = cased = true;
            } else if (isLower(c)) {
                if (!previousCased) return Word::falseWord();
                previousCased = cased = true;
            } else {
                previousCased = false;
            }
        }
        return Word::boolean(cased);
    }
    default: break;
    }
    // Without this test empty content would pass the loop and give True.
    if (text.empty()) return Word::falseWord();
    for (char c : text) {
        bool const ok = what == Test::Alnum   ? isAlpha(c) || isDigit(c)
                        : what == Test::Alpha ? isAlpha(c)
                        : what == Test::Digit ? isDigit(c)
                                              : isSpace(c);
        if (!ok) return Word::falseWord();
    }
    return Word::trueWord();
}

// center, ljust and rjust: `how` 0 centre, 1 left, 2 right.
Word pad(Runtime& rt, Word self, Args args, int how) {
    static constexpr std::string_view kNames[] = {"center", "ljust", "rjust"};
    if (args.empty() || args.size() > 2)
        return rt.raiseFormat(&typeErrorType, "{} expected at least 1 argument, got {}", kNames[how], args.size());
    std::int64_t width = 0;
    if (!ssizeArgument(rt, args[0], width)) return Word();
    char fill = ' ';
    if (args.size() == 2) {
        // The fill must be exactly one byte, given as bytes or bytearray; an integer is refused.
        if (!isBytesLike(args[1]) || bytesOf(args[1]).size() != 1)
            return rt.raiseFormat(&typeErrorType, "{}() argument 2 must be a byte string of length 1, not {}",
                                  kNames[how], typeName(args[1]));
        fill = bytesOf(args[1])[0];
    }
    std::string const text(bytesOf(self));
    // A width that is negative or no larger than the content adds nothing. Past this test `width`
    // is positive, so the casts to unsigned below keep its value.
    if (width <= static_cast<std::int64_t>(text.size())) return sameKindAs(rt, self, text);
    // Checked before the padding strings are built, so that a huge width fails here and does not
    // first allocate that much.
    if (static_cast<std::uint64_t>(width) > rt.heap().capacity()) return rt.raiseNoMemory();
    // When centring, an odd `extra` puts its spare byte on the left if the width is odd and on the
    // right if it is even. "ab" to width 5 has extra 3 and gets 2 left and 1 right; "a" to width 4
    // also has extra 3 but gets 1 left and 2 right.
    std::size_t const extra = static_cast<std::size_t>(width) - text.size();
    // Where the centre's odd byte goes depends on the width, as CPython
    // places it.
    std::size_t const left =
        how == 1 ? 0 : how == 2 ? extra : extra / 2 + (extra & static_cast<std::size_t>(width) & 1);
    return sameKindAs(rt, self, std::string(left, fill) + text + std::string(extra - left, fill));
}

Word centerMethod(Runtime& rt, Word self, Args args, Word) { return pad(rt, self, args, 0); }
Word ljustMethod(Runtime& rt, Word self, Args args, Word) { return pad(rt, self, args, 1); }
Word rjustMethod(Runtime& rt, Word self, Args args, Word) { return pad(rt, self, args, 2); }

Word zfillMethod(Runtime& rt, Word self, Args args, Word) {
    if (args.size() != 1) return rt.raiseFormat(&typeErrorType, "zfill() takes exactly one argument ({} given)", args.size());
    std::int64_t width = 0;
    if (!ssizeArgument(rt, args[0], width)) return Word();
    std::string text(bytesOf(self));
    if (width <= static_cast<std::int64_t>(text.size())) return sameKindAs(rt, self, text);
    if (static_cast<std::uint64_t>(width) > rt.heap().capacity()) return rt.raiseNoMemory();
    std::size_t const extra = static_cast<std::size_t>(width) - text.size();
    // The zeros go after a leading sign: "-5" to width 5 gives "-0005", and "+" to width 3 gives
    // "+00". Empty content has no sign to look at and becomes all zeros.
    std::size_t const at = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    text.insert(at, extra, '0');
    return sameKindAs(rt, self, text);
}

// Breaks lines at "\n", "\r" and "\r\n" only. A final line break does not open another line:
// "a\r\nb\n" gives "a" and "b", or "a\r\n" and "b\n" with keepends, and empty content gives an
// empty list.
Word splitlinesMethod(Runtime& rt, Word self, Args args, Word names) {
    std::array<Word, 1> a{};
    if (!bind<1>(rt, "splitlines", args, names, {"keepends"}, 0, a)) return Word();
    // keepends is read as a C int.
    std::int64_t keepends = 0;
    if (!a[0].isEmpty() && !cIntArgument(rt, a[0], keepends)) return Word();
    bool const keep = keepends != 0;
    std::string const text(bytesOf(self));
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t j = i;
        while (j < text.size() && text[j] != '\n' && text[j] != '\r') ++j;
        // `j` ends the line's text and `end` is where the next line starts. They are equal only
        // when the text runs out without a line break. Taking "\r\n" as one break keeps it from
        // yielding an extra empty line.
        std::size_t end = j;
        if (j < text.size()) end = text[j] == '\r' && j + 1 < text.size() && text[j + 1] == '\n' ? j + 2 : j + 1;
        lines.push_back(text.substr(i, (keep ? end : j) - i));
        i = end;
    }
    return listOfPieces(rt, self, lines);
}

Word expandtabsMethod(Runtime& rt, Word self, Args args, Word names) {
    std::array<Word, 1> a{};
    if (!bind<1>(rt, "expandtabs", args, names, {"tabsize"}, 0, a)) return Word();
    std::int64_t size = 8;
    if (!a[0].isEmpty()) {
        if (!cIntArgument(rt, a[0], size)) return Word();
    }
    std::string out;
    // The column counts bytes since the last line break, so a character encoded in several bytes
    // takes several columns.
    std::int64_t column = 0;
    for (char c : bytesOf(self)) {
        if (c == '\t') {
            // A tab moves to the next multiple of the tab size. With size 4, a tab at column 2
            // adds 2 spaces and one at column 4 adds 4. A size of zero or less drops tabs, and the
            // test also keeps the remainder from dividing by zero.
            if (size > 0) {
                std::int64_t const spaces = size - column % size;
                // Tested before the append, as a single tab with a large tab size could otherwise
                // allocate far beyond the heap's capacity.
                if (out.size() + static_cast<std::uint64_t>(spaces) > rt.heap().capacity()) return rt.raiseNoMemory();
                out.append(static_cast<std::size_t>(spaces), ' ');
                column += spaces;
            }
        } else {
            out += c;
            column = c == '\n' || c == '\r' ? 0 : column + 1;
        }
    }
    return sameKindAs(rt, self, out);
}

Word translateMethod(Runtime& rt, Word self, Args args, Word names) {
    std::array<Word, 2> a{};
    if (!bind<2>(rt, "translate", args, names, {"table", "delete"}, 1, a)) return Word();
    std::string table;
    // None leaves `table` empty, which the loop below reads as no mapping. The two cannot be
    // confused, since a table that is given must have 256 entries, and that size also lets any
    // byte index it.
    if (!a[0].isNone()) {
        if (!bytesLikeArgument(rt, a[0], table)) return Word();
        if (table.size() != 256) return rt.raise(&valueErrorType, "translation table must be 256 characters long");
    }
    std::string remove;
    if (!a[1].isEmpty() && !bytesLikeArgument(rt, a[1], remove)) return Word();
    bool drop[256] = {};
    for (char c : remove) drop[static_cast<unsigned char>(c)] = true;
    std::string out;
    for (char c : bytesOf(self)) {
        // The cast is needed for indexing: where char is signed, bytes from 0x80 up would be
        // negative. Deletion looks at the original byte before any mapping, so a byte that only
        // becomes a deleted value through the table is kept.
        auto const b = static_cast<unsigned char>(c);
        if (drop[b]) continue;
        out += table.empty() ? c : table[b];
    }
    return sameKindAs(rt, self, out);
}

// Gives a str whatever the receiver's type. bytes_per_sep has no effect unless a separator is
// given.
Word hexMethod(Runtime& rt, Word self, Args args, Word names) {
    std::array<Word, 2> a{};
    if (!bind<2>(rt, "hex", args, names, {"sep", "bytes_per_sep"}, 0, a)) return Word();
    std::string_view const data = bytesOf(self);
    std::string sep;
    if (!a[0].isEmpty()) {
        if (isStr(a[0])) sep = asStr(a[0])->text();
        else if (isBytesLike(a[0])) sep = bytesOf(a[0]);
        else return rt.raise(&typeErrorType, "sep must be str or bytes.");
        if (sep.size() != 1 || (static_cast<unsigned char>(sep[0]) & 0x80) != 0)
            return rt.raise(&valueErrorType, "sep must be ASCII.");
    }
    std::int64_t group = 1;
    if (!a[1].isEmpty()) {
        if (!cIntArgument(rt, a[1], group)) return Word();
    }
    std::string out;
    std::size_t const n = data.size();
    // The sign of `group` picks the direction and `every` holds the size. The bytes 01 to 05 with
    // ":" give "01:0203:0405" for 2 and "0102:0304:05" for -2. A size of 0 writes no separators,
    // and testing `every` first avoids a remainder by zero.
    std::size_t const every = static_cast<std::size_t>(group < 0 ? -group : group);
    for (std::size_t i = 0; i < n; ++i) {
        // Groups count from the right for a positive size, from the left
        // for a negative one.
        if (!sep.empty() && every > 0 && i > 0 && (group > 0 ? (n - i) % every == 0 : i % every == 0)) out += sep;
        out += fmt::format("{:02x}", static_cast<unsigned char>(data[i]));
    }
    return rt.newString(out);
}

// The codec arguments are resolved before the content is read, and decodeBytes gets its own copy.
// The result is a str for both receiver types.
Word decodeMethod(Runtime& rt, Word self, Args args, Word names) {
    std::array<Word, 2> a{};
    if (!bind<2>(rt, "decode", args, names, {"encoding", "errors"}, 0, a)) return Word();
    std::string encoding;
    std::string errors;
    if (!codecArguments(rt, "decode", a[0], a[1], encoding, errors)) return Word();
    std::string out;
    if (!decodeBytes(rt, std::string(bytesOf(self)), encoding, errors, out)) return Word();
    return rt.newString(out);
}

// Builds a table of the 256 entries that translateMethod asks for. The receiver is not used, and
// the table is a bytes object even when called through bytearray.
Word maketransMethod(Runtime& rt, Word, Args args, Word) {
    if (args.size() != 2) return rt.raiseFormat(&typeErrorType, "maketrans expected 2 arguments, got {}", args.size());
    std::string from;
    std::string to;
    if (!bytesLikeArgument(rt, args[0], from) || !bytesLikeArgument(rt, args[1], to)) return Word();
    if (from.size() != to.size()) return rt.raise(&valueErrorType, "maketrans arguments must have same length");
    std::string table(256, '\0');
    // Every byte first maps to itself, so those not named in `from` stay as they are. The pairs
    // are then written in order and the last one wins for a repeated byte: from "aa" to "xy" maps
    // 'a' to 'y'.
    for (int i = 0; i < 256; ++i) table[static_cast<std::size_t>(i)] = static_cast<char>(i);
    for (std::size_t i = 0; i < from.size(); ++i) table[static_cast<unsigned char>(from[i])] = to[i];
    return newBytesWord(rt, table);
}

// Defines a function with the native call signature and the constant that pairs it with its script
// name. `(void)names` marks bodies that do not look at keyword names. A body must not hold a comma
// outside parentheses, as the preprocessor would take it for a further macro argument.
#define VASTREL_METHOD(var, name, body) \
    Word var##Call(Runtime& rt, Word self, Args args, Word names) { body; } \
    NativeFunction const var{{&nativeFunctionType}, name, var##Call}
VASTREL_METHOD(findFunction, "find", (void)names; return findCommon(rt, self, args, names, Find::First));
VASTREL_METHOD(rfindFunction, "rfind", return findCommon(rt, self, args, names, Find::Last));
VASTREL_METHOD(countFunction, "count", return findCommon(rt, self, args, names, Find::Count));
VASTREL_METHOD(indexFunction, "index", return findCommon(rt, self, args, names, Find::Index));
VASTREL_METHOD(rindexFunction, "rindex", return findCommon(rt, self, args, names, Find::RIndex));
VASTREL_METHOD(splitFunction, "split", return splitCommon(rt, self, args, names, false));
VASTREL_METHOD(rsplitFunction, "rsplit", return splitCommon(rt, self, args, names, true));
VASTREL_METHOD(partitionFunction, "partition", (void)names; return partitionCommon(rt, self, args, false));
VASTREL_METHOD(rpartitionFunction, "rpartition", (void)names; return partitionCommon(rt, self, args, true));
// The last argument is the side mask of stripCommon: 3 is both ends, 1 the left and 2 the right.
VASTREL_METHOD(stripFunction, "strip", (void)names; return stripCommon(rt, self, args, 3));
VASTREL_METHOD(lstripFunction, "lstrip", (void)names; return stripCommon(rt, self, args, 1));
VASTREL_METHOD(rstripFunction, "rstrip", (void)names; return stripCommon(rt, self, args, 2));
VASTREL_METHOD(startswithFunction, "startswith", return affixTest(rt, self, args, names, true));
VASTREL_METHOD(endswithFunction, "endswith", return affixTest(rt, self, args, names, false));
VASTREL_METHOD(removeprefixFunction, "removeprefix", (void)names; return removeAffix(rt, self, args, true));
VASTREL_METHOD(removesuffixFunction, "removesuffix", (void)names; return removeAffix(rt, self, args, false));
VASTREL_METHOD(upperFunction, "upper", (void)names; return caseMethod(rt, self, args, Case::Upper));
VASTREL_METHOD(lowerFunction, "lower", (void)names; return caseMethod(rt, self, args, Case::Lower));
VASTREL_METHOD(swapcaseFunction, "swapcase", (void)names; return caseMethod(rt, self, args, Case::Swap));
VASTREL_METHOD(titleFunction, "title", (void)names; return caseMethod(rt, self, args, Case::Title));
VASTREL_METHOD(capitalizeFunction, "capitalize", (void)names; return caseMethod(rt, self, args, Case::Capitalize));
VASTREL_METHOD(isalnumFunction, "isalnum", (void)names; return predicate(rt, self, args, Test::Alnum));
VASTREL_METHOD(isalphaFunction, "isalpha", (void)names; return predicate(rt, self, args, Test::Alpha));
VASTREL_METHOD(isasciiFunction, "isascii", (void)names; return predicate(rt, self, args, Test::Ascii));
VASTREL_METHOD(isdigitFunction, "isdigit", (void)names; return predicate(rt, self, args, Test::Digit));
VASTREL_METHOD(islowerFunction, "islower", (void)names; return predicate(rt, self, args, Test::Lower));
VASTREL_METHOD(isupperFunction, "isupper", (void)names; return predicate(rt, self, args, Test::Upper));
VASTREL_METHOD(isspaceFunction, "isspace", (void)names; return predicate(rt, self, args, Test::Space));
VASTREL_METHOD(istitleFunction, "istitle", (void)names; return predicate(rt, self, args, Test::Title));
#undef VASTREL_METHOD

// For functions that already have the full native signature and need no wrapper to pass a fixed
// option.
#define VASTREL_NATIVE(var, name, fn) NativeFunction const var{{&nativeFunctionType}, name, fn}
VASTREL_NATIVE(joinFunction, "join", joinMethod);
VASTREL_NATIVE(replaceFunction, "replace", replaceMethod);
VASTREL_NATIVE(centerFunction, "center", centerMethod);
VASTREL_NATIVE(ljustFunction, "ljust", ljustMethod);
VASTREL_NATIVE(rjustFunction, "rjust", rjustMethod);
VASTREL_NATIVE(zfillFunction, "zfill", zfillMethod);
VASTREL_NATIVE(splitlinesFunction, "splitlines", splitlinesMethod);
VASTREL_NATIVE(expandtabsFunction, "expandtabs", expandtabsMethod);
VASTREL_NATIVE(translateFunction, "translate", translateMethod);
VASTREL_NATIVE(hexFunction, "hex", hexMethod);
VASTREL_NATIVE(decodeFunction, "decode", decodeMethod);
#undef VASTREL_NATIVE

// The table findBytesMethod searches, so a method missing from it cannot be found by name. The
// size must match the entries: too few would leave null pointers at the end, which the search
// would dereference, and too many do not compile.
constexpr std::array<NativeFunction const*, 40> kMethods{
    &findFunction,       &rfindFunction,      &countFunction,        &indexFunction,       &rindexFunction,
    &splitFunction,      &rsplitFunction,     &partitionFunction,    &rpartitionFunction,  &stripFunction,
    &lstripFunction,     &rstripFunction,     &startswithFunction,   &endswithFunction,    &removeprefixFunction,
    &removesuffixFunction, &upperFunction,    &lowerFunction,        &swapcaseFunction,    &titleFunction,
    &capitalizeFunction, &isalnumFunction,    &isalphaFunction,      &isasciiFunction,     &isdigitFunction,
    &islowerFunction,    &isupperFunction,    &isspaceFunction,      &istitleFunction,     &joinFunction,
    &replaceFunction,    &centerFunction,     &ljustFunction,        &rjustFunction,       &zfillFunction,
    &splitlinesFunction, &expandtabsFunction, &translateFunction,    &hexFunction,         &decodeFunction,
};

}  // namespace

// One object serves both types, since the table it makes does not depend on the receiver.
NativeFunction const bytesMaketransFunction{{&nativeFunctionType}, "maketrans", maketransMethod};

// Finds a method by name for a bytes receiver, or returns null if there is none. fromhex and
// maketrans are tested first because they are not in kMethods.
NativeFunction const* findBytesMethod(std::string_view name) noexcept {
    if (name == "fromhex") return &bytesFromhexFunction;
    if (name == "maketrans") return &bytesMaketransFunction;
    for (NativeFunction const* f : kMethods)
        if (f->name == name) return f;
    return nullptr;
}

// Finds what may be called on the type itself. The type is compared by address, so anything but
// these two exact types gives null. fromhex has a function for each type, while maketrans is
// shared.
NativeFunction const* findBytesClassMethod(Type const* type, std::string_view name) noexcept {
    if (type != &bytesType && type != &bytearrayType) return nullptr;
    if (name == "fromhex") return type == &bytesType ? &bytesFromhexFunction : &bytearrayFromhexFunction;
    if (name == "maketrans") return &bytesMaketransFunction;
    return nullptr;
}

}  // namespace vastrel::script::py
