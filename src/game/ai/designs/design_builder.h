#pragma once
// The built-in computer player's design know-how: one hull filled for one
// design template, step by step (control, engines, bays, cargo, modules,
// what the template must have, shields, armour, its components, the misc
// parts, the fill, plating, mounts and a combat strategy), and kept only when
// the design check finds no problem with it.

#include "game/ai/data/ai_plans.h"
#include "game/ai/designs/component_picker.h"
#include "game/model/design.h"
#include "game/model/empire.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vastrel::game {
class Rules;
struct Hull;
}  // namespace vastrel::game

namespace vastrel::game::ai {

// A design holds at most this many entries.
inline constexpr std::size_t kMaxDesignEntries = 500;

class DesignBuilder {
public:
    // The template and the empire must outlive the builder; a hull position
    // that names no hull builds nothing.
    DesignBuilder(Rules const& rules, Empire const& empire, DesignTemplate const& wanted, std::uint32_t hull);

    // The finished design (owner, design type, hull, entries, strategy), or
    // nothing when the design check finds a problem or nothing fitted.
    [[nodiscard]] std::optional<Design> build();

    // Adds the component without a mount when the hull has room, the design
    // fewer than 500 entries, fewer of it than its limit per vehicle, and, for
    // an engine, a hull that takes one more; nothing happens for none.
    bool addComponent(std::optional<std::uint32_t> component);
    // Engines until their movement reaches the target (at most 100 tries),
    // and, when asked, no further than the hull's engine limit.
    void addEngines(std::int64_t target, bool stopAtEngineLimit);
    // One per `kTPerOne` kT of hull, at least one; a space yard only while the
    // design has none.
    void addPerSpace(std::optional<std::uint32_t> component, std::int32_t kTPerOne);
    // Some entry is a weapon ("Weapon", "Weapons") or has the ability.
    [[nodiscard]] bool hasAbility(std::string_view abilityName) const;

    [[nodiscard]] Design const& design() const noexcept { return design_; }
    [[nodiscard]] std::int64_t tonnageUsed() const noexcept { return tonnage_; }

private:
    void addControl();
    void addShare(std::int32_t percent, std::string_view abilityName);
    void addColonyModule();
    void addMiscAbilities();
    void addPlating();
    void chooseMounts();

    Rules const& rules_;
    Empire const& empire_;
    DesignTemplate const& template_;
    Hull const& hull_;
    bool knownHull_;
    ComponentPicker picker_;
    Design design_;
    std::int64_t tonnage_ = 0;
    // Running counts, so that no add looks over every entry.
    std::vector<std::int32_t> entriesOf_;  // by component
    std::int32_t engineEntries_ = 0;
    std::int64_t engineMovement_ = 0;
    std::int32_t spaceYards_ = 0;
    std::int32_t weapons_ = 0;
};

// The index of the empire's strategy that a design of the type should fight
// with: the template's default strategy by name ("Ram" also takes a
// "Kamikaze"), else the first whose primary movement setting begins with
// what the design type wishes for; 0 when none does.
[[nodiscard]] std::int32_t strategyForDesign(Empire const& empire, DesignTemplate const& wanted);

}  // namespace vastrel::game::ai
