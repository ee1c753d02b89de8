/*
 * Translates hook points and end-of-turn steps to their names and back, and tells which hooks wait
 * for delivery. Enum values serve directly as table indexes, so each table must keep the order of
 * its enum.
 */
#include "game/turn/rules_hooks.h"

#include <array>

namespace vastrel::game {
namespace {

// A missing last entry would still compile and leave an empty name, so a new hook needs its name
// here and a higher count.
constexpr std::array<std::string_view, kRulesHookCount> kHookNames = {
    "new_game",        "generate_galaxy", "after_galaxy",      "turn_start",     "orders_applied",
    "movement_day",    "vehicle_entered_sector", "before_battle", "after_battle", "vehicle_destroyed",
    "empire_end_of_turn", "colony_end_of_turn", "colony_founded", "vehicle_built", "tech_researched",
    "treaty_changed",  "message_sent",    "event_fired",       "check_victory",  "turn_end",
};

constexpr std::array<std::string_view, kEndOfTurnStepCount> kStepNames = {
    "intelligence", "research",     "income", "maintenance", "population",
    "happiness",    "construction", "repair", "supply",      "ground_combat",
};

}  // namespace

std::string_view rulesHookName(RulesHook hook) noexcept {
    // A cast can put a number above 19 into the enum, hence the bounds check.
    auto const index = static_cast<std::size_t>(hook);
    return index < kHookNames.size() ? kHookNames[index] : "?";
}

std::optional<RulesHook> parseRulesHook(std::string_view name) noexcept {
    for (std::size_t i = 0; i < kHookNames.size(); ++i) {
        if (kHookNames[i] == name) return static_cast<RulesHook>(i);
    }
    return std::nullopt;
}

bool isEventHook(RulesHook hook) noexcept {
    // Bit n for hook n: 6, 9 and 12 to 17.
    constexpr std::uint32_t kEventHooks = 0x3F240;
    auto const index = static_cast<std::uint32_t>(hook);
    // Hook 12 shifts the mask down to 0x3F, whose lowest bit is set, so it is an event. The bound
    // also keeps the shift below the 32 bits of the mask.
    return index < 18 && ((kEventHooks >> index) & 1U) != 0;
}

std::string_view endOfTurnStepName(EndOfTurnStep step) noexcept {
    auto const index = static_cast<std::size_t>(step);
    return index < kStepNames.size() ? kStepNames[index] : "?";
}

std::optional<EndOfTurnStep> parseEndOfTurnStep(std::string_view name) noexcept {
    for (std::size_t i = 0; i < kStepNames.size(); ++i) {
        if (kStepNames[i] == name) return static_cast<EndOfTurnStep>(i);
    }
    return std::nullopt;
}

// Zero carries neither the handled nor the took-effect bit.
std::uint16_t RulesHooks::intelProjectOutcome(TurnContext&, EmpireId, IntelProjectOrder const&) { return 0; }

}  // namespace vastrel::game
