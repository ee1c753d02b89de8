#pragma once
// The operations of bytes beyond the literal object itself: repr, the
// type's slots (hash, length, +, *, comparison, indexing, `in`) and its
// methods. Searches take the same charges as those of str.

#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vastrel::script::py {

class Runtime;
struct NativeFunction;

// b'...' as repr writes it: printable ASCII as is, \t \n \r \\ and the
// quote escaped, every other byte as \xhh.
void appendBytesRepr(std::string_view bytes, std::string& out);

[[nodiscard]] std::int64_t bytesHash(Runtime& rt, Word self);
[[nodiscard]] int bytesTruth(Runtime& rt, Word self);
[[nodiscard]] std::int64_t bytesLength(Runtime& rt, Word self);
[[nodiscard]] Word bytesBinary(Runtime& rt, BinaryOp op, bool inPlace, Word left, Word right);
[[nodiscard]] Word bytesCompare(Runtime& rt, CompareOp op, Word left, Word right);
[[nodiscard]] Word bytesGetItem(Runtime& rt, Word self, Word key);
[[nodiscard]] int bytesContains(Runtime& rt, Word self, Word item);

// bytes(), bytes(n), bytes(iterable of ints), bytes(str, encoding).
[[nodiscard]] Word constructBytes(Runtime& rt, std::span<Word const> args, Word keywordNames);

// The methods bytes and bytearray share.
[[nodiscard]] NativeFunction const* findBytesMethod(std::string_view name) noexcept;
// fromhex and maketrans, reached through the class bytes or bytearray.
[[nodiscard]] NativeFunction const* findBytesClassMethod(Type const* type, std::string_view name) noexcept;
extern NativeFunction const bytesFromhexFunction;
extern NativeFunction const bytearrayFromhexFunction;
extern NativeFunction const bytesMaketransFunction;

}  // namespace vastrel::script::py
