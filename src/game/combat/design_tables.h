#pragma once
// Per-design figures for the hits of one battle or minefield pass. A hit
// reads the mounted structure of every entry of its target's design, which
// entries are armor and what they give to shields; worked out on every hit
// that is most of what the hit costs. The figures depend on the design and
// the data set alone, so a battle opens a DesignTableScope and every combat
// member of its Rules on that thread reads them from tables made once per
// design. Each table keeps the hull and entries it was made from and is made
// again when the design no longer matches them, so designs may change while
// the scope is open; the data set may not. Without an open scope the
// members work every figure out on each call, with the same results.

#include "game/abilities/ability.h"
#include "game/model/design.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

namespace vastrel::game {
class Rules;
struct GameState;
}  // namespace vastrel::game

namespace vastrel::game::combat {

enum class ComponentCategory : std::uint8_t;

struct EntryFigures {
    std::int32_t destroyedMark = 0;  // what Rules::destroyEntry writes
    std::uint8_t categories = 0;     // bit n: the component is in ComponentCategory n
    bool armor = false;              // the component holds "Armor"
};

// One entry's shield generation (Rules::entryShieldAbility of both kinds).
struct EntryShields {
    std::uint32_t entry = 0;
    std::int64_t normal = 0;
    std::int64_t phased = 0;
};

struct DesignTable {
    // What the table was made from.
    std::int32_t hull = 0;
    std::vector<DesignEntry> entries;

    std::vector<std::int32_t> structures;  // Rules::entryStructure of each entry
    std::vector<EntryFigures> figures;     // one per entry
    // Ascending: the entries whose component holds "Shield Generation From
    // Damage" or "Emissive Armor", and those that generate shields.
    std::vector<std::uint32_t> armorEffectEntries;
    std::vector<EntryShields> shieldEntries;
    // The entries whose component holds each kind of ability, ascending:
    // those of kind k are kindEntries[kindStart[k]] to kindEntries[kindStart[k + 1]].
    std::array<std::uint32_t, kAbilityTypeCount + 1> kindStart{};
    std::vector<std::uint32_t> kindEntries;
    // The hull's own: Rules::hullAbilitySum of both shield kinds, its sum of
    // "Shield Generation From Damage" and its largest "Emissive Armor".
    std::int64_t hullNormalShields = 0;
    std::int64_t hullPhasedShields = 0;
    std::int64_t hullShieldFromDamage = 0;
    std::int64_t hullEmissiveArmor = 0;

    [[nodiscard]] bool madeFrom(Design const& design) const noexcept {
        // Every hit asks this; the entries are plain pairs of numbers.
        static_assert(std::has_unique_object_representations_v<DesignEntry>);
        return hull == design.hull && entries.size() == design.entries.size() &&
               (entries.empty() ||
                std::memcmp(entries.data(), design.entries.data(), entries.size() * sizeof(DesignEntry)) == 0);
    }
    [[nodiscard]] std::span<std::uint32_t const> entriesWith(AbilityType kind) const noexcept {
        auto const k = static_cast<std::size_t>(kind);
        if (k >= static_cast<std::size_t>(kAbilityTypeCount)) return {};
        return std::span<std::uint32_t const>(kindEntries).subspan(kindStart[k], kindStart[k + 1] - kindStart[k]);
    }
    [[nodiscard]] bool inCategory(std::size_t entry, ComponentCategory category) const noexcept {
        return (figures[entry].categories >> static_cast<unsigned>(category) & 1U) != 0;
    }
};

[[nodiscard]] DesignTable makeDesignTable(Rules const& rules, Design const& design);

// The tables of one battle, by design index.
class DesignTables {
public:
    explicit DesignTables(Rules const& rules) : rules_(rules) {}

    [[nodiscard]] Rules const& rules() const noexcept { return rules_; }
    // The table of the state's design, made when missing or when the design
    // changed since; null for a design the state lacks. The table stays put
    // until it is asked for again after its design changed.
    [[nodiscard]] DesignTable const* find(GameState const& state, std::int32_t design);

private:
    Rules const& rules_;
    std::vector<std::unique_ptr<DesignTable>> tables_;
};

// Opens tables for the rules on this thread for the scope's lifetime; inside
// a scope already open for the same rules it uses that scope's tables.
class DesignTableScope {
public:
    explicit DesignTableScope(Rules const& rules);
    ~DesignTableScope();
    DesignTableScope(DesignTableScope const&) = delete;
    DesignTableScope& operator=(DesignTableScope const&) = delete;

private:
    std::unique_ptr<DesignTables> own_;  // none when an outer scope serves
};

// The tables open on this thread for these rules; null when none are.
[[nodiscard]] DesignTables* openTables(Rules const& rules) noexcept;

// The open table of the state's design; null without open tables or design.
[[nodiscard]] DesignTable const* openTable(Rules const& rules, GameState const& state, std::int32_t design);

}  // namespace vastrel::game::combat
