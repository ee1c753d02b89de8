/*
 * Converts between a listed empire and the pair of setup and race that is edited. A pair starts
 * from a preset, from a blank empire or from an existing setup; empireFromEdit turns it back into
 * a setup. While a pair is being edited its race stands in edit.race and setup.race stays empty.
 * On the way back sameRace decides whether a preset and tier can stand for the race or the race
 * must be stored itself.
 */
#include "client/classic/new_game/empire_edit.h"

#include "client/classic/new_game/race_environment.h"
#include "datafile/names.h"
#include "game/galaxy/races.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <vector>

namespace vastrel::client::classic {
namespace {

// The entry of that name in its own spelling, else the first, else the name.
std::string choiceOr(std::vector<std::string> const& choices, std::string_view name) {
    // Returning the list's own spelling matters because sameRace compares some texts, the demeanor
    // among them, byte for byte.
    auto const found =
        std::find_if(choices.begin(), choices.end(), [&](std::string const& choice) { return datafile::sameName(choice, name); });
    if (found != choices.end()) return *found;
    return choices.empty() ? std::string(name) : choices.front();
}

std::string const& empireNameOf(game::RacePreset const& preset) {
    return preset.empireName.empty() ? preset.name : preset.empireName;
}

// Works on a copy, so comparing two races does not reorder their traits. Sorting first is needed
// because std::unique drops only neighbouring repeats: 3, 1, 3 becomes 1, 3.
std::vector<std::int32_t> traitSet(std::vector<std::int32_t> traits) {
    std::sort(traits.begin(), traits.end());
    traits.erase(std::unique(traits.begin(), traits.end()), traits.end());
    return traits;
}

}  // namespace

game::Race raceOfEmpire(game::Rules const& rules, game::EmpireSetup const& setup) {
    return game::raceOfSetup(rules, setup);
}

std::string empireDisplayName(game::Rules const& rules, game::EmpireSetup const& setup) {
    if (!setup.name.empty()) return setup.name;
    // A preset name the data set lacks gives null here, and the empire's own race is tried next.
    if (game::RacePreset const* preset = presetOfEmpire(rules, setup)) return empireNameOf(*preset);
    if (setup.race) return setup.race->name;
    return {};
}

game::RacePreset const* presetOfEmpire(game::Rules const& rules, game::EmpireSetup const& setup) {
    return setup.preset.empty() ? nullptr : rules.findRacePreset(setup.preset);
}

EmpireEdit editFromPreset(game::Rules const& rules, game::RacePreset const& preset, std::int32_t tier) {
    EmpireEdit edit;
    game::EmpireSetup& setup = edit.setup;
    setup.name = empireNameOf(preset);
    setup.empireType = preset.empireType;
    setup.leaderTitle = preset.emperorTitle;
    setup.leaderName = preset.emperorName;
    setup.preset = preset.folder;
    // With three tiers, a tier of 5 is stored as 2. A tier of 0 or less, or a preset with fewer
    // than two tiers, leaves the setup's default tier.
    if (tier > 0 && preset.tiers.size() > 1) {
        setup.presetTier = static_cast<std::uint32_t>(std::min<std::size_t>(static_cast<std::size_t>(tier), preset.tiers.size() - 1));
    }
    // Uses the tier as stored, after the cap, so the race and the setup agree and empireFromEdit
    // finds the preset again.
    edit.race = game::raceFromPreset(rules, preset, setup.presetTier);
    return edit;
}

EmpireEdit newEmpireEdit(game::Rules const& rules, game::RacePreset const* preset) {
    if (preset == nullptr) {
        auto const playable = std::find_if(rules.racePresets.begin(), rules.racePresets.end(),
                                           [](game::RacePreset const& candidate) { return !candidate.neutral; });
        // The pointer refers into the rules' own list, so it stays good for the rest of the call.
        // When each preset is neutral it stays null and the style is left at the race's default.
        if (playable != rules.racePresets.end()) preset = &*playable;
    }
    EmpireEdit edit;
    if (preset != nullptr) {
        edit.setup.preset = preset->folder;
        edit.race.style = preset->folder;
        edit.race.design_name_file = preset->designNameFile;
    }
    edit.race.culture = game::recordIndexNamed(rules.cultures, "Neutral");
    edit.race.happiness_model = game::recordIndexNamed(rules.happinessModels, "Peaceful");
    edit.race.demeanor = choiceOr(rules.demeanors, "Neutral");
    edit.race.atmosphere = choiceOr(atmosphereChoices(rules), "Oxygen");
    edit.race.native_surface = choiceOr(planetTypeChoices(rules), "Rock");
    return edit;
}

EmpireEdit editOfEmpire(game::Rules const& rules, game::EmpireSetup const& setup) {
    // The race is worked out from the setup passed in, before the copy loses its own race on the
    // next line.
    EmpireEdit edit{setup, raceOfEmpire(rules, setup)};
    edit.setup.race.reset();
    if (game::RacePreset const* preset = presetOfEmpire(rules, setup)) {
        // Fills only what is empty, so a name the player chose is kept.
        auto const fill = [](std::string& field, std::string const& fromPreset) {
            if (field.empty()) field = fromPreset;
        };
        fill(edit.setup.name, empireNameOf(*preset));
        fill(edit.setup.empireType, preset->empireType);
        fill(edit.setup.leaderTitle, preset->emperorTitle);
        fill(edit.setup.leaderName, preset->emperorName);
    }
    return edit;
}

game::EmpireSetup empireFromEdit(game::Rules const& rules, EmpireEdit const& edit) {
    game::EmpireSetup setup = edit.setup;
    setup.race.reset();
    if (game::RacePreset const* preset = presetOfEmpire(rules, setup)) {
        // A preset without tiers counts as having one, so tier 0 is still tried and tiers - 1
        // cannot wrap below zero.
        std::uint32_t const tiers = static_cast<std::uint32_t>(std::max<std::size_t>(preset->tiers.size(), 1));
        // A stored tier past the end is capped before use: 7 with three tiers becomes 2, and that
        // is also what is kept on a match.
        std::uint32_t const asked = std::min(setup.presetTier, tiers - 1);
        // Two tiers may give the same race, so the setup's own tier goes first; otherwise an
        // unchanged empire could come back with a lower tier.
        if (sameRace(game::raceFromPreset(rules, *preset, asked), edit.race)) {
            setup.presetTier = asked;
            return setup;
        }
        for (std::uint32_t tier = 0; tier < tiers; ++tier) {
            if (tier != asked && sameRace(game::raceFromPreset(rules, *preset, tier), edit.race)) {
                setup.presetTier = tier;
                return setup;
            }
        }
    }
    // No tier matched, or there is no such preset. The preset name and tier stay in the setup as
    // they were, beside the race.
    setup.race = edit.race;
    return setup;
}

// Each race member that is to count as a change must be compared here: empireFromEdit drops the
// edited race on a match, and a difference not looked at would be lost with it.
bool sameRace(game::Race const& a, game::Race const& b) {
    return a.name == b.name && a.style == b.style && a.biology == b.biology && a.society == b.society &&
           a.history == b.history && a.characteristics == b.characteristics && traitSet(a.traits) == traitSet(b.traits) &&
           a.culture == b.culture && a.happiness_model == b.happiness_model &&
           datafile::sameName(a.native_surface, b.native_surface) && datafile::sameName(a.atmosphere, b.atmosphere) &&
           datafile::sameName(a.design_name_file, b.design_name_file) && a.demeanor == b.demeanor;
}

}  // namespace vastrel::client::classic
