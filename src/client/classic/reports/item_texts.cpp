/*
 * Turns data-set records and their numbers into short display texts, and searches text without
 * regard to case. The functions keep no state and do not call one another. Numbers that index a
 * table are checked first, and one outside it gives an empty or neutral text or is skipped.
 */
#include "client/classic/reports/item_texts.h"

#include "core/format.h"
#include "game/abilities/ability.h"
#include "game/names/model_names.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <array>
#include <cstddef>

namespace vastrel::client::classic {
namespace {

// Shifts only ASCII capitals, 'A' (65) to 'a' (97). Other bytes pass unchanged, so the result does
// not depend on the locale.
[[nodiscard]] constexpr char lowered(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

}  // namespace

// A description wins outright: its placeholder is filled in, and the name and values are not added
// to it.
std::string abilityText(game::Ability const& ability, int basePercent) {
    if (!ability.description.empty()) {
        constexpr std::string_view kToken = "[%ShieldPointsGenerated]";
        // The product is held at the type's limits instead of overflowing, then divided with the
        // fraction cut off: 150 percent of 5 is 750 / 100 = 7.
        std::string const value =
            std::to_string(game::saturatingMultiply(std::int64_t{basePercent}, ability.value1Number()) / 100);
        std::string text = ability.description;
        // The search resumes behind the inserted number, so each placeholder is replaced once.
        for (std::size_t at = text.find(kToken); at != std::string::npos; at = text.find(kToken, at + value.size())) {
            text.replace(at, kToken.size(), value);
        }
        return text;
    }
    std::string text = ability.name;
    // The values are compared as text, so only an empty string or exactly "0" counts as unset.
    // Without value 1, value 2 is not shown even when set. A name X with values 3 and 0 gives "X
    // (3)".
    if (ability.value1.empty() || ability.value1 == "0") return text;
    if (ability.value2.empty() || ability.value2 == "0") return core::format("{} ({})", text, ability.value1);
    return core::format("{} ({}, {})", text, ability.value1, ability.value2);
}

std::string requirementsText(game::Rules const& rules, std::vector<game::TechRequirement> const& requirements) {
    std::string text;
    for (game::TechRequirement const& requirement : requirements) {
        // Skipped before the separator is added, so an area the table lacks leaves no stray comma.
        if (requirement.area >= rules.techAreas.size()) continue;
        if (!text.empty()) text += ", ";
        text += core::format("{} {}", rules.techAreas[requirement.area].name, requirement.level);
    }
    return text.empty() ? std::string("Nothing") : text;
}

std::string vehicleTypesText(game::Component const& component) {
    if (!component.vehicleListTypeDescription.empty()) return component.vehicleListTypeDescription;
    // One bit for each vehicle type: three types would give (1 << 3) - 1 = 7. Masking with it
    // drops higher bits, which would otherwise keep a full set from comparing equal to `kEvery`.
    constexpr std::uint16_t kEvery = (1U << game::kVehicleTypeCount) - 1;
    std::uint16_t const flags = component.vehicleTypes & kEvery;
    if (flags == kEvery) return "All";
    if (flags == 0) return "None";
    std::string text;
    for (int type = 0; type < game::kVehicleTypeCount; ++type) {
        if ((flags & (1U << type)) == 0) continue;
        if (!text.empty()) text += ", ";
        text += game::vehicleTypeName(static_cast<game::VehicleType>(type));
    }
    return text;
}

std::string_view treatyDescription(std::int32_t treaty) noexcept {
    // The treaty's number is the index, so the order of these texts carries meaning. They are
    // static, so the returned view stays valid.
    static constexpr std::array<std::string_view, 10> kTexts{
        "Open hostilities. Ships and planets of both empires fight wherever they meet.",
        "A cold peace: both empires agree to stay apart. Populations dislike it.",
        "The empires know each other but have agreed to nothing, so their ships still fight on contact.",
        "The first treaty that ends combat. Ships of both empires may share a sector.",
        "The subject pays part of its resources to its master every turn and may hold no other treaty. The master "
        "learns the subject's new designs and technology.",
        "The protected empire pays part of its resources to its protector, whose protection rests on its honour.",
        "Opens resource trade: each side earns a slowly growing share of what the other produces.",
        "Everything a trade alliance gives, plus a share of the other side's research.",
        "Everything above, plus resupply for ships at the ally's supply depots.",
        "The closest bond: adds a share of intelligence points, shared sight and star charts, and copies of enemy "
        "designs the partner scans.",
    };
    // The sign is tested first, because a negative number cast to `size_t` would become a huge
    // index.
    return treaty >= 0 && static_cast<std::size_t>(treaty) < kTexts.size() ? kTexts[static_cast<std::size_t>(treaty)]
                                                                          : std::string_view{};
}

std::string_view weaponTypeName(std::int32_t type) noexcept {
    // Numbers outside 1 to 4 are turned into `None` before any cast to the enum.
    return type >= 1 && type <= 4 ? game::weaponTypeName(static_cast<game::WeaponType>(type))
                                  : game::weaponTypeName(game::WeaponType::None);
}

std::string mountLabel(game::Rules const& rules, std::int32_t mount) {
    if (mount < 0 || static_cast<std::size_t>(mount) >= rules.mounts.size()) return {};
    game::Mount const& found = rules.mounts[static_cast<std::size_t>(mount)];
    return found.shortName.empty() ? found.longName : found.shortName;
}

// Tries every start in turn: "mou" is found in "Heavy Mount" at index 6. The loop's bound keeps
// `at + k` inside the text.
bool containsNoCase(std::string_view text, std::string_view part) noexcept {
    if (part.empty()) return true;
    if (part.size() > text.size()) return false;
    for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
        std::size_t k = 0;
        while (k < part.size() && lowered(text[at + k]) == lowered(part[k])) ++k;
        if (k == part.size()) return true;
    }
    return false;
}

}  // namespace vastrel::client::classic
