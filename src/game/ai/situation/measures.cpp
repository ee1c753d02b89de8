/*
 * Works out the figures computer players plan with: jump distances, claimed and nearby systems,
 * strengths of vehicles and colonies, and planet values. Strength comes down to the best damage of
 * weapon entries, passed in as a callable, so the same sums run with plain Rules lookups or with
 * the WeaponDamages memo. An open SharedWeaponDamages lends its memo to the code on its thread and
 * hands the figures on when it closes. Memoised figures must equal the plain ones, so whatever a
 * figure reads has to be compared, or held unchanged, before a kept one is returned.
 */
#include "game/ai/situation/measures.h"

#include "datafile/names.h"
#include "game/abilities/ability_totals.h"
#include "game/ai/situation/analysis_tables.h"
#include "game/ai/designs/entry_lists.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/queries/detail/ability_lists.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <span>

namespace vastrel::game::ai {
namespace {

// Strength weights. A ship with 40 attack and 30 shield points scores 10 * 40 + 5 * 30 = 550.
constexpr std::int64_t kPerPoint = 10;
constexpr std::int64_t kPerShieldPoint = 5;
constexpr std::int64_t kPerPlanetShieldPoint = 2;
// Population counts in whole steps: 250 people make 2 steps, worth 20 strength, and 99 make none.
constexpr std::int64_t kPopulationStep = 100;

// Marks of territoryOf.
constexpr std::uint8_t kHeld = 2;
// An unmarked system is 0. Keeping the two marks apart lets later steps withdraw a neighbouring
// system without touching a held one.
constexpr std::uint8_t kNextDoor = 1;

// The sign is tested before the cast, as a negative id would turn into a huge index.
bool inGalaxy(GameState const& state, std::int64_t system) noexcept {
    return system >= 0 && static_cast<std::size_t>(system) < state.galaxy.systems.size();
}

// A design id is its index in the state's list. The pointer leads into that list, so it holds no
// longer than the list stands unchanged.
Design const* designOf(GameState const& state, std::int32_t design) noexcept {
    if (design < 0 || static_cast<std::size_t>(design) >= state.designs.size()) return nullptr;
    return &state.designs[static_cast<std::size_t>(design)];
}

// The lookup runs on the id cast to unsigned, but its result counts only when the id was not
// negative.
bool isWeapon(Rules const& rules, DesignEntry const& entry) noexcept {
    Component const* const component = rules.component(static_cast<std::uint32_t>(entry.component));
    return entry.component >= 0 && component != nullptr && component->weapon.type != WeaponType::None;
}

Object const* planetOf(GameState const& state, Colony const& colony) noexcept {
    return state.findObject(colony.planet);
}

// The summed best damage of the design's weapon entries, from `best`.
template <typename Best>
std::int64_t weaponDamageOf(Rules const& rules, GameState const& state, std::int32_t design, Best&& best) {
    // A vehicle or stack whose design id names nothing has no weapons to count, so it adds 0
    // rather than failing.
    Design const* const found = designOf(state, design);
    if (found == nullptr) return 0;
    std::int64_t total = 0;
    for (DesignEntry const& entry : found->entries) {
        if (isWeapon(rules, entry)) total = saturatingAdd(total, best(entry));
    }
    return total;
}

// Ten per point of damage of each stack, over the stacks the test lets in.
template <typename Admit, typename Best>
std::int64_t stackDamage(Rules const& rules, GameState const& state, UnitStacks const& stacks,
                         Admit admit, Best&& best) {
    std::int64_t total = 0;
    for (UnitStack const& stack : stacks) {
        // Empty stacks are passed over before their design is looked up, so the test given by the
        // caller sees designs of real units alone.
        Design const* const design = stack.count > 0 ? designOf(state, stack.design) : nullptr;
        if (design == nullptr || !admit(*design)) continue;
        std::int64_t const damage = weaponDamageOf(rules, state, stack.design, best);
        // Three units whose design sums to 20 damage add 10 * 3 * 20 = 600. Both products
        // saturate, so a huge stack stops at the limit instead of wrapping.
        total = saturatingAdd(total, saturatingMultiply(saturatingMultiply(kPerPoint, stack.count), damage));
    }
    return total;
}

}  // namespace

namespace {

// A breadth-first walk: systems are taken in order of distance, so the first jump count written
// for a system is its shortest. With links 0 to 1, 1 to 2 and 0 to 2, a walk from 0 gives 0, 1, 1.
// The links must hold a list for each system of this state, as they are indexed without a check.
std::vector<std::int32_t> walkWarpJumpsFrom(GameState const& state, WarpLinks const& links, std::int32_t system) {
    std::size_t const count = state.galaxy.systems.size();
    std::vector<std::int32_t> jumps(count, kNoRoute);
    if (!inGalaxy(state, system)) return jumps;
    // The start needs its 0 before the walk, or a link leading back to it would queue it again
    // with a longer count.
    jumps[static_cast<std::size_t>(system)] = 0;
    // The queue is the list itself: every system joins it once.
    std::vector<std::int32_t> queue;
    // No system is queued twice, so this room is enough for the whole walk.
    queue.reserve(count);
    queue.push_back(system);
    for (std::size_t next = 0; next < queue.size(); ++next) {
        std::int32_t const from = queue[next];
        std::int32_t const onward = jumps[static_cast<std::size_t>(from)] + 1;
        for (WarpLink const& link : links[static_cast<std::size_t>(from)]) {
            auto const linked = static_cast<std::int32_t>(link.destinationSystem);
            // A destination too large for a signed id turns negative in the cast and is refused
            // here together with ids past the end.
            if (!inGalaxy(state, linked)) continue;
            std::int32_t& entry = jumps[static_cast<std::size_t>(linked)];
            // kNoRoute doubles as the mark of a system not yet reached; what still carries it at
            // the end cannot be reached from the start.
            if (entry != kNoRoute) continue;
            entry = onward;
            queue.push_back(linked);
        }
    }
    return jumps;
}

}  // namespace

// Gives jump counts by system id, kNoRoute where no path leads. The caller gets a copy, so
// changing it leaves the kept list as it was.
std::vector<std::int32_t> warpJumpsFrom(GameState const& state, std::int32_t system) {
    KeptGalaxyLists* const kept = keptGalaxyLists(state);
    WarpLinks own;
    if (kept == nullptr) return walkWarpJumpsFrom(state, warpLinksOf(state, own), system);
    // One entry is kept for each system asked about, found by a plain search. These entries belong
    // to the state's galaxy because keptGalaxyLists has just checked or emptied them.
    for (auto const& [from, jumps] : kept->jumps)
        if (from == system) return jumps;
    // A start outside the galaxy is kept as well; its list holds kNoRoute throughout.
    kept->jumps.emplace_back(system, walkWarpJumpsFrom(state, warpLinksOf(state, own), system));
    return kept->jumps.back().second;
}

// Gives the claims in ascending id order without repeats: claims of 7, 3, 7 and -1 come back as 3,
// 7. An unknown empire has none.
std::vector<SystemId> claimedSystemsOf(GameState const& state, EmpireId empire) {
    std::vector<SystemId> claimed;
    Empire const* const found = state.findEmpire(empire);
    if (found == nullptr) return claimed;
    for (SystemId const system : found->claimed_systems) {
        if (inGalaxy(state, system.value)) claimed.push_back(system);
    }
    // The sort has to come first, since unique removes equal neighbours only.
    std::ranges::sort(claimed, {}, &SystemId::value);
    claimed.erase(std::unique(claimed.begin(), claimed.end()), claimed.end());
    return claimed;
}

// Picks a home in three steps: the empire's recorded home system, else the system of its first
// colony flagged as homeworld, else that of its first colony in slot order whose planet is found.
// An empire with none of these has no home.
std::optional<std::int32_t> territoryHomeOf(GameState const& state, Empire const& empire) {
    if (inGalaxy(state, empire.home_system.value)) return empire.home_system.value;
    std::optional<std::int32_t> home;
    for (std::optional<Colony> const& colony : state.colonies) {
        if (!colony || colony->owner != empire.id) continue;
        Object const* const planet = planetOf(state, *colony);
        if (planet == nullptr) continue;
        // A flagged homeworld replaces an ordinary colony met earlier and ends the search. With
        // colonies in systems 4, 9 (flagged) and 2, the home is 9.
        if (colony->homeworld != 0) {
            home = planet->system.value;
            break;
        }
        if (!home) home = planet->system.value;
    }
    // A planet record naming a system outside the galaxy places no home.
    if (home && !inGalaxy(state, *home)) return std::nullopt;
    return home;
}

// The systems where the empire has a colony, plus those one jump away unless they are withdrawn
// below. The steps depend on their order: held marks first, then neighbours, then the withdrawals.
std::vector<SystemId> territoryOf(GameState const& state, EmpireId empire) {
    std::vector<SystemId> territory;
    Empire const* const found = state.findEmpire(empire);
    if (found == nullptr) return territory;
    std::size_t const count = state.galaxy.systems.size();
    std::vector<std::uint8_t> marks(count, 0);
    for (std::optional<Colony> const& colony : state.colonies) {
        if (!colony || colony->owner != empire) continue;
        Object const* const planet = planetOf(state, *colony);
        if (planet != nullptr && inGalaxy(state, planet->system.value))
            marks[static_cast<std::size_t>(planet->system.value)] = kHeld;
    }
    // A neutral empire's territory stops at the systems it holds.
    if (!found->isNeutral()) {
        WarpLinks own;
        WarpLinks const& links = warpLinksOf(state, own);
        for (std::size_t system = 0; system < count; ++system) {
            // Systems marked as next door during this loop do not spread further, so the reach
            // stays at one jump. In a chain 0, 1, 2 with 0 held, system 1 joins and 2 does not.
            if (marks[system] != kHeld) continue;
            for (WarpLink const& link : links[system]) {
                auto const linked = static_cast<std::int32_t>(link.destinationSystem);
                if (inGalaxy(state, linked) && marks[static_cast<std::size_t>(linked)] == 0)
                    marks[static_cast<std::size_t>(linked)] = kNextDoor;
            }
        }
        // The home of a living computer empire is not counted as neighbouring ground. A system
        // where this empire has a colony stays in, because the test asks for kNextDoor.
        for (Empire const& other : state.empires) {
            if (other.alive != 1 || other.isHuman()) continue;
            std::optional<std::int32_t> const home = territoryHomeOf(state, other);
            if (home && inGalaxy(state, *home) && marks[static_cast<std::size_t>(*home)] == kNextDoor)
                marks[static_cast<std::size_t>(*home)] = 0;
        }
        // Systems the empire's memory says to leave lose a neighbour mark too, but one it holds
        // remains territory.
        for (std::int32_t const avoided : found->ai_memory.systems_to_leave) {
            if (inGalaxy(state, avoided) && marks[static_cast<std::size_t>(avoided)] == kNextDoor)
                marks[static_cast<std::size_t>(avoided)] = 0;
        }
    }
    // Reading the marks by index gives the result in ascending id order, each system once.
    for (std::size_t system = 0; system < count; ++system) {
        if (marks[system] != 0) territory.push_back(SystemId{static_cast<std::int32_t>(system)});
    }
    return territory;
}

// Tries every range from 1 to the weapon's reach, since damage may peak anywhere between: 10, 30
// and 20 at ranges 1 to 3 give 30. A reach below 1 is still tried at range 1, and the result is
// never below 0.
std::int64_t bestWeaponDamage(Rules const& rules, DesignEntry const& entry) {
    std::int32_t const range = std::max(rules.weaponRange(entry), 1);
    std::int64_t best = 0;
    for (std::int32_t r = 1; r <= range; ++r) best = std::max<std::int64_t>(best, rules.weaponDamage(entry, r));
    return best;
}

// Works each entry out afresh; WeaponDamages::best remembers the same figure for callers that ask
// often.
std::int64_t designWeaponDamage(Rules const& rules, GameState const& state, std::int32_t design) {
    return weaponDamageOf(rules, state, design, [&rules](DesignEntry const& entry) {
        return bestWeaponDamage(rules, entry);
    });
}

// Remembers bestWeaponDamage by component and mount, which means the figure may depend on nothing
// else in the entry. Should it come to read another field, that field has to join the key.
std::int64_t WeaponDamages::best(DesignEntry const& entry) {
    // Component 3 with mount 2 gives the key 3 * 2^32 + 2. The inner casts to 32 bits keep a
    // negative mount from spreading its sign over the component's half.
    std::uint64_t const key = static_cast<std::uint64_t>(static_cast<std::uint32_t>(entry.component)) << 32 |
                              static_cast<std::uint32_t>(entry.mount);
    auto const found = known_.find(key);
    if (found != known_.end()) return found->second;
    std::int64_t const damage = bestWeaponDamage(*rules_, entry);
    known_.emplace(key, damage);
    return damage;
}

namespace {

// A ship's or base's weapons, boarding and shields, without the fighters
// it carries.
template <typename Best>
std::int64_t armedStrength(Rules const& rules, GameState const& state, Vehicle const& vehicle, Best&& best) {
    // Stays 0 for a vehicle without attack: shields add to what can fight and count for nothing
    // alone.
    std::int64_t strength = 0;
    std::int64_t weapons = 0;
    if (Design const* const design = designOf(state, vehicle.design)) {
        for (std::size_t entry = 0; entry < design->entries.size(); ++entry) {
            DesignEntry const& item = design->entries[entry];
            // Whether a component works is asked by the entry's place in the design, which is why
            // the loop runs on an index.
            if (isWeapon(rules, item) && rules.componentWorks(state, vehicle, entry))
                weapons = saturatingAdd(weapons, best(item));
        }
    }
    // The boarding total in place, entry by entry in the copy's order (the
    // copy changes only shield values); the copy is made only for the
    // shields of what can fight.
    std::int64_t boarding = 0;
    detail::visitAbilityLists(rules, state, vehicle, AbilityType::BoardingAttack, [&boarding](AbilityList list) {
        for (ParsedAbility const& entry : list)
            if (entry.type == AbilityType::BoardingAttack) boarding = saturatingAdd(boarding, entry.value1);
        return false;
    });
    std::int64_t const attack = saturatingAdd(weapons, boarding);
    // Weapon damage 40, boarding 10 and shields 30 give 10 * 50 + 5 * 30 = 650. The three shield
    // kinds are summed alike.
    if (attack > 0) {
        std::vector<ParsedAbility> const abilities = rules.vehicleAbilities(state, vehicle);
        std::int64_t shields = 0;
        for (AbilityType const kind : {AbilityType::ShieldGeneration, AbilityType::PhasedShieldGeneration,
                                       AbilityType::PlanetShieldGeneration})
            shields = saturatingAdd(shields, sumAbility(abilities, kind));
        strength = saturatingAdd(saturatingMultiply(kPerPoint, attack), saturatingMultiply(kPerShieldPoint, shields));
    }
    return strength;
}

// Counts the cargo's fighter stacks. Other units carried are freight here and add nothing to the
// vehicle's strength.
template <typename Best>
std::int64_t carriedFighters(Rules const& rules, GameState const& state, Vehicle const& vehicle, Best&& best) {
    if (vehicle.cargo.units.empty()) return 0;
    return stackDamage(rules, state, vehicle.cargo.units, [&](Design const& design) {
        Hull const* const hull = rules.vehicleSize(static_cast<std::uint32_t>(design.hull));
        return design.hull >= 0 && hull != nullptr && hull->vehicleType == VehicleType::Fighter;
    }, best);
}

// Whether the vehicle's abilities and working weapons are its design's
// alone: in service, no unit stacks, every component working.
bool wholeDesign(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    // When this holds, armedStrength comes out the same for every vehicle of the design, so one
    // figure can serve them all. Anything new that armedStrength reads from the vehicle itself
    // must be ruled out here too.
    if (designOf(state, vehicle.design) == nullptr || vehicle.status == kVehicleMothballed || !vehicle.stacks.empty())
        return false;
    return brokenComponents(rules, state, vehicle) == 0;
}

}  // namespace

// Units are measured by number alone: a stack of 5 gives 50 whatever its design carries, and a
// count below 1 gives 0.
std::int64_t vehicleStrength(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    if (isUnit(rules.vehicleType(state, vehicle))) return vehicle.count < 1 ? 0 : kPerPoint * vehicle.count;
    auto const best = [&rules](DesignEntry const& entry) { return bestWeaponDamage(rules, entry); };
    return saturatingAdd(armedStrength(rules, state, vehicle, best), carriedFighters(rules, state, vehicle, best));
}

// Gives the record of a design, brought up to date. Figures kept by vehicle name the version they
// were worked out with, so a changed design outdates them all by taking a new number, with no
// search for them. The reference holds until designs_ is next resized.
WeaponDamages::DesignSeen& WeaponDamages::seen(std::int32_t id, Design const& design, bool sameList) {
    auto const index = static_cast<std::size_t>(id);
    if (index >= designs_.size()) designs_.resize(index + 1);
    DesignSeen& record = designs_[index];
    // Within one list the designs cannot change, so a design compared once in it is not compared
    // again.
    if (sameList && record.comparedIn == lists_) return record;
    // The same id can name a different design in another state, so contents are compared. Version
    // 0 marks a record never filled, as numbers are given out from 1 above the counter's last.
    if (record.version == 0 || record.hull != design.hull || !sameEntries(record.entries, design.entries)) {
        record.hull = design.hull;
        record.entries = design.entries;
        record.version = ++designVersions_;
        // The figure for an undamaged vehicle came from the old entries and has to be worked out
        // again.
        record.wholeKnown = false;
    }
    // A comparison made outside a list vouches for that call alone, so 0 is written and the next
    // listed vehicle compares anew.
    record.comparedIn = sameList ? lists_ : 0;
    return record;
}

// vehicleStrength with what the figures remember; `sameList` when the
// vehicle is one of a list of one unchanging state's vehicles.
struct StrengthOf {
    // Raising the number outdates every comparedIn mark at once without visiting the records.
    static void startList(WeaponDamages& damages) noexcept { ++damages.lists_; }
    // Looks for the figure kept for this vehicle, then for the one its design shares, and works it
    // out last. The kept part is the armed strength; the fighters are added anew on each path that
    // uses it.
    static std::int64_t of(WeaponDamages& damages, GameState const& state, Vehicle const& vehicle, bool sameList) {
        Rules const& rules = damages.rules();
        auto const best = [&damages](DesignEntry const& entry) { return damages.best(entry); };
        // The cargo is not among the things compared below, so carried fighters must stay out of
        // the kept figure.
        auto const fighters = [&] {
            return vehicle.cargo.units.empty() ? 0 : carriedFighters(rules, state, vehicle, best);
        };
        Design const* const design = designOf(state, vehicle.design);
        // A kept figure is only ever of a vehicle that is no unit, and the
        // type is its hull's: with the same hull the vehicle is still no unit.
        bool const keeps = damages.keepsVehicles_ && design != nullptr && vehicle.stacks.empty();
        WeaponDamages::DesignSeen* seen = nullptr;
        if (keeps) {
            // Most vehicles of a list share their design with one measured before.
            auto const index = static_cast<std::size_t>(vehicle.design);
            // Repeats the shortcut of seen() in place, to spare the call for most vehicles of a
            // list.
            bool const compared = sameList && index < damages.designs_.size() &&
                                  damages.designs_[index].comparedIn == damages.lists_;
            seen = compared ? &damages.designs_[index] : &damages.seen(vehicle.design, *design, sameList);
        }
        // A negative id becomes a huge index here and so fails the size test below.
        auto const id = static_cast<std::size_t>(vehicle.id.value);
        if (keeps && id < damages.vehicles_.size()) {
            WeaponDamages::VehicleArmed const& known = damages.vehicles_[id];
            // The figure stands while design, design version, status and damage are all the same.
            // The id alone would not do, since a vehicle can be damaged, mothballed or refitted
            // between two asks.
            if (known.designId == vehicle.design && known.designVersion == seen->version &&
                known.status == vehicle.status && known.damage == vehicle.component_damage)
                return saturatingAdd(known.armed, fighters());
        }
        if (isUnit(rules.vehicleType(state, vehicle))) return vehicle.count < 1 ? 0 : kPerPoint * vehicle.count;
        // Without a design, or with unit stacks, neither the vehicle's nor the design's record
        // applies, and nothing is stored.
        if (design == nullptr || !vehicle.stacks.empty())
            return saturatingAdd(armedStrength(rules, state, vehicle, best), fighters());
        // Forty undamaged ships of one design cost a single run of armedStrength; a damaged or
        // mothballed one is worked out for itself.
        auto const wholeOrOwn = [&] {
            if (!wholeDesign(rules, state, vehicle)) return armedStrength(rules, state, vehicle, best);
            // The record has not been fetched yet when figures by vehicle are not kept.
            if (seen == nullptr) seen = &damages.seen(vehicle.design, *design, sameList);
            if (!seen->wholeKnown) {
                seen->wholeArmed = armedStrength(rules, state, vehicle, best);
                seen->wholeKnown = true;
            }
            return seen->wholeArmed;
        };
        // Without figures by vehicle the design's shared figure is still used, but nothing is
        // written under the vehicle's id.
        if (!damages.keepsVehicles_) return saturatingAdd(wholeOrOwn(), fighters());
        std::int64_t const armed = wholeOrOwn();
        // Ids are given out from 0 up, so the list by id is about as long
        // as the state's.
        if (vehicle.id.value < 0) return saturatingAdd(armed, fighters());
        // Gaps between ids are filled with default records.
        if (id >= damages.vehicles_.size()) damages.vehicles_.resize(id + 1);
        WeaponDamages::VehicleArmed& known = damages.vehicles_[id];
        known.designId = vehicle.design;
        // The record is there at this point: figures are kept, the design was found and the stacks
        // are empty, which is the case that fetched it above.
        known.designVersion = seen->version;
        known.status = vehicle.status;
        known.damage = vehicle.component_damage;
        known.armed = armed;
        return saturatingAdd(armed, fighters());
    }

    // vehicleStrengths: what the list of the last call kept by place is
    // taken where it holds.
    static void list(WeaponDamages& damages, GameState const& state, std::vector<std::int64_t>& strengths) {
        std::size_t const count = state.vehicles.size();
        // Strengths line up with state.vehicles by index; a vehicle with a count of 0 or less
        // keeps the 0 written here.
        strengths.assign(count, 0);
        startList(damages);
        // Without kept figures the pass still counts as one list, so each design is compared once
        // in it.
        if (!damages.keepsVehicles_) {
            for (std::size_t index = 0; index < count; ++index) {
                Vehicle const& vehicle = state.vehicles[index];
                if (vehicle.count > 0) strengths[index] = of(damages, state, vehicle, true);
            }
            return;
        }
        // Every empire's analysis of a turn measures the same list, mostly
        // unchanged: while the designs stand (their storage still shared), a
        // vehicle that stands at its place as it stood there has its figure.
        damages.keepFiguresOf(state);
        std::vector<WeaponDamages::ListedVehicle>& listed = damages.listed_;
        // Grows but does not shrink here; entries past the current count are left unread, and
        // dropFiguresBeyond trims them.
        if (listed.size() < count) listed.resize(count);
        for (std::size_t index = 0; index < count; ++index) {
            Vehicle const& vehicle = state.vehicles[index];
            if (vehicle.count <= 0) continue;
            // Records go by place in the list, not by id. If the vehicle at place 3 is removed,
            // those behind it move up and miss once, and of() can still find their armed strength
            // by id.
            WeaponDamages::ListedVehicle& kept = listed[index];
            // Stacks and cargo are not in the comparison, so a vehicle with either must not be
            // answered from this record.
            bool const plain = vehicle.stacks.empty() && vehicle.cargo.units.empty();
            if (plain && kept.id == vehicle.id && kept.design == vehicle.design && kept.count == vehicle.count &&
                kept.owner == vehicle.owner && kept.status == vehicle.status && kept.damage == vehicle.component_damage) {
                strengths[index] = kept.strength;
                continue;
            }
            std::int64_t const strength = of(damages, state, vehicle, true);
            strengths[index] = strength;
            if (plain) {
                kept = WeaponDamages::ListedVehicle{vehicle.id,     vehicle.design,           vehicle.count, vehicle.owner,
                                                    vehicle.status, vehicle.component_damage, strength};
            } else {
                // Clears the place, so the record of a vehicle that stood here before is not left
                // behind as current.
                kept.id = VehicleId::none();
            }
        }
        // Trimming waits until a whole state's list has been measured, because only then is it
        // known which ids are still in use.
        if (damages.dropDue_) damages.dropFiguresBeyond(state);
    }
};

// For single asks. Nothing vouches that the state is the one last seen, so the design is compared
// on each call.
std::int64_t vehicleStrength(WeaponDamages& damages, GameState const& state, Vehicle const& vehicle) {
    return StrengthOf::of(damages, state, vehicle, false);
}

void vehicleStrengths(WeaponDamages& damages, GameState const& state, std::vector<std::int64_t>& strengths) {
    StrengthOf::list(damages, state, strengths);
}

// Cuts figures taken over from an earlier run down to what this state holds. With records for ids
// 0 to 9 and living vehicles 1 and 4, records 5 to 9 are cut and 0, 2 and 3 are reset.
void WeaponDamages::dropFiguresBeyond(GameState const& state) {
    dropDue_ = false;
    living_.assign(vehicles_.size(), false);
    std::size_t extent = 0;
    for (Vehicle const& vehicle : state.vehicles) {
        auto const id = static_cast<std::size_t>(vehicle.id.value);
        // A living vehicle without a record has nothing to save, so it does not lengthen the list.
        if (vehicle.count <= 0 || vehicle.id.value < 0 || id >= living_.size()) continue;
        living_[id] = true;
        extent = std::max(extent, id + 1);
    }
    for (std::size_t id = 0; id < extent; ++id)
        if (!living_[id]) vehicles_[id] = VehicleArmed{};
    vehicles_.resize(extent);
    // These lists are only ever shortened here; each grows again when an entry past its end is
    // asked for.
    if (designs_.size() > state.designs.size()) designs_.resize(state.designs.size());
    if (listed_.size() > state.vehicles.size()) listed_.resize(state.vehicles.size());
    if (colonies_.size() > state.galaxy.objects.size()) colonies_.resize(state.galaxy.objects.size());
    if (planetValues_.size() > state.galaxy.objects.size()) planetValues_.resize(state.galaxy.objects.size());
}

namespace {

// The innermost open object of this thread; the ones around it are reached through previous_.
// Other threads do not see it.
thread_local SharedWeaponDamages* openShared = nullptr;

// The figures of the last SharedWeaponDamages closed on this thread, with
// the identity of the Rules they were worked out with.
struct KeptDamages {
    // Holds the identity number rather than an address, since another Rules may later live at the
    // same address.
    std::uint64_t rules = 0;
    std::optional<WeaponDamages> damages;
};
thread_local KeptDamages keptDamages;

}  // namespace

// Takes over the figures the last closed object left on this thread if they belong to the same
// Rules, and starts empty otherwise. Opening one inside another makes the new one current until it
// ends.
SharedWeaponDamages::SharedWeaponDamages(Rules const& rules)
    : damages_(rules), designs_(rules), previous_(openShared) {
    // The identity is the object's alone: figures kept with it were worked
    // out with this very object, whatever else has lived at its address.
    if (keptDamages.damages && keptDamages.rules == rules.identity()) {
        damages_ = std::move(*keptDamages.damages);
        // current() compares the address of the Rules, so the figures must point at the object
        // given here.
        damages_.rules_ = &rules;
        // The figures may cover vehicles that are gone by now; the next full list trims them.
        damages_.dropDue_ = true;
    }
    // A moved-from optional still counts as filled, so it is emptied by hand. Figures of another
    // Rules are dropped here as well.
    keptDamages.damages.reset();
    damages_.keepsVehicles_ = true;
    openShared = this;
}

// Objects have to close in the reverse order of opening, or the pointer would go back to the wrong
// one. The Rules must still be alive, as their identity is read below.
SharedWeaponDamages::~SharedWeaponDamages() {
    openShared = previous_;
    // The figures by place hold a share of the state's designs and planets,
    // which they stand on; between turns nothing may share the state's lists
    // (its writers would copy them rather than write in place), so the next
    // turn works those out again: the figures by vehicle, design and entry
    // are kept with copies of what they read.
    damages_.figuresDesigns_ = SharedList<Design>{};
    damages_.figuresPlanets_ = SharedList<Object>{};
    // Once the shares are released nothing shows whether these figures still hold, so they have to
    // go with them.
    damages_.listed_.clear();
    damages_.colonies_.clear();
    damages_.planetValues_.clear();
    // The identity is read before the move below empties damages_.
    keptDamages.rules = damages_.rules().identity();
    keptDamages.damages.emplace(std::move(damages_));
}

// Drops what is kept on the calling thread; an object still open keeps its figures and will leave
// them behind when it closes.
void SharedWeaponDamages::forgetKept() noexcept {
    keptDamages.damages.reset();
    keptDamages.rules = 0;
}

// Asks the innermost object alone. Null when none is open or it was opened with another Rules
// object, even if one further out would match, so callers need a way to do without.
WeaponDamages* SharedWeaponDamages::current(Rules const& rules) noexcept {
    return openShared != nullptr && &openShared->damages_.rules() == &rules ? &openShared->damages_ : nullptr;
}

DesignStatsCache* SharedWeaponDamages::designs(Rules const& rules) noexcept {
    return openShared != nullptr && &openShared->designs_.rules() == &rules ? &openShared->designs_ : nullptr;
}

bool namesAbility(std::string_view name, AbilityType kind) {
    // A kind is read from its own name in any case and spacing, which is
    // what sameName matches, unless the lookup gives that name another kind;
    // the tags and the unknown kind are read from many names.
    static std::array<bool, kAbilityTypeCount> const byOwnName = [] {
        std::array<bool, kAbilityTypeCount> own{};
        for (std::size_t index = 0; index < own.size(); ++index) {
            auto const type = static_cast<AbilityType>(index);
            // Asks the lookup itself whether a kind's own name leads back to it; where it does
            // not, the slower full lookup below decides.
            own[index] = type != AbilityType::AiTag && type != AbilityType::Unknown &&
                         abilityTypeFromName(abilityTypeName(type)) == type;
        }
        return own;
    }();
    auto const index = static_cast<std::size_t>(kind);
    if (index < byOwnName.size() && byOwnName[index]) return datafile::sameName(name, abilityTypeName(kind));
    // A name the lookup does not recognise counts as Unknown, so asking for Unknown matches it.
    return abilityTypeFromName(name).value_or(AbilityType::Unknown) == kind;
}

namespace {

// colonyAbilitySum, with the facilities' entries of the kind added by
// `addFacilities(total, facilities)`.
template <typename AddFacilities>
std::int64_t colonyAbilitySumWith(GameState const& state, Colony const& colony, AbilityType kind,
                                  AddFacilities&& addFacilities) {
    // The planet's own entries, then each facility's, as the list holds them.
    std::int64_t total = 0;
    // A colony whose planet is not found still counts its facilities.
    if (Object const* const planet = state.findObject(colony.planet)) {
        for (Ability const& ability : planet->abilities)
            if (namesAbility(ability.name, kind))
                total = saturatingAdd(total, parseAbility(ability).value1);
    }
    return addFacilities(total, std::span<std::int32_t const>(colony.facilities));
}

// Adds onto the running total instead of returning a sum of its own: once a saturating sum has hit
// its limit, grouping the same numbers differently can change the result.
std::int64_t addFacilityEntries(Rules const& rules, std::int64_t total, std::int32_t facility, AbilityType kind) {
    for (ParsedAbility const& entry : rules.abilitiesOfFacility(static_cast<std::uint32_t>(facility)))
        if (entry.type == kind) total = saturatingAdd(total, entry.value1);
    return total;
}

// Facility ids beyond this are not tabled (no data set has so many).
constexpr std::uint32_t kTabledFacilities = 1U << 12;
constexpr AbilityType kPlanetShields = AbilityType::PlanetShieldGeneration;

}  // namespace

std::int64_t colonyAbilitySum(Rules const& rules, GameState const& state, Colony const& colony, AbilityType kind) {
    return colonyAbilitySumWith(state, colony, kind,
                                [&rules, kind](std::int64_t total, std::span<std::int32_t const> facilities) {
                                    for (std::int32_t const facility : facilities)
                                        total = addFacilityEntries(rules, total, facility, kind);
                                    return total;
                                });
}

// Asks whether an entry exists, not what it is worth: one with value 0 counts here though it adds
// nothing to colonyAbilitySum. It stops at the first match.
bool colonyHasAbility(Rules const& rules, GameState const& state, Colony const& colony, AbilityType kind) {
    if (Object const* const planet = state.findObject(colony.planet)) {
        for (Ability const& ability : planet->abilities)
            if (namesAbility(ability.name, kind)) return true;
    }
    return std::ranges::any_of(colony.facilities, [&](std::int32_t facility) {
        return hasAbility(rules.abilitiesOfFacility(static_cast<std::uint32_t>(facility)), kind);
    });
}

// Reads a facility's planet shield values into the table. It appends, so it must run once for each
// facility; addPlanetShields checks the listed flag first.
void WeaponDamages::listPlanetShields(std::uint32_t facility) {
    if (facility >= planetShields_.size()) planetShields_.resize(facility + 1);
    FacilityValues& values = planetShields_[facility];
    for (ParsedAbility const& entry : rules_->abilitiesOfFacility(facility))
        if (entry.type == kPlanetShields) values.values.push_back(entry.value1);
    // Set even when no value was found, which tells a facility without shields from one not yet
    // looked up.
    values.listed = true;
}

// Starts the figures by place afresh for this state. They are cleared together with taking new
// shares, because they stand only for the designs and planets held here.
void WeaponDamages::takeFiguresOf(GameState const& state) {
    listed_.clear();
    colonies_.clear();
    planetValues_.clear();
    figuresDesigns_ = state.designs;
    figuresPlanets_ = state.galaxy.objects;
}

// Adds value by value in the order colonyAbilitySum would, so both reach the same total even where
// it saturates.
std::int64_t WeaponDamages::addPlanetShields(std::int64_t total, std::span<std::int32_t const> facilities) {
    for (std::int32_t const facility : facilities) {
        // A negative id turns into a number far above the table's limit and takes the untabled
        // path, so it cannot cause a huge resize.
        auto const index = static_cast<std::uint32_t>(facility);
        if (index >= kTabledFacilities) {
            total = addFacilityEntries(*rules_, total, facility, kPlanetShields);
            continue;
        }
        if (index >= planetShields_.size() || !planetShields_[index].listed) listPlanetShields(index);
        for (std::int64_t const value : planetShields_[index].values) total = saturatingAdd(total, value);
    }
    return total;
}

// Counts design entries whose damage has reached their structure. A vehicle without a known design
// has none.
std::int64_t brokenComponents(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    Design const* const design = designOf(state, vehicle.design);
    if (design == nullptr) return 0;
    // An entry without a damage figure works, so only those with one are
    // asked: an undamaged vehicle has none.
    // Rules::componentWorks of each, the design looked up once.
    std::span<std::int32_t const> const damage = vehicle.component_damage;
    // The damage list may be shorter or longer than the design's entries; neither is read past its
    // end.
    std::size_t const damaged = std::min(design->entries.size(), damage.size());
    std::int64_t broken = 0;
    // With a structure of 20, damage of 19 leaves the entry working and damage of 20 breaks it.
    for (std::size_t entry = 0; entry < damaged; ++entry)
        broken += damage[entry] < rules.entryStructure(design->entries[entry]) ? 0 : 1;
    return broken;
}

namespace {

template <typename Best>
std::int64_t colonyStrengthWith(Rules const& rules, GameState const& state, Colony const& colony,
                                std::int64_t shields, Best&& best) {
    // Shields of 50, 250 people and no units give 2 * 50 + 10 * 2 = 120. Unlike a vehicle's cargo,
    // every kind of unit stationed here counts by its weapons.
    std::int64_t strength = saturatingMultiply(kPerPlanetShieldPoint, shields);
    strength = saturatingAdd(strength, saturatingMultiply(kPerPoint, colony.totalPopulation() / kPopulationStep));
    return saturatingAdd(strength,
                         stackDamage(rules, state, colony.cargo.units, [](Design const&) { return true; }, best));
}

}  // namespace

std::int64_t colonyStrength(Rules const& rules, GameState const& state, Colony const& colony) {
    return colonyStrengthWith(rules, state, colony,
                              colonyAbilitySum(rules, state, colony, AbilityType::PlanetShieldGeneration),
                              [&rules](DesignEntry const& entry) { return bestWeaponDamage(rules, entry); });
}

// The same figure as the plain version, kept by planet when an open SharedWeaponDamages lends its
// memo.
std::int64_t colonyStrength(WeaponDamages& damages, GameState const& state, Colony const& colony) {
    auto const worked = [&] {
        std::int64_t const shields = colonyAbilitySumWith(
            state, colony, kPlanetShields, [&damages](std::int64_t total, std::span<std::int32_t const> facilities) {
                return damages.addPlanetShields(total, facilities);
            });
        return colonyStrengthWith(damages.rules(), state, colony, shields,
                                  [&damages](DesignEntry const& entry) { return damages.best(entry); });
    };
    auto const planet = static_cast<std::size_t>(colony.planet.value);
    // A colony whose planet id lies outside the galaxy has no place in the table and is worked out
    // each time.
    if (!damages.keepsVehicles_ || colony.planet.value < 0 || planet >= state.galaxy.objects.size()) return worked();
    // The figure reads the planet's abilities, the colony's facilities,
    // people and units, and the units' designs: every empire's analysis of a
    // turn asks it of the same colonies.
    damages.keepFiguresOf(state);
    if (planet >= damages.colonies_.size()) damages.colonies_.resize(planet + 1);
    WeaponDamages::ListedColony& kept = damages.colonies_[planet];
    std::int64_t const population = colony.totalPopulation();
    // These are the inputs that can change while designs and planets stand. The owner is left out
    // because the strength does not read it. A new input to colonyStrengthWith must be compared
    // here as well.
    if (kept.kept && kept.population == population && kept.facilities == colony.facilities &&
        kept.units == colony.cargo.units)
        return kept.strength;
    // The reference stays good through this call, since working the figure out does not resize
    // colonies_.
    kept.strength = worked();
    kept.kept = true;
    kept.population = population;
    kept.facilities = colony.facilities;
    kept.units = colony.cargo.units;
    return kept.strength;
}

namespace {

// Gathers what the value reads besides the planet's own resources, so that two equal sets for one
// unchanged planet mean the same value. Without a colony only the resource option is filled in.
WeaponDamages::ValueInputs valueInputsOf(GameState const& state, Colony const* colony) {
    WeaponDamages::ValueInputs inputs;
    inputs.finite = state.options.finite_resources;
    if (colony == nullptr) return inputs;
    inputs.colony = true;
    inputs.population = colony->totalPopulation();
    inputs.facilities = static_cast<std::int64_t>(colony->facilities.size());
    for (PopulationGroup const& group : colony->cargo.population) inputs.cargo = saturatingAdd(inputs.cargo, group.amount);
    // A negative unit count is taken as 0, so it cannot lower the cargo.
    for (UnitStack const& stack : colony->cargo.units) inputs.cargo = saturatingAdd(inputs.cargo, std::max(stack.count, 0));
    inputs.homeworld = colony->homeworld != 0;
    return inputs;
}

// With unlimited resources, 240 resource points give 240,000. A colony of 200 people, 3 facilities
// and 200 cargo adds 20,000, 3,000,000 and 2,000,000, for 5,260,000 in all.
std::int64_t valueOf(Object const& object, WeaponDamages::ValueInputs const& inputs) {
    Extended sum = Extended::fromInteger(0);
    auto const add = [&sum](std::int64_t factor, std::int64_t amount) {
        // The sum is rounded to single precision after each term, so the order of the add calls is
        // part of the result. Past 16,777,216 a single cannot hold every whole number, and small
        // terms may vanish.
        sum = roundToSingle(sum + Extended::fromInteger(factor) * Extended::fromInteger(amount));
    };
    // Resource points weigh a thousandth as much under the finite option.
    std::int64_t const perUnit = inputs.finite ? 1 : 1000;
    add(perUnit, object.minerals);
    add(perUnit, object.organics);
    add(perUnit, object.radioactives);
    if (inputs.colony) {
        add(100, inputs.population);
        add(1'000'000, inputs.facilities);
        add(10'000, inputs.cargo);
        if (inputs.homeworld) add(1'000'000'000, 1);
    }
    return Extended::truncate(sum);
}

}  // namespace

std::int64_t planetValue(GameState const& state, Object const& object, Colony const* colony) {
    return valueOf(object, valueInputsOf(state, colony));
}

std::int64_t planetValue(WeaponDamages& damages, GameState const& state, Object const& object, Colony const* colony) {
    WeaponDamages::ValueInputs const inputs = valueInputsOf(state, colony);
    // A copy of a planet, held outside this vector, has no index here; its value is worked out
    // without being kept.
    std::vector<Object> const& objects = state.galaxy.objects;
    // Only a planet the state holds is kept, by its place among them.
    if (!damages.keepsVehicles_ || objects.empty() || &object < objects.data() || &object >= objects.data() + objects.size())
        return valueOf(object, inputs);
    // The value reads the planet's resources, which stand while the planets do.
    damages.keepFiguresOf(state);
    // The distance between the pointers is the planet's index, which is sound only because the
    // test above placed the object inside this vector.
    auto const planet = static_cast<std::size_t>(&object - objects.data());
    if (planet >= damages.planetValues_.size()) damages.planetValues_.resize(planet + 1);
    WeaponDamages::KeptValue& kept = damages.planetValues_[planet];
    // Resources are not compared, as the share held of the planets answers for them; the colony's
    // side can change freely and is.
    if (kept.kept && kept.inputs == inputs) return kept.value;
    kept = WeaponDamages::KeptValue{true, inputs, valueOf(object, inputs)};
    return kept.value;
}

// Gives the fleet's vehicles by ascending id, leaving out ids that name no vehicle. The references
// lead into the state and hold while its vehicles stand unchanged.
std::vector<std::reference_wrapper<Vehicle const>> fleetVehicles(GameState const& state, Fleet const& fleet) {
    std::vector<std::reference_wrapper<Vehicle const>> members;
    for (VehicleId const id : state.fleetMembers(fleet)) {
        if (Vehicle const* const vehicle = state.findVehicle(id)) members.emplace_back(*vehicle);
    }
    // Ids are handed out in the order vehicles are built, so the lowest id is
    // the longest built.
    std::ranges::sort(members, {}, [](Vehicle const& vehicle) { return vehicle.id.value; });
    return members;
}

// Null for a fleet in which no vehicle is found.
Vehicle const* fleetLeadVehicle(GameState const& state, Fleet const& fleet) {
    std::vector<std::reference_wrapper<Vehicle const>> const members = fleetVehicles(state, fleet);
    return members.empty() ? nullptr : &members.front().get();
}

namespace {

// Most lists hold each creation index once, below a few times their length
// (the analysis numbers them from 0 as it finds them): such a list is put in
// order by placing each entry at its index, which is the one order a sort by
// the index can leave. Empty when the indices are not of that kind.
std::vector<ForeignColony const*> placedByCreation(std::vector<ForeignColony> const& colonies) {
    // Bounds the memory a stray high index can claim: 10 colonies allow indices up to 103, and 104
    // sends the list to the ordinary sort.
    constexpr std::size_t kSpread = 4;
    constexpr std::size_t kLeastRoom = 64;
    std::size_t const room = colonies.size() * kSpread + kLeastRoom;
    std::vector<ForeignColony const*> places(colonies.size(), nullptr);
    for (ForeignColony const& colony : colonies) {
        auto const index = static_cast<std::size_t>(static_cast<std::uint32_t>(colony.creationIndex));
        // An empty result is the sign to sort instead; callers see it by comparing sizes.
        if (colony.creationIndex < 0 || index >= room) return {};
        if (index >= places.size()) places.resize(index + 1, nullptr);
        // Two entries with one index have no single order by index, so the choice is left to the
        // caller's sort.
        if (places[index] != nullptr) return {};
        places[index] = &colony;
    }
    // Each entry took a place of its own: with as many places as entries
    // none is left empty.
    if (places.size() != colonies.size()) std::erase(places, nullptr);
    // Indices 5, 0 and 2 fill three of six places, and dropping the gaps leaves 0, 2, 5. The
    // pointers lead into the list given, which must not change while they are used.
    return places;
}

}  // namespace

std::vector<std::reference_wrapper<ForeignColony const>> foreignColoniesInCreationOrder(
    std::vector<ForeignColony> const& colonies) {
    std::vector<std::reference_wrapper<ForeignColony const>> ordered;
    std::vector<ForeignColony const*> const placed = placedByCreation(colonies);
    // An empty list passes this test too and comes back empty.
    if (placed.size() == colonies.size()) {
        ordered.reserve(placed.size());
        for (ForeignColony const* const colony : placed) ordered.emplace_back(*colony);
        return ordered;
    }
    ordered.assign(colonies.begin(), colonies.end());
    // Entries with equal indices keep the order they had in the list.
    std::ranges::stable_sort(ordered, {}, [](ForeignColony const& colony) { return colony.creationIndex; });
    return ordered;
}

// Reorders the list itself, so references and pointers into it no longer stand for the same
// entries afterwards.
void orderByCreation(std::vector<ForeignColony>& colonies) {
    std::vector<ForeignColony const*> const placed = placedByCreation(colonies);
    if (placed.size() != colonies.size()) {
        std::sort(colonies.begin(), colonies.end(),
                  [](ForeignColony const& a, ForeignColony const& b) { return a.creationIndex < b.creationIndex; });
        return;
    }
    // The pointers lead into colonies, so the entries are copied out in full before the old list
    // is replaced.
    std::vector<ForeignColony> ordered;
    ordered.reserve(placed.size());
    for (ForeignColony const* const colony : placed) ordered.push_back(*colony);
    colonies = std::move(ordered);
}

void rankForeignColonies(std::vector<ForeignColony>& colonies) {
    // A colony 2 jumps away comes before one 3 jumps away however much more its owner is hated.
    // Whole-number division puts strengths of 121 and 128 in the same ten, so the keys do not tell
    // them apart.
    quickSortByKeys(colonies, [](ForeignColony const& colony) noexcept {
        // Nearest first, then the most hated owner, then the strongest by tens.
        return std::array<std::uint64_t, 2>{pairKey(ascendingKey32(colony.jumps), descendingKey32(colony.anger)),
                                            descendingKey(colony.strength / 10)};
    });
}

}  // namespace vastrel::game::ai
