#include "game/ai/state_refresh.h"

#include <cstddef>

namespace vastrel::game::ai {
namespace {

// Every member of the state is assigned below by name; a member added to
// the state changes its size, and must be added there too.
static_assert(sizeof(GameState) == 1136, "refreshCopy assigns every member of GameState: add the new one");

// The records compared are compared exactly: their equality is every
// member's, none of them floating.
template <typename T>
void assignChanged(std::vector<T>& to, std::vector<T> const& from) {
    if (to.size() > from.size()) to.erase(to.begin() + static_cast<std::ptrdiff_t>(from.size()), to.end());
    for (std::size_t i = 0; i < to.size(); ++i)
        if (!(to[i] == from[i])) to[i] = from[i];
    to.insert(to.end(), from.begin() + static_cast<std::ptrdiff_t>(to.size()), from.end());
}

}  // namespace

void refreshCopy(GameState& to, GameState const& from) {
    to.turn = from.turn;
    to.seed = from.seed;
    to.options = from.options;
    to.galaxy = from.galaxy;
    assignChanged(to.colonies, from.colonies);
    to.empires = from.empires;
    to.designs = from.designs;
    assignChanged(to.vehicles, from.vehicles);
    to.fleets = from.fleets;
    to.messages = from.messages;
    to.events = from.events;
    to.turn_notices = from.turn_notices;
    to.event_notes = from.event_notes;
    to.battles = from.battles;
    to.next_vehicle_id = from.next_vehicle_id;
    to.next_fleet_id = from.next_fleet_id;
    to.arrival_serial = from.arrival_serial;
    to.next_message_id = from.next_message_id;
    to.peaceful_turns = from.peaceful_turns;
    to.game_over = from.game_over;
    to.last_turn = from.last_turn;
    to.winner = from.winner;
    to.random_state = from.random_state;
    to.player_turn = from.player_turn;
    to.starting_points = from.starting_points;
    to.left_facilities = from.left_facilities;
    to.mods = from.mods;
    to.player_notices = from.player_notices;
    to.mod_data = from.mod_data;
    to.mod_data_fields = from.mod_data_fields;
    to.scenario_mod = from.scenario_mod;
    to.scenario = from.scenario;
    to.reached_objectives = from.reached_objectives;
    to.end_reason = from.end_reason;
    to.classic_scenario = from.classic_scenario;
    to.tutorial = from.tutorial;
    to.classic_scenario_name = from.classic_scenario_name;
}

}  // namespace vastrel::game::ai
