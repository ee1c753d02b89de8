/*
 * Fills one hull for one template by adding parts greedily in a fixed order, then fits mounts,
 * picks a strategy and submits the result to the design check. Parts go in through addComponent,
 * which tests the limits and keeps the running tonnage and counts in step with the entries; the
 * other steps only decide which part to try and how often. Earlier steps get the room first, so
 * their order is their priority. The state builds up in the members and build does not clear it,
 * so use a fresh builder for each design.
 */
#include "game/ai/designs/design_builder.h"

#include "datafile/names.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/queries/design_stats.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <string>

namespace vastrel::game::ai {
namespace {

// Engines are tried at most this many times per target.
constexpr int kMaxEngineTries = 100;
// The design check refuses a second space yard, so the spaces-per-one steps
// never add one to a design that holds a yard already: a template that must
// have a yard and is built around one still gives a design.
constexpr std::int32_t kMaxSpaceYards = 1;

// Stands in for a hull position that names none; the builder adds nothing
// to it.
Hull const& hullAt(Rules const& rules, std::uint32_t hull) {
    // Static, because the builder keeps the returned reference for its whole life.
    static Hull const kNoHull;
    Hull const* const record = rules.vehicleSize(hull);
    return record != nullptr ? *record : kNoHull;
}

// What a design type wishes its ships to do in battle; later rules win.
std::string movementWish(std::string_view designType) {
    std::string const key = datafile::nameKey(designType);
    // Both sides are turned into name keys, so a word matches wherever its key occurs inside the
    // design type's key.
    auto const holds = [&](std::string_view word) { return key.find(datafile::nameKey(word)) != std::string::npos; };
    std::string wish = "Optimal Weapons Range";
    static constexpr std::array<std::string_view, 12> kCareful{
        "Colony", "Warp Point", "Planet", "Star",      "Storm",     "Nebulae",
        "Black Hole", "Space Yard", "Mine", "Transport", "Carrier", "Layer"};
    if (std::any_of(kCareful.begin(), kCareful.end(), holds)) wish = "Don't Get Hurt";
    // Has to follow the careful list: "Troop Transport" also contains "Transport", so it is first
    // set to "Don't Get Hurt" and then changed here.
    if (datafile::sameName(designType, "Troop Transport") || datafile::sameName(designType, "Troop"))
        wish = "Drop Troops";
    if (datafile::sameName(designType, "Boarding Ship")) wish = "Board Enemy Ships";
    // "Drone Carrier" holds both words, so it keeps the careful wish it got as a carrier.
    if (holds("drone") && !holds("carrier")) wish = "Ram";
    return wish;
}

std::optional<std::int32_t> strategyNamed(Empire const& empire, std::string_view name) {
    for (std::size_t i = 0; i < empire.strategies.size(); ++i) {
        if (datafile::sameName(empire.strategies[i].name, name)) return static_cast<std::int32_t>(i);
    }
    return std::nullopt;
}

}  // namespace

std::int32_t strategyForDesign(Empire const& empire, DesignTemplate const& wanted) {
    // A default strategy the empire does not have is no failure; the search then goes on by design
    // type.
    if (!wanted.defaultStrategy.empty()) {
        if (auto const named = strategyNamed(empire, wanted.defaultStrategy)) return *named;
        if (datafile::sameName(wanted.defaultStrategy, "Ram")) {
            if (auto const kamikaze = strategyNamed(empire, "Kamikaze")) return *kamikaze;
        }
    }
    // The wish becomes a name key because it is compared with the key of each setting's value
    // below. Only the start has to match, so a value with more words after the wish still counts.
    std::string const wish = datafile::nameKey(movementWish(wanted.designType));
    for (std::size_t i = 0; i < empire.strategies.size(); ++i) {
        for (StrategySetting const& setting : empire.strategies[i].settings) {
            if (datafile::sameName(setting.name, "Primary Movement Strategy") &&
                datafile::nameKey(setting.value).starts_with(wish))
                return static_cast<std::int32_t>(i);
        }
    }
    return 0;
}

// Members are initialised in the order the class declares them. hull_ has to stay before picker_,
// which reads the vehicle type from it, and rules_ before both.
DesignBuilder::DesignBuilder(Rules const& rules, Empire const& empire, DesignTemplate const& wanted,
                             std::uint32_t hull)
    : rules_(rules),
      empire_(empire),
      template_(wanted),
      hull_(hullAt(rules, hull)),
      knownHull_(rules.vehicleSize(hull) != nullptr),
      picker_(rules, empire, hull_.vehicleType),
      entriesOf_(rules.components.size(), 0) {
    design_.owner = empire.id;
    design_.design_type = wanted.designType;
    design_.hull = static_cast<std::int32_t>(hull);
}

// All tests come before the first change, so a refused part leaves the design and its counts as
// they were. The callers' loops rely on this, and on the false returned for no part, which lets
// them pass a picker's result straight in.
bool DesignBuilder::addComponent(std::optional<std::uint32_t> component) {
    if (!component || !knownHull_) return false;
    Component const* const record = rules_.component(*component);
    if (record == nullptr) return false;
    // An exact fit is allowed: 380 kT used plus a 20 kT part fills a 400 kT hull.
    if (tonnage_ + record->tonnage > hull_.tonnage) return false;
    if (design_.entries.size() >= kMaxDesignEntries) return false;
    std::int32_t& already = entriesOf_[*component];
    // A limit of 0 or less means no limit.
    if (record->perVehicleLimit > 0 && already >= record->perVehicleLimit) return false;
    AbilityList const abilities = rules_.abilitiesOfComponent(*component);
    bool const engine = game::hasAbility(abilities, AbilityType::StandardShipMovement);
    if (engine && (!hull_.usesEngines || engineEntries_ >= hull_.maxEngines)) return false;

    // Mount -1 stands for no mount; chooseMounts may replace it once all parts are in.
    design_.entries.push_back(DesignEntry{static_cast<std::int32_t>(*component), -1});
    tonnage_ += record->tonnage;
    ++already;
    if (engine) {
        ++engineEntries_;
        // Adds up over all engines added so far, so a later addEngines call only makes up what is
        // missing.
        engineMovement_ = saturatingAdd(engineMovement_, sumAbility(abilities, AbilityType::StandardShipMovement));
    }
    if (game::hasAbility(abilities, AbilityType::SpaceYard)) ++spaceYards_;
    if (record->weapon.type != WeaponType::None) ++weapons_;
    return true;
}

void DesignBuilder::addEngines(std::int64_t target, bool stopAtEngineLimit) {
    if (!hull_.usesEngines) return;
    std::optional<std::uint32_t> const engine = picker_.bestFor("Standard Ship Movement");
    if (!engine) return;
    for (int tries = 0; tries < kMaxEngineTries; ++tries) {
        // The target is the total movement, not a number of engines to add. With 3 reached, a
        // target of 5 and engines giving 1 each, two more are added; a target of 0 adds none.
        if (engineMovement_ >= target) return;
        if (stopAtEngineLimit && engineEntries_ >= hull_.maxEngines) return;
        if (!addComponent(engine)) return;
    }
}

// A refused add changes nothing, so every later try of the same part would
// be refused too: the loops below stop at the first refusal, which keeps
// them short on hulls of any size.
void DesignBuilder::addPerSpace(std::optional<std::uint32_t> component, std::int32_t kTPerOne) {
    // A spacing of 0 or less turns the step off, so the minimum of one below does not apply to it.
    if (!component || kTPerOne <= 0) return;
    if (game::hasAbility(rules_.abilitiesOfComponent(*component), AbilityType::SpaceYard)) {
        if (spaceYards_ < kMaxSpaceYards) addComponent(component);
        return;
    }
    // A 400 kT hull at one per 30 kT gives 13 tries. A 20 kT hull at the same rate gives 0 by
    // division, which is raised to 1.
    std::int64_t const times = std::max<std::int64_t>(1, hull_.tonnage / kTPerOne);
    for (std::int64_t n = 0; n < times; ++n) {
        if (!addComponent(component)) return;
    }
}

// Within the class the plain name finds this member, so the free function over an ability list has
// to be called as game::hasAbility.
bool DesignBuilder::hasAbility(std::string_view abilityName) const {
    if (meansAnyWeapon(abilityName)) return weapons_ > 0;
    AbilityWish const wish(abilityName);
    if (!wish.kind) return false;
    // Walks the counts by component, so a part used many times is examined once.
    for (std::size_t index = 0; index < entriesOf_.size(); ++index) {
        if (entriesOf_[index] > 0 && wish.heldBy(rules_.abilitiesOfComponent(static_cast<std::uint32_t>(index))))
            return true;
    }
    return false;
}

void DesignBuilder::addControl() {
    // A computer takes the place of bridge, life support and crew quarters, so none of those are
    // added after it.
    if (std::optional<std::uint32_t> const computer = picker_.bestFor("Master Computer")) {
        addComponent(computer);
        return;
    }
    if (hull_.mustHaveBridge) addComponent(picker_.bestFor("Ship Bridge"));
    std::optional<std::uint32_t> const lifeSupport = picker_.bestFor("Ship Life Support");
    for (std::int32_t n = 0; n < hull_.minLifeSupport; ++n) {
        if (!addComponent(lifeSupport)) break;
    }
    std::optional<std::uint32_t> const quarters = picker_.bestFor("Ship Crew Quarters");
    for (std::int32_t n = 0; n < hull_.minCrewQuarters; ++n) {
        if (!addComponent(quarters)) break;
    }
}

// One more than the share's whole parts, so that the share is surely met.
void DesignBuilder::addShare(std::int32_t percent, std::string_view abilityName) {
    if (percent <= 0) return;
    std::optional<std::uint32_t> const part = picker_.bestFor(abilityName);
    if (!part) return;
    std::int64_t const share = percentOf(hull_.tonnage, percent);
    std::int64_t const each = std::max<std::int64_t>(1, rules_.components[*part].tonnage);
    // With 50% of a 400 kT hull the share is 200 kT; parts of 30 kT go in 6 whole times, and the
    // loop below, which runs to `whole` inclusive, tries 7 for 210 kT. `each` is at least 1, so a
    // weightless part cannot cause a division by zero.
    std::int64_t const whole = share / each;
    if (whole > 2147483646) return;
    for (std::int64_t n = 0; n <= whole; ++n) {
        if (!addComponent(part)) return;
    }
}

void DesignBuilder::addColonyModule() {
    // Needs both a hull that demands modules and a template built around one of the three colony
    // abilities.
    if (hull_.pctColonyModules <= 0 || !isColonyModuleAbility(template_.majorityCompAbility)) return;
    addComponent(picker_.bestFor(template_.majorityCompAbility));
}

void DesignBuilder::addMiscAbilities() {
    // hasAbility sees parts added earlier in this same loop, so the order of the template's list
    // can decide what is left out.
    for (MiscAbility const& misc : template_.miscAbilities) {
        // Parts that only help what the design already has are left out.
        if (datafile::sameName(misc.name, "Combat To Hit Offense Plus") && hasAbility("Weapons Always Hit")) continue;
        if ((datafile::sameName(misc.name, "Emergency Resupply") || datafile::sameName(misc.name, "Supply Storage")) &&
            hasAbility("Quantum Reactor"))
            continue;
        addPerSpace(picker_.forTemplate(template_, misc.name, false), misc.spacesPerOne);
    }
}

void DesignBuilder::addPlating() {
    std::optional<std::uint32_t> plating;
    auto const count = static_cast<std::uint32_t>(rules_.components.size());
    // Walks from the end and stops at the first match, so the last usable pure armour part in the
    // table wins, whatever its technology.
    for (std::uint32_t index = count; index-- > 0;) {
        AbilityList const abilities = rules_.abilitiesOfComponent(index);
        // Parts without abilities have to be skipped here, because all_of is true for an empty
        // list and would take them for armour.
        if (abilities.empty() || !picker_.usable(index)) continue;
        bool const allArmour = std::all_of(abilities.begin(), abilities.end(),
                                           [](ParsedAbility const& a) { return a.type == AbilityType::Armor; });
        if (allArmour) {
            plating = index;
            break;
        }
    }
    // Ends at once when no plating was found. Otherwise it ends when a limit refuses the part, at
    // the latest at kMaxDesignEntries, even if the plating weighs nothing.
    while (addComponent(plating)) {
    }
}

void DesignBuilder::chooseMounts() {
    auto const mounts = static_cast<std::uint32_t>(rules_.mounts.size());
    auto const hull = static_cast<std::uint32_t>(design_.hull);
    for (DesignEntry& entry : design_.entries) {
        auto const component = static_cast<std::uint32_t>(entry.component);
        // The tonnage of everything but this entry. With 390 kT used on a 400 kT hull and a 20 kT
        // part, that is 370: a mount making the part 40 kT comes to 410 and is passed over, one
        // making it 25 kT comes to 395 and fits.
        std::int64_t const without = tonnage_ - rules_.mountedComponent(entry).tonnage;
        // Tries mounts from the last in the table to the first and keeps the first that fits.
        // Entries are served in the order they were added, so earlier ones get the spare room; an
        // entry that no mount fits stays without one.
        for (std::uint32_t mount = mounts; mount-- > 0;) {
            if (!rules_.mountAvailable(empire_, mount) || !rules_.mountFits(hull, component, mount)) continue;
            DesignEntry const mounted{entry.component, static_cast<std::int32_t>(mount)};
            std::int64_t const with = without + rules_.mountedComponent(mounted).tonnage;
            if (with > hull_.tonnage) continue;
            entry.mount = static_cast<std::int32_t>(mount);
            tonnage_ = with;
            break;
        }
    }
}

std::optional<Design> DesignBuilder::build() {
    addControl();
    addEngines(template_.minimumSpeed, false);
    addShare(hull_.pctFighterBays, "Launch/Recover Fighters");
    addShare(hull_.pctCargo, "Cargo Storage");
    addColonyModule();
    // A must already met by control, engines, bays, cargo or a module takes no more room. One that
    // does not fit is not fatal here; the design check decides at the end.
    for (std::string const& must : template_.mustHaveAbilities) {
        if (!hasAbility(must)) addComponent(picker_.forTemplate(template_, must, false));
    }
    addEngines(template_.minimumSpeed, false);
    // Speed above the minimum comes only after the required parts, but still ahead of shields,
    // armour and weapons.
    addEngines(template_.desiredSpeed, true);

    std::optional<std::uint32_t> shield = picker_.bestFor("Phased Shield Generation");
    if (!shield) shield = picker_.bestFor("Shield Generation");
    addPerSpace(shield, template_.shieldsSpacesPerOne);
    std::optional<std::uint32_t> const armour = picker_.bestFor("Armor");
    addPerSpace(armour, template_.armorSpacesPerOne);
    // Kept outside the block because the fill further down uses the same part again.
    std::optional<std::uint32_t> main;
    if (!template_.majorityCompAbility.empty()) {
        main = picker_.forTemplate(template_, template_.majorityCompAbility, false);
        addPerSpace(main, template_.majorityCompSpacesPerOne);
    }
    if (!template_.secondaryCompAbility.empty())
        addPerSpace(picker_.forTemplate(template_, template_.secondaryCompAbility, true),
                    template_.secondaryCompSpacesPerOne);
    addMiscAbilities();

    // What room is left goes to the main part, shields and armour.
    if (!template_.majorityCompAbility.empty() && template_.majorityCompSpacesPerOne > 0) addPerSpace(main, 10);
    // The fill does not look at the template's own spacing for shields and armour, so a template
    // that sets those to 0 can still get them here. On a 400 kT hull each call makes up to 40
    // tries.
    addPerSpace(shield, 10);
    addPerSpace(armour, 10);
    addPlating();
    // Has to follow the last add: mounts change the tonnage, and room they use up would be lost to
    // parts still to come.
    chooseMounts();
    design_.strategy = strategyForDesign(empire_, template_);

    // An unknown hull ends here as well, since addComponent refused every part for it.
    if (design_.entries.empty()) return std::nullopt;
    // The empire is passed along so that its research is checked too.
    if (!designStats(rules_, &empire_, design_.hull, design_.entries).problems.empty()) return std::nullopt;
    return design_;
}

}  // namespace vastrel::game::ai
