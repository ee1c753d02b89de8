// Writing and loading compiled code.
#include "script/py/compiler/code_format.h"

#include "script/py/objects/heap.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/tuple.h"

#include <fmt/format.h>

#include <bit>
#include <cstring>

namespace vastrel::script::py {
namespace {

// Turns a code object into a flat little-endian byte stream and rebuilds it on the heap from such
// bytes. Writer and Loader mirror each other field by field, so a change to the order or width in
// one needs the same change in the other. In both, code and constant call each other, since a
// constant may itself be a code object, and a depth count bounds that recursion. Loader moves one
// cursor over the input, checks counts against the bytes left before allocating, and runs
// verifyCode on a code object once it is filled. The Tag values are themselves bytes of the
// format, so reordering them changes what existing data means.
enum Tag : std::uint8_t { kNone, kFalse, kTrue, kEllipsis, kInt, kFloat, kStr, kBytes, kTuple, kCode };

// ---- writing

class Writer {
public:
    // Output is appended to the caller's vector, which is borrowed and must outlive the writer.
    // The early reserve saves regrowth during the many one-byte pushes.
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {
        if (out_.capacity() < 1024) out_.reserve(1024);
    }

    void u8(std::uint8_t v) { out_.push_back(v); }
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void u64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // The length prefix stands in for a terminator, so zero bytes inside the text survive. "ab"
    // becomes 02 00 00 00 61 62.
    void text(std::string_view bytes) {
        u32(static_cast<std::uint32_t>(bytes.size()));
        out_.insert(out_.end(), bytes.begin(), bytes.end());
    }
    void strList(Word tuple) {
        Tuple const* t = asTuple(tuple);
        u32(static_cast<std::uint32_t>(t->length));
        for (std::uint64_t i = 0; i < t->length; ++i) text(asStr(t->items()[i])->text());
    }

    // Returns false with message set when a value can't be written. Bytes already emitted, such as
    // a tuple's tag and count, stay in the output then, and writeCode cuts them off.
    bool constant(Word value, std::uint32_t depth, std::string& message) {
        if (depth > kMaxConstantDepth) {
            message = "constants nested too deeply";
            return false;
        }
        if (value.isNone()) {
            u8(kNone);
        } else if (value == Word::falseWord()) {
            u8(kFalse);
        } else if (value == Word::trueWord()) {
            u8(kTrue);
        } else if (value.isSmallInt()) {
            // Small and big integers share one form: tag, sign byte, digit count, then base 65536
            // digits with the lowest first. For -70000 the magnitude is 1 * 65536 + 4464, so the
            // sign is 1, the count is 2 and the digits are 4464 and 1.
            std::int64_t const n = value.smallIntValue();
            u8(kInt);
            u8(n < 0 ? 1 : 0);
            // The magnitude of a small integer is below 2^62, so it fits.
            std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
            std::uint32_t digits = 0;
            // Zero runs no iterations and is written with no digits, the one form of zero that
            // Loader::integer accepts.
            for (std::uint64_t m = magnitude; m != 0; m >>= 16) ++digits;
            u32(digits);
            for (std::uint32_t i = 0; i < digits; ++i) u16(static_cast<std::uint16_t>(magnitude >> (16 * i)));
        } else if (isBigInt(value)) {
            BigInt const* n = asBigInt(value);
            u8(kInt);
            u8(n->negative != 0 ? 1 : 0);
            u32(static_cast<std::uint32_t>(n->digitCount));
            for (std::uint64_t i = 0; i < n->digitCount; ++i) u16(n->digits()[i]);
        } else if (isFloat(value)) {
            u8(kFloat);
            // The raw bit pattern is stored, so negative zero and NaN payloads come back
            // unchanged. The loader reads these eight bytes as two u32 halves, low half first.
            u64(std::bit_cast<std::uint64_t>(asFloat(value)->value));
        } else if (isBytes(value)) {
            u8(kBytes);
            text(asBytes(value)->bytes());
        } else if (isEllipsis(value)) {
            u8(kEllipsis);
        } else if (isStr(value)) {
            u8(kStr);
            text(asStr(value)->text());
        } else if (isTuple(value)) {
            Tuple const* t = asTuple(value);
            u8(kTuple);
            u32(static_cast<std::uint32_t>(t->length));
            for (std::uint64_t i = 0; i < t->length; ++i)
                if (!constant(t->items()[i], depth + 1, message)) return false;
        } else if (isCode(value)) {
            u8(kCode);
            // Nested code counts as one level, just like a tuple, so code inside tuples inside
            // code all draws on the same depth limit.
            return code(asCode(value), depth + 1, message);
        } else {
            // Words that aren't heap objects have no type to name, hence the question mark.
            message = fmt::format("a constant of type '{}' cannot be written",
                                  value.isObject() ? value.asObject()->type->name : "?");
            return false;
        }
        return true;
    }

    // Writes the body without a tag, because the outermost code object follows the file header
    // directly. Only nested code gets a kCode byte, from constant.
    bool code(Code const* c, std::uint32_t depth, std::string& message) {
        // Loader::code reads these back by position as fields[0] to fields[6], so the order here
        // is part of the format.
        for (std::uint32_t v : {c->argCount, c->positionalOnlyCount, c->keywordOnlyCount, c->stackSize, c->flags,
                                c->firstLine, c->cacheSlots})
            u32(v);
        for (Word w : {c->name, c->qualifiedName, c->filename}) text(asStr(w)->text());
        for (Word w : {c->names, c->varnames, c->cellvars, c->freevars}) strList(w);
        Tuple const* constants = asTuple(c->constants);
        u32(static_cast<std::uint32_t>(constants->length));
        // The code's own constants use the depth passed in, not one more. At the top level a tuple
        // constant is at depth 0 and its items are at depth 1.
        for (std::uint64_t i = 0; i < constants->length; ++i)
            if (!constant(constants->items()[i], depth, message)) return false;
        u32(c->instructionCount);
        for (std::uint32_t i = 0; i < c->instructionCount; ++i) u32(c->instructions()[i]);
        u32(c->exceptionCount);
        for (std::uint32_t i = 0; i < c->exceptionCount; ++i) {
            ExceptionEntry const& e = c->exceptions()[i];
            for (std::uint32_t v : {e.start, e.end, e.handler, e.depth}) u32(v);
        }
        u32(c->lineRunCount);
        for (std::uint32_t i = 0; i < c->lineRunCount; ++i) {
            u32(c->lineRuns()[i].first);
            u32(c->lineRuns()[i].line);
        }
        return true;
    }

private:
    std::vector<std::uint8_t>& out_;
};

// ---- loading

class Loader {
public:
    // Bytes and message are borrowed from the caller, and message is written only on failure.
    Loader(Heap& heap, InternTable& interns, std::span<std::uint8_t const> bytes, std::string& message)
        : heap_(heap), interns_(interns), bytes_(bytes), message_(message) {}

    CodeFormatOutcome run(Rooted<Code>& out) {
        // Eight bytes are the magic plus the u32 format number, the smallest header there can be.
        if (bytes_.size() < 8 || std::memcmp(bytes_.data(), kCodeMagic, 4) != 0)
            return fail("not compiled code (bad magic)");
        pos_ = 4;
        std::uint32_t format = 0;
        if (!u32(format)) return outcome_;
        // Only an exact match is accepted, so neither older nor newer formats are converted.
        if (format != kCodeFormat)
            return fail(fmt::format("compiled code of format {}, this interpreter reads format {}", format, kCodeFormat));
        if (!code(out, 0)) return outcome_;
        // The code must use up the input exactly, so appended data is rejected even after a
        // well-formed code object.
        if (pos_ != bytes_.size()) return fail("bytes left over after the code");
        return CodeFormatOutcome::Ok;
    }

private:
    // The first failure wins: later calls keep its message and position. The reported offset is
    // the current pos_, which is why some callers move the cursor back first. Callers returning
    // bool write "return fail(...), false".
    CodeFormatOutcome fail(std::string message) {
        if (outcome_ == CodeFormatOutcome::Ok) {
            message_ = fmt::format("bad compiled code at byte {}: {}", pos_, message);
            outcome_ = CodeFormatOutcome::Malformed;
        }
        return outcome_;
    }
    // Gives no byte offset, since the input isn't at fault, and returns false so that callers can
    // return it directly.
    bool noMemory() {
        message_ = "out of memory";
        outcome_ = CodeFormatOutcome::NoMemory;
        return false;
    }
    // Relies on pos_ never passing the end, as the unsigned subtraction would otherwise wrap to a
    // huge size. Reads and skips keep to this by checking the length before moving.
    [[nodiscard]] std::size_t left() const { return bytes_.size() - pos_; }

    bool u8(std::uint8_t& v) {
        if (left() < 1) return fail("truncated"), false;
        v = bytes_[pos_++];
        return true;
    }
    bool u16(std::uint16_t& v) {
        if (left() < 2) return fail("truncated"), false;
        v = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return true;
    }
    bool u32(std::uint32_t& v) {
        if (left() < 4) return fail("truncated"), false;
        v = 0;
        // Each byte is widened to 32 bits unsigned first, because shifting a promoted int left by
        // 24 could run into its sign bit.
        for (int i = 0; i < 4; ++i) v |= std::uint32_t{bytes_[pos_ + i]} << (8 * i);
        pos_ += 4;
        return true;
    }
    // A count of items taking at least `itemBytes` each, checked against
    // the bytes left, so no count can make us allocate beyond the input.
    bool count(std::uint32_t& n, std::size_t itemBytes) {
        if (!u32(n)) return false;
        // The product is taken in 64 bits. In 32 bits a count of 0x40000000 with 4-byte items
        // would wrap to 0 and pass the check.
        if (std::uint64_t{n} * itemBytes > left()) return fail("truncated (count passes the end)"), false;
        return true;
    }
    // The view points into the input rather than copying it, so it is valid only while those bytes
    // are.
    bool rawText(std::string_view& out) {
        std::uint32_t n = 0;
        if (!count(n, 1)) return false;
        out = std::string_view(reinterpret_cast<char const*>(bytes_.data() + pos_), n);
        pos_ += n;
        return true;
    }
    // Names and filenames are interned, while string constants go through interns_.text instead.
    bool str(Word& out, bool intern) {
        std::size_t const at = pos_;
        std::string_view bytes;
        if (!rawText(bytes)) return false;
        StrOutcome outcome{};
        Str* s = intern ? interns_.internText(bytes, outcome) : interns_.text(bytes, outcome);
        if (outcome == StrOutcome::BadUtf8) {
            // Goes back to the length prefix so that the error names where the string starts, not
            // where it ends.
            pos_ = at;
            return fail("a string is not UTF-8"), false;
        }
        if (s == nullptr) return noMemory();
        out = Word::object(&s->header);
        return true;
    }
    bool strList(Rooted<Tuple>& out) {
        std::uint32_t n = 0;
        // An item takes at least the 4 bytes of its length prefix, even when the string is empty.
        if (!count(n, 4)) return false;
        out.set(newTuple(heap_, n));
        if (out.get() == nullptr) return noMemory();
        for (std::uint32_t i = 0; i < n; ++i) {
            Word w;
            if (!str(w, true)) return false;
            // The new string goes straight into the rooted tuple with no allocation in between, so
            // w needs no root of its own.
            out->items()[i] = w;
        }
        return true;
    }

    // Mirror of Writer::constant with the same depth limit, here keeping hostile or damaged
    // nesting from exhausting the stack.
    bool constant(RootedWord& out, std::uint32_t depth) {
        if (depth > kMaxConstantDepth) return fail("constants nested too deeply"), false;
        std::uint8_t tag = 0;
        if (!u8(tag)) return false;
        switch (tag) {
        case kNone:
            out.set(Word::none());
            return true;
        case kFalse:
            out.set(Word::falseWord());
            return true;
        case kTrue:
            out.set(Word::trueWord());
            return true;
        case kInt:
            return integer(out);
        case kStr: {
            Word w;
            if (!str(w, false)) return false;
            out.set(w);
            return true;
        }
        case kTuple: {
            std::uint32_t n = 0;
            // One byte is the least an item can take, as None is only a tag.
            if (!count(n, 1)) return false;
            // The tuple and the current item are both rooted, because reading further items
            // allocates and may recurse.
            Rooted<Tuple> tuple(heap_, newTuple(heap_, n));
            if (tuple.get() == nullptr) return noMemory();
            RootedWord item(heap_);
            for (std::uint32_t i = 0; i < n; ++i) {
                if (!constant(item, depth + 1)) return false;
                tuple->items()[i] = item.get();
            }
            out.set(tuple.word());
            return true;
        }
        case kCode: {
            Rooted<Code> nested(heap_);
            if (!code(nested, depth + 1)) return false;
            out.set(nested.word());
            return true;
        }
        case kEllipsis:
            out.set(ellipsis());
            return true;
        case kFloat: {
            std::uint32_t low = 0, high = 0;
            if (!u32(low) || !u32(high)) return false;
            Float* f = newFloat(heap_, std::bit_cast<double>(std::uint64_t{high} << 32 | low));
            if (f == nullptr) return noMemory();
            out.set(Word::object(&f->header));
            return true;
        }
        case kBytes: {
            std::string_view bytes;
            if (!rawText(bytes)) return false;
            Bytes* b = newBytes(heap_, bytes);
            if (b == nullptr) return noMemory();
            out.set(Word::object(&b->header));
            return true;
        }
        default:
            // Steps back over the tag so that the error points at it.
            --pos_;
            return fail(fmt::format("unknown constant tag {}", tag)), false;
        }
    }

    bool integer(RootedWord& out) {
        std::uint8_t sign = 0;
        std::uint32_t digits = 0;
        if (!u8(sign) || !count(digits, 2)) return false;
        if (sign > 1) return fail("bad integer sign"), false;
        // Together with the leading digit check below, this leaves one accepted encoding per
        // integer.
        if (digits == 0 && sign != 0) return fail("negative zero"), false;
        // The count was checked against the bytes left, so this is bounded.
        BigInt* n = newBigInt(heap_, sign != 0, digits);
        if (n == nullptr) return noMemory();
        std::uint16_t digit = 0;
        // Reading digits allocates nothing on the heap, so the raw pointer n can be used without a
        // root until normalizeInt takes it.
        for (std::uint32_t i = 0; i < digits; ++i) {
            if (!u16(digit)) return false;
            n->digits()[i] = digit;
        }
        // Digits run from lowest to highest, so digit now holds the top one. The digits 5, 0 are
        // rejected because 5 alone says the same.
        if (digits != 0 && digit == 0) return fail("integer with a leading zero digit"), false;
        out.set(normalizeInt(n));
        return true;
    }

    // Reads in the order Writer::code writes, but creates the Code object last, once its parts
    // exist and its three array sizes are known.
    bool code(Rooted<Code>& out, std::uint32_t depth) {
        std::size_t const start = pos_;
        std::uint32_t fields[7];
        for (std::uint32_t& f : fields)
            if (!u32(f)) return false;
        Word name, qualifiedName, filename;
        if (!str(name, true)) return false;
        // Each string is rooted before the next one is read, since that read may allocate.
        RootedWord rootName(heap_, name);
        if (!str(qualifiedName, true)) return false;
        RootedWord rootQualified(heap_, qualifiedName);
        if (!str(filename, true)) return false;
        RootedWord rootFile(heap_, filename);
        Rooted<Tuple> names(heap_), varnames(heap_), cellvars(heap_), freevars(heap_), constants(heap_);
        if (!strList(names) || !strList(varnames) || !strList(cellvars) || !strList(freevars)) return false;
        std::uint32_t constantCount = 0;
        if (!count(constantCount, 1)) return false;
        constants.set(newTuple(heap_, constantCount));
        if (constants.get() == nullptr) return noMemory();
        RootedWord item(heap_);
        for (std::uint32_t i = 0; i < constantCount; ++i) {
            if (!constant(item, depth)) return false;
            constants->items()[i] = item.get();
        }
        std::uint32_t instructionCount = 0;
        if (!count(instructionCount, 4)) return false;
        // The three arrays are skipped at first and only their offsets noted, because newCode
        // needs all three counts at once. The count check has already shown that the skip stays
        // within the input.
        std::size_t const instructionsAt = pos_;
        pos_ += std::size_t{instructionCount} * 4;
        std::uint32_t exceptionCount = 0;
        // The writer emits four u32 values per entry, so the struct must stay exactly that size
        // for the skip to land on the next count. LineRun must likewise match its two u32 values.
        if (!count(exceptionCount, sizeof(ExceptionEntry))) return false;
        std::size_t const exceptionsAt = pos_;
        pos_ += std::size_t{exceptionCount} * sizeof(ExceptionEntry);
        std::uint32_t lineRunCount = 0;
        if (!count(lineRunCount, sizeof(LineRun))) return false;
        std::size_t const linesAt = pos_;
        std::size_t const end = pos_ + std::size_t{lineRunCount} * sizeof(LineRun);

        out.set(newCode(heap_, instructionCount, exceptionCount, lineRunCount));
        if (out.get() == nullptr) return noMemory();
        // No heap allocation happens while the fields and arrays are filled, so the raw pointer is
        // enough here.
        Code* c = out.get();
        c->argCount = fields[0];
        c->positionalOnlyCount = fields[1];
        c->keywordOnlyCount = fields[2];
        c->stackSize = fields[3];
        c->flags = fields[4];
        c->firstLine = fields[5];
        c->cacheSlots = fields[6];
        c->name = rootName.get();
        c->qualifiedName = rootQualified.get();
        c->filename = rootFile.get();
        c->names = names.word();
        c->varnames = varnames.word();
        c->cellvars = cellvars.word();
        c->freevars = freevars.word();
        c->constants = constants.word();
        pos_ = instructionsAt;
        // The result can be ignored because count has already proved that these bytes are present.
        // The same holds for the two loops below.
        for (std::uint32_t i = 0; i < instructionCount; ++i) (void)u32(c->instructions()[i]);
        pos_ = exceptionsAt;
        for (std::uint32_t i = 0; i < exceptionCount; ++i) {
            ExceptionEntry& e = c->exceptions()[i];
            for (std::uint32_t* v : {&e.start, &e.end, &e.handler, &e.depth}) (void)u32(*v);
        }
        pos_ = linesAt;
        for (std::uint32_t i = 0; i < lineRunCount; ++i) {
            (void)u32(c->lineRuns()[i].first);
            (void)u32(c->lineRuns()[i].line);
        }
        pos_ = end;
        // Nested code has been through this check in its own call before the enclosing object
        // reaches it. On a problem the cursor returns to the start of this code object, so the
        // offset shows which one was refused.
        if (std::string problem = verifyCode(c); !problem.empty()) {
            pos_ = start;
            return fail(problem), false;
        }
        return true;
    }

    Heap& heap_;
    InternTable& interns_;
    std::span<std::uint8_t const> bytes_;
    std::string& message_;
    // Offset of the next unread byte, also used as the position in error messages.
    std::size_t pos_ = 0;
    CodeFormatOutcome outcome_ = CodeFormatOutcome::Ok;
};

}  // namespace

// Appends to out, keeping what was there before. On failure out is cut back to its old length and
// message says why.
CodeFormatOutcome writeCode(Code const* code, std::vector<std::uint8_t>& out, std::string& message) {
    Writer writer(out);
    std::size_t const start = out.size();
    // The loader compares four magic bytes and resumes at offset 4, so this loop has to emit
    // exactly four.
    for (char c : kCodeMagic) writer.u8(static_cast<std::uint8_t>(c));
    writer.u32(kCodeFormat);
    if (!writer.code(code, 0, message)) {
        out.resize(start);
        return CodeFormatOutcome::Malformed;
    }
    return CodeFormatOutcome::Ok;
}

CodeFormatOutcome loadCode(Heap& heap, InternTable& interns, Budget&, std::span<std::uint8_t const> bytes,
                           Rooted<Code>& out, std::string& message) {
    Rooted<Code> code(heap);
    CodeFormatOutcome const outcome = Loader(heap, interns, bytes, message).run(code);
    // A code object that fails verification has already been stored in the local root, so out is
    // set to null explicitly and callers never receive a rejected one.
    out.set(outcome == CodeFormatOutcome::Ok ? code.get() : nullptr);
    return outcome;
}

}  // namespace vastrel::script::py
