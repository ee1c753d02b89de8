#pragma once
// Who plays a computer empire: the built-in player, a mod's script player or
// an external bot. Command lines, setup screens and scenarios write it as
// "builtin", "MOD:PLAYER" or "external:N".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::game {

enum class ComputerPlayerKind : std::uint8_t {
    BuiltIn = 0,
    Script = 1,
    External = 2,
};

struct ComputerPlayer {
    ComputerPlayerKind kind = ComputerPlayerKind::BuiltIn;
    std::string mod;     // Script: the mod's id
    std::string player;  // Script: the player's name within the mod
    std::uint32_t slot = 0;  // External: the bot slot

    friend bool operator==(ComputerPlayer const&, ComputerPlayer const&) = default;
};

[[nodiscard]] std::string computerPlayerText(ComputerPlayer const& player);

// Nothing for a text that names no computer player; callers own the message.
[[nodiscard]] std::optional<ComputerPlayer> parseComputerPlayer(std::string_view text);

}  // namespace vastrel::game
