/*
 * Loads the sample rules once, then makes game states from them by drawing values from a seeded
 * random stream. SampleStateBuilder fills a state in stages, from galaxy to vehicles, where each
 * later stage reads what earlier ones stored. buildTurnSample takes such a state, clears away what
 * dead empires own, and adds queues, crews and fleets from a second stream. Since the draws of a
 * stream follow one another, adding, dropping or moving one changes the values drawn after it.
 */
#pragma once
// Seeded game states over the sample data set (tests/data/classic) that look
// like games in progress to the turn phases: empires with races, treaties,
// trade, a subject, research and stores (one near the storage cap, one over
// it); systems of stars and planets of the data set's sizes; colonies with
// people, facilities that produce, store, build and supply, and queues of
// facilities and vehicles; ships (some out of supply, some with yards or
// miners, some damaged, mothballed or cloaked), bases and unit groups. The
// same seed gives the same state on every computer, and every state
// validates against the data set. The codec's StateGenerator draws wild
// values to test decoding; these states are for the rules.

#include "game/model/game_state.h"
#include "game/numbers/random.h"
#include "game/rules/rules.h"
#include "ruleset/load.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game::testing {

// The sample data set as Rules, read once.
inline std::shared_ptr<Rules const> sampleStateRules() {
    // A static local is initialised on the first call, and other threads wait for it. If the load
    // throws, nothing is kept and the next call tries again.
    static std::shared_ptr<Rules const> const rules = [] {
        ruleset::LoadResult result =
            ruleset::loadRuleset(std::filesystem::path(VASTREL_TEST_DATA) / "classic" / "Data");
        if (!result.ruleset) throw std::runtime_error("the sample data set did not load");
        return std::make_shared<Rules const>(std::move(*result.ruleset), std::filesystem::path{});
    }();
    return rules;
}

// The counts are per state, except planetsPerSystem. The defaults give 12 * 5 = 60 planets and
// asteroid fields, of which about 21 get colonies at 35 percent.
struct SampleSizes {
    std::int32_t systems = 12;
    std::int32_t planetsPerSystem = 5;
    std::int32_t empires = 4;
    std::int32_t vehicles = 120;
    // A chance rolled for each body on its own, not a quota, so the number of colonies varies with
    // the seed.
    std::int32_t colonyPercent = 35;  // of planets and asteroid fields
};

// One builder holds one running stream: a second call of build on the same object goes on from
// where the first stopped and gives another state. For a repeatable state, make a new builder from
// the seed.
class SampleStateBuilder {
public:
    explicit SampleStateBuilder(std::uint64_t seed) : random_(RandomState::fromSeed(seed)) {}

    // The stages must keep this order. Designs are listed in their empires, colonies are set on
    // the galaxy's objects and queue designs, and vehicles pick designs and stand over colonies.
    // The rules are held by pointer and must live until build returns.
    GameState build(Rules const& rules, SampleSizes const& sizes) {
        rules_ = &rules;
        GameState state;
        state.turn = 20 + below(300);
        state.random_state = RandomState::fromSeed(random_.next());
        // Must be set before galaxy runs, which scales the planets' resources by it.
        state.options.finite_resources = chance(25);
        state.options.ai_bonus = below(4);
        galaxy(state, sizes);
        empires(state, sizes);
        designs(state);
        colonies(state, sizes);
        vehicles(state, sizes);
        return state;
    }

private:
    // Gives 0 to n - 1. For n of zero or less it returns 0 and draws nothing, so an empty table in
    // the rules also shifts the values that follow.
    std::int32_t below(std::int32_t n) {
        return n <= 0 ? 0 : static_cast<std::int32_t>(random_.below(static_cast<std::uint64_t>(n)));
    }
    // Both ends are included: between(1, 3) is 1 + below(3), so 1, 2 or 3.
    std::int32_t between(std::int32_t low, std::int32_t high) { return low + below(high - low + 1); }
    // chance(35) holds for the draws 0 to 34 out of 0 to 99; chance(0) is never true and
    // chance(100) always is.
    bool chance(std::int32_t percent) { return below(100) < percent; }
    // Coordinates run from 0 to 12. The braces make the two draws happen from left to right.
    Sector sector() { return Sector{static_cast<std::uint8_t>(below(13)), static_cast<std::uint8_t>(below(13))}; }
    // The list must not be empty: below gives 0 for an empty one, and there is no element 0 to
    // return. The result refers into the list, so it is valid only while the list is unchanged.
    template <typename T>
    T const& pick(std::vector<T> const& from) {
        return from[static_cast<std::size_t>(below(static_cast<std::int32_t>(from.size())))];
    }

    // Indexes of the data set's records that have the ability.
    std::vector<std::int32_t> facilitiesWith(AbilityType kind) const {
        std::vector<std::int32_t> found;
        for (std::size_t i = 0; i < rules_->facilities.size(); ++i)
            if (hasAbility(rules_->abilitiesOfFacility(static_cast<std::uint32_t>(i)), kind))
                found.push_back(static_cast<std::int32_t>(i));
        return found;
    }
    std::vector<std::int32_t> componentsWith(AbilityType kind) const {
        std::vector<std::int32_t> found;
        for (std::size_t i = 0; i < rules_->components.size(); ++i)
            if (hasAbility(rules_->abilitiesOfComponent(static_cast<std::uint32_t>(i)), kind))
                found.push_back(static_cast<std::int32_t>(i));
        return found;
    }
    // Takes a plain function pointer, so a lambda passed here cannot capture anything.
    std::vector<std::int32_t> hullsOf(bool (*wanted)(VehicleType)) const {
        std::vector<std::int32_t> found;
        for (std::size_t i = 0; i < rules_->vehicleSizes.size(); ++i)
            if (wanted(rules_->vehicleSizes[i].vehicleType)) found.push_back(static_cast<std::int32_t>(i));
        return found;
    }
    // Returns names and not indexes, unlike its neighbours, because a planet keeps its size by
    // name.
    std::vector<std::string> sizesOf(std::string_view physical) const {
        std::vector<std::string> found;
        for (PlanetSize const& size : rules_->planetSizes)
            if (size.physicalType == physical) found.push_back(size.name);
        return found;
    }

    // Planets and races draw from this one list, so that some colonies suit their owner's race and
    // others do not.
    static inline std::vector<std::string> const kAtmospheres = {"Oxygen", "Hydrogen", "Methane", "Carbon Dioxide",
                                                                 "None"};

    // All systems are stored before the first object is added under a system's id.
    void galaxy(GameState& state, SampleSizes const& sizes) {
        std::vector<std::string> const planets = sizesOf("Planet");
        std::vector<std::string> const fields = sizesOf("Asteroids");
        for (std::int32_t i = 0; i < sizes.systems; ++i) {
            System system;
            system.id = SystemId{i};
            system.name = "Sample " + std::to_string(i);
            state.galaxy.systems.edit().push_back(std::move(system));
        }
        for (std::int32_t i = 0; i < sizes.systems; ++i) {
            SystemId const id{i};
            // Usually one star, two in 15 percent of systems. Both stand at 6, 6, the middle of
            // the 0 to 12 grid, where planets may be as well.
            for (std::int32_t stars = 1 + (chance(15) ? 1 : 0); stars > 0; --stars) {
                Object star;
                star.kind = kObjectStar;
                star.sector = Sector{6, 6};
                state.addObject(std::move(star), id);
            }
            for (std::int32_t p = 0; p < sizes.planetsPerSystem; ++p) {
                Object planet;
                // The chance is rolled first, so this draw is taken even when the data set has no
                // asteroid sizes.
                bool const field = chance(20) && !fields.empty();
                planet.kind = field ? kObjectAsteroidField : kObjectPlanet;
                planet.size = field ? pick(fields) : (planets.empty() ? std::string() : pick(planets));
                planet.atmosphere = pick(kAtmospheres);
                planet.sector = sector();
                // One of 0, 0.25, 0.5, 0.75 and 1.
                planet.conditions = static_cast<double>(between(0, 4)) / 4.0;
                // Percents in a normal game, amounts left in a finite one.
                std::int32_t const scale = state.options.finite_resources ? 1000 : 1;
                // A draw of 150 is stored as 150 in a normal game and as 150,000 in a finite one.
                planet.minerals = between(0, 200) * scale;
                planet.organics = between(0, 200) * scale;
                planet.radioactives = between(0, 200) * scale;
                state.addObject(std::move(planet), id);
            }
        }
    }

    // Apart from its random values, this fixes some roles by position: empires 0 and 1 get the
    // extreme stores, and the last empire is subject to the first. Only the last but one can be
    // out of the game, and only with four or more empires, so it is none of these. What it owns is
    // not cleared here; later stages still give it colonies and vehicles, and buildTurnSample
    // removes them.
    void empires(GameState& state, SampleSizes const& sizes) {
        auto const count = static_cast<std::size_t>(sizes.empires);
        for (std::int32_t e = 0; e < sizes.empires; ++e) {
            Empire empire;
            empire.id = EmpireId{e};
            empire.name = "Sample Empire " + std::to_string(e);
            empire.kind = chance(50) ? kEmpireComputer : kEmpireHuman;
            empire.race.name = "Sample Race " + std::to_string(e);
            empire.race.atmosphere = pick(kAtmospheres);
            for (std::int32_t& value : empire.race.characteristics) value = between(60, 160);
            // Zero to two traits, and the same one may be drawn twice.
            for (std::int32_t t = below(3); t > 0 && !rules_->racialTraits.empty(); --t)
                empire.race.traits.push_back(below(static_cast<std::int32_t>(rules_->racialTraits.size())));
            empire.race.culture = below(static_cast<std::int32_t>(rules_->cultures.size()));
            empire.research.tech_levels.resize(rules_->techAreas.size());
            for (std::int32_t& level : empire.research.tech_levels) level = below(6);
            empire.research.points = between(0, 50'000);
            empire.intelligence.points = between(0, 20'000);
            empire.stored = Resources{between(0, 150'000), between(0, 150'000), between(0, 150'000)};
            // Relations are indexed by the other empire's position. The entry for the empire
            // itself exists too and keeps its default values.
            empire.relations.resize(count);
            state.empires.push_back(std::move(empire));
        }
        // The caps: one store just under 2,000,000,000 and one over it.
        if (sizes.empires > 0) state.empires[0].stored.minerals = 1'999'990'000;
        // Still below 2,147,483,647, the largest signed 32-bit value, though not by much: adding
        // 50,000,000 more would pass it.
        if (sizes.empires > 1) state.empires[1].stored.organics = 2'100'000'000;

        Treaty const kTreaties[] = {Treaty::War,          Treaty::None,
                                    Treaty::NonAggression, Treaty::TradeAlliance,
                                    Treaty::TradeAndResearchAlliance, Treaty::Partnership};
        // Starting b at a + 1 visits each pair once, so four empires make six pairs.
        for (std::size_t a = 0; a < count; ++a)
            for (std::size_t b = a + 1; b < count; ++b) {
                // The bound must equal the number of entries in kTreaties.
                Treaty const treaty = kTreaties[below(6)];
                std::int32_t const turns = below(30);
                // The same treaty and turns are written in both directions, so the two sides
                // agree.
                for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
                    Relation& relation = state.empires[from].relations[to];
                    relation.contact = 1;
                    relation.treaty = static_cast<std::uint8_t>(treaty);
                    relation.trade_turns = turns;
                }
            }
        // The last empire is the subject of the first.
        if (count >= 3) {
            // Replaces the treaty drawn above for this pair in both directions, but keeps its
            // contact and trade turns. Only the dominant flag differs between the two sides.
            Relation& subject = state.empires[count - 1].relations[0];
            Relation& master = state.empires[0].relations[count - 1];
            subject.treaty = master.treaty = static_cast<std::uint8_t>(Treaty::Subjugation);
            master.dominant = 1;
            subject.dominant = 0;
        }
        // Now and then an empire is out of the game.
        if (count >= 4 && chance(30)) state.empires[count - 2].alive = 0;
    }

    // The design goes into the state's table and its id into the owner's list. Both are needed,
    // since colonies and vehicles pick only from the owner's list.
    void design(GameState& state, EmpireId owner, std::int32_t hull, std::vector<std::int32_t> components) {
        Design made;
        made.owner = owner;
        made.name = "Design " + std::to_string(state.designs.size());
        made.hull = hull;
        for (std::int32_t const component : components) made.entries.push_back(DesignEntry{component, -1});
        std::int32_t const id = state.addDesign(std::move(made));
        state.empires[static_cast<std::size_t>(owner.value)].designs.push_back(id);
    }

    // The same component can come up more than once, and neither the hull nor the owner's
    // technology is looked at.
    std::vector<std::int32_t> someComponents(std::int32_t low, std::int32_t high) {
        std::vector<std::int32_t> picked;
        for (std::int32_t n = between(low, high); n > 0; --n)
            picked.push_back(below(static_cast<std::int32_t>(rules_->components.size())));
        return picked;
    }

    // Per empire: warships, a yard ship, a miner, bases and units.
    void designs(GameState& state) {
        // The data set must have at least one ship hull, as five designs of each empire pick from
        // this list without a check. Bases and units are left out when it has none.
        std::vector<std::int32_t> const ships = hullsOf([](VehicleType t) { return t == VehicleType::Ship; });
        std::vector<std::int32_t> const bases = hullsOf([](VehicleType t) { return t == VehicleType::Base; });
        std::vector<std::int32_t> const units = hullsOf(
            [](VehicleType t) { return t != VehicleType::Ship && t != VehicleType::Base; });
        std::vector<std::int32_t> const yards = componentsWith(AbilityType::SpaceYard);
        std::vector<std::int32_t> const miners = componentsWith(AbilityType::RemoteResourceGenerationMinerals);
        for (std::size_t e = 0; e < state.empires.size(); ++e) {
            EmpireId const owner{static_cast<std::int32_t>(e)};
            for (int n = 0; n < 3; ++n) design(state, owner, pick(ships), someComponents(2, 6));
            std::vector<std::int32_t> yardShip = someComponents(1, 3);
            // The yard component is appended to the random ones, so the design has the ability
            // whatever was drawn.
            if (!yards.empty()) yardShip.push_back(pick(yards));
            design(state, owner, pick(ships), yardShip);
            std::vector<std::int32_t> miner = someComponents(1, 2);
            if (!miners.empty()) miner.push_back(pick(miners));
            design(state, owner, pick(ships), miner);
            if (!bases.empty()) design(state, owner, pick(bases), someComponents(1, 4));
            // Unit designs must stay the last two of an empire's list, because vehicles() looks
            // for a group's second design there.
            for (int n = 0; n < 2 && !units.empty(); ++n) design(state, owner, pick(units), someComponents(0, 2));
        }
    }

    void colonies(GameState& state, SampleSizes const& sizes) {
        // One list per ability, any of which may be empty. The draw below(8) further down must
        // match the number of lists.
        std::vector<std::vector<std::int32_t>> const kinds = {
            facilitiesWith(AbilityType::ResourceGenerationMinerals),
            facilitiesWith(AbilityType::ResourceGenerationOrganics),
            facilitiesWith(AbilityType::ResourceGenerationRadioactives),
            facilitiesWith(AbilityType::PointGenerationResearch),
            facilitiesWith(AbilityType::Spaceport),
            facilitiesWith(AbilityType::SpaceYard),
            facilitiesWith(AbilityType::SupplyGeneration),
            facilitiesWith(AbilityType::ResourceStorageMineral),
        };
        auto const count = static_cast<std::int32_t>(rules_->facilities.size());
        // Marks the empires that already have a homeworld. The first colony an empire gets becomes
        // it, so an empire without colonies has none.
        std::vector<bool> hasHome(state.empires.size(), false);
        // Walks a copy of the objects, so nothing written to the state in the loop can disturb the
        // iteration.
        for (Object const& object : std::vector<Object>(state.galaxy.objects)) {
            if ((object.kind != kObjectPlanet && object.kind != kObjectAsteroidField) || !chance(sizes.colonyPercent))
                continue;
            Colony colony;
            colony.planet = object.id;
            auto const owner = static_cast<std::size_t>(below(sizes.empires));
            colony.owner = EmpireId{static_cast<std::int32_t>(owner)};
            colony.anger = between(0, 100);
            colony.founded_turn = below(state.turn);
            // One colony in ten has no people at all.
            if (!chance(10)) colony.population.push_back(PopulationGroup{colony.owner, between(50, 4000)});
            for (std::int32_t f = between(0, 7); f > 0; --f) {
                std::vector<std::int32_t> const& kind = kinds[static_cast<std::size_t>(below(8))];
                // Four in five facilities come from the drawn ability list, the rest from the
                // whole data set. An empty list goes straight to the whole set, without rolling
                // the chance.
                colony.facilities.push_back(!kind.empty() && chance(80) ? pick(kind) : below(count));
            }
            if (!hasHome[owner]) {
                hasHome[owner] = true;
                colony.homeworld = 1;
                colony.anger = std::min(colony.anger, 80);
                state.empires[owner].home_system = object.system;
                state.empires[owner].home_sector = object.sector;
            }
            std::vector<std::int32_t> const& designs = state.empires[owner].designs;
            // Zero to three items. An empire without designs queues facilities only.
            for (std::int32_t q = below(4); q > 0; --q) {
                QueueItem item;
                if (chance(50) || designs.empty()) {
                    item.kind = kQueueItemFacility;
                    item.facility = below(count);
                } else {
                    item.kind = kQueueItemVehicle;
                    item.design = pick(designs);
                }
                item.count = between(1, 3);
                if (chance(20)) item.spent = Resources{between(0, 500), between(0, 500), 0};
                colony.queue.items.push_back(item);
            }
            colony.queue.on_hold = chance(10) ? 1 : 0;
            colony.queue.emergency = chance(10) ? 1 : 0;
            colony.cloaked = chance(5) ? 1 : 0;
            // Colonies are stored at the index of their planet's object id, so the vector must
            // already have a slot for that id.
            state.colonies[static_cast<std::size_t>(object.id.value)] = std::move(colony);
        }
    }

    // Owners are drawn at random, so an empire's share varies. Ships and bases get supply, status,
    // damage and queues, while units get a count and perhaps stacks.
    void vehicles(GameState& state, SampleSizes const& sizes) {
        // Many ships stand over colonies: blockades, guards and yards at work.
        std::vector<Location> colonised;
        // Two colonies in one sector put that location in the list twice, which makes it more
        // likely to be picked.
        for (std::optional<Colony> const& colony : state.colonies)
            if (colony) colonised.push_back(state.findObject(colony->planet)->location());
        for (std::int32_t i = 0; i < sizes.vehicles; ++i) {
            auto const owner = static_cast<std::size_t>(below(sizes.empires));
            std::vector<std::int32_t> const& designs = state.empires[owner].designs;
            if (designs.empty()) continue;
            Vehicle vehicle;
            vehicle.owner = EmpireId{static_cast<std::int32_t>(owner)};
            vehicle.design = pick(designs);
            vehicle.name = "Vessel " + std::to_string(i);
            vehicle.location = !colonised.empty() && chance(35) ? pick(colonised)
                                                                : Location{SystemId{below(sizes.systems)}, sector()};
            vehicle.built_turn = below(state.turn);
            // A design id is also its index in state.designs.
            Design const& design = state.designs[static_cast<std::size_t>(vehicle.design)];
            VehicleType const type = rules_->vehicleSizes[static_cast<std::size_t>(design.hull)].vehicleType;
            if (type != VehicleType::Ship && type != VehicleType::Base) {
                // A group of one design keeps no stacks; of two, one stack each.
                vehicle.count = between(1, 8);
                // The last design, or the one before it if the vehicle already has the last. With
                // ids 0 to 7, of which 6 and 7 are units, a group of 7 is joined by 6 and a group
                // of 6 by 7, so the two stacks never share a design.
                std::int32_t const other = designs.back() != vehicle.design ? designs.back() : designs.end()[-2];
                if (chance(40)) {
                    std::int32_t const more = between(1, 5);
                    // The first stack must take the count before it is raised, so that the stacks
                    // add up to it: a count of 5 and 3 more give stacks of 5 and 3 and a count of
                    // 8.
                    vehicle.stacks = {UnitStack{vehicle.design, vehicle.count}, UnitStack{other, more}};
                    vehicle.count += more;
                }
            } else {
                vehicle.supply = chance(25) ? 0 : between(1, 3000);
                // The second chance is rolled only if the first fails, so a ship is never both.
                if (chance(5)) vehicle.status = kVehicleMothballed;
                else if (chance(5)) vehicle.status = kVehicleCloaked;
                if (chance(10) && !design.entries.empty()) {
                    // One damage value per design entry, in the same order; just one of them is
                    // then set above zero.
                    vehicle.component_damage.assign(design.entries.size(), 0);
                    vehicle.component_damage[static_cast<std::size_t>(below(
                        static_cast<std::int32_t>(design.entries.size())))] = between(1, 50);
                }
                if (chance(30)) {
                    QueueItem item;
                    item.kind = kQueueItemVehicle;
                    item.design = pick(designs);
                    item.count = between(1, 2);
                    vehicle.queue.items.push_back(item);
                }
            }
            state.addVehicle(std::move(vehicle));
        }
    }

    RandomState random_;
    // Null until build sets it. The helpers that search the rules may run only after that.
    Rules const* rules_ = nullptr;
};

// --- Games run on for whole turns ---------------------------------------
// A sample game as it could stand after play, for the tests and benchmarks
// that run whole turns: what the engine keeps true between turns holds from
// the start (an empire out of the game owns nothing; anger lies within its
// bounds, fixed for emotionless races), and the empires have research and
// intelligence queues, fleets and seasoned crews. At least one empire is
// human, one computer-played and one emotionless.
inline GameState buildTurnSample(Rules const& rules, SampleSizes const& sizes, std::uint64_t seed) {
    GameState state = SampleStateBuilder(seed).build(rules, sizes);
    // A stream of its own, so changing the draws below leaves the state made by the builder as it
    // was for the same seed.
    RandomState random = RandomState::fromSeed(seed ^ 0x5EEDF00DULL);
    auto const below = [&random](std::size_t n) {
        return n == 0 ? std::size_t{0} : static_cast<std::size_t>(random.below(n));
    };
    std::size_t const empires = state.empires.size();
    if (empires > 0) state.empires[0].kind = kEmpireHuman;
    if (empires > 1) state.empires[1].kind = kEmpireComputer;
    // Pools at the cap, which the research and intelligence phases spend:
    // one just under it, one already past it.
    if (empires > 0) state.empires[0].intelligence.points = 2'100'000'000;
    if (empires > 1) state.empires[1].research.points = 1'999'999'000;
    // Runs from the last empire down to index 2 and stops at the first living one, so empires 0
    // and 1 keep their races. The trait replaces all others that race had. This must come before
    // the setAnger calls, so that they see the new race.
    for (std::size_t e = empires; e-- > 2;) {
        if (!state.empires[e].isAlive()) continue;
        for (std::size_t i = 0; i < rules.racialTraits.size(); ++i)
            if (rules.racialTraits[i].traitType == "Population Emotionless")
                state.empires[e].race.traits = {static_cast<std::int32_t>(i)};
        break;
    }

    for (std::optional<Colony>& colony : state.colonies) {
        if (!colony) continue;
        Empire const* const owner = state.findEmpire(colony->owner);
        // Resetting empties the slot but keeps it in the vector, so the other colonies stay at
        // their planets' indexes. For living owners the drawn anger is passed through the rules,
        // which may change it.
        if (owner == nullptr || !owner->isAlive()) colony.reset();
        else rules.setAnger(state, *colony, colony->anger);
    }
    for (Vehicle& vehicle : state.vehicles) {
        Empire const* const owner = state.findEmpire(vehicle.owner);
        // Only marked here, as removing vehicles inside the loop would upset the iteration. The
        // removal has to come before the crews and fleets below, which work with the vehicles that
        // remain.
        if (owner == nullptr || !owner->isAlive()) vehicle.count = 0;
    }
    state.removeDestroyedVehicles();

    for (Empire& empire : state.empires) {
        if (!empire.isAlive()) continue;
        std::vector<std::int32_t> areas(rules.techAreas.size());
        for (std::size_t i = 0; i < areas.size(); ++i) areas[i] = static_cast<std::int32_t>(i);
        // Between one item and twelve, but never more than there are areas: with three areas, one
        // to three.
        for (std::size_t n = 1 + below(std::min<std::size_t>(12, areas.size())); n > 0; --n) {
            std::size_t const at = below(areas.size());
            empire.research.queue.push_back(ResearchItem{areas[at], static_cast<std::int64_t>(below(2'000))});
            // Taking the area out of the pool keeps it from being queued twice.
            areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(at));
        }
        empire.research.spend_evenly = static_cast<std::uint8_t>(below(2));
        // Zero to twelve projects, and none if the data set has none. Unlike research areas, a
        // project can repeat.
        for (std::size_t n = below(13); n > 0 && !rules.intelProjects.empty(); --n) {
            IntelItem item;
            item.project = static_cast<std::int32_t>(below(rules.intelProjects.size()));
            std::string const& type = rules.intelProjects[static_cast<std::size_t>(item.project)].type;
            Empire const& target = state.empires[below(empires)];
            // If the draw hits the empire itself, or the type starts with "Intelligence", the item
            // keeps its default targets.
            if (target.id != empire.id && !type.starts_with("Intelligence")) {
                item.target_empire = target.id.value;
                std::vector<ObjectId> const planets = state.empireColonies(target.id);
                if (type.starts_with("Planet") && !planets.empty()) item.target_planet = planets[below(planets.size())].value;
                // The loop does not stop at a hit, so the last vehicle that rolls 0 becomes the
                // target. None may do so: with four vehicles that happens in about 32 percent of
                // cases.
                if (type.starts_with("Ship"))
                    for (Vehicle const& vehicle : state.vehicles)
                        if (vehicle.owner == target.id && below(4) == 0) item.target_vehicle = vehicle.id.value;
            }
            item.progress = static_cast<std::int64_t>(below(500));
            empire.intelligence.queue.push_back(item);
        }
    }

    // Ships of one owner join up in threes where the first of them stands;
    // every fourth vehicle has a seasoned crew.
    std::vector<std::vector<VehicleId>> ships(empires);
    for (std::size_t i = 0; i < state.vehicles.size(); ++i) {
        Vehicle& vehicle = state.vehicles[i];
        if (i % 4 == 0) {
            vehicle.experience = static_cast<std::int32_t>(below(51));
            // Fifty is the top, so no tenths are added there: 49 and 9 tenths can occur, 50 and 1
            // tenth cannot.
            vehicle.experience_tenths = vehicle.experience == 50 ? 0 : static_cast<std::int32_t>(below(10));
        }
        // Mothballed and cloaked ships, bases and units stay out of fleets. The draw comes last,
        // so only vehicles that qualify use one up.
        if (vehicle.status == kVehicleNormal && rules.vehicleType(state, vehicle) == VehicleType::Ship && below(3) == 0)
            ships[static_cast<std::size_t>(vehicle.owner.value)].push_back(vehicle.id);
    }
    for (std::size_t e = 0; e < empires; ++e) {
        // Only full threes form a fleet: seven ships make two, and the seventh stays alone.
        for (std::size_t first = 0; first + 2 < ships[e].size(); first += 3) {
            Fleet made;
            made.owner = EmpireId{static_cast<std::int32_t>(e)};
            made.name = "Fleet " + std::to_string(state.next_fleet_id);
            made.location = state.findVehicle(ships[e][first])->location;
            Fleet& fleet = state.addFleet(std::move(made));
            for (std::size_t m = first; m < first + 3; ++m) {
                Vehicle& member = *state.findVehicle(ships[e][m]);
                // The ship is moved to the fleet's place before it joins, so that every member
                // stands where its fleet does.
                member.location = fleet.location;
                fleet.add(member);
            }
        }
    }
    return state;
}

}  // namespace vastrel::game::testing
