#pragma once
// Tables an empire's analysis builds over the whole state: the strength
// other empires hold at each place, the planets in slot order and the
// colonies of each empire. A large
// game holds thousands of vehicles; these keep the analysis to one flat
// allocation each instead of a node per place or a sort of every vehicle.

#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace vastrel::game::ai {

// Saturating sums by place (system and sector), in the order added.
class PlaceSums {
public:
    // Room for `places` distinct places without growing.
    explicit PlaceSums(std::size_t places = 0);

    void add(Location const& place, std::int64_t amount);
    // 0 for a place nothing was added at.
    [[nodiscard]] std::int64_t at(Location const& place) const noexcept;

private:
    [[nodiscard]] std::size_t slotOf(std::uint64_t key) const noexcept;
    void grow();

    std::vector<std::uint64_t> keys_;
    std::vector<std::int64_t> sums_;
    std::size_t used_ = 0;
};

// GameState::findObject read in place: the analysis looks at every object
// of the galaxy, and the call outweighs the look.
[[nodiscard]] inline Object const* objectAt(GameState const& state, ObjectId id) noexcept {
    if (id.value < 0 || static_cast<std::size_t>(id.value) >= state.galaxy.objects.size()) return nullptr;
    return &state.galaxy.objects[static_cast<std::size_t>(id.value)];
}

// A planet as a system lists it.
struct ListedPlanet {
    ObjectId id;
    Object const* planet = nullptr;
};

// The planets of the galaxy's systems in the order of GameState::slotTable
// (its object entries that name a planet).
[[nodiscard]] std::vector<ListedPlanet> planetsBySlot(GameState const& state);

struct KeptPlanets;

// The computer players' planning lists the planets in slot order for every
// empire's analyses, over galaxies that are seldom written while it runs.
// Within a PlanetListScope the last list is kept with a share of the
// systems and objects it was made from, and planetsBySlot hands out a copy
// of it while the state asked still shares both: a write of either takes a
// private copy first, so a state that shares them has not changed them. The
// scores' memo holds the same shares over the same stretch. A scope opened
// within another keeps its own list until it ends.
class PlanetListScope {
public:
    PlanetListScope();
    ~PlanetListScope();
    PlanetListScope(PlanetListScope const&) = delete;
    PlanetListScope& operator=(PlanetListScope const&) = delete;

private:
    std::unique_ptr<KeptPlanets> kept_;
    KeptPlanets* outer_;
};

// The colonies of each empire of the state in slot order, from one walk
// over the colony slots: a pass that asks about every empire it has met in
// turn reads the asked one's colonies alone, not every slot of the galaxy
// again. It points into the state's colonies: keep it no longer than they
// stand unchanged.
class ColoniesByOwner {
public:
    explicit ColoniesByOwner(GameState const& state);
    // The colonies the empire owns; none for an id that names no empire.
    [[nodiscard]] std::span<Colony const* const> of(EmpireId owner) const noexcept;

private:
    std::vector<std::uint32_t> starts_;  // by empire id, with one past the last
    std::vector<Colony const*> colonies_;
};

}  // namespace vastrel::game::ai
