/*
 * Translates between a strategy's settings, which are stored as pairs of text, and the ticks,
 * numbers and lists that controls work with. Lookups go by exact name, and a missing setting can
 * be filled in from a default strategy built once. The choice tables supply texts that are stored
 * as they stand or become part of a setting's name, so their spelling is data and not just
 * display. The target order is read through the engine's own resolver but written back as separate
 * rank settings.
 */
#include "client/classic/windows/empire/strategy_fields.h"

#include "core/format.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vastrel::client::classic {
namespace {

using game::combat::TargetKind;

// Folds ASCII letters alone, whatever the locale.
char lowered(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The second text must already be in lower case, as just the first is folded. The lengths are
// compared first because std::equal reads as many characters from the second text as the first one
// has.
bool sameLowered(std::string_view text, std::string_view lower) noexcept {
    return text.size() == lower.size() &&
           std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) { return lowered(a) == b; });
}

}  // namespace

std::string& settingValue(game::Strategy& strategy, std::string_view name, std::string_view fallback) {
    for (game::StrategySetting& setting : strategy.settings) {
        if (setting.name == name) return setting.value;
    }
    strategy.settings.push_back(game::StrategySetting{std::string(name), std::string(fallback)});
    return strategy.settings.back().value;
}

std::string const& defaultSettingValue(std::string_view name) {
    // Built on the first call and then kept, so the returned reference stays valid. The name is
    // left empty because just the settings are read.
    static game::Strategy const defaults = game::combat::defaultStrategy("");
    static std::string const none;
    for (game::StrategySetting const& setting : defaults.settings) {
        if (setting.name == name) return setting.value;
    }
    return none;
}

// Anything else counts as unticked, including an empty text or one with blanks around the word.
bool flagTicked(std::string_view value) noexcept {
    return value == "1" || sameLowered(value, "yes") || sameLowered(value, "true");
}

// flagTicked reads "True" back as ticked, since it ignores case.
char const* flagText(bool ticked) noexcept { return ticked ? "True" : "False"; }

std::int32_t leadingNumber(std::string_view value) noexcept {
    std::size_t at = 0;
    while (at < value.size() && (value[at] == ' ' || value[at] == '\t')) ++at;
    // The sign must touch the digits: " -12abc" gives -12, but "- 5" gives 0.
    bool const negative = at < value.size() && value[at] == '-';
    if (negative || (at < value.size() && value[at] == '+')) ++at;
    std::int64_t number = 0;
    constexpr std::int64_t kMost = std::numeric_limits<std::int32_t>::max();
    for (; at < value.size() && value[at] >= '0' && value[at] <= '9'; ++at) {
        // Stops growing at 2147483648, one above the largest 32-bit value, so long digit strings
        // cannot overflow. That one extra lets the negative side reach its limit: "-99999999999"
        // gives -2147483648, while "99999999999" is cut to 2147483647 below.
        number = std::min(number * 10 + (value[at] - '0'), kMost + 1);
    }
    if (negative) return static_cast<std::int32_t>(-number);
    return static_cast<std::int32_t>(std::min(number, kMost));
}

// The names are what a strategy stores and are compared exactly; the descriptions are for display
// alone.
std::array<MovementChoice, 8> const& movementChoices() noexcept {
    static constexpr std::array<MovementChoice, 8> kChoices{{
        {"Point Blank", "Get as close as possible."},
        {"Short Weapons Range", "Fight from 1 to 3 squares away while taking as little fire as possible."},
        {"Optimal Weapons Range", "Take the square with the best ratio of damage dealt to damage taken."},
        {"Maximum Weapons Range", "Keep at the range of our longest weapon."},
        {"Board Enemy Ships", "Close to an adjacent square and try to capture the target."},
        {"Ram", "Ram the target."},
        {"Drop Troops (if carrying)", "Close on a planet and land troops; otherwise use the secondary strategy."},
        {"Don't Get Hurt", "Stay where no enemy can fire on us."},
    }};
    return kChoices;
}

std::array<char const*, 12> const& targetingChoices() noexcept {
    static constexpr std::array<char const*, 12> kChoices{
        "Has Weapons",   "Does Not Have Weapons", "Strongest", "Weakest", "Most Damaged", "Least Damaged",
        "Nearest",       "Farthest",              "Largest",   "Smallest", "Fastest",     "Slowest",
    };
    return kChoices;
}

// Each is the tail of a setting's name, as in "Damage Percent Per Fighter Group".
std::array<char const*, 4> const& damageKinds() noexcept {
    static constexpr std::array<char const*, 4> kKinds{"Ship", "Planet", "Fighter Group", "Satellite Group"};
    return kKinds;
}

std::array<std::int32_t, 8> const& fighterGroupSizes() noexcept {
    static constexpr std::array<std::int32_t, 8> kSizes{5, 8, 10, 15, 20, 30, 40, 50};
    return kSizes;
}

std::array<std::int32_t, 8> const& dronesPerTargetChoices() noexcept {
    static constexpr std::array<std::int32_t, 8> kChoices{1, 2, 3, 5, 8, 10, 15, 20};
    return kChoices;
}

std::array<TargetKind, game::combat::kTargetKindCount> const& targetKindsShown() noexcept {
    // If the number of kinds grows, this list must grow too: std::array fills missing places with
    // the kind of value 0, without an error.
    static constexpr std::array<TargetKind, game::combat::kTargetKindCount> kShown{
        TargetKind::Bases,      TargetKind::Ships,          TargetKind::Carriers,       TargetKind::ColonyShips,
        TargetKind::Fighters,   TargetKind::Satellites,     TargetKind::Mines,          TargetKind::Planets,
        TargetKind::Transports, TargetKind::BasesNoWeapons, TargetKind::ShipsNoWeapons, TargetKind::SeekersOnUs,
        TargetKind::SeekersOnOthers, TargetKind::Drones,
    };
    return kShown;
}

std::vector<std::string> targetTypeOrder(game::Strategy const& strategy) {
    game::combat::CombatStrategy const resolved = game::combat::resolveStrategy(strategy);
    std::vector<std::string> names;
    for (std::int32_t rank = 1; rank <= static_cast<std::int32_t>(game::combat::kTargetKindCount); ++rank) {
        for (TargetKind const kind : targetKindsShown()) {
            // The ranks are indexed by the kind's own value, not by its place in the shown order.
            // Kinds that share a rank all get in: with B at 1 and A and C at 2, the result is B,
            // A, C if A is shown before C.
            if (resolved.typePriority[static_cast<std::size_t>(kind)] == rank)
                names.emplace_back(game::combat::targetKindName(kind));
        }
    }
    return names;
}

void applyTargetOrder(game::Strategy& strategy, std::vector<std::string> const& names,
                      std::vector<std::size_t> const& arrangement) {
    for (std::size_t place = 0; place < arrangement.size() && arrangement[place] < names.size(); ++place) {
        // With names A, B, C and the arrangement 2, 0, 1, C gets rank 1, A gets 2 and B gets 3.
        // The fallback is overwritten at once. Kinds that are not in the names keep the rank they
        // had.
        settingValue(strategy, "Type Priority " + names[arrangement[place]], "1") = core::format("{}", place + 1);
    }
}

bool isOtherSetting(std::string_view name) noexcept {
    // Matched as prefixes with exact case. "Damage " covers both the percentages and "Damage Until
    // All Weapons Gone". A new control on a page needs its setting covered here, or the setting
    // also shows up under "Other settings".
    static constexpr std::array<std::string_view, 8> kPaged{
        "Primary Movement", "Secondary Movement", "Targeting Priority", "Use Type Priority",
        "Type Priority",    "Dont Fire On",       "Damage ",            "Break Formation",
    };
    for (std::string_view const prefix : kPaged) {
        if (name.starts_with(prefix)) return false;
    }
    return name != "Fighters Launch Group Amount" && name != "Drones Per Target";
}

}  // namespace vastrel::client::classic
