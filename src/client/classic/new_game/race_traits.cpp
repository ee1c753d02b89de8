/*
 * Keeps a race's list of trait indices consistent with the required and restricted names in the
 * rules. Names are resolved to indices through findRacialTrait, and membership is then tested by
 * hasTrait. Adding goes through checkTraitAddition and changes the race only when no objection
 * comes back. Removing erases first and then repeatedly looks for a trait left without its
 * support.
 */
#include "client/classic/new_game/race_traits.h"

#include "core/format.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::client::classic {
namespace {

game::RacialTrait const* traitAt(game::Rules const& rules, std::int32_t trait) {
    // The sign is tested first because a negative index cast to size_t would become a huge number.
    if (trait < 0 || static_cast<std::size_t>(trait) >= rules.racialTraits.size()) return nullptr;
    return &rules.racialTraits[static_cast<std::size_t>(trait)];
}

// Whether the name is a trait of the data set that the race does not hold.
bool namesTraitLacking(game::Rules const& rules, game::Race const& race, std::string const& name) {
    // An unknown name yields no index and so counts as neither lacking here nor held in
    // namesTraitHeld, which is how it comes to be ignored on both sides.
    std::optional<std::uint32_t> const named = rules.findRacialTrait(name);
    return named && !hasTrait(race, static_cast<std::int32_t>(*named));
}

bool namesTraitHeld(game::Rules const& rules, game::Race const& race, std::string const& name) {
    std::optional<std::uint32_t> const named = rules.findRacialTrait(name);
    return named && hasTrait(race, static_cast<std::int32_t>(*named));
}

// The position of the first held trait one of whose required traits the race
// lacks.
std::optional<std::size_t> firstUnsupported(game::Rules const& rules, game::Race const& race) {
    for (std::size_t i = 0; i < race.traits.size(); ++i) {
        game::RacialTrait const* held = traitAt(rules, race.traits[i]);
        if (held == nullptr) continue;
        bool const lacking = std::any_of(held->requiredTraits.begin(), held->requiredTraits.end(),
                                         [&](std::string const& name) { return namesTraitLacking(rules, race, name); });
        if (lacking) return i;
    }
    return std::nullopt;
}

}  // namespace

bool hasTrait(game::Race const& race, std::int32_t trait) {
    return std::find(race.traits.begin(), race.traits.end(), trait) != race.traits.end();
}

std::optional<std::string> checkTraitAddition(game::Rules const& rules, game::Race const& race, std::int32_t trait) {
    game::RacialTrait const* added = traitAt(rules, trait);
    if (added == nullptr) return std::string("Unknown trait");
    // A trait already held is accepted before its requirements are looked at, even if the race
    // lacks one of them.
    if (hasTrait(race, trait)) return std::nullopt;
    for (std::string const& name : added->requiredTraits) {
        if (namesTraitLacking(rules, race, name)) return core::format("Requires {}", name);
    }
    for (std::string const& name : added->restrictedTraits) {
        if (namesTraitHeld(rules, race, name)) return core::format("Cannot be combined with {}", name);
    }
    // The other direction: a held trait may restrict the new one without the new one naming it
    // back. The message then gives the held trait's name, as that is the one the player would have
    // to drop.
    for (std::int32_t const index : race.traits) {
        game::RacialTrait const* held = traitAt(rules, index);
        if (held == nullptr) continue;
        for (std::string const& name : held->restrictedTraits) {
            std::optional<std::uint32_t> const named = rules.findRacialTrait(name);
            if (named && static_cast<std::int32_t>(*named) == trait) return core::format("Cannot be combined with {}", held->name);
        }
    }
    return std::nullopt;
}

bool addTrait(game::Rules const& rules, game::Race& race, std::int32_t trait) {
    if (hasTrait(race, trait)) return true;
    // A value here is the reason for refusal, so an empty optional means the trait may be added.
    if (checkTraitAddition(rules, race, trait)) return false;
    race.traits.push_back(trait);
    return true;
}

void removeTrait(game::Rules const& rules, game::Race& race, std::int32_t trait) {
    std::erase(race.traits, trait);
    // Each pass removes one trait or ends the scan, so there are at most as
    // many passes as traits.
    for (std::size_t passes = race.traits.size(); passes > 0; --passes) {
        // The scan restarts from the front after each removal, because losing one trait can leave
        // an earlier one unsupported. Say C needs B, B needs A, and the race holds C, B, A.
        // Removing A leaves C, B; the first pass erases B, and the second finds C lacking B and
        // erases it too.
        std::optional<std::size_t> const dependent = firstUnsupported(rules, race);
        if (!dependent) return;
        race.traits.erase(race.traits.begin() + static_cast<std::ptrdiff_t>(*dependent));
    }
}

}  // namespace vastrel::client::classic
