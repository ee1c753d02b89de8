#pragma once
// One random event ("Events.txt") that can strike an empire.

#include "ruleset/tables/event_message.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {

struct EventType {
    std::string type;
    std::string severity; // "Low", "Medium", "High" or "Catastrophic", as written
    std::int32_t effectAmount = 0;
    std::string messageTo; // "None", "Owner", "Sector", "System" or "All", as written
    std::vector<EventMessage> messages;
    std::string picture;
    std::int32_t timeTillCompletion = 0; // turns; 0 at once
    std::vector<EventMessage> startMessages;
};

// The kinds of event the game can fire, in their fixed order; also the words
// of an intelligence project's "Type".
inline constexpr std::array<std::string_view, 45> kEventTypes = {
    "Ship - Damage",
    "Ship - Lose Movement",
    "Ship - Lose Supply",
    "Ship - Rebel",
    "Ship - Experience Change",
    "Ship - Cargo Damage",
    "Ship - Orders Change",
    "Ship - Moved",
    "Ship - Locations",
    "Ship - Concentrations",
    "Ship - Construction Info",
    "Ship Designs - Steal",
    "Unit Designs - Steal",
    "Planet - Conditions Change",
    "Planet - Value Change",
    "Planet - Population Change",
    "Planet - Population Anger Change",
    "Planet - Population Riot",
    "Planet - Population Rebel",
    "Planet - Cargo Damage",
    "Planet - Facility Damage",
    "Planet - Info",
    "Planet - Locations",
    "Planet - Plague",
    "Planet - Plague Cured",
    "Planet - Created",
    "Planet - Destroyed",
    "Star - Created",
    "Star - Destroyed",
    "Warp Point - Opened",
    "Warp Point - Closed",
    "Points - Change",
    "Points - Steal",
    "Research - Steal",
    "Research - Delete Project",
    "Intel - Delete Project",
    "Politics - Disrupt Trade",
    "Politics - Intercept Messages",
    "Politics - Fake Messages",
    "Politics - Prevent Messages",
    "Politics - Treaty Info",
    "System - Info",
    "Empire - Info",
    "Tech Level - Info",
    "Intelligence Defense",
};

}  // namespace vastrel::game
