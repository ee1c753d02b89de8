/*
 * Translates between the texts of the computer-player files and the engine's numbers. In the
 * state, colony and message tables a name's position is its number, so a lookup by number is a
 * bounds check and an index, and a state or colony parse is a scan whose index is cast to the
 * enum. Those scans compare whole names with sameName and stop at the first match; aiStatesIn
 * instead searches inside the text and can find several states. The tables are constant, so the
 * views handed out stay valid for the whole run.
 */
#include "game/ai/data/ai_vocabulary.h"

#include "datafile/names.h"

namespace vastrel::game::ai {
namespace {

// Must follow the order of AiState. "Attack" is also part of "Prepare for Attack" and "Secure
// Holdings After Attack", which shapes what aiStatesIn finds.
constexpr std::array<std::string_view, kAiStateCount> kStateNames{
    "Exploration",         "Infrastructure",     "Prepare for Attack",
    "Attack",              "Secure Holdings After Attack", "Incursion",
    "Prepare for Defense", "Defend (Short Term)", "Defend (Long Term)",
    "Not Connected",
};

// A longer list than kDesignTypeCount does not compile, but a shorter one does and leaves empty
// names at the end.
constexpr std::array<std::string_view, kDesignTypeCount> kDesignTypeNames{
    "Anti-Planet Drone",  "Anti-Ship Drone",      "Attack Base",        "Attack Ship",
    "Base Space Yard",    "Boarding Ship",        "Cargo Transport",    "Carrier",
    "Close Warp Point",   "Colony (Gas)",         "Colony (Ice)",       "Colony (Rock)",
    "Create Black Hole",  "Create Nebulae",       "Create Planet",      "Create Star",
    "Create Storm",       "Defense Base",         "Defense Ship",       "Destroy Black Hole",
    "Destroy Nebulae",    "Destroy Planet",       "Destroy Star",       "Destroy Storm",
    "Drone Carrier",      "Fighter",              "Kamikaze Attack Ship", "Mine",
    "Mine Layer",         "Mine Sweeper",         "Open Warp Point",    "Population Transport",
    "Recon Satellite",    "Satellite",            "Satellite Layer",    "Space Yard Ship",
    "Troop",              "Troop Transport",      "Weapon Platform",
};

// Nine names for ten enum values: None has no text, and its value 9 equals the table's size, so it
// fails the bounds check in colonyTypeName.
constexpr std::array<std::string_view, 9> kColonyTypeNames{
    "Construction Yard",     "Farming Colony", "Homeworld",       "Intelligence Compound", "Military Installation",
    "Mining Colony",         "Refining Colony", "Research Compound", "Resupply Base",
};

// The position is the message type, so a new line in the middle would shift the demands away from
// 17 to 32. The Anger reader also builds its "Receive ..." keys from these texts, so rewording one
// changes the key it looks up.
constexpr std::array<std::string_view, kAiMessageTypeCount> kMessageTypeNames{
    "General Message",
    "Propose Treaty",
    "Accept Treaty",
    "Refuse Treaty",
    "Offer Counter Treaty Proposal",
    "Break Treaty",
    "Declare War",
    "Propose Trade",
    "Accept Trade",
    "Refuse Trade",
    "Offer Counter Trade Proposal",
    "Give Gift",
    "Offer Tribute",
    "Accept Gift",
    "Refuse Gift",
    "Surrender",
    "Grant independence to colony",
    "Want a gift",
    "Want a tribute",
    "Demand your surrender",
    "Remove your ships from system",
    "Remove your colonies from system",
    "Leave planet",
    "Stop hostile actions against empire",
    "Break treaty with empire",
    "Declare war on empire",
    "Make peace with empire",
    "Support us against another empire",
    "Attack empire in system",
    "Attack planet",
    "Stop espionage activities",
    "Stop sabotage activities",
    "Stop attacks in system",
    "Accept Demand/Request",
    "Refuse Demand/Request",
};

}  // namespace

std::string_view aiStateName(AiState state) noexcept {
    auto const index = static_cast<std::size_t>(state);
    return index < kStateNames.size() ? kStateNames[index] : std::string_view("?");
}

std::optional<AiState> parseAiState(std::string_view text) noexcept {
    for (std::size_t i = 0; i < kStateNames.size(); ++i) {
        if (datafile::sameName(kStateNames[i], text)) return static_cast<AiState>(i);
    }
    return std::nullopt;
}

// Nothing is split at commas: every name is searched for in the whole text, and words that match
// no name are ignored. "Prepare for Attack" sets bits 2 and 3, giving 4 + 8 = 12, while "attack"
// in lower case sets none.
AiStateSet aiStatesIn(std::string_view text) noexcept {
    AiStateSet set;
    for (std::size_t i = 0; i < kStateNames.size(); ++i) {
        if (text.find(kStateNames[i]) != std::string_view::npos) set.insert(static_cast<AiState>(i));
    }
    return set;
}

AiState empireAiState(Empire const& empire) noexcept {
    // Checked before the cast because a stored 10 would otherwise become an AiState that has no
    // name.
    return empire.ai_state >= 0 && empire.ai_state < kAiStateCount ? static_cast<AiState>(empire.ai_state)
                                                                    : AiState::Exploration;
}

std::array<std::string_view, kDesignTypeCount> const& designTypeNames() noexcept { return kDesignTypeNames; }

bool isDesignTypeName(std::string_view text) noexcept {
    for (auto const name : kDesignTypeNames) {
        if (datafile::sameName(name, text)) return true;
    }
    return false;
}

std::string_view colonyTypeName(ColonyType type) noexcept {
    auto const index = static_cast<std::size_t>(type);
    return index < kColonyTypeNames.size() ? kColonyTypeNames[index] : std::string_view();
}

ColonyType parseColonyType(std::string_view text) noexcept {
    // The alias is tested apart from the table, which holds one name per type. A parsed "Imperial
    // Center" is therefore written back by colonyTypeName as "Homeworld".
    if (datafile::sameName(text, "Imperial Center")) return ColonyType::Homeworld;
    for (std::size_t i = 0; i < kColonyTypeNames.size(); ++i) {
        if (datafile::sameName(kColonyTypeNames[i], text)) return static_cast<ColonyType>(i);
    }
    return ColonyType::None;
}

std::string_view messageTypeName(std::uint8_t type) noexcept {
    return type < kMessageTypeNames.size() ? kMessageTypeNames[type] : std::string_view();
}

// Both ends are included; 33 and 34 are the answers to a demand. builtInMessageRules fills the
// same range with its own literals, so the two must change together.
bool isDemandMessage(std::uint8_t type) noexcept { return type >= 17 && type <= 32; }

std::optional<Treaty> parseTreatyName(std::string_view text) noexcept {
    // Treaty values must run from 0 without gaps for this scan to reach them all. The model's own
    // names are tried before the two aliases.
    for (int i = 0; i < kTreatyCount; ++i) {
        if (datafile::sameName(treatyName(static_cast<Treaty>(i)), text)) return static_cast<Treaty>(i);
    }
    if (datafile::sameName(text, "Trade and Research Alliance")) return Treaty::TradeAndResearchAlliance;
    if (datafile::sameName(text, "Non Aggression")) return Treaty::NonAggression;
    return std::nullopt;
}

}  // namespace vastrel::game::ai
