#pragma once
// What a host tells a player whose password proof failed because the two
// programs made the password's key with different Argon2id work.

#include <optional>
#include <string>
#include <string_view>

namespace vastrel::net {

// The message when both verifiers are valid pk2 verifiers of different work,
// else nothing.
[[nodiscard]] std::optional<std::string> passwordWorkMismatch(std::string_view stored, std::string_view sent,
                                                              std::string_view playerName);

}  // namespace vastrel::net
