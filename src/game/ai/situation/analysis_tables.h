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
#include <optional>
#include <span>
#include <utility>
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

// A jump across a warp point into another system.
struct WarpLink {
    std::uint32_t warpPoint = 0;
    std::uint32_t destinationSystem = 0;

    friend bool operator==(WarpLink const&, WarpLink const&) = default;
};

// The jumps out of each system, by system id, in the order its objects list
// its warp points: those Galaxy::forEachLinkedSystem visits, without a walk
// over every object of the system.
using WarpLinks = std::vector<std::vector<WarpLink>>;

// The state's warp links, into the lists given (whose storage is reused).
void listWarpLinks(WarpLinks& links, GameState const& state);

// What the computer players' planning works out of the galaxy alone, for
// every empire's run, kept while the galaxy stands (see GalaxyListScope).
struct KeptGalaxyLists {
    SharedList<System> systems;  // shares of those they were worked out from
    SharedList<Object> objects;
    std::optional<std::vector<ListedPlanet>> planets;  // planetsBySlot
    std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> jumps;  // warpJumpsFrom, by the system asked
    std::optional<WarpLinks> warpLinks;
};

// The computer players' planning works out the same lists of the galaxy for
// every empire's analyses and runs, over galaxies that are seldom written
// while it plans. Within a GalaxyListScope they are kept with a share of
// the systems and objects they were worked out from, and handed out again
// while the state asked still shares both: a write of either takes a
// private copy first, so a state that shares them has not changed them. The
// scores' memo holds the same shares over the same stretch. A scope opened
// within another keeps lists of its own until it ends.
class GalaxyListScope {
public:
    GalaxyListScope();
    ~GalaxyListScope();
    GalaxyListScope(GalaxyListScope const&) = delete;
    GalaxyListScope& operator=(GalaxyListScope const&) = delete;

private:
    std::unique_ptr<KeptGalaxyLists> kept_;
    KeptGalaxyLists* outer_;
};

// The open scope's lists for the state's galaxy: those kept while the state
// still shares what they were worked out from, and emptied to start again
// from its galaxy otherwise; null outside a scope.
[[nodiscard]] KeptGalaxyLists* keptGalaxyLists(GameState const& state);

// The state's warp links: the open scope's, listed on the first ask, or
// outside a scope those listed into `own`.
[[nodiscard]] WarpLinks const& warpLinksOf(GameState const& state, WarpLinks& own);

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
