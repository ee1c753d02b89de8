// The view's own-empire section: what the perspective's empire alone may
// know of itself (treasury, research and intelligence plans, settings, its
// e-mail address and the rules mods' data on its things). It reads the own
// empire of the context and nothing of any other empire; the stored
// password check is never written.
#include "sdk/views/view_sections.h"

#include "game/names/model_names.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"
#include "game/turn/turn_queries.h"
#include "script/json.h"
#include "sdk/codec/cargo_codec.h"
#include "sdk/codec/map_writer.h"
#include "sdk/views/query_records.h"
#include "sdk/codec/queue_codec.h"
#include "sdk/codec/setting_records.h"
#include "sdk/codec/shared_records.h"
#include "sdk/views/view_writers.h"

#include <algorithm>
#include <string>

namespace vastrel::sdk {
namespace {

using game::Empire;

// Equals the addValue calls in mySection. The smaller maps below give their counts as plain
// numbers, which must likewise follow their calls.
constexpr std::size_t kMyKeys = 29;

// Describes one queued project. The level is one above the empire's present level: with
// tech_levels[area] at 4, level is 5 and the cost is asked for level 5. Projects for the same area
// earlier in the queue are not counted in.
Value researchEntry(game::Rules const& rules, game::GameState const& state, Empire const& empire,
                    game::ResearchProject const& project, std::int32_t eta) {
    auto const area = static_cast<std::uint32_t>(project.area);
    bool const listedLevel = area < empire.research.tech_levels.size();
    // Widened to 64 bits before adding, since a stored 2147483647 plus 1 would overflow 32 bits;
    // clampTo32 narrows it again for the cost call. An area past the end of tech_levels gets level
    // 1.
    std::int64_t const level = listedLevel ? std::int64_t{empire.research.tech_levels[area]} + 1 : 1;
    MapWriter map(5);
    map.addValue("area", idValue(area));
    map.addValue("progress", Value(project.progress));
    map.addValue("level", Value(level));
    // For an area the rules do not list, null is written and gameTechLevelCost is not called.
    map.addValue("cost", area < rules.techAreas.size()
                             ? Value(rules.gameTechLevelCost(state, area, game::clampTo32(level)))
                             : Value());
    map.addValue("eta", Value(eta));
    return std::move(map).finish();
}

Value researchValue(game::Rules const& rules, game::GameState const& state, Empire const& empire) {
    game::ResearchState const& research = empire.research;
    // The estimates are computed once for the whole queue. The loop reads etas[i] beside queue[i],
    // so both must have the same order and etas must not be shorter.
    std::vector<std::int32_t> const etas = rules.researchEtas(state, empire);
    Value::List queue;
    queue.reserve(research.queue.size());
    for (std::size_t i = 0; i < research.queue.size(); ++i)
        queue.push_back(researchEntry(rules, state, empire, research.queue[i], etas[i]));
    std::vector<std::uint32_t> const researchable = rules.researchableAreas(state, empire);
    MapWriter map(10);
    map.addValue("points", Value(research.points));
    // points comes from the research state but income from the economy record; intelValue is split
    // the same way.
    map.addValue("income", Value(empire.economy.research));
    map.addValue("evenly", Value(research.spend_evenly != 0));
    map.addValue("repeat", Value(research.repeat != 0));
    map.addValue("queue", Value(std::move(queue)));
    map.addValue("levels", intList(std::span<std::int32_t const>(research.tech_levels)));
    map.addValue("researchable", idList(std::span<std::uint32_t const>(researchable)));
    map.addValue("unique_areas", intList(std::span<std::int32_t const>(research.unique_areas)));
    map.addValue("total_levels", Value(rules.totalTechLevels(empire)));
    map.addValue("tech_percent", Value(rules.techPercent(state, empire)));
    return std::move(map).finish();
}

Value intelEntry(game::Rules const& rules, game::GameState const& state, Empire const& empire,
                 game::IntelProjectOrder const& entry) {
    // The lookup can give null, which leaves cost null. The rest of the entry does not depend on
    // it and is written all the same.
    game::IntelProject const* project = rules.intelProject(static_cast<std::uint32_t>(entry.project));
    MapWriter map(9);
    map.addValue("project", Value(static_cast<std::uint32_t>(entry.project)));
    map.addValue("target", idValue(static_cast<std::uint32_t>(entry.target_empire)));
    map.addValue("target_planet", idValue(static_cast<std::uint32_t>(entry.target_planet)));
    map.addValue("target_vehicle", idValue(static_cast<std::uint32_t>(entry.target_vehicle)));
    map.addValue("third_empire", idValue(static_cast<std::uint32_t>(entry.third_empire)));
    map.addValue("target_tech", idValue(static_cast<std::uint32_t>(entry.target_tech)));
    map.addValue("progress", Value(entry.progress));
    map.addValue("cost", project != nullptr ? Value(project->cost) : Value());
    map.addValue("problem", Value(rules.intelProjectProblem(state, empire.id, entry)));
    return std::move(map).finish();
}

Value intelValue(game::Rules const& rules, game::GameState const& state, Empire const& empire) {
    game::IntelState const& intel = empire.intelligence;
    Value::List queue;
    queue.reserve(intel.queue.size());
    for (game::IntelProjectOrder const& entry : intel.queue) queue.push_back(intelEntry(rules, state, empire, entry));
    MapWriter map(6);
    map.addValue("points", Value(intel.points));
    map.addValue("income", Value(empire.economy.intelligence));
    map.addValue("evenly", Value(intel.spend_evenly != 0));
    map.addValue("repeat", Value(intel.repeat != 0));
    map.addValue("defense", Value(rules.intelDefense(state, empire.id)));
    map.addValue("queue", Value(std::move(queue)));
    return std::move(map).finish();
}

// The flags are stored as numbers, and any nonzero value becomes true; settingsValue does the
// same.
Value ministersValue(Empire const& empire) {
    MapWriter map(5);
    map.addValue("areas", encodeMinisterAreas(empire.minister_areas));
    map.addValue("style", Value(empire.minister_style));
    map.addValue("use_race_style", Value(empire.use_race_style != 0));
    map.addValue("new_vehicles", Value(empire.new_vehicles_under_minister != 0));
    map.addValue("all", Value(empire.ministers_on != 0));
    return std::move(map).finish();
}

Value settingsValue(Empire const& empire) {
    MapWriter map(7);
    map.addValue("clear_orders_on_encounter", nameValue(encounterSettingNames(), empire.clear_orders_on_encounter));
    map.addValue("avoid_tagged_minefields", Value(empire.avoid_tagged_minefields != 0));
    map.addValue("avoid_restricted_systems", Value(empire.avoid_restricted_systems != 0));
    map.addValue("choose_colony_type", Value(empire.choose_colony_type != 0));
    map.addValue("ai_minimal_changes", Value(empire.ai_minimal_changes != 0));
    // The address goes out because this map is built for the empire itself. settingsValue must not
    // be called for any empire but the context's own.
    map.addValue("email", Value(empire.email));
    map.addValue("interface", encodeInterfaceOptions(empire.interface_settings));
    return std::move(map).finish();
}

// Lists every slot, set or not, so a waypoint's place in the list equals its slot number.
Value waypointsValue(Empire const& empire) {
    Value::List slots;
    slots.reserve(game::kWaypointCount);
    for (std::size_t slot = 0; slot < game::kWaypointCount; ++slot) {
        game::Waypoint const& waypoint = empire.waypoints[slot];
        // An unset slot still shows its name, but null is written in place of its stored location.
        bool const set = waypoint.set != 0;
        slots.push_back(Value(Value::Map{
            script::Entry{"slot", Value(static_cast<std::int64_t>(slot))},
            script::Entry{"name", Value(waypoint.name)},
            script::Entry{"set", Value(set)},
            script::Entry{"location", set ? encodeLocation(waypoint.location) : Value()},
        }));
    }
    return Value(std::move(slots));
}

// Turns the list indexed by system id into entries for the systems that have a note: of three
// texts with only the middle one filled, one entry remains, for system 1. The id must be written,
// because after skipping the position no longer gives it.
Value notesValue(Empire const& empire) {
    Value::List notes;
    std::vector<std::string> const& texts = empire.knowledge.notes;
    for (std::size_t system = 0; system < texts.size(); ++system) {
        if (texts[system].empty()) continue;
        notes.push_back(Value(Value::Map{
            script::Entry{"system", idValue(static_cast<std::uint32_t>(system))},
            script::Entry{"note", Value(texts[system])},
        }));
    }
    return Value(std::move(notes));
}

// No strategy is skipped, so index equals the place in the list even for one without a name.
Value strategiesValue(Empire const& empire) {
    Value::List strategies;
    strategies.reserve(empire.strategies.size());
    for (std::size_t index = 0; index < empire.strategies.size(); ++index)
        strategies.push_back(Value(Value::Map{
            script::Entry{"index", Value(static_cast<std::int64_t>(index))},
            script::Entry{"name", Value(empire.strategies[index].name)},
            script::Entry{"settings", encodeStrategySettings(empire.strategies[index].settings)},
        }));
    return Value(std::move(strategies));
}

// The pending enter-sector questions, for the empire whose player turn it is.
Value questionsValue(game::GameState const& state, Empire const& empire) {
    Value::List questions;
    // The state holds one question list for the player turn, not one per empire. Without this test
    // each empire's section would show the questions of whoever is playing. Other empires get an
    // empty list, not null.
    if (game::playerTurnEmpire(state) != empire.id) return Value(std::move(questions));
    questions.reserve(state.player_turn.questions.size());
    for (game::TurnQuestion const& question : state.player_turn.questions)
        questions.push_back(Value(Value::Map{
            script::Entry{"vehicle", idValue(static_cast<std::uint32_t>(question.vehicle.value))},
            script::Entry{"fleet", idValue(static_cast<std::uint32_t>(question.fleet.value))},
            script::Entry{"location", encodeLocation(question.location)},
            script::Entry{"tagged", encodeVehicleIds(question.tagged)},
        }));
    return Value(std::move(questions));
}

}  // namespace

// Finds the JSON text stored under mod and parses it. Nothing comes back when the key is missing
// or its text does not parse. The JSON text null does parse and gives a null Value, so a caller
// that wants data must test for both.
std::optional<Value> readModData(game::ModData const& data, std::string_view mod) {
    for (auto const& [key, text] : data) {
        if (key != mod) continue;
        auto read = script::parseJson(text, script::kMaxValueDepth);
        // A text that fails to parse does not end the search: with two entries for the same key,
        // the first broken and the second 7, the result is 7.
        if (read.ok()) return std::move(read).value();
    }
    return std::nullopt;
}

namespace {

// Builds one entry per visible field name, with the empire's own value and two maps keyed by id.
// The entry is written even when no data is found: empire is then null and both maps are empty.
Value modDataValue(game::GameState const& state, Empire const& empire) {
    Value::Map mods;
    for (game::ModDataField const& field : state.mod_data_fields) {
        // This comes before the name test, so a field with visibility 0 does not keep out a later
        // visible one of the same name.
        if (field.visibility == 0) continue;
        // The data is looked up by name alone, so a second field of the same name would only
        // repeat the first under a duplicate key.
        bool const listed = std::any_of(mods.begin(), mods.end(),
                                        [&](script::Entry const& entry) { return entry.key == field.name; });
        if (listed) continue;
        std::optional<Value> own = readModData(empire.mod_data, field.name);
        Value::Map colonies;
        for (std::optional<game::Colony> const& colony : state.colonies) {
            // Colony slots can be empty, so the slot is tested before its owner is read.
            if (!colony || colony->owner != empire.id) continue;
            std::optional<Value> data = readModData(colony->mod_data, field.name);
            // Missing, unparsable and null data are all left out, so a colony in the map has data.
            // Its key is the planet's id as text, such as "12".
            if (data && !data->isNull())
                colonies.push_back(script::Entry{std::to_string(colony->planet.value), std::move(*data)});
        }
        Value::Map vehicles;
        for (game::Vehicle const& vehicle : state.vehicles) {
            // A vehicle record with a count of zero or less is passed over even when it still
            // carries data.
            if (vehicle.owner != empire.id || vehicle.count <= 0) continue;
            std::optional<Value> data = readModData(vehicle.mod_data, field.name);
            if (data && !data->isNull())
                vehicles.push_back(script::Entry{std::to_string(vehicle.id.value), std::move(*data)});
        }
        mods.push_back(script::Entry{field.name, Value(Value::Map{
                                                     script::Entry{"empire", own ? std::move(*own) : Value()},
                                                     script::Entry{"colonies", Value(std::move(colonies))},
                                                     script::Entry{"vehicles", Value(std::move(vehicles))},
                                                 })});
    }
    return Value(std::move(mods));
}

}  // namespace

// Gathers the section from the helpers above. A view without an own empire gets null, even when it
// is the whole view. Past that test context.rules and context.state are dereferenced unchecked, so
// both must be set.
Value mySection(SnapshotContext& context) {
    if (context.ownEmpire == nullptr) return Value();
    game::Rules const& rules = *context.rules;
    game::GameState const& state = *context.state;
    Empire const& empire = *context.ownEmpire;
    // Guards home_sector, which is null unless a home system is set.
    bool const home = empire.home_system.isSome();
    MapWriter map(kMyKeys);
    map.addValue("id", idValue(static_cast<std::uint32_t>(empire.id.value)));
    map.addValue("stored", encodeResources(empire.stored));
    // The last statistics entry gives the score. Calling back() on an empty list is undefined, so
    // an empire with no entries gets null.
    map.addValue("score", empire.statistics.empty() ? Value() : Value(empire.statistics.back().score));
    map.addValue("economy", encodeEconomy(empire.economy));
    map.addValue("maintenance_percent", Value(rules.maintenancePercent(empire)));
    map.addValue("research", researchValue(rules, state, empire));
    map.addValue("intel", intelValue(rules, state, empire));
    map.addValue("ministers", ministersValue(empire));
    map.addValue("settings", settingsValue(empire));
    map.addValue("ship_count", Value(rules.shipAndBaseCount(state, empire.id)));
    map.addValue("unit_count", Value(rules.unitCount(state, empire.id)));
    map.addValue("experience", Value(empire.experience));
    // Derived from the same experience value as the key before it, so the two agree.
    map.addValue("race_age", Value(game::raceAgeName(empire.experience)));
    map.addValue("home_system", idValue(static_cast<std::uint32_t>(empire.home_system.value)));
    map.addValue("home_sector", home ? sectorValue(empire.home_sector) : Value());
    // This list and the next are the ones systemRecord searches for its claimed and avoid flags.
    map.addValue("claimed_systems", idList(empire.claimed_systems));
    map.addValue("systems_to_avoid", idList(empire.systems_to_avoid));
    map.addValue("tagged_minefields", locationList(empire.tagged_minefields));
    map.addValue("waypoints", waypointsValue(empire));
    // Only systems with a note are listed here, while systemRecord writes a note key for each
    // system.
    map.addValue("notes", notesValue(empire));
    map.addValue("strategies", strategiesValue(empire));
    map.addValue("design_types", encodeTextList(empire.design_types));
    map.addValue("colony_types", encodeTextList(empire.colony_types));
    map.addValue("queue_types", encodeQueueTypes(empire.queue_types));
    map.addValue("repair_priorities", encodeTextList(empire.repair_priorities));
    map.addValue("colony_type_choices", idList(std::span<std::int32_t const>(empire.colony_type_choices)));
    map.addValue("questions", questionsValue(state, empire));
    map.addValue("ai_difficulty", Value(empire.ai_difficulty));
    map.addValue("mod_data", modDataValue(state, empire));
    return std::move(map).finish();
}

}  // namespace vastrel::sdk
