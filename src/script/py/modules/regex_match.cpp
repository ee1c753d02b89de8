// The matcher's loop: one attempt per start position, each walking the
// program and popping the backtrack stack on failure.
#include "script/py/modules/regex_match.h"

#include "script/py/objects/heap.h"

#include <cstring>

namespace vastrel::script::py::regex {
namespace {

// Runs a compiled pattern over a text by backtracking. runMatch picks the start positions and
// Matcher::attempt walks the program from one of them, keeping what it may have to undo on a heap
// stack of two-word entries. A branch entry holds the program counter and text position to resume
// at; a restore entry holds this tag or'ed with a register slot, and the slot's old value. The
// program counter is 32 bits wide, so bit 63 tells the two kinds apart.
constexpr std::uint64_t kRestoreTag = std::uint64_t{1} << 63;
// An entry takes two words, so a fresh stack has a capacity of 64.
constexpr std::uint64_t kFirstStackEntries = 32;

// Bytes from 0x80 up are not word characters, so the word boundary test can look at single
// neighbouring bytes of UTF-8 text without decoding them.
bool isWordByte(unsigned char c) noexcept {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// The code point at `at` (text known to be UTF-8) and its byte length.
inline std::uint32_t decode(unsigned char const* p, std::size_t& length) noexcept {
    // `p` must point at a lead byte, since its value alone gives the length. C3 A9 has a lead
    // below 0xE0, so the length is 2 and the result (0x03 << 6) | 0x29 = 0xE9.
    unsigned const c = p[0];
    if (c < 0x80) {
        length = 1;
        return c;
    }
    if (c < 0xE0) {
        length = 2;
        return ((c & 0x1Fu) << 6) | (p[1] & 0x3Fu);
    }
    if (c < 0xF0) {
        length = 3;
        return ((c & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
    }
    length = 4;
    return ((c & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
}

// Code points in the bytes [from, to) of UTF-8 text.
std::uint64_t codePointsBetween(unsigned char const* p, std::size_t from, std::size_t to) noexcept {
    std::uint64_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped, so C3 A9 61 counts as 2.
    for (std::size_t i = from; i < to; ++i) n += (p[i] & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

class Matcher {
public:
    // The code, text and register pointers are taken once here and used across the allocations in
    // push, so their owners must stay alive for the whole run. The loop marks sit behind the group
    // positions: with 2 groups, slots 0 to 5 hold positions and marks start at 6.
    Matcher(Heap& heap, Budget& budget, Program const* program, MatchRequest const& request, Rooted<RawArray>& stack,
            RawArray* registers) noexcept
        : heap_(heap), budget_(budget), code_(program->code()), markBase_(2 * (program->groups + 1)),
          registerCount_(program->registers()), bytes_(program->isBytes != 0),
          text_(reinterpret_cast<unsigned char const*>(request.text.data())), end_(request.text.size()),
          request_(request), stack_(stack), regs_(registers->items()) {}

    // A failed attempt pops every change it made to the registers, so
    // they need clearing once per run, not once per start position.
    void clearRegisters() noexcept {
        for (std::uint32_t i = 0; i < registerCount_; ++i) regs_[i] = kUnset;
    }

    // One try at a fixed start. NotFound is returned when the stack has run empty, and by then the
    // registers are back to what they held on entry, which is what lets the next start go on
    // without clearing them.
    MatchOutcome attempt(std::size_t start) {
        depth_ = 0;
        std::uint32_t pc = 0;
        std::size_t pos = start;
        for (;;) {
            std::uint64_t const w = code_[pc];
            bool ok = true;
            switch (opOf(w)) {
            case Op::Char: {
                if (pos >= end_) {
                    ok = false;
                    break;
                }
                std::size_t n = 1;
                std::uint32_t const c = bytes_ ? text_[pos] : decode(text_ + pos, n);
                if (c == static_cast<std::uint32_t>(operandA(w))) {
                    pos += n;
                    ++pc;
                } else {
                    ok = false;
                }
                break;
            }
            case Op::Any: {
                // The newline can be tested on the raw byte, because no byte of a multi-byte UTF-8
                // sequence is below 0x80.
                if (pos >= end_ || text_[pos] == '\n') {
                    ok = false;
                    break;
                }
                std::size_t n = 1;
                if (!bytes_) (void)decode(text_ + pos, n);
                pos += n;
                ++pc;
                break;
            }
            case Op::Class: {
                auto const count = static_cast<std::uint32_t>(operandA(w));
                if (pos >= end_) {
                    ok = false;
                    break;
                }
                std::size_t n = 1;
                std::uint32_t const c = bytes_ ? text_[pos] : decode(text_ + pos, n);
                bool const in = inClass(code_ + pc + 1, count, c);
                // A nonzero operandB negates the class. For [^a] at 'a', `in` is true and equals
                // the negation, so the step fails; at 'b' they differ and it goes on.
                if (in == (operandB(w) != 0)) {
                    ok = false;
                    break;
                }
                pos += n;
                // The ranges lie in the program right behind the instruction and must be stepped
                // over as data: with 3 ranges, pc moves by 4.
                pc += count + 1;
                break;
            }
            case Op::Split:
                if (!chargeStep(budget_)) return stop(pc, pos, MatchOutcome::Budget);
                // The second branch is stored as an absolute program counter with the current
                // position, and is tried once everything after the first branch has failed.
                // Swapping the operands would swap the preference.
                if (!push(static_cast<std::uint64_t>(pc + operandB(w)), pos)) return stop(pc, pos, MatchOutcome::NoMemory);
                pc += operandA(w);
                break;
            case Op::Jump: pc += operandA(w); break;
            case Op::Save: {
                if (!chargeStep(budget_)) return stop(pc, pos, MatchOutcome::Budget);
                auto const slot = static_cast<std::uint32_t>(operandA(w));
                // The old value has to be on the stack before the slot is overwritten, or
                // backtracking past this point would leave a position from an abandoned path in
                // the register.
                if (!push(kRestoreTag | slot, regs_[slot])) return stop(pc, pos, MatchOutcome::NoMemory);
                regs_[slot] = pos;
                ++pc;
                break;
            }
            case Op::Mark: {
                std::uint32_t const slot = markBase_ + static_cast<std::uint32_t>(operandA(w));
                if (!push(kRestoreTag | slot, regs_[slot])) return stop(pc, pos, MatchOutcome::NoMemory);
                // With a nonzero operandB the mark is set to kUnset, which equals no text
                // position, so a Check on it falls through to the next instruction.
                regs_[slot] = operandB(w) != 0 ? kUnset : pos;
                ++pc;
                break;
            }
            case Op::Check:
                // Equality means that no text was consumed since the Mark. The jump then gives the
                // program a way out of repeating an empty loop body without end.
                pc += regs_[markBase_ + static_cast<std::uint32_t>(operandA(w))] == pos ? operandB(w) : 1;
                break;
            case Op::Assert:
                ok = assertion(operandA(w), pos);
                if (ok) ++pc;
                break;
            case Op::Match:
                // An empty match at the request's start counts as a failure, so the remaining
                // branches are still tried. A search may then accept an empty match at a later
                // start.
                if (request_.mustAdvance && pos == start && start == request_.start) {
                    ok = false;
                    break;
                }
                regs_[0] = start;
                regs_[1] = pos;
                return MatchOutcome::Found;
            }
            if (ok) continue;
            // Back to the last branch not taken, undoing register changes.
            for (;;) {
                if (depth_ == 0) return MatchOutcome::NotFound;
                --depth_;
                std::uint64_t const* e = stack_->items() + 2 * depth_;
                // Restore entries above a branch belong to changes made after it, so they are
                // undone, newest first, until a branch turns up.
                if ((e[0] & kRestoreTag) != 0) {
                    regs_[e[0] & ~kRestoreTag] = e[1];
                    continue;
                }
                pc = static_cast<std::uint32_t>(e[0]);
                pos = static_cast<std::size_t>(e[1]);
                break;
            }
        }
    }

    MatchPoint point;

private:
    MatchOutcome stop(std::uint32_t pc, std::size_t pos, MatchOutcome outcome) {
        point = MatchPoint{pc, pos, depth_};
        return outcome;
    }

    // The ranges are sorted and apart: a binary search for the last range
    // starting at or below c.
    static bool inClass(std::uint64_t const* ranges, std::uint32_t count, std::uint32_t c) noexcept {
        // A range word holds its first code point in the low 32 bits and its last, inclusive, in
        // the high 32. With a-f and p-z, 'h' ends with low = 1; the candidate a-f stops at 'f', so
        // 'h' is outside.
        std::uint32_t low = 0;
        std::uint32_t high = count;
        while (low < high) {
            std::uint32_t const mid = (low + high) / 2;
            if (static_cast<std::uint32_t>(ranges[mid]) <= c)
                low = mid + 1;
            else
                high = mid;
        }
        return low > 0 && c <= static_cast<std::uint32_t>(ranges[low - 1] >> 32);
    }

    bool assertion(std::int32_t kind, std::size_t pos) const noexcept {
        switch (kind) {
        // Position 0 is the start of the whole text, not of the request: a match started at offset
        // 3 does not satisfy kBegin there.
        case kBegin: return pos == 0;
        // In "ab\n" this holds at 2, before the final newline, and at 3.
        case kEnd: return pos == end_ || (pos + 1 == end_ && text_[pos] == '\n');
        case kEndOnly: return pos == end_;
        default: {
            bool const before = pos > 0 && isWordByte(text_[pos - 1]);
            bool const after = pos < end_ && isWordByte(text_[pos]);
            // The edges of the text count as non-word. In an empty text both sides are false, so
            // kWordBoundary fails and its opposite holds.
            return (before != after) == (kind == kWordBoundary);
        }
        }
    }

    bool push(std::uint64_t a, std::uint64_t b) {
        RawArray* s = stack_.get();
        // At capacity 64 the 33rd entry needs 66 words and doubles the array to 128. Doubling
        // relies on runMatch having supplied a stack that is not of capacity zero.
        if (2 * (depth_ + 1) > s->capacity) {
            RawArray* grown = newRawArray(heap_, s->capacity * 2);
            // The old array stays in the root with its entries intact when there is no memory for
            // a larger one.
            if (grown == nullptr) return false;
            s = stack_.get();
            std::memcpy(grown->items(), s->items(), 2 * depth_ * sizeof(std::uint64_t));
            stack_.set(grown);
            s = grown;
        }
        s->items()[2 * depth_] = a;
        s->items()[2 * depth_ + 1] = b;
        ++depth_;
        return true;
    }

    Heap& heap_;
    Budget& budget_;
    std::uint64_t const* code_;
    std::uint32_t markBase_;
    std::uint32_t registerCount_;
    bool bytes_;
    unsigned char const* text_;
    std::size_t end_;
    MatchRequest const& request_;
    Rooted<RawArray>& stack_;
    std::uint64_t* regs_;
    std::size_t depth_ = 0;
};

}  // namespace

bool chargeSteps(Budget& budget, std::uint64_t count) noexcept {
    if (count == 0) return true;
    // With 5 steps left and a count of 7 this test fails; the 5 are used up below and the next
    // single charge is the one that reports the failure.
    if (budget.remaining >= 0 && static_cast<std::uint64_t>(budget.remaining) >= count) {
        budget.remaining -= static_cast<std::int64_t>(count);
        return true;
    }
    // The charge that fails is the first taken with nothing left.
    std::uint64_t const paid = budget.remaining > 0 ? static_cast<std::uint64_t>(budget.remaining) : 0;
    budget.remaining -= static_cast<std::int64_t>(paid);
    (void)chargeStep(budget);
    return false;
}

MatchOutcome runMatch(Heap& heap, Budget& budget, Program const* program, MatchRequest const& request,
                      Rooted<RawArray>& stack, RawArray* registers, MatchPoint* stopped) {
    if (stack.get() == nullptr || stack->capacity < 2 * kFirstStackEntries) {
        RawArray* fresh = newRawArray(heap, 2 * kFirstStackEntries);
        if (fresh == nullptr) return MatchOutcome::NoMemory;
        stack.set(fresh);
    }
    auto const* text = reinterpret_cast<unsigned char const*>(request.text.data());
    std::size_t const end = request.text.size();
    bool const isBytes = program->isBytes != 0;
    // A search for a pattern that begins with a plain character skips to
    // where that character is, charging the advances it skipped.
    std::uint64_t const first = program->code()[0];
    int lead = -1;
    // In UTF-8 text a code point from 0x80 up is not stored as one byte of that value, so memchr
    // could not find it. For a bytes pattern any byte value will do.
    if (request.search && opOf(first) == Op::Char && (isBytes || operandA(first) < 0x80)) lead = operandA(first);

    Matcher matcher(heap, budget, program, request, stack, registers);
    if (!chargeStep(budget)) {
        if (stopped != nullptr) *stopped = MatchPoint{0, request.start, 0};
        return MatchOutcome::Budget;
    }
    matcher.clearRegisters();
    std::size_t s = request.start;
    for (;;) {
        if (lead >= 0) {
            void const* found = s < end ? std::memchr(text + s, lead, end - s) : nullptr;
            std::size_t const to = found == nullptr ? end : static_cast<std::size_t>(static_cast<unsigned char const*>(found) - text);
            // The charge counts code points, as stepping one start at a time would. Skipping from
            // 0 to the 'a' in "xxéa" passes 4 bytes but costs 3 steps.
            std::uint64_t const advances = isBytes ? to - s : codePointsBetween(text, s, to);
            if (!chargeSteps(budget, advances)) {
                if (stopped != nullptr) *stopped = MatchPoint{0, to, 0};
                return MatchOutcome::Budget;
            }
            if (found == nullptr) return MatchOutcome::NotFound;
            s = to;
        }
        MatchOutcome const outcome = matcher.attempt(s);
        if (outcome != MatchOutcome::NotFound) {
            if (outcome != MatchOutcome::Found && stopped != nullptr) *stopped = matcher.point;
            return outcome;
        }
        // The end position itself has been tried before the search gives up, so a pattern that can
        // match nothing is found there too.
        if (!request.search || s >= end) return MatchOutcome::NotFound;
        std::size_t n = 1;
        // Moving on by a whole code point keeps `s` on a lead byte, which decode needs.
        if (!isBytes) (void)decode(text + s, n);
        s += n;
        if (!chargeStep(budget)) {
            if (stopped != nullptr) *stopped = MatchPoint{0, s, 0};
            return MatchOutcome::Budget;
        }
    }
}

}  // namespace vastrel::script::py::regex
