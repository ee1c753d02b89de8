// The operations of bytes beyond the literal object itself.

#include "script/py/objects/bytes_object.h"

#include <fmt/format.h>
#include <algorithm>
#include <cstring>

namespace vastrel::script::py {

// Holds the repr, operators and constructor of bytes, and the fromhex parser that bytes and
// bytearray share. Concatenation, construction and hex parsing gather their content in a
// std::string, which is turned into a heap object as the last step, while repetition fills its
// heap object directly. A failure raises the exception on the runtime first and then returns an
// empty Word, or -1 from bytesContains, so callers must test the result before using it.
// bytesBinary answers notImplemented() for operand pairs it does not handle.
void appendBytesRepr(std::string_view bytes, std::string& out) {
    // Double quotes are chosen only when they save escaping: it's becomes b"it's", but content
    // with both kinds of quote keeps the single quote and escapes it.
    bool const useDouble = bytes.find('\'') != std::string_view::npos && bytes.find('"') == std::string_view::npos;
    char const quote = useDouble ? '"' : '\'';
    out += 'b';
    out += quote;
    for (char c : bytes) {
        // The range test below needs the unsigned value: where char is signed, byte 0xE9 would be
        // negative and could not be formatted as \xe9.
        auto const b = static_cast<unsigned char>(c);
        // Only the quote in use is escaped; the other kind passes through unchanged.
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

#include "script/py/objects/bytearray_object.h"
#include "script/py/vm/class_object.h"
#include "script/py/vm/exceptions.h"
#include "script/py/objects/hash.h"
#include "script/py/vm/index_conversion.h"
#include "script/py/objects/list.h"
#include "script/py/vm/method_args.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/slices.h"
#include "script/py/vm/special_methods.h"
#include "script/py/objects/str_methods.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/text_codecs.h"
#include "script/py/objects/text_format.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <array>
#include <vector>

namespace vastrel::script::py {
namespace {

using Args = std::span<Word const>;

// Takes work from the runtime's budget. A zero or negative amount costs nothing; false means the
// exception is already raised and the caller must give up.
bool charge(Runtime& rt, std::int64_t amount) {
    if (amount <= 0 || chargeWork(rt.budget(), amount)) return true;
    rt.raiseBudgetExceeded();
    return false;
}

// Copies the content into a new heap object and turns a failed allocation into the memory
// exception, so callers can return the result as it is.
Word bytesWord(Runtime& rt, std::string_view bytes) {
    Bytes* b = newBytes(rt.heap(), bytes);
    if (b == nullptr) return rt.raiseNoMemory();
    return Word::object(&b->header);
}

// Parses two digits per byte, skipping whitespace between pairs; `array` only decides which type
// the finished content becomes.
Word fromhexCommon(Runtime& rt, Args args, Word names, bool array) {
    if ((!names.isEmpty() && asTuple(names)->length > 0) || args.size() != 1)
        return rt.raiseFormat(&typeErrorType, "fromhex() takes exactly one argument ({} given)", args.size());
    Word const given = plainValue(args[0]);
    if (!isStr(given)) return rt.raiseFormat(&typeErrorType, "fromhex() argument must be str, not {}", typeName(args[0]));
    std::string const text(asStr(given)->text());
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        // Whitespace counts only where a pair may start. "1f 20" gives two bytes, but in "1 f" the
        // space is read as the low digit and reported at position 1. The cast is needed because
        // isspace is undefined for negative values.
        if (std::isspace(static_cast<unsigned char>(text[i])) != 0) {
            ++i;
            continue;
        }
        int const high = digit(text[i]);
        // A digit without a partner gets -1 instead of a read past the end. "abc" fails on its
        // second round with position 3, the length of the text.
        int const low = i + 1 < text.size() ? digit(text[i + 1]) : -1;
        if (high < 0 || low < 0) {
            std::size_t const at = high < 0 ? i : i + 1;
            return rt.raiseFormat(&valueErrorType, "non-hexadecimal number found in fromhex() arg at position {}", at);
        }
        // For "1f" this is 1 * 16 + 15 = 31. The largest pair, "ff", gives 255, so the value fits
        // one byte.
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return array ? newByteArrayWord(rt, out) : bytesWord(rt, out);
}

Word bytesFromhex(Runtime& rt, Word, Args args, Word names) { return fromhexCommon(rt, args, names, false); }
Word bytearrayFromhex(Runtime& rt, Word, Args args, Word names) { return fromhexCommon(rt, args, names, true); }

}  // namespace

NativeFunction const bytesFromhexFunction{{&nativeFunctionType}, "fromhex", bytesFromhex};
NativeFunction const bytearrayFromhexFunction{{&nativeFunctionType}, "fromhex", bytearrayFromhex};

// Hashes the content and not the object's identity, so two bytes objects with equal content hash
// alike.
std::int64_t bytesHash(Runtime&, Word self) { return hashText(asBytes(self)->bytes()); }
int bytesTruth(Runtime&, Word self) { return asBytes(self)->length != 0 ? 1 : 0; }
std::int64_t bytesLength(Runtime&, Word self) { return static_cast<std::int64_t>(asBytes(self)->length); }

Word bytesBinary(Runtime& rt, BinaryOp op, bool, Word left, Word right) {
    // The right side may be another bytes-like object, but the result is bytes, following the left
    // operand.
    if (op == BinaryOp::Add && isBytes(left) && isBytesLike(right)) {
        std::string out(asBytes(left)->bytes());
        out += bytesOf(right);
        return bytesWord(rt, out);
    }
    if (op == BinaryOp::Remainder && isBytes(left)) return percentFormat(rt, left, right);
    // An operand of a heap class is left out of this error and falls through to notImplemented(),
    // so its own class can still be consulted.
    if (op == BinaryOp::Add && isBytes(left) && !isBytesLike(right) && !isHeapClass(typeOfWord(right)))
        return rt.raiseFormat(&typeErrorType, "can't concat {} to bytes", typeName(right));
    if (op == BinaryOp::Multiply) {
        // Repetition works in both orders, 3 * b"ab" as well as b"ab" * 3, so the operands are
        // sorted into content and count first.
        Word const b = isBytes(left) ? left : right;
        Word const n = isBytes(left) ? right : left;
        if (isBytes(b) && (n.isSmallInt() || n.isBool())) {
            std::int64_t const times = n.isBool() ? (n == Word::trueWord() ? 1 : 0) : n.smallIntValue();
            std::uint64_t const unit = asBytes(b)->length;
            // Zero and negative counts give an empty result.
            std::uint64_t const count = times > 0 ? static_cast<std::uint64_t>(times) : 0;
            // Dividing instead of multiplying keeps the test itself from overflowing, and once it
            // has passed, unit * count cannot overflow either. The test for zero also avoids
            // dividing by the length of empty content.
            if (unit != 0 && count > rt.heap().capacity() / unit) return rt.raiseNoMemory();
            // Written straight into the heap, doubling what is there.
            RootedWord keep(rt.heap(), b);
            Bytes* made = rt.heap().make<Bytes>(&bytesType, static_cast<std::size_t>(unit * count));
            if (made == nullptr) return rt.raiseNoMemory();
            made->length = unit * count;
            // The source is read through the root, which keeps it alive should the allocation
            // above start a collection.
            if (made->length > 0) std::memcpy(made->data(), asBytes(keep.get())->data(), static_cast<std::size_t>(unit));
            // Each round copies what is already written, so b"ab" * 5 grows from 2 to 4, 8 and 10
            // bytes; std::min cuts the last copy to the 2 bytes still needed. The copied ranges
            // never overlap, as memcpy requires.
            for (std::uint64_t done = unit; done < made->length;) {
                std::uint64_t const copy = std::min(done, made->length - done);
                std::memcpy(made->data() + done, made->data(), static_cast<std::size_t>(copy));
                done += copy;
            }
            return Word::object(&made->header);
        }
    }
    return notImplemented();
}

Word bytesCompare(Runtime& rt, CompareOp op, Word left, Word right) {
    if (!isBytesLike(left) || !isBytesLike(right)) {
        // Equality with a foreign type is an answer, not an error: == gives False and != gives
        // True. The ordering operators raise.
        if (op == CompareOp::Equal || op == CompareOp::NotEqual) return Word::boolean(op == CompareOp::NotEqual);
        // Indexed by the enum value, so the order must match that of CompareOp.
        static constexpr std::string_view kSymbols[] = {"<", "<=", "==", "!=", ">", ">="};
        return rt.raiseFormat(&typeErrorType, "'{}' not supported between instances of '{}' and '{}'",
                              kSymbols[static_cast<int>(op)], typeName(left), typeName(right));
    }
    // The comparison treats bytes as unsigned and ranks a prefix first: b"ab" < b"abc", and
    // b"\xff" is greater than b"a".
    int const c = bytesOf(left).compare(bytesOf(right));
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
    // A big integer cannot be a valid position, so it is an index error and not a type error.
    if (isBigInt(key)) return rt.raise(&indexErrorType, "cannot fit 'int' into an index-sized integer");
    if (!key.isSmallInt() && !key.isBool())
        return rt.raiseFormat(&typeErrorType, "byte indices must be integers or slices, not {}", typeName(key));
    std::int64_t i = key.isBool() ? (key == Word::trueWord() ? 1 : 0) : key.smallIntValue();
    auto const n = static_cast<std::int64_t>(asBytes(self)->length);
    // With length 3, index -1 becomes 2, while -4 becomes -1 and is refused by the next test.
    if (i < 0) i += n;
    if (i < 0 || i >= n) return rt.raise(&indexErrorType, "index out of range");
    // Without the cast, bytes from 0x80 up could come out negative where char is signed.
    return Word::smallInt(static_cast<unsigned char>(asBytes(self)->bytes()[static_cast<std::size_t>(i)]));
}

// Returns 1 when found, 0 when not and -1 when an exception was raised. An integer is searched for
// as a single byte, anything else as a run of bytes.
int bytesContains(Runtime& rt, Word self, Word item) {
    std::string needle;
    if (item.isSmallInt()) {
        std::int64_t const v = item.smallIntValue();
        if (v < 0 || v > 255) return rt.raise(&valueErrorType, "byte must be in range(0, 256)"), -1;
        needle = std::string(1, static_cast<char>(v));
    } else if (!bytesLikeArgument(rt, item, needle)) {
        return -1;
    }
    std::string_view const hay = asBytes(self)->bytes();
    std::size_t const at = searchForward(hay, needle, 0);
    if (hay.size() >= needle.size()) {
        // Counts the start positions tried. For a needle of 3 in 10 bytes that is 8 when nothing
        // is found, and 5 when the match is at offset 4. A needle longer than the content has no
        // positions and is not charged.
        std::uint64_t const candidates = at == std::string_view::npos ? hay.size() - needle.size() + 1 : at + 1;
        if (!charge(rt, searchCharge(candidates, needle.size()))) return -1;
    }
    return at != std::string_view::npos ? 1 : 0;
}

Word constructBytes(Runtime& rt, std::span<Word const> args, Word names) {
    std::array<Word, 3> a{};
    if (!method_args::bind<3>(rt, "bytes", args, names, {"source", "encoding", "errors"}, 0, a)) return Word();
    if (a[0].isEmpty()) {
        // With both extras given and no source, the complaint is about the encoding.
        if (!a[1].isEmpty() || !a[2].isEmpty())
            return rt.raise(&typeErrorType, a[1].isEmpty() ? "errors without a string argument" : "encoding without a string argument");
        return bytesWord(rt, {});
    }
    Word source = a[0];
    if (isStr(source)) {
        if (a[1].isEmpty()) return rt.raise(&typeErrorType, "string argument without an encoding");
        std::string encoding;
        std::string errors;
        if (!codecArguments(rt, "bytes", a[1], a[2], encoding, errors)) return Word();
        std::string out;
        if (!encodeText(rt, asStr(source)->text(), encoding, errors, out)) return Word();
        return bytesWord(rt, out);
    }
    if (!a[1].isEmpty()) return rt.raise(&typeErrorType, "encoding without a string argument");
    if (!a[2].isEmpty()) return rt.raise(&typeErrorType, "errors without a string argument");
    // The argument itself is returned, without a copy.
    if (isBytes(source)) return source;
    // An object with __index__ gives a size, as an int does.
    if (mayHaveIndex(source)) {
        // The result replaces the source and runs through the integer tests below; an empty word
        // means the conversion raised.
        source = indexOrSame(rt, source);
        if (source.isEmpty()) return Word();
    }
    if (isBigInt(source)) return rt.raise(&overflowErrorType, "cannot fit 'int' into an index-sized integer");
    if (source.isSmallInt() || source.isBool()) {
        std::int64_t const n = source.isSmallInt() ? source.smallIntValue() : source == Word::trueWord() ? 1 : 0;
        if (n < 0) return rt.raise(&valueErrorType, "negative count");
        // Tested before the std::string below is built, so a huge count fails here without first
        // claiming that much memory outside the interpreter heap.
        if (static_cast<std::uint64_t>(n) > rt.heap().capacity()) return rt.raiseNoMemory();
        return bytesWord(rt, std::string(static_cast<std::size_t>(n), '\0'));
    }
    if (!isIterableSource(source))
        return rt.raiseFormat(&typeErrorType, "cannot convert '{}' object to bytes", typeName(source));
    std::string out;
    if (!bytesOfIterable(rt, source, out, "bytes must be in range(0, 256)")) return Word();
    return bytesWord(rt, out);
}

}  // namespace vastrel::script::py
