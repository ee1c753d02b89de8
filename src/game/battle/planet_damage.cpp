// A colonised planet hit in a battle: its shields, then its weapon platforms
// and other units, then its people and, now and then, its facilities; the
// planet-only weapons that spread plague, kill people directly, spoil the
// planet's conditions or knock out depots and spaceports; a colony wiped out.

#include "game/battle/battle.h"
#include "game/battle/battle_detail.h"
#include "game/combat/combat.h"
#include "game/model/game_state.h"
#include "game/numbers/add_to_double.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <fmt/format.h>

#include <algorithm>

namespace vastrel::game::combat {
namespace {

// A hit passes through layers in turn, and what the shields let through goes on to the layers
// behind. Weapons made only for planets branch off early and touch a single thing, while ordinary
// damage must clear the garrison before it reaches people and facilities. All of this works on the
// battle piece, with a few direct writes to the game state, such as planet conditions and the loss
// counts of designs. Facilities are never taken off their list; a parallel list of flags says
// which are lost. At the end of an ordinary hit, the cargo is fitted to the room the colony still
// has.
constexpr int kFirstPlague = damageTypeNumber(DamageType::PlagueLevel1);
constexpr int kLastPlague = damageTypeNumber(DamageType::PlagueLevel5);

// A design that cannot be found is no platform, so its units count among the others and are still
// hit after the platforms.
bool isPlatformDesign(Rules const& rules, GameState const& state, std::int32_t design) noexcept {
    Design const* const found = detail::designAt(state, design);
    if (found == nullptr) return false;
    Hull const* const hull = rules.vehicleSize(static_cast<std::uint32_t>(found->hull));
    return hull != nullptr && hull->vehicleType == VehicleType::WeaponPlatform;
}

bool isWanted(Rules const& rules, GameState const& state, UnitStack const& stack, PlanetUnits which) noexcept {
    switch (which) {
    case PlanetUnits::Any: return true;
    case PlanetUnits::Platforms: return isPlatformDesign(rules, state, stack.design);
    case PlanetUnits::Others: return !isPlatformDesign(rules, state, stack.design);
    }
    return false;
}

// The sum saturates, so huge populations cannot wrap round to zero or below and make a living
// colony look dead.
std::int64_t totalPeople(PopulationGroups const& groups) noexcept {
    std::int64_t total = 0;
    for (PopulationGroup const& group : groups) total = saturatingAdd(total, group.amount);
    return total;
}

// Both lists of a planet piece, as long as each other.
void alignFacilityFlags(Piece& piece) { piece.facilityLost.resize(piece.facilities.size(), 0); }

}  // namespace

void Battle::damagePlanet(std::int32_t source, std::int32_t planet, DamageType type, std::int64_t amount) {
    int const number = damageTypeNumber(type);
    // Works on a copy of the shield figures and writes all three back, so each call wears the
    // shields down. It takes the whole amount of the hit, so one path must call it once at most.
    auto absorb = [&](DamageProfile const& profile) {
        Piece& piece = pieces.at(static_cast<std::size_t>(planet));
        ShieldState shields{piece.shields, piece.shieldsMax, piece.shieldKind};
        std::int64_t const passed = shields.absorb(amount, profile);
        piece.shields = shields.current;
        piece.shieldsMax = shields.maximum;
        piece.shieldKind = shields.kind;
        return passed;
    };

    if (isPlanetDamageType(type)) {
        // These weapons meet the shields as normal damage, whatever their own type, and do nothing
        // unless something gets through.
        std::int64_t const passed = absorb(damageProfile(DamageType::Normal));
        if (passed <= 0) return;
        Piece& piece = pieces[static_cast<std::size_t>(planet)];
        if (number >= kFirstPlague && number <= kLastPlague) {
            // The plague level is the distance from the first plague type plus one, which needs
            // the five types to have consecutive numbers. The larger level stays, so a weak plague
            // never replaces a worse one.
            if (!rules->hasNoPlagues(*state, piece.owner)) piece.plague = std::max(piece.plague, number - kFirstPlague + 1);
        } else if (type == DamageType::OnlyPlanetPopulation) {
            // Anything that gets through kills at least one: 5 points at 10 damage per head divide
            // to 0 and are raised to 1.
            killPopulation(source, planet, std::max<std::int64_t>(1, passed / settings.damagePerPopulation));
        } else if (type == DamageType::OnlyPlanetConditions) {
            if (piece.objectId.value >= 0 && static_cast<std::size_t>(piece.objectId.value) < state->galaxy.objects.size()) {
                Object& object = state->galaxy.objects.edit()[static_cast<std::size_t>(piece.objectId.value)];
                // Conditions drop by a tenth for each point that got through, so 50 points take
                // off 5.
                Extended const tenth = Extended::fromInteger(1) / Extended::fromInteger(10);
                object.conditions = addToDouble(object.conditions, -(Extended::fromInteger(passed) * tenth));
            }
        } else {
            AbilityType const wanted =
                type == DamageType::OnlyResupplyDepots ? AbilityType::SupplyGeneration : AbilityType::Spaceport;
            alignFacilityFlags(piece);
            for (std::size_t i = 0; i < piece.facilities.size(); ++i) {
                std::int32_t const facility = piece.facilities[i];
                // Slots already lost, or holding no facility, are passed over, so repeated hits
                // work down the list. The break below limits each hit to one facility.
                if (piece.facilityLost[i] != 0 || facility < 0) continue;
                if (!hasAbility(rules->abilitiesOfFacility(static_cast<std::uint32_t>(facility)), wanted)) continue;
                piece.facilityLost[i] = 1;
                break;
            }
        }
        return;
    }

    switch (type) {
    case DamageType::ShieldsOnly:
    case DamageType::OnlyEngines:
    case DamageType::OnlyBoardingParties:
    case DamageType::OnlySecurityStations:
    case DamageType::OnlyPlanetDestroyers:
    case DamageType::PushesTarget:
    case DamageType::PullsTarget:
    // Against a planet these types only wear down the shields; whatever passes is dropped.
    case DamageType::RandomTargetMovement: absorb(damageProfile(DamageType::ShieldsOnly)); return;
    case DamageType::OnlyWeapons:
    case DamageType::OnlyShieldGenerators:
    case DamageType::OnlyMasterComputers:
    case DamageType::IncreaseReloadTime:
    case DamageType::DisruptReloadTime:
    // These types have no effect on a planet, not even on its shields.
    case DamageType::CrewConversion: return;
    default: break;
    }

    std::int64_t const passed = absorb(damageProfile(type));
    if (passed < 1) return;
    if (planetHasUnits(planet, PlanetUnits::Platforms)) damagePlanetUnits(planet, type, passed, PlanetUnits::Platforms);
    // What the platforms soaked up is not taken off: the rest of the
    // garrison meets the whole hit.
    if (!planetHasUnits(planet, PlanetUnits::Platforms) && planetHasUnits(planet, PlanetUnits::Others))
        damagePlanetUnits(planet, type, passed, PlanetUnits::Others);
    // Asked again after the unit damage, so the hit that kills the last unit also reaches the
    // people, and with its full strength.
    if (!planetHasUnits(planet, PlanetUnits::Any)) {
        killPopulation(source, planet, std::max<std::int64_t>(1, passed / settings.damagePerPopulation));
        // The draw is made before asking whether the colony still stands, so the generator moves
        // on by the same step either way.
        bool const facilitiesHit = random->uniform(1, 3) == 1;
        // Read after killPopulation, which may just have wiped the colony out; a ruin loses no
        // more facilities.
        Piece const& piece = pieces[static_cast<std::size_t>(planet)];
        if (facilitiesHit && piece.alive != 0 && piece.wipedOut == 0) destroyFacilities(planet);
    }
    if (isPlainDamageType(type) && pieces[static_cast<std::size_t>(planet)].wipedOut == 0) fitPlanetCargo(planet);
    refreshAfterChange(planet);
}

void Battle::killPopulation(std::int32_t source, std::int32_t planet, std::int64_t amount) {
    Piece& piece = pieces.at(static_cast<std::size_t>(planet));
    if (piece.wipedOut != 0) return;
    std::int64_t left = amount;
    // Groups are used up in list order and the rest carries over: 40 deaths over groups of 30 and
    // 50 leave 0 and 40. Deaths beyond the whole population are dropped, so populationKilled
    // counts only real ones.
    for (PopulationGroup& group : piece.population) {
        if (left <= 0) break;
        if (group.amount <= 0) continue;
        std::int64_t const taken = std::min(group.amount, left);
        group.amount -= taken;
        left -= taken;
        piece.populationKilled = saturatingAdd(piece.populationKilled, taken);
    }
    if (totalPeople(piece.population) > 0) return;

    // The flag makes everything below happen once, because later calls return at the top. A planet
    // piece that had no people to begin with also gets here on its first call.
    piece.wipedOut = 1;
    addSummaryLine(fmt::format("the colony on {} was wiped out", piece.name));
    // A negative source means nobody fired the shot: the event then names the planet itself, and
    // no experience is given.
    addEvent(BattleRecord::EventKind::Destroyed, planet, source >= 0 ? source : planet, 0, 0);
    if (source >= 0) gainExperience(source, 10);
    // The group is dissolved while the piece still has its owner and kind, which are overwritten
    // just below.
    if (pieces[static_cast<std::size_t>(planet)].isLeader != 0) dissolveGroup(planet);
    Piece& ruin = pieces[static_cast<std::size_t>(planet)];
    // As an ownerless obstacle the ruin is no longer a target for point defense, and with its
    // weapons cleared it cannot fire either.
    ruin.kind = PieceKind::Obstacle;
    ruin.owner = EmpireId::none();
    ++ownersWritten;
    ruin.weapons.clear();
    ruin.hasUsableWeapon = 0;
    ruin.hasUsableOffensiveWeapon = 0;
}

bool Battle::planetHasUnits(std::int32_t planet, PlanetUnits which) const {
    Piece const& piece = pieces.at(static_cast<std::size_t>(planet));
    // A stack with a count of zero does not shield anyone, so stacks may stay in the list after
    // their last unit is gone.
    return std::any_of(piece.vehicle.cargo.units.begin(), piece.vehicle.cargo.units.end(), [&](UnitStack const& stack) {
        return stack.count > 0 && isWanted(*rules, *state, stack, which);
    });
}

void Battle::damagePlanetUnits(std::int32_t planet, DamageType type, std::int64_t amount, PlanetUnits which) {
    Piece& piece = pieces.at(static_cast<std::size_t>(planet));
    UnitStacks& stacks = piece.vehicle.cargo.units;
    std::vector<std::int32_t> candidates;
    for (std::size_t i = 0; i < stacks.size(); ++i) {
        if (isWanted(*rules, *state, stacks[i], which)) candidates.push_back(static_cast<std::int32_t>(i));
    }
    std::vector<std::int32_t> kills;
    rules->damageUnitGroup(*state, stacks, candidates, piece.carriedDamage, piece.shieldsOnlyDamage, amount, type,
                           *random, kills);
    // Kills are matched to stacks by index after the damage is done, so damageUnitGroup must leave
    // the stacks in their places. The list of kills may be shorter than the stacks.
    for (std::size_t i = 0; i < kills.size() && i < stacks.size(); ++i) {
        if (kills[i] <= 0) continue;
        std::int32_t const design = stacks[i].design;
        if (design >= 0 && static_cast<std::size_t>(design) < state->designs.size()) {
            Design& lost = state->designs.edit()[static_cast<std::size_t>(design)];
            lost.lost = static_cast<std::int32_t>(saturatingAdd(lost.lost, kills[i]));
        }
        UnitStack const killed{design, kills[i]};
        // Kept on the piece as well as on the design, because fitPlanetCargo counts the space of
        // these units against the colony's room.
        addUnitStacks(piece.unitsLost, std::span<UnitStack const>(&killed, 1));
    }
}

void Battle::destroyFacilities(std::int32_t planet) {
    Piece& piece = pieces.at(static_cast<std::size_t>(planet));
    alignFacilityFlags(piece);
    std::size_t const n = piece.facilities.size();
    if (n == 0) return;
    std::int64_t const share = piece.hitPoints / static_cast<std::int64_t>(n);
    // Each facility stands for an equal share of the hit points. With ten facilities and hitPoints
    // at 1000 the share is 100; if planetHitPoints gives 730, seven are kept and, with all ten
    // intact, three go. Fewer hit points than facilities make the share 0, and then none is kept.
    std::int64_t const kept = share > 0 ? std::max<std::int64_t>(0, planetHitPoints(piece)) / share : 0;
    std::int64_t const excess = countIntactFacilities(planet) - kept;
    for (std::int64_t done = 0; done < excess; ++done) {
        // The draw loop below ends only because at least one intact facility is left to find, so
        // this test must come before it.
        if (countIntactFacilities(planet) == 0) return;
        for (;;) {
            // The slot drawn names a kind of facility, and the first intact one of that kind is
            // lost. Lost slots can still be drawn, so a kind with many copies stays likelier; if
            // none of it is left, the loop draws again. A single facility uses no draw.
            std::size_t const drawn = n == 1 ? 0 : static_cast<std::size_t>(random->below(n));
            std::int32_t const facility = piece.facilities[drawn];
            bool knocked = false;
            for (std::size_t i = 0; i < n; ++i) {
                if (piece.facilities[i] != facility || piece.facilityLost[i] != 0) continue;
                piece.facilityLost[i] = 1;
                knocked = true;
                break;
            }
            if (knocked) break;
        }
    }
}

void Battle::fitPlanetCargo(std::int32_t planet) {
    Piece& piece = pieces.at(static_cast<std::size_t>(planet));
    Colony const* const colony = state->findColony(piece.objectId);
    if (colony == nullptr) return;
    // A captured planet is measured by the rules of its captor, though the colony record still
    // names the old owner.
    EmpireId const owner = piece.captor.isSome() ? piece.captor : colony->owner;
    auto const slot = static_cast<std::size_t>(planet);
    // The memo is kept by piece index and grows with the piece list, which can get longer during a
    // battle.
    if (planetFigures.size() <= slot) planetFigures.resize(pieces.size());
    PlanetFigureMemo& memo = planetFigures[slot];
    // Units killed in this battle still count against the room while it lasts.
    memo.lost.units = piece.unitsLost;
    std::int64_t const lostSpace = rules->cargoUsed(*state, memo.lost);
    // While the cargo fits the room, fitting it changes nothing.
    auto const sameRaces = [&] {
        if (memo.roomRaces.size() != piece.population.size()) return false;
        std::size_t at = 0;
        for (PopulationGroup const& group : piece.population)
            if (memo.roomRaces[at++] != group.race) return false;
        return true;
    };
    // The room is reused only for the same planet, owner, facilities and order of races. Group
    // sizes are not compared, so anything else colonyCargoCapacity comes to depend on must be
    // added here. With a room of 500, cargo of 300 and losses of 150 still fit; losses of 250 do
    // not, and the cargo is fitted again.
    if (memo.roomKnown && memo.roomPlanet == colony->planet && memo.roomOwner == owner &&
        memo.roomFacilities == piece.facilities && sameRaces() &&
        saturatingAdd(rules->cargoUsed(*state, piece.vehicle.cargo), lostSpace) <= memo.room)
        return;

    // The fitting runs on a copy carrying the battle's figures, and only its cargo goes back to
    // the piece, so the colony in the game state stays as it was.
    Colony copy = *colony;
    copy.owner = owner;
    copy.population = piece.population;
    copy.facilities = piece.facilities;
    copy.cargo = piece.vehicle.cargo;
    memo.roomKnown = true;
    memo.roomPlanet = copy.planet;
    memo.roomOwner = owner;
    memo.roomFacilities = piece.facilities;
    memo.roomRaces.clear();
    for (PopulationGroup const& group : piece.population) memo.roomRaces.push_back(group.race);
    // Measured before fitColonyCargo changes the copy, so the memo belongs to the figures stored
    // with it.
    memo.room = rules->colonyCargoCapacity(*state, copy);
    rules->fitColonyCargo(*state, copy, lostSpace, true);
    piece.vehicle.cargo = std::move(copy.cargo);
}

std::int32_t Battle::countIntactFacilities(std::int32_t planet) const {
    Piece const& piece = pieces.at(static_cast<std::size_t>(planet));
    std::int32_t intact = 0;
    for (std::size_t i = 0; i < piece.facilities.size(); ++i) {
        // A facility beyond the end of the flags counts as intact, so this gives the right answer
        // even before the two lists have been made equally long.
        if (i >= piece.facilityLost.size() || piece.facilityLost[i] == 0) ++intact;
    }
    return intact;
}

}  // namespace vastrel::game::combat
