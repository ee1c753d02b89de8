#pragma once
// Splitting the arguments of a native call into positional ones and named
// ones, with CPython's messages for names a function does not take.

#include "script/py/objects/word.h"

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>

namespace vastrel::script::py {

class Runtime;

struct CallArgs {
    std::span<Word const> positional;
    std::span<Word const> keywordValues;
    Word keywordNames;  // empty or a tuple of str

    // The value given for the keyword, or empty.
    [[nodiscard]] Word named(std::string_view name) const noexcept;
};

[[nodiscard]] CallArgs splitCallArgs(std::span<Word const> arguments, Word keywordNames) noexcept;

// False with TypeError when a keyword is not among `allowed`
// ("'{}' is an invalid keyword argument for {}()").
[[nodiscard]] bool onlyKeywords(Runtime& rt, CallArgs const& args, std::string_view function,
                                std::initializer_list<std::string_view> allowed);

// False with CPython's TypeError when the positional count is outside
// [least, most] ("{}() takes ...").
[[nodiscard]] bool positionalCount(Runtime& rt, CallArgs const& args, std::string_view function, std::size_t least,
                                   std::size_t most);

}  // namespace vastrel::script::py
