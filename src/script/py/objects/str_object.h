#pragma once
// The str object: UTF-8 bytes (checked when made), the number of code
// points, whether every byte is ASCII, and the hash, worked out once when
// the string is made. Strings that are interned are kept in the intern
// table, so making a str from bytes an interned string has gives that
// string back.

#include "script/py/vm/budget.h"
#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vastrel::script::py {

class Heap;

struct Str {
    Object header;
    std::uint64_t byteLength;
    std::uint64_t length;  // code points
    std::uint32_t hash;
    std::uint8_t ascii;
    std::uint8_t interned;
    // Non-ASCII text of kSparseStep code points or more carries, after its
    // bytes, the byte offset of every kSparseStep-th code point, so that
    // indexing walks at most kSparseStep - 1 code points.
    std::uint8_t indexed;

    // The bytes, followed by a zero byte that is not part of the text.
    [[nodiscard]] char* bytes() noexcept { return reinterpret_cast<char*>(this + 1); }
    [[nodiscard]] char const* bytes() const noexcept { return reinterpret_cast<char const*>(this + 1); }
    [[nodiscard]] std::string_view text() const noexcept { return {bytes(), byteLength}; }
    [[nodiscard]] std::uint32_t const* sparseIndex() const noexcept {
        if (indexed == 0) return nullptr;
        return reinterpret_cast<std::uint32_t const*>(bytes() + ((byteLength + 4) & ~std::uint64_t{3}));
    }
};

inline constexpr std::uint64_t kSparseStep = 32;

// The byte offset of code point `index` (0 to length) of the text.
[[nodiscard]] std::size_t codePointOffset(Str const* s, std::uint64_t index) noexcept;

extern Type const strType;

[[nodiscard]] inline bool isStr(Word word) noexcept { return word.isObject() && word.asObject()->type == &strType; }
[[nodiscard]] inline Str* asStr(Word word) noexcept { return as<Str>(word.asObject()); }

// Whether the bytes are strict UTF-8 (no overlong form, no surrogate,
// nothing above U+10FFFF, no sequence cut short); counts the code points.
[[nodiscard]] bool checkUtf8(std::string_view bytes, std::uint64_t& codePoints) noexcept;

enum class StrOutcome : std::uint8_t { Ok, BadUtf8, NoMemory };

// A fresh (never interned) str of the bytes; null with the reason when the
// bytes are not UTF-8 or there is no room.
[[nodiscard]] Str* newStr(Heap& heap, std::string_view bytes, StrOutcome& outcome);

// A fresh str of `times` copies of the text of the str `unit`, written in
// place on the heap (the caller keeps `unit` rooted); null with NoMemory
// when it does not fit.
[[nodiscard]] Str* newRepeatedStr(Heap& heap, Word unit, std::uint64_t times, StrOutcome& outcome);

// A fresh str of the strs `parts`, with the str `separator` between them
// unless it is empty, written in place on the heap (the caller keeps every
// word rooted); null with NoMemory when it does not fit.
[[nodiscard]] Str* newJoinedStr(Heap& heap, Word separator, Word const* parts, std::size_t count,
                                StrOutcome& outcome);

// The strings the interpreter interns (names, short literals): a set kept in
// the heap's root list, so interned strings live as long as the interpreter.
// Its probes are never charged to a script: what the table holds depends on
// everything the process compiled before (and on whether a module came from
// the compiled-module cache), so charging them would make the same program
// cost differently from run to run.
class InternTable {
public:
    explicit InternTable(Heap& heap) noexcept : heap_(heap) {}

    // The interned string with these bytes, or null when there is none.
    [[nodiscard]] Str* find(std::string_view bytes) const;
    // The interned string with the bytes of `str`: the one already interned,
    // or `str` itself, entered now; null when the table cannot grow.
    [[nodiscard]] Str* intern(Str* str);
    // A str of the bytes: the interned one when there is one, else a fresh
    // str (not interned).
    [[nodiscard]] Str* text(std::string_view bytes, StrOutcome& outcome);
    // The interned string of the bytes, made and entered when new.
    [[nodiscard]] Str* internText(std::string_view bytes, StrOutcome& outcome);

    [[nodiscard]] std::uint64_t size() const noexcept;

private:
    [[nodiscard]] Word set() const noexcept;
    [[nodiscard]] bool ensureSet();

    Heap& heap_;
    std::size_t root_ = 0;
    bool haveRoot_ = false;
};

}  // namespace vastrel::script::py
