// struct: format parsing, the packers and unpackers of every code, and the
// Python layer that carries struct.error and the Struct class.
#include "script/py/modules/struct_module.h"

#include "script/py/numbers/bignum.h"
#include "script/py/vm/builtins_min.h"
#include "script/py/vm/exceptions.h"
#include "script/py/fmath/exact.h"
#include "script/py/objects/heap.h"
#include "script/py/vm/index_conversion.h"
#include "script/py/objects/list.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/modules/native_module_table.h"
#include "script/py/objects/number_ops.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace vastrel::script::py {
namespace {

using Args = std::span<Word const>;

constexpr std::string_view kLayer = R"PY(
class error(Exception):
    pass


def _buffer(buffer):
    if isinstance(buffer, bytes):
        return buffer
    if type(buffer).__name__ in ('bytearray', 'memoryview'):
        return bytes(buffer)
    if hasattr(buffer, 'tobytes') and hasattr(buffer, 'typecode'):
        return buffer.tobytes()
    raise TypeError("a bytes-like object is required, not '%s'" % type(buffer).__name__)


def calcsize(format):
    return _calcsize(error, format)


def pack(format, *v):
    return _pack(error, format, v)


def unpack(format, buffer):
    return _unpack(error, format, _buffer(buffer), None)


def unpack_from(format, buffer, offset=0):
    return _unpack(error, format, _buffer(buffer), offset)


def iter_unpack(format, buffer):
    return iter(_iter_unpack(error, format, _buffer(buffer)))


def pack_into(format, buffer, offset, *v):
    if type(buffer).__name__ != 'bytearray' and not hasattr(buffer, 'typecode'):
        raise TypeError("argument must be read-write bytes-like object, not %s" % type(buffer).__name__)
    data = _pack(error, format, v)
    size = len(data)
    length = len(buffer)
    if offset < 0:
        if offset + size > 0:
            raise error('no space to pack %d bytes at offset %d' % (size, offset))
        if offset + length < 0:
            raise error('offset %d out of range for %d-byte buffer' % (offset, length))
        offset += length
    if length - offset < size:
        raise error('pack_into requires a buffer of at least %d bytes for packing %d bytes at offset %d '
                    '(actual buffer size is %d)' % (size + offset, size, offset, length))
    if hasattr(buffer, 'typecode'):
        buffer._store_bytes(offset, data)
    else:
        buffer[offset:offset + size] = data


class Struct:
    def __init__(self, format):
        if isinstance(format, bytes):
            format = format.decode('ascii')
        self.format = format
        self.size = _calcsize(error, format)

    def pack(self, *v):
        return _pack(error, self.format, v)

    def pack_into(self, buffer, offset, *v):
        pack_into(self.format, buffer, offset, *v)

    def unpack(self, buffer):
        return _unpack(error, self.format, _buffer(buffer), None)

    def unpack_from(self, buffer, offset=0):
        return _unpack(error, self.format, _buffer(buffer), offset)

    def iter_unpack(self, buffer):
        return iter(_iter_unpack(error, self.format, _buffer(buffer)))
)PY";

struct Run {
    char code;
    std::uint64_t count;  // repetitions; for s and p the byte length
    std::uint64_t size;   // of one item
};

struct Layout {
    bool bigEndian = false;
    bool native = true;
    std::vector<Run> runs;
    std::uint64_t size = 0;
    std::uint64_t values = 0;  // arguments pack wants
};

Word raiseStructError(Runtime& rt, Word errorClass, std::string_view message) {
    RootedWord text(rt.heap(), rt.newString(message));
    if (text.get().isEmpty()) return Word();
    Word const arg = text.get();
    RootedWord error(rt.heap(), rt.call(errorClass, std::span<Word const>(&arg, 1)));
    if (error.get().isEmpty()) return Word();
    return rt.raiseException(error.get());
}

std::uint64_t itemSize(char code, bool native) noexcept {
    switch (code) {
    case 'x': case 'c': case 'b': case 'B': case '?': case 's': case 'p': return 1;
    case 'h': case 'H': case 'e': return 2;
    case 'i': case 'I': case 'f': return 4;
    case 'l': case 'L': return native ? 8 : 4;
    case 'q': case 'Q': case 'd': return 8;
    case 'n': case 'N': case 'P': return native ? 8 : 0;
    default: return 0;
    }
}

// The layout of a format; false with struct.error (or TypeError) raised.
bool parseFormat(Runtime& rt, Word errorClass, Word formatWord, Layout& layout) {
    std::string_view format;
    if (isStr(formatWord))
        format = asStr(formatWord)->text();
    else if (isBytes(formatWord))
        format = asBytes(formatWord)->bytes();
    else
        return rt.raiseFormat(&typeErrorType, "Struct() argument 1 must be a str or bytes object, not {}",
                              typeName(formatWord)),
               false;
    std::size_t i = 0;
    if (!format.empty()) {
        switch (format[0]) {
        case '@': i = 1; break;
        case '=': layout.native = false; i = 1; break;
        case '<': layout.native = false; i = 1; break;
        case '>': case '!': layout.native = false; layout.bigEndian = true; i = 1; break;
        default: break;
        }
    }
    // Sizes are kept far below overflow; packing refuses what the heap
    // could never hold before allocating anything.
    constexpr std::uint64_t limit = std::uint64_t{1} << 60;
    auto tooLong = [&] { return raiseStructError(rt, errorClass, "total struct size too long"), false; };
    while (i < format.size()) {
        char c = format[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            ++i;
            continue;
        }
        std::uint64_t count = 1;
        if (c >= '0' && c <= '9') {
            count = 0;
            while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
                count = count * 10 + static_cast<std::uint64_t>(format[i] - '0');
                if (count > limit) return tooLong();
                ++i;
            }
            if (i >= format.size())
                return raiseStructError(rt, errorClass, "repeat count given without format specifier"), false;
            c = format[i];
        }
        ++i;
        std::uint64_t const size = itemSize(c, layout.native);
        if (size == 0) return raiseStructError(rt, errorClass, "bad char in struct format"), false;
        if (layout.native && size > 1) layout.size = (layout.size + size - 1) / size * size;
        if (count > limit / 8) return tooLong();
        std::uint64_t const bytes = (c == 's' || c == 'p') ? count : count * size;
        layout.size += bytes;
        if (layout.size > limit) return tooLong();
        if (c == 's' || c == 'p')
            layout.values += 1;
        else if (c != 'x')
            layout.values += count;
        layout.runs.push_back({c, count, size});
    }
    return true;
}

void storeUnsigned(std::string& out, std::uint64_t at, std::uint64_t value, std::uint64_t size, bool big) {
    for (std::uint64_t k = 0; k < size; ++k) {
        std::uint64_t const shift = 8 * (big ? size - 1 - k : k);
        out[at + k] = static_cast<char>((value >> shift) & 0xff);
    }
}

std::uint64_t loadUnsigned(std::string_view in, std::uint64_t at, std::uint64_t size, bool big) {
    std::uint64_t value = 0;
    for (std::uint64_t k = 0; k < size; ++k) {
        std::uint64_t const shift = 8 * (big ? size - 1 - k : k);
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + k])) << shift;
    }
    return value;
}

// An integer argument as a Big; false with the error raised.
bool integerValue(Runtime& rt, Word errorClass, Word value, bignum::Big& out) {
    RootedWord v(rt.heap(), indexOrSame(rt, value));
    if (v.get().isEmpty()) return false;
    if (!isIntegerWord(v.get()))
        return raiseStructError(rt, errorClass, "required argument is not an integer"), false;
    (void)readInteger(v.get(), out);
    return true;
}

bool floatValue(Runtime& rt, Word errorClass, Word value, double& out) {
    if (isFloat(value)) {
        out = asFloat(value)->value;
        return true;
    }
    if (isIntegerWord(value)) {
        bignum::Big n;
        (void)readInteger(value, n);
        bool overflow = false;
        out = bignum::toDouble(n, overflow);
        if (overflow) return rt.raise(&overflowErrorType, "int too large to convert to float"), false;
        return true;
    }
    if (mayHaveIndex(value)) {
        RootedWord f(rt.heap(), floatOfInstance(rt, value));
        if (f.get().isEmpty()) {
            if (!rt.hasPending()) raiseStructError(rt, errorClass, "required argument is not a float");
            return false;
        }
        if (isFloat(f.get())) {
            out = asFloat(f.get())->value;
            return true;
        }
    }
    return raiseStructError(rt, errorClass, "required argument is not a float"), false;
}

// IEEE half precision, rounded half to even.
bool packHalf(double x, std::uint16_t& out) {
    unsigned sign = 0;
    int e = 0;
    unsigned bits = 0;
    if (x == 0.0) {
        sign = fmath::copysign(1.0, x) < 0 ? 1 : 0;
    } else if (x - x != 0) {
        if (x != x) {
            sign = fmath::copysign(1.0, x) < 0 ? 1 : 0;
            e = 0x1f;
            bits = 512;
        } else {
            sign = x < 0 ? 1 : 0;
            e = 0x1f;
        }
    } else {
        sign = x < 0 ? 1 : 0;
        if (sign) x = -x;
        double f = fmath::frexp(x, e);
        f *= 2.0;
        --e;
        if (e >= 16) return false;
        if (e < -25) {
            f = 0.0;
            e = 0;
        } else if (e < -14) {
            f = fmath::ldexp(f, 14 + e);
            e = 0;
        } else {
            e += 15;
            f -= 1.0;
        }
        f *= 1024.0;
        bits = static_cast<unsigned>(f);
        double const rest = f - bits;
        if (rest > 0.5 || (rest == 0.5 && (bits % 2) == 1)) {
            ++bits;
            if (bits == 1024) {
                bits = 0;
                ++e;
                if (e == 31) return false;
            }
        }
    }
    out = static_cast<std::uint16_t>(bits | (static_cast<unsigned>(e) << 10) | (sign << 15));
    return true;
}

double unpackHalf(std::uint16_t h) {
    bool const sign = (h >> 15) != 0;
    int e = (h >> 10) & 0x1f;
    unsigned const f = h & 0x3ff;
    if (e == 0x1f) {
        double const inf = __builtin_inf();
        if (f == 0) return sign ? -inf : inf;
        return sign ? -__builtin_nan("") : __builtin_nan("");
    }
    double x = f / 1024.0;
    if (e == 0) {
        e = -14;
    } else {
        x += 1.0;
        e -= 15;
    }
    x = fmath::ldexp(x, e);
    return sign ? -x : x;
}

bool packInteger(Runtime& rt, Word errorClass, char code, Word value, std::uint64_t size, std::uint64_t& out) {
    bignum::Big n;
    if (!integerValue(rt, errorClass, value, n)) return false;
    bool const isSigned = code == 'b' || code == 'h' || code == 'i' || code == 'l' || code == 'q' || code == 'n';
    auto outOfRange = [&] { return raiseStructError(rt, errorClass, "argument out of range"), false; };
    std::int64_t s = 0;
    bool const fits64 = bignum::toInt64(n, s);
    if (code == 'b' || code == 'B' || code == 'h' || code == 'H') {
        if (!fits64) return outOfRange();
        std::int64_t const lo = isSigned ? -(std::int64_t{1} << (8 * size - 1)) : 0;
        std::int64_t const hi = isSigned ? (std::int64_t{1} << (8 * size - 1)) - 1 : (std::int64_t{1} << (8 * size)) - 1;
        if (s < lo || s > hi) {
            std::string_view const name = code == 'b' ? "byte" : code == 'B' ? "ubyte" : code == 'h' ? "short" : "ushort";
            return raiseStructError(rt, errorClass, fmt::format("{} format requires {} <= number <= {}", name, lo, hi)), false;
        }
        out = static_cast<std::uint64_t>(s);
        return true;
    }
    if (isSigned) {
        if (!fits64) return outOfRange();
        if (size == 4 && (s < -2147483648LL || s > 2147483647LL))
            return raiseStructError(rt, errorClass,
                                    fmt::format("'{}' format requires -2147483648 <= number <= 2147483647", code)),
                   false;
        out = static_cast<std::uint64_t>(s);
        return true;
    }
    if (n.negative) return outOfRange();
    bignum::Big const limit = bignum::fromUint64(~std::uint64_t{0});
    if (bignum::compare(n, limit) > 0) return outOfRange();
    std::uint64_t u = 0;
    if (fits64) {
        u = static_cast<std::uint64_t>(s);
    } else {
        std::string const text = bignum::toText(n, 16);
        for (char d : text) u = (u << 4) | static_cast<std::uint64_t>(d <= '9' ? d - '0' : (d | 0x20) - 'a' + 10);
    }
    if (size == 4 && u > 0xffffffffULL)
        return raiseStructError(rt, errorClass, fmt::format("'{}' format requires 0 <= number <= 4294967295", code)),
               false;
    out = u;
    return true;
}

// Packs `values` by the layout into `out` (already sized); false when raised.
bool packValues(Runtime& rt, Word errorClass, Layout const& layout, Args values, std::string& out) {
    std::uint64_t at = 0;
    std::size_t next = 0;
    bool const big = layout.bigEndian;
    for (Run const& run : layout.runs) {
        if (layout.native && run.size > 1) at = (at + run.size - 1) / run.size * run.size;
        if (run.code == 'x') {
            at += run.count;
            continue;
        }
        if (run.code == 's' || run.code == 'p') {
            Word const v = values[next++];
            if (!isBytes(v))
                return raiseStructError(rt, errorClass, fmt::format("argument for '{}' must be a bytes object", run.code)),
                       false;
            std::string_view const data = asBytes(v)->bytes();
            if (run.code == 's') {
                std::uint64_t const n = std::min<std::uint64_t>(data.size(), run.count);
                std::memcpy(out.data() + at, data.data(), n);
            } else if (run.count > 0) {
                std::uint64_t const n = std::min<std::uint64_t>(data.size(), run.count - 1);
                std::memcpy(out.data() + at + 1, data.data(), n);
                out[at] = static_cast<char>(std::min<std::uint64_t>(n, 255));
            }
            at += run.count;
            continue;
        }
        for (std::uint64_t k = 0; k < run.count; ++k, at += run.size) {
            Word const v = values[next++];
            switch (run.code) {
            case 'c':
                if (!isBytes(v) || asBytes(v)->length != 1)
                    return raiseStructError(rt, errorClass, "char format requires a bytes object of length 1"), false;
                out[at] = asBytes(v)->bytes()[0];
                break;
            case '?': {
                int const t = truth(rt, v);
                if (t < 0) return false;
                out[at] = static_cast<char>(t);
                break;
            }
            case 'e': case 'f': case 'd': {
                double x = 0;
                if (!floatValue(rt, errorClass, v, x)) return false;
                if (run.code == 'd') {
                    std::uint64_t bits = 0;
                    std::memcpy(&bits, &x, 8);
                    storeUnsigned(out, at, bits, 8, big);
                } else if (run.code == 'f') {
                    float const y = static_cast<float>(x);
                    if (y - y != 0 && x - x == 0)
                        return rt.raise(&overflowErrorType, "float too large to pack with f format"), false;
                    std::uint32_t bits = 0;
                    std::memcpy(&bits, &y, 4);
                    storeUnsigned(out, at, bits, 4, big);
                } else {
                    std::uint16_t h = 0;
                    if (!packHalf(x, h)) return rt.raise(&overflowErrorType, "float too large to pack with e format"), false;
                    storeUnsigned(out, at, h, 2, big);
                }
                break;
            }
            default: {
                std::uint64_t u = 0;
                if (!packInteger(rt, errorClass, run.code, v, run.size, u)) return false;
                storeUnsigned(out, at, u, run.size, big);
                break;
            }
            }
        }
    }
    return true;
}

Word unpackValues(Runtime& rt, Layout const& layout, std::string_view in) {
    Tuple* made = newTuple(rt.heap(), layout.values);
    if (made == nullptr) return rt.raiseNoMemory();
    RootedWord result(rt.heap(), Word::object(&made->header));
    std::uint64_t at = 0;
    std::uint64_t next = 0;
    bool const big = layout.bigEndian;
    auto put = [&](Word w) {
        if (w.isEmpty()) return false;
        asTuple(result.get())->items()[next++] = w;
        return true;
    };
    auto bytesWord = [&](std::string_view data) -> Word {
        Bytes* b = newBytes(rt.heap(), data);
        return b == nullptr ? rt.raiseNoMemory() : Word::object(&b->header);
    };
    for (Run const& run : layout.runs) {
        if (layout.native && run.size > 1) at = (at + run.size - 1) / run.size * run.size;
        if (run.code == 'x') {
            at += run.count;
            continue;
        }
        if (run.code == 's' || run.code == 'p') {
            std::string_view data = in.substr(at, run.count);
            if (run.code == 'p') {
                std::uint64_t n = run.count == 0 ? 0 : static_cast<unsigned char>(in[at]);
                if (run.count > 0) n = std::min<std::uint64_t>(n, run.count - 1);
                data = run.count == 0 ? std::string_view() : in.substr(at + 1, n);
            }
            if (!put(bytesWord(data))) return Word();
            at += run.count;
            continue;
        }
        for (std::uint64_t k = 0; k < run.count; ++k, at += run.size) {
            Word w;
            std::uint64_t const raw = loadUnsigned(in, at, run.size, big);
            switch (run.code) {
            case 'c': w = bytesWord(in.substr(at, 1)); break;
            case '?': w = Word::boolean(raw != 0); break;
            case 'e': w = makeFloatWord(rt, unpackHalf(static_cast<std::uint16_t>(raw))); break;
            case 'f': {
                auto const bits = static_cast<std::uint32_t>(raw);
                float y = 0;
                std::memcpy(&y, &bits, 4);
                w = makeFloatWord(rt, y);
                break;
            }
            case 'd': {
                double x = 0;
                std::memcpy(&x, &raw, 8);
                w = makeFloatWord(rt, x);
                break;
            }
            case 'b': case 'h': case 'i': case 'l': case 'q': case 'n': {
                std::uint64_t const shift = 64 - 8 * run.size;
                auto const s = static_cast<std::int64_t>(raw << shift) >> shift;
                w = Word::fitsSmallInt(s) ? Word::smallInt(s) : makeInteger(rt, bignum::fromInt64(s));
                break;
            }
            default:
                w = raw <= static_cast<std::uint64_t>(INT64_MAX) && Word::fitsSmallInt(static_cast<std::int64_t>(raw))
                        ? Word::smallInt(static_cast<std::int64_t>(raw))
                        : makeInteger(rt, bignum::fromUint64(raw));
                break;
            }
            if (!put(w)) return Word();
        }
    }
    return result.get();
}

bool exactArgs(Runtime& rt, std::string_view name, Args args, Word names, std::size_t count) {
    if (args.size() == count && keywordCountOf(names) == 0) return true;
    rt.raiseFormat(&typeErrorType, "{}() takes {} arguments", name, count);
    return false;
}

// _calcsize(error, format)
Word calcsizeNative(Runtime& rt, Word, Args args, Word names) {
    if (!exactArgs(rt, "_calcsize", args, names, 2)) return Word();
    Layout layout;
    if (!parseFormat(rt, args[0], args[1], layout)) return Word();
    return Word::smallInt(static_cast<std::int64_t>(layout.size));
}

// _pack(error, format, values)
Word packNative(Runtime& rt, Word, Args args, Word names) {
    if (!exactArgs(rt, "_pack", args, names, 3) || !isTuple(args[2])) return Word();
    Layout layout;
    if (!parseFormat(rt, args[0], args[1], layout)) return Word();
    Tuple const* values = asTuple(args[2]);
    if (values->length != layout.values)
        return raiseStructError(rt, args[0], fmt::format("pack expected {} items for packing (got {})", layout.values,
                                                         values->length));
    if (layout.size > rt.heap().capacity()) return rt.raiseNoMemory();
    std::string out(layout.size, '\0');
    if (!packValues(rt, args[0], layout, std::span<Word const>(values->items(), values->length), out)) return Word();
    Bytes* b = newBytes(rt.heap(), out);
    return b == nullptr ? rt.raiseNoMemory() : Word::object(&b->header);
}

// _unpack(error, format, buffer, offset or None)
Word unpackNative(Runtime& rt, Word, Args args, Word names) {
    if (!exactArgs(rt, "_unpack", args, names, 4) || !isBytes(args[2])) return Word();
    Layout layout;
    if (!parseFormat(rt, args[0], args[1], layout)) return Word();
    std::string_view const in = asBytes(args[2])->bytes();
    auto const length = static_cast<std::int64_t>(in.size());
    auto const size = static_cast<std::int64_t>(layout.size);
    if (args[3].isNone()) {
        if (length != size)
            return raiseStructError(rt, args[0], fmt::format("unpack requires a buffer of {} bytes", size));
        return unpackValues(rt, layout, in);
    }
    bignum::Big n;
    if (!integerValue(rt, args[0], args[3], n)) return Word();
    std::int64_t offset = 0;
    if (!bignum::toInt64(n, offset) || offset > length || offset < -length) {
        if (offset < 0)
            return raiseStructError(rt, args[0], fmt::format("offset {} out of range for {}-byte buffer", offset, length));
        return raiseStructError(rt, args[0],
                                fmt::format("unpack_from requires a buffer of at least {} bytes for unpacking {} bytes "
                                            "at offset {} (actual buffer size is {})",
                                            size + offset, size, offset, length));
    }
    if (offset < 0) offset += length;
    if (length - offset < size)
        return raiseStructError(rt, args[0],
                                fmt::format("unpack_from requires a buffer of at least {} bytes for unpacking {} bytes "
                                            "at offset {} (actual buffer size is {})",
                                            size + offset, size, offset, length));
    return unpackValues(rt, layout, in.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(size)));
}

// _iter_unpack(error, format, buffer): the list of tuples.
Word iterUnpackNative(Runtime& rt, Word, Args args, Word names) {
    if (!exactArgs(rt, "_iter_unpack", args, names, 3) || !isBytes(args[2])) return Word();
    Layout layout;
    if (!parseFormat(rt, args[0], args[1], layout)) return Word();
    RootedWord buffer(rt.heap(), args[2]);
    std::uint64_t const length = asBytes(buffer.get())->length;
    if (layout.size == 0) return raiseStructError(rt, args[0], "cannot iteratively unpack with a struct of length 0");
    if (length % layout.size != 0)
        return raiseStructError(rt, args[0],
                                fmt::format("iterative unpacking requires a buffer of a multiple of {} bytes", layout.size));
    List* made = newList(rt.heap(), 0);
    if (made == nullptr) return rt.raiseNoMemory();
    RootedWord list(rt.heap(), Word::object(&made->header));
    for (std::uint64_t at = 0; at < length; at += layout.size) {
        RootedWord item(rt.heap(), unpackValues(rt, layout, asBytes(buffer.get())->bytes().substr(at, layout.size)));
        if (item.get().isEmpty()) return Word();
        if (!listAppend(rt.heap(), list.get(), item.get())) return rt.raiseNoMemory();
    }
    return list.get();
}

NativeFunction const calcsizeFunction{{&nativeFunctionType}, "_calcsize", calcsizeNative};
NativeFunction const packFunction{{&nativeFunctionType}, "_pack", packNative};
NativeFunction const unpackFunction{{&nativeFunctionType}, "_unpack", unpackNative};
NativeFunction const iterUnpackFunction{{&nativeFunctionType}, "_iter_unpack", iterUnpackNative};

}  // namespace

Word makeStructModule(Runtime& rt) {
    RootedWord module(rt.heap(), rt.runSource(kLayer, "struct", "<struct>"));
    if (module.get().isEmpty()) return Word();
    Word const globals = as<Module>(module.get().asObject())->dict;
    for (NativeFunction const* f : {&calcsizeFunction, &packFunction, &unpackFunction, &iterUnpackFunction})
        if (!setModuleEntry(rt, globals, f->name, Word::object(&f->header))) return Word();
    return module.get();
}

}  // namespace vastrel::script::py
