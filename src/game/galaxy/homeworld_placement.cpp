// The homeworlds of a new game: the map's starting points first, then the
// fitting planets of the quadrant, then planets added for the races that
// found none.

#include "game/galaxy/homeworld_placement.h"

#include "core/format.h"
#include "datafile/names.h"
#include "game/galaxy/galaxy_queries.h"
#include "game/galaxy/space_objects.h"
#include "game/galaxy/system_contents.h"
#include "game/numbers/roman_numeral.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace vastrel::game {
namespace {

constexpr std::int32_t kLargestPlanetSize = 5;  // Huge
// How often the last resort looks for a system empires may start in before
// it takes any system.
constexpr int kLastResortTries = 2000;
// A homeworld this many jumps closer than the spacing threshold still
// counts as too close.
constexpr std::int32_t kSpacingSlack = 2;

// The list must not be empty; the callers here check that first. The draw picks by position, so
// both the number of calls and the order of a list decide which homeworlds a seed gives.
template <typename T>
T const& chooseOne(std::vector<T> const& candidates, Random& random) {
    return candidates[static_cast<std::size_t>(random.below(candidates.size()))];
}

// The least home size the home planet value asks for.
std::int32_t leastHomeSize(std::int32_t homePlanetValue) noexcept {
    switch (homePlanetValue) {
        case 0: return 2;  // Small
        case 2: return 4;  // Large
        default: return 3;  // Medium
    }
}

bool onGrid(Sector sector) noexcept { return sector.x <= kSectorMax && sector.y <= kSectorMax; }

// The sectors of the system's grid holding a planet.
std::int32_t occupiedSectors(Galaxy const& galaxy, SystemId system) {
    PlanetGrid const grid = planetGrid(galaxy, system);
    return static_cast<std::int32_t>(std::count_if(grid.cells.begin(), grid.cells.end(),
                                                   [](std::optional<ObjectId> const& cell) { return cell.has_value(); }));
}

// The sectors of the system's grid that hold no planet, in row order; other
// kinds of objects leave a sector free.
std::vector<Sector> sectorsWithoutPlanet(Galaxy const& galaxy, SystemId system) {
    PlanetGrid const grid = planetGrid(galaxy, system);
    std::vector<Sector> free;
    // Rows are the outer loop, so the list runs (0,0), (1,0), (2,0) and so on. chooseOne picks by
    // position, so another order would give another sector for the same draw.
    for (int y = 0; y < kSectorGridSize; ++y) {
        for (int x = 0; x < kSectorGridSize; ++x) {
            if (!grid.at(x, y)) free.push_back(Sector{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)});
        }
    }
    return free;
}

// The run of one placement.
class Placement {
public:
    Placement(Galaxy& galaxy, Rules const& rules, std::span<HomeRequest const> requests,
              HomeworldOptions const& options, Random& random)
        : galaxy_(galaxy),
          rules_(rules),
          requests_(requests),
          options_(options),
          random_(random),
          systemCount_(static_cast<std::uint32_t>(galaxy.systems.size())),
          homeworlds_(requests.size(), ObjectId::none()),
          used_(galaxy.systems.size(), false) {
        // Systems per empire, rounded down; the max keeps an empty request list from dividing by
        // zero. For 100 systems and 8 empires it is 12, which gives far_ = 48 / 5 = 9 and near_ =
        // 6.
        std::uint32_t const per = systemCount_ / static_cast<std::uint32_t>(std::max<std::size_t>(requests.size(), 1));
        far_ = static_cast<std::int32_t>(4 * per / 5);
        near_ = static_cast<std::int32_t>(per / 2);
    }

    // The empires that get a starting point are settled before the others look for a planet, so
    // the second round can keep its distance from them too. The result is moved out at the end, so
    // an object can run only once.
    std::vector<ObjectId> run(std::vector<StartingPoint>* leftover) {
        sortStartingPoints(leftover);
        std::vector<StartingPoint> const drawn = firstRound();
        if (leftover != nullptr) {
            for (StartingPoint const& point : drawn) {
                // One copy is removed per drawn point: if the map lists the same open point twice,
                // the second copy stays. Points assigned to an empire stay as well, since drawn
                // holds only those taken from the pool.
                auto const found = std::find(leftover->begin(), leftover->end(), point);
                if (found != leftover->end()) leftover->erase(found);
            }
        }
        for (std::size_t empire = 0; empire < requests_.size(); ++empire) {
            if (homeworlds_[empire].isNone()) secondRound(empire);
        }
        return std::move(homeworlds_);
    }

private:
    [[nodiscard]] bool validPoint(StartingPoint const& point) const noexcept {
        // The cast turns a negative system number into a very large one, -1 into 4294967295, so
        // this single comparison refuses numbers below zero and past the end alike.
        return static_cast<std::uint32_t>(point.location.system.value) < systemCount_ && onGrid(point.location.sector);
    }

    // The points open to anyone go to the pool; a point of an empire is its
    // assignment, a later one replacing an earlier one.
    void sortStartingPoints(std::vector<StartingPoint>* leftover) {
        assigned_.assign(requests_.size(), std::nullopt);
        // The list is emptied before the starting points are read, so leftover must not be the
        // options' own list.
        if (leftover != nullptr) leftover->clear();
        for (StartingPoint const& point : options_.startingPoints) {
            if (!validPoint(point)) continue;
            if (leftover != nullptr) leftover->push_back(point);
            // Player -1 marks a point open to anyone. A number with no matching request, such as
            // player 5 among 3 empires, goes to neither the pool nor an assignment but still
            // stands in leftover.
            if (point.player == -1) {
                pool_.push_back(point);
            } else if (point.player >= 0 && static_cast<std::size_t>(point.player) < requests_.size()) {
                assigned_[static_cast<std::size_t>(point.player)] = point;
            }
        }
    }

    // The empires with a starting point settle on it; gives the points drawn
    // from the pool.
    std::vector<StartingPoint> firstRound() {
        std::vector<Location> taken;
        std::vector<StartingPoint> drawn;
        auto const isTaken = [&taken](Location const& place) {
            return std::find(taken.begin(), taken.end(), place) != taken.end();
        };
        // Empires go in request order. If an earlier one draws a pool point at a location assigned
        // to a later one, the later one finds it taken and draws from the pool itself.
        for (std::size_t empire = 0; empire < requests_.size(); ++empire) {
            std::optional<StartingPoint> point = assigned_[empire];
            if (point && isTaken(point->location)) point.reset();
            if (!point) {
                std::vector<std::size_t> open;
                for (std::size_t i = 0; i < pool_.size(); ++i) {
                    if (!isTaken(pool_[i].location)) open.push_back(i);
                }
                // Without an open point nothing is drawn and the empire's homeworld stays none,
                // which is how run knows to give it a second round.
                if (open.empty()) continue;
                std::size_t const chosen = chooseOne(open, random_);
                point = pool_[chosen];
                pool_.erase(pool_.begin() + static_cast<std::ptrdiff_t>(chosen));
                drawn.push_back(*point);
            }
            taken.push_back(point->location);
            settle(empire, planetAtPoint(empire, point->location));
        }
        return drawn;
    }

    // The first planet of the point's sector, made fit for the race's
    // breathing; a new planet when the sector holds none.
    ObjectId planetAtPoint(std::size_t empire, Location const& place) {
        HomeRequest const& request = requests_[empire];
        for (ObjectId const id : galaxy_.systems[static_cast<std::size_t>(place.system.value)].objects) {
            auto const index = static_cast<std::size_t>(id.value);
            if (index >= galaxy_.objects.size()) continue;
            Object& planet = galaxy_.objects.edit()[index];
            if (planet.kind != kObjectPlanet || planet.sector != place.sector) continue;
            // The atmosphere alone decides: a planet that already has the race's is kept
            // unchanged, even if its surface differs.
            if (!datafile::sameName(planet.atmosphere, request.atmosphere)) convert(planet, request);
            return id;
        }
        return addPlanet(rules_, galaxy_, place, request.surface, request.atmosphere, sameSizeWanted(empire),
                         options_.finiteResources, random_);
    }

    // The planet takes the race's surface and atmosphere and a sector type
    // of them, keeping its size, name, values and conditions.
    void convert(Object& planet, HomeRequest const& request) {
        std::vector<std::uint32_t> candidates =
            rules_.sectTypesFor(kObjectPlanet, rules_.objectSizeNumber(planet), request.surface, request.atmosphere);
        if (candidates.empty()) candidates = rules_.sectTypesFor(kObjectPlanet, 0, request.surface, request.atmosphere);
        if (!candidates.empty()) {
            // Applying the sector type sets a size too, so the old one is kept aside and put back.
            // A Huge planet that finds only a Small type takes that type and stays Huge.
            std::string const size = planet.size;
            rules_.applySectType(planet, chooseOne(candidates, random_));
            planet.size = size;
        }
        planet.surface = request.surface;
        planet.atmosphere = request.atmosphere;
    }

    // The size an added homeworld must have: 0 (any) unless every homeworld
    // must have the home size.
    [[nodiscard]] std::int32_t sameSizeWanted(std::size_t empire) const {
        return options_.allPlanetsSameSize ? homeSizeOf(empire) : 0;
    }

    [[nodiscard]] std::int32_t homeSizeOf(std::size_t empire) const {
        HomeRequest const& request = requests_[empire];
        return homeSize(rules_, options_.homePlanetValue, request.surface, request.atmosphere);
    }

    // Every homeworld passes through here, and the three records belong together: homeworlds_ lets
    // the second round pass over planets already given, used_ keeps systems from being shared, and
    // placedDistances_ feeds the spacing test. The distances are worked out once, so later tests
    // are plain lookups.
    void settle(std::size_t empire, ObjectId planet) {
        homeworlds_[empire] = planet;
        SystemId const system = galaxy_.objects[static_cast<std::size_t>(planet.value)].system;
        auto const index = static_cast<std::size_t>(system.value);
        if (index < used_.size()) used_[index] = true;
        placedDistances_.push_back(galaxy_.jumpDistances(system));
    }

    [[nodiscard]] bool isHomeworld(ObjectId planet) const noexcept {
        return std::find(homeworlds_.begin(), homeworlds_.end(), planet) != homeworlds_.end();
    }

    // Asked only by the second round and the last resort. A starting point of the map is used
    // without it, so it can put an empire into a system whose type does not allow starts, or into
    // one already used.
    [[nodiscard]] bool mayStartIn(std::uint32_t system) const noexcept {
        return empiresMayStartIn(rules_, galaxy_.systems[system]) && (options_.sameSystemAllowed || !used_[system]);
    }

    // With a threshold of 9, a system 7 jumps away is too near (7 + 2 <= 9) and one 8 jumps away
    // is not. A negative distance never counts as near. With fewer than three systems per empire
    // the thresholds are at most 1, so the test refuses nothing.
    [[nodiscard]] bool nearAHomeworld(std::uint32_t system, std::int32_t threshold) const noexcept {
        return std::any_of(placedDistances_.begin(), placedDistances_.end(), [&](std::vector<std::int32_t> const& jumps) {
            std::int32_t const d = jumps[system];
            return d >= 0 && d + kSpacingSlack <= threshold;
        });
    }

    // The fitting planets of one pass: homeworld-sized ones kept far from
    // the others, then nearer, then (unless every homeworld must have the
    // home size) of any size anywhere.
    [[nodiscard]] std::vector<ObjectId> candidatesOfPass(std::size_t empire, int pass, std::int32_t size) const {
        HomeRequest const& request = requests_[empire];
        // Passes 0 and 1 differ only in their threshold, so without even distribution they give
        // the same list. When homeworlds must have the home size, pass 2 drops only the spacing.
        // mayStartIn, the atmosphere and the surface count in all three.
        bool const spaced = pass < 2 && options_.evenlyDistributed;
        bool const sized = pass < 2 || options_.allPlanetsSameSize;
        std::vector<ObjectId> candidates;
        for (std::uint32_t system = 0; system < systemCount_; ++system) {
            if (!mayStartIn(system)) continue;
            if (spaced && nearAHomeworld(system, pass == 0 ? far_ : near_)) continue;
            for (ObjectId const id : galaxy_.systems[system].objects) {
                auto const index = static_cast<std::size_t>(id.value);
                if (index >= galaxy_.objects.size()) continue;
                Object const& planet = galaxy_.objects[index];
                // isHomeworld matters when a system may be shared: without it a second empire
                // could be given the same planet.
                if (planet.kind != kObjectPlanet || !datafile::sameName(planet.atmosphere, request.atmosphere) ||
                    !sameSurface(planet.surface, request.surface) || isHomeworld(id))
                    continue;
                if (sized && rules_.objectSizeNumber(planet) != size) continue;
                candidates.push_back(id);
            }
        }
        return candidates;
    }

    void secondRound(std::size_t empire) {
        std::int32_t const size = homeSizeOf(empire);
        for (int pass = 0; pass < 3; ++pass) {
            std::vector<ObjectId> const candidates = candidatesOfPass(empire, pass, size);
            if (!candidates.empty()) {
                settle(empire, chooseOne(candidates, random_));
                return;
            }
        }
        settle(empire, lastResort(empire));
    }

    // A new planet in a system empires may start in, found by chance, or in
    // any system when chance finds none.
    ObjectId lastResort(std::size_t empire) {
        std::optional<std::uint32_t> system;
        // How many draws this takes depends on the galaxy, but the same galaxy and seed repeat
        // them. The system count must not be zero, which placeHomeworlds ensures.
        for (int tries = 0; tries < kLastResortTries && !system; ++tries) {
            auto const drawn = static_cast<std::uint32_t>(random_.below(systemCount_));
            if (mayStartIn(drawn)) system = drawn;
        }
        // This draw does not ask mayStartIn, so the empire can end up in a system already used
        // even when sharing is off.
        if (!system) system = static_cast<std::uint32_t>(random_.below(systemCount_));
        SystemId const id = galaxy_.systems[*system].id;
        std::vector<Sector> const free = sectorsWithoutPlanet(galaxy_, id);
        Sector sector;
        if (!free.empty()) {
            sector = chooseOne(free, random_);
        } else {
            sector.x = static_cast<std::uint8_t>(random_.below(kSectorGridSize));
            sector.y = static_cast<std::uint8_t>(random_.below(kSectorGridSize));
        }
        HomeRequest const& request = requests_[empire];
        return addPlanet(rules_, galaxy_, Location{id, sector}, request.surface, request.atmosphere,
                         sameSizeWanted(empire), options_.finiteResources, random_);
    }

    Galaxy& galaxy_;
    Rules const& rules_;
    std::span<HomeRequest const> requests_;
    HomeworldOptions const& options_;
    Random& random_;
    std::uint32_t systemCount_;
    // Spacing thresholds in jumps: far_ for the first pass, near_ for the second.
    std::int32_t far_ = 0;
    std::int32_t near_ = 0;
    std::vector<ObjectId> homeworlds_;
    std::vector<bool> used_;  // by system: holds a homeworld
    std::vector<std::vector<std::int32_t>> placedDistances_;  // jumps from each homeworld's system
    std::vector<StartingPoint> pool_;
    std::vector<std::optional<StartingPoint>> assigned_;
};

}  // namespace

bool empiresMayStartIn(Rules const& rules, System const& system) noexcept {
    auto const type = static_cast<std::uint32_t>(system.type);
    return type < rules.systemTypes.size() && rules.systemTypes[type].empiresCanStartIn;
}

std::int32_t homeSize(Rules const& rules, std::int32_t homePlanetValue, std::string_view surface,
                      std::string_view atmosphere) {
    std::int32_t const least = leastHomeSize(homePlanetValue);
    // The first size that fits is the smallest. If it is 1 and the least is 3, the answer is 3,
    // even when no sector type of size 3 fits; addPlanet then falls back to any size. If it is 5,
    // the answer stays 5.
    for (std::int32_t size = 1; size <= kLargestPlanetSize; ++size) {
        if (!rules.sectTypesFor(kObjectPlanet, size, surface, atmosphere).empty()) return std::max(size, least);
    }
    return least;
}

ObjectId addPlanet(Rules const& rules, Galaxy& galaxy, Location const& place, std::string_view surface,
                   std::string_view atmosphere, std::int32_t sizeNumber, bool finiteResources, Random& random) {
    // The steps loosen in turn: the wanted size, then any size, then any planet type whatever its
    // surface and atmosphere. If even that is empty, the planet is made without a sector type.
    std::vector<std::uint32_t> candidates = rules.sectTypesFor(kObjectPlanet, sizeNumber, surface, atmosphere);
    if (candidates.empty()) candidates = rules.sectTypesFor(kObjectPlanet, 0, surface, atmosphere);
    if (candidates.empty()) candidates = rules.sectTypesFor(kObjectPlanet, 0, {}, {});

    Object planet;
    planet.kind = kObjectPlanet;
    planet.sector = place.sector;
    if (!candidates.empty()) rules.applySectType(planet, chooseOne(candidates, random));
    // Written after the sector type has been applied, so that a type from the last step still
    // yields the race's surface and atmosphere.
    planet.surface = std::string(surface);
    planet.atmosphere = std::string(atmosphere);
    rules.rollPlanetValues(planet, finiteResources, random);
    auto const system = static_cast<std::uint32_t>(place.system.value);
    // The planet is not in the galaxy yet, so the count leaves it out and one is added: with
    // planets in two sectors the new one gets the numeral III. The name must therefore be made
    // before addObjectToSystem.
    planet.name = core::format("{} {}", galaxy.systems[system].name,
                               romanNumeral(occupiedSectors(galaxy, place.system) + 1));
    return addObjectToSystem(galaxy, system, std::move(planet));
}

core::Result<std::vector<ObjectId>, std::string> placeHomeworlds(Galaxy& galaxy, Rules const& rules,
                                                                 std::span<HomeRequest const> requests,
                                                                 HomeworldOptions const& options, Random& random,
                                                                 std::vector<StartingPoint>* leftover) {
    using Outcome = core::Result<std::vector<ObjectId>, std::string>;
    // Checked before a Placement exists, so a refusal leaves the random state and leftover
    // untouched. An empty request list is no failure: it succeeds with no homeworlds, and leftover
    // is still filled.
    if (galaxy.systems.empty()) return Outcome::failure(kNoSystemsRefusal);
    Placement placement(galaxy, rules, requests, options, random);
    return Outcome::success(placement.run(leftover));
}

}  // namespace vastrel::game
