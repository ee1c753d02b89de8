#pragma once
// bytearray, the mutable bytes, and what it shares with bytes: reading the
// content of either, making a result of the receiver's own type, and the
// bytes-like arguments their methods take.

#include "script/py/objects/literal_objects.h"
#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vastrel::script::py {

class Runtime;
struct NativeFunction;

// The content lies at the front of `buffer`, a bytes object used as
// growable storage (its own length is the capacity), or None when empty.
struct ByteArray {
    Object header;
    std::uint64_t length;
    Word buffer;
};

extern Type const bytearrayType;

[[nodiscard]] inline bool isByteArray(Word w) noexcept { return w.isObject() && w.asObject()->type == &bytearrayType; }
[[nodiscard]] inline ByteArray* asByteArray(Word w) noexcept { return as<ByteArray>(w.asObject()); }
[[nodiscard]] inline bool isBytesLike(Word w) noexcept { return isBytes(w) || isByteArray(w); }

// The content of a bytes or bytearray; valid until the bytearray changes.
[[nodiscard]] std::string_view bytesOf(Word w) noexcept;

[[nodiscard]] Word newBytesWord(Runtime& rt, std::string_view bytes);
[[nodiscard]] Word newByteArrayWord(Runtime& rt, std::string_view bytes);
// A bytes for a bytes receiver, a bytearray for a bytearray one.
[[nodiscard]] Word sameKindAs(Runtime& rt, Word self, std::string_view bytes);
// The content of a bytes-like argument; TypeError otherwise.
bool bytesLikeArgument(Runtime& rt, Word w, std::string& out);

// bytearray(), bytearray(n), bytearray(iterable of ints), bytearray(bytes),
// bytearray(str, encoding[, errors]).
[[nodiscard]] Word constructByteArray(Runtime& rt, std::span<Word const> args, Word keywordNames);
[[nodiscard]] NativeFunction const* findByteArrayMethod(std::string_view name) noexcept;

// Whether bytes(x) and bytearray(x) may take `w` as an iterable of ints.
[[nodiscard]] bool isIterableSource(Word w) noexcept;
// The bytes of an iterable of ints in range(256) (bytes(x), bytearray(x),
// extend, slice assignment); false when raised.
bool bytesOfIterable(Runtime& rt, Word iterable, std::string& out,
                     std::string_view rangeMessage = "byte must be in range(0, 256)");
// The iterator of a bytes or bytearray.
[[nodiscard]] Word bytesIterate(Runtime& rt, Word self);

}  // namespace vastrel::script::py
