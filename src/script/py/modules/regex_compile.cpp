// The two passes of the `ure` compiler over one recursive-descent parser:
// the sizing pass only counts words, the emitting pass writes them. A
// repetition or an alternative is compiled first and its split put in
// front afterwards, which works because jumps are relative.
#include "script/py/modules/regex_compile.h"

#include "script/py/objects/heap.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace vastrel::script::py::regex {

// Turns a pattern of code points into a Program of 64-bit words. compile() runs a Compiler with no
// buffer to learn the length, allocates exactly that much, then runs a second one that writes.
// Both runs must take the same path, so the position counter moves identically whether or not
// there is a buffer. The parser descends from alternation to sequence, term and atom, and a group
// leads back to alternation. Each level returns false once a failure is recorded, and passes up
// whether its part can match empty text, which decides the kind of loop a repetition needs.
Type const regexProgramType{{&typeType}, "regex program", type_flags::kNoScan, nullptr, nullptr, {}};

namespace {

using Range = std::pair<std::uint32_t, std::uint32_t>;

// Limits hex escapes and is the upper end of complemented classes in text patterns; bytes patterns
// complement up to 0xFF.
constexpr std::uint32_t kMaxCodePoint = 0x10FFFF;

bool isDigit(char32_t c) noexcept { return c >= '0' && c <= '9'; }
bool isOctal(char32_t c) noexcept { return c >= '0' && c <= '7'; }
bool isAsciiLetter(char32_t c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Gives -1 for anything that is not a hex digit, including peek's end marker, so hexEscape stops
// at the end of the pattern without a separate test.
int hexValue(char32_t c) noexcept {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

// The ASCII classes \d, \w and \s as ranges, and their complements.
void addClassEscape(char32_t c, std::uint32_t top, std::vector<Range>& out) {
    std::vector<Range> base;
    switch (c) {
    case 'd': case 'D': base = {{'0', '9'}}; break;
    case 'w': case 'W': base = {{'0', '9'}, {'A', 'Z'}, {'_', '_'}, {'a', 'z'}}; break;
    // This case serves both s and S; the first range runs from tab (9) to carriage return (13).
    default: base = {{'\t', '\r'}, {' ', ' '}}; break;
    }
    if (c == 'd' || c == 'w' || c == 's') {
        out.insert(out.end(), base.begin(), base.end());
        return;
    }
    // The complement is the gaps between the base ranges, which must therefore be ascending and
    // apart. For \D with top 0xFF, the digits 48 to 57 leave 0 to 47 and then 58 to 255.
    std::uint32_t next = 0;
    for (Range const& r : base) {
        if (r.first > next) out.emplace_back(next, r.first - 1);
        next = r.second + 1;
    }
    if (next <= top) out.emplace_back(next, top);
}

// Holds the state of one pass: a read position in the pattern, a write position in the code, and
// counters for groups and marks. Nothing resets them, so each pass needs a new object. With a
// buffer, the buffer must have room for the length that an earlier pass counted.
class Compiler {
public:
    Compiler(Budget& budget, std::span<char32_t const> pattern, bool isBytes, std::uint64_t* code) noexcept
        : budget_(budget), p_(pattern), bytes_(isBytes), code_(code) {}

    // One pass; false with the failure set.
    bool run() {
        bool nullable = false;
        if (!alternation(0, nullable)) return false;
        // At the outermost level parsing stops early only at a closing parenthesis, so leftover
        // text means a stray one: "a)b" fails at position 1.
        if (at_ < p_.size()) return syntax("unbalanced parenthesis", at_);
        emit(encode(Op::Match));
        return true;
    }

    // The counts describe a whole program only after run() has returned true.
    [[nodiscard]] std::uint32_t length() const noexcept { return pc_; }
    [[nodiscard]] std::uint32_t groups() const noexcept { return groups_; }
    [[nodiscard]] std::uint32_t marks() const noexcept { return marks_; }
    CompileFailure failure = CompileFailure::None;
    std::string message;

private:
    // Returns false so that a parsing step can record the failure and leave in one statement.
    bool syntax(std::string_view what, std::size_t position) {
        failure = CompileFailure::Syntax;
        message = fmt::format("{} at position {}", what, position);
        return false;
    }
    // Reported as the same kind of failure as a syntax error, but without a position.
    bool unsupported(std::string_view what) {
        failure = CompileFailure::Syntax;
        message = std::string(what);
        return false;
    }

    [[nodiscard]] bool more() const noexcept { return at_ < p_.size(); }
    // Past the end this yields a value that is no code point, so comparisons with a character just
    // fail and need no bounds check.
    [[nodiscard]] char32_t peek(std::size_t ahead = 0) const noexcept {
        return at_ + ahead < p_.size() ? p_[at_ + ahead] : char32_t{0xFFFFFFFF};
    }

    // Called ahead of emitting, with the most words the step can add. The limit keeps the
    // distances that jumps store as operands in range, and the 64-bit sum cannot wrap.
    bool room(std::uint32_t words) {
        if (pc_ + std::uint64_t{words} > static_cast<std::uint64_t>(kOperandMax) / 2) {
            failure = CompileFailure::Syntax;
            message = "regular expression is too large";
            return false;
        }
        return true;
    }
    // The position advances even without a buffer; that is how the sizing pass measures.
    void emit(std::uint64_t word) {
        if (code_ != nullptr) code_[pc_] = word;
        ++pc_;
    }
    // Puts `words` in front of the code from `start` on.
    void insert(std::uint32_t start, std::initializer_list<std::uint64_t> words) {
        // Moved code stays valid because its jumps stay inside the moved block. Absolute positions
        // kept by a caller must lie before `start`, as they would not be adjusted. The ranges
        // overlap, hence memmove.
        auto const count = static_cast<std::uint32_t>(words.size());
        if (code_ != nullptr) {
            std::memmove(code_ + start + count, code_ + start, (pc_ - start) * sizeof(std::uint64_t));
            std::copy(words.begin(), words.end(), code_ + start);
        }
        pc_ += count;
    }
    void patch(std::uint32_t at, std::uint64_t word) {
        if (code_ != nullptr) code_[at] = word;
    }
    static std::int32_t offset(std::uint32_t from, std::uint32_t to) noexcept {
        return static_cast<std::int32_t>(static_cast<std::int64_t>(to) - static_cast<std::int64_t>(from));
    }

    // The recursive step: the pattern, or the inside of a group.
    bool alternation(int depth, bool& nullable) {
        // Charged once for each group level in each pass. The depth check after it bounds the
        // native recursion.
        if (!chargeStep(budget_)) {
            failure = CompileFailure::Budget;
            return false;
        }
        if (depth > kMaxNesting) return unsupported("regular expression nests groups too deeply");
        std::vector<std::uint32_t> exits;
        std::uint32_t start = pc_;
        nullable = false;
        for (;;) {
            bool seqNullable = false;
            if (!sequence(depth, seqNullable)) return false;
            // One alternative that can be empty is enough to make the whole empty-matching,
            // whereas a sequence needs this of all its terms.
            nullable = nullable || seqNullable;
            if (!more() || peek() != '|') break;
            ++at_;
            // One word is for the split in front, one for the jump behind. The split's operands
            // are computed before insert() runs, so pc_ + 2 there counts both words.
            if (!room(2)) return false;
            // split to this alternative, else the next one after the jump
            insert(start, {encode(Op::Split, 1, offset(start, pc_ + 2))});
            // The end is not known until the last alternative is done, so the jump is written
            // blank and its place remembered. For "a|b" the code is split 1 or 3, a, jump, b; the
            // jump at 2 is then patched with distance 2, to reach 4.
            exits.push_back(pc_);
            emit(encode(Op::Jump));
            start = pc_;
        }
        for (std::uint32_t at : exits) patch(at, encode(Op::Jump, offset(at, pc_)));
        return true;
    }

    bool sequence(int depth, bool& nullable) {
        // Starts true, so an empty sequence, as in "()" or after the bar in "a|", can match empty
        // text and emits nothing.
        nullable = true;
        while (more() && peek() != '|' && peek() != ')') {
            bool termNullable = false;
            if (!term(depth, termNullable)) return false;
            nullable = nullable && termNullable;
        }
        return true;
    }

    // Braces are not among these, so "a{2}" compiles to four literal characters.
    static bool isQuantifier(char32_t c) noexcept { return c == '*' || c == '+' || c == '?'; }

    bool term(int depth, bool& nullable) {
        // Marks where the atom's code begins, so a repetition can be put in front of all of it,
        // including the words that save a group's ends.
        std::uint32_t const start = pc_;
        bool repeatable = true;
        if (isQuantifier(peek())) return syntax("nothing to repeat", at_);
        if (!atom(depth, nullable, repeatable)) return false;
        if (!more() || !isQuantifier(peek())) return true;
        char32_t const q = peek();
        std::size_t const qAt = at_;
        ++at_;
        // A split tries its first operand first, so a lazy repetition needs only the two operands
        // swapped.
        bool lazy = false;
        if (peek() == '?') {
            lazy = true;
            ++at_;
        } else if (peek() == '+') {
            return unsupported("possessive repetition is not supported");
        }
        if (more() && isQuantifier(peek())) return syntax("multiple repeat", at_);
        // Catches a repeated assertion such as "^*", and points at the quantifier.
        if (!repeatable) return syntax("nothing to repeat", qAt);
        // Five words is the worst case below: one in front and four behind, for `+` over a body
        // that can be empty.
        if (!room(5)) return false;
        // For "a?" the body is one word, giving split 1 or 2 and then a; distance 2 lands just
        // past the body.
        std::uint32_t const bodyLength = pc_ - start;
        if (q == '?') {
            // split body, after
            insert(start, {lazy ? encode(Op::Split, offset(0, bodyLength + 1), 1) : encode(Op::Split, 1, offset(0, bodyLength + 1))});
            nullable = true;
            return true;
        }
        // A body that must consume something cannot loop forever, so no mark is needed. "a*"
        // becomes split 1 or 3, a, jump -2; "a+" becomes a, split -1 or 1.
        if (!nullable) {
            if (q == '*') {
                // L: split body, out; body; jump L; out:
                std::int32_t const out = offset(0, bodyLength + 2);
                insert(start, {lazy ? encode(Op::Split, out, 1) : encode(Op::Split, 1, out)});
                emit(encode(Op::Jump, offset(pc_, start)));
                nullable = true;
            } else {
                // L: body; split L, out; out:
                std::int32_t const back = offset(pc_, start);
                emit(lazy ? encode(Op::Split, 1, back) : encode(Op::Split, back, 1));
            }
            return true;
        }
        // The body can match empty text: an iteration that did not move on
        // ends the repetition.
        auto const mark = static_cast<std::int32_t>(marks_++);
        // The split is first inserted as a zero word, because its exit distance depends on the
        // tail that is emitted after the body. The check's 2 steps over itself and the jump.
        if (q == '*') {
            // L: split M, out; M: mark r; body; check r -> out; jump L; out:
            insert(start, {0, encode(Op::Mark, mark)});
            emit(encode(Op::Check, mark, 2));
            emit(encode(Op::Jump, offset(pc_, start)));
            // pc_ is now just past the jump. With a two-word body the layout is split 0, mark 1,
            // body 2 and 3, check 4, jump 5, so the exit distance is 6.
            std::int32_t const out = offset(start, pc_);
            patch(start, lazy ? encode(Op::Split, out, 1) : encode(Op::Split, 1, out));
        } else {
            // The first iteration is owed, so it is never the empty one that
            // stops the repetition: only a later one that did not move on
            // does (CPython's rule, which shows in the groups an empty first
            // iteration leaves behind).
            // unmark r; B: body; T: check r -> out; split M, out; M: mark r;
            // jump B; out:
            insert(start, {encode(Op::Mark, mark, 1)});
            // Four words on from the check lies the end, past the split, the mark and the jump.
            // The split's 3 reaches the same place from one word later.
            emit(encode(Op::Check, mark, 4));
            emit(lazy ? encode(Op::Split, 3, 1) : encode(Op::Split, 1, 3));
            emit(encode(Op::Mark, mark));
            // Goes back to the body and not to the unmark before it; otherwise each iteration
            // would count as the first.
            emit(encode(Op::Jump, offset(pc_, start + 1)));
        }
        nullable = true;
        return true;
    }

    // Sets the defaults for both flags, which the cases that differ then override. The cursor must
    // be on a character, which the loop in sequence() ensures.
    bool atom(int depth, bool& nullable, bool& repeatable) {
        char32_t const c = peek();
        std::size_t const here = at_;
        nullable = false;
        repeatable = true;
        if (!room(4)) return false;
        switch (c) {
        case '(': return group(depth, nullable);
        case ')': return syntax("unbalanced parenthesis", here);
        case '[': ++at_; return characterClass(here);
        case '.': ++at_; emit(encode(Op::Any)); return true;
        case '^':
        case '$':
            ++at_;
            // An assertion consumes no text, so it can match empty and may not be repeated.
            emit(encode(Op::Assert, c == '^' ? kBegin : kEnd));
            nullable = true;
            repeatable = false;
            return true;
        case '\\': return escape(nullable, repeatable);
        default: ++at_; emit(encode(Op::Char, static_cast<std::int32_t>(c))); return true;
        }
    }

    // Enters with the cursor on the opening parenthesis, whose position is kept for the error
    // messages. `nullable` is simply that of the inner alternation.
    bool group(int depth, bool& nullable) {
        std::size_t const open = at_;
        ++at_;
        bool capturing = true;
        if (peek() == '?') {
            char32_t const k = peek(1);
            if (k == ':') {
                capturing = false;
                // Skips both the question mark and the colon; such a group emits no words of its
                // own.
                at_ += 2;
            } else if (k == '=' || k == '!' || (k == '<' && (peek(2) == '=' || peek(2) == '!'))) {
                return unsupported("lookarounds are not supported");
            } else if (k == 'P' || k == '<') {
                return unsupported("named groups are not supported");
            } else if (k == '>') {
                return unsupported("atomic groups are not supported");
            } else if (k == '(') {
                return unsupported("conditional groups are not supported");
            } else if (k == '#') {
                return unsupported("comments in patterns are not supported");
            } else if (k == '-' || k == 'a' || k == 'i' || k == 'L' || k == 'm' || k == 's' || k == 'u' || k == 'x') {
                return unsupported("regular expression flags are not supported");
            } else if (k == 0xFFFFFFFF) {
                return syntax("unexpected end of pattern", at_ + 1);
            } else {
                return syntax(fmt::format("unknown extension ?{}", k < 0x80 ? static_cast<char>(k) : '?'), open + 1);
            }
        }
        std::int32_t index = 0;
        if (capturing) {
            // The number is taken before the inside is parsed, so groups count by their opening
            // parentheses: in "(a(b))" the outer is 1 and the inner 2. Group n saves its start in
            // slot 2n and its end in 2n + 1, so group 1 uses slots 2 and 3.
            index = static_cast<std::int32_t>(++groups_);
            if (groups_ > 10000) return unsupported("regular expression has too many groups");
            emit(encode(Op::Save, 2 * index));
        }
        if (!alternation(depth + 1, nullable)) return false;
        // The inner alternation stops at a closing parenthesis or at the end of the pattern; the
        // latter is reported at the opening one.
        if (!more() || peek() != ')') return syntax("missing ), unterminated subpattern", open);
        ++at_;
        if (capturing) {
            if (!room(1)) return false;
            emit(encode(Op::Save, 2 * index + 1));
        }
        return true;
    }

    // After the backslash of an escape that stands for one character, in
    // or out of a class; false with the failure set, `isClass` for \d and
    // the like (then `value` is the letter).
    bool escapedCharacter(std::size_t slash, bool inClass, char32_t& value, bool& isClass) {
        isClass = false;
        if (!more()) return syntax("bad escape (end of pattern)", slash);
        // From here the letter is consumed, so the digit counts below start with what follows it.
        char32_t const c = p_[at_++];
        switch (c) {
        case 'd': case 'D': case 'w': case 'W': case 's': case 'S': isClass = true; value = c; return true;
        case 'a': value = 7; return true;
        case 'f': value = 12; return true;
        case 'n': value = 10; return true;
        case 'r': value = 13; return true;
        case 't': value = 9; return true;
        case 'v': value = 11; return true;
        case 'x': return hexEscape(slash, 2, value);
        case 'u':
        case 'U':
            if (bytes_) return syntax(fmt::format("bad escape \\{}", static_cast<char>(c)), slash);
            return hexEscape(slash, c == 'u' ? 4 : 8, value);
        // A leading zero takes up to two more octal digits: "\012" gives 1 * 8 + 2 = 10, and "\0"
        // alone gives 0.
        case '0': {
            std::uint32_t v = 0;
            for (int i = 0; i < 2 && isOctal(peek()); ++i) v = v * 8 + (p_[at_++] - '0');
            value = v;
            return true;
        }
        default: break;
        }
        if (isDigit(c)) {
            if (inClass) {
                // Only octal escapes are characters inside a class.
                if (isOctal(c) && isOctal(peek()) && isOctal(peek(1))) {
                    std::uint32_t const v = (c - '0') * 64 + (peek() - '0') * 8 + (peek(1) - '0');
                    at_ += 2;
                    // Three octal digits can reach 511, so "\400", which is 256, is refused.
                    if (v > 0xFF) return syntax("octal escape value too large", slash);
                    value = v;
                    return true;
                }
                return syntax(fmt::format("bad escape \\{}", static_cast<char>(c)), slash);
            }
            // Three octal digits make a character, as "\101" gives 64 + 0 + 1 = 65. Any other
            // nonzero digit outside a class would be a backreference.
            if (isOctal(c) && isOctal(peek()) && isOctal(peek(1))) {
                std::uint32_t const v = (c - '0') * 64 + (peek() - '0') * 8 + (peek(1) - '0');
                at_ += 2;
                if (v > 0xFF) return syntax("octal escape value too large", slash);
                value = v;
                return true;
            }
            return unsupported("backreferences are not supported");
        }
        // Letters with no meaning here are errors, while any other character stands for itself, as
        // in "\.".
        if (isAsciiLetter(c)) return syntax(fmt::format("bad escape \\{}", static_cast<char>(c)), slash);
        value = c;
        return true;
    }

    bool hexEscape(std::size_t slash, int digits, char32_t& value) {
        std::uint32_t v = 0;
        for (int i = 0; i < digits; ++i) {
            int const h = hexValue(peek());
            // Exactly `digits` digits are required. The message shows the part read so far, so
            // "\x4g" is reported as incomplete escape \x4.
            if (h < 0) {
                std::string text = "\\";
                for (std::size_t k = slash + 1; k < at_; ++k) text += static_cast<char>(p_[k]);
                return syntax(fmt::format("incomplete escape {}", text), slash);
            }
            v = v * 16 + static_cast<std::uint32_t>(h);
            ++at_;
        }
        // Eight hex digits just fill 32 bits, so the value cannot wrap before this check.
        if (v > kMaxCodePoint) return syntax("bad escape", slash);
        value = v;
        return true;
    }

    bool escape(bool& nullable, bool& repeatable) {
        std::size_t const slash = at_++;
        char32_t const c = peek();
        // Stays -1 unless the letter names an assertion. The letter is only peeked at, since
        // escapedCharacter() consumes it itself in the other cases.
        std::int32_t assertion = -1;
        if (c == 'A') assertion = kBegin;
        if (c == 'Z') assertion = kEndOnly;
        if (c == 'b') assertion = kWordBoundary;
        if (c == 'B') assertion = kNotWordBoundary;
        if (assertion >= 0) {
            ++at_;
            emit(encode(Op::Assert, assertion));
            nullable = true;
            repeatable = false;
            return true;
        }
        if (c == 'g') return unsupported("backreferences are not supported");
        char32_t value = 0;
        bool isClass = false;
        if (!escapedCharacter(slash, false, value, isClass)) return false;
        if (!isClass) {
            emit(encode(Op::Char, static_cast<std::int32_t>(value)));
            return true;
        }
        // A class escape outside brackets is compiled like a bracketed set holding just that
        // escape.
        std::vector<Range> ranges;
        addClassEscape(value, bytes_ ? 0xFF : kMaxCodePoint, ranges);
        return emitClass(ranges, false);
    }

    bool emitClass(std::vector<Range>& ranges, bool negated) {
        // Merging compares each range with the last merged one only, which is enough because they
        // are sorted. Touching ranges join too: a-c and d-f become a-f, since d is at most c + 1.
        std::sort(ranges.begin(), ranges.end());
        std::vector<Range> merged;
        for (Range const& r : ranges) {
            if (!merged.empty() && r.first <= merged.back().second + 1)
                merged.back().second = std::max(merged.back().second, r.second);
            else
                merged.push_back(r);
        }
        if (!room(static_cast<std::uint32_t>(merged.size()) + 1)) return false;
        // The header carries the number of range words that follow it. Negation is kept as a flag,
        // so the ranges themselves are not complemented.
        emit(encode(Op::Class, static_cast<std::int32_t>(merged.size()), negated ? 1 : 0));
        for (Range const& r : merged) emit(rangeWord(r.first, r.second));
        return true;
    }

    // After the opening bracket at `open`.
    bool characterClass(std::size_t open) {
        bool negated = false;
        if (peek() == '^') {
            negated = true;
            ++at_;
        }
        std::vector<Range> ranges;
        // A closing bracket right after the opening, or after the caret, is a literal, so "[]a]"
        // holds two characters.
        bool first = true;
        for (;;) {
            if (!more()) return syntax("unterminated character set", open);
            std::size_t const itemAt = at_;
            char32_t c = p_[at_];
            if (c == ']' && !first) {
                ++at_;
                break;
            }
            first = false;
            ++at_;
            char32_t low = c;
            bool lowIsClass = false;
            if (c == '\\' && !escapedCharacter(itemAt, true, low, lowIsClass)) return false;
            if (c == '[' && (peek() == ':' || peek() == '=' || peek() == '.'))
                return unsupported("POSIX character classes are not supported");
            // A hyphen makes a range only if something other than the closing bracket follows. In
            // "[a-]" the a is added alone and the hyphen becomes a literal on the next turn.
            if (peek() == '-' && peek(1) != ']' && peek(1) != 0xFFFFFFFF) {
                ++at_;
                std::size_t const highAt = at_;
                char32_t high = p_[at_++];
                bool highIsClass = false;
                if (high == '\\' && !escapedCharacter(highAt, true, high, highIsClass)) return false;
                // A class such as \d has no single value to serve as an end point, so "[\d-z]" is
                // refused.
                if (lowIsClass || highIsClass) {
                    std::string text;
                    for (std::size_t k = itemAt; k < at_; ++k) text += p_[k] < 0x80 ? static_cast<char>(p_[k]) : '?';
                    return syntax(fmt::format("bad character range {}", text), itemAt);
                }
                // Equal ends are fine and give a range of one character; "[z-a]" is an error.
                if (high < low) {
                    std::string text;
                    for (std::size_t k = itemAt; k < at_; ++k) text += p_[k] < 0x80 ? static_cast<char>(p_[k]) : '?';
                    return syntax(fmt::format("bad character range {}", text), itemAt);
                }
                ranges.emplace_back(low, high);
                continue;
            }
            if (lowIsClass)
                addClassEscape(low, bytes_ ? 0xFF : kMaxCodePoint, ranges);
            else
                ranges.emplace_back(low, low);
        }
        return emitClass(ranges, negated);
    }

    Budget& budget_;
    std::span<char32_t const> p_;
    bool bytes_;
    // Null during the sizing pass, else the code area of the new program.
    std::uint64_t* code_;
    std::size_t at_ = 0;
    std::uint32_t pc_ = 0;
    std::uint32_t groups_ = 0;
    std::uint32_t marks_ = 0;
};

}  // namespace

CompileResult compile(Heap& heap, Budget& budget, std::span<char32_t const> pattern, bool isBytes) {
    CompileResult result;
    // All syntax errors surface in this pass, before anything is allocated on the heap.
    Compiler sizing(budget, pattern, isBytes, nullptr);
    if (!sizing.run()) {
        result.failure = sizing.failure;
        result.message = std::move(sizing.message);
        return result;
    }
    // The code is stored in the same allocation as the program. "a|b" needs five words including
    // the final match, so 40 extra bytes.
    Program* program = heap.make<Program>(&regexProgramType, std::size_t{sizing.length()} * sizeof(std::uint64_t));
    if (program == nullptr) {
        result.failure = CompileFailure::NoMemory;
        return result;
    }
    // The same pattern and mode give the same length again, which is why emitting does no bounds
    // checks.
    Compiler emitting(budget, pattern, isBytes, program->code());
    if (!emitting.run()) {
        // Only the budget can stop the second pass.
        result.failure = emitting.failure;
        result.message = std::move(emitting.message);
        return result;
    }
    program->groups = emitting.groups();
    program->marks = emitting.marks();
    program->length = emitting.length();
    program->isBytes = isBytes ? 1 : 0;
    // Set only after the code and the counts are complete, so a failed pass does not hand out its
    // partly written program.
    result.program = program;
    return result;
}

}  // namespace vastrel::script::py::regex
