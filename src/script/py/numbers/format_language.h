#pragma once
// The format mini-language of format(), str.format and f-strings, and
// the digits of floats at a given precision, for ints, floats and str. Pure
// text work: the callers read the values out of words and raise the errors.

#include "script/py/numbers/bignum.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::script::py {

// What the caller allows a formatted text to take, and what the text cost
// beyond its exact digits. `limit` is the most bytes the caller's output
// may hold once the text is appended; `filled` counts the bytes of fill
// and of the zeros written after a float's exact digits, which the caller
// charges for.
struct FormatRoom {
    std::uint64_t limit = ~std::uint64_t{0};
    std::uint64_t filled = 0;
    // On failure, the size the output would have had.
    std::uint64_t needed = 0;
};

// The message of a text that would pass its room's limit: the caller
// raises MemoryError for it.
inline constexpr char const* kNoRoomMessage = "the formatted text would not fit in the heap";

struct FormatSpec {
    char32_t fill = U' ';
    std::string fillText = " ";
    char align = 0;  // '<', '>', '^', '=' or 0
    char sign = 0;   // '+', '-', ' ' or 0
    bool alternate = false;
    bool zeroPad = false;
    bool alignFromZero = false;
    std::int64_t width = -1;
    char grouping = 0;  // ',' or '_' or 0
    std::int64_t precision = -1;
    char type = 0;
    // Null: no limit, nothing counted.
    FormatRoom* room = nullptr;
};

// Empty on success, else the ValueError message.
[[nodiscard]] std::string parseFormatSpec(std::string_view text, FormatSpec& spec);

// Each gives the ValueError message on failure (empty on success).
// `kind` names the type in the unknown-type error.
[[nodiscard]] std::string formatInteger(bignum::Big const& value, FormatSpec const& spec, std::string& out,
                                        std::string_view kind = "int");
// The ValueError of the 'c' conversions for U+D800 to U+DFFF.
inline constexpr char const* kSurrogateCharMessage = "%c of a surrogate code point is not supported";
[[nodiscard]] std::string formatFloat(double value, FormatSpec const& spec, std::string& out);
[[nodiscard]] std::string formatText(std::string_view text, FormatSpec const& spec, std::string& out);

// |x| (finite) rounded half to even to `decimals` places after the point:
// the digits, without point, with at least one digit before the point.
// Past kExactDecimals places every digit of a double is 0, so those are
// worked out from the exact ones; callers that may be asked for a huge
// precision cap it there and account for the zeros themselves.
inline constexpr std::int64_t kExactDecimals = 1100;
// A double has at most 767 significant decimal digits.
inline constexpr std::int64_t kExactSignificant = 800;
[[nodiscard]] std::string fixedDigits(double x, std::int64_t decimals);
// |x| (finite, non-zero) as `significant` digits and the decimal exponent
// of the first one.
void exponentDigits(double x, std::int64_t significant, std::string& digits, std::int64_t& exponent);

// Pads `body` (code points counted) to the width with the format's fill;
// false, with nothing appended, when the result would pass the room.
[[nodiscard]] bool padText(std::string_view body, FormatSpec const& spec, char defaultAlign, std::string& out);

}  // namespace vastrel::script::py
