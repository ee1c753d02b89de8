// The checks a code object passes before the machine may run it.
#include "script/py/compiler/code_format.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/tuple.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace vastrel::script::py {
namespace {

// Works out whether a code object is well formed, answering with an empty string or the first
// fault met. One Verifier goes through it in four stages whose order matters: the fields are
// proved to be strings and tuples before their lengths are read, then opcodes, prefixes and
// operands are proved, then the exception and line tables, and last the stack walk follows jumps
// and handlers with no further bounds checks of its own. That walk keeps a depth for each
// instruction and a list of instructions still to follow. The code object is only read.
bool isStrTuple(Word word) {
    if (!isTuple(word)) return false;
    Tuple const* tuple = asTuple(word);
    for (std::uint64_t i = 0; i < tuple->length; ++i)
        if (!isStr(tuple->items()[i])) return false;
    return true;
}

// Does not check the kind, so it may be called only on words that checkFields has already shown to
// be tuples.
std::uint64_t lengthOf(Word tuple) { return asTuple(tuple)->length; }

// One instruction with its prefix folded in.
struct Decoded {
    Opcode op;
    // The instruction's own argument gives the low 24 bits, and an ExtendedArg before it gives the
    // bits above.
    std::uint64_t argument;
    std::uint32_t next;  // index of the following instruction
};

class Verifier {
public:
    // Keeps a raw pointer to the instruction words, so the code object must stay in place while
    // the checks run.
    explicit Verifier(Code const* code) : code_(code), words_(code->instructions()), count_(code->instructionCount) {}

    std::string run() {
        if (std::string e = checkFields(); !e.empty()) return e;
        if (std::string e = checkInstructions(); !e.empty()) return e;
        if (std::string e = checkTables(); !e.empty()) return e;
        return checkStack();
    }

private:
    std::string checkFields() {
        for (Word w : {code_->name, code_->qualifiedName, code_->filename})
            if (!isStr(w)) return "a code object's name or file name is not a string";
        for (Word w : {code_->names, code_->varnames, code_->cellvars, code_->freevars})
            if (!isStrTuple(w)) return "a code object's name list is not a tuple of strings";
        if (!isTuple(code_->constants)) return "a code object's constants are not a tuple";
        if ((code_->flags & ~code_flags::kAll) != 0) return fmt::format("unknown code flags {:#x}", code_->flags);
        // Added up in 64 bits, so that two huge counts cannot wrap round to a small sum and pass.
        // With argCount 2, keywordOnlyCount 1 and both star flags set, varnames needs at least
        // five names.
        std::uint64_t arguments = std::uint64_t{code_->argCount} + code_->keywordOnlyCount;
        if ((code_->flags & code_flags::kVarArgs) != 0) ++arguments;
        if ((code_->flags & code_flags::kVarKeywords) != 0) ++arguments;
        if (arguments > lengthOf(code_->varnames)) return "more arguments than local variables";
        if (code_->positionalOnlyCount > code_->argCount) return "more positional-only arguments than arguments";
        // The stack walk begins at instruction 0, which therefore has to exist.
        if (count_ == 0) return "a code object without instructions";
        return {};
    }

    // Reads the word behind an ExtendedArg without a bounds check, so checkInstructions must have
    // made sure of that word first. A prefix with argument 1 at index 4, followed by an
    // instruction with argument 5, gives argument 16777221 and next 6.
    bool decode(std::uint32_t index, Decoded& out) const {
        std::uint32_t word = words_[index];
        std::uint64_t high = 0;
        if (static_cast<Opcode>(opcodeOf(word)) == Opcode::ExtendedArg) {
            high = std::uint64_t{argumentOf(word)} << 24;
            ++index;
            word = words_[index];
        }
        out.op = static_cast<Opcode>(opcodeOf(word));
        out.argument = high | argumentOf(word);
        out.next = index + 1;
        return true;
    }

    std::string checkArgument(std::uint32_t index, Opcode op, std::uint64_t argument) {
        auto bad = [&](std::string_view what) {
            return fmt::format("instruction {} ({}): {} {}", index, opcodeInfo(op).name, what, argument);
        };
        switch (opcodeInfo(op).argument) {
        case ArgumentKind::None:
            if (argument != 0) return bad("takes no argument, has");
            break;
        case ArgumentKind::Constant:
            if (argument >= lengthOf(code_->constants)) return bad("constant index out of range:");
            break;
        case ArgumentKind::Name:
            if (argument >= lengthOf(code_->names)) return bad("name index out of range:");
            break;
        case ArgumentKind::Local:
            if (argument >= lengthOf(code_->varnames)) return bad("local index out of range:");
            break;
        case ArgumentKind::Deref:
            // Cells and free variables share one numbering, cells first: with 2 cellvars and 1
            // freevar the valid indexes are 0 to 2.
            if (argument >= lengthOf(code_->cellvars) + lengthOf(code_->freevars)) return bad("cell index out of range:");
            break;
        case ArgumentKind::Jump:
            // A jump onto the word behind an ExtendedArg would run that instruction without its
            // high bits.
            if (argument >= count_ || isPrefixed(static_cast<std::uint32_t>(argument)))
                return bad("jump target is not an instruction:");
            break;
        // How many items a count takes or leaves is judged later by checkStack, through
        // stackInputs and stackEffect.
        case ArgumentKind::Count:
        case ArgumentKind::Unpack:
            break;
        case ArgumentKind::Position:
            // Positions count from 1 at the top of the stack. Swap exchanges the top with another
            // item, so it starts at 2.
            if (argument < (op == Opcode::Swap ? 2u : 1u)) return bad("stack position out of range:");
            break;
        case ArgumentKind::Unary:
            if (argument > static_cast<std::uint64_t>(UnaryOp::Invert)) return bad("unknown unary operator");
            break;
        case ArgumentKind::Binary:
            // The in-place bit is masked off first, so `a += b` and `a + b` are held to the same
            // range of operators.
            if ((argument & ~std::uint64_t{kInPlace}) > static_cast<std::uint64_t>(BinaryOp::Or))
                return bad("unknown binary operator");
            break;
        case ArgumentKind::Compare:
            if (argument > static_cast<std::uint64_t>(CompareOp::GreaterEqual)) return bad("unknown comparison");
            break;
        case ArgumentKind::Raise:
            if (argument > 2) return bad("raises at most 2 items, not");
            break;
        case ArgumentKind::Format:
            if (argument > (kFormatAscii | kFormatSpec)) return bad("unknown conversion");
            break;
        case ArgumentKind::Slice:
            if (argument != 2 && argument != 3) return bad("slices have 2 or 3 items, not");
            break;
        case ArgumentKind::Make:
            if (argument > (kMakeDefaults | kMakeKeywordDefaults | kMakeClosure)) return bad("unknown function flags");
            break;
        case ArgumentKind::Flag:
            if (argument > 1) return bad("flag out of range:");
            break;
        case ArgumentKind::Extended:
            // Only one prefix is folded in, so an ExtendedArg still standing here means two
            // prefixes in a row.
            return bad("follows another ExtendedArg:");
        }
        return {};
    }

    // Whether the instruction at `index` is the second half of a prefixed one.
    bool isPrefixed(std::uint32_t index) const {
        return index > 0 && static_cast<Opcode>(opcodeOf(words_[index - 1])) == Opcode::ExtendedArg;
    }

    // Moves on by `next`, so a prefix and its instruction count as one. Opcodes are compared with
    // kOpcodeCount before they are looked up with opcodeInfo, and a prefix must have a word after
    // it before decode reads that word.
    std::string checkInstructions() {
        std::uint32_t cached = 0;
        for (std::uint32_t i = 0; i < count_;) {
            std::uint32_t const op = opcodeOf(words_[i]);
            if (op >= kOpcodeCount) return fmt::format("instruction {}: unknown opcode {}", i, op);
            if (static_cast<Opcode>(op) == Opcode::ExtendedArg) {
                if (i + 1 >= count_) return fmt::format("instruction {}: ExtendedArg at the end", i);
                std::uint32_t const nextOp = opcodeOf(words_[i + 1]);
                if (nextOp >= kOpcodeCount) return fmt::format("instruction {}: unknown opcode {}", i + 1, nextOp);
            }
            Decoded d{};
            decode(i, d);
            if (std::string e = checkArgument(i, d.op, d.argument); !e.empty()) return e;
            // Only a generator's frame has a generator to suspend.
            if (d.op == Opcode::YieldValue && (code_->flags & code_flags::kGenerator) == 0)
                return fmt::format("instruction {} (YieldValue): yields outside a generator", i);
            if (opcodeInfo(d.op).cached) ++cached;
            i = d.next;
        }
        if (cached != code_->cacheSlots)
            return fmt::format("the code declares {} cache slots but has {}", code_->cacheSlots, cached);
        return {};
    }

    std::string checkTables() {
        ExceptionEntry const* entries = code_->exceptions();
        for (std::uint32_t i = 0; i < code_->exceptionCount; ++i) {
            ExceptionEntry const& e = entries[i];
            // Ranges are half open: `end` may equal the instruction count, but neither bound may
            // fall between a prefix and its instruction.
            if (e.start >= e.end || e.end > count_ || isPrefixed(e.start) || (e.end < count_ && isPrefixed(e.end)))
                return fmt::format("exception entry {}: bad range {} to {}", i, e.start, e.end);
            // handlerOf searches by halves and needs the entries sorted and disjoint. Ranges that
            // touch, such as 0 to 4 and 4 to 9, are fine.
            if (i > 0 && e.start < entries[i - 1].end)
                return fmt::format("exception entry {}: out of order or overlapping", i);
            if (e.handler >= count_ || isPrefixed(e.handler))
                return fmt::format("exception entry {}: handler {} is not an instruction", i, e.handler);
            // A handler starts with the kept items and the exception above them, hence one more
            // than `depth`.
            if (std::uint64_t{e.depth} + 1 > code_->stackSize)
                return fmt::format("exception entry {}: depth {} passes the stack size", i, e.depth);
        }
        // A handler raising again must lead outwards: the chain of entries
        // covering each handler never comes back to an entry met before,
        // or a used-up budget would send the machine round it for ever.
        for (std::uint32_t i = 0; i < code_->exceptionCount; ++i) {
            // A chain without repeats meets each entry at most once, so it ends within
            // exceptionCount steps. Two entries whose handlers lie in each other's ranges are
            // refused when steps reaches 2.
            ExceptionEntry const* at = &entries[i];
            for (std::uint32_t steps = 0; at != nullptr; ++steps) {
                if (steps >= code_->exceptionCount)
                    return fmt::format("exception entry {}: its handlers lead back into themselves", i);
                at = handlerOf(at->handler);
            }
        }
        LineRun const* runs = code_->lineRuns();
        for (std::uint32_t i = 0; i < code_->lineRunCount; ++i) {
            if (runs[i].first >= count_ || (i > 0 && runs[i].first <= runs[i - 1].first))
                return fmt::format("line run {}: bad first instruction {}", i, runs[i].first);
        }
        return {};
    }

    // The exception entry covering instruction `index`, or null; the
    // entries are ordered and disjoint by now.
    ExceptionEntry const* handlerOf(std::uint32_t index) const {
        ExceptionEntry const* first = code_->exceptions();
        ExceptionEntry const* last = first + code_->exceptionCount;
        // Finds the first entry starting after `index`; only the one before it can cover `index`.
        // With entries 2 to 5 and 8 to 10, index 6 finds the second, steps back to the first and
        // is past its end, so the answer is null.
        ExceptionEntry const* after =
            std::upper_bound(first, last, index, [](std::uint32_t i, ExceptionEntry const& e) { return i < e.start; });
        if (after == first || index >= (after - 1)->end) return nullptr;
        return after - 1;
    }

    // Notes the depth with which a path arrives at `target`. The first arrival queues the
    // instruction and later ones must agree with it, so each instruction is queued once and the
    // walk ends even when the code loops.
    std::string reach(std::uint32_t target, std::int64_t depth, std::uint32_t from) {
        if (depth_[target] < 0) {
            depth_[target] = depth;
            work_.push_back(target);
        } else if (depth_[target] != depth) {
            return fmt::format("instruction {}: stack depth {} from instruction {}, {} from another path", target,
                               depth, from, depth_[target]);
        }
        return {};
    }

    std::string checkStack() {
        std::int64_t const limit = code_->stackSize;
        depth_.assign(count_, -1);
        if (std::string e = reach(0, 0, 0); !e.empty()) return e;
        while (!work_.empty()) {
            std::uint32_t const at = work_.back();
            work_.pop_back();
            std::int64_t const depth = depth_[at];
            Decoded d{};
            decode(at, d);
            // An exception may leave any covered instruction, so the handler counts as reached
            // from each of them. Entering a handler only cuts the stack down, so the depth here
            // must not be less than what the handler keeps.
            if (ExceptionEntry const* entry = handlerOf(at)) {
                if (depth < entry->depth)
                    return fmt::format("instruction {}: stack depth {} below its handler's {}", at, depth, entry->depth);
                if (std::string e = reach(entry->handler, std::int64_t{entry->depth} + 1, at); !e.empty()) return e;
            }
            // The net effect alone would miss some reads below the bottom: Swap 2 leaves the depth
            // as it was and still needs two items.
            if (stackInputs(d.op, d.argument) > static_cast<std::uint64_t>(depth))
                return fmt::format("instruction {} ({}): stack underflow", at, opcodeInfo(d.op).name);
            // First the way onwards, then the jump. The two can end at different depths:
            // JumpIfFalseOrPop keeps its item when it jumps and drops it when it goes on.
            for (bool jumped : {false, true}) {
                if (!jumped && opcodeInfo(d.op).terminal) continue;
                std::optional<std::int64_t> effect = stackEffect(d.op, d.argument, jumped);
                if (!effect) continue;
                std::int64_t const after = depth + *effect;
                if (after > limit)
                    return fmt::format("instruction {} ({}): stack depth {} passes the declared {}", at,
                                       opcodeInfo(d.op).name, after, limit);
                std::uint32_t const target = jumped ? static_cast<std::uint32_t>(d.argument) : d.next;
                if (!jumped && target >= count_) return fmt::format("instruction {}: runs past the end", at);
                if (std::string e = reach(target, after, at); !e.empty()) return e;
            }
        }
        return {};
    }

    Code const* code_;
    std::uint32_t const* words_;
    std::uint32_t count_;
    // The depth on entry to each instruction, or -1 while no path has reached it.
    std::vector<std::int64_t> depth_;
    std::vector<std::uint32_t> work_;
};

}  // namespace

std::string verifyCode(Code const* code) { return Verifier(code).run(); }

}  // namespace vastrel::script::py
