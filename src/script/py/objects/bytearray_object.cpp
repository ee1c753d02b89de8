// bytearray: storage, slots and the methods that change it in place. The
// methods it shares with bytes live with bytes and read either through
// bytesOf.
#include "script/py/objects/bytearray_object.h"

#include "script/py/objects/bytes_object.h"
#include "script/py/vm/class_object.h"
#include "script/py/objects/dict.h"
#include "script/py/vm/exceptions.h"
#include "script/py/vm/index_conversion.h"
#include "script/py/objects/heap.h"
#include "script/py/vm/iterators.h"
#include "script/py/objects/list.h"
#include "script/py/vm/method_args.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/slices.h"
#include "script/py/vm/special_methods.h"
#include "script/py/objects/str_methods.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/text_codecs.h"
#include "script/py/objects/text_format.h"
#include "script/py/vm/tracer.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vastrel::script::py {
namespace {

using Args = std::span<Word const>;

// Null until the first bytes are stored, because a new array's buffer is none and no block exists
// yet. Fetch the pointer again after any reserve or splice, since growing puts another block in
// its place.
char* storage(ByteArray* b) noexcept { return b->buffer.isObject() ? asBytes(b->buffer)->data() : nullptr; }

// The backing Bytes object's own length serves as the capacity, while ByteArray::length counts the
// bytes in use. The two differ whenever there is spare room, so the block's length must not be
// read as the size of the array.
std::uint64_t capacityOf(ByteArray const* b) noexcept {
    return b->buffer.isObject() ? as<Bytes>(b->buffer.asObject())->length : 0;
}

// Room for `need` bytes; the object is rooted by the caller. False after
// MemoryError.
bool reserve(Runtime& rt, Word self, std::uint64_t need) {
    ByteArray* b = asByteArray(self);
    std::uint64_t const have = capacityOf(b);
    if (need <= have) return true;
    // Refusing an impossible size here also keeps the cap below sound: need is at most the heap's
    // capacity, so limiting room to that capacity can never bring it under need.
    if (need > rt.heap().capacity()) return rt.raiseNoMemory(), false;
    // Growing by half keeps repeated appends from copying the contents each time. A first request
    // for 3 bytes gets 16, asking for 17 with 16 in hand gives 24, and asking for 25 after that
    // gives 36.
    std::uint64_t room = std::max<std::uint64_t>({need, have + have / 2, 16});
    room = std::min<std::uint64_t>(room, rt.heap().capacity());
    Bytes* grown = rt.heap().make<Bytes>(&bytesType, room);
    if (grown == nullptr) {
        // The generous size may not fit where the exact one would.
        grown = rt.heap().make<Bytes>(&bytesType, need);
        if (grown == nullptr) return rt.raiseNoMemory(), false;
        room = need;
    }
    // capacityOf reads this field, so it has to state the full room granted and not just the bytes
    // in use.
    grown->length = room;
    b = asByteArray(self);
    // Only the bytes in use are copied, and the new block is attached after the copy. Every
    // failure above returns with the old buffer and length still in place.
    if (b->length > 0) std::memcpy(grown->data(), storage(b), b->length);
    b->buffer = Word::object(&grown->header);
    return true;
}

// Replaces bytes [from, to) with `with` (which must not point into the
// array itself).
bool splice(Runtime& rt, Word self, std::uint64_t from, std::uint64_t to, std::string_view with) {
    RootedWord keep(rt.heap(), self);
    std::uint64_t const length = asByteArray(self)->length;
    // With length 5, from 1, to 3 and four new bytes, this gives 5 - 2 + 4 = 7. The two bytes at 3
    // and 4 then move to 5 and 6, and the new ones fill 1 to 4.
    std::uint64_t const newLength = length - (to - from) + with.size();
    if (!reserve(rt, keep.get(), newLength)) return false;
    ByteArray* b = asByteArray(keep.get());
    char* d = storage(b);
    // There is still no storage when an empty array that never held a byte is spliced with
    // nothing; reserve(0) succeeds without allocating.
    if (d != nullptr) {
        // The tail has to move before the new bytes are written, or a longer replacement would
        // overwrite it. Source and destination can overlap, hence memmove and not memcpy.
        std::memmove(d + from + with.size(), d + to, length - to);
        if (!with.empty()) std::memcpy(d + from, with.data(), with.size());
    }
    b->length = newLength;
    return true;
}

void traceByteArray(Object const* self, Tracer& tracer) { tracer.visit(as<ByteArray>(self)->buffer); }

// Turns an int or bool into a byte, True counting as 1. A big int is out of range by nature and so
// gets the caller's ValueError message, while any other type gets a TypeError. It does not call
// __index__, so no script code runs and lengths or indexes read before the call still hold after
// it. On failure out is left as it was.
bool byteValue(Runtime& rt, Word w, int& out, std::string_view rangeMessage) {
    if (!w.isSmallInt() && !w.isBool()) {
        if (isBigInt(w)) {
            rt.raise(&valueErrorType, rangeMessage);
            return false;
        }
        rt.raiseFormat(&typeErrorType, "'{}' object cannot be interpreted as an integer", typeName(w));
        return false;
    }
    std::int64_t const v = w.isBool() ? (w == Word::trueWord() ? 1 : 0) : w.smallIntValue();
    if (v < 0 || v > 255) {
        rt.raise(&valueErrorType, rangeMessage);
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

// --- slots -------------------------------------------------------------

Word byteArrayRepr(Runtime& rt, Word self) {
    std::string out = "bytearray(";
    appendBytesRepr(bytesOf(self), out);
    out += ')';
    return rt.newString(out);
}

std::int64_t byteArrayLength(Runtime&, Word self) { return static_cast<std::int64_t>(asByteArray(self)->length); }
int byteArrayTruth(Runtime&, Word self) { return asByteArray(self)->length != 0 ? 1 : 0; }

Word byteArrayBinary(Runtime& rt, BinaryOp op, bool inPlace, Word left, Word right) {
    if (op == BinaryOp::Add && isByteArray(left)) {
        if (!isBytesLike(right))
            return rt.raiseFormat(&typeErrorType, "can't concat {} to bytearray", typeName(right));
        // The copy makes b += b work: splice may move or replace the very bytes that a view of the
        // right operand would point at.
        std::string const tail(bytesOf(right));
        if (inPlace) {
            if (!splice(rt, left, asByteArray(left)->length, asByteArray(left)->length, tail)) return Word();
            return left;
        }
        std::string out(bytesOf(left));
        out += tail;
        return newByteArrayWord(rt, out);
    }
    // The in-place flag is not consulted in this branch, so b %= x binds a new bytearray and
    // leaves the old object as it was. The right operand is rooted first because making the bytes
    // format allocates.
    if (op == BinaryOp::Remainder && isByteArray(left)) {
        // Formatted as bytes, then made a bytearray again.
        RootedWord values(rt.heap(), right);
        RootedWord format(rt.heap(), newBytesWord(rt, std::string(bytesOf(left))));
        if (format.get().isEmpty()) return Word();
        Word const made = percentFormat(rt, format.get(), values.get());
        // An empty result means an exception is pending. It is handed on as it stands, as is a
        // result that is not bytes.
        if (made.isEmpty() || !isBytes(made)) return made;
        return newByteArrayWord(rt, std::string(asBytes(made)->bytes()));
    }
    if (op == BinaryOp::Multiply) {
        // The array may stand on either side, so 3 * b and b * 3 share this path. A multiplier
        // that is neither a small int nor a bool falls through to notImplemented.
        Word const b = isByteArray(left) ? left : right;
        Word const n = isByteArray(left) ? right : left;
        if (isByteArray(b) && (n.isSmallInt() || n.isBool())) {
            std::int64_t const times = n.isBool() ? (n == Word::trueWord() ? 1 : 0) : n.smallIntValue();
            std::string const text(bytesOf(b));
            std::uint64_t const count = times > 0 ? static_cast<std::uint64_t>(times) : 0;
            // Dividing the capacity avoids the overflow that text.size() * count could suffer for
            // a huge count. Once that test has passed the product is small enough to compute for
            // roomFor. Both tests come before the result is built, so an oversized request fails
            // without using the memory.
            if (!text.empty() && (count > rt.heap().capacity() / text.size() || !rt.roomFor(text.size() * count)))
                return rt.raiseNoMemory();
            std::string out;
            if (!text.empty()) {
                out.reserve(static_cast<std::size_t>(text.size() * count));
                for (std::uint64_t i = 0; i < count; ++i) out += text;
            }
            // Only b *= n keeps the object's identity, by replacing its whole content. When the
            // array is the right operand a new one is made even for an in-place operation.
            if (inPlace && b == left) {
                if (!splice(rt, left, 0, asByteArray(left)->length, out)) return Word();
                return left;
            }
            return newByteArrayWord(rt, out);
        }
    }
    return notImplemented();
}

// Shared by reading, assigning and deleting a single item. On success out is below the length as
// it stood at the end of this call, so callers can use it directly as long as nothing changes the
// array in between.
bool indexOf(Runtime& rt, Word self, Word key, std::uint64_t& out) {
    if (mayHaveIndex(key)) {
        RootedWord keep(rt.heap(), self);
        key = indexOrSame(rt, key);
        if (key.isEmpty()) return false;
    }
    if (isBigInt(key)) {
        rt.raise(&indexErrorType, "cannot fit 'int' into an index-sized integer");
        return false;
    }
    if (!key.isSmallInt() && !key.isBool()) {
        rt.raiseFormat(&typeErrorType, "bytearray indices must be integers or slices, not {}", typeName(key));
        return false;
    }
    std::int64_t i = key.isBool() ? (key == Word::trueWord() ? 1 : 0) : key.smallIntValue();
    // The length is read only after the key has been converted, since an __index__ method may have
    // resized the array. With length 5, -1 becomes 4, while -6 becomes -1 and is rejected.
    auto const n = static_cast<std::int64_t>(asByteArray(self)->length);
    if (i < 0) i += n;
    if (i < 0 || i >= n) {
        rt.raise(&indexErrorType, "bytearray index out of range");
        return false;
    }
    out = static_cast<std::uint64_t>(i);
    return true;
}

Word byteArrayGetItem(Runtime& rt, Word self, Word key) {
    if (isSlice(key)) {
        std::int64_t start = 0;
        std::int64_t step = 0;
        std::int64_t count = 0;
        if (!sliceIndices(rt, key, static_cast<std::int64_t>(asByteArray(self)->length), start, step, count)) return Word();
        std::string_view const all = bytesOf(self);
        std::string out;
        out.reserve(static_cast<std::size_t>(count));
        for (std::int64_t k = 0, at = start; k < count; ++k, at += step) out += all[static_cast<std::size_t>(at)];
        return newByteArrayWord(rt, out);
    }
    std::uint64_t index = 0;
    if (!indexOf(rt, self, key, index)) return Word();
    // Going through unsigned char keeps bytes above 127 positive: where char is signed, 0xFF would
    // otherwise come out as -1 and not 255.
    return Word::smallInt(static_cast<unsigned char>(bytesOf(self)[index]));
}

// Handles both assignment and deletion: an empty value Word means del. Returns 0 on success and -1
// with an exception raised.
int byteArraySetItem(Runtime& rt, Word self, Word key, Word value) {
    RootedWord keep(rt.heap(), self);
    if (isSlice(key)) {
        RootedWord slice(rt.heap(), key);
        // The new bytes first: drawing them from an iterator may run code
        // that changes the array, and the slice is measured afterwards.
        std::string with;
        if (!value.isEmpty()) {
            if (value.isSmallInt() || value.isBool() || isBigInt(value))
                return rt.raise(&typeErrorType, "can assign only bytes, buffers, or iterables of ints in range(0, 256)"), -1;
            // The bytes land in a separate string, so assigning an array to a slice of itself is
            // fine, and an item that is not a valid byte stops the assignment before anything is
            // changed.
            if (!bytesOfIterable(rt, value, with)) return -1;
        }
        std::int64_t start = 0;
        std::int64_t step = 0;
        std::int64_t count = 0;
        if (!sliceIndices(rt, slice.get(), static_cast<std::int64_t>(asByteArray(keep.get())->length), start, step, count))
            return -1;
        // Neighbouring bytes can be replaced by a run of any length, so the array may grow or
        // shrink here. An extended slice has gaps between its bytes and needs the separate
        // handling below.
        if (step == 1 || (count == 0 && !value.isEmpty() && step > 0)) {
            auto const from = static_cast<std::uint64_t>(start);
            return splice(rt, keep.get(), from, from + static_cast<std::uint64_t>(count), with) ? 0 : -1;
        }
        std::string content(bytesOf(keep.get()));
        if (value.isEmpty()) {
            // Deleting an extended slice: keep what it does not pick.
            std::vector<bool> drop(content.size(), false);
            // Marking positions first makes the direction of the step irrelevant. With length 5,
            // start 4, step -2 and count 3, the marks fall on 4, 2 and 0, and bytes 1 and 3 are
            // kept in their original order.
            for (std::int64_t k = 0, at = start; k < count; ++k, at += step) drop[static_cast<std::size_t>(at)] = true;
            std::string kept;
            for (std::size_t i = 0; i < content.size(); ++i)
                if (!drop[i]) kept += content[i];
            // The kept bytes never outnumber the old content, so this fits in the present buffer
            // and needs no allocation.
            return splice(rt, keep.get(), 0, content.size(), kept) ? 0 : -1;
        }
        // Picked bytes are overwritten one for one, so the sizes must agree. Checking before the
        // first write means a mismatch leaves the array untouched.
        if (static_cast<std::int64_t>(with.size()) != count)
            return rt.raiseFormat(&valueErrorType, "attempt to assign bytes of size {} to extended slice of size {}",
                                  with.size(), count),
                   -1;
        char* d = storage(asByteArray(keep.get()));
        for (std::int64_t k = 0, at = start; k < count; ++k, at += step) d[at] = with[static_cast<std::size_t>(k)];
        return 0;
    }
    std::uint64_t index = 0;
    // The value needs its own root because indexOf may run the key's __index__. The key is also
    // resolved before the value is checked, so a bad index is reported ahead of a bad byte.
    RootedWord keepValue(rt.heap(), value);
    if (!indexOf(rt, self, key, index)) return -1;
    value = keepValue.get();
    if (value.isEmpty()) return splice(rt, keep.get(), index, index + 1, {}) ? 0 : -1;
    int v = 0;
    if (!byteValue(rt, value, v, "byte must be in range(0, 256)")) return -1;
    // The index is still valid here, as byteValue runs no script code that could shorten the array
    // after indexOf checked it.
    storage(asByteArray(keep.get()))[index] = static_cast<char>(v);
    return 0;
}

// An integer is looked for as a single byte and a bytes-like object as a run of consecutive bytes.
// Returns 1 or 0, or -1 with an exception raised, which covers integers outside 0 to 255.
int byteArrayContains(Runtime& rt, Word self, Word item) {
    std::string needle;
    if (item.isSmallInt() || item.isBool() || isBigInt(item)) {
        int v = 0;
        if (!byteValue(rt, item, v, "byte must be in range(0, 256)")) return -1;
        needle = std::string(1, static_cast<char>(v));
    } else if (!bytesLikeArgument(rt, item, needle)) {
        return -1;
    }
    std::string_view const hay = bytesOf(self);
    std::size_t const at = searchForward(hay, needle, 0);
    // Without this guard the subtraction below would wrap around when the needle is longer than
    // the content.
    if (hay.size() >= needle.size()) {
        // Counts the starting positions the search had to consider. Ten bytes searched for a
        // missing run of three give 8; a match at position 4 gives 5. The work is charged to the
        // script's budget after the search, and a spent budget replaces the answer with an
        // exception.
        std::uint64_t const candidates = at == std::string_view::npos ? hay.size() - needle.size() + 1 : at + 1;
        std::int64_t const amount = searchCharge(candidates, needle.size());
        if (amount > 0 && !chargeWork(rt.budget(), amount)) return rt.raiseBudgetExceeded(), -1;
    }
    return at != std::string_view::npos ? 1 : 0;
}

// --- iteration of bytes and bytearray ------------------------------------

struct BytesIterator {
    Object header;
    Word sequence;
    std::uint64_t position;
};

void traceIterator(Object const* self, Tracer& tracer) { tracer.visit(as<BytesIterator>(self)->sequence); }

Word iteratorSelf(Runtime&, Word self) { return self; }

Word iteratorNext(Runtime&, Word self) {
    auto* it = as<BytesIterator>(self.asObject());
    // The content is looked up afresh on each step, so a bytearray that shrinks during a loop ends
    // it early and one that grows yields its added bytes. Unbound signals the end, as distinct
    // from an empty Word, which means an exception.
    std::string_view const content = bytesOf(it->sequence);
    if (it->position >= content.size()) return Word::unbound();
    return Word::smallInt(static_cast<unsigned char>(content[it->position++]));
}

Type const bytesIteratorType{{&typeType}, "bytes_iterator", 0, nullptr, traceIterator,
                             {.iterate = iteratorSelf, .next = iteratorNext}};

// --- methods that change the array ---------------------------------------

Word appendMethod(Runtime& rt, Word self, Args args, Word) {
    if (args.size() != 1) return rt.raiseFormat(&typeErrorType, "append() takes exactly one argument ({} given)", args.size());
    int v = 0;
    if (!byteValue(rt, args[0], v, "byte must be in range(0, 256)")) return Word();
    char const c = static_cast<char>(v);
    // The view covers a local variable, which meets splice's rule that the new bytes lie outside
    // the array.
    if (!splice(rt, self, asByteArray(self)->length, asByteArray(self)->length, std::string_view(&c, 1))) return Word();
    return Word::none();
}

Word extendMethod(Runtime& rt, Word self, Args args, Word) {
    if (args.size() != 1) return rt.raiseFormat(&typeErrorType, "extend() takes exactly one argument ({} given)", args.size());
    if (!isIterableSource(args[0]))
        return rt.raiseFormat(&typeErrorType, "can't extend bytearray with {}", typeName(args[0]));
    RootedWord keep(rt.heap(), self);
    std::string with;
    // Everything is gathered before the array is touched, so a bad item late in the source adds
    // nothing, and b.extend(b) stops at the original length. The length is read afterwards,
    // because iterating may run code that changes the array.
    if (!bytesOfIterable(rt, args[0], with)) return Word();
    if (!splice(rt, keep.get(), asByteArray(keep.get())->length, asByteArray(keep.get())->length, with)) return Word();
    return Word::none();
}

Word popMethod(Runtime& rt, Word self, Args args, Word) {
    if (args.size() > 1) return rt.raiseFormat(&typeErrorType, "pop expected at most 1 argument, got {}", args.size());
    // The index is read first, as its __index__ may change the bytearray.
    std::int64_t i = -1;
    if (!args.empty() && !ssizeArgument(rt, args[0], i)) return Word();
    std::uint64_t const n = asByteArray(self)->length;
    if (n == 0) return rt.raise(&indexErrorType, "pop from empty bytearray");
    if (args.empty()) {
        i = static_cast<std::int64_t>(n) - 1;
    } else {
        if (i < 0) i += static_cast<std::int64_t>(n);
        if (i < 0 || i >= static_cast<std::int64_t>(n)) return rt.raise(&indexErrorType, "pop index out of range");
    }
    auto const at = static_cast<std::uint64_t>(i);
    // The byte must be read before splice closes the gap over it.
    int const v = static_cast<unsigned char>(bytesOf(self)[at]);
    if (!splice(rt, self, at, at + 1, {})) return Word();
    return Word::smallInt(v);
}

Word insertMethod(Runtime& rt, Word self, Args args, Word) {
    if (args.size() != 2) return rt.raiseFormat(&typeErrorType, "insert expected 2 arguments, got {}", args.size());
    std::int64_t i = 0;
    if (!ssizeArgument(rt, args[0], i)) return Word();
    auto const n = static_cast<std::int64_t>(asByteArray(self)->length);
    // Positions outside the array are clamped, not rejected. With 5 bytes, -2 inserts at 3, -9 at
    // the front and 99 at the end.
    if (i < 0) i = std::max<std::int64_t>(0, i + n);
    i = std::min(i, n);
    int v = 0;
    if (!byteValue(rt, args[1], v, "byte must be in range(0, 256)")) return Word();
    char const c = static_cast<char>(v);
    auto const at = static_cast<std::uint64_t>(i);
    if (!splice(rt, self, at, at, std::string_view(&c, 1))) return Word();
    return Word::none();
}

Word removeMethod(Runtime& rt, Word self, Args args, Word) {
    if (args.size() != 1) return rt.raiseFormat(&typeErrorType, "remove() takes exactly one argument ({} given)", args.size());
    int v = 0;
    if (!byteValue(rt, args[0], v, "byte must be in range(0, 256)")) return Word();
    // Only the first match is removed. The cast to char gives the value the same form as the
    // stored bytes, so values above 127 compare equal.
    std::size_t const at = bytesOf(self).find(static_cast<char>(v));
    if (at == std::string_view::npos) return rt.raise(&valueErrorType, "value not found in bytearray");
    if (!splice(rt, self, at, at + 1, {})) return Word();
    return Word::none();
}

Word clearMethod(Runtime& rt, Word self, Args args, Word) {
    if (!args.empty()) return rt.raiseFormat(&typeErrorType, "clear() takes no arguments ({} given)", args.size());
    // The buffer stays attached, so later additions reuse its room. Its old bytes are out of
    // reach, since readers go by length.
    asByteArray(self)->length = 0;
    return Word::none();
}

Word copyMethod(Runtime& rt, Word self, Args args, Word) {
    if (!args.empty()) return rt.raiseFormat(&typeErrorType, "copy() takes no arguments ({} given)", args.size());
    // The detour through a string is needed because newByteArrayWord allocates and expects its
    // input to lie outside the heap.
    return newByteArrayWord(rt, std::string(bytesOf(self)));
}

Word reverseMethod(Runtime& rt, Word self, Args args, Word) {
    if (!args.empty()) return rt.raiseFormat(&typeErrorType, "reverse() takes no arguments ({} given)", args.size());
    ByteArray* b = asByteArray(self);
    // An empty array may have no storage at all, so the pointers are formed only when there is at
    // least one byte.
    if (b->length > 0) std::reverse(storage(b), storage(b) + b->length);
    return Word::none();
}

#define VASTREL_NATIVE(var, name, fn) NativeFunction const var{{&nativeFunctionType}, name, fn}
VASTREL_NATIVE(appendFunction, "append", appendMethod);
VASTREL_NATIVE(extendFunction, "extend", extendMethod);
VASTREL_NATIVE(popFunction, "pop", popMethod);
VASTREL_NATIVE(insertFunction, "insert", insertMethod);
VASTREL_NATIVE(removeFunction, "remove", removeMethod);
VASTREL_NATIVE(clearFunction, "clear", clearMethod);
VASTREL_NATIVE(copyFunction, "copy", copyMethod);
VASTREL_NATIVE(reverseFunction, "reverse", reverseMethod);
#undef VASTREL_NATIVE

// Name lookup walks this table, so a native function defined above is not found until it is listed
// here.
constexpr std::array<NativeFunction const*, 8> kMutators{&appendFunction, &extendFunction, &popFunction,
                                                         &insertFunction, &removeFunction, &clearFunction,
                                                         &copyFunction,   &reverseFunction};

}  // namespace

// Hashing is ruled out because the content can change while the object serves as a key. Comparison
// and iteration are the functions used for bytes too, which work here because they can read both
// kinds through bytesOf.
Type const bytearrayType{{&typeType}, "bytearray", type_flags::kUnhashable, nullptr, traceByteArray,
                         {.repr = byteArrayRepr, .truth = byteArrayTruth, .length = byteArrayLength,
                          .binary = byteArrayBinary, .compare = bytesCompare, .getItem = byteArrayGetItem,
                          .setItem = byteArraySetItem, .contains = byteArrayContains, .iterate = bytesIterate}};

// Callers must already know that w is bytes or a bytearray, as anything not bytes is treated as a
// bytearray. For a bytearray the view stops at length and leaves out the spare room; the early
// return covers arrays without a buffer. A view must not be kept across a change to the array.
std::string_view bytesOf(Word w) noexcept {
    if (isBytes(w)) return asBytes(w)->bytes();
    ByteArray const* b = asByteArray(w);
    if (b->length == 0) return {};
    return {as<Bytes>(b->buffer.asObject())->bytes().data(), static_cast<std::size_t>(b->length)};
}

Word newBytesWord(Runtime& rt, std::string_view bytes) {
    Bytes* b = newBytes(rt.heap(), bytes);
    if (b == nullptr) return rt.raiseNoMemory();
    return Word::object(&b->header);
}

Word newByteArrayWord(Runtime& rt, std::string_view bytes) {
    // `bytes` never points into the heap here (callers pass their own
    // copies), so the allocations below cannot disturb it.
    auto* made = rt.heap().make<ByteArray>(&bytearrayType);
    if (made == nullptr) return rt.raiseNoMemory();
    // The buffer needs a valid value before anything else allocates, since the tracer and
    // capacityOf both look at it. An array made from no bytes keeps none until its first growth.
    made->buffer = Word::none();
    RootedWord keep(rt.heap(), Word::object(&made->header));
    if (bytes.empty()) return keep.get();
    if (!reserve(rt, keep.get(), bytes.size())) return Word();
    ByteArray* b = asByteArray(keep.get());
    std::memcpy(storage(b), bytes.data(), bytes.size());
    // The length is set last, so the array counts as empty while reserve runs and there are no old
    // bytes to copy.
    b->length = bytes.size();
    return keep.get();
}

// Lets code that serves both kinds return a result of the receiver's kind. The bytes must lie
// outside the heap, as newByteArrayWord requires.
Word sameKindAs(Runtime& rt, Word self, std::string_view bytes) {
    if (isByteArray(self)) return newByteArrayWord(rt, bytes);
    return newBytesWord(rt, bytes);
}

bool bytesLikeArgument(Runtime& rt, Word w, std::string& out) {
    if (isBytesLike(w)) {
        // Hands out a copy, so the caller may go on to allocate or change the source object
        // without losing the bytes.
        out = bytesOf(w);
        return true;
    }
    rt.raiseFormat(&typeErrorType, "a bytes-like object is required, not '{}'", typeName(w));
    return false;
}

Word bytesIterate(Runtime& rt, Word self) {
    RootedWord keep(rt.heap(), self);
    auto* it = rt.heap().make<BytesIterator>(&bytesIteratorType);
    if (it == nullptr) return rt.raiseNoMemory();
    it->sequence = keep.get();
    it->position = 0;
    return Word::object(&it->header);
}

// A quick test that lets callers word their own TypeError before iterating. Types accepted by
// isHeapClass pass without a lookup of __iter__, so getIterator can still fail for them later.
bool isIterableSource(Word w) noexcept {
    Type const* type = typeOfWord(w);
    return isBytesLike(w) || type == &generatorType || isHeapClass(type) || findIterationMethod(type, "__iter__") != nullptr;
}

// Gathers the byte values of any iterable into out, with range as the message for values that do
// not fit. On false an exception has been raised and out may hold the items read so far, so
// callers should discard it.
bool bytesOfIterable(Runtime& rt, Word iterable, std::string& out, std::string_view range) {
    out.clear();
    if (isBytesLike(iterable)) {
        out = bytesOf(iterable);
        return true;
    }
    Word const* items = nullptr;
    std::uint64_t n = 0;
    if (isList(iterable)) items = asList(iterable)->items(), n = asList(iterable)->length;
    else if (isTuple(iterable)) items = asTuple(iterable)->items(), n = asTuple(iterable)->length;
    if (items != nullptr) {
        // Walking the items directly is sound because byteValue runs no script code, so the list
        // cannot be resized under the pointer.
        for (std::uint64_t i = 0; i < n; ++i) {
            int v = 0;
            if (!byteValue(rt, items[i], v, range)) return false;
            out += static_cast<char>(v);
        }
        return true;
    }
    RootedWord it(rt.heap(), getIterator(rt, iterable));
    if (it.get().isEmpty()) return false;
    for (;;) {
        Word const item = nextItem(rt, it.get());
        if (item.isEmpty()) return false;
        if (item.isUnbound()) return true;
        int v = 0;
        if (!byteValue(rt, item, v, range)) return false;
        // The string grows outside the script heap, so this limit is what stops an endless
        // iterator from consuming memory without bound.
        if (out.size() >= rt.heap().capacity()) return rt.raiseNoMemory(), false;
        out += static_cast<char>(v);
    }
}

Word constructByteArray(Runtime& rt, std::span<Word const> args, Word names) {
    std::array<Word, 3> a{};
    // All three arguments are optional, and one that was not given stays an empty Word, which the
    // tests below rely on.
    if (!method_args::bind<3>(rt, "bytearray", args, names, {"source", "encoding", "errors"}, 0, a)) return Word();
    if (a[0].isEmpty()) {
        if (!a[1].isEmpty() || !a[2].isEmpty())
            return rt.raise(&typeErrorType, a[1].isEmpty() ? "errors without a string argument" : "encoding without a string argument");
        return newByteArrayWord(rt, {});
    }
    Word source = a[0];
    if (isStr(source)) {
        if (a[1].isEmpty()) return rt.raise(&typeErrorType, "string argument without an encoding");
        std::string encoding;
        std::string errors;
        if (!codecArguments(rt, "bytearray", a[1], a[2], encoding, errors)) return Word();
        std::string out;
        if (!encodeText(rt, asStr(source)->text(), encoding, errors, out)) return Word();
        return newByteArrayWord(rt, out);
    }
    if (!a[1].isEmpty()) return rt.raise(&typeErrorType, "encoding without a string argument");
    if (!a[2].isEmpty()) return rt.raise(&typeErrorType, "errors without a string argument");
    // An object with __index__ gives a size, as an int does.
    if (mayHaveIndex(source)) {
        source = indexOrSame(rt, source);
        if (source.isEmpty()) return Word();
    }
    if (isBigInt(source)) return rt.raise(&overflowErrorType, "cannot fit 'int' into an index-sized integer");
    if (source.isSmallInt() || source.isBool()) {
        std::int64_t const n = source.isSmallInt() ? source.smallIntValue() : source == Word::trueWord() ? 1 : 0;
        if (n < 0) return rt.raise(&valueErrorType, "negative count");
        // Checked before the string of zeros is built, because that string is ordinary memory the
        // heap does not limit. bytearray(3) gives three zero bytes and bytearray(True) gives one.
        if (static_cast<std::uint64_t>(n) > rt.heap().capacity()) return rt.raiseNoMemory();
        return newByteArrayWord(rt, std::string(static_cast<std::size_t>(n), '\0'));
    }
    if (!isIterableSource(source))
        return rt.raiseFormat(&typeErrorType, "cannot convert '{}' object to bytearray", typeName(source));
    std::string out;
    if (!bytesOfIterable(rt, source, out)) return Word();
    return newByteArrayWord(rt, out);
}

// The array's own methods are tried first, so a name present in both sets resolves to the version
// here.
NativeFunction const* findByteArrayMethod(std::string_view name) noexcept {
    for (NativeFunction const* f : kMutators)
        if (f->name == name) return f;
    return findBytesMethod(name);
}

}  // namespace vastrel::script::py
