/*
 * Turns a ComputerPlayer into its text and back. Writing picks the form from the kind. Reading
 * tries the built-in word first, then splits at the first colon and lets the part before it choose
 * between an external slot and a script player; a text that fits no form gives an empty optional.
 */
#include "game/model/computer_player.h"

#include "core/format.h"

#include <limits>

namespace vastrel::game {
namespace {

constexpr std::string_view kBuiltIn = "builtin";
constexpr std::string_view kExternal = "external";

// Decimal digits only, leading zeros allowed, within 32 bits.
std::optional<std::uint32_t> parseSlot(std::string_view digits) {
    // Without this an empty text would skip the loop and read as slot 0.
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char const c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Tested after each digit, so the 64-bit value cannot wrap however long the text is:
        // "4294967295" passes, "4294967296" stops at its last digit.
        if (value > std::numeric_limits<std::uint32_t>::max()) {
            return std::nullopt;
        }
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace

std::string computerPlayerText(ComputerPlayer const& player) {
    switch (player.kind) {
    case ComputerPlayerKind::External: return core::format("external:{}", player.slot);
    case ComputerPlayerKind::Script: return core::format("{}:{}", player.mod, player.player);
    case ComputerPlayerKind::BuiltIn: break;
    }
    // A kind outside the three named values ends here too.
    return std::string{kBuiltIn};
}

std::optional<ComputerPlayer> parseComputerPlayer(std::string_view text) {
    if (text == kBuiltIn) {
        return ComputerPlayer{};
    }
    std::size_t const colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size()) {
        return std::nullopt;
    }
    std::string_view const before = text.substr(0, colon);
    std::string_view const after = text.substr(colon + 1);
    if (before == kExternal) {
        // Never read as a mod named "external", so a mistyped slot is an
        // error and not a script player that cannot be found.
        std::optional<std::uint32_t> const slot = parseSlot(after);
        if (!slot) {
            return std::nullopt;
        }
        ComputerPlayer bot;
        bot.kind = ComputerPlayerKind::External;
        bot.slot = *slot;
        return bot;
    }
    // "a:b:c" is refused, as it could split in two ways.
    if (after.find(':') != std::string_view::npos) {
        return std::nullopt;
    }
    ComputerPlayer script;
    script.kind = ComputerPlayerKind::Script;
    script.mod = std::string{before};
    script.player = std::string{after};
    return script;
}

}  // namespace vastrel::game
