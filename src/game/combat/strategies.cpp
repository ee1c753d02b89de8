// Resolving strategy texts, the default texts and the target texts of weapons.

#include "game/combat/strategies.h"

#include "datafile/numbers.h"
#include "game/combat/damage_types.h"

#include <fmt/format.h>

#include <array>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game::combat {
namespace {

// Turns the name and value pairs of a stored strategy into a CombatStrategy, writes the default
// strategy out as such pairs, and reads weapon target texts into bit sets. For each pair
// resolveStrategy asks fieldAt what the name means, which calls fieldNamed for a name it has not
// kept, and applyPair then parses the value. Names are compared after normalizedWord, so the
// labels defaultStrategy writes must normalize to the words fieldNamed knows. The name arrays are
// indexed by enum value and must keep the order of their enums.
constexpr std::array<std::string_view, 8> kMovementNames = {
    "Don't Get Hurt",        "Drop Troops", "Maximum Weapons Range", "Optimal Weapons Range",
    "Short Weapons Range",   "Point Blank", "Board Enemy Ships",     "Ram",
};

// Used for output only: parseCriterion has its own word list, so a name changed here must still
// normalize to a word listed there to be read back.
constexpr std::array<std::string_view, 13> kCriterionNames = {
    "None",         "Nearest",       "Farthest", "Largest", "Smallest", "Most Damaged",          "Least Damaged",
    "Fastest",      "Slowest",       "Strongest", "Weakest", "Has Weapons", "Does Not Have Weapons",
};

// These names are read as well as written: kindNamed matches against them and defaultStrategy
// builds field names from them. After a rename, stored strategies that use the old name lose the
// settings for that kind.
constexpr std::array<std::string_view, kTargetKindCount> kKindNames = {
    "Planets",  "Fighters",     "Seekers(On Us)", "Seekers(On Others)", "Mines", "Carriers", "Colony Ships",
    "Transports", "Bases(No Weapons)", "Ships(No Weapons)", "Bases", "Ships", "Satellites", "Drones",
};

bool startsWith(std::string_view text, std::string_view prefix) noexcept { return text.starts_with(prefix); }

// Blanks around a hand-typed number do not make it text.
std::optional<std::int32_t> wholeNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    std::optional<std::int64_t> const value = datafile::parseInteger(text);
    if (!value) return std::nullopt;
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    // A number too big for 32 bits is held at the limit and not refused: 3000000000 becomes
    // 2147483647.
    return static_cast<std::int32_t>(*value < low ? low : *value > high ? high : *value);
}

// Text that normalizes to nothing is a valid way to say None. An unlisted word gives nullopt
// instead, on which applyPair leaves the targeting slot as it was.
std::optional<TargetingCriterion> parseCriterion(std::string_view text) {
    std::string const v = normalizedWord(text);
    struct Word {
        std::string_view word;
        TargetingCriterion criterion;
    };
    static constexpr std::array<Word, 17> kWords = {{
        {"", TargetingCriterion::None},
        {"none", TargetingCriterion::None},
        {"nearest", TargetingCriterion::Nearest},
        {"closest", TargetingCriterion::Nearest},
        {"farthest", TargetingCriterion::Farthest},
        {"furthest", TargetingCriterion::Farthest},
        {"largest", TargetingCriterion::Largest},
        {"smallest", TargetingCriterion::Smallest},
        {"mostdamaged", TargetingCriterion::MostDamaged},
        {"leastdamaged", TargetingCriterion::LeastDamaged},
        {"fastest", TargetingCriterion::Fastest},
        {"slowest", TargetingCriterion::Slowest},
        {"strongest", TargetingCriterion::Strongest},
        {"weakest", TargetingCriterion::Weakest},
        {"hasweapons", TargetingCriterion::HasWeapons},
        {"doesnothaveweapons", TargetingCriterion::DoesNotHaveWeapons},
        {"noweapons", TargetingCriterion::DoesNotHaveWeapons},
    }};
    if (v == "hasnoweapons") return TargetingCriterion::DoesNotHaveWeapons;
    for (Word const& word : kWords)
        if (v == word.word) return word.criterion;
    return std::nullopt;
}

// The kind whose normalized name the rest of a field is, first in kind order.
std::optional<std::size_t> kindNamed(std::string_view rest) {
    // Normalized once: every strategy of every battle asks for each kind.
    static std::array<std::string, kTargetKindCount> const normalized = [] {
        std::array<std::string, kTargetKindCount> names;
        for (std::size_t kind = 0; kind < kTargetKindCount; ++kind) names[kind] = normalizedWord(kKindNames[kind]);
        return names;
    }();
    // The whole name has to be equal; a prefix test would confuse Bases with Bases(No Weapons),
    // and Ships likewise.
    for (std::size_t kind = 0; kind < kTargetKindCount; ++kind)
        if (normalized[kind] == rest) return kind;
    return std::nullopt;
}

// What a field's name sets: the field, and its slot or target kind.
enum class Field : std::uint8_t {
    None,
    PrimaryMovement,
    SecondaryMovement,
    Targeting,
    UseTypePriorityFirst,
    TypePriority,
    DontFireOn,
    BreakFormation,
    FightersLaunchGroupAmount,
    DronesPerTarget,
    DamagePercentPerShip,
    DamagePercentPerPlanet,
    DamagePercentPerFighterGroup,
    DamagePercentPerSatelliteGroup,
    DamageUntilAllWeaponsGone,
};

// Built by default it stands for a name that means nothing. For fields with neither slot nor kind,
// `at` stays 0 and is not read.
struct FieldWord {
    Field field = Field::None;
    std::size_t at = 0;  // the targeting slot or the target kind
};

// Tells what a field name sets, without looking at its value. A known prefix followed by an
// unknown kind or a slot out of range gives Field::None, just like a wholly unknown name, and
// applyPair then ignores the pair.
FieldWord fieldNamed(std::string_view field) {
    std::string const f = normalizedWord(field);
    std::string_view const fv = f;
    if (f == "primarymovementstrategy") return {Field::PrimaryMovement};
    if (f == "secondarymovementstrategy") return {Field::SecondaryMovement};
    if (constexpr std::string_view prefix = "targetingpriority"; startsWith(fv, prefix) && fv.size() > prefix.size()) {
        std::optional<std::int64_t> const slot = datafile::parseInteger(fv.substr(prefix.size()));
        // Slots are written from 1 and stored from 0: targetingpriority3 gives `at` 2. applyPair
        // indexes the targeting list with `at` unchecked, so this test is what keeps it in range,
        // and a change in the number of slots has to be made here too.
        if (!slot || *slot < 1 || *slot > 4) return {};
        return {Field::Targeting, static_cast<std::size_t>(*slot - 1)};
    }
    if (f == "usetypepriorityfirst") return {Field::UseTypePriorityFirst};
    // Turns a missing kind into Field::None, so a word for a kind field carries an index that
    // applyPair can use unchecked.
    auto const ofKind = [](Field kindField, std::optional<std::size_t> kind) -> FieldWord {
        if (!kind) return {};
        return {kindField, *kind};
    };
    // The numbers 12, 10 and 14 in these three lines are the lengths of their prefixes and must
    // change with them: typepriorityships leaves ships for kindNamed.
    if (startsWith(fv, "typepriority")) return ofKind(Field::TypePriority, kindNamed(fv.substr(12)));
    if (startsWith(fv, "dontfireon")) return ofKind(Field::DontFireOn, kindNamed(fv.substr(10)));
    if (startsWith(fv, "breakformation")) return ofKind(Field::BreakFormation, kindNamed(fv.substr(14)));
    if (f == "fighterslaunchgroupamount") return {Field::FightersLaunchGroupAmount};
    if (f == "dronespertarget") return {Field::DronesPerTarget};
    if (f == "damagepercentpership") return {Field::DamagePercentPerShip};
    if (f == "damagepercentperplanet") return {Field::DamagePercentPerPlanet};
    if (f == "damagepercentperfightergroup") return {Field::DamagePercentPerFighterGroup};
    if (f == "damagepercentpersatellitegroup") return {Field::DamagePercentPerSatelliteGroup};
    if (f == "damageuntilallweaponsgone") return {Field::DamageUntilAllWeaponsGone};
    return {};
}

// The field of the pair at `place` of a strategy. Every battle resolves
// every strategy of its empires, and strategies nearly always list the
// same names in the same order: the word of each place is kept with its
// name and worked out again only when the name there differs.
FieldWord const& fieldAt(std::size_t place, std::string_view field) {
    // Each thread has its own list, so no lock is needed. It grows to the longest strategy seen
    // and does not shrink. The returned reference points into it and holds only until the next
    // call, which may resize the list or overwrite the same place; resolveStrategy uses it at
    // once.
    thread_local std::vector<std::pair<std::string, FieldWord>> known;
    if (place >= known.size()) known.resize(place + 1);
    // The key is the place and not the name, so two strategies that list their names in different
    // orders keep replacing each other's words. The results stay right, but fieldNamed then runs
    // again for each place that differs.
    std::pair<std::string, FieldWord>& kept = known[place];
    // A new place starts with no name, whose word is none.
    if (kept.first != field) {
        kept.first.assign(field);
        kept.second = fieldNamed(field);
    }
    return kept.second;
}

// What an unreadable value does depends on the field. Movements, targeting, launch amounts, damage
// percents and useTypePriorityFirst keep what `s` already holds; type priorities become 0, and the
// remaining flags become false. Pairs are applied in list order, so when a field is named twice
// with readable values, the later one stands.
void applyPair(CombatStrategy& s, FieldWord const& word, std::string_view value) {
    switch (word.field) {
    case Field::None: return;
    case Field::PrimaryMovement:
    case Field::SecondaryMovement:
        if (std::optional<MovementStrategy> const movement = parseMovementStrategy(value))
            (word.field == Field::PrimaryMovement ? s.primaryMovement : s.secondaryMovement) = *movement;
        return;
    case Field::Targeting:
        if (std::optional<TargetingCriterion> const criterion = parseCriterion(value)) s.targeting[word.at] = *criterion;
        return;
    case Field::UseTypePriorityFirst: s.useTypePriorityFirst = parseStrategyFlag(value, s.useTypePriorityFirst); return;
    case Field::TypePriority: s.typePriority[word.at] = wholeNumber(value).value_or(0); return;
    case Field::DontFireOn: s.dontFireOn[word.at] = parseStrategyFlag(value, false); return;
    case Field::BreakFormation: s.breakFormation[word.at] = parseStrategyFlag(value, false); return;
    case Field::FightersLaunchGroupAmount:
    case Field::DronesPerTarget:
        // Numbers below 1 are stored as 0, so 0 and -5 have the same effect, while text that is no
        // number leaves the setting alone.
        if (std::optional<std::int32_t> const number = wholeNumber(value))
            (word.field == Field::FightersLaunchGroupAmount ? s.fightersLaunchGroupAmount : s.dronesPerTarget) =
                *number < 1 ? 0 : *number;
        return;
    case Field::DamagePercentPerShip:
        s.damagePercentPerShip = wholeNumber(value).value_or(s.damagePercentPerShip);
        return;
    case Field::DamagePercentPerPlanet:
        s.damagePercentPerPlanet = wholeNumber(value).value_or(s.damagePercentPerPlanet);
        return;
    case Field::DamagePercentPerFighterGroup:
        s.damagePercentPerFighterGroup = wholeNumber(value).value_or(s.damagePercentPerFighterGroup);
        return;
    case Field::DamagePercentPerSatelliteGroup:
        s.damagePercentPerSatelliteGroup = wholeNumber(value).value_or(s.damagePercentPerSatelliteGroup);
        return;
    case Field::DamageUntilAllWeaponsGone: s.damageUntilAllWeaponsGone = parseStrategyFlag(value, false); return;
    }
}

std::string flagText(bool value) { return value ? "True" : "False"; }

}  // namespace

// Begins with the defaults of CombatStrategy and lets the pairs overwrite them one by one, so a
// strategy that lists only two settings still comes out complete. The place serves only as the key
// for fieldAt and has no bearing on what a pair means.
CombatStrategy resolveStrategy(Strategy const& strategy) {
    CombatStrategy resolved;
    resolved.name = strategy.name;
    for (std::size_t place = 0; place < strategy.settings.size(); ++place) {
        StrategySetting const& pair = strategy.settings[place];
        applyPair(resolved, fieldAt(place, pair.name), pair.value);
    }
    return resolved;
}

// The id is used directly as a position, so `empires` must hold empire n at position n. An id out
// of range or an empire without strategies gives the default CombatStrategy with no pairs applied.
// A bad index falls back to the first strategy: in a list of three, 2 picks the last, while 3 and
// -1 pick the first.
CombatStrategy empireStrategy(std::span<Empire const> empires, EmpireId empire, std::int32_t index) {
    if (empire.value < 0 || static_cast<std::size_t>(empire.value) >= empires.size()) return {};
    std::vector<Strategy> const& list = empires[static_cast<std::size_t>(empire.value)].strategies;
    if (list.empty()) return {};
    std::size_t const at = index >= 0 && static_cast<std::size_t>(index) < list.size() ? static_cast<std::size_t>(index) : 0;
    return resolveStrategy(list[at]);
}

// The values come from a default-built CombatStrategy and are not restated, so a default changed
// there reaches these texts as well. A name that fieldNamed does not recognise would be ignored
// when the strategy is resolved, with no error to show for it.
Strategy defaultStrategy(std::string name) {
    CombatStrategy const d;
    Strategy made;
    made.name = std::move(name);
    auto add = [&made](std::string field, std::string value) {
        made.settings.push_back(StrategySetting{std::move(field), std::move(value)});
    };
    add("Primary Movement Strategy", std::string(movementStrategyName(d.primaryMovement)));
    add("Secondary Movement Strategy", std::string(movementStrategyName(d.secondaryMovement)));
    // The slot is written from 1, because fieldNamed takes the 1 off again.
    for (std::size_t slot = 0; slot < d.targeting.size(); ++slot)
        add(fmt::format("Targeting Priority {}", slot + 1), std::string(targetingCriterionName(d.targeting[slot])));
    add("Use Type Priority First", flagText(d.useTypePriorityFirst));
    for (std::size_t kind = 0; kind < kTargetKindCount; ++kind)
        add(fmt::format("Type Priority {}", kKindNames[kind]), fmt::format("{}", d.typePriority[kind]));
    for (std::size_t kind = 0; kind < kTargetKindCount; ++kind)
        add(fmt::format("Dont Fire On {}", kKindNames[kind]), flagText(d.dontFireOn[kind]));
    add("Fighters Launch Group Amount", fmt::format("{}", d.fightersLaunchGroupAmount));
    add("Drones Per Target", fmt::format("{}", d.dronesPerTarget));
    for (std::size_t kind = 0; kind < kTargetKindCount; ++kind)
        add(fmt::format("Break Formation {}", kKindNames[kind]), flagText(d.breakFormation[kind]));
    add("Damage Percent Per Ship", fmt::format("{}", d.damagePercentPerShip));
    add("Damage Percent Per Planet", fmt::format("{}", d.damagePercentPerPlanet));
    add("Damage Percent Per Fighter Group", fmt::format("{}", d.damagePercentPerFighterGroup));
    add("Damage Percent Per Satellite Group", fmt::format("{}", d.damagePercentPerSatelliteGroup));
    add("Damage Until All Weapons Gone", flagText(d.damageUntilAllWeaponsGone));
    return made;
}

// Joins the kinds of all words in all texts, so order and repetition do not matter. Unknown words
// add nothing, and an empty list gives 0.
TargetKinds parseTargetKinds(std::span<std::string const> texts) {
    TargetKinds kinds = 0;
    auto addWord = [&kinds](std::string_view raw) {
        std::string const word = normalizedWord(raw);
        std::string_view const w = word;
        std::size_t const n = w.size();
        // The three-letter forms must match in full, while the longer words below match by prefix
        // and so admit plurals and endings. Thus sat and satellites both set kTargetSatellites,
        // but sats sets nothing.
        if (n == 3) {
            if (w == "all") kinds |= kTargetAll;
            if (w == "ftr") kinds |= kTargetFighters;
            if (w == "sat") kinds |= kTargetSatellites;
        }
        if (n >= 4 && startsWith(w, "ship")) kinds |= kTargetShips;
        if (n >= 5 && startsWith(w, "drone")) kinds |= kTargetDrones;
        if (n >= 6 && startsWith(w, "planet")) kinds |= kTargetPlanets;
        if (n >= 6 && startsWith(w, "seeker")) kinds |= kTargetSeekers;
        if (n >= 7 && startsWith(w, "fighter")) kinds |= kTargetFighters;
        if (n >= 9 && startsWith(w, "satellite")) kinds |= kTargetSatellites;
    };
    for (std::string const& text : texts) {
        std::size_t start = 0;
        // Runs one step past the last character, so the end of the text closes the last word as a
        // separator would. Ships,Planets is cut at 5 and at 13 and yields both words.
        for (std::size_t at = 0; at <= text.size(); ++at) {
            bool const cut = at == text.size() || text[at] == '\\' || text[at] == ',' || text[at] == '/' ||
                             text[at] == ' ' || text[at] == '\t';
            if (!cut) continue;
            // Neighbouring separators, or one at the start or end, leave `at` equal to `start`,
            // and no empty word is passed on.
            if (at > start) addWord(std::string_view(text).substr(start, at - start));
            start = at + 1;
        }
    }
    return kinds;
}

// The tests run from top to bottom and the first hit decides, so their order settles texts that
// hold several key words: one with both maximum and short is read as MaximumWeaponsRange. Empty or
// unmatched text gives nullopt, and applyPair then keeps the movement it has.
std::optional<MovementStrategy> parseMovementStrategy(std::string_view text) {
    std::string const word = normalizedWord(text);
    std::string_view const v = word;
    auto has = [v](std::string_view part) { return v.find(part) != std::string_view::npos; };
    if (v.empty()) return std::nullopt;
    if (v.size() >= 10 && startsWith(v, "droptroops")) return MovementStrategy::DropTroops;
    if (has("dontgethurt")) return MovementStrategy::DontGetHurt;
    if (has("maximum")) return MovementStrategy::MaximumWeaponsRange;
    if (has("optimal")) return MovementStrategy::OptimalWeaponsRange;
    if (has("short")) return MovementStrategy::ShortWeaponsRange;
    if (has("pointblank")) return MovementStrategy::PointBlank;
    if (has("board") || has("capture")) return MovementStrategy::BoardEnemyShips;
    // Tested only at the start, since these three letters also occur inside other words, such as
    // program.
    if (startsWith(v, "ram")) return MovementStrategy::Ram;
    return std::nullopt;
}

// datafile::parseBool decides first, and yes and no are added to what it accepts. For other text
// the fallback lets the caller choose: applyPair passes the present value for useTypePriorityFirst
// and a plain false for the other flags.
bool parseStrategyFlag(std::string_view text, bool fallback) {
    if (std::optional<bool> const value = datafile::parseBool(text)) return *value;
    std::string const v = normalizedWord(text);
    if (v == "no") return false;
    if (v == "yes") return true;
    return fallback;
}

// A value outside the enum, as a cast from a number can produce, gives a question mark instead of
// reading past the array. The two functions below do the same. The views point at static text and
// stay valid.
std::string_view movementStrategyName(MovementStrategy strategy) noexcept {
    auto const at = static_cast<std::size_t>(strategy);
    return at < kMovementNames.size() ? kMovementNames[at] : std::string_view("?");
}

std::string_view targetingCriterionName(TargetingCriterion criterion) noexcept {
    auto const at = static_cast<std::size_t>(criterion);
    return at < kCriterionNames.size() ? kCriterionNames[at] : std::string_view("?");
}

std::string_view targetKindName(TargetKind kind) noexcept {
    auto const at = static_cast<std::size_t>(kind);
    return at < kKindNames.size() ? kKindNames[at] : std::string_view("?");
}

}  // namespace vastrel::game::combat
