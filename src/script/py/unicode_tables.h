#pragma once
// Unicode facts about code points, from tables frozen out of CPython 3.11
// by tools/gen_unicode_tables.py, so that no answer depends on the C library.

namespace vastrel::script::py {

// As str.isprintable for one character: false for the categories Cc, Cf,
// Cs, Co, Cn, Zl, Zp and Zs other than the space.
[[nodiscard]] bool isPrintable(char32_t cp) noexcept;

}  // namespace vastrel::script::py
