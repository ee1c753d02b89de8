#include "game/ai/planning/state_refresh.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <type_traits>

namespace vastrel::game::ai {
namespace {

// Every member of the state is assigned below by name; a member added to
// the state changes its size, and must be added there too.
static_assert(sizeof(GameState) == 1136, "refreshCopy assigns every member of GameState: add the new one");

// Lists of records of whole numbers alone: the same bytes are the same
// records. Copies of the same list mostly hold the same bytes, padding
// included, as a list is copied byte for byte; other bytes may still hold
// the same records, which are then compared member by member. Inline: it is
// asked of five lists of every vehicle of every run, mostly empty ones, where
// the call outweighs the test.
template <typename List, typename T = typename List::value_type>
[[gnu::always_inline]] inline bool sameRecords(List const& a, List const& b) noexcept {
    static_assert(std::is_trivially_copyable_v<T>);
    if (a.size() != b.size()) return false;
    if (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0) return true;
    return std::equal(a.begin(), a.end(), b.begin());
}

// The members of a record from `first` up to `end`, all whole numbers
// (padding between them included), as bytes: the same bytes are the same
// members. Copies of a record mostly hold the same bytes, as the members
// are copied in runs of bytes; when they differ, the members themselves are
// compared.
template <typename T>
bool sameBytes(T const& a, T const& b, std::size_t first, std::size_t end) noexcept {
    return std::memcmp(reinterpret_cast<char const*>(&a) + first, reinterpret_cast<char const*>(&b) + first,
                       end - first) == 0;
}

// Vehicle's equality, its runs of whole-number members compared as bytes
// first and its lists of orders, stacks and cargo as sameRecords does: most
// vehicles are the same, and their equality then compares every member and
// every order member by member. The members are listed here by name (the
// sizes below change with a new one).
static_assert(std::is_standard_layout_v<Vehicle> && std::is_standard_layout_v<ConstructionQueue>);
static_assert(sizeof(Vehicle) == 320 && sizeof(Cargo) == 64 && sizeof(ConstructionQueue) == 40 &&
                  sizeof(Order) == 32 && sizeof(UnitStack) == 8 && sizeof(PopulationGroup) == 16 &&
                  sizeof(QueueItem) == 40,
              "sameVehicle compares every member of Vehicle: add the new one");
// The list's equality, with the test of the usual empty lists in place.
bool sameModData(ModData const& a, ModData const& b) {
    return a.size() == b.size() && (a.empty() || a == b);
}

bool sameVehicle(Vehicle const& a, Vehicle const& b) noexcept {
    auto const leading = [](Vehicle const& x, Vehicle const& y) {
        return x.id == y.id && x.slot == y.slot && x.owner == y.owner && x.design == y.design &&
               x.location == y.location && x.count == y.count && x.fleet == y.fleet && x.supply == y.supply &&
               x.movement == y.movement && x.immobile_until == y.immobile_until && x.status == y.status &&
               x.minister == y.minister && x.repeat_orders == y.repeat_orders && x.facing == y.facing &&
               x.repeat_position == y.repeat_position;
    };
    auto const trailing = [](Vehicle const& x, Vehicle const& y) {
        return x.built_turn == y.built_turn && x.previous_location == y.previous_location &&
               x.step_turn == y.step_turn && x.arrival_serial == y.arrival_serial;
    };
    auto const queued = [](ConstructionQueue const& x, ConstructionQueue const& y) {
        return x.on_hold == y.on_hold && x.repeat == y.repeat && x.emergency == y.emergency &&
               x.emergency_turns == y.emergency_turns && x.slow_turns == y.slow_turns &&
               x.auto_waypoint == y.auto_waypoint;
    };
    constexpr std::size_t kLeadingEnd = offsetof(Vehicle, orders);
    constexpr std::size_t kQueueFirst = offsetof(ConstructionQueue, on_hold);
    constexpr std::size_t kTrailingFirst = offsetof(Vehicle, built_turn);
    constexpr std::size_t kTrailingEnd = offsetof(Vehicle, mod_data);
    static_assert(offsetof(Vehicle, id) == 0 && offsetof(Vehicle, repeat_position) < kLeadingEnd &&
                  offsetof(Vehicle, facing) < kLeadingEnd &&
                  offsetof(Vehicle, arrival_serial) < kTrailingEnd &&
                  offsetof(Vehicle, queue) + sizeof(ConstructionQueue) == kTrailingFirst &&
                  offsetof(ConstructionQueue, items) == 0);
    return (sameBytes(a, b, 0, kLeadingEnd) || leading(a, b)) && sameRecords(a.orders, b.orders) &&
           sameRecords(a.stacks, b.stacks) && a.component_damage == b.component_damage && a.name == b.name &&
           a.experience == b.experience && a.experience_tenths == b.experience_tenths &&
           sameRecords(a.cargo.population, b.cargo.population) && sameRecords(a.cargo.units, b.cargo.units) &&
           sameRecords(a.queue.items, b.queue.items) &&
           (sameBytes(a.queue, b.queue, kQueueFirst, sizeof(ConstructionQueue)) || queued(a.queue, b.queue)) &&
           (sameBytes(a, b, kTrailingFirst, kTrailingEnd) || trailing(a, b)) && sameModData(a.mod_data, b.mod_data);
}

// BattleRecord's equality, its lists of events and participants compared as
// sameRecords does. The battles of a turn stand while the computer players
// plan, and a copy of the record copied its long list of events byte for
// byte, which reading the two lists' bytes once costs a fraction of.
static_assert(sizeof(BattleRecord) == 136, "sameBattle compares every member of BattleRecord: add the new one");
bool sameBattle(BattleRecord const& a, BattleRecord const& b) {
    return a.turn == b.turn && a.location == b.location && a.turn_empire == b.turn_empire &&
           sameRecords(a.participants, b.participants) && sameRecords(a.events, b.events) && a.pieces == b.pieces &&
           a.summary == b.summary && a.ground_combats == b.ground_combats;
}

template <typename T>
bool sameRecord(T const& a, T const& b) {
    return a == b;
}
bool sameRecord(Vehicle const& a, Vehicle const& b) { return sameVehicle(a, b); }
bool sameRecord(BattleRecord const& a, BattleRecord const& b) { return sameBattle(a, b); }

// The records compared are compared exactly: their equality is every
// member's, none of them floating.
// Whether it changed anything.
template <typename T>
bool assignChanged(std::vector<T>& to, std::vector<T> const& from) {
    bool changed = to.size() != from.size();
    if (to.size() > from.size()) to.erase(to.begin() + static_cast<std::ptrdiff_t>(from.size()), to.end());
    for (std::size_t i = 0; i < to.size(); ++i) {
        if (sameRecord(to[i], from[i])) continue;
        to[i] = from[i];
        changed = true;
    }
    to.insert(to.end(), from.begin() + static_cast<std::ptrdiff_t>(to.size()), from.end());
    return changed;
}

// A member brought up to date: compared first and assigned only when it
// differs. An equal string or list is read once on each side where its
// assignment would read and write it, and most members of most empires stand
// from one run to the next.
template <typename T>
void bringMember(T& to, T const& from) {
    if (!(to == from)) to = from;
}
template <typename T>
void bringMember(std::vector<T>& to, std::vector<T> const& from) {
    if constexpr (std::is_trivially_copyable_v<T>) {
        if (!sameRecords(to, from)) to = from;
    } else if (!(to == from)) {
        to = from;
    }
}
// A shared list is taken over by its storage, which an assignment of the
// same storage leaves as it is; comparing it would read the whole list,
// whose copy a spare state has let go of.
template <typename T>
void bringMember(SharedList<T>& to, SharedList<T> const& from) {
    to = from;
}

// Empire's assignment, member by member as bringMember does. The members
// are listed here by name (the sizes below change with a new one).
static_assert(sizeof(Empire) == 2560 && sizeof(EmpireKnowledge) == 160,
              "bringEmpire brings every member of Empire: add the new one");
void bringEmpire(Empire& to, Empire const& from) {
    to.id = from.id;
    bringMember(to.name, from.name);
    bringMember(to.empire_type, from.empire_type);
    bringMember(to.leader_title, from.leader_title);
    bringMember(to.leader_name, from.leader_name);
    bringMember(to.race, from.race);
    to.color = from.color;
    to.kind = from.kind;
    to.neutral = from.neutral;
    to.alive = from.alive;
    bringMember(to.password_check, from.password_check);
    bringMember(to.email, from.email);
    to.further_value = from.further_value;
    to.stored = from.stored;
    bringMember(to.economy, from.economy);
    bringMember(to.research, from.research);
    bringMember(to.intelligence, from.intelligence);
    bringMember(to.relations, from.relations);
    EmpireKnowledge& knows = to.knowledge;
    EmpireKnowledge const& known = from.knowledge;
    bringMember(knows.systems_explored, known.systems_explored);
    bringMember(knows.systems_present, known.systems_present);
    bringMember(knows.objects_known, known.objects_known);
    bringMember(knows.last_seen, known.last_seen);
    bringMember(knows.seen_vehicles, known.seen_vehicles);
    bringMember(knows.seen_designs, known.seen_designs);
    bringMember(knows.notes, known.notes);
    to.home_system = from.home_system;
    to.home_sector = from.home_sector;
    bringMember(to.claimed_systems, from.claimed_systems);
    bringMember(to.systems_to_avoid, from.systems_to_avoid);
    bringMember(to.tagged_minefields, from.tagged_minefields);
    for (std::size_t i = 0; i < kWaypointCount; ++i) bringMember(to.waypoints[i], from.waypoints[i]);
    bringMember(to.design_types, from.design_types);
    bringMember(to.colony_types, from.colony_types);
    bringMember(to.queue_types, from.queue_types);
    bringMember(to.strategies, from.strategies);
    bringMember(to.repair_priorities, from.repair_priorities);
    bringMember(to.designs, from.designs);
    bringMember(to.turn_log, from.turn_log);
    bringMember(to.history, from.history);
    bringMember(to.statistics, from.statistics);
    bringMember(to.others_statistics, from.others_statistics);
    to.experience = from.experience;
    to.fleets_created = from.fleets_created;
    to.ai_state = from.ai_state;
    to.turns_in_state = from.turns_in_state;
    to.ai_minimal_changes = from.ai_minimal_changes;
    bringMember(to.ai_memory, from.ai_memory);
    to.ai_difficulty = from.ai_difficulty;
    bringMember(to.last_player_turn, from.last_player_turn);
    to.ministers_on = from.ministers_on;
    to.minister_areas = from.minister_areas;
    bringMember(to.minister_style, from.minister_style);
    to.use_race_style = from.use_race_style;
    to.new_vehicles_under_minister = from.new_vehicles_under_minister;
    to.clear_orders_on_encounter = from.clear_orders_on_encounter;
    to.avoid_tagged_minefields = from.avoid_tagged_minefields;
    to.avoid_restricted_systems = from.avoid_restricted_systems;
    to.choose_colony_type = from.choose_colony_type;
    bringMember(to.colony_type_choices, from.colony_type_choices);
    to.interface_settings = from.interface_settings;
    bringMember(to.computer_player, from.computer_player);
    bringMember(to.script_memory, from.script_memory);
    bringMember(to.script_player_failures, from.script_player_failures);
    bringMember(to.script_notes, from.script_notes);
    bringMember(to.mod_data, from.mod_data);
}

// The members of Empire that are shared lists: a spare copy lets go of them.
void bringSharedLists(Empire& to, Empire const& from) {
    to.design_types = from.design_types;
    to.colony_types = from.colony_types;
    to.strategies = from.strategies;
    to.repair_priorities = from.repair_priorities;
    to.turn_log = from.turn_log;
    to.history = from.history;
    to.statistics = from.statistics;
    to.others_statistics = from.others_statistics;
    to.knowledge.notes = from.knowledge.notes;
}

// assignChanged, for lists of which only the records `left` does not pass
// may differ: those it passes are left as they are, or with `checking`
// compared all the same. Whether a record left differed.
template <typename T, typename Left>
bool assignLeaving(std::vector<T>& to, std::vector<T> const& from, bool checking, Left const& left) {
    bool missed = false;
    if (to.size() > from.size()) to.erase(to.begin() + static_cast<std::ptrdiff_t>(from.size()), to.end());
    for (std::size_t i = 0; i < to.size(); ++i) {
        bool const leaving = left(to[i], from[i]);
        if (leaving && !checking) continue;
        if (sameRecord(to[i], from[i])) continue;
        to[i] = from[i];
        missed = missed || leaving;
    }
    to.insert(to.end(), from.begin() + static_cast<std::ptrdiff_t>(to.size()), from.end());
    return missed;
}

// The vehicles and colonies another empire than `empire` owns on both
// sides, where they stand at the same place in both lists.
bool assignOwned(std::vector<Vehicle>& to, std::vector<Vehicle> const& from, EmpireId empire, bool checking) {
    return assignLeaving(to, from, checking, [empire](Vehicle const& kept, Vehicle const& source) {
        return kept.id == source.id && kept.owner != empire && source.owner != empire;
    });
}
bool assignOwned(std::vector<std::optional<Colony>>& to, std::vector<std::optional<Colony>> const& from,
                 EmpireId empire, bool checking) {
    return assignLeaving(to, from, checking, [empire](std::optional<Colony> const& kept,
                                                      std::optional<Colony> const& source) {
        return kept.has_value() == source.has_value() &&
               (!kept.has_value() || (kept->owner != empire && source->owner != empire));
    });
}

void bringEmpires(std::vector<Empire>& to, std::vector<Empire> const& from) {
    if (to.size() > from.size()) to.erase(to.begin() + static_cast<std::ptrdiff_t>(from.size()), to.end());
    for (std::size_t i = 0; i < to.size(); ++i) bringEmpire(to[i], from[i]);
    to.insert(to.end(), from.begin() + static_cast<std::ptrdiff_t>(to.size()), from.end());
}

// The last refresh of the thread: its stamp, its source, and the storage of
// the lists it brought up to date on both sides, which a move keeps and a
// copy or a growth does not.
struct LastRefresh {
    std::uint64_t stamp = 0;
    std::uint64_t standingSince = 0;  // 0: nothing known to stand
    // With it, the empire records stand but for those of these two.
    bool empiresStand = false;
    EmpireId writtenFirst;
    EmpireId writtenSecond;
    // Or the vehicles and colonies stand but for those this empire owns, and
    // the source's lists may have changed size.
    bool ownedOnly = false;
    EmpireId owner;
    GameState const* source = nullptr;
    struct Lists {
        Vehicle const* vehicles = nullptr;
        std::size_t vehicleCount = 0;
        std::optional<Colony> const* colonies = nullptr;
        std::size_t colonyCount = 0;
        BattleRecord const* battles = nullptr;
        std::size_t battleCount = 0;

        static Lists of(GameState const& state) noexcept {
            return Lists{state.vehicles.data(), state.vehicles.size(), state.colonies.data(),
                         state.colonies.size(), state.battles.data(),  state.battles.size()};
        }
        bool operator==(Lists const&) const = default;
    };
    Lists from;
    Lists to;
};
thread_local LastRefresh last;
thread_local bool checking = false;
thread_local StandingChecks checks;

}  // namespace

std::uint64_t refreshStamp() noexcept { return last.stamp; }

std::uint64_t onlyRefreshSince(std::uint64_t before) noexcept { return last.stamp == before + 1 ? last.stamp : 0; }

void recordsStandSince(std::uint64_t stamp) noexcept {
    last.standingSince = stamp;
    last.empiresStand = false;
    last.ownedOnly = false;
}

void recordsStandButOwnedBy(std::uint64_t stamp, EmpireId empire) noexcept {
    recordsStandSince(stamp);
    last.ownedOnly = stamp != 0;
    last.owner = empire;
}

void empiresStandBut(EmpireId first, EmpireId second) noexcept {
    if (last.standingSince == 0 || last.ownedOnly) return;
    last.empiresStand = true;
    last.writtenFirst = first;
    last.writtenSecond = second;
}

void checkStandingRecords(bool on) noexcept {
    checking = on;
    checks = StandingChecks{};
}

StandingChecks standingChecks() noexcept { return checks; }

void refreshCopy(GameState& to, GameState const& from) {
    bool const promised = last.standingSince != 0 && last.standingSince == last.stamp && last.source == &from &&
                          last.to == LastRefresh::Lists::of(to);
    bool const standing = promised && !last.ownedOnly && last.from == LastRefresh::Lists::of(from);
    bool const owned = promised && last.ownedOnly;
    bool const empiresStanding = standing && last.empiresStand && to.empires.size() == from.empires.size();
    EmpireId const writtenFirst = last.writtenFirst;
    EmpireId const writtenSecond = last.writtenSecond;
    EmpireId const owner = last.owner;
    last.standingSince = 0;
    last.empiresStand = false;
    last.ownedOnly = false;
    if (standing || owned) ++checks.left;
    if (owned) ++checks.owned;
    bool missed = false;
    auto const bring = [&](auto& list, auto const& source) {
        if (!standing) {
            assignChanged(list, source);
        } else if (checking && assignChanged(list, source)) {
            missed = true;
        }
    };
    // With the vehicles and colonies of one empire written, its records, and
    // the battles and messages as they stand.
    auto const bringOwned = [&](auto& list, auto const& source) {
        if (!owned) {
            bring(list, source);
        } else if (assignOwned(list, source, owner, checking)) {
            missed = true;
        }
    };
    to.turn = from.turn;
    to.seed = from.seed;
    to.options = from.options;
    to.galaxy = from.galaxy;
    bringOwned(to.colonies, from.colonies);
    if (!empiresStanding) {
        bringEmpires(to.empires, from.empires);
    } else {
        for (std::size_t i = 0; i < to.empires.size(); ++i) {
            Empire& empire = to.empires[i];
            Empire const& source = from.empires[i];
            if (source.id == writtenFirst || source.id == writtenSecond || empire.id != source.id) {
                bringEmpire(empire, source);
                continue;
            }
            bringSharedLists(empire, source);
            if (checking && !(empire == source)) {
                missed = true;
                empire = source;
            }
        }
    }
    to.designs = from.designs;
    bringOwned(to.vehicles, from.vehicles);
    to.fleets = from.fleets;
    if (!owned || to.messages.size() != from.messages.size()) {
        to.messages = from.messages;
    } else if (checking && !(to.messages == from.messages)) {
        missed = true;
        to.messages = from.messages;
    }
    to.events = from.events;
    to.turn_notices = from.turn_notices;
    to.event_notes = from.event_notes;
    if (!owned || to.battles.size() != from.battles.size()) {
        bring(to.battles, from.battles);
    } else if (checking && assignChanged(to.battles, from.battles)) {
        missed = true;
    }
    to.next_vehicle_id = from.next_vehicle_id;
    to.next_fleet_id = from.next_fleet_id;
    to.arrival_serial = from.arrival_serial;
    to.next_message_id = from.next_message_id;
    to.peaceful_turns = from.peaceful_turns;
    to.game_over = from.game_over;
    to.last_turn = from.last_turn;
    to.winner = from.winner;
    to.random_state = from.random_state;
    to.player_turn = from.player_turn;
    to.starting_points = from.starting_points;
    to.left_facilities = from.left_facilities;
    to.mods = from.mods;
    to.player_notices = from.player_notices;
    to.mod_data = from.mod_data;
    to.mod_data_fields = from.mod_data_fields;
    to.scenario_mod = from.scenario_mod;
    to.scenario = from.scenario;
    to.reached_objectives = from.reached_objectives;
    to.end_reason = from.end_reason;
    to.classic_scenario = from.classic_scenario;
    to.tutorial = from.tutorial;
    to.classic_scenario_name = from.classic_scenario_name;
    if (missed) ++checks.missed;
    ++last.stamp;
    last.source = &from;
    last.from = LastRefresh::Lists::of(from);
    last.to = LastRefresh::Lists::of(to);
}

}  // namespace vastrel::game::ai
