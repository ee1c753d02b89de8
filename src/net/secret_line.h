#pragma once
// The one reader of a secret typed or piped on standard input: a password
// given there never shows in the program's arguments. A line has a bound,
// so that a stream without line ends cannot grow it without limit.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

namespace vastrel::net {

inline constexpr std::size_t kMostSecretLineBytes = 1024;

struct SecretLine {
    enum class Status : std::uint8_t { Read, EndOfInput, TooLong };
    Status status = Status::EndOfInput;
    std::string text;  // Read: the line; otherwise empty

    [[nodiscard]] bool read() const noexcept { return status == Status::Read; }
};

// One line of `in` without its line end ("\n" or "\r\n"). EndOfInput when
// the input ends before any byte; TooLong for a line past
// kMostSecretLineBytes, whose bytes read so far are wiped and whose rest is
// skipped.
[[nodiscard]] SecretLine readSecretLine(std::istream& in);

}  // namespace vastrel::net
