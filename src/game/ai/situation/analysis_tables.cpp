#include "game/ai/situation/analysis_tables.h"

#include "game/numbers/saturating.h"

#include <algorithm>
#include <bit>
#include <optional>

namespace vastrel::game::ai {
namespace {

// Packed places never reach this: the system takes 32 bits above the
// sector's 16.
constexpr std::uint64_t kFree = ~std::uint64_t{0};
constexpr std::size_t kLeastRoom = 16;
// The planets are placed by slot while their highest slot is below this
// many for each planet: the slots are shared with every other object and
// vehicle, a few times the planets' count.
constexpr std::size_t kSlotSpread = 32;
constexpr std::size_t kAnySlotsBelow = 1024;

std::uint64_t keyOf(Location const& place) noexcept {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(place.system.value)) << 16 |
           static_cast<std::uint64_t>(place.sector.x) << 8 | static_cast<std::uint64_t>(place.sector.y);
}

}  // namespace

PlaceSums::PlaceSums(std::size_t places) {
    std::size_t const room = std::bit_ceil(std::max(kLeastRoom, places * 2));
    keys_.assign(room, kFree);
    sums_.assign(room, 0);
}

std::size_t PlaceSums::slotOf(std::uint64_t key) const noexcept {
    std::size_t const mask = keys_.size() - 1;
    std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 17) & mask;
    while (keys_[slot] != key && keys_[slot] != kFree) slot = (slot + 1) & mask;
    return slot;
}

void PlaceSums::grow() {
    std::vector<std::uint64_t> keys = std::move(keys_);
    std::vector<std::int64_t> sums = std::move(sums_);
    keys_.assign(keys.size() * 2, kFree);
    sums_.assign(keys.size() * 2, 0);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == kFree) continue;
        std::size_t const slot = slotOf(keys[i]);
        keys_[slot] = keys[i];
        sums_[slot] = sums[i];
    }
}

void PlaceSums::add(Location const& place, std::int64_t amount) {
    std::uint64_t const key = keyOf(place);
    std::size_t slot = slotOf(key);
    if (keys_[slot] == kFree) {
        if ((used_ + 1) * 2 > keys_.size()) {
            grow();
            slot = slotOf(key);
        }
        keys_[slot] = key;
        ++used_;
    }
    sums_[slot] = saturatingAdd(sums_[slot], amount);
}

std::int64_t PlaceSums::at(Location const& place) const noexcept {
    std::size_t const slot = slotOf(keyOf(place));
    return keys_[slot] == kFree ? 0 : sums_[slot];
}

namespace {

std::vector<ListedPlanet> listPlanetsBySlot(GameState const& state) {
    // The slot table's vehicles sort after objects of the same slot and
    // are never planets, so ordering the planets alone keeps their order:
    // by unsigned slot, then id. Slots are handed out small and one to a
    // thing, so the planets are placed straight by slot into a table; a
    // slot far above their count or held twice (a state edited by hand)
    // sends them through a sort of one key instead (the id's sign bit
    // flipped, so that its order is the signed one). Equal keys are the
    // same id, so the same entry.
    struct Keyed {
        std::uint64_t key;
        ListedPlanet planet;
    };
    std::vector<Keyed> keyed;
    // Room for every object, not to grow the list again and again.
    keyed.reserve(state.galaxy.objects.size());
    std::uint32_t highest = 0;
    for (System const& system : state.galaxy.systems) {
        for (ObjectId const id : system.objects) {
            Object const* const object = objectAt(state, id);
            if (object == nullptr || object->kind != kObjectPlanet) continue;
            auto const slot = static_cast<std::uint32_t>(object->slot);
            highest = std::max(highest, slot);
            keyed.push_back(Keyed{static_cast<std::uint64_t>(slot) << 32 |
                                      (static_cast<std::uint32_t>(id.value) ^ 0x8000'0000U),
                                  ListedPlanet{id, object}});
        }
    }
    std::vector<ListedPlanet> planets;
    planets.reserve(keyed.size());
    if (static_cast<std::size_t>(highest) <= kAnySlotsBelow + keyed.size() * kSlotSpread) {
        constexpr std::uint32_t kEmpty = ~std::uint32_t{0};
        std::vector<std::uint32_t> bySlot(static_cast<std::size_t>(highest) + 1, kEmpty);
        bool shared = false;
        for (std::size_t index = 0; index < keyed.size() && !shared; ++index) {
            std::uint32_t& place = bySlot[static_cast<std::size_t>(keyed[index].key >> 32)];
            shared = place != kEmpty;
            place = static_cast<std::uint32_t>(index);
        }
        if (!shared) {
            for (std::uint32_t const index : bySlot)
                if (index != kEmpty) planets.push_back(keyed[index].planet);
            return planets;
        }
    }
    auto const before = [](Keyed const& a, Keyed const& b) noexcept { return a.key < b.key; };
    if (!std::is_sorted(keyed.begin(), keyed.end(), before)) std::sort(keyed.begin(), keyed.end(), before);
    for (Keyed const& entry : keyed) planets.push_back(entry.planet);
    return planets;
}

}  // namespace

namespace {

thread_local KeptGalaxyLists* openLists = nullptr;

}  // namespace

GalaxyListScope::GalaxyListScope() : kept_(std::make_unique<KeptGalaxyLists>()), outer_(openLists) {
    openLists = kept_.get();
}

GalaxyListScope::~GalaxyListScope() { openLists = outer_; }

KeptGalaxyLists* keptGalaxyLists(GameState const& state) {
    KeptGalaxyLists* const kept = openLists;
    if (kept == nullptr) return nullptr;
    Galaxy const& galaxy = state.galaxy;
    if (!kept->systems.sharesWith(galaxy.systems) || !kept->objects.sharesWith(galaxy.objects)) {
        kept->systems = galaxy.systems;
        kept->objects = galaxy.objects;
        kept->planets.reset();
        kept->jumps.clear();
        kept->warpLinks.reset();
    }
    return kept;
}

void listWarpLinks(WarpLinks& links, GameState const& state) {
    Galaxy const& galaxy = state.galaxy;
    links.resize(galaxy.systems.size());
    for (std::size_t system = 0; system < galaxy.systems.size(); ++system) {
        links[system].clear();
        for (ObjectId const id : galaxy.systems[system].objects) {
            Object const* const object = objectAt(state, id);
            if (object == nullptr || object->kind != kObjectWarpPoint || object->destination.isNone()) continue;
            Object const* const far = objectAt(state, object->destination);
            if (far == nullptr) continue;
            links[system].push_back(WarpLink{static_cast<std::uint32_t>(id.value),
                                             static_cast<std::uint32_t>(far->system.value)});
        }
    }
}

WarpLinks const& warpLinksOf(GameState const& state, WarpLinks& own) {
    KeptGalaxyLists* const kept = keptGalaxyLists(state);
    if (kept == nullptr) {
        listWarpLinks(own, state);
        return own;
    }
    if (!kept->warpLinks) listWarpLinks(kept->warpLinks.emplace(), state);
    return *kept->warpLinks;
}

std::vector<ListedPlanet> planetsBySlot(GameState const& state) {
    KeptGalaxyLists* const kept = keptGalaxyLists(state);
    if (kept == nullptr) return listPlanetsBySlot(state);
    // The entries point into the shared objects: those of the state asked.
    if (!kept->planets) kept->planets = listPlanetsBySlot(state);
    return *kept->planets;
}

ColoniesByOwner::ColoniesByOwner(GameState const& state) {
    std::size_t const empires = state.empires.size();
    auto const ownerOf = [empires](Colony const& colony) noexcept {
        std::int32_t const owner = colony.owner.value;
        return owner >= 0 && static_cast<std::size_t>(owner) < empires ? static_cast<std::size_t>(owner) : empires;
    };
    // Counted first, then placed: one list for every empire.
    starts_.assign(empires + 2, 0);
    for (std::optional<Colony> const& slot : state.colonies)
        if (slot) ++starts_[ownerOf(*slot) + 1];
    for (std::size_t owner = 1; owner < starts_.size(); ++owner) starts_[owner] += starts_[owner - 1];
    colonies_.resize(starts_.back());
    std::vector<std::uint32_t> next(starts_.begin(), starts_.end() - 1);
    for (std::optional<Colony> const& slot : state.colonies)
        if (slot) colonies_[next[ownerOf(*slot)]++] = &*slot;
}

std::span<Colony const* const> ColoniesByOwner::of(EmpireId owner) const noexcept {
    // The last list holds the colonies of no empire of the state.
    if (owner.value < 0 || static_cast<std::size_t>(owner.value) + 2 >= starts_.size()) return {};
    auto const at = static_cast<std::size_t>(owner.value);
    return std::span<Colony const* const>(colonies_.data() + starts_[at], starts_[at + 1] - starts_[at]);
}

}  // namespace vastrel::game::ai
