// Big integers, floats, bytes and the Ellipsis as literal constants.
#include "script/py/objects/literal_objects.h"

#include "script/py/vm/builtins_more.h"
#include "script/py/objects/bytearray_object.h"
#include "script/py/objects/bytes_object.h"
#include "script/py/objects/heap.h"
#include "script/py/objects/number_ops.h"

#include <cstring>

namespace vastrel::script::py {
namespace {

// Builds heap objects for integers, floats and bytes, and defines the types that carry their
// operation tables. The integer makers share one path: newBigInt reserves zeroed 16-bit digits,
// often with room to spare, the maker fills them lowest first, and normalizeInt trims the top and
// picks between a small-integer word and the object itself. Without that last step a value in the
// small range could turn up as a BigInt. Running out of memory comes back as null or an empty
// word; turning it into an exception is left to the caller.
constexpr std::uint64_t kMaxDigits = std::uint64_t{1} << 56;
constexpr std::uint64_t kMaxBytes = std::uint64_t{1} << 56;

Object const theEllipsis{&ellipsisType};

}  // namespace

// The number functions in these slots take int as well as float operands and tell the two apart by
// the operand's type.
Type const floatType{{&typeType}, "float", type_flags::kNoScan | type_flags::kBaseType, nullptr, nullptr,
                     {.repr = numberRepr, .truth = numberTruth, .unary = numberUnary, .binary = numberBinary,
                      .compare = numberCompare, .getAttribute = numberAttribute}};
Type const bytesType{{&typeType}, "bytes", type_flags::kNoScan | type_flags::kBaseType, nullptr, nullptr,
                     {.hash = bytesHash, .truth = bytesTruth, .length = bytesLength, .binary = bytesBinary,
                      .compare = bytesCompare, .getItem = bytesGetItem, .contains = bytesContains,
                      .iterate = bytesIterate}};
Type const ellipsisType{{&typeType}, "ellipsis", type_flags::kNoScan, nullptr, nullptr, {.repr = ellipsisRepr}};

// Hands out the address of one static object, so isEllipsis can decide by comparing words.
Word ellipsis() noexcept { return Word::object(&theEllipsis); }

BigInt* newBigInt(Heap& heap, bool negative, std::uint64_t digitCount) {
    // With counts held to 2^56, the byte size below, two per digit, stays within 2^57 and cannot
    // wrap round to a small allocation.
    if (digitCount > kMaxDigits) return nullptr;
    BigInt* n = heap.make<BigInt>(&bigIntType, digitCount * sizeof(std::uint16_t));
    if (n == nullptr) return nullptr;
    n->negative = negative ? 1 : 0;
    n->reserved = 0;
    n->digitCount = digitCount;
    // The heap hands out zero-filled memory: the digits are 0 already.
    return n;
}

Word normalizeInt(BigInt* n) noexcept {
    std::uint64_t count = n->digitCount;
    while (count > 0 && n->digits()[count - 1] == 0) --count;
    // Just the count shrinks: the object stays at its address, and the dropped digits are simply
    // no longer read.
    n->digitCount = count;
    // Four digits make 64 bits, so a longer number cannot be small. No digits at all give
    // magnitude 0 and so the small integer 0, whatever the sign flag says.
    if (count <= 4) {
        std::uint64_t magnitude = 0;
        for (std::uint64_t i = 0; i < count; ++i) magnitude |= std::uint64_t{n->digits()[i]} << (16 * i);
        bool const negative = n->negative != 0;
        // The small range reaches one further on the negative side: a magnitude of kSmallMax + 1
        // is small with a minus sign and needs a BigInt without it.
        if (magnitude <= static_cast<std::uint64_t>(Word::kSmallMax) + (negative ? 1u : 0u))
            return Word::smallInt(negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude));
    }
    return Word::object(&n->header);
}

Word intFromMagnitude(Heap& heap, bool negative, std::uint64_t magnitude) {
    // Testing first spares an allocation that normalizeInt would only throw away.
    if (magnitude <= static_cast<std::uint64_t>(Word::kSmallMax) + (negative ? 1u : 0u))
        return Word::smallInt(negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude));
    BigInt* n = newBigInt(heap, negative, 4);
    if (n == nullptr) return Word();
    for (int i = 0; i < 4; ++i) n->digits()[i] = static_cast<std::uint16_t>(magnitude >> (16 * i));
    return normalizeInt(n);
}

Word intFromDecimal(Heap& heap, bool negative, std::string_view digits) {
    // log2(10) < 3.33, so 10^k needs fewer than k * 0.21 + 1 digits of 16 bits.
    std::uint64_t const room = digits.size() / 4 + 2;
    BigInt* n = newBigInt(heap, negative, room);
    if (n == nullptr) return Word();
    std::uint16_t* d = n->digits();
    std::uint64_t used = 0;
    // Four decimal digits at a time: 65535 * 10^4 + 9999 fits in 32 bits.
    for (std::size_t at = 0; at < digits.size();) {
        std::uint32_t chunk = 0;
        std::uint32_t scale = 1;
        for (int k = 0; k < 4 && at < digits.size(); ++k, ++at) {
            chunk = chunk * 10 + static_cast<std::uint32_t>(digits[at] - '0');
            scale *= 10;
        }
        // Each round sets number = number * scale + chunk. For 70000 the first round stores 7000;
        // the second has chunk 0 and scale 10, so 7000 * 10 leaves 4464 in d[0] and carries 1 into
        // d[1].
        std::uint32_t carry = chunk;
        for (std::uint64_t i = 0; i < used; ++i) {
            std::uint32_t const v = std::uint32_t{d[i]} * scale + carry;
            d[i] = static_cast<std::uint16_t>(v);
            carry = v >> 16;
        }
        // The carry is at most 9999 here, so a round adds at most one digit. With one round per
        // four characters, `used` stays within `room`.
        while (carry != 0) {
            d[used++] = static_cast<std::uint16_t>(carry);
            carry >>= 16;
        }
    }
    return normalizeInt(n);
}

Word intFromHex(Heap& heap, bool negative, std::string_view digits) {
    BigInt* n = newBigInt(heap, negative, digits.size() / 4 + 1);
    if (n == nullptr) return Word();
    std::uint16_t* d = n->digits();
    std::size_t k = 0;
    // Walks back from the last character, so k counts hex digits from the lowest and four of them
    // fill one 16-bit digit. For 12345 the 5 lands in the low bits of d[0], and the 1, at k = 4,
    // starts d[1].
    for (std::size_t i = digits.size(); i-- > 0; ++k) {
        char const c = digits[i];
        unsigned const v = c >= 'a' ? static_cast<unsigned>(c - 'a' + 10) : c >= 'A' ? static_cast<unsigned>(c - 'A' + 10)
                                                                          : static_cast<unsigned>(c - '0');
        d[k / 4] = static_cast<std::uint16_t>(d[k / 4] | (v << (4 * (k % 4))));
    }
    return normalizeInt(n);
}

Float* newFloat(Heap& heap, double value) {
    Float* f = heap.make<Float>(&floatType);
    if (f != nullptr) f->value = value;
    return f;
}

Bytes* newBytes(Heap& heap, std::string_view bytes) {
    if (bytes.size() >= kMaxBytes) return nullptr;
    Bytes* b = heap.make<Bytes>(&bytesType, bytes.size());
    if (b == nullptr) return nullptr;
    b->length = bytes.size();
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!bytes.empty()) std::memcpy(b->data(), bytes.data(), bytes.size());
    return b;
}

}  // namespace vastrel::script::py
