/*
 * Fills a game setup with random empires by running one Drawing over it, first for the computer
 * kind and then for the neutral kind. The Drawing carries the generator, the names in use and the
 * presets in use from one empire to the next, and it is primed with the empires already listed.
 * For each kind it draws a count within the limits from randomEmpireLimits, then adds empires
 * until the count is met or one can't be added. The order of draws decides the result, so moving,
 * adding or dropping a draw changes the empires a given seed produces.
 */
#include "client/classic/new_game/random_empires.h"

#include "client/classic/new_game/empire_edit.h"
#include "core/format.h"
#include "datafile/names.h"
#include "game/galaxy/random_empires.h"
#include "game/model/empire.h"
#include "game/numbers/random.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

// One level's word as it appears in the setting names, with the counts used when a setting is
// absent.
struct LevelLimits {
    std::string_view word;
    EmpireCountRange fallback;
};

constexpr std::array<LevelLimits, 3> kLevels = {{
    {"Low", {1, 2}},
    {"Medium", {3, 5}},
    {"High", {6, 9}},
}};

bool nameInUse(std::vector<std::string> const& names, std::string_view name) {
    return std::any_of(names.begin(), names.end(), [&](std::string const& used) { return datafile::sameName(used, name); });
}

// The base itself, else the base with the first number from 2 up that makes
// it a name no empire has.
std::string freeName(std::vector<std::string> const& names, std::string const& base) {
    if (!nameInUse(names, base)) return base;
    // Starts at 2 because the bare base stands for the first. If "Terran" and "Terran 2" are
    // taken, the result is "Terran 3". The list of names is finite, so a free number is always
    // reached.
    for (std::uint64_t number = 2;; ++number) {
        std::string candidate = core::format("{} {}", base, number);
        if (!nameInUse(names, candidate)) return candidate;
    }
}

// Holds references to the rules and the setup, so it must not outlive either.
struct Drawing {
    game::Rules const& rules;
    game::GameSetup& setup;
    game::RandomState random;
    std::vector<std::string> names;    // the empires' names, as listed
    std::vector<std::string> presets;  // the presets they play

    // One empire more of the kind; false when the game is full or no preset
    // of the kind is left.
    bool addOne(bool neutral) {
        if (setup.empires.size() >= game::kMaxEmpires) return false;
        game::RacePreset const* const preset = rules.randomRacePreset(random, neutral, presets);
        if (preset == nullptr) return false;
        game::EmpireSetup empire;
        empire.preset = preset->folder;
        empire.kind = neutral ? game::kEmpireNeutral : game::kEmpireComputer;
        empire.race = game::randomRace(rules, *preset, setup.options.racial_points, random);

        // Taken before the empire is appended, so it is the position the new empire will get. With
        // three empires listed, the index is 3, the flags are sized to 4 and the last one is set.
        std::size_t const index = setup.empires.size();
        std::vector<std::uint8_t>& drawn = setup.options.option_flags;
        drawn.resize(index + 1, 0);
        drawn[index] = 1;

        // The preset and race must be set by now, since the display name is worked out from the
        // empire as filled in so far.
        empire.name = freeName(names, empireDisplayName(rules, empire));
        names.push_back(empire.name);
        presets.push_back(preset->folder);
        setup.empires.push_back(std::move(empire));
        return true;
    }

    void addKind(bool neutral, std::int32_t level, std::optional<std::int32_t> cap) {
        EmpireCountRange const limits = randomEmpireLimits(rules, neutral, level);
        std::int64_t count = limits.minimum;
        if (limits.maximum > limits.minimum) {
            // The added 1 makes the maximum reachable: limits 3 to 5 give a spread of 3, so 0, 1
            // or 2 is added to 3. The 64-bit arithmetic keeps a range of 0 to the largest 32-bit
            // number from overflowing.
            auto const spread = static_cast<std::uint64_t>(std::int64_t{limits.maximum} - limits.minimum) + 1;
            count += static_cast<std::int64_t>(random.below(spread));
        }
        // Applied after the draw, so a cap doesn't alter how the count itself is drawn. A cap of
        // zero or less adds no empires, as the loop below then never runs.
        if (cap && count >= *cap) count = *cap;
        for (std::int64_t i = 0; i < count; ++i) {
            if (!addOne(neutral)) break;
        }
    }
};

}  // namespace

EmpireCountRange randomEmpireLimits(game::Rules const& rules, bool neutral, std::int32_t level) {
    // Out-of-range levels take the nearest row: -1 reads as Low and 7 as High.
    LevelLimits const& limits = kLevels[static_cast<std::size_t>(std::clamp(level, 0, 2))];
    std::string_view const kind = neutral ? "Neutral" : "Computer";
    std::int32_t const least = game::clampTo32(
        rules.settings.integer(core::format("Minimum {} Player {} Setting", kind, limits.word), limits.fallback.minimum));
    std::int32_t const most = game::clampTo32(
        rules.settings.integer(core::format("Maximum {} Player {} Setting", kind, limits.word), limits.fallback.maximum));
    EmpireCountRange range;
    // The minimum is settled first because the maximum is measured against it. Settings of 4 and 2
    // give 4 to 4, and -2 and -5 give 0 to 0.
    range.minimum = std::max(least, 0);
    range.maximum = std::max(most, range.minimum);
    return range;
}

void addRandomEmpires(game::Rules const& rules, game::GameSetup& setup, bool computer, std::int32_t computerLevel,
                      bool neutral, std::int32_t neutralLevel, std::optional<std::int32_t> computerCap) {
    Drawing drawing{rules, setup, game::RandomState::fromSeed(setup.seed ^ kRandomEmpiresSeedMix), {}, {}};
    for (game::EmpireSetup const& empire : setup.empires) {
        // Display names are used so that new names also avoid those shown for empires with no name
        // of their own.
        drawing.names.push_back(empireDisplayName(rules, empire));
        if (game::RacePreset const* const preset = presetOfEmpire(rules, empire)) drawing.presets.push_back(preset->folder);
    }
    // Computer empires go first and use up names, presets and places that the neutral ones then
    // can't have.
    if (computer) drawing.addKind(false, computerLevel, computerCap);
    if (neutral) drawing.addKind(true, neutralLevel, std::nullopt);
}

}  // namespace vastrel::client::classic
