/*
 * Builds a new game's empires from its setup entries and returns what the homeworld placement must
 * know of each. addStartingEmpires makes them one by one through makeStartingEmpire, which picks
 * the race first because the fallback name, racial points, technology and computer strategies are
 * worked out from it. The finished empires wait in a local list until keepEmpiresApart has had
 * them all together, and only then move into the state. An empire's id is its place in the setup,
 * so it matches its index in the state only if the state held no empires before.
 */
#include "game/galaxy/starting_empires.h"

#include "core/format.h"
#include "datafile/names.h"
#include "game/ai/data/race_ai_cache.h"
#include "game/commands/checks/clean_name.h"
#include "game/galaxy/empire_settings.h"
#include "game/galaxy/empires_apart.h"
#include "game/galaxy/races.h"
#include "game/galaxy/starting_tech.h"
#include "game/model/game_state.h"
#include "game/names/model_names.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <limits>
#include <span>
#include <string_view>

namespace vastrel::game {
namespace {

// The view returned points into the caller's strings, so it must be copied while they live. It is
// empty when every candidate is.
std::string_view firstNonEmpty(std::initializer_list<std::string_view> candidates) {
    for (std::string_view text : candidates)
        if (!text.empty()) return text;
    return {};
}

bool listHolds(std::span<std::string const> list, std::string_view name) {
    return std::any_of(list.begin(), list.end(), [&](std::string const& have) { return datafile::sameName(have, name); });
}

// The setup's own entries, all kept, then the data set's entries it lacks
// while the list is shorter than `limit`.
std::vector<std::string> completedList(std::vector<std::string> own, std::span<std::string const> defaults,
                                       std::size_t limit) {
    // The test looks at the growing list, so a default listed twice goes in once. Own {A, B} with
    // defaults {B, C, D} and a limit of 3 gives {A, B, C}.
    for (std::string const& entry : defaults) {
        if (own.size() >= limit) break;
        if (!listHolds(own, entry)) own.push_back(entry);
    }
    return own;
}

constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

std::int32_t clampedExperience(std::int32_t experience) noexcept {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(experience, 0, kMaxRaceExperience));
}

// The race and, where one gives it, the preset whose texts name the empire.
struct ChosenRace {
    Race race;
    // Points into the rules' presets and is null when no preset was used, so it holds only as long
    // as the rules do.
    RacePreset const* preset = nullptr;
};

ChosenRace chooseRace(Rules const& rules, EmpireSetup const& setup, std::uint32_t position) {
    // A preset name the rules do not know leaves this null, and the choice goes on as if none had
    // been given.
    RacePreset const* named = setup.preset.empty() ? nullptr : rules.findRacePreset(setup.preset);
    // A race spelled out in the setup wins, but a preset named beside it still lends its texts.
    if (setup.race) return {*setup.race, named};
    if (named != nullptr) return {raceFromPreset(rules, *named, setup.presetTier), named};
    if (!rules.racePresets.empty()) {
        // Positions wrap round the presets: with 3 of them, position 4 gets the one at index 1.
        RacePreset const& byPosition = rules.racePresets[position % rules.racePresets.size()];
        return {raceFromPreset(rules, byPosition, setup.presetTier), &byPosition};
    }
    Race fallback;
    // Widened before adding so that the largest position cannot wrap to 0; position 0 reads "Race
    // 1".
    fallback.name = core::format("Race {}", static_cast<std::uint64_t>(position) + 1);
    return {std::move(fallback), nullptr};
}

// Every list has one entry per system or object of the galaxy as it is now. Objects added later
// are beyond these lists until they are grown.
void sizeKnowledge(EmpireKnowledge& knowledge, Galaxy const& galaxy, bool allSeen) {
    std::uint8_t const seen = allSeen ? 1 : 0;
    knowledge.systems_explored.assign(galaxy.systems.size(), seen);
    knowledge.systems_present.assign(galaxy.systems.size(), 0);
    knowledge.last_seen.assign(galaxy.systems.size(), 0);
    knowledge.objects_known.assign(galaxy.objects.size(), seen);
    knowledge.notes = std::vector<std::string>(galaxy.systems.size());
}

std::vector<Strategy> startingStrategies(Rules const& rules, EmpireSetup const& setup, Empire const& empire) {
    // A computer empire's strategies are looked up through the empire itself, so its race must be
    // set before this is called. The two fallbacks below ensure the list is never empty.
    std::vector<Strategy> strategies =
        empire.isHuman() ? setup.strategies : ai::raceAiDataFor(rules, empire).strategies;
    if (strategies.empty()) strategies = rules.strategies;
    if (strategies.empty()) strategies.push_back(Strategy{"Default", {}});
    return strategies;
}

}  // namespace

core::Result<Empire, std::string> makeStartingEmpire(Rules const& rules, GameState const& state,
                                                     EmpireSetup const& setup, std::uint32_t position,
                                                     std::size_t empireCount) {
    using Made = core::Result<Empire, std::string>;
    Empire empire;
    empire.id = EmpireId(static_cast<std::int32_t>(position));
    empire.kind = setup.kind;
    // Whatever form the setup holds (a verifier, or an older file's check),
    // as it is: a new game makes no other form.
    empire.password_check = setup.password;
    empire.email = cleanName(setup.email);
    empire.minister_style = setup.ministerStyle;
    empire.use_race_style = setup.useRaceMinisterStyle ? 1 : 0;
    empire.computer_player = setup.computerPlayer;
    empire.experience = clampedExperience(setup.experience);

    ChosenRace chosen = chooseRace(rules, setup, position);
    empire.race = std::move(chosen.race);
    RacePreset const* const preset = chosen.preset;
    auto presetText = [preset](std::string RacePreset::*field) -> std::string_view {
        return preset != nullptr ? std::string_view(preset->*field) : std::string_view();
    };
    // The race's own name is the last resort here. The type, title and leader below have no such
    // fallback and may stay empty.
    empire.name = std::string(firstNonEmpty({setup.name, presetText(&RacePreset::empireName), empire.race.name}));
    empire.empire_type = std::string(firstNonEmpty({setup.empireType, presetText(&RacePreset::empireType)}));
    empire.leader_title = std::string(firstNonEmpty({setup.leaderTitle, presetText(&RacePreset::emperorTitle)}));
    empire.leader_name = std::string(firstNonEmpty({setup.leaderName, presetText(&RacePreset::emperorName)}));
    // Colour 0 stands for no choice and gives way to the position's colour.
    empire.color = setup.color != 0 ? setup.color : empireColor(position);

    // The empire's racial points spent live in its further value. The price
    // is held to the 32-bit range, so an extreme race is refused rather
    // than let through by a wrapped sum.
    std::int32_t const points = rules.racialPoints(empire.race);
    empire.further_value = points;
    // Only a human empire whose race is spelled out in the setup can be refused; preset races and
    // computer players pass at any cost. Spending exactly the limit is allowed.
    if (empire.isHuman() && setup.race && points > state.options.racial_points)
        return Made::failure(core::format("{} spends {} racial points; the limit is {}.", empire.name, points,
                                          state.options.racial_points));

    empire.research.tech_levels = startingTechLevels(rules, state.options, empire.race);
    empire.relations.assign(empireCount, Relation{});
    sizeKnowledge(empire.knowledge, state.galaxy, state.options.all_systems_seen);
    empire.strategies = startingStrategies(rules, setup, empire);
    empire.design_types = completedList(setup.designTypes, rules.designTypes, kMaxStartingDesignTypes);
    empire.colony_types = completedList(setup.colonyTypes, rules.colonyTypes, kNoLimit);
    empire.repair_priorities = setup.repairPriorities.empty() ? rules.repairPriorities : setup.repairPriorities;
    if (setup.settings) applyEmpireSettings(empire, *setup.settings);
    // Comes after the settings, so whatever they say an empire not run by a human has every area
    // under its ministers.
    if (!empire.isHuman()) empire.minister_areas = kAllMinisterAreas;
    return Made::success(std::move(empire));
}

core::Result<std::vector<HomeRequest>, std::string> addStartingEmpires(Rules const& rules, GameState& state,
                                                                       GameSetup const& setup) {
    using Made = core::Result<std::vector<HomeRequest>, std::string>;
    std::vector<Empire> made;
    std::vector<HomeRequest> requests;
    made.reserve(setup.empires.size());
    requests.reserve(setup.empires.size());
    for (std::size_t i = 0; i < setup.empires.size(); ++i) {
        auto empire = makeStartingEmpire(rules, state, setup.empires[i], static_cast<std::uint32_t>(i),
                                         setup.empires.size());
        // Nothing has been added to the state yet, so a refusal needs no undoing.
        if (!empire) return Made::failure(empire.error());
        made.push_back(std::move(empire).value());
    }
    keepEmpiresApart(rules, made);
    // Taken after keepEmpiresApart, so the requests carry what it settled, and before the next
    // loop, which moves the empires' contents away.
    for (Empire const& built : made) requests.push_back({built.name, built.race.native_surface, built.race.atmosphere});
    for (Empire& empire : made) state.empires.push_back(std::move(empire));
    return Made::success(std::move(requests));
}

}  // namespace vastrel::game
