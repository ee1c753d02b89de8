/*
 * Reads a lesson's [setup] table into a LessonSetup and later writes that record over a new game's
 * options. Reading reports mistakes through the collector and keeps going, leaving a field unset
 * when the file does not give it. Choices are kept as positions in the word lists below, and
 * applyTo copies those positions into the options as numbers, so the order of the lists is part of
 * the meaning. The seed, race and number of computer empires are only read here; the setup handed
 * to applyTo must already hold its empires.
 */
#include "learn/lesson_setup.h"

#include "learn/condition_keys.h"
#include "learn/toml_readers.h"

#include <array>
#include <limits>

namespace vastrel::learn {
namespace {

constexpr std::array<std::string_view, 19> kSetupKeys{
    "seed",        "race",           "computer_players",   "systems",          "quadrant",
    "quadrant_size", "turn_style",   "tech_level",         "tech_cost",        "starting_resources",
    "starting_planets", "events",    "ai_difficulty",      "no_tactical_combat", "complete_tech_tree",
    "all_systems_seen", "omnipresent", "no_ruins",         "starting_ships",
};
// The position of a word is the value stored, so reordering a list or inserting a word changes the
// game options. "low" is 0 in kLevels but 1 in kFrequencies, where "none" comes first.
constexpr std::array<std::string_view, 3> kSizes{"small", "medium", "large"};
constexpr std::array<std::string_view, 2> kTurnStyles{"turn-based", "simultaneous"};
constexpr std::array<std::string_view, 3> kLevels{"low", "medium", "high"};
constexpr std::array<std::string_view, 4> kFrequencies{"none", "low", "medium", "high"};

// Keeps an absent value absent and converts a present one without checking it, so the range given
// to readInteger has to fit T.
template <typename T>
std::optional<T> narrowed(std::optional<std::int64_t> value) {
    if (!value) return std::nullopt;
    return static_cast<T>(*value);
}

}  // namespace

void readLessonSetup(FileProblems& problems, toml::node const& value, LessonSetup& setup) {
    toml::table const* table = value.as_table();
    if (table == nullptr) {
        problems.add(&value, "[setup] must be a table");
        return;
    }
    constexpr std::string_view kWhere = "[setup]";
    checkKeys(problems, *table, kWhere, kSetupKeys);
    setup.seed = readInteger(problems, *table, "seed", 0, std::numeric_limits<std::int64_t>::max());
    if (auto race = readText(problems, *table, "race", kWhere, false)) setup.race = std::move(*race);
    setup.computerPlayers = narrowed<std::int32_t>(readInteger(problems, *table, "computer_players", 0, 19)).value_or(0);
    setup.systems = narrowed<std::int32_t>(readInteger(problems, *table, "systems", 1, 255));
    if (auto quadrant = readText(problems, *table, "quadrant", kWhere, false)) setup.quadrant = std::move(*quadrant);
    setup.quadrantSize = readChoice(problems, *table, "quadrant_size", kSizes);
    // Position 0 is "turn-based". Without the key the record's default stands, which is also
    // turn-based.
    if (auto const style = readChoice(problems, *table, "turn_style", kTurnStyles)) setup.turnBased = *style == 0;
    setup.techLevel = readChoice(problems, *table, "tech_level", kLevels);
    setup.techCost = readChoice(problems, *table, "tech_cost", kLevels);
    setup.startingResources = readInteger(problems, *table, "starting_resources", 0, 1'000'000'000);
    if (toml::node const* planets = table->get("starting_planets")) {
        auto const* number = planets->as_integer();
        // A value that is not an integer becomes 0, which is not among the allowed counts, so "3"
        // in quotes and a plain 2 end in the same message.
        std::int64_t const given = number != nullptr ? number->get() : 0;
        if (given == 1 || given == 3 || given == 5 || given == 10) {
            setup.startingPlanets = static_cast<std::int32_t>(given);
        } else {
            problems.add(planets, "'starting_planets' must be 1, 3, 5 or 10");
        }
    }
    setup.events = readChoice(problems, *table, "events", kFrequencies);
    setup.aiDifficulty = readChoice(problems, *table, "ai_difficulty", kLevels);
    setup.noTacticalCombat = readFlag(problems, *table, "no_tactical_combat");
    setup.completeTechTree = readFlag(problems, *table, "complete_tech_tree");
    setup.allSystemsSeen = readFlag(problems, *table, "all_systems_seen");
    setup.omnipresent = readFlag(problems, *table, "omnipresent");
    setup.noRuins = readFlag(problems, *table, "no_ruins");
    if (toml::node const* ships = table->get("starting_ships")) {
        toml::array const* list = ships->as_array();
        if (list == nullptr) {
            problems.add(ships, "'starting_ships' must be a list of design types, such as [\"Attack Ship\", \"Colony\"]");
            // Leaves the whole function, which skips nothing only because "starting_ships" is read
            // last. A key read after this block would be missed when the list is malformed.
            return;
        }
        for (toml::node const& element : *list) {
            auto const* type = element.as_string();
            if (type == nullptr || !isConditionDesignType(type->get())) {
                problems.add(&element, "each of 'starting_ships' must be a design type (\"Attack Ship\", \"Colony (Rock)\", "
                                       "...) or \"Colony\"");
                continue;
            }
            setup.startingShips.push_back(type->get());
        }
    }
}

// Needs setup.empires filled beforehand: both the ships and the computer flags depend on it.
void LessonSetup::applyTo(game::GameSetup& setup, game::NewGameExtras& extras) const {
    game::GameOptions& options = setup.options;
    if (systems) options.systems = *systems;
    if (!quadrant.empty()) options.quadrant_type = quadrant;
    if (quadrantSize) options.quadrant_size = static_cast<std::int32_t>(*quadrantSize);
    // Written in every case, unlike the optional fields around it, so a simultaneous setting
    // already in the options is replaced unless the lesson asks for it.
    options.simultaneous = !turnBased;
    if (techLevel) options.start_tech_level = static_cast<std::int32_t>(*techLevel);
    if (techCost) options.tech_cost = static_cast<std::int32_t>(*techCost);
    // One figure serves all three resources: 5000 gives 5000 of each.
    if (startingResources) options.starting_resources = game::Resources{*startingResources, *startingResources, *startingResources};
    if (startingPlanets) options.starting_planets = *startingPlanets;
    if (events) options.event_frequency = static_cast<std::int32_t>(*events);
    if (noTacticalCombat) options.no_tactical_combat = *noTacticalCombat;
    if (completeTechTree) options.complete_tech_tree = *completeTechTree;
    if (allSystemsSeen) options.all_systems_seen = *allSystemsSeen;
    if (omnipresent) options.omnipresent = *omnipresent;
    if (noRuins) options.no_ruins = *noRuins;
    if (!setup.empires.empty() && !startingShips.empty()) {
        // The player's ships go in the first entry, which is created when the list is empty.
        // Entries after it are left alone.
        if (extras.startingShips.empty()) extras.startingShips.emplace_back();
        extras.startingShips.front() = startingShips;
    }
    if (aiDifficulty) {
        options.ai_difficulty = static_cast<std::int32_t>(*aiDifficulty);
        // Rebuilds the flags from nothing, one per empire in the same order. With a player
        // followed by two computer empires they become 0, 1, 1. Without "ai_difficulty" the
        // existing flags stay as they are.
        options.option_flags.assign(setup.empires.size(), 0);
        for (std::size_t i = 0; i < setup.empires.size(); ++i) {
            if (setup.empires[i].kind == game::kEmpireComputer) options.option_flags[i] = 1;
        }
    }
}

}  // namespace vastrel::learn
