// Per-design tables of the figures a hit reads, and the scope that opens
// them for a battle on one thread.

#include "game/combat/design_tables.h"

#include "game/abilities/ability_totals.h"
#include "game/combat/damage_types.h"
#include "game/combat/detail/carriers.h"
#include "game/combat/detail/entry_figures.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <vector>

namespace vastrel::game::combat {
namespace {

// Works out the figures a hit reads once per design and offers them to code on the same thread
// while a scope is open. DesignTableScope puts a DesignTables on tOpen; openTable takes the
// innermost one through openTables and asks find, which builds a table with makeDesignTable or
// rebuilds it when the design no longer matches. Only the innermost scope is looked at, so tables
// for other rules further out stay hidden until it closes.
constexpr int kCategoryCount = 7;

// The tables of the scopes open on this thread, innermost last. A scope
// removes its own entry wherever it stands, so a battle that outlives one
// opened after it never leaves a dangling entry behind.
thread_local std::vector<DesignTables*> tOpen;

// A component may set several bits: one in both Engines and Weapons gives 1 + 2 = 3. The seven
// categories fit the eight bits, and DesignTable::inCategory reads them back by the same numbers.
std::uint8_t categoriesOf(Rules const& rules, std::int32_t component) {
    unsigned bits = 0;
    for (int c = 0; c < kCategoryCount; ++c) {
        if (componentInCategory(rules, component, static_cast<ComponentCategory>(c))) bits |= 1U << c;
    }
    return static_cast<std::uint8_t>(bits);
}

// Each kind's entries, counted first and then placed.
void indexKinds(Rules const& rules, Design const& design, DesignTable& table) {
    // Hands each kind to use at most once per entry, so a component holding an ability twice is
    // listed once. Both passes go through this filter; if they differed, the counts would not
    // match the places filled.
    auto kindsOf = [&](std::size_t entry, auto&& use) {
        std::bitset<kAbilityTypeCount> seen;
        for (ParsedAbility const& ability :
             rules.abilitiesOfComponent(static_cast<std::uint32_t>(design.entries[entry].component))) {
            auto const k = static_cast<std::size_t>(ability.type);
            if (k >= seen.size() || seen.test(k)) continue;
            seen.set(k);
            use(k);
        }
    };
    std::array<std::uint32_t, kAbilityTypeCount + 1> counts{};
    for (std::size_t i = 0; i < design.entries.size(); ++i) kindsOf(i, [&](std::size_t k) { ++counts[k]; });
    std::uint32_t start = 0;
    // Counts of 2, 0 and 3 give starts 0, 2 and 2. The extra last slot is never counted into, so
    // its start is the total and closes the last kind.
    for (std::size_t k = 0; k < counts.size(); ++k) {
        table.kindStart[k] = start;
        start += counts[k];
    }
    table.kindEntries.assign(start, 0);
    // A copy serves as write cursors, since kindStart has to keep the starts. Walking the entries
    // in order keeps each kind's list ascending.
    std::array<std::uint32_t, kAbilityTypeCount + 1> next = table.kindStart;
    for (std::size_t i = 0; i < design.entries.size(); ++i)
        kindsOf(i, [&](std::size_t k) { table.kindEntries[next[k]++] = static_cast<std::uint32_t>(i); });
}

}  // namespace

namespace detail {

bool isArmor(Rules const& rules, std::int32_t component) {
    return hasAbility(rules.abilitiesOfComponent(static_cast<std::uint32_t>(component)), AbilityType::Armor);
}

bool givesArmorEffects(Rules const& rules, std::int32_t component) {
    AbilityList const abilities = rules.abilitiesOfComponent(static_cast<std::uint32_t>(component));
    return hasAbility(abilities, AbilityType::ShieldGenerationFromDamage) ||
           hasAbility(abilities, AbilityType::EmissiveArmor);
}

// Takes the larger of the two, so an entry of structure 0 and tonnage 10 is marked 10 rather than
// 0.
std::int32_t destroyedMark(Rules const& rules, Design const& design, std::size_t entry) {
    return std::max(rules.entryStructure(design.entries[entry]), rules.entryTonnage(design, entry));
}

}  // namespace detail

DesignTable makeDesignTable(Rules const& rules, Design const& design) {
    DesignTable table;
    table.hull = design.hull;
    table.entries = design.entries;
    std::size_t const n = design.entries.size();
    table.structures.reserve(n);
    table.figures.reserve(n);
    // structures and figures get one element per entry and share its index; the armor effect and
    // shield lists are sparse and carry the index themselves.
    for (std::size_t i = 0; i < n; ++i) {
        DesignEntry const& entry = design.entries[i];
        auto const at = static_cast<std::uint32_t>(i);
        table.structures.push_back(rules.entryStructure(entry));
        table.figures.push_back(EntryFigures{detail::destroyedMark(rules, design, i),
                                             categoriesOf(rules, entry.component),
                                             detail::isArmor(rules, entry.component)});
        if (detail::givesArmorEffects(rules, entry.component)) table.armorEffectEntries.push_back(at);
        EntryShields const shields{at, rules.entryShieldAbility(entry, AbilityType::ShieldGeneration),
                                   rules.entryShieldAbility(entry, AbilityType::PhasedShieldGeneration)};
        // Adding nothing leaves a saturating sum as it was, so entries
        // without shields need no place in the list.
        if (shields.normal != 0 || shields.phased != 0) table.shieldEntries.push_back(shields);
    }
    indexKinds(rules, design, table);
    AbilityList const hull = rules.abilitiesOfVehicleSize(static_cast<std::uint32_t>(design.hull));
    table.hullNormalShields = rules.hullAbilitySum(design, AbilityType::ShieldGeneration);
    table.hullPhasedShields = rules.hullAbilitySum(design, AbilityType::PhasedShieldGeneration);
    table.hullShieldFromDamage = sumAbility(hull, AbilityType::ShieldGenerationFromDamage);
    table.hullEmissiveArmor = maxAbility(hull, AbilityType::EmissiveArmor);
    return table;
}

DesignTable const* DesignTables::find(GameState const& state, std::int32_t design) {
    Design const* const found = detail::designOf(state, design);
    if (found == nullptr) return nullptr;
    auto const index = static_cast<std::size_t>(design);
    // Growing moves only the owning pointers, so tables handed out earlier stay where they are.
    if (index >= tables_.size()) tables_.resize(index + 1);
    std::unique_ptr<DesignTable>& slot = tables_[index];
    // A rebuild assigns into the same object: its address holds, but spans and references into its
    // old vectors do not.
    if (!slot) {
        slot = std::make_unique<DesignTable>(makeDesignTable(rules_, *found));
    } else if (!slot->madeFrom(*found)) {
        *slot = makeDesignTable(rules_, *found);
    }
    return slot.get();
}

DesignTableScope::DesignTableScope(Rules const& rules) {
    // Compares addresses, so equal rules held in another object open tables of their own.
    if (!tOpen.empty() && &tOpen.back()->rules() == &rules) return;
    own_ = std::make_unique<DesignTables>(rules);
    tOpen.push_back(own_.get());
}

DesignTableScope::~DesignTableScope() {
    // Searches this thread's list, so a scope has to end on the thread that opened it. One that
    // uses an outer scope's tables owns none and removes nothing.
    if (own_) std::erase(tOpen, own_.get());
}

DesignTables* openTables(Rules const& rules) noexcept {
    return !tOpen.empty() && &tOpen.back()->rules() == &rules ? tOpen.back() : nullptr;
}

DesignTable const* openTable(Rules const& rules, GameState const& state, std::int32_t design) {
    DesignTables* const tables = openTables(rules);
    return tables == nullptr ? nullptr : tables->find(state, design);
}

}  // namespace vastrel::game::combat
