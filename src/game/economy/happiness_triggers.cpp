// The vocabulary of the happiness phase: trigger scopes, the known triggers
// and the causes they are reported under.

#include "game/economy/happiness.h"

#include "datafile/names.h"
#include "datafile/text_memo.h"

#include <array>
#include <string>
#include <utility>

namespace vastrel::game {
namespace {

// Turns a trigger's text into two independent answers: how far its event reaches, worked out from
// the wording, and a cause number, looked up in a table. The cause number is an index into the
// phrases below, so a trigger's text leads through its cause to the words for it. The scope never
// consults the trigger table, so a text with no cause still gets a scope. Phrase order is
// therefore fixed: moving one would reword every cause after it.
constexpr std::array<std::string_view, kMoodCauseCount> kCauseTexts = {
    "the loss of our homeworld",
    "the loss of our planets",
    "our new colonies",
    "the capture of our planets",
    "our capture of enemy planets",
    "the new war",
    "the treaty of non-intercourse",
    "the end of a treaty",
    "the non-aggression pact",
    "our subjugation",
    "our becoming a protectorate",
    "our subjugation of another empire",
    "our new protectorate",
    "the trade alliance",
    "the trade and research alliance",
    "the military alliance",
    "the partnership",
    "victory in battle",
    "defeat in battle",
    "an undecided battle",
    "enemy ships nearby",
    "enemy ships nearby",
    "our ships nearby",
    "our ships nearby",
    "enemy troops on our soil",
    "our troops among them",
    "the deaths of our people",
    "the loss of our ships",
    "the building of ships",
    "the building of facilities",
    "plague",
};

// The numbers index kCauseTexts, and several triggers may share one: "Any Ship Lost" and "Ship
// Lost in System" both give 27, "the loss of our ships". A row added here needs the array's size
// raised too.
constexpr std::array<std::pair<std::string_view, std::size_t>, 36> kKnownTriggers = {{
    {"Homeworld Lost", 0},
    {"Any Planet Lost", 1},
    {"Any Planet Colonized", 2},
    {"Any Our Planet Captured", 3},
    {"Any Enemy Planet Captured", 4},
    {"New Treaty War", 5},
    {"New Treaty Non Intercourse", 6},
    {"New Treaty None", 7},
    {"New Treaty Non Aggression", 8},
    {"New Treaty Subjugated (Sub)", 9},
    {"New Treaty Protectorate (Sub)", 10},
    {"New Treaty Subjugated (Dom)", 11},
    {"New Treaty Protectorate (Dom)", 12},
    {"New Treaty Trade", 13},
    {"New Treaty Trade and Research", 14},
    {"New Treaty Military Alliance", 15},
    {"New Treaty Partnership", 16},
    {"Facility Constructed", 29},
    {"Any Ship Lost", 27},
    {"Ship Lost in System", 27},
    {"Any Ship Constructed", 28},
    {"Ship Constructed", 28},
    {"Battle in System - Win", 17},
    {"Battle in Sector - Win", 17},
    {"Battle in System - Loss", 18},
    {"Battle in Sector - Loss", 18},
    {"Battle in System - Stalemate", 19},
    {"Battle in Sector - Stalemate", 19},
    {"Enemy Ship in System", 20},
    {"Enemy Ship in Sector", 21},
    {"Our Ship in System", 23},
    {"Our Ship in Sector", 22},
    {"Enemy Troops on Planet", 24},
    {"Our Troops on Planet", 25},
    {"1M Population Killed", 26},
    {"Planet Plagued", 30},
}};

}  // namespace

namespace {

TriggerScope scopeOfKey(std::string const& key) {
    if (key.size() < 4) return TriggerScope::Local;
    // Tested before " in system", so a key holding both counts for the whole empire.
    if (key.starts_with("any ")) return TriggerScope::Empire;
    if (key.size() >= 10 && key.starts_with("new treaty")) return TriggerScope::Empire;
    if (key.size() >= 9 && key.starts_with("homeworld")) return TriggerScope::Empire;
    if (key.size() >= 10 && key.find(" in system") != std::string::npos) return TriggerScope::System;
    // Sector and planet triggers end here, as does "ship constructed", while "any ship
    // constructed" has already returned Empire.
    return TriggerScope::Local;
}

}  // namespace

TriggerScope happinessTriggerScope(std::string_view trigger) {
    // Asked of each colony's race's events in every happiness step, of the
    // same few texts: each text's scope is worked out once for the thread.
    thread_local datafile::TextMemo<TriggerScope> known;
    // Looked up by the raw text, so the key is built only on a miss. Being per thread, the memo
    // needs no lock.
    if (TriggerScope const* const kept = known.find(trigger)) return *kept;
    return known.keep(trigger, scopeOfKey(datafile::nameKey(trigger)));
}

std::string_view moodCauseText(std::size_t cause) noexcept {
    // A number past the table gives an empty view instead of reading out of bounds.
    return cause < kCauseTexts.size() ? kCauseTexts[cause] : std::string_view();
}

std::optional<std::size_t> triggerCause(std::string_view trigger) noexcept {
    for (auto const& [name, cause] : kKnownTriggers)
        if (datafile::sameName(name, trigger)) return cause;
    // An unknown trigger is an ordinary result here, kept apart from cause 0, the homeworld's
    // loss.
    return std::nullopt;
}

}  // namespace vastrel::game
