#include "game/turn/rules_hooks.h"

#include <array>

namespace vastrel::game {
namespace {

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
    auto const index = static_cast<std::size_t>(hook);
    return index < kHookNames.size() ? kHookNames[index] : "?";
}

std::string_view endOfTurnStepName(EndOfTurnStep step) noexcept {
    auto const index = static_cast<std::size_t>(step);
    return index < kStepNames.size() ? kStepNames[index] : "?";
}

std::uint16_t RulesHooks::intelProjectOutcome(TurnContext&, EmpireId, IntelProjectOrder const&) { return 0; }

}  // namespace vastrel::game
