// Homeworlds and further starting planets of a new game, and the colonies
// the empires start with on them.

#include "game/galaxy/starting_planets.h"

#include "core/format.h"
#include "datafile/names.h"
#include "game/galaxy/galaxy_queries.h"
#include "game/galaxy/space_objects.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <optional>

namespace vastrel::game {
namespace {

// Further starting planets come from the home system and those linked to
// it; a second ring of links is searched when the quadrant holds more than
// this share (in tenths) of the data set's largest number of systems.
constexpr std::int64_t kCrowdedTenths = 6;
// New further planets keep off the outer ring of the sector grid.
constexpr std::uint8_t kFirstInnerSector = 1;
// The inner sectors run from 1 to kSectorMax - 1 in both directions.
constexpr std::uint8_t kLastInnerSector = kSectorMax - 1;
// A starting percent value is the setting's plus one of -4 to +5.
constexpr std::uint64_t kPercentSpread = 10;
// A draw of 0 to 9 less this gives -4 to +5, so a setting of 100 percent yields 96 to 105.
constexpr std::int64_t kPercentBelow = 4;

constexpr std::int64_t kDefaultStartingAmount = 20000;
constexpr std::int64_t kDefaultStartingPercent = 100;

// These two wishes are named because each is used twice: once for the fixed list and once for
// filling spare slots.
constexpr std::string_view kMineralsWish = "Resource Generation - Minerals";
constexpr std::string_view kResearchWish = "Point Generation - Research";

// The index is not checked, so the id must belong to an object already in the galaxy.
Object& objectOf(GameState& state, ObjectId id) { return state.galaxy.objects.edit()[static_cast<std::size_t>(id.value)]; }

bool isListed(std::span<ObjectId const> planets, ObjectId planet) {
    return std::find(planets.begin(), planets.end(), planet) != planets.end();
}

// What one empire's starting planets are looked for and settled with.
class EmpireHome {
public:
    // The homeworlds are those of all empires, not just this one's, because the search must keep
    // off the others' homes. The empire's id doubles as its index in that list and in the state's
    // empires.
    EmpireHome(Rules const& rules, GameState& state, std::span<ObjectId const> homeworlds, std::size_t empire)
        : rules_(rules), state_(state), homeworlds_(homeworlds), empire_(static_cast<std::int32_t>(empire)) {}

    void settle() {
        // The homeworld leads the list and so is settled first. The further planets are all found
        // before any of this empire's colonies exists.
        std::vector<ObjectId> planets{homeworlds_[static_cast<std::size_t>(empire_.value)]};
        std::int32_t const further = furtherPlanetCount();
        if (further > 0) {
            std::vector<ObjectId> const taken = furtherPlanets(further);
            planets.insert(planets.end(), taken.begin(), taken.end());
        }
        // Chosen once, before any colony is set up, so all of the empire's starting colonies build
        // from the same list.
        FacilityChoices const choices = facilityChoices();
        for (ObjectId const planet : planets) settleOn(planet, choices);
        // Goes planet by planet, so a system holding two of them is claimed twice over.
        for (ObjectId const planet : planets) empire().claimSystem(objectOf(state_, planet).system);
    }

private:
    // The facilities every starting colony gets, best first, and those that
    // fill its spare slots by turns.
    struct FacilityChoices {
        // In order of importance: a colony with little room gets only the front of this list.
        std::vector<std::uint32_t> first;
        std::optional<std::uint32_t> minerals;
        std::optional<std::uint32_t> research;
    };

    Empire& empire() { return state_.empires[static_cast<std::size_t>(empire_.value)]; }
    [[nodiscard]] Race const& race() const { return state_.empires[static_cast<std::size_t>(empire_.value)].race; }

    [[nodiscard]] std::int32_t furtherPlanetCount() const {
        if (state_.empires[static_cast<std::size_t>(empire_.value)].isNeutral()) return 0;
        // The option counts the homeworld: 3 starting planets mean 2 further ones, and 0 or a
        // negative number means none.
        return std::max(state_.options.starting_planets, 1) - 1;
    }

    [[nodiscard]] bool isHomeworld(ObjectId planet) const { return isListed(homeworlds_, planet); }

    // Another empire has a homeworld or a colony in the system.
    [[nodiscard]] bool othersLiveIn(SystemId system) const {
        // Empires are settled in turn, so those still to come have a homeworld but no colony yet.
        // The colony check below would miss them.
        for (std::size_t i = 0; i < homeworlds_.size(); ++i) {
            Object const* const planet = state_.findObject(homeworlds_[i]);
            if (i != static_cast<std::size_t>(empire_.value) && planet != nullptr && planet->system == system)
                return true;
        }
        // Finds the further planets of empires already settled, which the homeworld list does not
        // hold.
        for (ObjectId const id : state_.galaxy.systems[static_cast<std::size_t>(system.value)].objects) {
            Colony const* const colony = state_.findColony(id);
            if (colony != nullptr && colony->owner != empire_) return true;
        }
        return false;
    }

    // The home system, the systems linked to it and, in a crowded quadrant,
    // those linked to them, less those empires may not start in or (unless
    // systems may be shared) where others live. All of them are explored.
    std::vector<SystemId> candidateSystems(SystemId home) {
        Galaxy const& galaxy = state_.galaxy;
        std::vector<bool> listed(galaxy.systems.size(), false);
        std::vector<SystemId> systems{home};
        listed[static_cast<std::size_t>(home.value)] = true;
        // With a largest number of 100 systems, 60 give 600 against 600 and one ring, while 61
        // give 610 and two. The sum is done in 64 bits.
        int const rings = std::int64_t{10} * static_cast<std::int64_t>(galaxy.systems.size()) >
                                  kCrowdedTenths * std::int64_t{rules_.maxSystems()}
                              ? 2
                              : 1;
        for (int ring = 0; ring < rings; ++ring) {
            // Fixed before the ring starts, so systems found during it are not followed until the
            // next one. Without this a single ring would spread through everything linked.
            std::size_t const end = systems.size();
            for (std::size_t i = 0; i < end; ++i) {
                galaxy.forEachLinkedSystem(systems[i], [&](SystemId linked) {
                    auto const index = static_cast<std::size_t>(linked.value);
                    // Skips links that name no system of the galaxy, and systems already found, so
                    // each is listed once.
                    if (index >= listed.size() || listed[index]) return;
                    listed[index] = true;
                    systems.push_back(linked);
                });
            }
        }
        // Thinned out only after the rings are done, so a system ruled out here still leads to
        // those behind it. Home always stays, and the list is therefore never empty.
        std::erase_if(systems, [&](SystemId system) {
            if (system == home) return false;
            if (!empiresMayStartIn(rules_, galaxy.systems[static_cast<std::size_t>(system.value)])) return true;
            return !state_.options.same_system_allowed && othersLiveIn(system);
        });
        for (SystemId const system : systems) state_.markSystemSeen(empire_, system);
        return systems;
    }

    // The size counts only when all planets are to be the same size; otherwise atmosphere and
    // surface decide.
    [[nodiscard]] bool fitsRace(Object const& planet, std::int32_t size) const {
        return datafile::sameName(planet.atmosphere, race().atmosphere) &&
               sameSurface(planet.surface, race().native_surface) &&
               (!state_.options.all_planets_same_size || rules_.objectSizeNumber(planet) == size);
    }

    // Planets of the race's kind nobody holds, system by system in grid
    // order, then new planets in the inner sectors of the systems drawn.
    std::vector<ObjectId> furtherPlanets(std::int32_t wanted) {
        // The size a homeworld of this race would have, used to match existing planets and to make
        // new ones.
        std::int32_t const size = homeSize(rules_, normalHomePlanetValue(state_.options.home_planet_value),
                                           race().native_surface, race().atmosphere);
        SystemId const home = objectOf(state_, homeworlds_[static_cast<std::size_t>(empire_.value)]).system;
        std::vector<SystemId> const systems = candidateSystems(home);
        auto const count = static_cast<std::size_t>(wanted);
        std::vector<ObjectId> taken;
        for (SystemId const system : systems) {
            PlanetGrid const grid = planetGrid(state_.galaxy, system);
            for (std::optional<ObjectId> const& cell : grid.cells) {
                // Leaves only this grid. The systems that remain are still visited, but each stops
                // at its first cell.
                if (taken.size() == count) break;
                // A homeworld needs its own test because neither this empire's nor those of later
                // empires have colonies yet. The last test keeps a planet that appears in more
                // than one cell from being taken twice.
                if (!cell || state_.findColony(*cell) != nullptr || isHomeworld(*cell) || isListed(taken, *cell))
                    continue;
                if (fitsRace(objectOf(state_, *cell), size)) taken.push_back(*cell);
            }
        }
        // Each turn adds exactly one planet, so the count is always reached. The random state is
        // drawn from only when existing planets fall short.
        while (taken.size() < count) {
            taken.push_back(newPlanet(chooseSystem(systems), size));
            // The new planet's id lies past the end of the per-object lists until they grow, and
            // settleOn indexes the colonies by it.
            state_.growObjectLists();
        }
        return taken;
    }

    // The list always holds at least the home system, so the draw has a range above zero. A system
    // may be drawn more than once.
    SystemId chooseSystem(std::vector<SystemId> const& systems) {
        return systems[static_cast<std::size_t>(state_.random_state.below(systems.size()))];
    }

    // A planet of the race's kind in a free inner sector, or in any inner
    // sector when none is free.
    ObjectId newPlanet(SystemId system, std::int32_t size) {
        std::vector<Sector> inner = freeSectors(state_.galaxy, system);
        // Free sectors on the outer ring are dropped, so a system with only those free counts as
        // full and the new planet shares an inner sector.
        std::erase_if(inner, [](Sector sector) {
            return sector.x < kFirstInnerSector || sector.x > kLastInnerSector || sector.y < kFirstInnerSector ||
                   sector.y > kLastInnerSector;
        });
        Random& random = state_.random_state;
        Sector sector;
        if (inner.empty()) {
            constexpr std::uint64_t kInnerSpan = kLastInnerSector - kFirstInnerSector + 1;
            // Takes two draws, x before y, where a free sector takes one. Changing the number or
            // order of draws changes everything drawn after them.
            sector.x = static_cast<std::uint8_t>(random.below(kInnerSpan) + kFirstInnerSector);
            sector.y = static_cast<std::uint8_t>(random.below(kInnerSpan) + kFirstInnerSector);
        } else {
            sector = inner[static_cast<std::size_t>(random.below(inner.size()))];
        }
        return addPlanet(rules_, state_.galaxy, Location{system, sector}, race().native_surface, race().atmosphere,
                         state_.options.all_planets_same_size ? size : 0, state_.options.finite_resources, random);
    }

    // With finite resources every value is the setting's amount; otherwise
    // each is the setting's percent give or take a few, one draw each.
    void giveValues(ObjectId planet) {
        std::string_view const level = homePlanetValueLevel(state_.options.home_planet_value);
        Object& object = objectOf(state_, planet);
        std::array<std::int32_t*, 3> const values{&object.minerals, &object.organics, &object.radioactives};
        // Returns without a draw, so this option also changes what later random steps get.
        if (state_.options.finite_resources) {
            std::int64_t const amount = rules_.settings.integer(
                core::format("Plr Planet Value {} Resources", level), kDefaultStartingAmount);
            std::int32_t const value = clampTo32(rules_.clampPlanetValue(state_, amount));
            for (std::int32_t* const field : values) *field = value;
            return;
        }
        std::int64_t const base =
            rules_.settings.integer(core::format("Plr Planet Value {} Percent", level), kDefaultStartingPercent);
        // Drawn in the order minerals, organics, radioactives, which decides the value each
        // receives.
        for (std::int32_t* const field : values) {
            auto const spread = static_cast<std::int64_t>(state_.random_state.below(kPercentSpread)) - kPercentBelow;
            // In 64 bits: a setting near the ends of the range must not wrap.
            *field = clampTo32(rules_.clampPlanetValue(state_, saturatingAdd(base, spread)));
        }
    }

    [[nodiscard]] FacilityChoices facilityChoices() const {
        Empire const& own = state_.empires[static_cast<std::size_t>(empire_.value)];
        // Once nothing is left to research, the research facility is left out of both the fixed
        // list and the fill.
        bool const researching = !rules_.researchComplete(state_, own);
        FacilityChoices choices;
        auto const want = [&](std::string_view wish) {
            // A wish with no facility to meet it is passed over, so the list may be shorter than
            // the wishes.
            if (std::optional<std::uint32_t> const best = rules_.bestFacilityFor(own, wish))
                choices.first.push_back(*best);
        };
        if (!rules_.hasTrait(own.race, "No Spaceports")) want("Spaceport");
        want("Space Yard");
        want("Supply Generation");
        want(kMineralsWish);
        want("Resource Generation - Radioactives");
        want("Resource Generation - Organics");
        if (researching) want(kResearchWish);
        choices.minerals = rules_.bestFacilityFor(own, kMineralsWish);
        if (researching) choices.research = rules_.bestFacilityFor(own, kResearchWish);
        return choices;
    }

    static void addFacilities(Colony& colony, std::int32_t room, FacilityChoices const& choices) {
        // Compared as signed numbers, so a room of zero or less counts as full at once.
        auto const full = [&] { return static_cast<std::int64_t>(colony.facilities.size()) >= room; };
        for (std::uint32_t const facility : choices.first) {
            if (full()) return;
            colony.facilities.push_back(static_cast<std::int32_t>(facility));
        }
        // Without this the loop below would never end, as neither turn could add anything.
        if (!choices.minerals && !choices.research) return;
        // With 7 facilities placed and room for 10, the rest are minerals, research, minerals. If
        // one kind is lacking its turns add nothing and the other fills all the room.
        for (bool minerals = true; !full(); minerals = !minerals) {
            std::optional<std::uint32_t> const next = minerals ? choices.minerals : choices.research;
            if (next) colony.facilities.push_back(static_cast<std::int32_t>(*next));
        }
    }

    void settleOn(ObjectId planet, FacilityChoices const& choices) {
        Object& object = objectOf(state_, planet);
        // Needed for an empire with no further planets, since candidateSystems, which also marks
        // home, is not run for it.
        state_.markSystemSeen(empire_, object.system);
        std::erase_if(object.abilities, isAncientRuins);
        // Replaces whatever values the planet had, on existing and new planets alike.
        giveValues(planet);

        PlanetSize const* const size = rules_.planetSize(object);
        Colony colony;
        colony.planet = planet;
        colony.owner = empire_;
        colony.colony_type = kHomeworldColonyType;
        // Set on the further starting planets too, not just the true homeworld.
        colony.homeworld = 1;
        // The colony starts full, with a single group of the owner's people. A planet whose size
        // the rules do not know starts with 0.
        colony.population.push_back(PopulationGroup{empire_, size != nullptr ? size->maxPopulation : 0});
        std::optional<Colony>& slot = state_.colonies[static_cast<std::size_t>(planet.value)];
        slot = std::move(colony);
        // The colony is already in its slot when its room is asked for, with its people but no
        // facilities. Detection is updated last, once the facilities stand.
        addFacilities(*slot, rules_.maxFacilities(state_, *slot), choices);
        rules_.updateColonyDetection(*slot);
    }

    Rules const& rules_;
    GameState& state_;
    std::span<ObjectId const> homeworlds_;
    EmpireId empire_;
};

}  // namespace

std::int32_t normalHomePlanetValue(std::int32_t value) noexcept { return value == 0 || value == 2 ? value : 1; }

std::string_view homePlanetValueLevel(std::int32_t value) noexcept {
    switch (normalHomePlanetValue(value)) {
        case 0: return "Low";
        case 2: return "High";
        default: return "Medium";
    }
}

HomeworldOptions homeworldOptions(GameOptions const& options, GalaxyMap const* map, bool hooksActive,
                                  std::size_t systemCount) {
    HomeworldOptions made;
    made.evenlyDistributed = options.evenly_distributed;
    made.sameSystemAllowed = options.same_system_allowed;
    made.homePlanetValue = normalHomePlanetValue(options.home_planet_value);
    made.finiteResources = options.finite_resources;
    made.allPlanetsSameSize = options.all_planets_same_size;
    if (map != nullptr) {
        made.startingPoints = map->starts;
        if (hooksActive) {
            std::erase_if(made.startingPoints, [systemCount](StartingPoint const& point) {
                // Read as unsigned, a negative id becomes a huge number, so this one test drops it
                // along with ids past the end: with 50 systems both -1 and 50 go.
                return static_cast<std::uint32_t>(point.location.system.value) >= systemCount;
            });
        }
    }
    return made;
}

core::Result<std::vector<ObjectId>, std::string> placeGameHomeworlds(Rules const& rules, GameState& state,
                                                                     std::span<HomeRequest const> requests,
                                                                     HomeworldOptions const& options) {
    auto placed = placeHomeworlds(state.galaxy, rules, requests, options, state.random_state, &state.starting_points);
    // A refusal returns before the lists are grown or any empire is given a home.
    if (!placed) return placed;
    state.growObjectLists();
    std::vector<ObjectId> const& homeworlds = placed.value();
    // Homeworlds and empires are paired by index, so any surplus on either side is left alone.
    std::size_t const count = std::min(homeworlds.size(), state.empires.size());
    for (std::size_t i = 0; i < count; ++i) {
        Object const& planet = objectOf(state, homeworlds[i]);
        state.empires[i].home_system = planet.system;
        state.empires[i].home_sector = planet.sector;
    }
    return placed;
}

// The order of empires matters: each takes planets and draws random numbers before the next, so
// earlier ones have first pick of the planets nearby.
void settleStartingPlanets(Rules const& rules, GameState& state, std::span<ObjectId const> homeworlds) {
    std::size_t const count = std::min(homeworlds.size(), state.empires.size());
    for (std::size_t empire = 0; empire < count; ++empire) {
        // An empire whose homeworld id names no object is passed over and gets no colonies at all.
        if (state.findObject(homeworlds[empire]) == nullptr) continue;
        EmpireHome(rules, state, homeworlds, empire).settle();
    }
}

}  // namespace vastrel::game
