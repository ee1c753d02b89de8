// Resolving strategy texts, the default texts and the target texts of weapons.

#include "game/combat/strategies.h"

#include "datafile/numbers.h"
#include "game/combat/damage_types.h"

#include <fmt/format.h>

#include <array>
#include <limits>
#include <string>
#include <utility>

namespace vastrel::game::combat {
namespace {

constexpr std::array<std::string_view, 8> kMovementNames = {
    "Don't Get Hurt",        "Drop Troops", "Maximum Weapons Range", "Optimal Weapons Range",
    "Short Weapons Range",   "Point Blank", "Board Enemy Ships",     "Ram",
};

constexpr std::array<std::string_view, 13> kCriterionNames = {
    "None",         "Nearest",       "Farthest", "Largest", "Smallest", "Most Damaged",          "Least Damaged",
    "Fastest",      "Slowest",       "Strongest", "Weakest", "Has Weapons", "Does Not Have Weapons",
};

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
    return static_cast<std::int32_t>(*value < low ? low : *value > high ? high : *value);
}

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
    for (std::size_t kind = 0; kind < kTargetKindCount; ++kind)
        if (normalized[kind] == rest) return kind;
    return std::nullopt;
}

void applyPair(CombatStrategy& s, std::string_view field, std::string_view value) {
    std::string const f = normalizedWord(field);
    std::string_view const fv = f;
    if (f == "primarymovementstrategy" || f == "secondarymovementstrategy") {
        if (std::optional<MovementStrategy> const movement = parseMovementStrategy(value))
            (f[0] == 'p' ? s.primaryMovement : s.secondaryMovement) = *movement;
    } else if (constexpr std::string_view prefix = "targetingpriority";
               startsWith(fv, prefix) && fv.size() > prefix.size()) {
        std::optional<std::int64_t> const slot = datafile::parseInteger(fv.substr(prefix.size()));
        if (!slot || *slot < 1 || *slot > 4) return;
        if (std::optional<TargetingCriterion> const criterion = parseCriterion(value))
            s.targeting[static_cast<std::size_t>(*slot - 1)] = *criterion;
    } else if (f == "usetypepriorityfirst") {
        s.useTypePriorityFirst = parseStrategyFlag(value, s.useTypePriorityFirst);
    } else if (startsWith(fv, "typepriority")) {
        if (std::optional<std::size_t> const kind = kindNamed(fv.substr(12)))
            s.typePriority[*kind] = wholeNumber(value).value_or(0);
    } else if (startsWith(fv, "dontfireon")) {
        if (std::optional<std::size_t> const kind = kindNamed(fv.substr(10)))
            s.dontFireOn[*kind] = parseStrategyFlag(value, false);
    } else if (startsWith(fv, "breakformation")) {
        if (std::optional<std::size_t> const kind = kindNamed(fv.substr(14)))
            s.breakFormation[*kind] = parseStrategyFlag(value, false);
    } else if (f == "fighterslaunchgroupamount" || f == "dronespertarget") {
        if (std::optional<std::int32_t> const number = wholeNumber(value))
            (f[0] == 'f' ? s.fightersLaunchGroupAmount : s.dronesPerTarget) = *number < 1 ? 0 : *number;
    } else if (f == "damagepercentpership") {
        s.damagePercentPerShip = wholeNumber(value).value_or(s.damagePercentPerShip);
    } else if (f == "damagepercentperplanet") {
        s.damagePercentPerPlanet = wholeNumber(value).value_or(s.damagePercentPerPlanet);
    } else if (f == "damagepercentperfightergroup") {
        s.damagePercentPerFighterGroup = wholeNumber(value).value_or(s.damagePercentPerFighterGroup);
    } else if (f == "damagepercentpersatellitegroup") {
        s.damagePercentPerSatelliteGroup = wholeNumber(value).value_or(s.damagePercentPerSatelliteGroup);
    } else if (f == "damageuntilallweaponsgone") {
        s.damageUntilAllWeaponsGone = parseStrategyFlag(value, false);
    }
}

std::string flagText(bool value) { return value ? "True" : "False"; }

}  // namespace

CombatStrategy resolveStrategy(Strategy const& strategy) {
    CombatStrategy resolved;
    resolved.name = strategy.name;
    for (StrategySetting const& pair : strategy.settings) applyPair(resolved, pair.name, pair.value);
    return resolved;
}

CombatStrategy empireStrategy(std::span<Empire const> empires, EmpireId empire, std::int32_t index) {
    if (empire.value < 0 || static_cast<std::size_t>(empire.value) >= empires.size()) return {};
    std::vector<Strategy> const& list = empires[static_cast<std::size_t>(empire.value)].strategies;
    if (list.empty()) return {};
    std::size_t const at = index >= 0 && static_cast<std::size_t>(index) < list.size() ? static_cast<std::size_t>(index) : 0;
    return resolveStrategy(list[at]);
}

Strategy defaultStrategy(std::string name) {
    CombatStrategy const d;
    Strategy made;
    made.name = std::move(name);
    auto add = [&made](std::string field, std::string value) {
        made.settings.push_back(StrategySetting{std::move(field), std::move(value)});
    };
    add("Primary Movement Strategy", std::string(movementStrategyName(d.primaryMovement)));
    add("Secondary Movement Strategy", std::string(movementStrategyName(d.secondaryMovement)));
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

TargetKinds parseTargetKinds(std::span<std::string const> texts) {
    TargetKinds kinds = 0;
    auto addWord = [&kinds](std::string_view raw) {
        std::string const word = normalizedWord(raw);
        std::string_view const w = word;
        std::size_t const n = w.size();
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
        for (std::size_t at = 0; at <= text.size(); ++at) {
            bool const cut = at == text.size() || text[at] == '\\' || text[at] == ',' || text[at] == '/' ||
                             text[at] == ' ' || text[at] == '\t';
            if (!cut) continue;
            if (at > start) addWord(std::string_view(text).substr(start, at - start));
            start = at + 1;
        }
    }
    return kinds;
}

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
    if (startsWith(v, "ram")) return MovementStrategy::Ram;
    return std::nullopt;
}

bool parseStrategyFlag(std::string_view text, bool fallback) {
    if (std::optional<bool> const value = datafile::parseBool(text)) return *value;
    std::string const v = normalizedWord(text);
    if (v == "no") return false;
    if (v == "yes") return true;
    return fallback;
}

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
