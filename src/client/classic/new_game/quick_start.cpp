#include "client/classic/new_game/quick_start.h"

#include "client/classic/new_game/new_game_form.h"
#include "client/classic/new_game/random_empires.h"
#include "datafile/names.h"
#include "datafile/numbers.h"
#include "game/ai/data/race_ai_cache.h"
#include "game/galaxy/random_empires.h"
#include "game/model/empire.h"
#include "game/numbers/random.h"
#include "game/rules/rules.h"
#include "ruleset/settings.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vastrel::client::classic {
namespace {

// The texts of the entries "Quick Start Style 1" to "Quick Start Style
// {count}" that the data set has, in number order. The count is the data
// set's and may be any number, so the settings are walked once instead of
// asking for every number up to it.
std::vector<std::string> styleEntries(ruleset::Settings const& settings, std::int64_t count) {
    std::string const prefix = datafile::nameKey("Quick Start Style") + ' ';
    std::vector<std::pair<std::int64_t, std::string const*>> found;
    for (auto const& [key, value] : settings.values()) {
        if (!key.starts_with(prefix)) continue;
        std::string_view const digits = std::string_view(key).substr(prefix.size());
        // Only the spelling the entry of a number has: no sign, no leading 0.
        if (digits.empty() || digits.front() < '1' || digits.front() > '9' ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            continue;
        }
        std::optional<std::int64_t> const number = datafile::parseInteger(digits);
        if (number && *number <= count) found.emplace_back(*number, &value);
    }
    std::sort(found.begin(), found.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
    std::vector<std::string> texts;
    texts.reserve(found.size());
    for (auto const& entry : found) texts.push_back(*entry.second);
    return texts;
}

// The settings the player of a quick game starts with: no minister at work
// and orders cleared on meeting any empire; the rest as for a new empire.
game::EmpireSettings quickStartSettings() {
    game::EmpireSettings settings;
    settings.ministerSwitches = 0;
    settings.ministerAll = 0;
    settings.ministersForNewVehicles = 0;
    settings.aiMinimalChanges = 0;
    settings.clearOrdersOnEncounter = game::kClearOrdersOnAnyEmpire;
    settings.avoidTaggedMinefields = 1;
    settings.avoidRestrictedSystems = 1;
    settings.chooseColonyType = 1;
    return settings;
}

// The presets that may face the player in a game of a given number of
// opponents: every one that is not neutral but the style's own.
std::vector<std::string> opponentPresets(game::Rules const& rules, std::string_view style) {
    // A style that names its preset by the race's name still keeps that
    // preset out: the player would otherwise meet its own race under its own
    // empire name.
    game::RacePreset const* const own = rules.findRacePreset(style);
    std::vector<std::string> names;
    for (game::RacePreset const& preset : rules.racePresets) {
        if (preset.neutral || &preset == own || datafile::sameName(preset.folder, style)) continue;
        names.push_back(preset.folder);
    }
    return names;
}

void shuffle(std::vector<std::string>& names, std::uint64_t seed) {
    if (names.size() < 2) return;
    game::RandomState random = game::RandomState::fromSeed(seed ^ kQuickStartOpponentsSeedMix);
    for (std::size_t i = names.size() - 1; i > 0; --i) {
        auto const j = static_cast<std::size_t>(random.below(i + 1));
        std::swap(names[i], names[j]);
    }
}

}  // namespace

std::vector<std::size_t> quickStartStyles(game::Rules const& rules) {
    std::vector<std::size_t> styles;
    std::int64_t const count = rules.settings.integer("Number of Quick Start Styles", 0);
    for (std::string const& text : styleEntries(rules.settings, count)) {
        game::RacePreset const* const preset = rules.findRacePreset(text);
        if (preset == nullptr || preset->neutral) continue;
        auto const index = static_cast<std::size_t>(preset - rules.racePresets.data());
        if (std::find(styles.begin(), styles.end(), index) == styles.end()) styles.push_back(index);
    }
    if (!styles.empty()) return styles;
    for (std::size_t i = 0; i < rules.racePresets.size(); ++i) {
        if (!rules.racePresets[i].neutral) styles.push_back(i);
    }
    return styles;
}

game::EmpireSetup quickStartEmpire(game::Rules const& rules, std::string_view style, std::int32_t racialPoints,
                                   std::uint64_t seed) {
    game::EmpireSetup empire;
    empire.preset = std::string(style);
    empire.kind = game::kEmpireHuman;
    if (game::RacePreset const* const preset = rules.findRacePreset(style)) {
        game::RandomState random = game::RandomState::fromSeed(seed ^ kQuickStartRaceSeedMix);
        game::Race race = game::randomRace(rules, *preset, racialPoints, random);
        // The race's own minister style: the files of its style's folder.
        empire.strategies = game::ai::raceAiData(rules, race.style, "").strategies;
        empire.race = std::move(race);
    }
    empire.settings = quickStartSettings();
    return empire;
}

game::GameSetup quickStartSetup(game::Rules const& rules, std::string_view style, std::uint64_t seed,
                                std::optional<std::int32_t> computerEmpires) {
    game::GameSetup setup;
    setup.seed = seed;
    if (!computerEmpires) {
        NewGameForm const form = defaultNewGameForm(rules, seed);
        setup.options = form.options;
        setup.empires.push_back(quickStartEmpire(rules, style, form.options.racial_points, seed));
        addRandomEmpires(rules, setup, form.randomComputerEmpires, form.randomComputerLevel,
                         form.randomNeutralEmpires, form.randomNeutralLevel, kQuickStartMaxRandomComputers);
        return setup;
    }
    setup.empires.push_back(quickStartEmpire(rules, style, kQuickStartRacialPoints, seed));
    std::vector<std::string> opponents = opponentPresets(rules, style);
    shuffle(opponents, seed);
    std::size_t const wanted = *computerEmpires > 0 ? static_cast<std::size_t>(*computerEmpires) : 0;
    opponents.resize(std::min(wanted, opponents.size()));
    for (std::string& preset : opponents) {
        game::EmpireSetup empire;
        empire.preset = std::move(preset);
        empire.kind = game::kEmpireComputer;
        setup.empires.push_back(std::move(empire));
    }
    return setup;
}

}  // namespace vastrel::client::classic
