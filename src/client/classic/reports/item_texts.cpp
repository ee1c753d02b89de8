#include "client/classic/reports/item_texts.h"

#include "game/abilities/ability.h"

#include <optional>

namespace vastrel::client::classic {
namespace {

[[nodiscard]] constexpr char lowered(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

[[nodiscard]] bool blank(std::string_view text) noexcept {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

std::string abilityText(game::Ability const& ability, int basePercent) {
    (void)basePercent;  // the values are shown as the data set writes them
    std::optional<game::AbilityType> const type = game::abilityTypeFromName(ability.name);
    std::string text = type && *type != game::AbilityType::Unknown ? std::string(game::abilityTypeName(*type))
                                                                     : ability.name;
    bool first = true;
    for (std::string_view const value : {std::string_view(ability.value1), std::string_view(ability.value2)}) {
        if (blank(value)) continue;
        text += first ? ": " : ", ";
        text += value;
        first = false;
    }
    return text;
}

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
