#pragma once
// Unicode facts about code points, from tables frozen out of CPython 3.11
// by tools/gen_unicode_tables.py, so that no answer depends on the C library.

namespace vastrel::script::py {

// As str.isprintable for one character: false for the categories Cc, Cf,
// Cs, Co, Cn, Zl, Zp and Zs other than the space.
[[nodiscard]] bool isPrintable(char32_t cp) noexcept;

}  // namespace vastrel::script::py

namespace vastrel::script::py {

enum class CharClass { Alpha, Decimal, Digit, Numeric, Lower, Upper, Title, Space, IdStart, IdContinue };
// As the str predicates for one character (Title: titlecase letters that
// are not also upper case).
[[nodiscard]] bool hasClass(CharClass c, char32_t cp) noexcept;

enum class CaseMap { Upper, Lower, Title, Fold };
// The full mapping of one character as UTF-8 ("ß" upper is "SS"), or null
// when the character maps to itself.
[[nodiscard]] char const* caseMapping(CaseMap m, char32_t cp) noexcept;

}  // namespace vastrel::script::py
