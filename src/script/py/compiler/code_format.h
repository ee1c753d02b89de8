#pragma once
// The compiled-code format: a tree of code objects written as bytes, which
// the compiled-module cache keeps and which are loaded back without parsing
// the source again. Everything is little-endian:
//
//   "VPYC", u32 format number, then the module's code object.
//   A code object: u32 argCount, positionalOnlyCount, keywordOnlyCount,
//     stackSize, flags, firstLine, cacheSlots; the strings name,
//     qualifiedName, filename; the string lists names, varnames, cellvars,
//     freevars; u32 n and n constants; u32 n and n instructions (u32 each);
//     u32 n and n exception entries (u32 start, end, handler, depth); u32 n
//     and n line runs (u32 first, line).
//   A string: u32 byte length and the UTF-8 bytes. A string list: u32 n and
//     n strings.
//   A constant: a tag byte, then by tag: None 0, False 1, True 2,
//     Ellipsis 3 (nothing more); int 4 (u8 sign 0 or 1, u32 n, n u16 digits
//     of base 2^16 from the lowest, the highest not 0, zero with n 0 and
//     sign 0); float 5 (the u64 IEEE bits); str 6 (a string); bytes 7 (u32
//     length and the bytes); tuple 8 (u32 n, n constants); code 9 (a code
//     object).
//
// The same code always gives the same bytes. Loading trusts nothing: every
// length is checked against what is left before anything is made, and
// every code object is verified (see verifyCode) before it is handed out,
// so damaged or forged bytes are refused with a message and never run.

#include "script/py/vm/budget.h"
#include "script/py/compiler/code.h"
#include "script/py/objects/rooted.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vastrel::script::py {

class InternTable;

inline constexpr char kCodeMagic[4] = {'V', 'P', 'Y', 'C'};
inline constexpr std::uint32_t kCodeFormat = 1;
// Tuples and code objects nested deeper than this are refused.
inline constexpr std::uint32_t kMaxConstantDepth = 200;

enum class CodeFormatOutcome : std::uint8_t {
    Ok,
    Malformed,  // the bytes are not valid compiled code (the message says why)
    NoMemory,
};

// Appends the bytes of `code` and everything in it to `out` (which starts
// with room for 1,024 bytes when empty). Malformed when a constant is of a
// kind the format does not hold.
[[nodiscard]] CodeFormatOutcome writeCode(Code const* code, std::vector<std::uint8_t>& out, std::string& message);

// Reads compiled code; on Ok `out` holds the module's code object. Names
// are interned, which no budget pays for: `budget` is not charged.
[[nodiscard]] CodeFormatOutcome loadCode(Heap& heap, InternTable& interns, Budget& budget,
                                         std::span<std::uint8_t const> bytes, Rooted<Code>& out,
                                         std::string& message);

// Checks one code object (not the code objects among its constants): field
// kinds, argument counts, opcodes and their arguments, jump targets, the
// exception table and the line table, the cache slot count, and the stack
// depth along every path (never below what an instruction reads, never
// above stackSize, the same depth wherever paths meet, and no path running
// past the last instruction). Empty when sound, else what is wrong.
[[nodiscard]] std::string verifyCode(Code const* code);

}  // namespace vastrel::script::py
