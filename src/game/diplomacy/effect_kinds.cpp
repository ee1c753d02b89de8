#include "game/diplomacy/effect_kinds.h"

#include "datafile/names.h"
#include "ruleset/tables/event_type.h"

#include <cstddef>

namespace vastrel::game {

static_assert(kEventTypes.size() == kEffectKindCount);

std::string_view eventEffectName(EffectKind kind) noexcept {
    return kind < kEventTypes.size() ? kEventTypes[kind] : std::string_view{"?"};
}

std::optional<EffectKind> eventEffectId(std::string_view name) noexcept {
    for (std::size_t i = 0; i < kEventTypes.size(); ++i) {
        if (datafile::sameName(kEventTypes[i], name)) return static_cast<EffectKind>(i);
    }
    return std::nullopt;
}

bool effectNeedsSource(EffectKind kind) noexcept {
    switch (kind) {
        case 3:   // Ship - Rebel
        case 8:   // Ship - Locations
        case 9:   // Ship - Concentrations
        case 10:  // Ship - Construction Info
        case 11:  // Ship Designs - Steal
        case 12:  // Unit Designs - Steal
        case 21:  // Planet - Info
        case 22:  // Planet - Locations
        case 32:  // Points - Steal
        case 33:  // Research - Steal
            return true;
        default: return kind >= 36 && kind <= 43;  // the political and information kinds
    }
}

}  // namespace vastrel::game
