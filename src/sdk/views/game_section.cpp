// The view's game section: the date, whose turn it is, how the game ends
// and the options that matter for play. Every empire sees the same.
#include "sdk/views/view_sections.h"

#include "game/model/game_options.h"
#include "game/score/player_logs.h"
#include "game/turn/turn_queries.h"
#include "sdk/codec/map_writer.h"
#include "sdk/codec/shared_records.h"

namespace vastrel::sdk {
namespace {

// Each count equals the addValue calls made for its map: 11 in gameSection, 27 in optionsValue and
// 12 in addVictoryFields. Change them together.
constexpr std::size_t kGameKeys = 11;
constexpr std::size_t kOptionKeys = 27;
constexpr std::size_t kVictoryKeys = 12;

// Null for an empty table (every area allowed), else the allowed ids.
Value allowedAreas(std::vector<std::uint8_t> const& flags) {
    // Null and an empty result mean different things: flags {1, 0, 1} give the areas [0, 2], while
    // {0, 0} allows none and gives an empty list.
    if (flags.empty()) return Value();
    Value::List areas;
    for (std::size_t area = 0; area < flags.size(); ++area)
        if (flags[area] != 0) areas.emplace_back(static_cast<std::uint32_t>(area));
    return Value(std::move(areas));
}

// Keeps the stored order and merges nothing, so two entries with the same mod and name both
// appear.
Value modOptions(std::vector<game::ModOption> const& options) {
    Value::List list;
    list.reserve(options.size());
    for (game::ModOption const& option : options)
        list.push_back(Value(Value::Map{
            script::Entry{"mod", Value(option.mod)},
            script::Entry{"name", Value(option.name)},
            script::Entry{"value", Value(option.value)},
        }));
    return Value(std::move(list));
}

// The options simultaneous and victory are not written here: gameSection puts them beside this
// map, as turn_style and as a victory map of its own.
Value optionsValue(game::GameOptions const& options) {
    MapWriter map(kOptionKeys);
    map.addValue("quadrant_type", Value(options.quadrant_type));
    map.addValue("all_systems_seen", Value(options.all_systems_seen));
    map.addValue("omnipresent", Value(options.omnipresent));
    map.addValue("finite_resources", Value(options.finite_resources));
    map.addValue("event_frequency", Value(options.event_frequency));
    map.addValue("max_event_severity", Value(options.max_event_severity));
    map.addValue("tech_cost", Value(options.tech_cost));
    map.addValue("start_tech_level", Value(options.start_tech_level));
    map.addValue("tech_areas_allowed", allowedAreas(options.tech_areas_allowed));
    map.addValue("starting_resources", encodeResources(options.starting_resources));
    map.addValue("racial_points", Value(options.racial_points));
    map.addValue("no_tactical_combat", Value(options.no_tactical_combat));
    map.addValue("complete_tech_tree", Value(options.complete_tech_tree));
    map.addValue("allow_gifts", Value(options.allow_gifts));
    map.addValue("allow_tech_trades", Value(options.allow_tech_trades));
    map.addValue("allow_intel", Value(options.allow_intel));
    map.addValue("no_ruins", Value(options.no_ruins));
    map.addValue("only_breathable", Value(options.only_breathable));
    map.addValue("only_home_type", Value(options.only_home_type));
    map.addValue("team_mode", Value(options.team_mode));
    map.addValue("allow_surrender", Value(options.allow_surrender));
    map.addValue("score_display", Value(options.score_display));
    map.addValue("max_ships_per_player", Value(options.max_ships_per_player));
    map.addValue("max_units_per_player", Value(options.max_units_per_player));
    map.addValue("ai_difficulty", Value(options.ai_difficulty));
    map.addValue("ai_bonus", Value(options.ai_bonus));
    map.addValue("mod_options", modOptions(options.mod_options));
    return std::move(map).finish();
}

}  // namespace

// Writes into a map the caller owns and does not finish it, so the fields can be part of a larger
// record. The caller's key count must take in these 12. The conditions come in pairs, such as
// years with years_turns, and both halves are written without looking at each other.
void addVictoryFields(MapWriter& map, game::VictoryConditions const& victory) {
    map.addValue("score", Value(victory.score));
    map.addValue("score_value", Value(victory.score_value));
    map.addValue("years", Value(victory.years));
    map.addValue("years_turns", Value(victory.years_turns));
    map.addValue("percent_of_second", Value(victory.percent_of_second));
    map.addValue("percent_of_second_value", Value(victory.percent_of_second_value));
    map.addValue("tech_percent", Value(victory.tech_percent));
    map.addValue("tech_percent_value", Value(victory.tech_percent_value));
    map.addValue("peace", Value(victory.peace));
    map.addValue("peace_turns", Value(victory.peace_turns));
    map.addValue("delay", Value(victory.delay));
    map.addValue("delay_turns", Value(victory.delay_turns));
}

// Puts the same fields in a finished map of their own, which gameSection nests under one key.
Value victoryValue(game::VictoryConditions const& victory) {
    MapWriter map(kVictoryKeys);
    addVictoryFields(map, victory);
    return std::move(map).finish();
}

// Reads nothing from the context but its state. Using ownEmpire or whole here would make the
// section differ between viewers.
Value gameSection(SnapshotContext& context) {
    game::GameState const& state = *context.state;
    // The turn counts up from 0; its date is taken from its unsigned number.
    auto const turn = static_cast<std::uint32_t>(state.turn);
    bool const simultaneous = state.options.simultaneous;
    Value playerTurn;
    bool started = false;
    // In a simultaneous game player_turn stays null and player_turn_started false, and the stored
    // player turn is not read.
    if (!simultaneous) {
        playerTurn = idValue(static_cast<std::uint32_t>(game::playerTurnEmpire(state).value));
        // Both parts are needed: while no empire is set, a nonzero started flag still gives false.
        started = state.player_turn.empire.isSome() && state.player_turn.started != 0;
    }
    MapWriter map(kGameKeys);
    map.addValue("turn", Value(turn));
    map.addValue("date", Value(game::dateText(state.turn)));
    // Unsigned integer division drops the part of a year. If a year had 10 turns, turns 0 to 9
    // would give kFirstYear and turn 10 the year after.
    map.addValue("year", Value(static_cast<std::uint32_t>(game::kFirstYear) + turn / game::kTurnsPerYear));
    map.addValue("turn_style", Value(simultaneous ? "simultaneous" : "turn_based"));
    map.addValue("player_turn", std::move(playerTurn));
    map.addValue("player_turn_started", Value(started));
    map.addValue("game_over", Value(state.game_over != 0));
    // Written without looking at game_over, so a reader has to take the two keys together.
    map.addValue("winner", idValue(static_cast<std::uint32_t>(state.winner.value)));
    map.addValue("peaceful_turns", Value(static_cast<std::uint32_t>(state.peaceful_turns)));
    map.addValue("options", optionsValue(state.options));
    map.addValue("victory", victoryValue(state.options.victory));
    return std::move(map).finish();
}

}  // namespace vastrel::sdk
