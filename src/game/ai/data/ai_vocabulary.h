#pragma once
// The fixed vocabularies of the computer-player files: computer-player
// states, design types, colony types, the long message-type names and treaty
// names as those files write them.
//
// The long message-type names here ("Grant independence to colony") are the
// computer-player files' own; the rest of the engine shows the short names
// of vastrel::game::messageTypeName (game/model/message.h).

#include "game/model/empire.h"
#include "game/names/model_names.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vastrel::game::ai {

enum class AiState : std::uint8_t {
    Exploration = 0,
    Infrastructure = 1,
    PrepareForAttack = 2,
    Attack = 3,
    SecureHoldings = 4,
    Incursion = 5,
    PrepareForDefense = 6,
    DefendShortTerm = 7,
    DefendLongTerm = 8,
    NotConnected = 9,
};
inline constexpr int kAiStateCount = 10;

// Bit i stands for state i.
class AiStateSet {
public:
    constexpr AiStateSet() noexcept = default;
    constexpr explicit AiStateSet(std::uint16_t bits) noexcept : bits_(bits) {}

    [[nodiscard]] constexpr bool contains(AiState state) const noexcept {
        return static_cast<unsigned>(state) < 16 && (bits_ >> static_cast<unsigned>(state) & 1u) != 0;
    }
    constexpr void insert(AiState state) noexcept {
        if (static_cast<unsigned>(state) < 16) bits_ = static_cast<std::uint16_t>(bits_ | 1u << static_cast<unsigned>(state));
    }
    [[nodiscard]] constexpr std::uint16_t bits() const noexcept { return bits_; }
    [[nodiscard]] constexpr bool empty() const noexcept { return bits_ == 0; }

    friend constexpr bool operator==(AiStateSet, AiStateSet) noexcept = default;

private:
    std::uint16_t bits_ = 0;
};

// "?" for a value above 9.
[[nodiscard]] std::string_view aiStateName(AiState state) noexcept;
// The first state whose name is sameName to the text.
[[nodiscard]] std::optional<AiState> parseAiState(std::string_view text) noexcept;
// Every state whose name occurs in the text, with exact letter case: the
// rule by which the files' "AI State" values are read, so a value naming
// "Prepare for Attack" also holds "Attack".
[[nodiscard]] AiStateSet aiStatesIn(std::string_view text) noexcept;
// The state stored in the empire; a value outside 0 to 9 reads as
// Exploration.
[[nodiscard]] AiState empireAiState(Empire const& empire) noexcept;

inline constexpr std::size_t kDesignTypeCount = 39;
// Alphabetical, "Anti-Planet Drone" to "Weapon Platform".
[[nodiscard]] std::array<std::string_view, kDesignTypeCount> const& designTypeNames() noexcept;
[[nodiscard]] bool isDesignTypeName(std::string_view text) noexcept;

enum class ColonyType : std::uint8_t {
    ConstructionYard = 0,
    Farming = 1,
    Homeworld = 2,
    Intelligence = 3,
    Military = 4,
    Mining = 5,
    Refining = 6,
    Research = 7,
    ResupplyBase = 8,
    None = 9,
};

// Empty for None and any value above it.
[[nodiscard]] std::string_view colonyTypeName(ColonyType type) noexcept;
// "Imperial Center" is the homeworld; None when no name matches.
[[nodiscard]] ColonyType parseColonyType(std::string_view text) noexcept;

inline constexpr int kAiMessageTypeCount = 35;
// The long name of a diplomatic message type; empty above 34.
[[nodiscard]] std::string_view messageTypeName(std::uint8_t type) noexcept;
// Types 17 to 32: the demands and requests.
[[nodiscard]] bool isDemandMessage(std::uint8_t type) noexcept;

// A treaty by its name or the politics files' aliases "Trade and Research
// Alliance" and "Non Aggression".
[[nodiscard]] std::optional<Treaty> parseTreatyName(std::string_view text) noexcept;

}  // namespace vastrel::game::ai
