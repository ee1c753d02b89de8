#pragma once
// Which component of the data set a computer player puts on a design for an
// ability or a weapon family: among the components its vehicle type may
// carry and the empire has researched, the best by amount, cloak strength or
// the technology it needs, the later one in the table on a tie.

#include "game/abilities/ability.h"
#include "game/abilities/ability_totals.h"
#include "game/ai/data/ai_plans.h"
#include "game/model/empire.h"
#include "game/names/model_names.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::ai {

// Kinds whose value 1 says how much of the thing a part gives, so that more
// is better: shields, cargo, troops, bays, mines, drones, sweepers, engines
// and supply. Components and facilities of other kinds are ranked by the
// technology they need.
[[nodiscard]] bool ranksByAmount(AbilityType kind) noexcept;

// "Weapon" or "Weapons": a template's word for any weapon.
[[nodiscard]] bool meansAnyWeapon(std::string_view abilityName) noexcept;
// One of the three "Colonize Planet - ..." abilities of colony modules.
[[nodiscard]] bool isColonyModuleAbility(std::string_view abilityName) noexcept;

// What a template's ability name asks of a part: for an AI tag or a name no
// kind knows, an ability of that very name; else an ability of the kind. An
// empty name or "none" asks for nothing and is never held.
struct AbilityWish {
    explicit AbilityWish(std::string_view abilityName);

    [[nodiscard]] bool heldBy(AbilityList abilities) const;

    std::string_view name;  // must outlive the wish
    std::optional<AbilityType> kind;
};

// The sum of the levels of the component's tech requirements; 0 for a
// position that names none.
[[nodiscard]] std::int64_t totalTechLevel(Rules const& rules, std::uint32_t component) noexcept;

class ComponentPicker {
public:
    ComponentPicker(Rules const& rules, Empire const& empire, VehicleType vehicleType) noexcept
        : rules_(&rules), empire_(&empire), vehicleType_(vehicleType) {}

    // The vehicle type may carry the component and the empire meets its
    // requirements.
    [[nodiscard]] bool usable(std::uint32_t component) const noexcept;
    // The best usable component with the ability; parts with a space yard or
    // a cloak are left to wishes for those.
    [[nodiscard]] std::optional<std::uint32_t> bestFor(std::string_view abilityName) const;
    // The most advanced usable weapon of the first family (0: none) that has
    // one.
    [[nodiscard]] std::optional<std::uint32_t> bestWeapon(std::array<std::int32_t, 5> const& families) const;
    // The part for one of the template's ability names: a weapon of the
    // template's majority families (its secondary ones for its second
    // component) when the name asks for any weapon, else bestFor.
    [[nodiscard]] std::optional<std::uint32_t> forTemplate(DesignTemplate const& wanted, std::string_view abilityName,
                                                           bool secondary) const;

private:
    Rules const* rules_;
    Empire const* empire_;
    VehicleType vehicleType_;
};

}  // namespace vastrel::game::ai
