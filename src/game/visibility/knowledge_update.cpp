// The knowledge update: every empire's explored and in-view systems, last-
// seen turns, known links and foreign vehicles in view, recomputed in one
// pass over the state with the same rules as the single queries.

#include "game/rules/rules.h"
#include "game/numbers/saturating.h"
#include "game/visibility/detail/vehicle_sight.h"
#include "game/visibility/sensors.h"
#include "game/visibility/sight_tables.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace vastrel::game {
namespace {

// A table of one entry per empire and system, each entry set to `initial`
// or, without it, left unset for a table whose every entry is written
// before it is read: the tables of levels of a large game run to a hundred
// kilobytes, and each update makes them anew.
template <typename Entry>
class PerEmpireSystem {
public:
    PerEmpireSystem(std::size_t empires, std::size_t systems)
        : systems_(systems), entries_(std::make_unique_for_overwrite<Entry[]>(empires * systems)) {}
    PerEmpireSystem(std::size_t empires, std::size_t systems, Entry initial) : PerEmpireSystem(empires, systems) {
        std::fill_n(entries_.get(), empires * systems, initial);
    }
    Entry& at(std::size_t empire, std::size_t system) { return entries_[empire * systems_ + system]; }

private:
    std::size_t systems_;
    std::unique_ptr<Entry[]> entries_;
};

std::size_t indexIn(std::int32_t id, std::size_t count) noexcept {
    return id >= 0 && static_cast<std::size_t>(id) < count ? static_cast<std::size_t>(id) : count;
}

// The obscuration of each sector that holds a vehicle, worked out once: the
// sector's own, raised by what the vehicles there cast. The sectors of the
// grid of a system are worked out together at the first vehicle there, in
// one walk over its objects; a sector off the grid (a state from outside may
// place a vehicle there) is worked out alone and kept in a map.
class SectorObscurations {
public:
    // A system's grid is written whole at its first vehicle, and read only
    // after: the grids are left unset until then.
    explicit SectorObscurations(std::size_t systems)
        : grid_(std::make_unique_for_overwrite<std::int32_t[]>(systems * detail::kGridSectors)), filled_(systems, 0) {}

    std::int32_t& at(GameState const& state, Location const& location) {
        auto const system = static_cast<std::size_t>(location.system.value);
        if (location.sector.x <= kSectorMax && location.sector.y <= kSectorMax) {
            std::span<std::int32_t, detail::kGridSectors> const sectors(grid_.get() + system * detail::kGridSectors,
                                                                         detail::kGridSectors);
            if (filled_[system] == 0) {
                filled_[system] = 1;
                if (!detail::systemSectorObscurations(state, location.system, sectors))
                    std::fill(sectors.begin(), sectors.end(), state.sectorObscuration(location));
            }
            return sectors[detail::gridIndex(location.sector)];
        }
        std::uint64_t const key = (static_cast<std::uint64_t>(system) << 16) |
                                  (static_cast<std::uint64_t>(location.sector.x) << 8) | location.sector.y;
        std::int32_t& entry = offGrid_.try_emplace(key, kUnknown).first->second;
        if (entry == kUnknown) entry = state.sectorObscuration(location);
        return entry;
    }

private:
    static constexpr std::int32_t kUnknown = -1;  // obscuration is at least 1
    std::unique_ptr<std::int32_t[]> grid_;
    std::vector<std::uint8_t> filled_;  // by system
    std::unordered_map<std::uint64_t, std::int32_t> offGrid_;
};

// What a living vehicle brings to sight: whether it is a source and its
// sensor levels, the obscuration it casts over its sector, and its own
// obscuration before the sector's.
struct VehicleSight {
    bool source = false;
    SensorLevels sensors{0, 0, 0, 0, 0};
    std::int32_t casts = 0;
    SensorLevels hides{1, 1, 1, 1, 1};
};

// What the kinds of sight ask of one ability list, and the largest
// obscuration cast so far (none at all casts 0).
struct SightWants {
    bool sees = false;
    bool casts = false;
    bool hides = false;
};

void addList(VehicleSight& sight, std::optional<std::int64_t>& largest, SightWants wants, AbilityList list) {
    if (wants.sees) detail::raiseBy(sight.sensors, list, AbilityType::SensorLevel);
    if (wants.casts && hasAbility(list, AbilityType::SectorSightObscuration)) {
        std::int64_t const value = maxAbility(list, AbilityType::SectorSightObscuration);
        largest = largest ? std::max(*largest, value) : value;
    }
    if (wants.hides) detail::raiseBy(sight.hides, list, AbilityType::CloakLevel);
}

// A vehicle's sight before the lists of its further stacks: the wants its
// type and status give, and the largest obscuration its own lists cast.
struct OwnSight {
    VehicleSight sight;
    SightWants wants;
    std::optional<std::int64_t> largest;
};

// isSensorSource with vehicleSensorLevels, vehicleSightObscuration and the
// cloak of vehicleObscuration, in one walk over the vehicle's own hull and
// components and with one look at its type: each kind is raised by the same
// lists as its own query takes, and a mothballed vehicle raises none of them.
OwnSight ownSightOf(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    OwnSight own;
    VehicleSight& sight = own.sight;
    VehicleType const type = rules.vehicleType(state, vehicle);
    bool const unitGroup = type >= VehicleType::Fighter;
    bool const mothballed = vehicle.status == kVehicleMothballed;
    sight.source = vehicle.isAlive() && carriesSensors(type);
    if (sight.source) sight.sensors = SensorLevels{1, 0, 0, 0, 0};
    if (mothballed) return own;
    SightWants const wants{sight.source, vehicle.isAlive() && !unitGroup,
                           vehicle.status == kVehicleCloaked || unitGroup};
    if (!wants.sees && !wants.casts && !wants.hides) return own;
    own.wants = wants;
    detail::forVehicleOwnAbilityLists(
        rules, state, vehicle,
        [&](AbilityKinds kinds) {
            return (wants.sees && kinds.holds(AbilityType::SensorLevel)) ||
                   (wants.casts && kinds.holds(AbilityType::SectorSightObscuration)) ||
                   (wants.hides && kinds.holds(AbilityType::CloakLevel));
        },
        [&](AbilityList list) { addList(sight, own.largest, wants, list); });
    return own;
}

// What one further stack's design brings, whole: its levels from 0, to be
// taken with the others' by the largest of each.
struct StackSight {
    VehicleSight sight{false, SensorLevels{0, 0, 0, 0, 0}, 0, SensorLevels{0, 0, 0, 0, 0}};
    std::optional<std::int64_t> largest;
};

StackSight stackSightOf(Rules const& rules, Design const& design, SightWants wants) {
    StackSight stack;
    detail::forDesignAbilityLists(rules, design, [&](AbilityList list) { addList(stack.sight, stack.largest, wants, list); });
    return stack;
}

inline void raise(SensorLevels& levels, SensorLevels const& by) noexcept;

// The vehicle's sight: its own, raised by each further stack's. Every kind
// takes the largest over the lists, in whatever order they come.
template <typename StackOf>
VehicleSight withStacks(OwnSight own, GameState const& state, Vehicle const& vehicle, StackOf&& stackOf) {
    SightWants const wants = own.wants;
    if (wants.sees || wants.casts || wants.hides) {
        for (std::size_t i = 1; i < vehicle.stacks.size(); ++i) {
            std::int32_t const design = vehicle.stacks[i].design;
            if (design < 0 || static_cast<std::size_t>(design) >= state.designs.size()) continue;
            StackSight const& stack = stackOf(static_cast<std::size_t>(design), wants);
            raise(own.sight.sensors, stack.sight.sensors);
            raise(own.sight.hides, stack.sight.hides);
            if (stack.largest) own.largest = own.largest ? std::max(*own.largest, *stack.largest) : *stack.largest;
        }
    }
    if (wants.casts) own.sight.casts = clampTo32(own.largest.value_or(0));
    return own.sight;
}

VehicleSight sightOf(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    return withStacks(ownSightOf(rules, state, vehicle), state, vehicle, [&](std::size_t design, SightWants wants) {
        return stackSightOf(rules, state.designs[design], wants);
    });
}

struct SightEntry {
    OwnSight own;
    VehicleSight withoutStacks;
};

constexpr std::size_t kStatusClasses = 3;  // other, mothballed, cloaked
constexpr std::size_t kWantClasses = 8;    // by sees, casts and hides
constexpr std::uint8_t kUnknownBlind = 2;

// What one design brings to sight, worked out as the vehicles of an update
// ask, with the hull and entries it was worked out from.
struct DesignSight {
    std::int32_t hull = 0;
    std::vector<DesignEntry> entries;
    std::uint64_t checkedIn = 0;  // the update that last found it matching
    std::array<std::optional<SightEntry>, kStatusClasses> byStatus;
    std::array<std::optional<StackSight>, kWantClasses> stacks;
    std::uint8_t damageBlind = kUnknownBlind;  // 1 blind, 0 not, kUnknownBlind not yet asked

    [[nodiscard]] bool madeFrom(Design const& design) const noexcept {
        static_assert(std::has_unique_object_representations_v<DesignEntry>);
        return hull == design.hull && entries.size() == design.entries.size() &&
               (entries.empty() ||
                std::memcmp(entries.data(), design.entries.data(), entries.size() * sizeof(DesignEntry)) == 0);
    }
};

}  // namespace

namespace detail {

struct SightTables {
    Rules const* rules = nullptr;
    std::uint64_t updates = 0;
    std::vector<std::optional<DesignSight>> byDesign;  // by design id
};

namespace {
thread_local SightTables* tOpenSight = nullptr;
}  // namespace

}  // namespace detail

namespace {

// Vehicles of one design and status see and hide alike by their own lists,
// whatever damage they took when no component of the design holds a kind of
// sight (damage counts only for a component whose kinds sightOf wants), and
// a further stack brings what its design does whole: most vehicles of a game
// are worked out from one look per design, kept in the open tables across
// updates (sight_tables.h) or, with none open, for this update alone.
class SightByDesign {
public:
    SightByDesign(Rules const& rules, GameState const& state) : rules_(rules), state_(state) {
        detail::SightTables* const open = detail::tOpenSight;
        if (open == nullptr || open->rules != &rules) {
            own_.emplace();
            own_->rules = &rules;
        }
        tables_ = own_ ? &*own_ : open;
        update_ = ++tables_->updates;
        // Sized once: the update holds sights by address into the entries.
        if (tables_->byDesign.size() < state.designs.size()) tables_->byDesign.resize(state.designs.size());
    }

    // The sight stays where it is until the update ends, so the update
    // holds it by address: a plain vehicle's in its design's entry, any
    // other's in a deque of its own, which does not move what it holds.
    VehicleSight const& of(Vehicle const& vehicle) {
        // Most vehicles are of one stack, undamaged or of a design no damage
        // changes the sight of, and of a design and status already looked
        // at: those are answered inline.
        if (vehicle.design >= 0 && static_cast<std::size_t>(vehicle.design) < state_.designs.size() &&
            vehicle.stacks.size() <= 1) {
            DesignSight& design = current(static_cast<std::size_t>(vehicle.design));
            if (vehicle.component_damage.empty() || design.damageBlind == 1) {
                std::optional<SightEntry> const& entry = design.byStatus[statusClass(vehicle.status)];
                if (entry) return entry->withoutStacks;
            }
        }
        return ofAny(vehicle);
    }

private:
    static std::size_t statusClass(std::uint8_t status) noexcept {
        return status == kVehicleMothballed ? 1 : status == kVehicleCloaked ? 2 : 0;
    }

    // The design's entry, made again when the design changed since it was
    // made; checked once an update.
    DesignSight& current(std::size_t design) {
        std::optional<DesignSight>& entry = tables_->byDesign[design];
        if (entry && entry->checkedIn == update_) return *entry;
        Design const& now = state_.designs[design];
        if (!entry || !entry->madeFrom(now)) {
            entry.emplace();
            entry->hull = now.hull;
            entry->entries = now.entries;
        }
        entry->checkedIn = update_;
        return *entry;
    }

    [[gnu::noinline]] VehicleSight const& ofAny(Vehicle const& vehicle) {
        bool const plain = vehicle.design >= 0 && static_cast<std::size_t>(vehicle.design) < state_.designs.size() &&
                           (vehicle.component_damage.empty() || damageBlind(vehicle.design));
        if (!plain) return alone_.emplace_back(sightOf(rules_, state_, vehicle));
        std::optional<SightEntry>& entry =
            current(static_cast<std::size_t>(vehicle.design)).byStatus[statusClass(vehicle.status)];
        if (!entry) {
            OwnSight const own = ownSightOf(rules_, state_, vehicle);
            VehicleSight sight = own.sight;
            if (own.wants.casts) sight.casts = clampTo32(own.largest.value_or(0));
            entry = SightEntry{own, sight};
        }
        if (vehicle.stacks.size() <= 1) return entry->withoutStacks;
        return alone_.emplace_back(
            withStacks(entry->own, state_, vehicle, [&](std::size_t design, SightWants wants) -> StackSight const& {
                std::size_t const kind = (wants.sees ? 1U : 0U) | (wants.casts ? 2U : 0U) | (wants.hides ? 4U : 0U);
                std::optional<StackSight>& stack = current(design).stacks[kind];
                if (!stack) stack = stackSightOf(rules_, state_.designs[design], wants);
                return *stack;
            }));
    }

    // Whether no component of the design holds a kind sightOf reads.
    bool damageBlind(std::int32_t design) {
        std::uint8_t& known = current(static_cast<std::size_t>(design)).damageBlind;
        if (known == kUnknownBlind) {
            static constexpr AbilityKinds kSight{AbilityType::SensorLevel, AbilityType::SectorSightObscuration,
                                                 AbilityType::CloakLevel};
            known = 1;
            for (DesignEntry const& entry : state_.designs[static_cast<std::size_t>(design)].entries)
                if (rules_.kindsOfComponent(static_cast<std::uint32_t>(entry.component)).holdsAnyOf(kSight)) known = 0;
        }
        return known == 1;
    }

    Rules const& rules_;
    GameState const& state_;
    std::optional<detail::SightTables> own_;  // when no tables are open for the rules
    detail::SightTables* tables_ = nullptr;
    std::uint64_t update_ = 0;
    std::deque<VehicleSight> alone_;
};

// A vehicle the bulk update looks for, with the sensor level of each kind
// that sees it.
struct Target {
    std::int32_t id;
    EmpireId owner;
    std::size_t system;
    SensorLevels needed;
};

// SensorLevels::detects asks, kind by kind, for a level of at least 1 that
// also reaches the obscuration: a level of at least the larger of the two.
// The obscuration is the vehicle's own raised to its sector's, so each kind
// needs the largest of the three; written out kind by kind, as the loops of
// five stay loops with a branch for each maximum.
SensorLevels neededToSee(SensorLevels const& hides, std::int32_t sector) noexcept {
    static_assert(kSensorTypeCount == 5);
    std::int32_t const floor = std::max(sector, 1);
    return SensorLevels{std::max(hides[0], floor), std::max(hides[1], floor), std::max(hides[2], floor),
                        std::max(hides[3], floor), std::max(hides[4], floor)};
}

// SensorLevels' == compares through a call to memcmp; the update asks it
// for each vehicle against the levels its system's vehicles need.
bool sameLevels(SensorLevels const& a, SensorLevels const& b) noexcept {
    static_assert(kSensorTypeCount == 5);
    return ((static_cast<unsigned>(a[0] == b[0]) & static_cast<unsigned>(a[1] == b[1])) &
            (static_cast<unsigned>(a[2] == b[2]) & static_cast<unsigned>(a[3] == b[3])) &
            static_cast<unsigned>(a[4] == b[4])) != 0;
}

// SensorLevels::detects for levels made by neededToSee, written out kind by
// kind without branches: the update asks it for nearly every pair of empire
// and vehicle, and the compiler leaves the loop of five as a loop.
bool reaches(SensorLevels const& view, SensorLevels const& needed) noexcept {
    static_assert(kSensorTypeCount == 5);
    return ((static_cast<unsigned>(view[0] >= needed[0]) | static_cast<unsigned>(view[1] >= needed[1])) |
            (static_cast<unsigned>(view[2] >= needed[2]) | static_cast<unsigned>(view[3] >= needed[3])) |
            static_cast<unsigned>(view[4] >= needed[4])) != 0;
}

// SensorLevels::combine written out kind by kind: the compiler keeps the
// loop of five as a loop, and the update combines every member's levels in
// every system and every source's into its owner's. Inline, as the call
// cost as much as the five maxima.
inline void raise(SensorLevels& levels, SensorLevels const& by) noexcept {
    static_assert(kSensorTypeCount == 5);
    levels[0] = std::max(levels[0], by[0]);
    levels[1] = std::max(levels[1], by[1]);
    levels[2] = std::max(levels[2], by[2]);
    levels[3] = std::max(levels[3], by[3]);
    levels[4] = std::max(levels[4], by[4]);
}

// The empires that see a vehicle, as bits of 64, by the system it is in and
// the levels it needs; each system keeps a short chain of the distinct
// levels its vehicles need.
class SeeingEmpires {
public:
    SeeingEmpires(std::size_t empires, std::size_t systems)
        : words_((empires + 63) / 64), seers_(systems * words_, 0), first_(systems, kNone) {}

    void markSeer(std::size_t empire, std::size_t system) {
        seers_[system * words_ + empire / 64] |= std::uint64_t{1} << (empire % 64);
    }
    [[nodiscard]] bool anySeer(std::size_t system) const noexcept {
        for (std::size_t word = 0; word < words_; ++word)
            if (seers_[system * words_ + word] != 0) return true;
        return false;
    }

    // `sees(empire)` answers for one empire that marked itself a seer here.
    // Asked for every vehicle, and most of a system's vehicles need the
    // levels of its newest class: those are answered inline.
    template <typename Sees>
    std::span<std::uint64_t const> whoSees(std::size_t system, SensorLevels const& needed, Sees&& sees) {
        std::uint32_t const newest = first_[system];
        if (newest != kNone && sameLevels(classes_[newest].needed, needed))
            return std::span<std::uint64_t const>(masks_.data() + classes_[newest].mask, words_);
        return whoSeesFurther(system, needed, sees);
    }

private:
    template <typename Sees>
    [[gnu::noinline]] std::span<std::uint64_t const> whoSeesFurther(std::size_t system, SensorLevels const& needed,
                                                                    Sees& sees) {
        std::uint32_t at = first_[system];
        while (at != kNone && !sameLevels(classes_[at].needed, needed)) at = classes_[at].next;
        if (at == kNone) {
            at = static_cast<std::uint32_t>(classes_.size());
            classes_.push_back(Class{needed, first_[system], masks_.size()});
            first_[system] = at;
            masks_.resize(masks_.size() + words_, 0);
            for (std::size_t word = 0; word < words_; ++word) {
                std::uint64_t bits = seers_[system * words_ + word];
                std::uint64_t seen = 0;
                while (bits != 0) {
                    auto const bit = static_cast<std::size_t>(std::countr_zero(bits));
                    bits &= bits - 1;
                    if (sees(word * 64 + bit)) seen |= std::uint64_t{1} << bit;
                }
                masks_[classes_[at].mask + word] = seen;
            }
        }
        return std::span<std::uint64_t const>(masks_.data() + classes_[at].mask, words_);
    }

    static constexpr std::uint32_t kNone = 0xffffffffU;
    struct Class {
        SensorLevels needed;
        std::uint32_t next;
        std::size_t mask;  // into masks_
    };
    std::size_t words_;
    std::vector<std::uint64_t> seers_;  // by system
    std::vector<std::uint32_t> first_;  // by system, into classes_
    std::vector<Class> classes_;
    std::vector<std::uint64_t> masks_;
};

// Hands each target's id to the lists of the empires that see it, other
// than its owner; `written` holds each list's end. Nearly every pair of
// empire and foreign vehicle of a late game hands over an id: the id and
// the word's list ends are held in locals, so that each is a load, a store
// and a count.
template <typename SeersOf>
void handOverByTarget(std::span<Target const> targets, std::span<std::int32_t*> written, SeeingEmpires& seeing,
                      SeersOf&& seersOf) {
    std::size_t const empires = written.size();
    std::int32_t** const listEnds = written.data();
    for (Target const& target : targets) {
        if (!seeing.anySeer(target.system)) continue;
        std::span<std::uint64_t const> const mask = seersOf(target);
        std::size_t const owner = indexIn(target.owner.value, empires);
        std::int32_t const id = target.id;
        std::int32_t** ends = listEnds;
        for (std::size_t word = 0; word < mask.size(); ++word, ends += 64) {
            std::uint64_t bits = mask[word];
            if (owner / 64 == word) bits &= ~(std::uint64_t{1} << (owner % 64));
            while (bits != 0) {
                std::int32_t*& end = ends[static_cast<unsigned>(std::countr_zero(bits))];
                bits &= bits - 1;
                *end = id;
                ++end;
            }
        }
    }
}

// handOverByTarget for up to 64 empires, whose seers of a target fit one
// word: each target's word is worked out once, and then each list is
// written in one pass over the targets, four lists a pass. Every list takes
// a store of every id, and only a seen one moves its end on: a list's end
// never passes the target being written, as each list is sized for every
// target.
template <typename SeersOf>
void handOverByEmpire(std::span<Target const> targets, std::span<std::int32_t*> written, SeeingEmpires& seeing,
                      SeersOf&& seersOf) {
    std::size_t const empires = written.size();
    std::size_t const count = targets.size();
    auto const ids = std::make_unique_for_overwrite<std::int32_t[]>(count);
    auto const seers = std::make_unique_for_overwrite<std::uint64_t[]>(count);
    for (std::size_t i = 0; i < count; ++i) {
        Target const& target = targets[i];
        ids[i] = target.id;
        std::uint64_t bits = seeing.anySeer(target.system) ? seersOf(target)[0] : 0;
        std::size_t const owner = indexIn(target.owner.value, empires);
        if (owner < empires) bits &= ~(std::uint64_t{1} << owner);
        seers[i] = bits;
    }
    std::size_t e = 0;
    for (; e + 4 <= empires; e += 4) {
        std::int32_t* a = written[e];
        std::int32_t* b = written[e + 1];
        std::int32_t* c = written[e + 2];
        std::int32_t* d = written[e + 3];
        for (std::size_t i = 0; i < count; ++i) {
            std::int32_t const id = ids[i];
            std::uint64_t const bits = seers[i] >> e;
            *a = id;
            a += bits & 1;
            *b = id;
            b += (bits >> 1) & 1;
            *c = id;
            c += (bits >> 2) & 1;
            *d = id;
            d += (bits >> 3) & 1;
        }
        written[e] = a;
        written[e + 1] = b;
        written[e + 2] = c;
        written[e + 3] = d;
    }
    for (; e < empires; ++e) {
        std::int32_t* end = written[e];
        for (std::size_t i = 0; i < count; ++i) {
            *end = ids[i];
            end += (seers[i] >> e) & 1;
        }
        written[e] = end;
    }
}

void sizeKnowledge(EmpireKnowledge& knowledge, std::size_t systems, std::size_t objects) {
    knowledge.systems_present.assign(systems, 0);
    knowledge.systems_explored.resize(systems, 0);
    knowledge.last_seen.resize(systems, 0);
    knowledge.objects_known.resize(objects, 0);
    // Resized only when the galaxy's size changed: a write would take the
    // notes out of the storage the state copies share.
    if (knowledge.notes.size() != systems) knowledge.notes.edit().resize(systems);
}

}  // namespace

void Rules::updateKnowledge(GameState& state) const {
    std::size_t const systems = state.galaxy.systems.size();
    std::size_t const objects = state.galaxy.objects.size();
    std::size_t const empires = state.empires.size();
    bool const omnipresent = state.options.omnipresent;
    for (Empire& empire : state.empires) sizeKnowledge(empire.knowledge, systems, objects);

    // The living vehicles in valid systems, each looked at once.
    struct Seen {
        Vehicle const* vehicle;
        std::size_t system;
        VehicleSight const* sight;
    };
    std::vector<Seen> seen;
    seen.reserve(state.vehicles.size());
    SightByDesign sightByDesign(*this, state);
    for (Vehicle const& vehicle : state.vehicles) {
        std::size_t const system = indexIn(vehicle.location.system.value, systems);
        if (vehicle.isAlive() && system != systems) seen.push_back(Seen{&vehicle, system, &sightByDesign.of(vehicle)});
    }

    // Each empire's own presence and sensor levels per system; the levels
    // are read only where the empire is present, and start from 0 there.
    PerEmpireSystem<std::uint8_t> present(empires, systems, 0);
    PerEmpireSystem<SensorLevels> own(empires, systems);
    auto const addSource = [&](std::size_t owner, std::size_t system, SensorLevels const& sensors) {
        std::uint8_t& here = present.at(owner, system);
        SensorLevels& levels = own.at(owner, system);
        if (here == 0) levels = SensorLevels{0, 0, 0, 0, 0};
        here = 1;
        raise(levels, sensors);
    };
    for (Seen const& entry : seen) {
        std::size_t const owner = indexIn(entry.vehicle->owner.value, empires);
        if (owner == empires || !entry.sight->source) continue;
        addSource(owner, entry.system, entry.sight->sensors);
    }
    for (std::size_t system = 0; system < systems; ++system) {
        for (ObjectId const id : state.galaxy.systems[system].objects) {
            Object const* const object = state.findObject(id);
            Colony const* const colony = state.findColony(id);
            if (object == nullptr || colony == nullptr || indexIn(object->system.value, systems) != system) continue;
            std::size_t const owner = indexIn(colony->owner.value, empires);
            if (owner == empires) continue;
            addSource(owner, system, colony->sensor_levels);
        }
    }

    for (std::size_t e = 0; e < empires; ++e) {
        EmpireKnowledge& knowledge = state.empires[e].knowledge;
        bool const galaxySeen = hasTrait(state.empires[e].race, "Galaxy Seen");
        if (state.options.all_systems_seen || galaxySeen || omnipresent) {
            std::fill(knowledge.systems_explored.begin(), knowledge.systems_explored.end(), 1);
        } else {
            for (std::size_t system = 0; system < systems; ++system)
                if (present.at(e, system) != 0) knowledge.systems_explored[system] = 1;
        }
        // Seeing every system is not knowing where its warp points lead.
        if (omnipresent || galaxySeen) std::fill(knowledge.objects_known.begin(), knowledge.objects_known.end(), 1);
    }

    // What each empire sees with: the best of its sensor group's own levels.
    // A system where those levels are all 0, or that the empire has not
    // explored, hides every vehicle from it: `sees` marks the others, so the
    // pairs of empire and vehicle below mostly cost one look.
    std::vector<EmpireFlags> const groups = state.sensorGroups();
    PerEmpireSystem<SensorLevels> view(empires, systems);
    PerEmpireSystem<std::uint8_t> sees(empires, systems, 0);
    std::vector<std::size_t> members;
    for (std::size_t e = 0; e < empires; ++e) {
        EmpireKnowledge& knowledge = state.empires[e].knowledge;
        // Allies mostly share one group, and so see with the same levels.
        std::size_t same = 0;
        while (same < e && groups[same] != groups[e]) ++same;
        members.clear();
        if (same == e)
            for (std::size_t member = 0; member < empires; ++member)
                if (groups[e][member]) members.push_back(member);
        for (std::size_t system = 0; system < systems; ++system) {
            SensorLevels& levels = view.at(e, system);
            if (same < e) {
                levels = view.at(same, system);
            } else {
                levels = SensorLevels{0, 0, 0, 0, 0};
                // A member with nothing in the system adds only zeros.
                for (std::size_t const member : members)
                    if (present.at(member, system) != 0) raise(levels, own.at(member, system));
                if (omnipresent) levels[SensorType::EmActive] = std::max(levels[SensorType::EmActive], 1);
            }
            if (levels.any()) {
                knowledge.systems_present[system] = 1;
                knowledge.last_seen[system] = state.turn;
                sees.at(e, system) = omnipresent || knowledge.systems_explored[system] != 0 ? 1 : 0;
            }
        }
    }

    // Every vehicle's obscuration, each sector's worked out once.
    // Each vehicle's sector is looked up once; the entries stay where they
    // are while later sectors are added.
    SectorObscurations sectors(systems);
    // Each entry is written in the first walk below before the second reads it.
    auto const sectorOf = std::make_unique_for_overwrite<std::int32_t const*[]>(seen.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        std::int32_t& sector = sectors.at(state, seen[i].vehicle->location);
        sector = std::max(sector, seen[i].sight->casts);
        sectorOf[i] = &sector;
    }
    std::vector<Target> targets;
    targets.reserve(seen.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        Seen const& entry = seen[i];
        targets.push_back(Target{entry.vehicle->id.value, entry.vehicle->owner, entry.system,
                                 neededToSee(entry.sight->hides, *sectorOf[i])});
    }

    // The foreign vehicles in view, listed only in systems the empire has
    // explored; in id order, as the vehicles are. Most vehicles of a system
    // need the same levels to be seen, so who sees them is worked out once
    // per system and needed levels, and each vehicle then only hands its id
    // to the empires that do, other than its owner.
    // Each list is sized for every target and cut to what was written, so
    // that handing over an id is a plain store.
    std::vector<std::int32_t*> written(empires);
    for (std::size_t e = 0; e < empires; ++e) {
        std::vector<std::int32_t>& list = state.empires[e].knowledge.seen_vehicles;
        list.resize(targets.size());
        written[e] = list.data();
    }
    SeeingEmpires seeing(empires, systems);
    for (std::size_t e = 0; e < empires; ++e)
        for (std::size_t system = 0; system < systems; ++system)
            if (sees.at(e, system) != 0) seeing.markSeer(e, system);
    auto const seersOf = [&](Target const& target) {
        return seeing.whoSees(target.system, target.needed, [&](std::size_t e) {
            return reaches(view.at(e, target.system), target.needed);
        });
    };
    if (empires <= 64) {
        handOverByEmpire(targets, written, seeing, seersOf);
    } else {
        handOverByTarget(targets, written, seeing, seersOf);
    }
    for (std::size_t e = 0; e < empires; ++e) {
        std::vector<std::int32_t>& list = state.empires[e].knowledge.seen_vehicles;
        list.resize(static_cast<std::size_t>(written[e] - list.data()));
    }
}

SightTableScope::SightTableScope(Rules const& rules) : outer_(detail::tOpenSight) {
    if (outer_ != nullptr && outer_->rules == &rules) return;
    own_ = std::make_unique<detail::SightTables>();
    own_->rules = &rules;
    detail::tOpenSight = own_.get();
}

SightTableScope::~SightTableScope() { detail::tOpenSight = outer_; }

}  // namespace vastrel::game
