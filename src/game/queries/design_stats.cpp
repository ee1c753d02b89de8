/*
 * Works out a design's figures and lists why it is not acceptable. designStats looks up the hull
 * and hands it to a DesignCheck, which resolves each entry once into a view and then runs its
 * steps over those views, filling one shared DesignStats. The figures step has to come first,
 * since later steps read the tonnage and engine count it leaves behind; the others only append
 * messages. passesResearchChecks repeats the empire's part of those steps without building any
 * figures, so a change to the research or mount rules has to be made in both places.
 */
#include "game/queries/design_stats.h"

#include "core/format.h"
#include "datafile/names.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstddef>

namespace vastrel::game {
namespace {

// What the control check calls the one part a hull must be steered from.
std::string_view controlName(VehicleType type) noexcept {
    switch (type) {
    case VehicleType::Fighter:
    case VehicleType::Troop: return "cockpit";
    case VehicleType::Satellite:
    case VehicleType::Drone:
    case VehicleType::WeaponPlatform: return "computer core";
    default: return "bridge";
    }
}

// One design entry with what the checks ask of it; the component is null
// when the entry names none of the data set.
struct EntryView {
    DesignEntry entry;
    Component const* component = nullptr;
    AbilityKinds kinds;
    MountedComponent figures;

    [[nodiscard]] bool has(AbilityType kind) const noexcept { return kinds.holds(kind); }
};

// Built for a single run: run() moves the finished stats out, so a second call would start from
// what the move left. The rules, empire, hull and entries are held by reference, pointer or span
// and must outlive the object.
class DesignCheck {
public:
    DesignCheck(Rules const& rules, Empire const* empire, Hull const& hull, std::uint32_t hullIndex,
                std::span<DesignEntry const> entries)
        : rules_(rules), empire_(empire), hull_(hull), hullIndex_(hullIndex), entries_(entries) {
        views_.reserve(entries.size());
        for (DesignEntry const& entry : entries) {
            // The cast turns a negative component number into a very large index, so it is looked
            // up like any other number the data set lacks.
            auto const index = static_cast<std::uint32_t>(entry.component);
            views_.push_back(EntryView{entry, rules.component(index), rules.kindsOfComponent(index),
                                       rules.mountedComponent(entry)});
        }
    }

    DesignStats run() {
        // The order of the calls is also the order in which the messages appear.
        figures();
        unknownComponents();
        research();
        tonnage();
        spaceYards();
        mounts();
        families();
        controls();
        engines();
        shares();
        vehicleTypes();
        return std::move(stats_);
    }

private:
    void problem(std::string text) { stats_.problems.push_back(std::move(text)); }

    // Rules::designAbilities without the components that hold none of the
    // kinds the figures read: each total looks at its own kind alone.
    std::vector<ParsedAbility> listedFigures() const {
        // Each kind that figures() totals from the list has to stand here. A kind left out would
        // still be counted from the hull but could be lost from components.
        static constexpr AbilityKinds kRead{AbilityType::SupplyStorage, AbilityType::CargoStorage,
                                            AbilityType::ShieldGeneration, AbilityType::PhasedShieldGeneration};
        AbilityList const hull = rules_.abilitiesOfVehicleSize(hullIndex_);
        std::vector<ParsedAbility> abilities(hull.begin(), hull.end());
        for (EntryView const& v : views_)
            if (v.kinds.holdsAnyOf(kRead)) rules_.appendEntryAbilities(v.entry, abilities);
        return abilities;
    }

    // Counts entries, not ability values: one entry with two space yard abilities counts once.
    std::int64_t countWith(AbilityType kind) const noexcept {
        return std::count_if(views_.begin(), views_.end(), [&](EntryView const& v) { return v.has(kind); });
    }

    std::int64_t tonnageWith(AbilityType kind) const noexcept {
        std::int64_t total = 0;
        for (EntryView const& v : views_) {
            if (v.has(kind)) total += v.figures.tonnage;
        }
        return total;
    }

    void figures() {
        stats_.hullSize = hull_.tonnage;
        stats_.vehicleType = hull_.vehicleType;
        stats_.cost = Resources{hull_.costMinerals, hull_.costOrganics, hull_.costRadioactives};
        // Summed in 64 bits and clamped afterwards; tonnageUsed_ keeps the full sum so that the
        // comparison with the hull is not made against a clamped figure.
        std::int64_t tonnage = 0;
        std::int64_t structure = 0;
        for (EntryView const& v : views_) {
            tonnage += v.figures.tonnage;
            structure += v.figures.structure;
            stats_.cost = saturatingAdd(stats_.cost, v.figures.cost);
            if (v.has(AbilityType::StandardShipMovement)) ++stats_.engines;
            if (v.component != nullptr && v.component->weapon.type != WeaponType::None) {
                ++stats_.weapons;
                stats_.maxRange = std::max(stats_.maxRange, rules_.weaponRange(v.entry));
            }
        }
        tonnageUsed_ = tonnage;
        stats_.tonnageUsed = clampTo32(tonnage);
        stats_.structure = clampTo32(structure);

        std::vector<ParsedAbility> const abilities = listedFigures();
        // designSpeed gathers from the entries itself; the list above may leave out components
        // that hold movement abilities alone.
        stats_.speed = rules_.designSpeed(hullIndex_, entries_);
        VehicleType const type = hull_.vehicleType;
        // Other vehicle types keep a supply storage of 0 even when their components hold supplies.
        if (type == VehicleType::Ship || type == VehicleType::Base || type == VehicleType::Fighter ||
            type == VehicleType::Drone) {
            stats_.supplyStorage = sumAbilityValue(abilities, AbilityType::SupplyStorage, 0);
        }
        stats_.cargoSpace = clampTo32(abilityTotal(abilities, AbilityType::CargoStorage));
        stats_.shields = clampTo32(abilityTotal(abilities, AbilityType::ShieldGeneration));
        stats_.phasedShields = clampTo32(abilityTotal(abilities, AbilityType::PhasedShieldGeneration));
        stats_.hasSpaceYard = countWith(AbilityType::SpaceYard) > 0;
        stats_.colonizeRock = countWith(AbilityType::ColonizePlanetRock) > 0;
        stats_.colonizeIce = countWith(AbilityType::ColonizePlanetIce) > 0;
        stats_.colonizeGas = countWith(AbilityType::ColonizePlanetGas) > 0;
    }

    // Designs made by commands only ever name components of the data set;
    // one from a damaged file or a script must not pass as sound.
    void unknownComponents() {
        // Reported once, however many entries are affected; the steps that read the component
        // record itself test for null first.
        if (std::any_of(views_.begin(), views_.end(), [](EntryView const& v) { return v.component == nullptr; }))
            problem("Unknown component");
    }

    void research() {
        if (empire_ == nullptr) return;
        if (!rules_.meetsRequirements(*empire_, hull_.requirements))
            problem(core::format("{} hull is not yet researched", hull_.name));
        for (EntryView const& v : views_) {
            if (v.component != nullptr && !rules_.meetsRequirements(*empire_, v.component->requirements)) {
                problem(core::format("{} is not yet researched", v.component->name));
                // One unresearched component is enough: the first in entry order is named and the
                // rest go unmentioned.
                return;
            }
        }
    }

    void tonnage() {
        if (hull_.tonnage < tonnageUsed_)
            problem(core::format("Components use {} kT of {} kT", stats_.tonnageUsed, stats_.hullSize));
    }

    void spaceYards() {
        if (countWith(AbilityType::SpaceYard) > 1) problem("A design can have only one space yard");
    }

    void mounts() {
        bool outOfSize = false;
        bool beyondTechnology = false;
        for (EntryView const& v : views_) {
            if (v.entry.mount < 0) continue;
            auto const index = static_cast<std::uint32_t>(v.entry.mount);
            // A mount's technology is asked about after its fit, and below the size message takes
            // precedence, so a design with both troubles shows one message.
            if (!rules_.mountFitsHullSize(hullIndex_, index)) {
                outOfSize = true;
            } else if (empire_ != nullptr && !rules_.mountAvailable(*empire_, index)) {
                beyondTechnology = true;
            }
        }
        if (outOfSize) {
            problem("A weapon mount is not allowed on a hull of this size");
        } else if (beyondTechnology) {
            problem("A weapon mount is beyond our technology");
        }
    }

    void families() {
        for (std::size_t i = 0; i < views_.size(); ++i) {
            Component const* const c = views_[i].component;
            if (c == nullptr || c->perVehicleLimit <= 0) continue;
            std::int64_t others = 0;
            for (std::size_t j = 0; j < views_.size(); ++j) {
                if (j != i && views_[j].component != nullptr && views_[j].component->family == c->family) ++others;
            }
            // The entry itself is left out of the count, so a limit of 2 is broken by a third
            // member of the family, when each sees 2 others. The limit is that of the component
            // looked at; members of one family may carry different ones, hence the pass over the
            // entries until one finds its limit exceeded.
            if (others >= c->perVehicleLimit) {
                problem(core::format("At most {} of the {} family per vehicle", c->perVehicleLimit, c->name));
                return;
            }
        }
    }

    void controls() {
        // A master computer stands in for bridge, crew and life support.
        if (countWith(AbilityType::MasterComputer) > 0) return;
        // None and two are both refused; the master computer return above skips this and the
        // limits below.
        if (hull_.mustHaveBridge && countWith(AbilityType::ShipBridge) != 1)
            problem(core::format("Needs exactly one {}", controlName(hull_.vehicleType)));
        if (hull_.canHaveAuxControl && !views_.empty() && countWith(AbilityType::ShipAuxiliaryControl) > 1)
            problem("At most one auxiliary control");
        if (hull_.minLifeSupport > 0 && countWith(AbilityType::ShipLifeSupport) < hull_.minLifeSupport)
            problem(core::format("Needs {} life support", hull_.minLifeSupport));
        if (hull_.minCrewQuarters > 0 && countWith(AbilityType::ShipCrewQuarters) < hull_.minCrewQuarters)
            problem(core::format("Needs {} crew quarters", hull_.minCrewQuarters));
    }

    void engines() {
        // A maximum of 0 or less sets no limit on a hull that uses engines.
        if (!hull_.usesEngines) {
            if (stats_.engines > 0) problem("This hull cannot use engines");
        } else if (hull_.maxEngines > 0 && hull_.maxEngines < stats_.engines) {
            problem(core::format("At most {} engines", hull_.maxEngines));
        }
    }

    void share(std::int64_t found, std::int32_t percent, std::string_view name) {
        // A percentage of 0 or less asks for nothing. A hull of 400 kT with 50 percent needs 200
        // kT of such components, measured by their mounted tonnage.
        if (percent <= 0) return;
        if (found < percentOf(stats_.hullSize, percent))
            problem(core::format("At least {}% of the hull must be {}", percent, name));
    }

    void shares() {
        share(tonnageWith(AbilityType::LaunchRecoverFighters), hull_.pctFighterBays, "fighter bays");
        share(tonnageWith(AbilityType::ColonizePlanetRock) + tonnageWith(AbilityType::ColonizePlanetIce) +
                  tonnageWith(AbilityType::ColonizePlanetGas),
              hull_.pctColonyModules, "colony modules");
        share(tonnageWith(AbilityType::CargoStorage), hull_.pctCargo, "cargo space");
    }

    void vehicleTypes() {
        // Each vehicle type owns the bit at its enum value: a type of value 3 tests mask 8. A
        // component may be placed when its mask has that bit.
        unsigned const bit = 1u << static_cast<unsigned>(hull_.vehicleType);
        for (EntryView const& v : views_) {
            if (v.component != nullptr && (v.component->vehicleTypes & bit) == 0) {
                problem(core::format("{} cannot be placed on a {}", v.component->name,
                                     vehicleTypeName(hull_.vehicleType)));
                return;
            }
        }
    }

    Rules const& rules_;
    Empire const* empire_;
    Hull const& hull_;
    std::uint32_t hullIndex_;
    std::span<DesignEntry const> entries_;
    std::vector<EntryView> views_;
    std::int64_t tonnageUsed_ = 0;
    DesignStats stats_;
};

}  // namespace

bool DesignStats::canColonize(std::string_view surface) const noexcept {
    if (datafile::sameName(surface, "Rock")) return colonizeRock;
    if (datafile::sameName(surface, "Ice")) return colonizeIce;
    return colonizeGas;
}

DesignStats designStats(Rules const& rules, Empire const* empire, std::int32_t hull,
                        std::span<DesignEntry const> entries) {
    auto const hullIndex = static_cast<std::uint32_t>(hull);
    Hull const* const record = rules.vehicleSize(hullIndex);
    if (record == nullptr) {
        // The figures keep their defaults here, and the message makes the design unacceptable.
        DesignStats stats;
        stats.problems.push_back("Choose a hull for the design");
        return stats;
    }
    // The checker lives for this call alone, so the references it holds stay valid.
    return DesignCheck(rules, empire, *record, hullIndex, entries).run();
}

bool passesResearchChecks(Rules const& rules, Empire const& empire, std::int32_t hull,
                          std::span<DesignEntry const> entries) noexcept {
    // What DesignCheck's research and mounts steps ask, the only ones that
    // read the empire; without a hull designStats asks nothing of it.
    auto const hullIndex = static_cast<std::uint32_t>(hull);
    Hull const* const record = rules.vehicleSize(hullIndex);
    if (record == nullptr) return true;
    if (!rules.meetsRequirements(empire, record->requirements)) return false;
    // Comparing with the previous entry is enough to skip repeats in a run; a repeat further on is
    // merely asked again, with the same outcome.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        DesignEntry const& entry = entries[i];
        // A design holds its components in runs: one like the last asks the same.
        if (i > 0 && entry.component == entries[i - 1].component && entry.mount == entries[i - 1].mount) continue;
        Component const* const part = rules.component(static_cast<std::uint32_t>(entry.component));
        if (part != nullptr && !rules.meetsRequirements(empire, part->requirements)) return false;
        if (entry.mount < 0) continue;
        auto const mount = static_cast<std::uint32_t>(entry.mount);
        // A mount that does not fit is left to the size message, which does not depend on the
        // empire. With one misfit and one fitting but unavailable mount this returns false,
        // although designStats shows the size message either way.
        if (rules.mountFitsHullSize(hullIndex, mount) && !rules.mountAvailable(empire, mount)) return false;
    }
    return true;
}

}  // namespace vastrel::game
