#pragma once
// The measures every computer-player planner shares: warp jumps between
// systems, claimed systems and territory, battle strength of vehicles and
// colonies, what a planet is worth, and a fleet's members by age. They only
// read the state.

#include "game/abilities/ability.h"
#include "game/ai/designs/design_stats_cache.h"
#include "game/ai/situation/situation.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::ai {

// Jumps that stand for a system no warp route reaches.
inline constexpr std::int32_t kNoRoute = 999;

// Jumps from the system to every system, by id, over the warp points in the
// direction they lead; kNoRoute everywhere for an id that names no system.
// Not Galaxy::jumpDistances (the same links, but -1 where none leads) nor
// AiContext::jumpDistances (the context's known links only).
[[nodiscard]] std::vector<std::int32_t> warpJumpsFrom(GameState const& state, std::int32_t system);
// The empire's claims within the galaxy, ascending, without repeats.
[[nodiscard]] std::vector<SystemId> claimedSystemsOf(GameState const& state, EmpireId empire);
// The systems of the empire's colonies and, unless it is neutral, the
// systems one jump from them, less other computer empires' homes and the
// systems it is to avoid this turn; ascending. Empty for an unknown id.
[[nodiscard]] std::vector<SystemId> territoryOf(GameState const& state, EmpireId empire);
// Where a computer empire is at home for territory: its home system, else
// its homeworld's system, else its first colony's; nothing when none, or
// when that colony's planet lies in a system outside the galaxy.
[[nodiscard]] std::optional<std::int32_t> territoryHomeOf(GameState const& state, Empire const& empire);

// The greatest damage the entry's weapon does at any of its ranges (range 1
// alone when it reaches none).
[[nodiscard]] std::int64_t bestWeaponDamage(Rules const& rules, DesignEntry const& entry);
// The summed best damage of the design's weapon entries, none of them
// tested for working; 0 for an id that names no design.
[[nodiscard]] std::int64_t designWeaponDamage(Rules const& rules, GameState const& state, std::int32_t design);
// Battle strength: ten per unit of a group; else ten per point of working
// weapon damage and boarding attack plus five per shield point (nothing
// without a weapon or boarding), plus the fighters carried. Saturating.
[[nodiscard]] std::int64_t vehicleStrength(Rules const& rules, GameState const& state, Vehicle const& vehicle);

// What passes over the vehicles of a game work out once: each weapon entry's
// bestWeaponDamage (the data set's alone), the armed strength of each design
// whose vehicles stand whole (in service, every component working, no unit
// stacks), which is the design's alone, and each vehicle's armed strength.
// A pass over every vehicle of a game asks the same few entries and designs
// thousands of times, and every empire's analysis of a turn asks the same
// vehicles again. A remembered figure is kept with what it was worked out
// from (the design's hull and entries, the vehicle's status and damage) and
// used only while those stand, so one may serve many passes over a changing
// state, and many turns. Keep one for one Rules, not longer than it (but see
// SharedWeaponDamages, which keeps one past it, with its identity).
class WeaponDamages {
public:
    explicit WeaponDamages(Rules const& rules) noexcept : rules_(&rules) {}
    [[nodiscard]] Rules const& rules() const noexcept { return *rules_; }
    [[nodiscard]] std::int64_t best(DesignEntry const& entry);
    // The total with the planet shields of the facilities' entries added in
    // list order, as colonyAbilitySum adds them (the data set's alone).
    [[nodiscard]] std::int64_t addPlanetShields(std::int64_t total, std::span<std::int32_t const> facilities);

    // What a planet's value reads beside the planet's own resources.
    struct ValueInputs {
        bool finite = false;
        bool colony = false;
        std::int64_t population = 0;
        std::int64_t facilities = 0;
        std::int64_t cargo = 0;
        bool homeworld = false;

        friend bool operator==(ValueInputs const&, ValueInputs const&) = default;
    };

private:
    friend class SharedWeaponDamages;
    friend struct StrengthOf;
    friend std::int64_t colonyStrength(WeaponDamages& damages, GameState const& state, Colony const& colony);
    friend std::int64_t planetValue(WeaponDamages& damages, GameState const& state, Object const& object,
                                    Colony const* colony);

    // A design's hull and entries as last compared, counted up whenever a
    // comparison finds them changed: a figure worked out at one count stands
    // while the count does. With the armed strength of its vehicles that
    // stand whole, at that count.
    struct DesignSeen {
        std::int32_t hull = 0;
        std::vector<DesignEntry> entries;
        // 0: never compared. Counted by designVersions_ over every design,
        // so that a record dropped and made again never repeats a count
        // that a vehicle's figure still holds.
        std::uint64_t version = 0;
        std::uint64_t comparedIn = 0;  // the list of vehicles it was last compared for
        bool wholeKnown = false;
        std::int64_t wholeArmed = 0;
    };
    // A vehicle's armed strength with what else it was worked out from.
    struct VehicleArmed {
        std::int32_t designId = -1;
        std::uint64_t designVersion = 0;  // 0: nothing kept
        std::uint8_t status = 0;
        ComponentDamage damage;
        std::int64_t armed = 0;
    };
    // A vehicle's whole figure in the last list measured, at its place in
    // that list, with what it was worked out from; only of a vehicle with
    // neither unit stacks nor units aboard (whose figure reads its own
    // fields and its design alone).
    struct ListedVehicle {
        VehicleId id = VehicleId::none();  // none: nothing kept
        std::int32_t design = -1;
        std::int32_t count = 0;
        EmpireId owner;
        std::uint8_t status = 0;
        ComponentDamage damage;
        std::int64_t strength = 0;
    };

    // The first values of a facility's entries of one kind, in list order.
    struct FacilityValues {
        bool listed = false;
        std::vector<std::int64_t> values;
    };

    void listPlanetShields(std::uint32_t facility);
    // The design's record, compared with it unless `sameList` and it was
    // compared for the list of vehicles now measured.
    DesignSeen& seen(std::int32_t id, Design const& design, bool sameList);
    // Drops the figures of vehicles the state no longer holds and of
    // designs, places and planets beyond its lists: what the figures keep
    // over a game stays within what its state holds.
    void dropFiguresBeyond(GameState const& state);

    Rules const* rules_;
    std::unordered_map<std::uint64_t, std::int64_t> known_;  // by component, then mount
    std::vector<FacilityValues> planetShields_;               // by facility
    std::vector<DesignSeen> designs_;                         // by design id
    std::vector<VehicleArmed> vehicles_;                      // by vehicle id
    // A colony's figure with what it was worked out from.
    struct ListedColony {
        bool kept = false;
        std::int64_t population = 0;
        std::vector<std::int32_t> facilities;
        UnitStacks units;
        std::int64_t strength = 0;
    };
    struct KeptValue {
        bool kept = false;
        ValueInputs inputs;
        std::int64_t value = 0;
    };
    // Forgets the figures below unless the state's designs and planets are
    // those they were read with, whose storage is kept shared: a list that
    // is still shared has not been written.
    void keepFiguresOf(GameState const& state) {
        if (!figuresDesigns_.sharesWith(state.designs) || !figuresPlanets_.sharesWith(state.galaxy.objects))
            takeFiguresOf(state);
    }
    void takeFiguresOf(GameState const& state);

    // The figures of the last list of vehicles by place, and of colonies by
    // planet, while the designs and planets stand.
    std::vector<ListedVehicle> listed_;
    std::vector<ListedColony> colonies_;
    std::vector<KeptValue> planetValues_;  // by planet
    SharedList<Design> figuresDesigns_;
    SharedList<Object> figuresPlanets_;
    // Counts the lists of one state's vehicles measured together.
    std::uint64_t lists_ = 0;
    // The last count a design's record took.
    std::uint64_t designVersions_ = 0;
    // Whether the next list drops the figures beyond its state (the first
    // list of a turn that took figures kept from an earlier one).
    bool dropDue_ = false;
    std::vector<bool> living_;  // by vehicle id, while dropping
    // Each vehicle's own figure is kept only by one that serves many passes:
    // within one pass it would be asked for once.
    bool keepsVehicles_ = false;
};

// One WeaponDamages that the analyses of every empire share while it lives,
// on this thread and for its Rules, and one DesignStatsCache that their
// planners share: a turn opens one, so that the vehicles no turn phase has
// changed are not measured again for each empire, nor the designs.
//
// The WeaponDamages outlives the turn: closing hands it to this thread's
// keeper with its Rules' identity, and the next one opened on the thread for
// Rules of that identity takes it over, so that the next turn finds every
// figure whose inputs it left unchanged (each is kept with all it was worked
// out from but the Rules). Rules of another identity (another data set, or
// another object at the same address) find it emptied. The figures of the
// last list by place and of colonies, which hold a share of the state's
// designs and planets, and the design figures are the turn's alone: no
// list of the state is shared once the turn is over.
class SharedWeaponDamages {
public:
    explicit SharedWeaponDamages(Rules const& rules);
    ~SharedWeaponDamages();
    SharedWeaponDamages(SharedWeaponDamages const&) = delete;
    SharedWeaponDamages& operator=(SharedWeaponDamages const&) = delete;

    // The ones open for the rules on this thread; nothing when none is.
    [[nodiscard]] static WeaponDamages* current(Rules const& rules) noexcept;
    [[nodiscard]] static DesignStatsCache* designs(Rules const& rules) noexcept;
    // Empties this thread's keeper: the next one opened starts without
    // figures (for tests that compare with fresh figures).
    static void forgetKept() noexcept;

private:
    WeaponDamages damages_;
    DesignStatsCache designs_;
    SharedWeaponDamages* previous_;
};

// vehicleStrength with what the pass has worked out; the same figure.
[[nodiscard]] std::int64_t vehicleStrength(WeaponDamages& damages, GameState const& state, Vehicle const& vehicle);
// vehicleStrength of every living vehicle of the state, by index, and 0
// for the destroyed ones. The designs stand unchanged while the list is
// measured: each is compared with what the figures remember once for the
// whole list, not once for each of its vehicles.
void vehicleStrengths(WeaponDamages& damages, GameState const& state, std::vector<std::int64_t>& strengths);
// The entries of the vehicle's design that no longer work; 0 for an id that
// names no design.
[[nodiscard]] std::int64_t brokenComponents(Rules const& rules, GameState const& state, Vehicle const& vehicle);
// abilityTypeFromName(name).value_or(AbilityType::Unknown) == kind, without
// making the name's key for the kinds that only their own name reads as.
[[nodiscard]] bool namesAbility(std::string_view name, AbilityType kind);
// sumAbility over Rules::planetAbilities, without making the list.
[[nodiscard]] std::int64_t colonyAbilitySum(Rules const& rules, GameState const& state, Colony const& colony,
                                            AbilityType kind);
// hasAbility over Rules::planetAbilities, without making the list.
[[nodiscard]] bool colonyHasAbility(Rules const& rules, GameState const& state, Colony const& colony,
                                    AbilityType kind);
// Twice the planet's shields, ten per hundred million people, and the
// damage of the units it holds. Saturating.
[[nodiscard]] std::int64_t colonyStrength(Rules const& rules, GameState const& state, Colony const& colony);
// colonyStrength with the weapon damages the pass has worked out; the same figure.
[[nodiscard]] std::int64_t colonyStrength(WeaponDamages& damages, GameState const& state, Colony const& colony);
// The planet's resources (a thousandfold without finite resources) and,
// with a colony, its people, facilities, cargo and homeworld, summed with
// 24 significant bits.
[[nodiscard]] std::int64_t planetValue(GameState const& state, Object const& object, Colony const* colony);
// planetValue of one of the state's planets, kept by the turn's shared
// figures while the planets stand, with the colony's figures it reads; the
// same figure.
[[nodiscard]] std::int64_t planetValue(WeaponDamages& damages, GameState const& state, Object const& object,
                                       Colony const* colony);

// The fleet's living members at its place, the longest built first.
[[nodiscard]] std::vector<std::reference_wrapper<Vehicle const>> fleetVehicles(GameState const& state,
                                                                              Fleet const& fleet);
[[nodiscard]] Vehicle const* fleetLeadVehicle(GameState const& state, Fleet const& fleet);

// The situation's foreign colonies in the order the analysis found them.
[[nodiscard]] std::vector<std::reference_wrapper<ForeignColony const>> foreignColoniesInCreationOrder(
    std::vector<ForeignColony> const& colonies);
// The colonies put back in the order the analysis found them, as
// std::sort by creation index leaves them.
void orderByCreation(std::vector<ForeignColony>& colonies);
// quickSort of the colonies by foreignColonyBefore: the same order, the
// comparisons made on keys packed beforehand.
void rankForeignColonies(std::vector<ForeignColony>& colonies);

}  // namespace vastrel::game::ai
